#include "cli/figure_lanes.h"

#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "cli/exact_g17.h"

// Each lane takes one number. The lanes' road: |x| below 10^8, and zero or at least one
// (nearly every amount and figure). There |x| = m x 2^-s with 26 <= s <= 52 (or zero),
// so its whole part W = m >> s has d <= 8 digits and "%.17g" writes W, then, unless they
// are all zeros, a point and the 17 - d digits of the fraction F = m mod 2^s rounded,
// halves to the even one, without their trailing zeros: the digits of F x 10^(17 - d)
// / 2^s, an exact product of two words. A fraction that rounds up to the next whole
// number, and every other number, is written by FormatG17.

namespace {

using V = __m512i;

// Two groups of eight side by side: each step of one group's long chain of products
// overlaps the other's. Three would not fit the registers.
constexpr int Groups = 2;

struct alignas(64) TPowers {
  std::uint64_t Limit[8];          // 10^d, the first whole part with d + 1 digits
  std::uint64_t FractionScale[8];  // 10^(17 - d) for d = 1 to 8
  std::uint64_t Align[8];          // 10^(d - 1): the fraction's digits moved to sixteen
  constexpr TPowers() : Limit(), FractionScale(), Align() {
    std::uint64_t p = 1;
    for (int d = 1; d <= 8; ++d) {
      Align[d - 1] = p;
      p *= 10;
      Limit[d - 1] = p;
    }
    for (int d = 1; d <= 8; ++d) {
      FractionScale[d - 1] = 1;
      for (int i = 0; i < 17 - d; ++i) FractionScale[d - 1] *= 10;
    }
  }
};
constexpr TPowers Powers;

inline V Each(long long v) { return _mm512_set1_epi64(v); }

// The eight ASCII digits of each lane's v < 10^8, leading zeros too, the first digit in
// the lowest byte: halves of four digits, quarters of two, then single digits, each by
// a product with the reciprocal.
inline void Digits8(V (&v)[Groups]) {
  for (V& x : v) {
    V high4 = _mm512_srli_epi64(_mm512_mul_epu32(x, Each(0xD1B71759)), 45);  // x / 10^4
    V halves = _mm512_or_si512(high4, _mm512_slli_epi64(_mm512_sub_epi64(x, _mm512_mul_epu32(high4, Each(10000))), 32));
    V high2 = _mm512_srli_epi16(_mm512_mulhi_epu16(halves, _mm512_set1_epi32(5243)), 3);  // / 100
    V quarters = _mm512_or_si512(
        high2, _mm512_slli_epi32(_mm512_sub_epi16(halves, _mm512_mullo_epi16(high2, _mm512_set1_epi32(100))), 16));
    V tens = _mm512_mulhi_epu16(quarters, _mm512_set1_epi16(6554));  // / 10
    V digits = _mm512_or_si512(
        tens, _mm512_slli_epi16(_mm512_sub_epi16(quarters, _mm512_mullo_epi16(tens, _mm512_set1_epi16(10))), 8));
    x = _mm512_add_epi8(digits, _mm512_set1_epi8('0'));
  }
}

inline void Store(char* p, std::uint64_t word) { std::memcpy(p, &word, 8); }

}  // namespace

