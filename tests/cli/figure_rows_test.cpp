// A row of figures: each number the shortest fixed text that reads back as its double.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/result_text.h"
#include "engine/simulation.h"

namespace {

constexpr int Columns = AmountCount + SlotCount;

// The significant digits of a fixed text: without sign, point, leading and trailing zeros.
int SignificantDigits(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 1;
  return (int)(digits.find_last_not_of('0') - first + 1);
}

// The text reads back as the same bits, has no exponent, and no text of fewer
// significant digits reads back as the same double (printf's rounding to fewer digits
// is the oracle, apart from the program's own formatting).
void ExpectShortestFixed(const std::string& text, double x) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(std::strtod(text.c_str(), nullptr)), std::bit_cast<std::uint64_t>(x))
      << text;
  EXPECT_EQ(text.find_first_not_of("-0123456789."), std::string::npos) << text;
  int digits = SignificantDigits(text);
  if (digits > 1) {
    char shorter[64];
    std::snprintf(shorter, sizeof shorter, "%.*e", digits - 2, x);
    EXPECT_NE(std::strtod(shorter, nullptr), x) << text << " is longer than " << shorter;
  }
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream s(line.substr(0, line.size() - 1));
  for (std::string field; std::getline(s, field, ',');) fields.push_back(field);
  return fields;
}

// Rows of the numbers in every column: the row number, then each number as above.
void ExpectRowsShortest(const std::vector<double>& numbers) {
  for (std::size_t at = 0; at < numbers.size() && !testing::Test::HasFailure(); at += Columns) {
    double amounts[AmountCount] = {}, figures[SlotCount] = {};
    for (int i = 0; i < Columns && at + i < numbers.size(); ++i)
      (i < AmountCount ? amounts[i] : figures[i - AmountCount]) = numbers[at + i];
    std::string line;
    AppendFigureRow(line, (long long)at + 1, amounts, figures);
    ASSERT_EQ(line.back(), '\n');
    std::vector<std::string> fields = Split(line);
    ASSERT_EQ(fields.size(), (std::size_t)Columns + 1) << line;
    EXPECT_EQ(fields[0], std::to_string(at + 1));
    for (int i = 0; i < Columns; ++i)
      ExpectShortestFixed(fields[(std::size_t)i + 1], i < AmountCount ? amounts[i] : figures[i - AmountCount]);
  }
}

TEST(FigureRows, TheShortestFixedTextOfEachNumber) {
  struct Case {
    double X;
    const char* Text;
  } cases[] = {
      {0.0, "0"},           {-0.0, "-0"},          {20000, "20000"}, {20000000, "20000000"},
      {2387546.35, "2387546.35"}, {-0.5, "-0.5"}, {13104.999999999998, "13104.999999999998"},
      {1e-5, "0.00001"},    {9007199254740991, "9007199254740991"},
      // Beyond the fixed text's room: the shortest text with an exponent.
      {1e300, "1e+300"},    {5e-324, "5e-324"},
  };
  for (const Case& c : cases) {
    std::string text;
    AppendFigure(text, c.X);
    EXPECT_EQ(text, c.Text);
  }

  // Random numbers of the figures' kinds mixed in rows: magnitudes from 1e-7 to 1e15,
  // halves and ten-thousandths as the figures are, whole numbers.
  std::mt19937_64 random(20261220);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<double> mixed;
  for (int i = 0; i < 200000; ++i) {
    double magnitude = std::pow(10.0, -7 + 22 * unit(random));
    double kinds[] = {magnitude, (double)(long long)(random() % 200000000000ll) / 2.0,
                      (double)(long long)(random() % 20000000) + (double)(random() % 10000) / 10000.0,
                      (double)(random() % 100000000)};
    double x = kinds[random() % 4];
    mixed.push_back(random() % 2 ? -x : x);
  }
  ExpectRowsShortest(mixed);

  // The engine's own rows.
  std::vector<double> rows;
  std::uniform_int_distribution<int> full(0, 9999999), small(0, 20000), kind(0, 3);
  for (int i = 0; i < 20000; ++i) {
    double a[AmountCount];
    for (double& amount : a) {
      int k = kind(random);
      amount = k == 0 ? 0 : k == 1 ? small(random) : full(random);
    }
    TSimulation s = Simulate1992(a[0], a[1], a[2], a[3], a[4]);
    rows.insert(rows.end(), a, a + AmountCount);
    rows.insert(rows.end(), s.Figures, s.Figures + SlotCount);
  }
  ExpectRowsShortest(rows);
}

}  // namespace
