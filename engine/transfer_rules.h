// The formulas of the simulation, written once for one amount (double) and for many
// side by side (a vector of doubles, each lane a scenario of its own): the sale as
// entered and one iteration of a target search. The engine's own header: Simulate and
// SimulateMany both build on it, so that their figures are the same bit for bit.
#pragma once
#include <cmath>

#include "engine/combined_tax.h"
#include "engine/simulation.h"

namespace transfer_rules {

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

// The larger of a and b: a when a > b, otherwise b (lane by lane for vectors).
template <class T>
inline T Larger(T a, T b) {
  return a > b ? a : b;
}

// The allowed acquisition cost at these proceeds: the larger of the acquisition cost
// and 5 % of the proceeds.
template <class T>
inline T AllowedCostOf(T proceeds, T acquisitionCost) {
  return Larger(CostFloorRate * proceeds, acquisitionCost);
}

// The long-term tax of a gain: 39 %.
template <class T>
inline T LongTermTaxOf(T gain) {
  return LongRate * gain;
}

// The short-term tax with the combined tax of the income alone given: it is the same
// in every iteration of a search.
template <class T>
inline T ShortTermTaxOver(T gain, T income, T incomeTax) {
  return Larger(ShortFlatRate * gain, (CombinedTax(income + (gain - ShortDeduction)) - incomeTax) * ShortFactor);
}

// The end test of a search. The step comes from the net amount of the iteration
// before; the net amount handed on must be settled as well, or a search could stop
// before its proceeds have (at once when the desired net amount is 0, or in the third
// iteration when the costs at proceeds 0 are 0). The step lies within the tolerance,
// bounds included, exactly when its magnitude does: one comparison, and no branch on
// the step's sign, which flips back and forth while a search closes in.
inline bool SearchEnds(double step, double net, double desiredNet) {
  return std::fabs(step) <= Tolerance && std::fabs(net - desiredNet) < NetTolerance;
}
// The same test lane by lane: -t <= x <= t holds exactly when |x| <= t, for every
// double, so no lane needs its magnitude.
template <class V>
inline auto SearchEnds(V step, V net, V desiredNet) {
  V off = net - desiredNet;
  return (step <= Tolerance) & (step >= -Tolerance) & (off < NetTolerance) & (off > -NetTolerance);
}

// Where a target search stands: it starts at proceeds 0.
template <class T>
struct TSearchAt {
  T Proceeds{}, Step{}, Net{}, Gain{}, Tax{};
};

// One iteration of a target search: the gain of the proceeds before the update (the
// rule's gain of the proceeds less the allowed cost and the expenses) and its tax, the
// net amount of the proceeds after it. Within one iteration the end test looks at the
// step, which comes from the net amount of the iteration before. Returns the end test.
template <class T, class GainRule, class TaxRule>
inline auto Iterate(TSearchAt<T>& s, T acquisitionCost, T expenses, T desiredNet, GainRule gainOf,
                    TaxRule taxOf) {
  T cost = AllowedCostOf(s.Proceeds, acquisitionCost);
  s.Gain = gainOf((s.Proceeds - cost) - expenses);
  s.Proceeds = s.Proceeds - s.Step;
  s.Step = s.Net - desiredNet;
  s.Tax = taxOf(s.Gain);
  s.Net = (s.Proceeds - expenses) - s.Tax;
  return SearchEnds(s.Step, s.Net, desiredNet);
}

// The two searches' rules. The short-term one takes the gain as it is; the long-term
// one, run only with sale expenses, always loses the deduction of 1000.
template <class T>
inline auto ShortTermIteration(TSearchAt<T>& s, T acquisitionCost, T expenses, T desiredNet, T income,
                               T incomeTax) {
  return Iterate(
      s, acquisitionCost, expenses, desiredNet, [](T gain) { return gain; },
      [=](T gain) { return ShortTermTaxOver(gain, income, incomeTax); });
}
template <class T>
inline auto LongTermIteration(TSearchAt<T>& s, T acquisitionCost, T expenses, T desiredNet) {
  return Iterate(
      s, acquisitionCost, expenses, desiredNet, [](T gain) { return gain - LongDeduction; },
      [](T gain) { return LongTermTaxOf(gain); });
}

// The figures of the sale as entered, with the expenses and the desired net amount in
// the target rows; the searches' own figures stay 0 and their iterations 0.
TSimulation SaleAsEntered(double income, double proceeds, double acquisitionCost, double expenses,
                          double desiredNet);

// The rows of the result a target search fills, and its count of iterations.
struct TTargetRows {
  TSlot Gain, Proceeds, Tax, Net;
  int TSimulation::*Iterations;
};
constexpr TTargetRows ShortTargetRows = {SlotShortTargetGain, SlotShortTargetProceeds, SlotShortTargetTax,
                                         SlotShortTargetNet, &TSimulation::ShortIterations};
constexpr TTargetRows LongTargetRows = {SlotLongTargetGain, SlotLongTargetProceeds, SlotLongTargetTax,
                                        SlotLongTargetNet, &TSimulation::LongIterations};

// A search's end into its rows of the result.
inline void SetTarget(TSimulation& r, const TTargetRows& rows, const TSearchAt<double>& s, int iterations) {
  r.Figures[rows.Gain] = s.Gain;
  r.Figures[rows.Proceeds] = s.Proceeds;
  r.Figures[rows.Tax] = s.Tax;
  r.Figures[rows.Net] = s.Net;
  r.*rows.Iterations = iterations;
}

}  // namespace transfer_rules
