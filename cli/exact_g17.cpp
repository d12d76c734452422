#include "cli/exact_g17.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

using u128 = unsigned __int128;

constexpr int Digits = 17;
constexpr std::uint64_t Ten8 = 100000000ull, Ten16 = Ten8 * Ten8;

// The decimal exponents of the fast road: 10^-5 <= |x| < 10^17, so that 10^(16 - X)
// scales |x| = m x 2^e (m < 2^53) to 17 digits by a product below 2^128.
constexpr int MinExponent = -5, MaxExponent = 16;
constexpr int MaxScale = Digits - 1 - MinExponent + 1;  // 10^22 x 2^53 < 2^128

struct TPowers {
  std::uint64_t Small[Digits + 3];  // 10^0 to 10^19
  u128 Of[MaxScale + 1];
  double Doubles[MaxExponent - MinExponent + 3];  // 10^(MinExponent - 1) to 10^(MaxExponent + 1)
  constexpr TPowers() : Small(), Of(), Doubles() {
    Of[0] = 1;
    for (int k = 1; k <= MaxScale; ++k) Of[k] = Of[k - 1] * 10;
    for (int k = 0; k < Digits + 3; ++k) Small[k] = (std::uint64_t)Of[k];
    // Below one the doubles are rounded: a first guess only, seldom one off.
    for (int k = MinExponent - 1; k <= MaxExponent + 1; ++k) {
      double p = 1;
      for (int i = 0; i < k; ++i) p *= 10;
      for (int i = 0; i > k; --i) p /= 10;
      Doubles[k - MinExponent + 1] = p;
    }
  }
  double Double(int k) const { return Doubles[k - MinExponent + 1]; }
};
constexpr TPowers Powers;

char* Fallback(char* out, double x) {
  int n = std::snprintf(out, G17Size, "%.17g", x);
  return out + n;
}

// "0000" to "9999" as words of four ASCII digits, the first in the lowest byte.
struct TFours {
  std::uint32_t Of[10000];
  constexpr TFours() : Of() {
    for (std::uint32_t v = 0; v < 10000; ++v)
      Of[v] = (0x30 + v / 1000) | (0x30 + v / 100 % 10) << 8 | (0x30 + v / 10 % 10) << 16 | (0x30 + v % 10) << 24;
  }
};
constexpr TFours Fours;

// The eight digits of v < 10^8 (leading zeros too) as ASCII in one word, the first
// digit in the lowest byte, so that one store writes them in order.
inline std::uint64_t Digits8(std::uint32_t v) {
  return Fours.Of[v / 10000] | (std::uint64_t)Fours.Of[v % 10000] << 32;
}

// Stores are little-endian words; the digits' order in memory is the order of bytes.
static_assert(std::endian::native == std::endian::little);

inline void Store(char* p, std::uint64_t word) { std::memcpy(p, &word, 8); }

// The count of digits of the word's ASCII digits that are "0" at its end.
inline int TrailingZeros(std::uint64_t digits) {
  std::uint64_t rest = digits ^ 0x3030303030303030ull;
  return rest == 0 ? 8 : std::countl_zero(rest) / 8;
}

// The digits of 1 <= n < 10^17 without leading zeros; returns their end. Writes up to
// 17 bytes from p.
char* WriteWhole(char* p, std::uint64_t n) {
  int guess = (64 - std::countl_zero(n)) * 1233 >> 12;  // the digits, or one less
  int count = guess + (n >= Powers.Small[guess]);
  if (count == Digits) {
    *p = (char)('0' + n / Ten16);
    Store(p + 1, Digits8((std::uint32_t)(n / Ten8 % Ten8)));
    Store(p + 9, Digits8((std::uint32_t)(n % Ten8)));
    return p + Digits;
  }
  if (count <= 8) {
    Store(p, Digits8((std::uint32_t)n) >> 8 * (8 - count));
    return p + count;
  }
  // The high digits' word, then the low eight digits'.
  Store(p, Digits8((std::uint32_t)(n / Ten8)) >> 8 * (16 - count));
  Store(p + count - 8, Digits8((std::uint32_t)(n % Ten8)));
  return p + count;
}

