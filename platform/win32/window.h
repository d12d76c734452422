// Inside the Win32 backend: what stands behind a window handle of the program, and the
// services the kit's files share.
#pragma once
#include <map>
#include <string>

#include "platform/win32/handles.h"

struct PlatformWindow {
  TWindow* Owner = nullptr;
  ::HWND Hwnd = nullptr;
  // A main window's DPI, as Windows last gave it (at its making, then WM_DPICHANGED);
  // 0 for a dialog, whose drawing Windows scales itself.
  int Dpi = 0;
  ::HACCEL Accelerators = nullptr;  // the window's keys, or nullptr
  bool Fitting = false;             // its size is being fitted to its client area
  // A dialog's edit controls: the CP932 byte limit, the filter, and the last text that
  // kept to both (restored when a change breaks them).
  struct EditState {
    int MaxBytes = 0;
    TEdit::TFilter Filter = nullptr;
    std::wstring Accepted;   // the last text that kept to them
    DWORD SelStart = 0, SelEnd = 0;  // and its selection
    std::wstring Opened;     // the text the dialog opened with
  };
  bool Keeping = false;      // an edit's text is being put back
  std::map<int, EditState> Edits;

  // A dialog's handler of its controls' notifications beyond OK, Cancel and the edits'
  // changes (the file dialog's lists); true when it took the notification.
  bool (*Notify)(TDialog* dialog, int id, int code) = nullptr;

  // The kit's protected and private parts; the platform window is their friend.
  static void Paint(TWindow* owner, ProgramHdc dc) { owner->Paint(dc); }
  static void Setup(TDialog* dialog) { dialog->SetupWindow(); }
  static int EditCount(const TDialog* dialog) { return dialog->editCount_; }
  static TEdit* Edit(const TDialog* dialog, int i) { return dialog->edits_[i]; }
  static const DialogResource* Template(const TDialog* dialog) { return dialog->template_; }
};

// The DPI a window's drawing is scaled to: the main window's own, else the system's.
int WindowDpi(const PlatformWindow* window);
// One message of the program's loop: a key of the main window's accelerator table runs
// its command; anything else is translated and dispatched.
void DispatchProgramMessage(MSG& message);

// The real window of a program's window handle, or nullptr.
inline ::HWND RealWindow(ProgramHwnd window) { return window ? window->Hwnd : nullptr; }
// The module whose resources the executable carries (the icon, the version).
::HINSTANCE ProgramModule();
// A real menu of a menu resource: a menu bar, or with popupOnly the first popup alone
// (a context menu). The items' commands are their resource numbers.
::HMENU BuildMenu(int menuResource, bool popupOnly);
// The real icon of one of the program's icon resources, from the executable's own
// resources (ICON_1 there is the same picture).
::HICON RealIcon(ProgramHicon icon);

// Keeps an edit control's text within its CP932 byte limit and its filter after a
// change (typed or pasted); called on EN_CHANGE. A refused change rings the beep.
void KeepEditText(PlatformWindow* window, int id);
// The beep of an edit that refuses or leaves out what was entered, and how many have
// rung in this process (for the tests).
void RefusalBeep();
int BeepCount();

// The client area's context menu at a point (screen coordinates; -1, -1 for the
// keyboard's Shift+F10 or Menu key, which opens it at the client area's corner).
void ShowContextMenu(PlatformWindow* window, int menuResource, int x, int y);
// What WM_GETOBJECT answers for the client area: the accessible table.
LRESULT AccessibleClient(PlatformWindow* window, WPARAM wParam, LPARAM lParam);
