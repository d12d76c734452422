// The client area's context menu on Win32: the first popup of a menu resource as a real
// popup menu, its items greyed and its radio items checked as the owner says, on a right-click, Shift+F10 or the Menu key (WM_CONTEXTMENU). A command
// runs once the menu has closed, as a menu bar's command does.
#include "platform/win32/window.h"

void ShowContextMenu(PlatformWindow* window, int menuResource, int x, int y) {
  ::HWND hwnd = window->Hwnd;
  if (x == -1 && y == -1) {
    POINT corner{0, 0};
    ClientToScreen(hwnd, &corner);
    x = corner.x;
    y = corner.y;
  }
  ::HMENU menu = BuildMenu(menuResource, true);
  for (int i = 0, count = GetMenuItemCount(menu); i < count; ++i) {
    UINT id = GetMenuItemID(menu, i);
    if (id == (UINT)-1 || id == 0) continue;
    if (!window->Owner->CommandEnabled((int)id)) EnableMenuItem(menu, (UINT)i, MF_BYPOSITION | MF_GRAYED);
    if (window->Owner->CommandChecked((int)id)) CheckMenuItem(menu, (UINT)i, MF_BYPOSITION | MF_CHECKED);
  }
  UINT command = (UINT)TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, hwnd, nullptr);
  DestroyMenu(menu);
  if (command) PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}
