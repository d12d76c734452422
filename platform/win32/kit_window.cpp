// TWindow on Win32: a window class registered by the window's class step, the window
// made with CreateWindowExW in the window's style and position around a client area of
// the program's size (at the window's DPI, whatever the system's caption, frame and menu
// bar take), the menu resource as a real menu bar, the accelerator table, and a window
// procedure that hands paints (on BeginPaint's device context), commands, the close
// query and the context menu to the window.
#include "platform/win32/window.h"

#include <cstring>
#include <vector>

#include "platform/fault.h"
#include "platform/common/kit_backend.h"
#include "platform/resource.h"
#include "platform/win32/text.h"

namespace {

constexpr wchar_t WindowClassName[] = L"TaxAppWindow";

PlatformWindow* WindowOf(::HWND hwnd) { return reinterpret_cast<PlatformWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

// Sizes a window so that its client area is the program's at the window's DPI: first by
// the system's metrics for its style and menu, then by what the client area really is,
// which differs where the menu bar wraps onto more lines than the metrics count. A
// minimized or maximized window keeps its size; it is fitted again when it is restored.
void FitClientArea(PlatformWindow* window) {
  ::HWND hwnd = window->Hwnd;
  if (!hwnd || window->Fitting || IsIconic(hwnd) || IsZoomed(hwnd)) return;
  window->Fitting = true;
  const TClientSize size = ClientSizeOf(window->Owner->Attr);
  const int dpi = WindowDpi(window);
  const int width = MulDiv(size.Width, dpi, DrawingDpi), height = MulDiv(size.Height, dpi, DrawingDpi);
  RECT outer{0, 0, width, height};
  AdjustWindowRectExForDpi(&outer, (DWORD)GetWindowLongW(hwnd, GWL_STYLE), GetMenu(hwnd) != nullptr,
                           (DWORD)GetWindowLongW(hwnd, GWL_EXSTYLE), (UINT)dpi);
  constexpr UINT Resize = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top, Resize);
  for (int round = 0; round < 3; ++round) {
    RECT client, frame;
    GetClientRect(hwnd, &client);
    const int wider = width - client.right, taller = height - client.bottom;
    if (wider == 0 && taller == 0) break;
    GetWindowRect(hwnd, &frame);
    SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left + wider, frame.bottom - frame.top + taller, Resize);
  }
  window->Fitting = false;
}

// The window's keys as a real accelerator table: Ctrl and a letter, each a command.
::HACCEL BuildAccelerators(int tableResource) {
  const AcceleratorTableResource* table = FindAcceleratorResource(tableResource);
  if (!table) PlatformFault("accelerator table %d is not among the resources", tableResource);
  std::vector<ACCEL> keys;
  for (int i = 0; i < table->Count; ++i) {
    const AcceleratorResource& key = table->Keys[i];
    if (key.Letter < 'A' || key.Letter > 'Z')
      PlatformFault("accelerator table %d: '%c' is not a capital letter", tableResource, key.Letter);
    keys.push_back({FVIRTKEY | FCONTROL, (WORD)key.Letter, (WORD)key.Command});
  }
  return CreateAcceleratorTableW(keys.data(), (int)keys.size());
}

LRESULT CALLBACK WindowProcedure(::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* window = static_cast<PlatformWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    window->Hwnd = hwnd;
    window->Dpi = (int)GetDpiForWindow(hwnd);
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
      context.Dpi = WindowDpi(window);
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
    case WM_DPICHANGED: {
      // Moved to a monitor of another DPI, or its scale changed: the drawing is scaled
      // to the new DPI, in the place Windows suggests.
      window->Dpi = HIWORD(wParam);
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      FitClientArea(window);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
      // The caption's, the frame's or the menu bar's metrics may have changed.
      FitClientArea(window);
      break;
    case WM_SIZE:
      if (wParam == SIZE_RESTORED) FitClientArea(window);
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

int WindowDpi(const PlatformWindow* window) {
  if (window && window->Dpi > 0) return window->Dpi;
  return (int)GetDpiForSystem();
}

void DispatchProgramMessage(MSG& message) {
  TApplication* app = GetApplicationObject();
  PlatformWindow* main = app && app->MainWindow ? app->MainWindow->HWindow : nullptr;
  if (main && main->Hwnd && main->Accelerators && TranslateAcceleratorW(main->Hwnd, main->Accelerators, &message))
    return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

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
    if (HWindow->Accelerators) DestroyAcceleratorTable(HWindow->Accelerators);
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

bool CreatePlatformWindow(TWindow* owner, const TWindowClass& windowClass, const MenuResource* menuBar) {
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
  window->Owner = owner;
  owner->HWindow = window;
  const TWindowAttr& attr = owner->Attr;
  ::HMENU menu = menuBar ? BuildMenu(attr.Menu, false) : nullptr;
  // Made at the system's DPI for its client area, then fitted at its own DPI.
  const TClientSize size = ClientSizeOf(attr);
  const UINT systemDpi = GetDpiForSystem();
  RECT outer{0, 0, MulDiv(size.Width, (int)systemDpi, DrawingDpi), MulDiv(size.Height, (int)systemDpi, DrawingDpi)};
  AdjustWindowRectExForDpi(&outer, attr.Style, menu != nullptr, 0, systemDpi);
  ::HWND hwnd = CreateWindowExW(0, WindowClassName, WideFromCp932(owner->Title).c_str(), attr.Style, attr.X, attr.Y,
                                outer.right - outer.left, outer.bottom - outer.top,
                                owner->Parent ? RealWindow(owner->Parent->HWindow) : nullptr, menu, wc.hInstance,
                                window);
  if (!hwnd) {
    owner->HWindow = nullptr;
    delete window;
    if (menu) DestroyMenu(menu);
    return false;
  }
  if (attr.Accelerators) window->Accelerators = BuildAccelerators(attr.Accelerators);
  FitClientArea(window);
  return true;
}

void TWindow::Show(int cmdShow) {
  if (!HWindow || !HWindow->Hwnd) return;
  ShowWindow(HWindow->Hwnd, cmdShow);
  UpdateWindow(HWindow->Hwnd);
}
