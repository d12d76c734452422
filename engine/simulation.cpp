#include "engine/simulation.h"

#include "engine/transfer_rules.h"

namespace {

using namespace transfer_rules;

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

TSimulation transfer_rules::SaleAsEntered(double income, double proceeds, double acquisitionCost, double expenses,
                                          double desiredNet) {
  TSimulation result{};
  double* f = result.Figures;

  // Short-term. The acquisition cost does not enter the net amount.
  double shortGain = (proceeds - AllowedCostOf(proceeds, acquisitionCost)) - expenses;
  double shortTax = ShortTermTaxOver(shortGain, income, CombinedTax(income));
  double shortNet = (proceeds - expenses) - shortTax;

  // Long-term: the deduction of 1000 applies to every gain but exactly 0.
  double longGain = shortGain != 0 ? shortGain - LongDeduction : 0;
  double longTax = LongTermTaxOf(longGain);
  double longNet = (proceeds - expenses) - longTax;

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
  f[SlotShortTargetExpenses] = expenses;
  f[SlotShortDesiredNet] = desiredNet;
  f[SlotLongTargetExpenses] = expenses;
  f[SlotLongDesiredNet] = desiredNet;
  return result;
}

TSimulation Simulate1992(double income, double proceeds, double acquisitionCost, double expenses,
                         double desiredNet) {
  TSimulation result = SaleAsEntered(income, proceeds, acquisitionCost, expenses, desiredNet);

  // The short-term search for the proceeds that leave the desired net amount, and the
  // long-term one, only with sale expenses.
  const double incomeTax = CombinedTax(income);
  TSearchAt<double> s, l;
  int shortIterations = 0, longIterations = 0;
  SearchSideBySide(
      [&] {
        ++shortIterations;
        return ShortTermIteration(s, acquisitionCost, expenses, desiredNet, income, incomeTax);
      },
      [&] {
        ++longIterations;
        return LongTermIteration(l, acquisitionCost, expenses, desiredNet);
      },
      expenses != 0);
  SetTarget(result, ShortTargetRows, s, shortIterations);
  SetTarget(result, LongTargetRows, l, longIterations);
  return result;
}
