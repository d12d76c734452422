// A dialog's mnemonic keys (kit_dialog_mnemonics.cpp).
#pragma once
#include <vector>

class QDialog;
class QWidget;

// Answers a dialog's mnemonic keys over its controls (in template order; a static
// text's mnemonic reaches its buddy), as the original dialog manager searches them.
void InstallDialogMnemonics(QDialog* frame, const std::vector<QWidget*>& controls);
