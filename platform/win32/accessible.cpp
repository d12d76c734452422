// Assistive technology on Win32. The client area answers WM_GETOBJECT with Windows'
// standard accessible object of a window (the default handling), named by the window's
// caption; the table of figures is not yet offered as an IAccessible of its own.
#include "platform/win32/window.h"

#include "platform/accessible.h"

LRESULT AccessibleClient(PlatformWindow*, WPARAM, LPARAM) { return 0; }

void ClientTableChanged(ProgramHwnd window) {
  if (window && window->Hwnd) NotifyWinEvent(EVENT_OBJECT_REORDER, window->Hwnd, OBJID_CLIENT, CHILDID_SELF);
}
