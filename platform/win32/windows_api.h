// windows.h beside the layer's program-facing headers, for the Win32 backend's files.
// Both name the same things with different types: the program's HWND, HDC, RECT, DWORD,
// COLORREF and the rest are the layer's own, and names such as TextOut, MessageBox or
// MB_OK are macros of windows.h. Here windows.h comes first, its macros of those names
// are dropped, and the program-facing headers are read with their clashing type names
// renamed (ProgramHwnd, ProgramHdc, ...), so that a file can call Win32 and define the
// layer's calls. Include this before anything else of the layer.
#pragma once
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <objbase.h>
#include <oleacc.h>
#include <wincodec.h>

// windows.h's macros under the names of the layer's calls and constants; the layer's
// constants have the same values.
#undef MessageBox
#undef wsprintf
#undef GetDlgItemText
#undef LoadIcon
#undef TextOut
#undef TRUE
#undef FALSE
#undef RGB
#undef MB_OK
#undef MB_YESNO
#undef MB_ICONQUESTION
#undef MB_ICONEXCLAMATION
#undef IDOK
#undef IDCANCEL
#undef IDYES
#undef IDNO
#undef TRANSPARENT
#undef OPAQUE
#undef PS_SOLID
#undef MFT_RADIOCHECK
#undef WS_POPUP
#undef WS_CHILD
#undef WS_VISIBLE
#undef WS_CAPTION
#undef WS_BORDER
#undef WS_VSCROLL
#undef WS_SYSMENU
#undef WS_THICKFRAME
#undef WS_GROUP
#undef WS_TABSTOP
#undef WS_MINIMIZEBOX
#undef WS_MAXIMIZEBOX
#undef WS_OVERLAPPEDWINDOW
#undef DS_MODALFRAME
#undef DS_SETFONT
#undef BS_PUSHBUTTON
#undef BS_DEFPUSHBUTTON
#undef SS_LEFT
#undef SS_CENTER
#undef SS_ICON
#undef ES_LEFT
#undef ES_AUTOHSCROLL
#undef LBS_NOTIFY
#undef LBS_SORT
#undef SW_HIDE
#undef SW_SHOWNORMAL
#undef SW_SHOWMINIMIZED
#undef SW_SHOWMAXIMIZED

#include "platform/win32/program_names.h"
#include "platform/types.h"
#include "platform/gdi.h"
#include "platform/kit.h"
#include "platform/user.h"
#include "platform/testing_drawing.h"
#include "platform/win32/windows_names.h"
