#include "engine/rules_2025.h"

#include <algorithm>

namespace {

constexpr std::int64_t Yen = 1000;  // yen per thousand

// Rates in parts per thousand, so that every product of a gain in whole 1,000 yen is exact.
constexpr std::int64_t CostFloorPermille = 50;        // the estimated cost: 5 % of the proceeds
constexpr std::int64_t ReconstructionPermille = 21;   // 2.1 % of the income tax
constexpr std::int64_t MinimumTaxPermille = 225;      // 22.5 % above the threshold
constexpr std::int64_t MinimumTaxThreshold = 330'000'000;

struct TTermRates {
  TTerm Term;
  std::int64_t IncomeTax, Municipal, Prefectural;  // per thousand of the gain
};
constexpr TTermRates TermRates[] = {
    {TTerm::Short, 300, 54, 36},
    {TTerm::Long, 150, 30, 20},
};

// The quick-calculation table: up to UpTo yen, Percent % of the income less Subtracted.
struct TIncomeBand {
  std::int64_t UpTo, Percent, Subtracted;
};
constexpr TIncomeBand IncomeBands[] = {
    {1'949'000, 5, 0},          {3'299'000, 10, 97'500},    {6'949'000, 20, 427'500},
    {8'999'000, 23, 636'000},   {17'999'000, 33, 1'536'000}, {39'999'000, 40, 2'796'000},
    {INT64_MAX, 45, 4'796'000},
};

std::int64_t CutTo(std::int64_t amount, std::int64_t unit) { return amount / unit * unit; }  // toward zero

const TTermRates& RatesOf(TTerm term) { return term == TTerm::Short ? TermRates[0] : TermRates[1]; }

// 22.5 % of what an amount exceeds the threshold by, cut to the yen; 0 when it does not.
std::int64_t MinimumBase(std::int64_t amount) {
  return amount > MinimumTaxThreshold ? (amount - MinimumTaxThreshold) * MinimumTaxPermille / 1000 : 0;
}

std::int64_t NetAt(TTerm term, std::int64_t income, std::int64_t proceeds, std::int64_t acquisitionCost,
                   std::int64_t expenses) {
  return (proceeds - expenses) - Tax2025(term, income, proceeds, acquisitionCost, expenses).Tax;
}

}  // namespace

std::int64_t ProgressiveIncomeTax2025(std::int64_t taxableIncome) {
  if (taxableIncome <= 0) return 0;
  for (const TIncomeBand& band : IncomeBands)
    if (taxableIncome <= band.UpTo) return taxableIncome * band.Percent / 100 - band.Subtracted;
  return 0;  // not reached: the last band has no limit
}

TTax2025 Tax2025(TTerm term, std::int64_t income, std::int64_t proceeds, std::int64_t acquisitionCost,
                 std::int64_t expenses) {
  TTax2025 t{};
  const std::int64_t allowedCost = std::max(acquisitionCost, proceeds * CostFloorPermille / 1000);
  t.Gain = CutTo((proceeds - allowedCost) - expenses, 1000);
  // A loss on land and buildings is set against nothing: no tax, and no negative one.
  if (t.Gain <= 0) return t;

  const TTermRates& rates = RatesOf(term);
  const std::int64_t saleIncomeTax = t.Gain * rates.IncomeTax / 1000;
  // The minimum tax: what 22.5 % above the threshold exceeds the income tax of the
  // income with the sale, less what it would without the sale; the sale bears the rest.
  const std::int64_t incomeAlone = ProgressiveIncomeTax2025(income);
  const std::int64_t withSale = std::max<std::int64_t>(0, MinimumBase(income + t.Gain) - (incomeAlone + saleIncomeTax));
  const std::int64_t withoutSale = std::max<std::int64_t>(0, MinimumBase(income) - incomeAlone);
  t.MinimumTax = withSale - withoutSale;
  t.IncomeTax = saleIncomeTax + t.MinimumTax;
  t.Reconstruction = t.IncomeTax * ReconstructionPermille / 1000;
  t.National = CutTo(t.IncomeTax + t.Reconstruction, 100);
  t.Municipal = CutTo(t.Gain * rates.Municipal / 1000, 100);
  t.Prefectural = CutTo(t.Gain * rates.Prefectural / 1000, 100);
  t.Tax = t.National + t.Municipal + t.Prefectural;
  return t;
}

TTarget2025 Target2025(TTerm term, std::int64_t income, std::int64_t acquisitionCost, std::int64_t expenses,
                       std::int64_t desiredNet) {
  // With each 1,000 yen of proceeds the gain rises by 1,000 yen at most and the tax by
  // at most 600 yen (the rates, the minimum tax's 22.5 % and each 100-yen cut), so the
  // net amount rises strictly, and the
  // first whole thousand that reaches the desired amount is found exactly: doubling
  // until one reaches it, then halving the range between the last miss and that one.
  TTarget2025 target{0, 1};
  auto reaches = [&](std::int64_t thousands) {
    ++target.Evaluations;
    return NetAt(term, income, thousands * Yen, acquisitionCost, expenses) >= desiredNet;
  };
  if (NetAt(term, income, 0, acquisitionCost, expenses) >= desiredNet) return target;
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

TSimulation Simulate2025(double income, double proceeds, double acquisitionCost, double expenses,
                         double desiredNet) {
  const std::int64_t i = (std::int64_t)income * Yen, p = (std::int64_t)proceeds * Yen,
                     c = (std::int64_t)acquisitionCost * Yen, e = (std::int64_t)expenses * Yen,
                     d = (std::int64_t)desiredNet * Yen;
  TSimulation result{};
  double* f = result.Figures;
  auto thousands = [](std::int64_t yen) { return (double)yen / 1000.0; };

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
    TTax2025 now = Tax2025(b.Term, i, p, c, e);
    f[b.Gain] = thousands(now.Gain);
    f[b.Proceeds] = thousands(p);
    f[b.Expenses] = thousands(e);
    f[b.Tax] = thousands(now.Tax);
    f[b.Net] = thousands((p - e) - now.Tax);

    TTarget2025 target = Target2025(b.Term, i, c, e, d);
    TTax2025 then = Tax2025(b.Term, i, target.Proceeds, c, e);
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
