// One whole simulation (the sale as entered and both target searches) per run.
#include <benchmark/benchmark.h>

#include "engine/simulation.h"

namespace {

void BM_Simulate(benchmark::State& state, double income, double proceeds, double cost,
                 double expenses, double desiredNet) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(income);
    TSimulation r = Simulate(income, proceeds, cost, expenses, desiredNet);
    benchmark::DoNotOptimize(r);
  }
  TSimulation r = Simulate(income, proceeds, cost, expenses, desiredNet);
  state.counters["iterations"] = r.ShortIterations + r.LongIterations;
}

// The first worked example: 196 and 127 iterations.
BENCHMARK_CAPTURE(BM_Simulate, FirstExample, 5000, 30000, 3000, 1000, 20000);
// The searches that would end early without the net-amount test.
BENCHMARK_CAPTURE(BM_Simulate, NoCosts, 0, 0, 0, 0, 1000);
BENCHMARK_CAPTURE(BM_Simulate, DesiredNetZero, 5000, 0, 0, 1000, 0);
// The slowest scenario the test sweep meets: 322 and 171 iterations.
BENCHMARK_CAPTURE(BM_Simulate, SlowestOfSweep, 0, 864, 8526101, 7981031, 9415463);

}  // namespace