char* WriteNumbersInAvx512Lanes(char* p, const double* numbers, int count) {
  constexpr int Lanes = 8 * Groups;
  const V one = Each(1);
  alignas(64) std::uint64_t whole[Lanes], high[Lanes], low[Lanes], wholeLength[Lanes], fractionLength[Lanes],
      sign[Lanes];
  for (int first = 0; first < count; first += Lanes) {
    __mmask8 road[Groups];
    V bits[Groups], s[Groups], W[Groups], F[Groups], d[Groups], scale[Groups], f[Groups], h[Groups], l[Groups];
    for (int j = 0; j < Groups; ++j) {
      int at = first + 8 * j, n = count - at < 0 ? 0 : count - at < 8 ? count - at : 8;
      // A group past the end reads nothing (and points at none past it).
      __m512d x = _mm512_maskz_loadu_pd((__mmask8)((1u << n) - 1), numbers + (n > 0 ? at : 0));
      __m512d a = _mm512_abs_pd(x);
      road[j] = _mm512_cmp_pd_mask(a, _mm512_set1_pd(1e8), _CMP_LT_OQ) &
                (_mm512_cmp_pd_mask(a, _mm512_set1_pd(1), _CMP_GE_OQ) |
                 _mm512_cmp_pd_mask(a, _mm512_setzero_pd(), _CMP_EQ_OQ));
      bits[j] = _mm512_castpd_si512(x);
      V magnitude = _mm512_castpd_si512(a);
      V field = _mm512_srli_epi64(magnitude, 52);
      V m = _mm512_and_si512(magnitude, Each((1ll << 52) - 1));
      m = _mm512_mask_or_epi64(m, _mm512_test_epi64_mask(field, field), m, Each(1ll << 52));
      s[j] = _mm512_sub_epi64(Each(1075), field);  // 1075 for zero: its shifts give zero
      W[j] = _mm512_srlv_epi64(m, s[j]);
      F[j] = _mm512_and_si512(m, _mm512_sub_epi64(_mm512_sllv_epi64(one, s[j]), one));
    }
    for (int j = 0; j < Groups; ++j) {
      d[j] = one;
      for (int k = 0; k < 7; ++k)
        d[j] = _mm512_mask_add_epi64(d[j], _mm512_cmpge_epu64_mask(W[j], Each((long long)Powers.Limit[k])), d[j], one);
      scale[j] = _mm512_permutexvar_epi64(_mm512_sub_epi64(d[j], one), _mm512_load_si512(Powers.FractionScale));
    }
    for (int j = 0; j < Groups; ++j) {
      // F x 10^(17 - d) (below 2^52 x 2^54) from four products of 32-bit halves, then cut
      // at bit s: the rest, with half of its range less one and the last bit kept,
      // carries one into the whole part when above the half, or at the half of an odd one.
      V fHigh = _mm512_srli_epi64(F[j], 32), scaleHigh = _mm512_srli_epi64(scale[j], 32);
      V ll = _mm512_mul_epu32(F[j], scale[j]), lh = _mm512_mul_epu32(F[j], scaleHigh);
      V hl = _mm512_mul_epu32(fHigh, scale[j]), hh = _mm512_mul_epu32(fHigh, scaleHigh);
      V middle = _mm512_add_epi64(_mm512_add_epi64(lh, hl), _mm512_srli_epi64(ll, 32));
      V lowWord = _mm512_or_si512(_mm512_slli_epi64(middle, 32), _mm512_and_si512(ll, Each(0xFFFFFFFF)));
      V highWord = _mm512_add_epi64(hh, _mm512_srli_epi64(middle, 32));
      V cut = _mm512_or_si512(_mm512_sllv_epi64(highWord, _mm512_sub_epi64(Each(64), s[j])),
                              _mm512_srlv_epi64(lowWord, s[j]));
      V rest = _mm512_and_si512(lowWord, _mm512_sub_epi64(_mm512_sllv_epi64(one, s[j]), one));
      V halfLess = _mm512_sub_epi64(_mm512_sllv_epi64(one, _mm512_sub_epi64(s[j], one)), one);
      V carry = _mm512_srlv_epi64(_mm512_add_epi64(_mm512_add_epi64(rest, halfLess), _mm512_and_si512(cut, one)), s[j]);
      f[j] = _mm512_add_epi64(cut, carry);
      road[j] &= (__mmask8)~_mm512_cmpeq_epi64_mask(f[j], scale[j]);
    }
    for (int j = 0; j < Groups; ++j) {
      // The fraction's digits as sixteen, g = f x 10^(d - 1) < 10^16, in two words of
      // eight: g / 10^8 = (g / 2^8) / 390625 from a double's product, one off at most.
      V align = _mm512_permutexvar_epi64(_mm512_sub_epi64(d[j], one), _mm512_load_si512(Powers.Align));
      V g = _mm512_add_epi64(_mm512_mul_epu32(f[j], align),
                             _mm512_slli_epi64(_mm512_mul_epu32(_mm512_srli_epi64(f[j], 32), align), 32));
      V g8 = _mm512_srli_epi64(g, 8);
      V q = _mm512_cvttpd_epu64(_mm512_mul_pd(_mm512_cvtepu64_pd(g8), _mm512_set1_pd(1.0 / 390625)));
      V r = _mm512_sub_epi64(g8, _mm512_mul_epu32(q, Each(390625)));
      q = _mm512_mask_sub_epi64(q, _mm512_cmplt_epi64_mask(r, _mm512_setzero_si512()), q, one);
      q = _mm512_mask_add_epi64(q, _mm512_cmpge_epi64_mask(r, Each(390625)), q, one);
      h[j] = q;
      l[j] = _mm512_and_si512(_mm512_sub_epi32(g, _mm512_mullo_epi32(q, Each(100000000))), Each(0xFFFFFFFF));
    }
    Digits8(W);
    Digits8(h);
    Digits8(l);
    unsigned road16 = 0;
    for (int j = 0; j < Groups; ++j) {
      // The whole part's d digits; the fraction's length with its point, none when its
      // digits are all zeros: sixteen less the trailing zeros of its two words.
      V zeros = Each(0x3030303030303030ll), eight = Each(8);
      V lowZeros = _mm512_srli_epi64(_mm512_lzcnt_epi64(_mm512_xor_si512(l[j], zeros)), 3);
      V highZeros = _mm512_srli_epi64(_mm512_lzcnt_epi64(_mm512_xor_si512(h[j], zeros)), 3);
      V length = _mm512_mask_sub_epi64(_mm512_sub_epi64(Each(16), lowZeros), _mm512_cmpeq_epi64_mask(lowZeros, eight),
                                       eight, highZeros);
      length = _mm512_maskz_add_epi64(_mm512_test_epi64_mask(length, length), length, one);
      _mm512_store_si512(whole + 8 * j, _mm512_srlv_epi64(W[j], _mm512_slli_epi64(_mm512_sub_epi64(eight, d[j]), 3)));
      _mm512_store_si512(high + 8 * j, h[j]);
      _mm512_store_si512(low + 8 * j, l[j]);
      _mm512_store_si512(wholeLength + 8 * j, d[j]);
      _mm512_store_si512(fractionLength + 8 * j, length);
      _mm512_store_si512(sign + 8 * j, _mm512_srli_epi64(bits[j], 63));
      road16 |= (unsigned)road[j] << 8 * j;
    }
    int n = count - first < Lanes ? count - first : Lanes;
    for (int i = 0; i < n; ++i) {
      *p++ = ',';
      if (!(road16 >> i & 1)) {
        p = FormatG17(p, numbers[first + i]);
        continue;
      }
      // Each part's word in its place; the next part writes over what lies past its end.
      *p = '-';
      p += sign[i];
      Store(p, whole[i]);
      p += wholeLength[i];
      *p = '.';
      Store(p + 1, high[i]);
      Store(p + 9, low[i]);
      p += fractionLength[i];
    }
  }
  return p;
}
