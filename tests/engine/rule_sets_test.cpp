// The flat-rate laws in whole yen and the table of rule sets. The law of 2025: the
// worked examples of the tax agency, each cut at its edge, the minimum tax, and the
// target search against a scan of every thousand. The law from 2027: its worked
// figures component by component, each surtax's and the national tax's cuts, the
// minimum tax from both sides. The table: option values and years of sales.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/rule_set.h"
#include "engine/flat_rate_rules.h"
#include "engine/simulation.h"

namespace {

constexpr std::int64_t K = 1000;  // yen per thousand

std::int64_t Net(TTerm term, std::int64_t income, std::int64_t proceeds, std::int64_t cost, std::int64_t expenses) {
  return (proceeds - expenses) - SaleTax(Law2025, term, income, proceeds, cost, expenses).Tax;
}

TEST(Rules2025, WorkedExamplesToTheYen) {
  struct Case {
    TTerm Term;
    std::int64_t Proceeds, Cost, Expenses;  // yen
    struct {
      std::int64_t Gain, IncomeTax, MinimumTax, Reconstruction, National, Municipal, Prefectural, Tax;
    } Expected;
  } cases[] = {
      // Proceeds 145,000, cost 100,000, expenses 5,000 (thousands), long-term.
      {TTerm::Long, 145'000 * K, 100'000 * K, 5'000 * K,
       {40'000'000, 6'000'000, 0, 126'000, 6'126'000, 1'200'000, 800'000, 8'126'000}},
      // A short-term taxable gain of 8,000,000 yen.
      {TTerm::Short, 10'000 * K, 1'000 * K, 1'000 * K,
       {8'000'000, 2'400'000, 0, 50'400, 2'450'400, 432'000, 288'000, 3'170'400}},
  };
  for (const Case& c : cases) {
    TSaleTax t = SaleTax(Law2025, c.Term, 0, c.Proceeds, c.Cost, c.Expenses);
    const auto& e = c.Expected;
    EXPECT_EQ(t.Gain, e.Gain);
    EXPECT_EQ(t.IncomeTax, e.IncomeTax);
    EXPECT_EQ(t.MinimumTax, e.MinimumTax);
    EXPECT_EQ(t.Reconstruction, e.Reconstruction);
    EXPECT_EQ(t.National, e.National);
    EXPECT_EQ(t.Municipal, e.Municipal);
    EXPECT_EQ(t.Prefectural, e.Prefectural);
    EXPECT_EQ(t.Tax, e.Tax);
  }
  // The same example through the simulation, in thousands.
  TSimulation s = Simulate(0, 145000, 100000, 5000, 0, RulesNamed("2025"));
  EXPECT_EQ(s.Figures[SlotLongGain], 40000);
  EXPECT_EQ(s.Figures[SlotLongTax], 8126);
  EXPECT_EQ(s.Figures[SlotLongNet], 145000 - 5000 - 8126);
  EXPECT_EQ(s.Figures[SlotShortTax], 12000 + 252 + 3600);  // 30 % + 2.1 % of it + 9 %
}

// Each cut at its edge: the gain's to 1,000 yen, the resident shares' and the national
// tax's to 100 yen, the reconstruction tax's to the yen.
TEST(Rules2025, CutsAtTheirEdges) {
  struct Case {
    TTerm Term;
    std::int64_t Gain;  // proceeds less cost, no expenses
    std::int64_t TaxableGain, Reconstruction, National, Municipal, Prefectural;
  } cases[] = {
      {TTerm::Long, 999, 0, 0, 0, 0, 0},  // below 1,000 yen: nothing taxable
      {TTerm::Long, 1'999, 1'000, 3, 100, 0, 0},  // 150 + 3.15 -> 153 -> 100; 30, 20 -> 0
      {TTerm::Long, 3'000, 3'000, 9, 400, 0, 0},  // 450 + 9 -> 400; 90 -> 0; 60 -> 0
      {TTerm::Long, 4'000, 4'000, 12, 600, 100, 0},  // 120 -> 100; 80 -> 0
      {TTerm::Long, 5'000, 5'000, 15, 700, 100, 100},  // 150 -> 100; 100 -> 100
      {TTerm::Short, 1'000, 1'000, 6, 300, 0, 0},  // 300 + 6.3; 54 -> 0; 36 -> 0
      {TTerm::Short, 2'000, 2'000, 12, 600, 100, 0},  // 108 -> 100; 72 -> 0
      {TTerm::Short, 3'000, 3'000, 18, 900, 100, 100},  // 162 -> 100; 108 -> 100
      {TTerm::Short, 47'000, 47'000, 296, 14'300, 2'500, 1'600},  // 14,100 + 296 -> 14,300
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Gain);
    TSaleTax t = SaleTax(Law2025, c.Term, 0, 10'000'000 + c.Gain, 10'000'000, 0);
    EXPECT_EQ(t.Gain, c.TaxableGain);
    EXPECT_EQ(t.Reconstruction, c.Reconstruction);
    EXPECT_EQ(t.National, c.National);
    EXPECT_EQ(t.Municipal, c.Municipal);
    EXPECT_EQ(t.Prefectural, c.Prefectural);
    EXPECT_EQ(t.Tax, c.National + c.Municipal + c.Prefectural);
  }
}

TEST(Rules2025, TheEstimatedCostALossAndAGainOfZero) {
  // 5 % of 100,000,000 yen is more than the cost of 1,000,000: 95,000,000 less expenses.
  EXPECT_EQ(SaleTax(Law2025, TTerm::Long, 0, 100'000 * K, 1'000 * K, 2'000 * K).Gain, 93'000'000);
  // A cost above 5 % counts as it is.
  EXPECT_EQ(SaleTax(Law2025, TTerm::Long, 0, 100'000 * K, 6'000 * K, 0).Gain, 94'000'000);
  // 5 % of 1,000 yen is 50: 950 yen of gain, cut to nothing.
  EXPECT_EQ(SaleTax(Law2025, TTerm::Short, 0, 1 * K, 0, 0).Gain, 0);
  // A loss bears no tax, and is not set against the other income.
  TSaleTax loss = SaleTax(Law2025, TTerm::Short, 50'000 * K, 5'000 * K, 4'000 * K, 2'000 * K);
  EXPECT_EQ(loss.Gain, -1'000'000);
  EXPECT_EQ(loss.Tax, 0);
  EXPECT_EQ(SaleTax(Law2025, TTerm::Long, 0, 1'000 * K, 600 * K, 400 * K).Gain, 0);
  EXPECT_EQ(SaleTax(Law2025, TTerm::Long, 0, 1'000 * K, 600 * K, 400 * K).Tax, 0);
  // In the simulation the loss shows as the gain, the tax 0, the net the proceeds less expenses.
  TSimulation s = Simulate(2000, 5000, 4000, 2000, 3000, RulesNamed("2025"));
  EXPECT_EQ(s.Figures[SlotShortGain], -1000);
  EXPECT_EQ(s.Figures[SlotShortTax], 0);
  EXPECT_EQ(s.Figures[SlotShortNet], 3000);
  EXPECT_EQ(s.Figures[SlotLongGain], -1000);  // no deduction of 1,000 under these rules
}

TEST(Rules2025, ProgressiveTable) {
  struct Case {
    std::int64_t Income, Tax;
  } cases[] = {
      {0, 0},
      {-5'000'000, 0},
      {1'949'000, 97'450},
      {1'950'000, 97'500},
      {3'299'000, 232'400},
      {6'949'000, 962'300},
      {8'999'000, 1'433'770},
      {17'999'000, 4'403'670},
      {39'999'000, 13'203'600},
      {40'000'000, 13'204'000},
      {100'000'000, 40'204'000},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgressiveIncomeTax(c.Income), c.Tax) << c.Income;
}

// Where the income and the gain exceed 330,000,000 yen, 22.5 % of the excess is the
// least income tax; the sale bears what it adds.
TEST(Rules2025, MinimumTaxSwitchesOn) {
  struct Case {
    TTerm Term;
    std::int64_t Income, Gain, MinimumTax;
  } cases[] = {
      // Without other income: 22.5 % of the excess passes 15 % of the gain above 990,000,000.
      {TTerm::Long, 0, 990'000'000, 0},
      {TTerm::Long, 0, 991'000'000, 75'000},  // 148,725,000 - 148,650,000
      // With 100,000,000 of other income (its own tax 40,204,000) only above 1,226,053,333.
      {TTerm::Long, 100'000'000, 1'226'053'000, 0},
      {TTerm::Long, 100'000'000, 1'226'054'000, 50},  // 224,112,150 - 224,112,100
      {TTerm::Long, 0, 9'999'999'000, 675'749'925},  // 2,175,749,775 - 1,499,999,850
      // 30 % stays above 22.5 % for every short-term gain.
      {TTerm::Short, 0, 9'999'999'000, 0},
      // Above the threshold with the sale, but 45 % on the income keeps it off.
      {TTerm::Long, 400'000'000, 1'000'000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Gain);
    TSaleTax t = SaleTax(Law2025, c.Term, c.Income, 2 * c.Gain, c.Gain, 0);  // a cost above 5 %
    ASSERT_EQ(t.Gain, c.Gain);
    EXPECT_EQ(t.MinimumTax, c.MinimumTax);
    const std::int64_t rate = c.Term == TTerm::Long ? 150 : 300;
    EXPECT_EQ(t.IncomeTax, c.Gain * rate / 1000 + c.MinimumTax);
    // The reconstruction tax is taken after the addition.
    EXPECT_EQ(t.Reconstruction, t.IncomeTax * 21 / 1000);
  }
}

// The target: the smallest whole thousand whose net amount reaches the desired one; the
// thousand below it misses.
TEST(Rules2025, TargetIsTheSmallestThousandThatReaches) {
  struct Case {
    std::int64_t Income, Cost, Expenses, Desired;  // thousands
  } cases[] = {
      {5000, 3000, 1000, 20000},  {0, 0, 0, 1},        {0, 0, 1000, 0},
      {0, 0, 1000, -500},         {0, 600, 400, 500},  {0, 100000, 5000, 140000},
      {0, 0, 0, 9999999},         {100000, 0, 5000, 1500000}, {0, 50000, 9999999, 9999999},
      {0, 0, 0, 1000000},         {0, 0, 0, 0},        {0, 0, 0, -2147483647},
      {2147483647, 2147483647, 2147483647, 2147483647},
  };
  for (TTerm term : {TTerm::Short, TTerm::Long}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << (term == TTerm::Short ? "short " : "long ") << c.Income << " "
                                        << c.Cost << " " << c.Expenses << " " << c.Desired);
      const std::int64_t i = c.Income * K, cost = c.Cost * K, e = c.Expenses * K, d = c.Desired * K;
      TProceedsTarget t = TargetProceeds(Law2025, term, i, cost, e, d);
      ASSERT_EQ(t.Proceeds % K, 0);
      ASSERT_GE(t.Proceeds, 0);
      EXPECT_GE(Net(term, i, t.Proceeds, cost, e), d);
      if (t.Proceeds > 0) {
        EXPECT_LT(Net(term, i, t.Proceeds - K, cost, e), d);
      }
      EXPECT_LT(t.Evaluations, 150);
    }
  }
  // Desired net 0 with expenses: the proceeds that pay the expenses and no more.
  EXPECT_EQ(TargetProceeds(Law2025, TTerm::Short, 0, 0, 1000 * K, 0).Proceeds, 1000 * K);
  // A desired net amount the sale at proceeds 0 already leaves: 0.
  EXPECT_EQ(TargetProceeds(Law2025, TTerm::Long, 0, 0, 0, -500 * K).Proceeds, 0);
  EXPECT_EQ(TargetProceeds(Law2025, TTerm::Long, 0, 0, 1000 * K, -1000 * K).Proceeds, 0);
}

// Every thousand in turn, where the net amount can be scanned: the search finds the first.
TEST(Rules2025, TargetAgreesWithAScanOfEveryThousand) {
  for (TTerm term : {TTerm::Short, TTerm::Long}) {
    for (std::int64_t cost : {0, 700, 3000}) {
      for (std::int64_t desired : {-300, 0, 1, 999, 1000, 2345, 9000}) {
        const std::int64_t e = 250 * K;
        std::int64_t scan = 0;
        while (Net(term, 0, scan * K, cost * K, e) < desired * K) ++scan;
        EXPECT_EQ(TargetProceeds(Law2025, term, 0, cost * K, e, desired * K).Proceeds, scan * K) << cost << " " << desired;
      }
    }
  }
}

TEST(Rules2025, NetRisesWithEveryThousandOfProceeds) {
  struct Range {
    TTerm Term;
    std::int64_t Income, Cost, Expenses, From;  // yen
  } ranges[] = {
      {TTerm::Short, 0, 0, 0, 0},
      {TTerm::Long, 0, 3'000'000, 1'000'000, 0},
      {TTerm::Long, 0, 0, 0, 1'040'000'000},  // across the minimum tax's start
      {TTerm::Long, 100'000'000, 0, 0, 1'290'000'000},
  };
  for (const Range& r : ranges) {
    std::int64_t before = Net(r.Term, r.Income, r.From, r.Cost, r.Expenses);
    for (std::int64_t p = r.From + K; p < r.From + 20'000 * K; p += K) {
      std::int64_t now = Net(r.Term, r.Income, p, r.Cost, r.Expenses);
      ASSERT_GT(now, before) << p;
      before = now;
    }
  }
}

TEST(Rules2025, LargestAmountsStayExact) {
  // The dialog's largest amounts, and the largest a scenario file can bring.
  // Without other income the minimum tax applies; with as much again it does not.
  for (double a : {9999999.0, 2147483647.0}) {
    for (double income : {0.0, a}) {
      TSimulation s = Simulate(income, a, 0, 0, a, RulesNamed("2025"));
      const std::int64_t p = (std::int64_t)a * K;
      TSaleTax t = SaleTax(Law2025, TTerm::Long, (std::int64_t)income * K, p, 0, 0);
      EXPECT_EQ(s.Figures[SlotLongTax], (double)t.Tax / 1000.0);
      EXPECT_EQ(t.MinimumTax > 0, income == 0) << a;
    }
    TSimulation s = Simulate(0, a, 0, 0, a, RulesNamed("2025"));
    EXPECT_GE(s.Figures[SlotShortTargetNet], a);
    EXPECT_GE(s.Figures[SlotLongTargetNet], a);
    EXPECT_GT(s.Figures[SlotShortTargetProceeds], a);
  }
  TSimulation low = Simulate(-2147483648.0, -2147483648.0, -2147483648.0, -2147483648.0, -2147483648.0,
                             RulesNamed("2025"));
  EXPECT_EQ(low.Figures[SlotShortTargetProceeds], 0);
}

// Both terms are searched, also without expenses, and the figures fill the specified slots.
TEST(Rules2025, BothTargetsAndEverySlot) {
  TSimulation s = Simulate(5000, 30000, 3000, 0, 20000, RulesNamed("2025"));
  EXPECT_GT(s.LongIterations, 0);
  EXPECT_GT(s.Figures[SlotLongTargetProceeds], 20000);
  EXPECT_EQ(s.Figures[SlotShortProceeds], 30000);
  EXPECT_EQ(s.Figures[SlotLongProceeds], 30000);
  EXPECT_EQ(s.Figures[SlotShortDesiredNet], 20000);
  EXPECT_EQ(s.Figures[SlotLongDesiredNet], 20000);
  EXPECT_EQ(s.Figures[SlotShortTargetExpenses], 0);
  // Gain 27,000,000: short 8,100,000 + 170,100 -> 8,270,100; 1,458,000 + 972,000.
  EXPECT_EQ(s.Figures[SlotShortGain], 27000);
  EXPECT_EQ(s.Figures[SlotShortTax], 8270.1 + 1458 + 972);
  // The specified rules are the default and unchanged by the choice.
  TSimulation a = Simulate1992(5000, 30000, 3000, 1000, 20000);
  TSimulation b = Simulate(5000, 30000, 3000, 1000, 20000, RulesNamed("1992"));
  EXPECT_EQ(std::memcmp(a.Figures, b.Figures, sizeof a.Figures), 0);
}

TEST(Rules2025, ManyAtOnceAreTheOneScenarioFigures) {
  const double amounts[][AmountCount] = {
      {5000, 30000, 3000, 1000, 20000}, {0, 145000, 100000, 5000, 140000}, {0, 0, 0, 0, 0},
      {100000, 9999999, 0, 5000, 9999999}, {-5, 7, 9, -3, -100},
  };
  constexpr std::size_t n = std::size(amounts);
  for (int row = 0; row < RulesCount; ++row) {
    const TRules rules = RulesAt(row);
    TSimulation many[n];
    SimulateMany(amounts, many, n, rules);
    for (std::size_t i = 0; i < n; ++i) {
      const double* a = amounts[i];
      TSimulation one = Simulate(a[0], a[1], a[2], a[3], a[4], rules);
      EXPECT_EQ(std::memcmp(one.Figures, many[i].Figures, sizeof one.Figures), 0) << i;
    }
  }
}

TEST(RuleSet, NamesAndOptions) {
  TRules r = RulesNamed("1992");
  EXPECT_TRUE(RulesFromOption("2025", &r));
  EXPECT_EQ(r, RulesNamed("2025"));
  EXPECT_TRUE(RulesFromOption("1992", &r));
  EXPECT_EQ(r, RulesNamed("1992"));
  for (const char* bad : {"", "2024", "2025 ", "r2025"}) EXPECT_FALSE(RulesFromOption(bad, &r)) << bad;
  EXPECT_STREQ(RuleSetOf(RulesNamed("1992")).CaptionSuffix, "");
  EXPECT_EQ(RuleSetOf(RulesNamed("1992")).LeftOut, nullptr);
  EXPECT_STREQ(RuleSetOf(RulesNamed("2025")).CaptionSuffix, "（令和7年の税制）");
  EXPECT_NE(RuleSetOf(RulesNamed("2025")).LeftOut, nullptr);
}

// Each row computes by its own law: the rules of 1992 by their engine, a flat-rate row by
// the whole-yen engine over the row's parameters, figure for figure.
TEST(RuleSet, EachRowComputesByItsOwnLaw) {
  const double amounts[][AmountCount] = {{5000, 30000, 3000, 1000, 20000}, {0, 600000, 100000, 0, 400000},
                                         {200000, 300000, 10000, 2000, 0}};
  for (int row = 0; row < RulesCount; ++row) {
    const TRuleSet& set = RuleSets[row];
    SCOPED_TRACE(set.Option);
    ASSERT_NE(set.Simulate, nullptr);
    EXPECT_EQ(set.Law == nullptr, row == 0) << "the rules of 1992 first, and only there";
    EXPECT_EQ(set.Law == nullptr, set.Simulate == &Simulate1992);
    if (set.Law) {
      EXPECT_TRUE(NetRisesWithProceeds(*set.Law));
    }
    for (const auto& a : amounts) {
      TSimulation got = set.Simulate(a[0], a[1], a[2], a[3], a[4]);
      TSimulation want = set.Law ? SimulateFlatRate(*set.Law, a[0], a[1], a[2], a[3], a[4])
                                 : Simulate1992(a[0], a[1], a[2], a[3], a[4]);
      EXPECT_EQ(std::memcmp(got.Figures, want.Figures, sizeof got.Figures), 0) << a[1];
    }
  }
}

// A year names the rule set in force then; option values name theirs; nothing else does.
TEST(RuleSet, OptionValuesAndYearsOfSales) {
  struct Case {
    const char* Value;
    const char* Option;  // nullptr: no rule set
  } cases[] = {
      {"1992", "1992"}, {"2025", "2025"}, {"2026", "2025"}, {"2027", "2027"}, {"2031", "2027"},
      {"9999", "2027"}, {"2024", nullptr}, {"1991", nullptr}, {"1993", nullptr}, {"20x7", nullptr},
      {"", nullptr},    {"+2027", nullptr}, {"02027", nullptr}, {"2027 ", nullptr}, {"r2025", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value);
    TRules r = DefaultRules;
    ASSERT_EQ(RulesFromValue(c.Value, &r), c.Option != nullptr);
    if (c.Option) {
      EXPECT_STREQ(RuleSetOf(r).Option, c.Option);
    }
  }
  // Only option values are settings: a year is not one.
  TRules r = DefaultRules;
  EXPECT_FALSE(RulesFromOption("2026", &r));
  EXPECT_EQ(RulesOptionList(), "1992|2025|2027");
  EXPECT_EQ(RulesAcceptedText(), "1992, 2025, 2027 or the year of a sale (1992, 2025-2026, 2027 and later)");
  EXPECT_STREQ(RuleSetOf(RulesNamed("2027")).Name, "令和9年の税制");
  EXPECT_STREQ(RuleSetOf(RulesNamed("2027")).Heading, "令和9年の税制（2027年1月1日以後の譲渡）");
  EXPECT_STREQ(RuleSetOf(RulesNamed("2027")).CaptionSuffix, "（令和9年の税制）");
}

// The law from 2027, component by component: the worked figures to the yen.
TEST(Rules2027, WorkedFiguresToTheYen) {
  struct Case {
    const char* What;
    const TFlatRateLaw* Law;
    std::int64_t Income, Proceeds, Cost, Expenses;  // yen, long-term
    TSaleTax Expected;
  } cases[] = {
      {"the reverse example's target", &Law2027, 0, 118'297 * K, 40'000 * K, 3'000 * K,
       {75'297'000, 11'294'550, 0, 124'240, 112'945, 11'531'700, 2'258'900, 1'505'900, 15'296'500}},
      {"the same under 2025: one cut of 2.1 %", &Law2025, 0, 118'297 * K, 40'000 * K, 3'000 * K,
       {75'297'000, 11'294'550, 0, 237'185, 0, 11'531'700, 2'258'900, 1'505'900, 15'296'500}},
      {"a gain of 500,000,000 yen", &Law2027, 0, 1'000'000 * K, 500'000 * K, 0,
       {500'000'000, 100'500'000, 25'500'000, 1'105'500, 1'005'000, 102'610'500, 15'000'000, 10'000'000,
        127'610'500}},
      {"the same under 2025: no minimum tax", &Law2025, 0, 1'000'000 * K, 500'000 * K, 0,
       {500'000'000, 75'000'000, 0, 1'575'000, 0, 76'575'000, 15'000'000, 10'000'000, 101'575'000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const TSaleTax t = SaleTax(*c.Law, TTerm::Long, c.Income, c.Proceeds, c.Cost, c.Expenses);
    const TSaleTax& e = c.Expected;
    EXPECT_EQ(t.Gain, e.Gain);
    EXPECT_EQ(t.IncomeTax, e.IncomeTax);
    EXPECT_EQ(t.MinimumTax, e.MinimumTax);
    EXPECT_EQ(t.Reconstruction, e.Reconstruction);
    EXPECT_EQ(t.Defence, e.Defence);
    EXPECT_EQ(t.National, e.National);
    EXPECT_EQ(t.Municipal, e.Municipal);
    EXPECT_EQ(t.Prefectural, e.Prefectural);
    EXPECT_EQ(t.Tax, e.Tax);
  }
  // Through the rule set, in thousands: the tax of the 500,000,000 yen gain and the
  // reverse example's long-term target.
  TSimulation s = Simulate(0, 1'000'000, 500'000, 0, 0, RulesNamed("2027"));
  EXPECT_EQ(s.Figures[SlotLongTax], 127'610.5);
  EXPECT_EQ(Simulate(0, 1'000'000, 500'000, 0, 0, RulesNamed("2025")).Figures[SlotLongTax], 101'575);
  TSimulation reverse = Simulate(0, 80000, 40000, 3000, 100000, RulesNamed("2027"));
  EXPECT_EQ(reverse.Figures[SlotLongTargetProceeds], 118'297);
  EXPECT_EQ(reverse.Figures[SlotLongTargetTax], 15'296.5);
  // A year of sale chooses the same figures as the set's own value.
  TRules year{};
  ASSERT_TRUE(RulesFromValue("2031", &year));
  TSimulation bySale = Simulate(0, 1'000'000, 500'000, 0, 0, year);
  EXPECT_EQ(std::memcmp(bySale.Figures, s.Figures, sizeof s.Figures), 0);
}

// Each surtax is cut to the yen by itself, and the national tax to 100 yen, at their edges.
TEST(Rules2027, CutsAtTheirEdges) {
  struct Case {
    TTerm Term;
    std::int64_t Gain;  // proceeds less cost, no expenses
    std::int64_t IncomeTax, Reconstruction, Defence, National;
  } cases[] = {
      {TTerm::Long, 1'000, 150, 1, 1, 100},          // 1.65 -> 1, 1.5 -> 1: two cuts, 2 (one of 2.1 %: 3)
      {TTerm::Long, 3'000, 450, 4, 4, 400},          // 4.95 -> 4, 4.5 -> 4: 458 -> 400
      {TTerm::Long, 20'000, 3'000, 33, 30, 3'000},   // both exact: 3,063 -> 3,000
      {TTerm::Long, 32'000, 4'800, 52, 48, 4'900},   // 4,900 exactly: no cut
      {TTerm::Short, 16'000, 4'800, 52, 48, 4'900},  // the same income tax at 30 %
      {TTerm::Long, 111'000, 16'650, 183, 166, 16'900},  // 16,999 -> 16,900
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Gain);
    TSaleTax t = SaleTax(Law2027, c.Term, 0, 10'000'000 + c.Gain, 10'000'000, 0);
    ASSERT_EQ(t.Gain, c.Gain);
    EXPECT_EQ(t.IncomeTax, c.IncomeTax);
    EXPECT_EQ(t.Reconstruction, c.Reconstruction);
    EXPECT_EQ(t.Defence, c.Defence);
    EXPECT_EQ(t.National, c.National);
  }
}

// The minimum tax of 2027: 30 % above 165,000,000 yen, from both sides of where it starts.
TEST(Rules2027, MinimumTaxFromBothSides) {
  struct Case {
    std::int64_t Income, Gain, MinimumTax;
  } cases[] = {
      {0, 330'000'000, 0},                // 49,500,000 - 49,500,000
      {0, 330'001'000, 150},              // 49,500,300 - 49,500,150
      {100'000'000, 398'026'000, 0},      // 99,907,800 - (40,204,000 + 59,703,900)
      {100'000'000, 398'027'000, 50},     // 99,908,100 - (40,204,000 + 59,704,050)
      {165'000'000, 1'000'000, 0},        // the other income alone at the threshold
      {400'000'000, 1'000'000, 0},        // the other income's own part is not the sale's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Income << " " << c.Gain);
    TSaleTax t = SaleTax(Law2027, TTerm::Long, c.Income, 2 * c.Gain, c.Gain, 0);
    ASSERT_EQ(t.Gain, c.Gain);
    EXPECT_EQ(t.MinimumTax, c.MinimumTax);
    EXPECT_EQ(t.IncomeTax, c.Gain * 150 / 1000 + c.MinimumTax);
    EXPECT_EQ(t.Defence, t.IncomeTax * 10 / 1000);
  }
  // A short-term gain's 30 % never falls below 30 % of less.
  EXPECT_EQ(SaleTax(Law2027, TTerm::Short, 0, 9'999'999'000, 0, 0).MinimumTax, 0);
}

// The target search of 2027 is exact as well: the net amount rises with every thousand
// across the minimum tax's start.
TEST(Rules2027, TargetIsTheSmallestThousandThatReaches) {
  for (TTerm term : {TTerm::Short, TTerm::Long})
    for (std::int64_t desired : {0LL, 1'000LL, 100'000LL, 300'000LL, 9'999'999LL}) {
      SCOPED_TRACE(::testing::Message() << (term == TTerm::Short ? "short " : "long ") << desired);
      const std::int64_t d = desired * K, cost = 40'000 * K, e = 3'000 * K;
      auto net = [&](std::int64_t p) { return (p - e) - SaleTax(Law2027, term, 0, p, cost, e).Tax; };
      TProceedsTarget t = TargetProceeds(Law2027, term, 0, cost, e, d);
      EXPECT_GE(net(t.Proceeds), d);
      if (t.Proceeds > 0) {
        EXPECT_LT(net(t.Proceeds - K), d);
      }
    }
  std::int64_t before = 0;
  for (std::int64_t p = 380'000'000; p <= 420'000'000; p += K) {
    std::int64_t now = p - SaleTax(Law2027, TTerm::Long, 0, p, 50'000'000, 0).Tax;
    if (p > 380'000'000) {
      ASSERT_GT(now, before) << p;
    }
    before = now;
  }
}

}  // namespace
