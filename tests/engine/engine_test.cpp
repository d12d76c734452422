// The transfer-tax engine: the combined schedule, the simulation with its two searches,
// the figures' texts and the amount check.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/amounts.h"
#include "tests/engine/reference_simulation.h"
#include "engine/combined_tax.h"
#include "engine/result_sheet.h"
#include "engine/rule_set.h"
#include "engine/simulation.h"

namespace {

TSimulation SimulateTexts(const char* const (&texts)[AmountCount]) {
  TAmountTexts amounts = {};
  for (int i = 0; i < AmountCount; ++i) std::strncpy(amounts[i], texts[i], AmountTextSize - 1);
  return Simulate(amounts, RulesNamed("1992"));
}

TEST(CombinedTax, BandsAndLimits) {
  struct Case {
    double X, Tax;
  } cases[] = {
      {0, 0},        {-500, -75},    {1600, 240},   {1610, 242},   {3000, 520},
      {5000, 1120},  {5500, 1270},   {6000, 1445},  {10000, 3245}, {18900, 8140},
      {20000, 8745}, {30500, 15570}, {1e7, 6495745},
  };
  // Compared exactly: at a limit the lower band's formula gives the round figure, the
  // upper band's a neighbour of it (5500 x 0.35 - 655 is 1269.9999999999998).
  for (const Case& c : cases) EXPECT_EQ(CombinedTax(c.X), c.Tax) << "x = " << c.X;
}

TEST(CombinedTax, ContinuousAtEachLimitWithTheNextBandsRateAbove) {
  // Rate below and above each limit: the band changes exactly there and the tax does
  // not step.
  struct Limit {
    double X, Below, Above;
  } limits[] = {
      {1600, 0.15, 0.2},  {3000, 0.2, 0.3},    {5500, 0.3, 0.35},
      {6000, 0.35, 0.45}, {10000, 0.45, 0.55}, {20000, 0.55, 0.65},
  };
  for (const Limit& l : limits) {
    double at = CombinedTax(l.X);
    EXPECT_NEAR(CombinedTax(l.X + 1e-6), at, 1e-5) << l.X;
    EXPECT_NEAR(at - CombinedTax(l.X - 1), l.Below, 1e-9) << l.X;
    EXPECT_NEAR(CombinedTax(l.X + 1) - at, l.Above, 1e-9) << l.X;
  }
}

// The worked examples, from the amounts as typed to the 22 texts of the sheet.
TEST(Simulation, WorkedExamplesGiveTheirTexts) {
  struct Case {
    const char* Amounts[AmountCount];
    const char* Texts[SlotCount];
  } cases[] = {
      {{"5000", "30000", "3000", "1000", "20000"},
       {"26000", "30000", "1000", "15895", "13105", "25000", "30000", "1000", "9750", "19250",
        "50193", "54193", "1000", "33193", "20000", "20000", "26230", "31230", "1000", "10230",
        "20000", "20000"}},
      // The window just created: five empty texts.
      {{"", "", "", "", ""},
       {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
        "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
      // Costs exceed the proceeds: negative gains and taxes (savings) keep their sign.
      {{"2000", "5000", "4000", "2000", "3000"},
       {"-1000", "5000", "2000", "-270", "3270", "-2000", "5000", "2000", "-780", "3780", "-1323",
        "4677", "2000", "-323", "3000", "3000", "-3279", "3721", "2000", "-1279", "3000", "3000"}},
      // Cost exactly 5 % of the proceeds; no expenses, so no long-term search.
      {{"5000", "30000", "1500", "0", "20000"},
       {"28500", "30000", "0", "17682", "12318", "27500", "30000", "0", "10725", "19275",
        "51254", "53952", "0", "33952", "20000", "20000", "0", "0", "0", "0", "0", "20000"}},
      // A gain of exactly 0 keeps the long-term gain at 0; the target gain is negative.
      {{"0", "1000", "600", "400", "500"},
       {"0", "1000", "400", "0", "600", "0", "1000", "400", "0", "600", "-208",
        "792", "400", "-108", "500", "500", "-1803", "197", "400", "-703", "500", "500"}},
      // A gain between 0 and 1000: the flat tax decides; negative long-term gain.
      {{"3000", "1500", "600", "500", "800"},
       {"400", "1500", "500", "208", "792", "-600", "1500", "500", "-234", "1234", "417",
        "1517", "500", "217", "800", "800", "-1311", "789", "500", "-511", "800", "800"}},
  };
  for (const Case& c : cases) {
    TSimulation r = SimulateTexts(c.Amounts);
    TResultSheet sheet;
    FillResultSheet(sheet, r.Figures);
    for (int slot = 0; slot < SlotCount; ++slot)
      EXPECT_STREQ(sheet.Texts[slot], c.Texts[slot]) << c.Amounts[0] << " " << c.Amounts[1]
                                                     << " ..., slot " << slot;
  }
}

TEST(Simulation, FirstWorkedExampleFiguresAndIterations) {
  TSimulation r = Simulate1992(5000, 30000, 3000, 1000, 20000);
  const double expected[SlotCount] = {
      26000,      30000,      1000, 15895,      13105,      25000, 30000,      1000,
      9750,       19250,      50192.9861, 54192.9786, 1000, 33192.9851, 19999.9935,
      20000,      26229.5083, 31229.5080, 1000, 10229.5083, 19999.9998, 20000,
  };
  for (int slot = 0; slot < SlotCount; ++slot)
    EXPECT_NEAR(r.Figures[slot], expected[slot], 0.00005) << "slot " << slot;
  EXPECT_EQ(r.ShortIterations, 196);
  EXPECT_EQ(r.LongIterations, 127);
}

// Searches that would stop before their proceeds settle go on until the net amount
// they hand on is within 0.5 of the desired one.
TEST(Simulation, SearchesDoNotEndEarly) {
  struct Figure {
    int Slot;
    double Value;
  };
  struct Case {
    double Amounts[AmountCount];
    int ShortIterations, LongIterations;
    std::vector<Figure> Figures;
  } cases[] = {
      // No costs: unguarded, the short-term search would stop at proceeds 2000, net 1506.
      {{0, 0, 0, 0, 1000},
       111,
       0,
       {{10, 1877.4706}, {11, 1976.2843}, {13, 976.2847}, {14, 999.9995}, {17, 0}, {20, 0}}},
      // Desired net amount 0: unguarded, both searches would stop at once at proceeds 0.
      {{5000, 0, 0, 1000, 0},
       89,
       95,
       {{11, 948.6132}, {14, -0.0048}, {17, 349.4835}, {20, -0.0003}}},
  };
  for (const Case& c : cases) {
    const double* a = c.Amounts;
    TSimulation r = Simulate1992(a[0], a[1], a[2], a[3], a[4]);
    EXPECT_EQ(r.ShortIterations, c.ShortIterations) << a[4];
    EXPECT_EQ(r.LongIterations, c.LongIterations) << a[4];
    for (const Figure& f : c.Figures)
      EXPECT_NEAR(r.Figures[f.Slot], f.Value, 0.00005) << a[4] << ", slot " << f.Slot;
  }
  // Any proceeds give the same targets.
  EXPECT_EQ(Simulate1992(0, 12345, 0, 0, 1000).Figures[11], Simulate1992(0, 0, 0, 0, 1000).Figures[11]);
}

// The two searches run side by side, yet each ends by its own test: the figures and
// counts are those of the plain one-search-after-the-other reference, bit for bit,
// whichever search ends first and however far apart.
TEST(Simulation, EachSearchEndsByItsOwnTest) {
  struct Case {
    double Amounts[AmountCount];
    int ShortIterations, LongIterations;
  } cases[] = {
      {{5000, 30000, 3000, 1000, 20000}, 196, 127},            // the long-term one first
      {{5000, 0, 0, 1000, 0}, 89, 95},                         // the short-term one first
      {{1741802, 0, 2253, 2440, 0}, 1, 94},                    // short-term at once
      {{5408329, 2139, 2155306, 4936725, 8912453}, 315, 120},  // 195 apart
      {{5000, 30000, 1500, 0, 20000}, 200, 0},                 // no long-term search
  };
  for (const Case& c : cases) {
    const double* a = c.Amounts;
    TSimulation r = Simulate1992(a[0], a[1], a[2], a[3], a[4]);
    EXPECT_EQ(r.ShortIterations, c.ShortIterations) << a[0];
    EXPECT_EQ(r.LongIterations, c.LongIterations) << a[0];
    EXPECT_TRUE(SameSimulation(r, ReferenceSimulate(a[0], a[1], a[2], a[3], a[4]))) << a[0];
  }
}

// Every scenario a file can bring (texts of at most 7 characters): both searches end in
// fewer than 1,000 iterations with the desired net amount, 8 digits hold every figure,
// and every figure and count is the plain reference's, bit for bit.
TEST(Simulation, SweepOfScenariosEndsWithTheDesiredNet) {
  std::mt19937_64 random(0x7a3c91d5);
  std::uniform_int_distribution<int> full(-999999, 9999999), small(0, 20000), kind(0, 3);
  auto check = [](const double (&a)[AmountCount]) {
    TSimulation r = Simulate1992(a[0], a[1], a[2], a[3], a[4]);
    const double* f = r.Figures;
    bool ok = r.ShortIterations > 0 && r.ShortIterations < 1000 && std::fabs(f[14] - a[4]) < 0.5;
    if (a[3] != 0)
      ok = ok && r.LongIterations > 0 && r.LongIterations < 1000 && std::fabs(f[20] - a[4]) < 0.5;
    else
      ok = ok && r.LongIterations == 0 && f[16] == 0 && f[17] == 0 && f[19] == 0 && f[20] == 0;
    for (double figure : r.Figures) ok = ok && std::fabs(figure) < 99999999.5;
    ok = ok && SameSimulation(r, ReferenceSimulate(a[0], a[1], a[2], a[3], a[4]));
    EXPECT_TRUE(ok) << a[0] << " " << a[1] << " " << a[2] << " " << a[3] << " " << a[4]
                    << ": iterations " << r.ShortIterations << ", " << r.LongIterations;
    return ok;
  };
  // The corners of the range first, then random scenarios mixing zeros, small and
  // full-range amounts.
  const double corners[3] = {-999999, 0, 9999999};
  for (int n = 0; n < 243; ++n) {
    double a[AmountCount];
    for (int i = 0, m = n; i < AmountCount; ++i, m /= 3) a[i] = corners[m % 3];
    check(a);
  }
  int failures = 0;
  for (int n = 0; n < 200000 && failures < 10; ++n) {
    double a[AmountCount];
    for (double& amount : a) {
      int k = kind(random);
      amount = k == 0 ? 0 : k == 1 ? small(random) : full(random);
    }
    if (!check(a)) ++failures;
  }
}

// Many scenarios at once give each scenario's figures and iterations bit for bit in the
// lanes of vectors. Blocks of every size meet a lane's refill, the last, partly idle
// rounds and scenarios without a long-term search.
TEST(SimulateMany, SameAsOneScenarioAtATime) {
  std::mt19937_64 random(0x51c0ffee);
  std::uniform_int_distribution<int> full(-999999, 9999999), small(0, 20000), kind(0, 3);
  std::vector<std::array<double, AmountCount>> scenarios;
  const double corners[3] = {-999999, 0, 9999999};
  for (int n = 0; n < 243; ++n) {
    std::array<double, AmountCount> a;
    for (int i = 0, m = n; i < AmountCount; ++i, m /= 3) a[i] = corners[m % 3];
    scenarios.push_back(a);
  }
  for (int n = 0; n < 10000; ++n) {
    std::array<double, AmountCount> a;
    for (double& amount : a) {
      int k = kind(random);
      amount = k == 0 ? 0 : k == 1 ? small(random) : full(random);
    }
    scenarios.push_back(a);
  }
  const auto* amounts = reinterpret_cast<const double(*)[AmountCount]>(scenarios.data());
  std::vector<TSimulation> many(scenarios.size());
  SimulateMany1992(amounts, many.data(), 0);  // no scenarios: nothing to run, and it returns
  std::vector<TSimulation> one(scenarios.size());
  for (std::size_t i = 0; i < scenarios.size(); ++i) {
    const double* a = amounts[i];
    one[i] = Simulate1992(a[0], a[1], a[2], a[3], a[4]);
  }
  int failures = 0;
  for (std::size_t block : {1, 3, 8, 9, 512, 4000}) {
    for (std::size_t at = 0; at < scenarios.size(); at += block)
      SimulateMany1992(amounts + at, many.data() + at, std::min(block, scenarios.size() - at));
    for (std::size_t i = 0; i < scenarios.size() && failures < 10; ++i) {
      const double* a = amounts[i];
      bool same = std::memcmp(&one[i], &many[i], sizeof one[i]) == 0;
      EXPECT_TRUE(same) << "block " << block << ": " << a[0] << " " << a[1] << " " << a[2] << " " << a[3] << " "
                        << a[4];
      if (!same) ++failures;
    }
  }
}

TEST(ResultSheet, TextsLengthsAndOffsets) {
  struct Case {
    double Figure;
    const char* Text;
    std::int16_t Offset;
  } cases[] = {
      {0, "0", 48},
      {-0.0, "0", 48},
      {0.4, "0", 48},
      {0.5, "0", 48},
      {0.51, "1", 48},
      {-1234567, "-1234567", -8},  // the sign in the cell left of the column base
      {-0.4, "0", 48},
      {1.5, "2", 48},
      {2.5, "2", 48},
      {3.5, "4", 48},
      {9.5, "10", 40},
      {-269.5, "-270", 24},  // a negative figure: "-" before its digits, one cell more
      {-1000, "-1000", 16},
      {17682.5, "17682", 16},
      {12317.5, "12318", 16},
      {123456, "123456", 8},
      {1234567, "1234567", 0},
      {9999999.4, "9999999", 0},
      // Eight digits start one cell left of the column base.
      {9999999.5, "10000000", -8},
      {-40046643.2, "-40046643", -16},
      {99999999.4, "99999999", -8},
      {-1e12, "-99999999", -16},
  };
  static_assert(sizeof cases / sizeof cases[0] == SlotCount);
  double figures[SlotCount];
  for (int i = 0; i < SlotCount; ++i) figures[i] = cases[i].Figure;
  TResultSheet sheet;
  FillResultSheet(sheet, figures);
  for (int i = 0; i < SlotCount; ++i) {
    const Case& c = cases[i];
    EXPECT_STREQ(sheet.Texts[i], c.Text) << c.Figure;
    EXPECT_EQ(sheet.Lengths[i], (std::int16_t)std::string(c.Text).size()) << c.Figure;
    EXPECT_EQ(sheet.Offsets[i], c.Offset) << c.Figure;
  }
}

TEST(ResultSheet, LengthsOfTheFirstWorkedExample) {
  TResultSheet sheet;
  FillResultSheet(sheet, Simulate1992(5000, 30000, 3000, 1000, 20000).Figures);
  const int lengths[SlotCount] = {5, 5, 4, 5, 5, 5, 5, 4, 4, 5, 5, 5, 4, 5, 5, 5, 5, 5, 4, 5, 5, 5};
  for (int slot = 0; slot < SlotCount; ++slot) {
    EXPECT_EQ(sheet.Lengths[slot], lengths[slot]) << slot;
    EXPECT_EQ(sheet.Offsets[slot], (7 - lengths[slot]) * 8) << slot;
  }
}

}  // namespace
