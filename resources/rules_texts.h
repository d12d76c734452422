// The rule sets as both programs' help lists them, from the rule sets' table (CP932).
#pragma once
#include <string>

// The value of --rules in a synopsis: the table's option values joined by "|", then
// "|YEAR" (English) or "|年".
std::string RulesSynopsis(bool japanese);

// One help line per row of the table, "  --rules " and its option value, then its name
// and the sales it covers; then one for a year of sale. The descriptions start at `column`.
std::string RulesHelpLines(bool japanese, int column);
