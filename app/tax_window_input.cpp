// The Input command of the main window: the input dialog on the preconditions, then the
// input summary.
#include <cstring>

#include "app/input_dialog.h"
#include "app/tax_window.h"
#include "platform/user.h"
#include "resources/resource_ids.h"
#include "views/input_summary.h"

namespace {

constexpr int SummarySize = 110;

}  // namespace

void TTaxWindow::EditPreconditions() {
  auto* dialog = new TInputDialog(this, InputTemplate);
  dialog->TransferBuffer = Preconditions;
  if (GetApplication()->ExecDialog(dialog) != IDOK) return;
  // An accepted amount is kept without its blanks: its value is the same, and the file
  // then reads back the same bytes.
  for (auto& text : Preconditions) TrimAmountText(text);
  ShowInputSummary();
  Modified = 1;
}

void TTaxWindow::ShowInputSummary() {
  char summary[SummarySize];
  summary[0] = 0;
  for (int i = 0; i < AmountCount; ++i) {
    if (i > 0) std::strncat(summary, "\n", sizeof summary - std::strlen(summary) - 1);
    std::strncat(summary, SummaryLine(Preconditions, i).c_str(), sizeof summary - std::strlen(summary) - 1);
  }
  MessageBox(HWindow, summary, "入力情報", MB_OK);
}
