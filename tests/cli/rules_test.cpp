// taxapp-cli --rules: the table, the CSV and the batch form by every rule set, each with
// the engine's own figures; a year of sale for the set in force then; and a value that
// names none.
#include <array>
#include <cstring>
#include <random>

#include "cli/result_text.h"
#include "platform/unicode.h"
#include "cli_run.h"
#include "engine/rule_set.h"

namespace {

using CliRules = CliTest;

const std::vector<std::string> Scenarios[] = {
    FirstExample,
    {"0", "145000", "100000", "5000", "140000"},
    {"100000", "9999999", "0", "5000", "9999999"},
    {"0", "0", "0", "0", "0"},
};
const TRules AllRules[] = {RulesNamed("1992"), RulesNamed("2025"), RulesNamed("2027")};
static_assert(std::size(AllRules) == RulesCount);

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
  for (TRules rules : AllRules) {
    for (const auto& amounts : Scenarios) {
      SCOPED_TRACE(std::string(RuleSetOf(rules).Option) + " " + amounts[1]);
      TResultSheet sheet;
      FillResultSheet(sheet, Simulate(TTexts(amounts).Texts, rules).Figures);
      std::string expected = Cp932ToUtf8(ResultTableText(sheet));
      if (rules == RulesNamed("2025")) expected = U8(u8"令和7年の税制（2025年1月1日から2026年12月31日の譲渡）\n") + expected;
      if (rules == RulesNamed("2027")) expected = U8(u8"令和9年の税制（2027年1月1日以後の譲渡）\n") + expected;
      TRun r = Run(With({"--rules", RuleSetOf(rules).Option}, amounts));
      EXPECT_EQ(r.Status, 0);
      EXPECT_EQ(r.Err, "");
      EXPECT_EQ(r.Out, expected);
    }
  }
  // The rules of 1992 are the default: the table is as it always was.
  EXPECT_EQ(Run(With({"--rules", "1992"}, FirstExample)).Out, U8(FirstExampleTable));
}

TEST_F(CliRules, CsvHasTheSameColumnsAndTheEnginesFigures) {
  for (TRules rules : AllRules) {
    for (const auto& amounts : Scenarios) {
      SCOPED_TRACE(std::string(RuleSetOf(rules).Option) + " " + amounts[1]);
      const TTexts texts(amounts);
      const TSimulation s = Simulate(texts.Texts, rules);
      TResultSheet sheet;
      FillResultSheet(sheet, s.Figures);
      TRun r = Run(With({"--csv", "--rules", RuleSetOf(rules).Option}, amounts));
      EXPECT_EQ(r.Status, 0);
      EXPECT_EQ(r.Out, ResultCsv(sheet, s.Figures));
      std::string row;
      AppendFigureHeader(row);
      AppendFigureRow(row, 1, texts.Texts, s.Figures);
      EXPECT_EQ(Run(With({"--rules", RuleSetOf(rules).Option, "--csv", "--header"}, amounts)).Out, row);
    }
  }
}

