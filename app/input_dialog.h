// The input dialog "INPUTDATA": edits the five amounts and checks them on OK.
#pragma once
#include "engine/amounts.h"
#include "platform/kit.h"

class TInputDialog : public TDialog {
public:
  TInputDialog(TWindow* parent, const char* templateName);
  BOOL CanClose() override;

  TAmountTexts Fields;
};
