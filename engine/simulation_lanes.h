// The target searches of many scenarios in the lanes of vector registers. Included only
// by simulation_lanes_avx2.cpp, which compiles them with AVX2's instructions, and by
// simulation_many.cpp for its entry, which it calls only where the processor has them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/simulation.h"
#include "engine/transfer_rules.h"

// Every scenario's two searches into results, which hold the sale as entered, four
// lanes to an AVX2 register.
void SearchInAvx2Lanes(const double (*amounts)[AmountCount], TSimulation* results, std::size_t count);

namespace {

using namespace transfer_rules;

// Searches of one rule over the lanes of a vector: each lane runs one scenario's
// search, and a lane whose search has ended takes the next scenario at once, so the
// lanes stay busy however the searches' lengths vary. Two of these (the short-term and
// the long-term rule) advance in one loop as independent chains.
template <int Lanes>
struct TVectorOf {
  typedef double D __attribute__((vector_size(8 * Lanes)));
  typedef std::int64_t M __attribute__((vector_size(8 * Lanes)));
};

template <int Lanes>
struct TLaneSearches {
  using D = typename TVectorOf<Lanes>::D;
  using M = typename TVectorOf<Lanes>::M;

  TSearchAt<D> At;
  D AcquisitionCost{}, Expenses{}, DesiredNet{}, Income{}, IncomeTax{};
  M Live{};                        // all ones in a lane that runs a search
  std::size_t Scenario[Lanes]{};   // the scenario a live lane runs
  long long Started[Lanes]{};      // the loop's iteration count when it started
  int LiveLanes = 0;
};

template <class M>
inline bool AnyLane(M mask) {
  constexpr int lanes = sizeof(M) / sizeof(std::int64_t);
  std::int64_t any = 0;
  for (int i = 0; i < lanes; ++i) any |= mask[i];
  return any != 0;
}

// Every scenario's two searches, lane by lane: results hold the sale as entered. The
// short-term searches run in ShortVectors vectors, the long-term ones in one.
template <int Lanes, int ShortVectors>
__attribute__((always_inline)) inline void SearchInLanes(const double (*amounts)[AmountCount],
                                                         TSimulation* results, std::size_t count) {
  using D = typename TLaneSearches<Lanes>::D;
  using M = typename TLaneSearches<Lanes>::M;
  TLaneSearches<Lanes> shorts[ShortVectors], l;
  std::size_t nextShort = 0, nextLong = 0;
  long long iteration = 0;
  // Starts the next search of the rule in lane i, or leaves the lane idle; the long-term
  // search runs only for scenarios with sale expenses.
  auto start = [&](TLaneSearches<Lanes>& q, std::size_t& next, bool longTerm, int i) {
    if (longTerm)
      while (next < count && amounts[next][3] == 0) ++next;
    if (next == count) {
      if (q.Live[i]) --q.LiveLanes;
      q.Live[i] = 0;
      return;
    }
    const double* a = amounts[next];
    if (!q.Live[i]) ++q.LiveLanes;
    q.Live[i] = -1;
    q.Scenario[i] = next++;
    q.Started[i] = iteration;
    q.At.Proceeds[i] = q.At.Step[i] = q.At.Net[i] = q.At.Gain[i] = q.At.Tax[i] = 0;
    q.Income[i] = a[0];
    q.AcquisitionCost[i] = a[2];
    q.Expenses[i] = a[3];
    q.DesiredNet[i] = a[4];
    q.IncomeTax[i] = CombinedTax(a[0]);
  };
  auto finish = [&](TLaneSearches<Lanes>& q, std::size_t& next, bool longTerm, auto ended) {
    for (int i = 0; i < Lanes; ++i) {
      if (!ended[i]) continue;
      TSearchAt<double> end{q.At.Proceeds[i], q.At.Step[i], q.At.Net[i], q.At.Gain[i], q.At.Tax[i]};
      int iterations = (int)(iteration - q.Started[i]);
      SetTarget(results[q.Scenario[i]], longTerm ? LongTargetRows : ShortTargetRows, end, iterations);
      start(q, next, longTerm, i);
    }
  };
  auto live = [&] {
    int lanes = l.LiveLanes;
    for (const auto& s : shorts) lanes += s.LiveLanes;
    return lanes;
  };
  for (int i = 0; i < Lanes; ++i) {
    for (auto& s : shorts) start(s, nextShort, false, i);
    start(l, nextLong, true, i);
  }
  while (live() > 0) {
    // The searches advance in registers until a lane's search ends; then that lane
    // hands on its figures and takes the next scenario.
    TSearchAt<D> sAt[ShortVectors], lAt = l.At;
    M shortEnded[ShortVectors], longEnded, anyEnded;
    for (int k = 0; k < ShortVectors; ++k) sAt[k] = shorts[k].At;
    do {
      ++iteration;
#pragma GCC unroll 2
      for (int k = 0; k < ShortVectors; ++k) {
        const TLaneSearches<Lanes>& s = shorts[k];
        shortEnded[k] = ShortTermIteration(sAt[k], s.AcquisitionCost, s.Expenses, s.DesiredNet, s.Income, s.IncomeTax) & s.Live;
      }
      longEnded = LongTermIteration(lAt, l.AcquisitionCost, l.Expenses, l.DesiredNet) & l.Live;
      anyEnded = longEnded;
      for (int k = 0; k < ShortVectors; ++k) anyEnded |= shortEnded[k];
    } while (!AnyLane(anyEnded));
    for (int k = 0; k < ShortVectors; ++k) {
      shorts[k].At = sAt[k];
      if (AnyLane(shortEnded[k])) finish(shorts[k], nextShort, false, shortEnded[k]);
    }
    l.At = lAt;
    if (AnyLane(longEnded)) finish(l, nextLong, true, longEnded);
  }
}

}  // namespace
