/*
 * Writes the rule sets' table out as help text. A row's place carries meaning: row 0 is named as
 * the default, and the last row as open-ended, so its LastYear is not printed.
 */
#include "resources/rules_texts.h"

#include "engine/rule_set.h"

namespace {

std::string Padded(std::string text, int column) {
  // A text that reaches the column still gets one space after it: with column 21, 12 bytes become
  // 21, and 21 become 22.
  text.resize(text.size() < (std::size_t)column ? (std::size_t)column : text.size() + 1, ' ');
  return text;
}

// The sales a row covers, in words.
std::string SalesOf(int row, bool japanese) {
  const TRuleSet& r = RuleSets[row];
  const std::string first = std::to_string(r.FirstYear), last = std::to_string(r.LastYear);
  if (row == 0) return japanese ? "既定" : "the rules of " + first + ", the default";
  if (row == RulesCount - 1) return japanese ? first + "年以後の譲渡" : "the law of sales from " + first + " on";
  if (japanese) return first + "年から" + last + "年の譲渡";
  return "the law of sales in " + first + (r.LastYear == r.FirstYear + 1 ? " and " : " to ") + last;
}

}  // namespace

std::string RulesSynopsis(bool japanese) { return RulesOptionList() + (japanese ? "|年" : "|YEAR"); }

std::string RulesHelpLines(bool japanese, int column) {
  std::string lines, years;
  for (int row = 0; row < RulesCount; ++row) {
    const TRuleSet& r = RuleSets[row];
    std::string what = japanese ? std::string(r.Name) + " (" + SalesOf(row, true) + ")" : SalesOf(row, false);
    lines += Padded(std::string("  --rules ") + r.Option, column) + what + "\n";
    // Rows of 2020 to 2020, 2021 to 2022 and a last one from 2023 give "2020, 2021-2022, 2023 on".
    if (row) years += japanese ? "、" : ", ";
    years += std::to_string(r.FirstYear);
    if (row == RulesCount - 1)
      years += japanese ? "以後" : " on";
    else if (r.LastYear != r.FirstYear)
      years += "-" + std::to_string(r.LastYear);
  }
  lines += Padded(japanese ? "  --rules 年" : "  --rules YEAR", column) +
           (japanese ? "その年の譲渡の税制 (" + years + ")\n" : "the set of sales in that year (" + years + ")\n");
  return lines;
}
