// Compiled with AVX-512's instructions (see CMakeLists.txt): eight lanes a register.
#include "engine/simulation_lanes.h"

void SearchInAvx512Lanes(const double (*amounts)[AmountCount], TSimulation* results, std::size_t count) {
  SearchInLanes<8>(amounts, results, count);
}
