/*
 * Looks up rule sets in one constant table, by enum value or option text, and routes simulations
 * to the chosen rule set's formulas. The overload for texts converts them and calls the one for
 * numbers; the batch version makes its own choice.
 */
#include "engine/rule_set.h"

#include <cstring>

#include "engine/rules_2025.h"

const TRulesNames RulesTable[RulesCount] = {
    {TRules::Rules1992, "1992", "平成4年の税制", "平成4年の税制", "", nullptr},
    {TRules::Rules2025, "2025", "令和7年の税制", "令和7年の税制（2025年1月1日から2026年12月31日の譲渡）",
     "（令和7年の税制）",
     "計算に含まないもの：特別控除（収用等の5,000万円など）、軽減税率、買換えの特例、消費税、借入金"},
};

const TRulesNames& NamesOf(TRules rules) {
  for (const TRulesNames& names : RulesTable)
    if (names.Rules == rules) return names;
  return RulesTable[0];  // not reached: the table names every rule set
}

// The match is exact, so "2025 " with a trailing space fails; *rules is written only on a match,
// so a caller's preset value survives a false return.
bool RulesFromOption(const char* option, TRules* rules) {
  for (const TRulesNames& names : RulesTable)
    if (std::strcmp(option, names.Option) == 0) {
      *rules = names.Rules;
      return true;
    }
  return false;
}

TSimulation Simulate(double income, double proceeds, double acquisitionCost, double expenses,
                     double desiredNet, TRules rules) {
  if (rules == TRules::Rules2025) return Simulate2025(income, proceeds, acquisitionCost, expenses, desiredNet);
  // Five arguments pick the overload without rules, so this does not call itself.
  return Simulate(income, proceeds, acquisitionCost, expenses, desiredNet);
}

TSimulation Simulate(const TAmountTexts& amounts, TRules rules) {
  return Simulate(AmountFromText(amounts[0]), AmountFromText(amounts[1]), AmountFromText(amounts[2]),
                  AmountFromText(amounts[3]), AmountFromText(amounts[4]), rules);
}

void SimulateMany(const double (*amounts)[AmountCount], TSimulation* results, std::size_t count, TRules rules) {
  if (rules == TRules::Rules1992) return SimulateMany(amounts, results, count);
  for (std::size_t i = 0; i < count; ++i) {
    // Column order: income, proceeds, acquisition cost, expenses, desired net amount.
    const double* a = amounts[i];
    results[i] = Simulate2025(a[0], a[1], a[2], a[3], a[4]);
  }
}
