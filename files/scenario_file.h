// Reading a scenario file by its CP932 path, for Open and for taxapp-cli.
#pragma once
#include "files/scenario_codec.h"

// The longest file read: a scenario file is at most 40 bytes and whatever separators
// another program put around them; anything longer is no scenario file.
constexpr long ScenarioFileMaxBytes = 1L << 20;

// Reads the file's tokens over the five texts. True when the path names a regular file
// of at most ScenarioFileMaxBytes that could be opened and read and holds no token too
// long for a text; on false the texts are unchanged. The read stops at the fifth token
// or at the first token too long, so no file is read without end.
bool LoadScenario(const char* path, TAmountTexts& texts);
