// The results command of the main window: the simulation on the stored preconditions,
// then the sheet, the flag and the table.
#include "app/tax_window.h"
#include "engine/simulation.h"

void TTaxWindow::CalculateResults() {
  double income = AmountFromText(Preconditions[0]);
  double proceeds = AmountFromText(Preconditions[1]);
  double acquisitionCost = AmountFromText(Preconditions[2]);
  double expenses = AmountFromText(Preconditions[3]);
  double desiredNet = AmountFromText(Preconditions[4]);
  TSimulation result = Simulate(income, proceeds, acquisitionCost, expenses, desiredNet);
  StoreResults(result.Figures);
}

void TTaxWindow::StoreResults(const double (&figures)[SlotCount]) {
  FillResultSheet(ResultSheet, figures);
  NoResults = 0;
  ShowResultTable();
}
