// The transfer-tax simulation by the rules of 1992: the sale as entered and the two
// target searches, short-term and long-term. The rule sets (rule_set.h) choose it.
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
// Nothing is rounded or bounded; both searches start at 0. A search has no cap on its
// iterations: each moves the proceeds by the last distance of the net amount from the
// desired one, and the net amount rises with the proceeds by 28 to 84 % of each
// thousand (the tax takes 16.5 to 71.5 % of the gain's rise, the gain rises by 95 or
// 100 % of the proceeds'), so the distance shrinks until the end test holds. Over the
// engine test's sweep of the dialog's range the longest searches take 322 (short-term)
// and 171 (long-term) iterations.
TSimulation Simulate1992(double income, double proceeds, double acquisitionCost, double expenses,
                         double desiredNet);

// Many simulations at once, for callers with rows of amounts: results[i] is, bit for
// bit and iteration for iteration, Simulate1992 of amounts[i][0..4]. The searches run four
// scenarios at a time in AVX2's lanes where the processor has them, one after the
// other otherwise.
void SimulateMany1992(const double (*amounts)[AmountCount], TSimulation* results, std::size_t count);
