// The seven-band progressive schedule on which the short-term rule rests.
#pragma once
#include <iterator>
#include <limits>
#include <type_traits>

// One band: for an amount above Above, the tax is Rate x amount - Subtracted
// (the quick-calculation form of a progressive table, in thousands of yen).
struct TTaxBand {
  double Above;
  double Rate;
  double Subtracted;
};

// A band's rate applies to amounts over its limit, so an amount exactly at a limit
// belongs to the lower band (strict comparisons, from the top down); the lowest band
// takes every other amount, zero and negative ones included. The subtracted amounts
// make the schedule continuous.
inline constexpr TTaxBand CombinedTaxBands[] = {
    {20000, 0.65, 4255}, {10000, 0.55, 2255}, {6000, 0.45, 1255}, {5500, 0.35, 655},
    {3000, 0.3, 380},    {1600, 0.2, 80},     {-std::numeric_limits<double>::infinity(), 0.15, 0},
};

// Defined here so that the searches, which evaluate it in every iteration, inline it.
inline double CombinedTax(double x) {
  for (const TTaxBand& band : CombinedTaxBands)
    if (x > band.Above) return (x * band.Rate) - band.Subtracted;
  return x * 0.15;  // not reached for any finite amount
}

// The same schedule lane by lane for a vector of amounts: each lane takes the rate and
// the subtracted amount of the highest band its amount is above, the band the loop
// above meets first.
template <class V>
  requires(!std::is_arithmetic_v<V>)
inline V CombinedTax(V x) {
  constexpr int bands = (int)std::size(CombinedTaxBands);
  V rate = V{} + CombinedTaxBands[bands - 1].Rate;
  V subtracted = V{} + CombinedTaxBands[bands - 1].Subtracted;
#pragma GCC unroll 8
  for (int i = bands - 2; i >= 0; --i) {
    auto above = x > CombinedTaxBands[i].Above;
    rate = above ? V{} + CombinedTaxBands[i].Rate : rate;
    subtracted = above ? V{} + CombinedTaxBands[i].Subtracted : subtracted;
  }
  return (x * rate) - subtracted;
}
