// The two rule sets the simulation can follow: the rules of 1992 the program was made
// for (the default), and today's law for sales in 2025 and 2026. A rule set is a way of
// looking at the same five amounts; the scenario does not hold it.
#pragma once
#include <cstddef>

#include "engine/amounts.h"
#include "engine/simulation.h"

enum class TRules { Rules1992, Rules2025 };
constexpr int RulesCount = 2;

// What names a rule set wherever it is shown or chosen. Texts are CP932.
struct TRulesNames {
  TRules Rules;
  const char* Option;         // on command lines and in the user's settings: "1992", "2025"
  const char* Name;           // "平成4年の税制", "令和7年の税制"
  const char* Heading;        // the report's line: the name with the sales it covers
  const char* CaptionSuffix;  // after the window's caption; empty for the default
  const char* LeftOut;        // one line of what the rules leave out; nullptr for none
};
extern const TRulesNames RulesTable[RulesCount];

const TRulesNames& NamesOf(TRules rules);
// The rule set of an option value; false when the value names none.
bool RulesFromOption(const char* option, TRules* rules);

// The 22 figures of the five amounts under a rule set: Simulate itself for the rules
// of 1992, the whole-yen rules of 2025 otherwise.
TSimulation Simulate(double income, double proceeds, double acquisitionCost, double expenses,
                     double desiredNet, TRules rules);
TSimulation Simulate(const TAmountTexts& amounts, TRules rules);
// Many at once: SimulateMany for the rules of 1992; the rules of 2025 one by one.
void SimulateMany(const double (*amounts)[AmountCount], TSimulation* results, std::size_t count, TRules rules);