// The fast road's numbers with a fraction: |x| = m x 2^-s, with 10^-5 <= |x| < 10^17
// and the text of x from p on (after its sign).
__attribute__((noinline)) char* WriteFraction(char* out, char* p, double x, std::uint64_t magnitude) {
  double a = std::bit_cast<double>(magnitude);
  int field = (int)(magnitude >> 52);
  std::uint64_t m = (magnitude & ((1ull << 52) - 1)) | (1ull << 52);
  int s = 1075 - field;
  // The decimal exponent X with 10^16 <= |x| x 10^(16 - X) rounded < 10^17, first from
  // the binary exponent (x log10 2, exact up to one either way) and the powers of ten.
  int exponent = ((field - 1023) * 78913) >> 18;
  if (exponent < MinExponent - 1) exponent = MinExponent - 1;
  exponent += a >= Powers.Double(exponent + 1);
  std::uint64_t q;
  for (int tries = 0;; ++tries) {
    int k = Digits - 1 - exponent;
    if (tries == 3 || k < 0 || k > MaxScale) return Fallback(out, x);
    // |x| x 10^k rounded to the nearest whole number, halves to the even one: the
    // rest below the cut at bit s, with half of its range less one and the last bit
    // kept, carries one into the whole part when above the half, or at the half of an
    // odd one.
    u128 rounded;
    if (s < 64 && k < Digits + 3) {
      // Most numbers: a product of two words and a cut within it, in words.
      u128 n = (u128)m * Powers.Small[k];
      std::uint64_t low = (std::uint64_t)n, high = (std::uint64_t)(n >> 64);
      std::uint64_t whole = high << (64 - s) | low >> s, rest = low & ((1ull << s) - 1);
      rounded = ((u128)(high >> s) << 64 | whole) + ((rest + ((1ull << (s - 1)) - 1) + (whole & 1)) >> s);
    } else {
      u128 n = (u128)m * Powers.Of[k];
      u128 half = (u128)1 << (s - 1);
      rounded = (n + (half - 1) + ((n >> s) & 1)) >> s;
    }
    q = (std::uint64_t)rounded;
    if (rounded < Ten16) {
      --exponent;
    } else if (rounded >= 10 * Ten16) {
      ++exponent;
    } else {
      break;
    }
  }

  // Seventeen digits D: the first, then two words of eight, written with stores of
  // whole words where they go (none is read back).
  char first = (char)('0' + q / Ten16);
  std::uint64_t rest = q % Ten16;
  std::uint64_t high = Digits8((std::uint32_t)(rest / Ten8)), low = Digits8((std::uint32_t)(rest % Ten8));
  // The last significant digit: "%g" drops trailing zeros.
  int lowZeros = TrailingZeros(low);
  int zeros = lowZeros == 8 ? 8 + TrailingZeros(high) : lowZeros;
  int last = Digits - 1 - (zeros < Digits - 1 ? zeros : Digits - 1);

  if (exponent >= 0 && exponent < Digits) {
    // D[0..X], then "." and D[X+1..last] one place on.
    *p = first;
    Store(p + 1, high);
    Store(p + 9, low);
    if (last <= exponent) return p + exponent + 1;
    if (exponent < 8) {
      Store(p + exponent + 2, high >> 8 * exponent);
      Store(p + 10, low);
    } else {
      Store(p + exponent + 2, low >> 8 * (exponent - 8));
    }
    p[exponent + 1] = '.';
    return p + last + 2;
  }
  if (exponent < 0 && exponent >= -4) {
    // "0.", the zeros of the places before D, then D[0..last].
    Store(p, 0x3030303030302E30ull);  // "0.000000"
    p += 1 - exponent;
    *p = first;
    Store(p + 1, high);
    Store(p + 9, low);
    return p + last + 1;
  }
  char digits[Digits + 7];
  digits[0] = first;
  Store(digits + 1, high);
  Store(digits + 9, low);
  *p++ = digits[0];
  if (last > 0) {
    *p++ = '.';
    for (int i = 1; i <= last; ++i) *p++ = digits[i];
  }
  *p++ = 'e';
  *p++ = exponent < 0 ? '-' : '+';
  int places = exponent < 0 ? -exponent : exponent;
  if (places >= 100) *p++ = (char)('0' + places / 100);
  *p++ = (char)('0' + places / 10 % 10);
  *p++ = (char)('0' + places % 10);
  return p;
}

}  // namespace

char* FormatG17(char* out, double x) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  char* p = out;
  *p = '-';
  p += bits >> 63;
  std::uint64_t magnitude = bits & ~(1ull << 63);
  if (magnitude == 0) {
    *p = '0';
    return p + 1;
  }
  double a = std::bit_cast<double>(magnitude);
  if (!(a >= 1e-5 && a < 1e17)) return Fallback(out, x);  // infinities and NaNs too

  int field = (int)(magnitude >> 52);  // no denormals in this range
  std::uint64_t m = (magnitude & ((1ull << 52) - 1)) | (1ull << 52);
  int e = field - 1075;
  // A whole number below 10^17 has at most 17 digits: "%.17g" writes them all, with
  // neither a point nor an exponent.
  if (e >= 0) return WriteWhole(p, m << e);
  int s = -e;  // from 1 to 70 here
  if (s < 53 && (m & ((1ull << s) - 1)) == 0) return WriteWhole(p, m >> s);
  return WriteFraction(out, p, x, magnitude);
}
