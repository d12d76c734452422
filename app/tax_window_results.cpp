// The results command of the main window: the simulation on the stored preconditions,
// then the sheet, the flag and the table.
#include "app/tax_window.h"
#include "engine/simulation.h"
#include "platform/accessible.h"

void TTaxWindow::CalculateResults() { StoreResults(Simulate(Preconditions).Figures); }

void TTaxWindow::StoreResults(const double (&figures)[SlotCount]) {
  FillResultSheet(ResultSheet, figures);
  NoResults = 0;
  ShowResultTable();
  ClientTableChanged(HWindow);  // a screen reader announces the new figures
}
