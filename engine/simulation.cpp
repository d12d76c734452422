#include "engine/simulation.h"

#include <cmath>

#include "engine/combined_tax.h"

namespace {

constexpr double CostFloorRate = 0.05;
constexpr double ShortFlatRate = 0.52;
constexpr double ShortDeduction = 500;
constexpr double ShortFactor = 1.1;
constexpr double LongDeduction = 1000;
constexpr double LongRate = 0.39;
constexpr double Tolerance = 0.0001;
// A search hands on a net amount within this distance of the desired one, so that the
// target net amount's text is the desired amount's text.
constexpr double NetTolerance = 0.5;

// The larger of a and b: a when a > b, otherwise b.
inline double Larger(double a, double b) { return a > b ? a : b; }

// The end test of a search. The step comes from the net amount of the iteration
// before; the net amount handed on must be settled as well, or a search could stop
// before its proceeds have (at once when the desired net amount is 0, or in the third
// iteration when the costs at proceeds 0 are 0). The step lies within the tolerance,
// bounds included, exactly when its magnitude does: one comparison, and no branch on
// the step's sign, which flips back and forth while a search closes in.
inline bool SearchEnds(double step, double net, double desiredNet) {
  return std::fabs(step) <= Tolerance && std::fabs(net - desiredNet) < NetTolerance;
}

// The short-term tax with the combined tax of the income alone given: it is the same
// in every iteration of a search.
inline double ShortTermTaxOver(double gain, double income, double incomeTax) {
  return Larger(ShortFlatRate * gain,
                (CombinedTax(income + (gain - ShortDeduction)) - incomeTax) * ShortFactor);
}

struct TSearch {
  double Proceeds = 0, Step = 0, Net = 0, Gain = 0, Tax = 0;
  int Iterations = 0;
};

// One iteration of a target search from proceeds 0: the gain of the proceeds before
// the update (the rule's gain of the proceeds less the allowed cost and the expenses)
// and its tax, the net amount of the proceeds after it. Within one iteration the end
// test looks at the step, which comes from the net amount of the iteration before.
// True when the search ends with this iteration.
template <class GainRule, class TaxRule>
inline bool Iterate(TSearch& s, double acquisitionCost, double expenses, double desiredNet,
                    GainRule gainOf, TaxRule taxOf) {
  ++s.Iterations;
  double cost = AllowedCost(s.Proceeds, acquisitionCost);
  s.Gain = gainOf((s.Proceeds - cost) - expenses);
  s.Proceeds = s.Proceeds - s.Step;
  s.Step = s.Net - desiredNet;
  s.Tax = taxOf(s.Gain);
  s.Net = (s.Proceeds - expenses) - s.Tax;
  return SearchEnds(s.Step, s.Net, desiredNet);
}

// Two searches side by side. They are independent chains, so one loop advances both
// and the processor overlaps them; once one has ended, the other goes on alone. Each
// keeps its own iterations and end test, so its figures are those of a search run by
// itself. The second runs only when asked; otherwise it stays at its start.
template <class First, class Second>
inline void SearchSideBySide(First iterateFirst, Second iterateSecond, bool runSecond) {
  bool firstEnded = false, secondEnded = !runSecond;
  while (!firstEnded && !secondEnded) {
    firstEnded = iterateFirst();
    secondEnded = iterateSecond();
  }
  while (!firstEnded) firstEnded = iterateFirst();
  while (!secondEnded) secondEnded = iterateSecond();
}

}  // namespace

double AllowedCost(double proceeds, double acquisitionCost) {
  return Larger(CostFloorRate * proceeds, acquisitionCost);
}

double LongTermTax(double gain) { return LongRate * gain; }

TSimulation Simulate(double income, double proceeds, double acquisitionCost, double expenses,
                     double desiredNet) {
  TSimulation result{};
  double* f = result.Figures;

  // The sale as entered, short-term. The acquisition cost does not enter the net amount.
  double shortGain = (proceeds - AllowedCost(proceeds, acquisitionCost)) - expenses;
  const double incomeTax = CombinedTax(income);
  double shortTax = ShortTermTaxOver(shortGain, income, incomeTax);
  double shortNet = (proceeds - expenses) - shortTax;

  // Long-term: the deduction of 1000 applies to every gain but exactly 0.
  double longGain = shortGain != 0 ? shortGain - LongDeduction : 0;
  double longTax = LongTermTax(longGain);
  double longNet = (proceeds - expenses) - longTax;

  // The short-term search for the proceeds that leave the desired net amount, and the
  // long-term one, only with sale expenses, whose gain always loses 1000.
  TSearch s, l;
  SearchSideBySide(
      [&] {
        return Iterate(s, acquisitionCost, expenses, desiredNet, [](double gain) { return gain; },
                       [=](double gain) { return ShortTermTaxOver(gain, income, incomeTax); });
      },
      [&] {
        return Iterate(l, acquisitionCost, expenses, desiredNet,
                       [](double gain) { return gain - LongDeduction; },
                       [](double gain) { return LongTermTax(gain); });
      },
      expenses != 0);

  f[SlotShortGain] = shortGain;
  f[SlotShortProceeds] = proceeds;
  f[SlotShortExpenses] = expenses;
  f[SlotShortTax] = shortTax;
  f[SlotShortNet] = shortNet;
  f[SlotLongGain] = longGain;
  f[SlotLongProceeds] = proceeds;
  f[SlotLongExpenses] = expenses;
  f[SlotLongTax] = longTax;
  f[SlotLongNet] = longNet;
  f[SlotShortTargetGain] = s.Gain;
  f[SlotShortTargetProceeds] = s.Proceeds;
  f[SlotShortTargetExpenses] = expenses;
  f[SlotShortTargetTax] = s.Tax;
  f[SlotShortTargetNet] = s.Net;
  f[SlotShortDesiredNet] = desiredNet;
  f[SlotLongTargetGain] = l.Gain;
  f[SlotLongTargetProceeds] = l.Proceeds;
  f[SlotLongTargetExpenses] = expenses;
  f[SlotLongTargetTax] = l.Tax;
  f[SlotLongTargetNet] = l.Net;
  f[SlotLongDesiredNet] = desiredNet;
  result.ShortIterations = s.Iterations;
  result.LongIterations = l.Iterations;
  return result;
}

TSimulation Simulate(const TAmountTexts& amounts) {
  return Simulate(AmountFromText(amounts[0]), AmountFromText(amounts[1]), AmountFromText(amounts[2]),
                  AmountFromText(amounts[3]), AmountFromText(amounts[4]));
}

void SimulateMany(const double (*amounts)[AmountCount], TSimulation* results, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const double* a = amounts[i];
    results[i] = Simulate(a[0], a[1], a[2], a[3], a[4]);
  }
}
