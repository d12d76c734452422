// Inside the platform layer: what a window's client widget gets beside its picture,
// installed by the window once its client widget exists.
#pragma once

struct PlatformWindow;

// The context menu of the first popup of a menu resource, on a right-click in the
// client area, Shift+F10 or the Menu key.
void InstallContextMenu(PlatformWindow* window, int menuResource);
// The client area as the accessible table its owner describes (TWindow::DescribeClient).
void InstallAccessibleClient(PlatformWindow* window);
