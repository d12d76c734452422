// The yardstick of the engine tests and of the engine benchmark: the simulation written
// plainly, one search after the other, each its own loop. Not product code; it gives
// the same figures and iteration counts as Simulate, bit for bit.
#pragma once
#include "engine/simulation.h"

TSimulation ReferenceSimulate(double income, double proceeds, double acquisitionCost,
                              double expenses, double desiredNet);

// True when both hold the same figures, bit for bit, and the same iteration counts.
bool SameSimulation(const TSimulation& a, const TSimulation& b);
