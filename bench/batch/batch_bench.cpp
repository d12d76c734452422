// The batch form's throughput beside the engine's own rate, in one run: the engine on
// one thread, the computation alone on every processor, and the whole batch form
// (parse, check, compute, format, ordered output) on an in-memory CSV. Medians of
// several runs over the same seeded mix of scenarios.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <atomic>
#include <thread>
#include <vector>

#include "cli/batch.h"
#include "engine/simulation.h"

namespace {

constexpr int Scenarios = 200000;
constexpr int Runs = 7;

struct TScenario {
  double Amounts[AmountCount];
};

// The engine test's sweep: zeros, small and full-range amounts mixed, here within the
// range the batch form's check accepts.
std::vector<TScenario> Sweep() {
  std::mt19937_64 random(0x7a3c91d5);
  std::uniform_int_distribution<int> full(0, 9999999), small(0, 20000), kind(0, 3);
  std::vector<TScenario> scenarios(Scenarios);
  for (TScenario& s : scenarios)
    for (double& amount : s.Amounts) {
      int k = kind(random);
      amount = k == 0 ? 0 : k == 1 ? small(random) : full(random);
    }
  return scenarios;
}

double Seconds(const std::chrono::steady_clock::time_point& start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class Run>
double MedianRate(Run&& run) {
  std::vector<double> rates;
  for (int i = 0; i < Runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    run();
    rates.push_back(Scenarios / Seconds(start));
  }
  std::sort(rates.begin(), rates.end());
  return rates[Runs / 2];
}

volatile double sink;

void Compute(const TScenario* begin, const TScenario* end) {
  double sum = 0;
  for (const TScenario* s = begin; s != end; ++s) {
    const double* a = s->Amounts;
    sum += Simulate(a[0], a[1], a[2], a[3], a[4]).Figures[SlotLongDesiredNet];
  }
  sink = sum;
}

}  // namespace

int main() {
  std::vector<TScenario> scenarios = Sweep();
  std::string csv;
  for (const TScenario& s : scenarios) {
    for (int i = 0; i < AmountCount; ++i) csv += (i ? "," : "") + std::to_string((int)s.Amounts[i]);
    csv += "\n";
  }
  int cores = UsableProcessors();
  const TScenario* all = scenarios.data();

  double single = MedianRate([&] { Compute(all, all + Scenarios); });
  // Every processor takes the next block of scenarios as it becomes free, as the batch
  // form's workers do: a scenario's cost varies with its amounts, and a processor that
  // another job slows down must not hold the others up with a fixed share.
  double parallel = MedianRate([&] {
    constexpr int Block = 256;
    std::atomic<int> next{0};
    auto work = [&] {
      for (int at; (at = next.fetch_add(Block)) < Scenarios;)
        Compute(all + at, all + std::min(at + Block, Scenarios));
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < cores; ++t) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();
  });
  int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  double batch = MedianRate([&] {
    std::size_t at = 0;
    RunBatch(
        [&](char* buffer, long size) -> long {
          std::size_t n = std::min((std::size_t)size, csv.size() - at);
          std::memcpy(buffer, csv.data() + at, n);
          at += n;
          return (long)n;
        },
        devNull, STDERR_FILENO, cores);
  });
  ::close(devNull);

  std::printf("scenarios: %d of the seeded sweep, medians of %d runs, %d processors\n", Scenarios, Runs, cores);
  std::printf("engine, one thread          %12.0f scenarios/s\n", single);
  std::printf("computation, all processors %12.0f scenarios/s  (%.2f x processors x one thread)\n", parallel,
              parallel / (cores * single));
  std::printf("batch form, all processors  %12.0f scenarios/s  (parse, check, compute, format, output)\n", batch);
  return 0;
}
