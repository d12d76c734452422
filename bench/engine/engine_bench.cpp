// One whole simulation (the sale as entered and both target searches) per run, by the
// engine and by the plain reference, side by side on the same scenarios. A run whose
// engine figures differ from the reference's in any bit reports an error instead of a
// time, so the two are only ever compared on the same work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/reference_simulation.h"
#include "engine/rule_set.h"
#include "engine/simulation.h"

namespace {

using TSimulator = TSimulation (*)(double, double, double, double, double);

void Measure(benchmark::State& state, TSimulator Run, double income, double proceeds,
             double cost, double expenses, double desiredNet) {
  TSimulation r = Run(income, proceeds, cost, expenses, desiredNet);
  if (!SameSimulation(r, ReferenceSimulate(income, proceeds, cost, expenses, desiredNet))) {
    state.SkipWithError("the engine's figures differ from the reference's");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(income);
    r = Run(income, proceeds, cost, expenses, desiredNet);
    benchmark::DoNotOptimize(r);
  }
  state.counters["short"] = r.ShortIterations;
  state.counters["long"] = r.LongIterations;
}

void BM_Engine(benchmark::State& state, double income, double proceeds, double cost,
               double expenses, double desiredNet) {
  Measure(state, Simulate1992, income, proceeds, cost, expenses, desiredNet);
}

void BM_Reference(benchmark::State& state, double income, double proceeds, double cost,
                  double expenses, double desiredNet) {
  Measure(state, ReferenceSimulate, income, proceeds, cost, expenses, desiredNet);
}

// The fastest repetition besides the median: on a shared machine other work slows
// some repetitions down, and the fastest shows the code's own time.
double Fastest(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}

// Each scenario for the engine, then for the reference.
#define SCENARIO(name, ...)                                                           \
  BENCHMARK_CAPTURE(BM_Engine, name, __VA_ARGS__)->ComputeStatistics("min", Fastest);    \
  BENCHMARK_CAPTURE(BM_Reference, name, __VA_ARGS__)->ComputeStatistics("min", Fastest)

// The first worked example: 196 and 127 iterations.
SCENARIO(FirstExample, 5000, 30000, 3000, 1000, 20000);
// The searches that would end early without the net-amount test; the first has no
// long-term search.
SCENARIO(NoCosts, 0, 0, 0, 0, 1000);
SCENARIO(DesiredNetZero, 5000, 0, 0, 1000, 0);
// The slowest scenario the test sweep meets: 322 and 171 iterations.
SCENARIO(SlowestOfSweep, 0, 864, 8526101, 7981031, 9415463);
// The short-term search ends at its first iteration, the long-term one runs 94.
SCENARIO(ShortEndsAtOnce, 1741802, 0, 2253, 2440, 0);

// The seeded sweep's mix of scenarios (zeros, small and full-range amounts), one
// scenario at a time and in blocks of 512 as the batch form hands them to SimulateMany
// in lanes of four; scenarios per second.
constexpr int SweepScenarios = 20000;
constexpr int SweepBlock = 512;

const std::vector<std::array<double, AmountCount>>& Sweep() {
  static const std::vector<std::array<double, AmountCount>> sweep = [] {
    std::mt19937_64 random(0x7a3c91d5);
    std::uniform_int_distribution<int> full(0, 9999999), small(0, 20000), kind(0, 3);
    std::vector<std::array<double, AmountCount>> scenarios(SweepScenarios);
    for (auto& s : scenarios)
      for (double& amount : s) {
        int k = kind(random);
        amount = k == 0 ? 0 : k == 1 ? small(random) : full(random);
      }
    return scenarios;
  }();
  return sweep;
}

void BM_SweepOneByOne(benchmark::State& state) {
  const auto& sweep = Sweep();
  for (auto _ : state)
    for (const auto& a : sweep) {
      TSimulation r = Simulate1992(a[0], a[1], a[2], a[3], a[4]);
      benchmark::DoNotOptimize(r);
    }
  state.SetItemsProcessed(state.iterations() * SweepScenarios);
}

void BM_SweepMany(benchmark::State& state) {
  const auto* amounts = reinterpret_cast<const double(*)[AmountCount]>(Sweep().data());
  std::vector<TSimulation> results(SweepBlock);
  for (auto _ : state)
    for (int at = 0; at < SweepScenarios; at += SweepBlock) {
      SimulateMany1992(amounts + at, results.data(), std::min(SweepBlock, SweepScenarios - at));
      benchmark::DoNotOptimize(results.data());
    }
  state.SetItemsProcessed(state.iterations() * SweepScenarios);
}

// The same sweep by a flat-rate law in whole yen, one scenario at a time.
void SweepRules(benchmark::State& state, const char* option) {
  const auto& sweep = Sweep();
  const TRules rules = RulesNamed(option);
  for (auto _ : state)
    for (const auto& a : sweep) {
      TSimulation r = Simulate(a[0], a[1], a[2], a[3], a[4], rules);
      benchmark::DoNotOptimize(r);
    }
  state.SetItemsProcessed(state.iterations() * SweepScenarios);
}
void BM_SweepRules2025(benchmark::State& state) { SweepRules(state, "2025"); }
void BM_SweepRules2027(benchmark::State& state) { SweepRules(state, "2027"); }

BENCHMARK(BM_SweepOneByOne)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_SweepRules2025)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_SweepRules2027)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_SweepMany)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

}  // namespace
