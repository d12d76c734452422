/*
 * Works out both taxes for the given proceeds directly, then searches for proceeds that leave the
 * desired net amount, each pass correcting them by the previous pass's miss. The grouping of the
 * arithmetic matters, because SameSimulation compares bits.
 */
#include "tests/engine/reference_simulation.h"

#include <cstring>

#include "engine/combined_tax.h"

namespace {

double Larger(double a, double b) { return a > b ? a : b; }

double Cost(double p, double acquisitionCost) { return Larger(0.05 * p, acquisitionCost); }

// incomeTax: the combined tax of the income alone.
double ShortTax(double gain, double income, double incomeTax) {
  return Larger(0.52 * gain, (CombinedTax(income + (gain - 500)) - incomeTax) * 1.1);
}

bool Ends(double step) { return step >= -0.0001 && step <= 0.0001; }

double Distance(double a, double b) { return a > b ? a - b : b - a; }

}  // namespace

TSimulation ReferenceSimulate(double income, double proceeds, double acquisitionCost,
                              double expenses, double desiredNet) {
  TSimulation r{};
  double* f = r.Figures;
  const double incomeTax = CombinedTax(income);
  f[0] = (proceeds - Cost(proceeds, acquisitionCost)) - expenses;
  f[1] = f[6] = proceeds;
  f[2] = f[7] = f[12] = f[18] = expenses;
  f[3] = ShortTax(f[0], income, incomeTax);
  f[4] = (proceeds - expenses) - f[3];
  f[5] = f[0] != 0 ? f[0] - 1000 : 0;
  // A gain of exactly 0 stays 0 instead of becoming -1000.
  f[8] = 0.39 * f[5];
  f[9] = (proceeds - expenses) - f[8];
  f[15] = f[21] = desiredNet;

  double p = 0, step = 0, net = 0, gain = 0, tax = 0;
  // A zero step alone does not end the search: with desired net 1000 and no costs, the third pass
  // has step 0 at proceeds 2000 but net 1506.
  do {
    ++r.ShortIterations;
    gain = (p - Cost(p, acquisitionCost)) - expenses;
    // The gain above comes from the proceeds before this step; swapping the two lines would change
    // figures and counts.
    p = p - step;
    step = net - desiredNet;
    tax = ShortTax(gain, income, incomeTax);
    net = (p - expenses) - tax;
  } while (!(Ends(step) && Distance(net, desiredNet) < 0.5));
  f[10] = gain, f[11] = p, f[13] = tax, f[14] = net;

  // Without expenses, slots 16, 17, 19, 20 and LongIterations keep their initial 0.
  if (expenses != 0) {
    p = step = net = gain = tax = 0;
    do {
      ++r.LongIterations;
      gain = ((p - Cost(p, acquisitionCost)) - expenses) - 1000;
      p = p - step;
      step = net - desiredNet;
      tax = 0.39 * gain;
      net = (p - expenses) - tax;
    } while (!(Ends(step) && Distance(net, desiredNet) < 0.5));
    f[16] = gain, f[17] = p, f[19] = tax, f[20] = net;
  }
  return r;
}

bool SameSimulation(const TSimulation& a, const TSimulation& b) {
  // Unlike ==, memcmp tells 0.0 from -0.0.
  return std::memcmp(a.Figures, b.Figures, sizeof a.Figures) == 0 &&
         a.ShortIterations == b.ShortIterations && a.LongIterations == b.LongIterations;
}
