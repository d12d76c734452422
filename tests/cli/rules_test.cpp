// taxapp-cli --rules: the table, the CSV and the batch form by either rule set, each with
// the engine's own figures, and a value that names no rule set.
#include <array>
#include <cstring>
#include <random>

#include "cli/result_text.h"
#include "platform/unicode.h"
#include "cli_run.h"
#include "engine/rule_set.h"

namespace {

using CliRules = CliTest;

// The batch test reads entries 0 to 4 of each scenario with std::stoi, and TTexts copies the same
// strings, so a new scenario needs five plain decimal integers.
const std::vector<std::string> Scenarios[] = {
    FirstExample,
    {"0", "145000", "100000", "5000", "140000"},
    {"100000", "9999999", "0", "5000", "9999999"},
    {"0", "0", "0", "0", "0"},
};
constexpr TRules BothRules[] = {TRules::Rules1992, TRules::Rules2025};

// The amounts as the window holds them.
struct TTexts {
  // Zeroed before the copies, so the bytes after each text's terminator are zero too.
  TAmountTexts Texts{};
  // Needs at least AmountCount entries, each fitting its buffer with the terminator; neither is
  // checked here.
  explicit TTexts(const std::vector<std::string>& amounts) {
    for (int i = 0; i < AmountCount; ++i) std::strcpy(Texts[i], amounts[(std::size_t)i].c_str());
  }
};

// Takes the options by value, so the amounts are appended to a copy: {"--rules", "1992"} and five
// amounts give seven arguments, options first.
std::vector<std::string> With(std::vector<std::string> options, const std::vector<std::string>& amounts) {
  options.insert(options.end(), amounts.begin(), amounts.end());
  return options;
}

TEST_F(CliRules, TableUnderTodaysLawStartsWithItsName) {
  for (TRules rules : BothRules) {
    for (const auto& amounts : Scenarios) {
      SCOPED_TRACE(std::string(NamesOf(rules).Option) + " " + amounts[1]);
      TResultSheet sheet;
      FillResultSheet(sheet, Simulate(TTexts(amounts).Texts, rules).Figures);
      // ResultTableText yields CP932 while the command prints UTF-8, so the text is converted
      // before the two are compared.
      std::string expected = Cp932ToUtf8(ResultTableText(sheet));
      // Only the 2025 table has a heading line. It is UTF-8 already, so it is added after the
      // conversion.
      if (rules == TRules::Rules2025) expected = U8(u8"令和7年の税制（2025年1月1日から2026年12月31日の譲渡）\n") + expected;
      TRun r = Run(With({"--rules", NamesOf(rules).Option}, amounts));
      EXPECT_EQ(r.Status, 0);
      EXPECT_EQ(r.Err, "");
      EXPECT_EQ(r.Out, expected);
    }
  }
  // The rules of 1992 are the default: the table is as it always was.
  EXPECT_EQ(Run(With({"--rules", "1992"}, FirstExample)).Out, U8(FirstExampleTable));
}

TEST_F(CliRules, CsvHasTheSameColumnsAndTheEnginesFigures) {
  for (TRules rules : BothRules) {
    for (const auto& amounts : Scenarios) {
      SCOPED_TRACE(std::string(NamesOf(rules).Option) + " " + amounts[1]);
      const TTexts texts(amounts);
      const TSimulation s = Simulate(texts.Texts, rules);
      TResultSheet sheet;
      FillResultSheet(sheet, s.Figures);
      TRun r = Run(With({"--csv", "--rules", NamesOf(rules).Option}, amounts));
      EXPECT_EQ(r.Status, 0);
      // Without --header the output is the ResultCsv form; with it, below, a header and one figure
      // row. The second run also puts --rules before --csv, so both orders are covered.
      EXPECT_EQ(r.Out, ResultCsv(sheet, s.Figures));
      std::string row;
      AppendFigureHeader(row);
      AppendFigureRow(row, 1, texts.Texts, s.Figures);
      EXPECT_EQ(Run(With({"--rules", NamesOf(rules).Option, "--csv", "--header"}, amounts)).Out, row);
    }
  }
}

// Rows of every size the dialog takes, through the batch form's blocks and workers.
TEST_F(CliRules, BatchRowsAreTheEnginesForEitherRuleSet) {
  // The fixed seed repeats the same rows on every run with the same standard library, so a failure
  // can be reproduced.
  std::mt19937 random(20250101);
  std::uniform_int_distribution<int> amount(0, 9999999), small(0, 50000);
  std::vector<std::array<int, AmountCount>> rows;
  for (const auto& s : Scenarios) rows.push_back({std::stoi(s[0]), std::stoi(s[1]), std::stoi(s[2]), std::stoi(s[3]), std::stoi(s[4])});
  for (int i = 0; i < 1500; ++i) {
    // Odd rows draw from the full range and even rows from 0 to 50000, 750 of each; with the four
    // scenarios that makes 1504 rows.
    auto& d = i % 2 ? amount : small;
    rows.push_back({d(random), d(random), d(random), d(random), d(random)});
  }
  std::string input;
  for (const auto& row : rows) {
    // Appended in two steps: GCC 12 at -O3 warns falsely (-Wrestrict) on "," + a string.
    for (int i = 0; i < AmountCount; ++i) (input += i ? "," : "") += std::to_string(row[(std::size_t)i]);
    input += "\n";
  }
  for (TRules rules : BothRules) {
    SCOPED_TRACE(NamesOf(rules).Option);
    std::string expected;
    AppendFigureHeader(expected);
    // Row numbers start at 1 and restart for each rule set, because each is a separate run.
    long long number = 0;
    for (const auto& row : rows) {
      // Whole amounts up to 9999999 are exact as doubles, so no rounding enters before the engine.
      double a[AmountCount];
      for (int i = 0; i < AmountCount; ++i) a[i] = row[(std::size_t)i];
      AppendFigureRow(expected, ++number, a, Simulate(a[0], a[1], a[2], a[3], a[4], rules).Figures);
    }
    TRun r = Run({"--rules", NamesOf(rules).Option, "--batch"}, {.Input = input});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Err, "");
    // Compared as a bool so that a mismatch does not print both long texts.
    EXPECT_TRUE(r.Out == expected) << "the rows differ from the engine's";
  }
}

// An empty value counts as a wrong value, while --rules as the last argument has no value at all
// and gets a different message.
TEST_F(CliRules, AValueThatNamesNoRuleSetIsAUsageError) {
  struct Case {
    std::vector<std::string> Arguments;
    const char* Problem;
  } cases[] = {
      {With({"--rules", "2024"}, FirstExample), "taxapp-cli: --rules takes 2025 or 1992\n"},
      {With({"--rules", "R7"}, FirstExample), "taxapp-cli: --rules takes 2025 or 1992\n"},
      {{"--batch", "--rules", ""}, "taxapp-cli: --rules takes 2025 or 1992\n"},
      {{"--rules"}, "taxapp-cli: --rules needs 2025|1992\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments.back());
    TRun r = Run(c.Arguments, {.Input = ""});
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "");
    // rfind from position 0 can match only at the start, so this checks a prefix and leaves room
    // for the usage text after it.
    EXPECT_EQ(r.Err.rfind(c.Problem, 0), 0u) << r.Err;
    EXPECT_NE(r.Err.find("usage: taxapp-cli [--rules 2025|1992]"), std::string::npos) << r.Err;
  }
}

}  // namespace
