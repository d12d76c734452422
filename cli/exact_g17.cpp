#include "cli/exact_g17.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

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

// The eight digits of v < 10^8 (leading zeros too) as ASCII in one word, the first
// digit in the lowest byte, so that one store writes them in order: two halves of four
// digits, each split into two pairs, each pair into two digits, all lanes at once.
inline std::uint64_t Digits8(std::uint32_t v) {
  std::uint64_t fours = v / 10000 | (std::uint64_t)(v % 10000) << 32;
  std::uint64_t high = (fours * 10486 >> 20) & 0x0000007F0000007Full;  // each lane / 100
  std::uint64_t pairs = high | (fours - high * 100) << 16;
  std::uint64_t tens = (pairs * 103 >> 10) & 0x000F000F000F000Full;  // each lane / 10
  return (tens | (pairs - tens * 10) << 8) | 0x3030303030303030ull;
}

// Stores are little-endian words; the digits' order in memory is the order of bytes.
static_assert(std::endian::native == std::endian::little);

inline void Store(char* p, std::uint64_t word) { std::memcpy(p, &word, 8); }

// The count of digits of the word's ASCII digits that are "0" at its end.
inline int TrailingZeros(std::uint64_t digits) {
  std::uint64_t rest = digits ^ 0x3030303030303030ull;
  return rest == 0 ? 8 : std::countl_zero(rest) / 8;
}

// The powers of ten of the decimal exponents the fast road takes, as doubles (those
// below one rounded): a first guess of a number's exponent that is seldom one off.
struct TDoublePowers {
  double Of[MaxScale + 8];  // 10^-6 to 10^(MaxScale + 1)
  constexpr TDoublePowers() : Of() {
    double p = 1;
    for (int k = 0; k <= MaxScale + 1; ++k, p *= 10) Of[k + 6] = p;
    p = 1;
    for (int k = 1; k <= 6; ++k) {
      p /= 10;
      Of[6 - k] = p;
    }
  }
  double Power(int k) const { return Of[k + 6]; }
};
constexpr TDoublePowers DoublePowers;

constexpr std::uint64_t Ten8 = 100000000ull, Ten16 = Ten8 * Ten8;

// The digits of n < 10^17 without leading zeros; returns their end. Writes up to 17
// bytes from p.
char* WriteWhole(char* p, std::uint64_t n) {
  int count = 1;
  for (int k = 1; k < Digits; ++k) count += n >= (std::uint64_t)PowersOfTen.Of[k];
  std::uint64_t low = Digits8((std::uint32_t)(n % Ten8));
  if (count <= 8) {
    Store(p, low >> 8 * (8 - count));
  } else if (count <= 16) {
    Store(p, Digits8((std::uint32_t)(n / Ten8)) >> 8 * (16 - count));
    Store(p + count - 8, low);
  } else {
    *p = (char)('0' + n / Ten16);
    Store(p + 1, Digits8((std::uint32_t)(n / Ten8 % Ten8)));
    Store(p + 9, low);
  }
  return p + count;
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

  // A whole number below 10^17 has at most 17 digits: "%.17g" writes them all, with
  // neither a point nor an exponent.
  if (a >= 1) {
    std::uint64_t whole = (std::uint64_t)a;
    if ((double)whole == a) return WriteWhole(p, whole);
  }

  std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
  int field = (int)(bits >> 52);  // no denormals in this range
  std::uint64_t m = (bits & ((1ull << 52) - 1)) | (1ull << 52);
  int e = field - 1075;

  // The decimal exponent X with 10^16 <= |x| x 10^(16 - X) rounded < 10^17, first from
  // the binary exponent (x log10 2, exact up to one either way), then from the powers.
  int exponent = ((field - 1023) * 78913) >> 18;
  if (exponent >= -6 && exponent <= MaxScale && a >= DoublePowers.Power(exponent + 1)) ++exponent;
  std::uint64_t q = 0;
  constexpr std::uint64_t Low = Ten16, High = 10 * Ten16;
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

  // Seventeen digits D: the first, then two words of eight, written with stores of
  // whole words where they go (none is read back).
  char first = (char)('0' + q / Ten16);
  std::uint64_t a8 = Digits8((std::uint32_t)(q / Ten8 % Ten8)), b8 = Digits8((std::uint32_t)(q % Ten8));
  // The last significant digit: "%g" drops trailing zeros.
  int zeros = TrailingZeros(b8);
  if (zeros == 8) zeros += TrailingZeros(a8);
  int last = Digits - 1 - (zeros > Digits - 1 ? Digits - 1 : zeros);

  if (exponent >= 0 && exponent < Digits) {
    // D[0..X], then "." and D[X+1..last] one place on.
    *p = first;
    Store(p + 1, a8);
    Store(p + 9, b8);
    if (last <= exponent) return p + exponent + 1;
    if (exponent < 8) {
      Store(p + exponent + 2, a8 >> 8 * exponent);
      Store(p + 10, b8);
    } else {
      Store(p + exponent + 2, b8 >> 8 * (exponent - 8));
    }
    p[exponent + 1] = '.';
    return p + last + 2;
  }
  if (exponent < 0 && exponent >= -4) {
    // "0.", the zeros of the places before D, then D[0..last].
    Store(p, 0x3030303030302E30ull);  // "0.000000"
    p += 1 - exponent;
    *p = first;
    Store(p + 1, a8);
    Store(p + 9, b8);
    return p + last + 1;
  }
  char digits[Digits + 7];
  digits[0] = first;
  Store(digits + 1, a8);
  Store(digits + 9, b8);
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
