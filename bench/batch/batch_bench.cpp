// The batch form's throughput beside the engine's own rate, in one run: the engine on
// one thread (a scenario at a time, and many at once in vector lanes as the batch form
// runs it), the computation alone on every processor, the whole batch form (parse,
// check, compute, format, ordered output) on an in-memory CSV with one worker and with
// every processor, and the batch form's own parts on one thread (the reader's parse,
// a worker's check and format). Medians of several runs over the same seeded mix of
// scenarios. Besides, the machine's own scaling: independent multiplications, one
// thread beside all processors. Last, the batch form's goals: at least 2,000,000
// scenarios a second on all processors, and a row at most 2.5 times the engine's cost
// of a scenario.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <atomic>
#include <thread>
#include <vector>

#include "cli/batch.h"
#include "cli/amount_fields.h"
#include "cli/csv_records.h"
#include "cli/result_text.h"
#include "engine/rule_set.h"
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

// The median rate of each run, the runs taken in turn so that a change of the shared
// machine's load falls on all of them alike.
std::vector<double> MedianRates(const std::vector<std::function<void()>>& runs) {
  std::vector<std::vector<double>> rates(runs.size());
  for (int i = 0; i < Runs; ++i)
    for (std::size_t r = 0; r < runs.size(); ++r) {
      auto start = std::chrono::steady_clock::now();
      runs[r]();
      rates[r].push_back(Scenarios / Seconds(start));
    }
  std::vector<double> medians;
  for (std::vector<double>& each : rates) {
    std::sort(each.begin(), each.end());
    medians.push_back(each[Runs / 2]);
  }
  return medians;
}

// Each thread keeps its result here, so that no computation is folded away and no two
// threads store to one place.
thread_local volatile double sink;

void Compute(const TScenario* begin, const TScenario* end) {
  double sum = 0;
  for (const TScenario* s = begin; s != end; ++s) {
    const double* a = s->Amounts;
    sum += Simulate1992(a[0], a[1], a[2], a[3], a[4]).Figures[SlotLongDesiredNet];
  }
  sink = sum;
}

constexpr std::size_t BlockRows = 512;  // as the batch form hands rows over

// The batch form's engine: blocks of rows through SimulateMany.
void ComputeMany(const TScenario* begin, const TScenario* end) {
  static thread_local std::vector<TSimulation> results(BlockRows);
  double sum = 0;
  for (const TScenario* at = begin; at < end; at += BlockRows) {
    std::size_t n = std::min<std::size_t>(BlockRows, (std::size_t)(end - at));
    SimulateMany1992(reinterpret_cast<const double(*)[AmountCount]>(at), results.data(), n);
    sum += results[n - 1].Figures[SlotLongDesiredNet];
  }
  sink = sum;
}

// Independent chains of multiplications, eight on each of the threads given: what the
// processors give to arithmetic that keeps their units busy. Each thread does the same
// work, so all processors scale as well as one when the run takes as long.
void Multiply(int threads) {
  constexpr long Rounds = 4000000;
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t)
    running.emplace_back([] {
      double a[8];
      for (int i = 0; i < 8; ++i) a[i] = 1 + i * 1e-9;
      for (long k = 0; k < Rounds; ++k)
        for (double& x : a) {
          x *= 0.999999999;
          asm("" : "+x"(x));  // each product is made, none folded away
        }
      sink = a[0] + a[7];
    });
  for (std::thread& t : running) t.join();
}
constexpr std::size_t ReadSize = 64 * 1024;

// The reader's part: the CSV in reads of the batch form's size, records into blocks.
void Parse(const std::string& csv, std::vector<TCsvRecord>& records) {
  TCsvReader reader;
  records.clear();
  auto take = [&](const TCsvRecord& record) { records.push_back(record); };
  for (std::size_t at = 0; at < csv.size(); at += ReadSize)
    reader.Feed(csv.data() + at, std::min(ReadSize, csv.size() - at), take);
  reader.Finish(take);
}

long long RunBatchOn(const std::string& csv, int devNull, int workers, TRules rules) {
  std::size_t at = 0;
  TBatchOutcome outcome = RunBatch(
      [&](char* buffer, long size) -> long {
        std::size_t n = std::min((std::size_t)size, csv.size() - at);
        std::memcpy(buffer, csv.data() + at, n);
        at += n;
        return (long)n;
      },
      devNull, STDERR_FILENO, workers, rules);
  return outcome.Rows;
}

}  // namespace

