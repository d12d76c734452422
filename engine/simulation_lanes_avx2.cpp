// Compiled with AVX2's instructions (see CMakeLists.txt): four lanes a register.
#include "engine/simulation_lanes.h"

void SearchInAvx2Lanes(const double (*amounts)[AmountCount], TSimulation* results, std::size_t count) {
  SearchInLanes<4, 1>(amounts, results, count);
}
