// The parts of a dialog (kit_dialog.cpp) that the file dialog builds on.
#pragma once

class QDialog;
class QObject;
class QValidator;
class QWidget;
class TDialog;
struct DialogResource;
struct PlatformWindow;

// A validator that refuses, as it is typed or pasted, a text that CP932 cannot hold or
// that would take more than maxBytes.
QValidator* NewCp932Validator(int maxBytes, QObject* parent);

// Builds a dialog frame with the controls of a template for a TDialog; the frame's
// buttons 1 and 2 call Ok and Cancel, others the dialog's Command. Fills the window's
// control map. The caller runs it with exec().
QDialog* BuildDialogFrame(TDialog* dialog, const DialogResource& resource, PlatformWindow* window,
                          QWidget* parent);
