// Inside the platform layer: what stands behind a window handle.
#pragma once
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <map>
#include <vector>

#include "platform/kit.h"

struct PlatformWindow {
  TWindow* Owner = nullptr;
  QPointer<QWidget> Widget;        // the top-level widget (main frame or dialog)
  QPointer<QWidget> Client;        // the widget that shows the retained surface
  QImage Surface;                  // the retained client surface
  COLORREF Background = SystemWindowColor;
  std::map<int, QPointer<QWidget>> Controls;  // dialog controls by id

  // A paint request: class background, then the owner's paint on a fresh context.
  void PaintRequest();
  // The paint hook is protected in TWindow; the platform window is its friend.
  static void Paint(TWindow* owner, HDC dc) { owner->Paint(dc); }
};

QIcon IconFrom(HICON icon);
// Fills a menu with the items of a popup resource; a chosen item runs the owner's
// command through a timer of context once the menu has closed.
class QMenu;
struct PopupResource;
void FillMenu(QMenu* menu, const PopupResource& popup, TWindow* owner, QObject* context);
// A validator that refuses, as it is typed or pasted, a text that CP932 cannot hold or
// that would take more than maxBytes.
class QValidator;
QValidator* NewCp932Validator(int maxBytes, QObject* parent);

// Builds a dialog frame with the controls of a template for a TDialog; the frame's
// buttons 1 and 2 call Ok and Cancel, others the dialog's Command. Fills the window's
// control map. The caller runs it with exec().
class QDialog;
QDialog* BuildDialogFrame(TDialog* dialog, const DialogResource& resource, PlatformWindow* window,
                          QWidget* parent);
// Answers a dialog's mnemonic keys over its controls (in template order; a static
// text's mnemonic reaches its buddy), as the original dialog manager searches them.
void InstallDialogMnemonics(QDialog* frame, const std::vector<QWidget*>& controls);
