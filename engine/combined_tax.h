// The seven-band progressive schedule on which the short-term rule rests.
#pragma once

// The tax of one amount (thousands of yen) in the quick-calculation form
// rate x amount - subtracted amount. The bands are tested from the top down with
// strict comparisons, so an amount exactly at a limit belongs to the lower band;
// below 1600, zero and negative amounts included, the tax is 15 % of the amount.
// Defined here so that the searches, which evaluate it in every iteration, inline it.
inline double CombinedTax(double x) {
  if (x > 20000) return (x * 0.65) - 4255;
  if (x > 10000) return (x * 0.55) - 2255;
  if (x > 6000) return (x * 0.45) - 1255;
  if (x > 5500) return (x * 0.35) - 655;
  if (x > 3000) return (x * 0.3) - 380;
  if (x > 1600) return (x * 0.2) - 80;
  return x * 0.15;
}
