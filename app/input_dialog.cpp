#include "app/input_dialog.h"

#include <cstring>

#include "platform/user.h"
#include "resources/resource_ids.h"

TInputDialog::TInputDialog(TWindow* parent, const char* templateName) : TDialog(parent, templateName) {
  std::memset(Fields, 0, sizeof Fields);
  for (int i = 0; i < AmountCount; ++i) new TEdit(this, IDC_FIRSTAMOUNT + i, AmountTextSize);
}

BOOL TInputDialog::CanClose() {
  for (int i = 0; i < AmountCount; ++i)
    GetDlgItemText(HWindow, IDC_FIRSTAMOUNT + i, Fields[i], AmountTextSize);
  if (const char* message = CheckAmounts(Fields)) {
    MessageBox(HWindow, message, "入力エラー", MB_OK);
    return FALSE;
  }
  return TRUE;
}
