// What each backend gives the kit's shared parts (kit_common.cpp).
#pragma once
#include "platform/kit.h"

// Makes app the application object that GetApplicationObject returns.
void RegisterApplication(TApplication* app);
// Shows a window's caption once the window exists (CP932).
void ShowCaption(TWindow* window, const char* caption);

// The client area of a window with these attributes: its outer size less what the
// original platform's caption, thin border and menu bar take of it. Each backend makes
// its window around a client area of this size, whatever its own frame takes.
struct TClientSize {
  int Width, Height;
};
TClientSize ClientSizeOf(const TWindowAttr& attr);
