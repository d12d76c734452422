// The batch form's "%.17g" without printf: the same text as printf for every double.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "cli/exact_g17.h"

namespace {

std::string Printf(double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", x);
  return text;
}

std::string Ours(double x) {
  char text[G17Size];
  return std::string(text, FormatG17(text, x));
}

TEST(FormatG17, AsPrintfWritesIt) {
  // The bounds of the fast road and of "%g"'s two styles, halves, powers of ten and
  // their neighbours, and what goes to printf.
  std::vector<double> cases = {0.0, -0.0, 1, -1, 0.1, 0.5, 2.5, 1e-5, 9.9999999999999991e-06,
                               1e-4, 0.00012345, 1e16, 1e17, 99999999999999984.0, 123456789012345678.0,
                               15895.000000000002, 13104.999999999998, 54192.978600000002,
                               5e-324, 1e300, -1e-300, INFINITY, -INFINITY, NAN};
  for (int k = -8; k <= 18; ++k) {
    double p = std::pow(10.0, k);
    // p - 1: the most digits of a whole number one digit shorter.
    for (double x : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), p / 2, p * 3, p - 1}) cases.push_back(x);
  }
  for (double x : cases) EXPECT_EQ(Ours(x), Printf(x)) << Printf(x);

  // Random magnitudes across the fast road and beyond, random whole and half numbers
  // as the engine's figures are, and random bit patterns.
  std::mt19937_64 random(20261220);
  std::uniform_real_distribution<double> unit(0, 1);
  int differ = 0;
  for (int i = 0; i < 200000 && differ < 5; ++i) {
    double magnitude = std::pow(10.0, -7 + 26 * unit(random));
    for (double x : {magnitude, -magnitude, std::bit_cast<double>(random()),
                     (double)(long long)(random() % 100000000000ll) / 2.0,
                     (double)(long long)(random() % 20000000) + (double)(random() % 10000) / 10000.0}) {
      if (Ours(x) != Printf(x)) {
        ++differ;
        ADD_FAILURE() << Printf(x) << " written as " << Ours(x);
      }
    }
  }
}

}  // namespace