// Under today's law the national tax is the income tax and the reconstruction tax with
// their sum cut to 100 yen, not each cut on its own. A long-term gain of an odd number of
// thousands makes an income tax of 50 yen over the hundred, which the reconstruction
// tax's own tens then carry over: 19,000 yen of gain gives 2,850 + 59 = 2,909 -> 2,900
// (each cut: 2,800 + 0), and the resident taxes 500 + 300, so 3,700 yen.
TEST_F(CliRules, NationalTaxIsTheSumCutTo100Yen) {
  struct Case {
    const char* Proceeds;  // thousand yen, the other amounts 0
    const char* LongTax;   // the long-term tax as --csv writes it, thousand yen
  } cases[] = {
      {"20", "3.7"},      // gain 19,000: 2,900 + 500 + 300
      {"23", "4.2"},      // gain 21,000: 3,150 + 66 = 3,216 -> 3,200; 600 + 400
      {"1054", "203.3"},  // gain 1,001,000: 150,150 + 3,153 -> 153,300; 30,000 + 20,000
  };
  for (const Case& c : cases) {
    TRun r = Run({"--rules", "2025", "--csv", "0", c.Proceeds, "0", "0", "0"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    std::size_t slot = r.Out.find("\n8,");  // the long-term tax of the sale as given
    ASSERT_NE(slot, std::string::npos) << r.Out;
    std::string line = r.Out.substr(slot + 1, r.Out.find('\n', slot + 1) - slot - 1);
    EXPECT_EQ(line.substr(line.rfind(',') + 1), c.LongTax) << c.Proceeds;
  }
}

// Rows of every size the dialog takes, through the batch form's blocks and workers.
TEST_F(CliRules, BatchRowsAreTheEnginesForEitherRuleSet) {
  std::mt19937 random(20250101);
  std::uniform_int_distribution<int> amount(0, 9999999), small(0, 50000);
  std::vector<std::array<int, AmountCount>> rows;
  for (const auto& s : Scenarios) rows.push_back({std::stoi(s[0]), std::stoi(s[1]), std::stoi(s[2]), std::stoi(s[3]), std::stoi(s[4])});
  for (int i = 0; i < 1500; ++i) {
    auto& d = i % 2 ? amount : small;
    rows.push_back({d(random), d(random), d(random), d(random), d(random)});
  }
  std::string input;
  for (const auto& row : rows) {
    // Appended in two steps: GCC 12 at -O3 warns falsely (-Wrestrict) on "," + a string.
    for (int i = 0; i < AmountCount; ++i) (input += i ? "," : "") += std::to_string(row[(std::size_t)i]);
    input += "\n";
  }
  for (TRules rules : AllRules) {
    SCOPED_TRACE(RuleSetOf(rules).Option);
    std::string expected;
    AppendFigureHeader(expected);
    long long number = 0;
    for (const auto& row : rows) {
      double a[AmountCount];
      for (int i = 0; i < AmountCount; ++i) a[i] = row[(std::size_t)i];
      AppendFigureRow(expected, ++number, a, Simulate(a[0], a[1], a[2], a[3], a[4], rules).Figures);
    }
    TRun r = Run({"--rules", RuleSetOf(rules).Option, "--batch"}, {.Input = input});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Err, "");
    EXPECT_TRUE(r.Out == expected) << "the rows differ from the engine's";
  }
}

// A year of sale names the set in force then, in every form: the same output as the
// set's own value.
TEST_F(CliRules, AYearOfSaleIsTheSetInForce) {
  struct Case {
    const char* Year;
    const char* Option;
  } cases[] = {{"2026", "2025"}, {"2025", "2025"}, {"2027", "2027"}, {"2031", "2027"}, {"1992", "1992"}};
  const std::string input = "5000,30000,3000,1000,20000\n0,1000000,500000,0,0\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Year);
    for (const std::vector<std::string>& form :
         {std::vector<std::string>{}, {"--csv"}, {"--csv", "--header"}, {"--batch"}}) {
      std::vector<std::string> byYear = {"--rules", c.Year}, byOption = {"--rules", c.Option};
      byYear.insert(byYear.end(), form.begin(), form.end());
      byOption.insert(byOption.end(), form.begin(), form.end());
      if (form.empty() || form[0] != "--batch") {
        byYear = With(byYear, FirstExample);
        byOption = With(byOption, FirstExample);
      }
      TRun year = Run(byYear, {.Input = input}), option = Run(byOption, {.Input = input});
      EXPECT_EQ(year.Status, 0);
      EXPECT_EQ(year.Out, option.Out);
      EXPECT_EQ(year.Err, option.Err);
    }
  }
  // The worked figure of the law from 2027: a long-term gain of 500,000,000 yen.
  TRun r = Run({"--rules", "2031", "--csv", "--header", "0", "1000000", "500000", "0", "0"});
  EXPECT_NE(r.Out.find(",127610.5,"), std::string::npos) << r.Out;
  EXPECT_NE(Run({"--rules", "2026", "--csv", "--header", "0", "1000000", "500000", "0", "0"}).Out.find(",101575,"),
            std::string::npos);
}

TEST_F(CliRules, AValueThatNamesNoRuleSetIsAUsageError) {
  const char* const takes =
      "taxapp-cli: --rules takes 1992, 2025, 2027 or the year of a sale (1992, 2025-2026, 2027 and later)\n";
  struct Case {
    std::vector<std::string> Arguments;
    const char* Problem;
  } cases[] = {
      {With({"--rules", "2024"}, FirstExample), takes},
      {With({"--rules", "1991"}, FirstExample), takes},
      {With({"--rules", "20x7"}, FirstExample), takes},
      {With({"--rules", "R7"}, FirstExample), takes},
      {{"--batch", "--rules", ""}, takes},
      {{"--rules"}, "taxapp-cli: --rules needs 1992|2025|2027|YEAR\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments.back());
    TRun r = Run(c.Arguments, {.Input = ""});
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err.rfind(c.Problem, 0), 0u) << r.Err;
    EXPECT_NE(r.Err.find("usage: taxapp-cli [--rules 1992|2025|2027|YEAR]"), std::string::npos) << r.Err;
  }
}

}  // namespace
