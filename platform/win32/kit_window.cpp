// TWindow on Win32: a window class registered by the window's class step, the window
// made with CreateWindowExW in the window's style, position and size, the menu resource
// as a real menu bar, and a window procedure that hands paints (on BeginPaint's device
// context), commands, the close query and the context menu to the window.
#include "platform/win32/window.h"

#include <cstring>

#include "platform/fault.h"
#include "platform/kit_backend.h"
#include "platform/resource.h"
#include "platform/win32/text.h"

namespace {

constexpr wchar_t WindowClassName[] = L"TaxAppWindow";

PlatformWindow* WindowOf(::HWND hwnd) { return reinterpret_cast<PlatformWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

LRESULT CALLBACK WindowProcedure(::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* window = static_cast<PlatformWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    window->Hwnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  PlatformWindow* window = WindowOf(hwnd);
  if (!window || !window->Owner) return DefWindowProcW(hwnd, message, wParam, lParam);
  TWindow* owner = window->Owner;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      ::HDC hdc = BeginPaint(hwnd, &paint);
      DeviceContext context{hdc, hwnd, true, nullptr, nullptr};
      PlatformWindow::Paint(owner, &context);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_COMMAND:
      // Menu items and accelerators alike; every command is always available.
      if (HIWORD(wParam) == 0 || HIWORD(wParam) == 1) owner->Command(LOWORD(wParam));
      return 0;
    case WM_CLOSE:
      // The system menu's Close, Alt+F4 and the Exit command all come here.
      if (owner->CanClose()) DestroyWindow(hwnd);
      return 0;
    case WM_QUERYENDSESSION:
      // Windows is ending the session: the close query decides whether it may.
      return owner->CanClose() ? TRUE : FALSE;
    case WM_CONTEXTMENU:
      if (owner->Attr.ContextMenu) {
        ShowContextMenu(window, owner->Attr.ContextMenu, (short)LOWORD(lParam), (short)HIWORD(lParam));
        return 0;
      }
      break;
    case WM_GETOBJECT:
      if (LRESULT result = AccessibleClient(window, wParam, lParam)) return result;
      break;
    case WM_DESTROY:
      window->Hwnd = nullptr;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      if (GetApplicationObject() && GetApplicationObject()->MainWindow == owner) PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

::HINSTANCE ProgramModule() { return GetModuleHandleW(nullptr); }

::HMENU BuildMenu(int menuResource, bool popupOnly) {
  const MenuResource* menu = FindMenuResource(menuResource);
  if (!menu) PlatformFault("menu %d is not among the resources", menuResource);
  ::HMENU bar = popupOnly ? nullptr : CreateMenu();
  for (int i = 0; i < menu->Count; ++i) {
    const PopupResource& popup = menu->Popups[i];
    ::HMENU items = CreatePopupMenu();
    for (int j = 0; j < popup.Count; ++j) {
      const MenuItemResource& item = popup.Items[j];
      if (!item.Text)
        AppendMenuW(items, MF_SEPARATOR, 0, nullptr);
      else
        AppendMenuW(items, MF_STRING, (UINT_PTR)item.Command, WideFromCp932(item.Text).c_str());
      if (item.Type & MFT_RADIOCHECK) {
        // One of a group of radio items: checked, it shows a bullet.
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE;
        info.fType = MFT_STRING | MFT_RADIOCHECK;
        SetMenuItemInfoW(items, (UINT)j, TRUE, &info);
      }
    }
    if (popupOnly) return items;
    // The help break: this popup and those after it stand at the right end of the bar.
    UINT flags = MF_POPUP | MF_STRING | (popup.HelpBreak ? MF_HELP : 0);
    AppendMenuW(bar, flags, (UINT_PTR)items, WideFromCp932(popup.Text).c_str());
  }
  return bar;
}

::HICON RealIcon(ProgramHicon icon) {
  if (!icon) return nullptr;
  return LoadIconW(ProgramModule(), WideFromCp932(icon->Name).c_str());
}

TWindow::~TWindow() {
  if (HWindow) {
    if (HWindow->Hwnd) {
      SetWindowLongPtrW(HWindow->Hwnd, GWLP_USERDATA, 0);
      DestroyWindow(HWindow->Hwnd);
    }
    delete HWindow;
  }
  delete[] Title;
}

void ShowCaption(TWindow* window, const char* caption) {
  if (window->HWindow && window->HWindow->Hwnd) SetWindowTextW(window->HWindow->Hwnd, WideFromCp932(caption).c_str());
}

void TWindow::CloseWindow() {
  if (HWindow && HWindow->Hwnd) SendMessageW(HWindow->Hwnd, WM_CLOSE, 0, 0);
}

bool TWindow::Create() {
  if (HWindow) return true;
  TWindowClass windowClass;
  GetWindowClass(windowClass);
  // The class as the kit fills it: the whole client area redrawn when the width or the
  // height changes, the arrow cursor, the system window colour, no class menu; the
  // icon of the class step.
  WNDCLASSW wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = WindowProcedure;
  wc.hInstance = ProgramModule();
  wc.hIcon = RealIcon(windowClass.Icon);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = (::HBRUSH)(COLOR_WINDOW + 1);
  wc.lpszClassName = WindowClassName;
  UnregisterClassW(WindowClassName, wc.hInstance);  // a window made again registers again
  if (!RegisterClassW(&wc)) PlatformFault("the window class cannot be registered (error %lu)", GetLastError());

  auto* window = new PlatformWindow;
  window->Owner = this;
  HWindow = window;
  ::HMENU menu = Attr.Menu ? BuildMenu(Attr.Menu, false) : nullptr;
  ::HWND hwnd = CreateWindowExW(0, WindowClassName, WideFromCp932(Title).c_str(), Attr.Style, Attr.X, Attr.Y, Attr.W,
                                Attr.H, Parent ? RealWindow(Parent->HWindow) : nullptr, menu, wc.hInstance, window);
  if (!hwnd) {
    HWindow = nullptr;
    delete window;
    if (menu) DestroyMenu(menu);
    return false;
  }
  return true;
}

void TWindow::Show(int cmdShow) {
  if (!HWindow || !HWindow->Hwnd) return;
  ShowWindow(HWindow->Hwnd, cmdShow);
  UpdateWindow(HWindow->Hwnd);
}
