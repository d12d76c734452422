// A scenario file read as Open reads it, by the path's own bytes: no conversion and
// no length limit on the path, no Qt. "-" is standard input.
#pragma once
#include "engine/amounts.h"

// Reads the file's tokens over the five texts. True when the file could be opened
// and read and holds no token too long for a text; on false the texts are unchanged.
// Only a regular file is opened (never waiting on a FIFO or a device), and at most
// ScenarioReadLimit bytes are read.
bool ReadScenarioInput(const char* path, TAmountTexts& texts);

constexpr long ScenarioReadLimit = 1024 * 1024;
