/*
 * Gives the flat-rate engine's inline bodies ordinary functions that take the law at run time. The
 * arithmetic stays in the engine's header, which SimulateFlatRateOf also uses, so a change there
 * reaches both.
 */
#include "engine/flat_rate_rules.h"

#include "engine/flat_rate_engine.h"

using namespace flat_rate_engine;

std::int64_t ProgressiveIncomeTax(std::int64_t taxableIncome) { return ProgressiveIncomeTaxOf(taxableIncome); }

TSaleTax SaleTax(const TFlatRateLaw& law, TTerm term, std::int64_t income, std::int64_t proceeds,
                 std::int64_t acquisitionCost, std::int64_t expenses) {
  return SaleTaxOf(law, term, income, proceeds, acquisitionCost, expenses);
}

// The law must satisfy NetRisesWithProceeds: the search's doubling and halving rely on it.
TProceedsTarget TargetProceeds(const TFlatRateLaw& law, TTerm term, std::int64_t income,
                               std::int64_t acquisitionCost, std::int64_t expenses, std::int64_t desiredNet) {
  return TargetProceedsOf(law, term, income, acquisitionCost, expenses, desiredNet);
}

TSimulation SimulateFlatRate(const TFlatRateLaw& law, double income, double proceeds, double acquisitionCost,
                             double expenses, double desiredNet) {
  return SimulateOf(law, income, proceeds, acquisitionCost, expenses, desiredNet);
}
