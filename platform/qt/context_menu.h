// The client area's context menu (context_menu.cpp), installed by the window once its
// client widget exists.
#pragma once

struct PlatformWindow;

// The context menu of the first popup of a menu resource, on a right-click in the
// client area, Shift+F10 or the Menu key.
void InstallContextMenu(PlatformWindow* window, int menuResource);
