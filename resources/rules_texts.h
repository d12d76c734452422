// The rule sets as both programs' help lists them, from the rule sets' table (CP932).
#pragma once
#include <string>

// The value of --rules in a synopsis: "1992|2025|2027|YEAR" (English) or "...|年".
std::string RulesSynopsis(bool japanese);

// One help line per rule set, "  --rules 2027       令和9年の税制 (2027年以後の譲渡)", then
// one for a year of sale; the descriptions start at `column`.
std::string RulesHelpLines(bool japanese, int column);
