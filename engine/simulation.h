// The transfer-tax simulation of the results command: the sale as entered and the
// two target searches, short-term and long-term.
#pragma once
#include <cstddef>

#include "engine/amounts.h"
#include "engine/result_sheet.h"

struct TSimulation {
  double Figures[SlotCount];  // in slot order of the result sheet
  int ShortIterations;        // iterations of the short-term search
  int LongIterations;         // of the long-term search; 0 when it does not run
};

// All 22 figures from the five amounts (whole numbers in thousands of yen, as doubles).
// Nothing is rounded or bounded; both searches start at 0 and always end.
TSimulation Simulate(double income, double proceeds, double acquisitionCost, double expenses,
                     double desiredNet);

// The results command's simulation: the five amount texts through AmountFromText.
TSimulation Simulate(const TAmountTexts& amounts);

// Many simulations at once, for callers with rows of amounts: results[i] is, bit for
// bit and iteration for iteration, Simulate of amounts[i][0..4].
// The searches run in the lanes of the widest vectors the processor has (AVX-512 or
// AVX2); TAXAPP_ENGINE_LANES=4 or =1 in the environment at start-up takes AVX2 or
// one scenario at a time instead.
void SimulateMany(const double (*amounts)[AmountCount], TSimulation* results, std::size_t count);
// The lanes SimulateMany's searches run in: 8, 4, or 1.
int SimulateManyLanes();
