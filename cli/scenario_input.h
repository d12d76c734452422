// A scenario file read as Open reads it, by the path's own bytes: no conversion and
// no length limit on the path, no Qt. "-" is standard input.
#pragma once
#include "engine/amounts.h"

// Reads the file's tokens over the five texts. Returns null when the file could be
// opened and read and holds no token too long for a text; otherwise why not (a
// sentence of the system's or of the program's own), with the texts unchanged. As
// Open, only a regular file of at most ScenarioFileMaxBytes is opened (never waiting
// on a FIFO or a device); of standard input at most that much is read.
const char* ReadScenarioInput(const char* path, TAmountTexts& texts);
