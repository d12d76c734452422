#include "cli/exact_g17.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

using u128 = unsigned __int128;

constexpr int Digits = 17;

constexpr int MaxScale = 22;  // 10^22 x 2^53 < 2^128

struct TPowers {
  u128 Of[MaxScale + 1];
  constexpr TPowers() : Of() {
    Of[0] = 1;
    for (int k = 1; k <= MaxScale; ++k) Of[k] = Of[k - 1] * 10;
  }
};
constexpr TPowers PowersOfTen;

// |x| x 10^k rounded to the nearest whole number, halves to the even one, for
// x = m x 2^e; false when the exact product does not fit the integer arithmetic.
bool ScaledRound(std::uint64_t m, int e, int k, std::uint64_t& q) {
  if (k < 0 || k > MaxScale) return false;
  u128 n = (u128)m * PowersOfTen.Of[k];
  if (e >= 0) {
    if (e > 10) return false;
    n <<= e;
    if (n >> 64) return false;
    q = (std::uint64_t)n;
    return true;
  }
  int s = -e;
  if (s >= 127) return false;
  u128 whole = n >> s;
  u128 rest = n - (whole << s);
  u128 half = (u128)1 << (s - 1);
  if (rest > half || (rest == half && (whole & 1))) ++whole;
  if (whole >> 64) return false;
  q = (std::uint64_t)whole;
  return true;
}

char* Fallback(char* out, double x) {
  int n = std::snprintf(out, G17Size, "%.17g", x);
  return out + n;
}

}  // namespace

char* FormatG17(char* out, double x) {
  if (!std::isfinite(x)) return Fallback(out, x);
  char* p = out;
  if (std::signbit(x)) *p++ = '-';
  double a = std::fabs(x);
  if (a == 0) {
    *p++ = '0';
    return p;
  }
  if (!(a >= 1e-5 && a < 1e17)) return Fallback(out, x);

  std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
  int field = (int)(bits >> 52);  // no denormals in this range
  std::uint64_t m = (bits & ((1ull << 52) - 1)) | (1ull << 52);
  int e = field - 1075;

  // The decimal exponent X with 10^16 <= |x| x 10^(16 - X) rounded < 10^17, first from
  // the binary exponent (x log10 2, exact up to one either way).
  int exponent = ((field - 1023) * 78913) >> 18;
  std::uint64_t q = 0;
  constexpr std::uint64_t Low = 10000000000000000ull, High = 100000000000000000ull;
  for (int tries = 0;; ++tries) {
    if (tries == 4 || !ScaledRound(m, e, Digits - 1 - exponent, q)) return Fallback(out, x);
    if (q < Low) {
      --exponent;
    } else if (q >= High) {
      ++exponent;
    } else {
      break;
    }
  }

  // Seventeen digits: the first, then two groups of eight.
  char digits[Digits];
  std::uint32_t groups[2] = {(std::uint32_t)(q / 100000000ull % 100000000ull),
                             (std::uint32_t)(q % 100000000ull)};
  digits[0] = (char)('0' + q / 10000000000000000ull);
  for (int g = 0; g < 2; ++g)
    for (int i = 8; i >= 1; --i) {
      digits[g * 8 + i] = (char)('0' + groups[g] % 10);
      groups[g] /= 10;
    }
  int last = Digits - 1;  // the last significant digit: "%g" drops trailing zeros
  while (last > 0 && digits[last] == '0') --last;

  if (exponent < -4 || exponent >= Digits) {
    *p++ = digits[0];
    if (last > 0) {
      *p++ = '.';
      for (int i = 1; i <= last; ++i) *p++ = digits[i];
    }
    *p++ = 'e';
    *p++ = exponent < 0 ? '-' : '+';
    int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude >= 100) *p++ = (char)('0' + magnitude / 100);
    *p++ = (char)('0' + magnitude / 10 % 10);
    *p++ = (char)('0' + magnitude % 10);
    return p;
  }
  if (exponent >= 0) {
    for (int i = 0; i <= exponent; ++i) *p++ = digits[i];
    if (last > exponent) {
      *p++ = '.';
      for (int i = exponent + 1; i <= last; ++i) *p++ = digits[i];
    }
    return p;
  }
  *p++ = '0';
  *p++ = '.';
  for (int i = -1; i > exponent; --i) *p++ = '0';
  for (int i = 0; i <= last; ++i) *p++ = digits[i];
  return p;
}
