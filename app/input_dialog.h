// The input dialog "INPUTDATA": edits the five amounts and checks them on OK.
#pragma once
#include "app/preconditions.h"
#include "platform/kit.h"

class TInputDialog : public TDialog {
public:
  TInputDialog(TWindow* parent, const char* templateName);
  BOOL CanClose() override;

  char Fields[AmountCount][AmountTextSize];
};
