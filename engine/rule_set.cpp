#include "engine/rule_set.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

bool RulesFromOption(std::string_view option, TRules* rules) {
  for (int row = 0; row < RulesCount; ++row)
    if (option == RuleSets[row].Option) {
      *rules = RulesAt(row);
      return true;
    }
  return false;
}

bool RulesFromValue(std::string_view value, TRules* rules) {
  if (RulesFromOption(value, rules)) return true;
  // A year: four digits and nothing else.
  int year = 0;
  if (value.size() != 4) return false;
  auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), year);
  if (fault != std::errc() || end != value.data() + value.size()) return false;
  for (int row = 0; row < RulesCount; ++row)
    if (year >= RuleSets[row].FirstYear && year <= RuleSets[row].LastYear) {
      *rules = RulesAt(row);
      return true;
    }
  return false;
}

TRules RulesNamed(std::string_view option) {
  TRules rules{};
  if (!RulesFromOption(option, &rules)) {
    std::fprintf(stderr, "taxapp: no rule set is named \"%.*s\"\n", (int)option.size(), option.data());
    std::abort();
  }
  return rules;
}

std::string RulesOptionList(const char* separator) {
  std::string list;
  for (int row = 0; row < RulesCount; ++row) list += std::string(row ? separator : "") + RuleSets[row].Option;
  return list;
}

std::string RulesAcceptedText() {
  std::string years;
  for (int row = 0; row < RulesCount; ++row) {
    const TRuleSet& r = RuleSets[row];
    if (row) years += ", ";
    years += std::to_string(r.FirstYear);
    if (row == RulesCount - 1)
      years += " and later";
    else if (r.LastYear != r.FirstYear)
      years += "-" + std::to_string(r.LastYear);
  }
  return RulesOptionList(", ") + " or the year of a sale (" + years + ")";
}

TSimulation Simulate(double income, double proceeds, double acquisitionCost, double expenses,
                     double desiredNet, TRules rules) {
  if (const TFlatRateLaw* law = RuleSetOf(rules).Law)
    return SimulateFlatRate(*law, income, proceeds, acquisitionCost, expenses, desiredNet);
  return Simulate1992(income, proceeds, acquisitionCost, expenses, desiredNet);
}

TSimulation Simulate(const TAmountTexts& amounts, TRules rules) {
  return Simulate(AmountFromText(amounts[0]), AmountFromText(amounts[1]), AmountFromText(amounts[2]),
                  AmountFromText(amounts[3]), AmountFromText(amounts[4]), rules);
}

void SimulateMany(const double (*amounts)[AmountCount], TSimulation* results, std::size_t count, TRules rules) {
  const TFlatRateLaw* law = RuleSetOf(rules).Law;
  if (!law) return SimulateMany1992(amounts, results, count);
  for (std::size_t i = 0; i < count; ++i) {
    const double* a = amounts[i];
    results[i] = SimulateFlatRate(*law, a[0], a[1], a[2], a[3], a[4]);
  }
}
