// The law of separate taxation at flat rates for sales of land and buildings, computed in
// whole yen so that every cut of the law is exact, over the parameters of one year's law
// (a row of the rule sets' table gives them). The five amounts come in thousands of yen;
// each figure leaves as yen / 1000.0.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "engine/simulation.h"

enum class TTerm { Short, Long };

// A term's rates, in parts per thousand of the gain, so that every product of a gain in
// whole 1,000 yen is exact.
struct TTermRates {
  std::int64_t IncomeTax, Municipal, Prefectural;
};

// A tax on the income tax (the minimum tax's part included): its rate in parts per
// thousand, and the amount cut to the yen on its own; 0 where the year has none.
struct TSurtax {
  std::int64_t Permille;
};

// One year's law. Rates in parts per thousand.
struct TFlatRateLaw {
  TTermRates Short, Long;
  TSurtax Reconstruction;  // 復興特別所得税
  TSurtax Defence;         // 防衛特別所得税
  // The minimum tax: Permille of what the other income plus the gain exceed Threshold
  // yen by, cut to the yen.
  std::int64_t MinimumTaxThreshold, MinimumTaxPermille;
  std::int64_t CostFloorPermille;  // the estimated cost: this share of the proceeds
};

// The target search of the flat-rate law needs the net amount to rise with every 1,000
// yen of proceeds: the tax's share of 1,000 yen of gain (the larger of the income tax's
// and the minimum tax's rates, its surtaxes, the resident shares), and 100 yen for each
// of the three 100-yen cuts, stays below 1,000 yen.
constexpr bool NetRisesWithProceeds(const TFlatRateLaw& law) {
  for (const TTermRates& r : {law.Short, law.Long}) {
    std::int64_t income = r.IncomeTax > law.MinimumTaxPermille ? r.IncomeTax : law.MinimumTaxPermille;
    std::int64_t tax = income + (income * (law.Reconstruction.Permille + law.Defence.Permille) + 999) / 1000 +
                       r.Municipal + r.Prefectural + 1 + 300;
    if (tax >= 1000) return false;
  }
  return true;
}

// The tax of one sale, in yen, component by component.
struct TSaleTax {
  std::int64_t Gain;            // proceeds - allowed cost - expenses, cut toward zero to 1,000 yen
  std::int64_t IncomeTax;       // the term's rate on the gain, with the minimum tax's part
  std::int64_t MinimumTax;      // the part of IncomeTax that the minimum tax adds
  std::int64_t Reconstruction;  // the reconstruction tax's share of IncomeTax, cut to the yen
  std::int64_t Defence;         // the defence tax's share of IncomeTax, cut to the yen
  std::int64_t National;        // IncomeTax + Reconstruction + Defence, cut to 100 yen
  std::int64_t Municipal;       // resident tax of the municipality, cut to 100 yen
  std::int64_t Prefectural;     // resident tax of the prefecture, cut to 100 yen
  std::int64_t Tax;             // National + Municipal + Prefectural
};

// The tax of a sale; income is the seller's other taxable income, which only the
// minimum tax looks at. A gain of 0 or less bears no tax.
TSaleTax SaleTax(const TFlatRateLaw& law, TTerm term, std::int64_t income, std::int64_t proceeds,
                 std::int64_t acquisitionCost, std::int64_t expenses);

// The income tax of a taxable income by the quick-calculation table; 0 for 0 or less.
std::int64_t ProgressiveIncomeTax(std::int64_t taxableIncome);

// The smallest whole-thousand proceeds, 0 or more, whose net amount reaches the desired
// one (all in yen), and how many net amounts the search looked at.
struct TProceedsTarget {
  std::int64_t Proceeds;
  int Evaluations;
};
TProceedsTarget TargetProceeds(const TFlatRateLaw& law, TTerm term, std::int64_t income,
                               std::int64_t acquisitionCost, std::int64_t expenses, std::int64_t desiredNet);

// The 22 figures of the five amounts (whole thousands of yen, as AmountFromText gives
// them) under a year's law; both targets are always searched.
TSimulation SimulateFlatRate(const TFlatRateLaw& law, double income, double proceeds, double acquisitionCost,
                             double expenses, double desiredNet);
