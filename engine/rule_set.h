// The rule sets the simulation can follow, one row each of one table: the rules of 1992
// the program was made for (the first row, the default), and the law of flat rates for
// the later years of sales. A rule set is a way of looking at the same five amounts; the
// scenario does not hold it. Whatever names, lists or chooses a rule set (the menu, the
// command lines, their help, the setting, the report) reads it from this table, so that
// a new year's law is one more row.
#pragma once
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/amounts.h"
#include "engine/flat_rate_rules.h"
#include "engine/simulation.h"

// One rule set. Texts are CP932.
struct TRuleSet {
  const char* Option;         // on command lines and in the user's settings: "2027"
  int FirstYear, LastYear;    // the years of sales it covers
  char Key;                   // the menu item's mnemonic: the digit of its era year
  const char* Name;           // "令和9年の税制"
  const char* Heading;        // the report's line: the name with the sales it covers
  const char* CaptionSuffix;  // after the window's caption; empty for the default
  const char* LeftOut;        // one line of what the rules leave out; nullptr for none
  const TFlatRateLaw* Law;    // the flat-rate law; nullptr: the engine of 1992
  // The 22 figures by this set: Simulate1992, or SimulateFlatRateOf<its Law>.
  TSimulation (*Simulate)(double income, double proceeds, double acquisitionCost, double expenses,
                          double desiredNet);
};

// The FY2025 law (sales in 2025 and 2026) and the FY2026 reform's (sales from 2027).
inline constexpr TFlatRateLaw Law2025 = {
    .Short = {300, 54, 36},
    .Long = {150, 30, 20},
    .Reconstruction = {21},
    .Defence = {0},
    .MinimumTaxThreshold = 330'000'000,
    .MinimumTaxPermille = 225,
    .CostFloorPermille = 50,
};
inline constexpr TFlatRateLaw Law2027 = {
    .Short = {300, 54, 36},
    .Long = {150, 30, 20},
    .Reconstruction = {11},
    .Defence = {10},
    .MinimumTaxThreshold = 165'000'000,
    .MinimumTaxPermille = 300,
    .CostFloorPermille = 50,
};

// The table, in rule_set.cpp (its texts are CP932, as that file is compiled): the rules
// of 1992 first, then each later law in the order of the years it covers.
constexpr int RulesCount = 3;  // the rows of the table, which checks the count
extern const TRuleSet RuleSets[RulesCount];

// A rule set by its row in RuleSets; TRules{} is the first row, the default.
enum class TRules : int {};
constexpr TRules DefaultRules{};

inline const TRuleSet& RuleSetOf(TRules rules) { return RuleSets[(int)rules]; }
constexpr TRules RulesAt(int row) { return TRules(row); }

// The rule set of an option value ("2025"), or of the year of a sale that one covers
// ("2026"); false when the text is neither.
bool RulesFromOption(std::string_view option, TRules* rules);
bool RulesFromValue(std::string_view value, TRules* rules);
// The rule set of an option value the program itself names; a name that is none is a
// programmer's error (loud).
TRules RulesNamed(std::string_view option);

// The option values "1992|2025|2027", for a synopsis; and what --rules accepts, for a
// usage error: "1992, 2025, 2027 or the year of a sale (1992, 2025-2026, 2027-)".
std::string RulesOptionList(const char* separator = "|");
std::string RulesAcceptedText();

// The 22 figures of the five amounts under a rule set: the engine of 1992 or the
// flat-rate law of its row.
TSimulation Simulate(double income, double proceeds, double acquisitionCost, double expenses,
                     double desiredNet, TRules rules);
TSimulation Simulate(const TAmountTexts& amounts, TRules rules);
// Many at once: SimulateMany1992 for the rules of 1992; a flat-rate law one by one.
void SimulateMany(const double (*amounts)[AmountCount], TSimulation* results, std::size_t count, TRules rules);
