// The results command of the main window: the input check on the stored preconditions,
// then the simulation by the window's rule set, the sheet, the flag and the table.
#include <cstring>

#include "app/input_dialog.h"
#include "app/tax_window.h"
#include "engine/simulation.h"
#include "platform/accessible.h"
#include "platform/user.h"
#include "resources/amount_texts.h"

void TTaxWindow::CalculateResults() {
  // Texts that did not come through the dialog's OK (a file's, or none yet) are
  // computed only once they pass its check: a text that is not an amount would give a
  // figure nobody typed.
  if (TAmountCheck check = CheckAmounts(Preconditions); check.Fault != TAmountFault::None) {
    MessageBox(HWindow, AmountCheckMessage(check), InputErrorCaption, MB_OK);
    return;
  }
  std::memcpy(ResultAmounts, Preconditions, sizeof ResultAmounts);
  StoreResults(Simulate(ResultAmounts, Rules).Figures);
}

void TTaxWindow::StoreResults(const double (&figures)[SlotCount]) {
  FillResultSheet(ResultSheet, figures);
  NoResults = 0;
  ShowResultTable();
  ClientTableChanged(HWindow);  // a screen reader announces the new figures
}
