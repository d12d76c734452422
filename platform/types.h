// Handles, value types and constants of the window system as the program sees them.
// The numeric values are the ones stored resources and callers depend on.
#pragma once
#include <cstdint>

using BOOL = int;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using COLORREF = std::uint32_t;  // 0x00BBGGRR
using LPSTR = char*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Named apart from its alias so that a backend can hold it beside Win32's own RECT.
struct PlatformRect {
  int left, top, right, bottom;
};
using RECT = PlatformRect;

// Opaque handles; their structures live inside the platform layer.
struct PlatformWindow;
struct DeviceContext;
struct GdiObject;
struct IconResource;
struct PlatformInstance;
using HWND = PlatformWindow*;
using HDC = DeviceContext*;
using HGDIOBJ = GdiObject*;
using HBRUSH = GdiObject*;
using HPEN = GdiObject*;
using HICON = const IconResource*;
using HINSTANCE = PlatformInstance*;

constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) {
  return (COLORREF)((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// The system window colour: the class background of windows and the page of a picture.
constexpr COLORREF SystemWindowColor = RGB(255, 255, 255);

// Message box types and results.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Menu item types: an item of a group of radio items, one of which is checked.
constexpr UINT MFT_RADIOCHECK = 0x0200;

// Background modes and pen styles.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr int PS_SOLID = 0;

// Window styles.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
// The original platform gives a control's group and tab-stop bits to a top-level
// window's minimize and maximize boxes; stored styles mean one or the other by the kind
// of window, so the values are shared here too.
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD DS_MODALFRAME = 0x00000080;
constexpr DWORD DS_SETFONT = 0x00000040;

// Control styles used by the dialog templates.
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_ICON = 0x0003;
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;

// Show commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
