// Today's law for sales of land and buildings from 2025-01-01 to 2026-12-31: separate
// taxation at flat rates, computed in whole yen so that every cut of the law is exact.
// The five amounts come in thousands of yen; each figure leaves as yen / 1000.0.
#pragma once
#include <cstdint>

#include "engine/simulation.h"

enum class TTerm { Short, Long };

// The tax of one sale, in yen, component by component.
struct TTax2025 {
  std::int64_t Gain;            // proceeds - allowed cost - expenses, cut toward zero to 1,000 yen
  std::int64_t IncomeTax;       // the term's rate on the gain, with the minimum tax's part
  std::int64_t MinimumTax;      // the part of IncomeTax that the minimum tax adds
  std::int64_t Reconstruction;  // 2.1 % of IncomeTax, cut to the yen
  std::int64_t National;        // IncomeTax + Reconstruction, cut to 100 yen
  std::int64_t Municipal;       // resident tax of the municipality, cut to 100 yen
  std::int64_t Prefectural;     // resident tax of the prefecture, cut to 100 yen
  std::int64_t Tax;             // National + Municipal + Prefectural
};

// The tax of a sale; income is the seller's other taxable income, which only the
// minimum tax looks at. A gain of 0 or less bears no tax.
TTax2025 Tax2025(TTerm term, std::int64_t income, std::int64_t proceeds, std::int64_t acquisitionCost,
                 std::int64_t expenses);

// The income tax of a taxable income by the quick-calculation table; 0 for 0 or less.
std::int64_t ProgressiveIncomeTax2025(std::int64_t taxableIncome);

// The smallest whole-thousand proceeds, 0 or more, whose net amount reaches the desired
// one (all in yen), and how many net amounts the search looked at.
struct TTarget2025 {
  std::int64_t Proceeds;
  int Evaluations;
};
TTarget2025 Target2025(TTerm term, std::int64_t income, std::int64_t acquisitionCost, std::int64_t expenses,
                       std::int64_t desiredNet);

// The 22 figures of the five amounts (whole thousands of yen, as AmountFromText gives
// them) under these rules; both targets are always searched.
TSimulation Simulate2025(double income, double proceeds, double acquisitionCost, double expenses,
                         double desiredNet);
