// The flat-rate engine's body, for the rule sets and flat_rate_rules.cpp alone: written
// once over a year's law, and compiled for each row of the rule sets' table with that
// row's law as a constant (SimulateFlatRateOf), so that its rates fold into the code as
// the constants of one year's law would.
#pragma once
#include <algorithm>
#include <cstdint>

#include "engine/flat_rate_rules.h"

// Inlined into the engine's entries, so that a law known when compiled folds into them.
#define TAXAPP_FLAT_RATE_INLINE inline __attribute__((always_inline))

namespace flat_rate_engine {

inline constexpr std::int64_t Yen = 1000;  // yen per thousand yen, the unit of the amounts

// A share of an amount at a rate in parts per thousand, cut toward zero to the yen.
constexpr std::int64_t Share(std::int64_t amount, std::int64_t permille) { return amount * permille / 1000; }

// The quick-calculation table: up to UpTo yen, Percent % of the income less Subtracted.
struct TIncomeBand {
  std::int64_t UpTo, Percent, Subtracted;
};
inline constexpr TIncomeBand IncomeBands[] = {
    {1'949'000, 5, 0},          {3'299'000, 10, 97'500},    {6'949'000, 20, 427'500},
    {8'999'000, 23, 636'000},   {17'999'000, 33, 1'536'000}, {39'999'000, 40, 2'796'000},
    {INT64_MAX, 45, 4'796'000},
};

constexpr std::int64_t CutTo(std::int64_t amount, std::int64_t unit) { return amount / unit * unit; }  // toward zero

// The minimum tax's rate on what an amount exceeds the threshold by, cut to the yen; 0
// when it does not.
TAXAPP_FLAT_RATE_INLINE std::int64_t MinimumBase(const TFlatRateLaw& law, std::int64_t amount) {
  return amount > law.MinimumTaxThreshold ? Share(amount - law.MinimumTaxThreshold, law.MinimumTaxPermille) : 0;
}

inline std::int64_t ProgressiveIncomeTaxOf(std::int64_t taxableIncome) {
  if (taxableIncome <= 0) return 0;
  for (const TIncomeBand& band : IncomeBands)
    if (taxableIncome <= band.UpTo) return taxableIncome * band.Percent / 100 - band.Subtracted;
  return 0;  // not reached: the last band has no limit
}

TAXAPP_FLAT_RATE_INLINE TSaleTax SaleTaxOf(const TFlatRateLaw& law, TTerm term, std::int64_t income,
                                           std::int64_t proceeds, std::int64_t acquisitionCost, std::int64_t expenses) {
  TSaleTax t{};
  const std::int64_t allowedCost = std::max(acquisitionCost, Share(proceeds, law.CostFloorPermille));
  t.Gain = CutTo((proceeds - allowedCost) - expenses, Yen);
  // A loss on land and buildings is set against nothing: no tax, and no negative one.
  if (t.Gain <= 0) return t;

  const TTermRates& rates = term == TTerm::Short ? law.Short : law.Long;
  const std::int64_t saleIncomeTax = Share(t.Gain, rates.IncomeTax);
  // The minimum tax: what its rate above the threshold gives beyond the income tax of the
  // income with the sale, less what it would without the sale; the sale bears the rest.
  const std::int64_t incomeAlone = ProgressiveIncomeTaxOf(income);
  const std::int64_t withSale =
      std::max<std::int64_t>(0, MinimumBase(law, income + t.Gain) - (incomeAlone + saleIncomeTax));
  const std::int64_t withoutSale = std::max<std::int64_t>(0, MinimumBase(law, income) - incomeAlone);
  t.MinimumTax = withSale - withoutSale;
  t.IncomeTax = saleIncomeTax + t.MinimumTax;
  // Each surtax is a tax of its own on the same income tax, cut to the yen by itself.
  t.Reconstruction = Share(t.IncomeTax, law.Reconstruction.Permille);
  t.Defence = Share(t.IncomeTax, law.Defence.Permille);
  t.National = CutTo(t.IncomeTax + t.Reconstruction + t.Defence, 100);
  t.Municipal = CutTo(Share(t.Gain, rates.Municipal), 100);
  t.Prefectural = CutTo(Share(t.Gain, rates.Prefectural), 100);
  t.Tax = t.National + t.Municipal + t.Prefectural;
  return t;
}

TAXAPP_FLAT_RATE_INLINE std::int64_t NetAt(const TFlatRateLaw& law, TTerm term, std::int64_t income,
                                           std::int64_t proceeds, std::int64_t acquisitionCost, std::int64_t expenses) {
  return (proceeds - expenses) - SaleTaxOf(law, term, income, proceeds, acquisitionCost, expenses).Tax;
}

TAXAPP_FLAT_RATE_INLINE TProceedsTarget TargetProceedsOf(const TFlatRateLaw& law, TTerm term, std::int64_t income,
                                                          std::int64_t acquisitionCost, std::int64_t expenses,
                                                          std::int64_t desiredNet) {
  // With each 1,000 yen of proceeds the gain rises by 1,000 yen at most and the tax by
  // at most 600 yen (the rates, the minimum tax's rate and each 100-yen cut: the
  // rule sets' table checks the rates' bound), so the net amount rises strictly, and the
  // first whole thousand that reaches the desired amount is found exactly: doubling
  // until one reaches it, then halving the range between the last miss and that one.
  TProceedsTarget target{0, 1};
  auto reaches = [&](std::int64_t thousands) {
    ++target.Evaluations;
    return NetAt(law, term, income, thousands * Yen, acquisitionCost, expenses) >= desiredNet;
  };
  if (NetAt(law, term, income, 0, acquisitionCost, expenses) >= desiredNet) return target;
  std::int64_t miss = 0, hit = 1;
  while (!reaches(hit)) {
    miss = hit;
    hit *= 2;
  }
  while (hit - miss > 1) {
    std::int64_t middle = miss + (hit - miss) / 2;
    (reaches(middle) ? hit : miss) = middle;
  }
  target.Proceeds = hit * Yen;
  return target;
}

TAXAPP_FLAT_RATE_INLINE TSimulation SimulateOf(const TFlatRateLaw& law, double income, double proceeds,
                                                double acquisitionCost, double expenses, double desiredNet) {
  const std::int64_t i = (std::int64_t)income * Yen, p = (std::int64_t)proceeds * Yen,
                     c = (std::int64_t)acquisitionCost * Yen, e = (std::int64_t)expenses * Yen,
                     d = (std::int64_t)desiredNet * Yen;
  TSimulation result{};
  double* f = result.Figures;
  auto thousands = [](std::int64_t yen) { return (double)yen / (double)Yen; };

  struct TBlock {
    TTerm Term;
    TSlot Gain, Proceeds, Expenses, Tax, Net;
    TSlot TargetGain, TargetProceeds, TargetExpenses, TargetTax, TargetNet, DesiredNet;
    int TSimulation::*Iterations;
  };
  const TBlock blocks[] = {
      {TTerm::Short, SlotShortGain, SlotShortProceeds, SlotShortExpenses, SlotShortTax, SlotShortNet,
       SlotShortTargetGain, SlotShortTargetProceeds, SlotShortTargetExpenses, SlotShortTargetTax,
       SlotShortTargetNet, SlotShortDesiredNet, &TSimulation::ShortIterations},
      {TTerm::Long, SlotLongGain, SlotLongProceeds, SlotLongExpenses, SlotLongTax, SlotLongNet,
       SlotLongTargetGain, SlotLongTargetProceeds, SlotLongTargetExpenses, SlotLongTargetTax,
       SlotLongTargetNet, SlotLongDesiredNet, &TSimulation::LongIterations},
  };
  for (const TBlock& b : blocks) {
    TSaleTax now = SaleTaxOf(law, b.Term, i, p, c, e);
    f[b.Gain] = thousands(now.Gain);
    f[b.Proceeds] = thousands(p);
    f[b.Expenses] = thousands(e);
    f[b.Tax] = thousands(now.Tax);
    f[b.Net] = thousands((p - e) - now.Tax);

    TProceedsTarget target = TargetProceedsOf(law, b.Term, i, c, e, d);
    TSaleTax then = SaleTaxOf(law, b.Term, i, target.Proceeds, c, e);
    f[b.TargetGain] = thousands(then.Gain);
    f[b.TargetProceeds] = thousands(target.Proceeds);
    f[b.TargetExpenses] = thousands(e);
    f[b.TargetTax] = thousands(then.Tax);
    f[b.TargetNet] = thousands((target.Proceeds - e) - then.Tax);
    f[b.DesiredNet] = thousands(d);
    result.*b.Iterations = target.Evaluations;
  }
  return result;
}

}  // namespace flat_rate_engine

#undef TAXAPP_FLAT_RATE_INLINE

// SimulateFlatRate of one law known when compiled.
template <const TFlatRateLaw& Law>
TSimulation SimulateFlatRateOf(double income, double proceeds, double acquisitionCost, double expenses,
                               double desiredNet) {
  return flat_rate_engine::SimulateOf(Law, income, proceeds, acquisitionCost, expenses, desiredNet);
}
