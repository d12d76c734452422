// A row of figures as "%.17g" writes each number, whichever writer the processor runs.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "cli/figure_rows.h"
#include "engine/simulation.h"

namespace {

constexpr int Columns = AmountCount + SlotCount;

std::string AsPrintf(long long row, const double* numbers) {
  std::string line = std::to_string(row);
  char text[64];
  for (int i = 0; i < Columns; ++i) {
    std::snprintf(text, sizeof text, ",%.17g", numbers[i]);
    line += text;
  }
  return line + "\n";
}

std::string Ours(long long row, const double* numbers) {
  double amounts[AmountCount], figures[SlotCount];
  std::memcpy(amounts, numbers, sizeof amounts);
  std::memcpy(figures, numbers + AmountCount, sizeof figures);
  std::string out;
  AppendFigureRow(out, row, amounts, figures);
  return out;
}

// Every number of the list, in rows of all the columns, each written as printf does.
void ExpectRowsAsPrintf(const std::vector<double>& numbers) {
  int differ = 0;
  for (std::size_t at = 0; at < numbers.size() && differ < 5; at += Columns) {
    double row[Columns] = {};
    for (int i = 0; i < Columns && at + i < numbers.size(); ++i) row[i] = numbers[at + i];
    std::string expected = AsPrintf((long long)at, row), written = Ours((long long)at, row);
    if (written != expected) {
      ++differ;
      ADD_FAILURE() << "expected " << expected << "written  " << written;
    }
  }
}

TEST(FigureRows, EachNumberAsPrintfWritesIt) {
  // The bounds of the lanes' road (below 10^8, zero or at least one) and of "%g"'s
  // styles, the powers of ten and their neighbours, halves, and what only printf writes,
  // in every column.
  std::vector<double> cases = {0.0, -0.0, 1, -1, 0.5, -0.5, 2.5, 1e-5, 0.00012345, 1e8, -1e8, 1e16, 1e17,
                               15895.000000000002, 13104.999999999998, 54192.978600000002, 5e-324, 1e300,
                               INFINITY, -INFINITY, NAN, 4503599627370495.5, 4503599627370497.0};
  for (double edge : {1.0, 1e8}) cases.insert(cases.end(), {std::nextafter(edge, 0.0), std::nextafter(edge, 2e8)});
  for (int k = -6; k <= 18; ++k) {
    double p = std::pow(10.0, k);
    for (double x : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), p / 2, p * 3, p - 1, -p + 0.25}) cases.push_back(x);
  }
  std::vector<double> shifted(cases.begin() + 5, cases.end());  // the same cases in other columns
  shifted.insert(shifted.end(), cases.begin(), cases.begin() + 5);
  cases.insert(cases.end(), shifted.begin(), shifted.end());
  ExpectRowsAsPrintf(cases);

  // Random numbers of every kind mixed in a row: magnitudes across the road and beyond,
  // whole numbers, halves and ten-thousandths as the figures are, any bit pattern.
  std::mt19937_64 random(20261220);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<double> mixed;
  for (int i = 0; i < 600000; ++i) {
    double magnitude = std::pow(10.0, -7 + 26 * unit(random));
    double kinds[] = {magnitude, std::bit_cast<double>(random()), (double)(long long)(random() % 200000000000ll) / 2.0,
                      (double)(long long)(random() % 20000000) + (double)(random() % 10000) / 10000.0,
                      (double)(random() % 100000000)};
    double x = kinds[random() % 5];
    mixed.push_back(random() % 2 ? -x : x);
  }
  ExpectRowsAsPrintf(mixed);

  // The engine's own rows, where figures repeat the amounts and one another.
  std::vector<double> rows;
  std::uniform_int_distribution<int> full(0, 9999999), small(0, 20000), kind(0, 3);
  for (int i = 0; i < 20000; ++i) {
    double a[AmountCount];
    for (double& amount : a) {
      int k = kind(random);
      amount = k == 0 ? 0 : k == 1 ? small(random) : full(random);
    }
    TSimulation s = Simulate(a[0], a[1], a[2], a[3], a[4]);
    rows.insert(rows.end(), a, a + AmountCount);
    rows.insert(rows.end(), s.Figures, s.Figures + SlotCount);
  }
  ExpectRowsAsPrintf(rows);
}

TEST(FigureRows, WrittenInTheLanesAskedFor) {
  const char* asked = std::getenv("TAXAPP_FORMAT_LANES");
  if (asked && std::strcmp(asked, "1") == 0) {
    EXPECT_EQ(FigureRowLanes(), 1);
    return;
  }
  __builtin_cpu_init();
  bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
                __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw") &&
                __builtin_cpu_supports("avx512cd");
  EXPECT_EQ(FigureRowLanes(), avx512 ? 8 : 1);
}

}  // namespace
