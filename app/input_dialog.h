// The input dialog "INPUTDATA": edits the five amounts and checks them on OK.
#pragma once
#include "engine/amounts.h"
#include "platform/kit.h"

// The caption of the input check's refusals, in the dialog and in the results command.
extern const char InputErrorCaption[];  // "入力エラー"

class TInputDialog : public TDialog {
public:
  TInputDialog(TWindow* parent, const char* templateName);
  BOOL CanClose() override;

  TAmountTexts Fields;
};
