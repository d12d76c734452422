#include "app/input_dialog.h"

#include <cstring>

#include "app/tax_window.h"
#include "platform/user.h"

namespace {
constexpr int SummarySize = 110;
// Each label is 13 bytes; the full-width spaces line up the equals signs.
const char* const SummaryLabels[AmountCount] = {"総所得金額 = ", "譲渡収入　 = ", "取得費　　 = ",
                                                "譲渡費用　 = ", "希望手取額 = "};
}  // namespace

TInputDialog::TInputDialog(TWindow* parent, const char* templateName) : TDialog(parent, templateName) {
  std::memset(Fields, 0, sizeof Fields);
  for (int i = 0; i < AmountCount; ++i) new TEdit(this, 101 + i, AmountTextSize);
}

BOOL TInputDialog::CanClose() {
  for (int i = 0; i < AmountCount; ++i) GetDlgItemText(HWindow, 101 + i, Fields[i], AmountTextSize);
  if (const char* message = CheckAmounts(Fields)) {
    MessageBox(HWindow, message, "入力エラー", MB_OK);
    return FALSE;
  }
  return TRUE;
}

void TTaxWindow::EditPreconditions() {
  auto* dialog = new TInputDialog(this, "INPUTDATA");
  dialog->TransferBuffer = Preconditions;
  if (GetApplication()->ExecDialog(dialog) != IDOK) return;
  ShowInputSummary();
  Modified = 1;
}

void TTaxWindow::ShowInputSummary() {
  char summary[SummarySize];
  summary[0] = 0;
  for (int i = 0; i < AmountCount; ++i) {
    if (i > 0) std::strncat(summary, "\n", sizeof summary - std::strlen(summary) - 1);
    std::strncat(summary, SummaryLabels[i], sizeof summary - std::strlen(summary) - 1);
    std::strncat(summary, Preconditions[i], sizeof summary - std::strlen(summary) - 1);
  }
  MessageBox(HWindow, summary, "入力情報", MB_OK);
}
