// What each backend gives the kit's shared parts (kit.cpp).
#pragma once
#include "platform/kit.h"

// Makes app the application object that GetApplicationObject returns.
void RegisterApplication(TApplication* app);
// Shows a window's caption once the window exists (CP932).
void ShowCaption(TWindow* window, const char* caption);
// Makes the window system's window of a TWindow that has none yet, with the class the
// class step filled and the menu bar (nullptr for none); true once it exists.
struct MenuResource;
bool CreatePlatformWindow(TWindow* window, const TWindowClass& windowClass, const MenuResource* menuBar);
// Runs the window system's message loop until the main window has closed; the
// program's exit status.
int RunMessageLoop();
// Whether a dialog's edit control holds another text than the one it opened with.
bool EditTextChanged(HWND dialog, int id);

// The client area of a window with these attributes: its outer size less what the
// original platform's caption, thin border and menu bar take of it. Each backend makes
// its window around a client area of this size, whatever its own frame takes.
struct TClientSize {
  int Width, Height;
};
TClientSize ClientSizeOf(const TWindowAttr& attr);
