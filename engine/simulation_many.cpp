#include "engine/simulation.h"
#include "engine/simulation_lanes.h"

void SimulateMany1992(const double (*amounts)[AmountCount], TSimulation* results, std::size_t count) {
  // The program's one look at the processor: the lanes' file runs only where AVX2 is.
  static const bool avx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
  for (std::size_t i = 0; i < count; ++i) {
    const double* a = amounts[i];
    results[i] = avx2 ? SaleAsEntered(a[0], a[1], a[2], a[3], a[4]) : Simulate1992(a[0], a[1], a[2], a[3], a[4]);
  }
  if (avx2) SearchInAvx2Lanes(amounts, results, count);
}
