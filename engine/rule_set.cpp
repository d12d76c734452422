/*
 * Holds the table of tax laws and leads a simulation to the engine of the chosen row. A choice
 * arrives as an option name or a sale year, is matched against the table and becomes a TRules,
 * which the Simulate functions turn back into its row through RuleSetOf. The table is constant and
 * its years and keys are tested at compile time, so the lookups can rely on them.
 */
#include "engine/rule_set.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "engine/flat_rate_engine.h"

namespace {

constexpr char FlatRateLeftOut[] =
    "計算に含まないもの：特別控除（収用等の5,000万円など）、軽減税率、買換えの特例、消費税、借入金";

}  // namespace

// A new year's law is one more row here (and RulesCount), with its parameters beside
// Law2025 and its tests. The declaration's count must be the rows'.
constexpr TRuleSet RuleSets[] = {
    {"1992", 1992, 1992, '4', "平成4年の税制", "平成4年の税制", "", nullptr, nullptr, Simulate1992},
    {"2025", 2025, 2026, '7', "令和7年の税制", "令和7年の税制（2025年1月1日から2026年12月31日の譲渡）",
     "（令和7年の税制）", FlatRateLeftOut, &Law2025, SimulateFlatRateOf<Law2025>},
    {"2027", 2027, 9999, '9', "令和9年の税制", "令和9年の税制（2027年1月1日以後の譲渡）", "（令和9年の税制）",
     FlatRateLeftOut, &Law2027, SimulateFlatRateOf<Law2027>},
};
static_assert(std::size(RuleSets) == RulesCount, "RulesCount counts the table's rows");

namespace {

constexpr bool TableHolds() {
  // Only what holds without comparing addresses, which GCC does not take as constant
  // under the sanitizers: each row's law and engine are checked by the engine's tests.
  if (RuleSets[0].CaptionSuffix[0] != 0) return false;  // the default: 1992
  for (int i = 0; i < RulesCount; ++i) {
    const TRuleSet& r = RuleSets[i];
    // Years may leave gaps but not overlap, so a year matches one row at most: 2026 gives the row
    // "2025", while 2000 gives none.
    if (r.FirstYear > r.LastYear || (i > 0 && r.FirstYear <= RuleSets[i - 1].LastYear)) return false;
    if (r.Key < '0' || r.Key > '9') return false;
    for (int j = 0; j < i; ++j)
      if (RuleSets[j].Key == r.Key) return false;
  }
  return true;
}
static_assert(TableHolds(), "rule sets: the default first, years ascending and apart, keys distinct digits");

}  // namespace

bool RulesFromOption(std::string_view option, TRules* rules) {
  for (int row = 0; row < RulesCount; ++row)
    if (option == RuleSets[row].Option) {
      *rules = RulesAt(row);
      return true;
    }
  return false;
}

bool RulesFromValue(std::string_view value, TRules* rules) {
  // Names are tried first, so "2025" is settled here, and a year that names no row, such as
  // "2026", goes on to the ranges.
  if (RulesFromOption(value, rules)) return true;
  // A year: four digits and nothing else.
  int year = 0;
  if (value.size() != 4) return false;
  auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), year);
  // from_chars stops at the first byte it cannot use, so "202x" parses as 202 and only the end
  // test refuses it.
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
    // A string_view need not end in a zero, so its length is passed with it.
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
    // The last row's LastYear is left out of the text; the list reads "1992, 2025-2026, 2027 and
    // later".
    if (row == RulesCount - 1)
      years += " and later";
    else if (r.LastYear != r.FirstYear)
      years += "-" + std::to_string(r.LastYear);
  }
  return RulesOptionList(", ") + " or the year of a sale (" + years + ")";
}

TSimulation Simulate(double income, double proceeds, double acquisitionCost, double expenses,
                     double desiredNet, TRules rules) {
  return RuleSetOf(rules).Simulate(income, proceeds, acquisitionCost, expenses, desiredNet);
}

TSimulation Simulate(const TAmountTexts& amounts, TRules rules) {
  // The indexes follow the record order of the texts. Nothing is checked here: a text without
  // digits counts as 0.
  return Simulate(AmountFromText(amounts[0]), AmountFromText(amounts[1]), AmountFromText(amounts[2]),
                  AmountFromText(amounts[3]), AmountFromText(amounts[4]), rules);
}

void SimulateMany(const double (*amounts)[AmountCount], TSimulation* results, std::size_t count, TRules rules) {
  const TRuleSet& set = RuleSetOf(rules);
  // The row without a law is 1992, whose engine takes the whole batch in one call; the other rows
  // run one set of amounts at a time.
  if (!set.Law) return SimulateMany1992(amounts, results, count);
  for (std::size_t i = 0; i < count; ++i) {
    const double* a = amounts[i];
    results[i] = set.Simulate(a[0], a[1], a[2], a[3], a[4]);
  }
}