int main() {
  std::vector<TScenario> scenarios = Sweep();
  std::string csv;
  for (const TScenario& s : scenarios) {
    for (int i = 0; i < AmountCount; ++i) {
      if (i) csv += ',';
      csv += std::to_string((int)s.Amounts[i]);
    }
    csv += "\n";
  }
  int cores = UsableProcessors();
  const TScenario* all = scenarios.data();

  // Every processor takes the next block of scenarios as it becomes free, as the batch
  // form's workers do: a scenario's cost varies with its amounts, and a processor that
  // another job slows down must not hold the others up with a fixed share.
  auto parallelRun = [&](void (*compute)(const TScenario*, const TScenario*)) {
    constexpr int Block = (int)BlockRows;
    std::atomic<int> next{0};
    auto work = [&] {
      for (int at; (at = next.fetch_add(Block)) < Scenarios;)
        compute(all + at, all + std::min(at + Block, Scenarios));
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < cores; ++t) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();
  };
  int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);

  // The parts on one thread, each over all rows.
  std::vector<TCsvRecord> records;
  records.reserve(Scenarios);
  Parse(csv, records);
  std::vector<TAmountTexts> texts(Scenarios);
  std::vector<TScenario> amounts(Scenarios);
  std::string refusal;
  auto checkRun = [&] {
    for (std::size_t i = 0; i < records.size(); ++i)
      if (!TakeRecord(records[i], texts[i], amounts[i].Amounts, refusal)) std::abort();
  };
  checkRun();
  std::vector<TSimulation> results(Scenarios);
  for (int i = 0; i < Scenarios; ++i) results[(std::size_t)i] = Simulate(texts[(std::size_t)i], RulesNamed("1992"));
  std::string out;
  auto formatRun = [&] {
    for (std::size_t i = 0; i < results.size(); ++i) {
      if (i % BlockRows == 0) out.clear();
      AppendFigureRow(out, (long long)i + 1, amounts[i].Amounts, results[i].Figures);
    }
  };

  std::vector<double> rates = MedianRates({
      [&] { Compute(all, all + Scenarios); },
      [&] { parallelRun(Compute); },
      [&] { ComputeMany(all, all + Scenarios); },
      [&] { parallelRun(ComputeMany); },
      [&] { RunBatchOn(csv, devNull, cores, RulesNamed("1992")); },
      [&] { RunBatchOn(csv, devNull, 1, RulesNamed("1992")); },
      [&] { Parse(csv, records); },
      checkRun,
      formatRun,
      [&] { Multiply(1); },
      [&] { Multiply(cores); },
      [&] { RunBatchOn(csv, devNull, 1, RulesNamed("2025")); },
      [&] { RunBatchOn(csv, devNull, 1, RulesNamed("2027")); },
  });
  ::close(devNull);
  double single = rates[0], parallel = rates[1], many = rates[2], manyParallel = rates[3], batch = rates[4],
         batchOne = rates[5], parse = rates[6], check = rates[7], format = rates[8];
  double multiplyScaling = rates[10] / rates[9];  // the same work a thread, so the times' ratio

  auto ns = [](double rate) { return 1e9 / rate; };
  std::printf("scenarios: %d of the seeded sweep, medians of %d runs, %d processors\n", Scenarios, Runs, cores);
  std::printf("engine, one thread, a scenario at a time %12.0f scenarios/s  %7.1f ns each\n", single, ns(single));
  std::printf("  the same on all processors             %12.0f scenarios/s  (%.2f x processors x one thread)\n",
              parallel, parallel / (cores * single));
  std::printf("engine, one thread, 4 lanes (SimulateMany) %10.0f scenarios/s  %7.1f ns each (%.2f x a scenario at a time)\n",
              many, ns(many), many / single);
  std::printf("  computation, all processors            %12.0f scenarios/s  (%.2f x processors x one thread)\n",
              manyParallel, manyParallel / (cores * many));
  std::printf("independent multiplications, all processors: %.2f x processors x one thread\n", multiplyScaling);
  std::printf("batch form, all processors  %12.0f scenarios/s  (parse, check, compute, format, output)\n", batch);
  std::printf("batch form, one worker      %12.0f scenarios/s  %7.1f ns each, %.1f without the engine\n", batchOne,
              ns(batchOne), ns(batchOne) - ns(many));
  std::printf("reader's parse, one thread  %12.0f rows/s       %7.1f ns each (%.2f ns a byte)\n", parse, ns(parse),
              ns(parse) * Scenarios / (double)csv.size());
  std::printf("batch form, one worker, by the flat-rate laws: 2025 %.0f rows/s, 2027 %.0f rows/s (%.3f x 2025)\n",
              rates[11], rates[12], rates[12] / rates[11]);
  std::printf("check, one thread           %12.0f rows/s       %7.1f ns each\n", check, ns(check));
  std::printf("format, one thread          %12.0f rows/s       %7.1f ns each\n", format, ns(format));
  // The goals, from this run's figures side by side.
  std::printf("batch form on %d processors / 2,000,000 scenarios/s: %.2f (goal >= 1)\n", cores, batch / 2e6);
  std::printf("batch form's cost a row (one worker) / the engine's a scenario (one at a time): %.2f (goal <= 2.5)\n",
              ns(batchOne) / ns(single));
  return 0;
}
