// Compiled with AVX-512's instructions (see CMakeLists.txt): eight lanes a register.
// Its 32 registers hold two vectors of short-term searches beside the long-term one:
// the short-term iteration is the longer chain, and two of them overlap.
#include "engine/simulation_lanes.h"

void SearchInAvx512Lanes(const double (*amounts)[AmountCount], TSimulation* results, std::size_t count) {
  SearchInLanes<8, 2>(amounts, results, count);
}
