#include "app/input_dialog.h"

#include <cstring>

#include "platform/user.h"
#include "resources/amount_texts.h"
#include "resources/resource_ids.h"

const char InputErrorCaption[] = "入力エラー";

TInputDialog::TInputDialog(TWindow* parent, const char* templateName) : TDialog(parent, templateName) {
  std::memset(Fields, 0, sizeof Fields);
  // Full-width digits and signs from an input method become ASCII as they are entered.
  for (int i = 0; i < AmountCount; ++i) new TEdit(this, IDC_FIRSTAMOUNT + i, AmountTextSize, NormalizeAmountText);
}

BOOL TInputDialog::CanClose() {
  for (int i = 0; i < AmountCount; ++i)
    GetDlgItemText(HWindow, IDC_FIRSTAMOUNT + i, Fields[i], AmountTextSize);
  TAmountCheck check = CheckAmounts(Fields);
  if (check.Fault != TAmountFault::None) {
    MessageBox(HWindow, AmountCheckMessage(check), InputErrorCaption, MB_OK);
    // The failing field takes the focus with its text selected, ready to be typed over.
    SetDlgItemFocus(HWindow, IDC_FIRSTAMOUNT + check.Field);
    return FALSE;
  }
  return TRUE;
}
