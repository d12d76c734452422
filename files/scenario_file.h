// Reading a scenario file by its CP932 path, for Open and for taxapp-cli.
#pragma once
#include "files/scenario_codec.h"

// Reads the file's tokens over the five texts. True when the file could be opened and
// read and holds no token too long for a text; on false the texts are unchanged. The
// read stops at the fifth token or at the first token too long, so no file is read
// without end.
bool LoadScenario(const char* path, TAmountTexts& texts);
