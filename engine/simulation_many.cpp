#include <cstdlib>
#include <cstring>

#include "engine/simulation.h"
#include "engine/simulation_lanes.h"
#include "engine/transfer_rules.h"

namespace {

using namespace transfer_rules;

using TSearchMany = void (*)(const double (*)[AmountCount], TSimulation*, std::size_t);

// Without vectors of four doubles, one scenario after the other, each with its two
// searches side by side.
void SearchOneByOne(const double (*amounts)[AmountCount], TSimulation* results, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const double* a = amounts[i];
    results[i] = Simulate(a[0], a[1], a[2], a[3], a[4]);
  }
}

// The widest vectors this processor has, or the narrower ones the environment asks for,
// so that each form can be tested and measured on a machine that has wider ones.
TSearchMany WidestSearch() {
  __builtin_cpu_init();
  bool avx2 = __builtin_cpu_supports("avx2");
  bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
                __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw");
  const char* lanes = std::getenv("TAXAPP_ENGINE_LANES");
  if (lanes && std::strcmp(lanes, "1") == 0) return SearchOneByOne;
  if (lanes && std::strcmp(lanes, "4") == 0) avx512 = false;
  return avx512 ? SearchInAvx512Lanes : avx2 ? SearchInAvx2Lanes : SearchOneByOne;
}

const TSearchMany Search = WidestSearch();

}  // namespace

int SimulateManyLanes() { return Search == SearchInAvx512Lanes ? 8 : Search == SearchInAvx2Lanes ? 4 : 1; }

void SimulateMany(const double (*amounts)[AmountCount], TSimulation* results, std::size_t count) {
  if (Search != SearchOneByOne)
    for (std::size_t i = 0; i < count; ++i) {
      const double* a = amounts[i];
      results[i] = SaleAsEntered(a[0], a[1], a[2], a[3], a[4]);
    }
  Search(amounts, results, count);
}
