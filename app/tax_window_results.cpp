// The results command of the main window: the simulation on the stored preconditions,
// then the sheet, the flag and the table.
#include <cstring>

#include "app/tax_window.h"
#include "engine/simulation.h"
#include "platform/accessible.h"

void TTaxWindow::CalculateResults() {
  std::memcpy(ResultAmounts, Preconditions, sizeof ResultAmounts);
  StoreResults(Simulate(ResultAmounts, Rules).Figures);
}

void TTaxWindow::StoreResults(const double (&figures)[SlotCount]) {
  FillResultSheet(ResultSheet, figures);
  NoResults = 0;
  ShowResultTable();
  ClientTableChanged(HWindow);  // a screen reader announces the new figures
}
