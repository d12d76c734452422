// Window-system services on Win32: the program's CP932 texts go to the W calls as
// UTF-16 (MessageBoxW, GetDlgItemTextW), so Japanese shows on every language edition
// of Windows, not only where the system code page is 932.
#include "platform/win32/window.h"

#include <cstdarg>
#include <cstring>

#include "cp932/bytes.h"
#include "platform/fault.h"
#include "platform/resource.h"
#include "platform/win32/text.h"

int MessageBox(ProgramHwnd owner, const char* text, const char* caption, UINT type) {
  return MessageBoxW(RealWindow(owner), WideFromCp932(text ? text : "").c_str(),
                     WideFromCp932(caption ? caption : "").c_str(), type);
}

namespace {

// Writes all of the bytes to a handle of a file or a pipe.
bool WriteAllTo(HANDLE handle, const std::string& bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    DWORD wrote = 0;
    if (!WriteFile(handle, bytes.data() + at, (DWORD)(bytes.size() - at), &wrote, nullptr) || wrote == 0) return false;
    at += wrote;
  }
  return true;
}

}  // namespace

// A window program has no console of its own: its standard handles are those the
// starting program gave it (a file or a pipe: UTF-8 bytes, as taxapp-cli writes), else
// the console of the program that started it, else none, and then a message box.
bool WriteProgramText(const char* text, bool error) {
  const std::wstring wide = WideFromCp932(text ? text : "");
  HANDLE handle = GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  if (handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_CHAR &&
      GetFileType(handle) != FILE_TYPE_UNKNOWN)
    return WriteAllTo(handle, Utf8FromWide(wide));
  if (GetConsoleWindow() || AttachConsole(ATTACH_PARENT_PROCESS)) {
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    if (console != INVALID_HANDLE_VALUE) {
      // A console takes the text's lines with carriage returns.
      std::wstring lines;
      for (wchar_t c : wide) (c == L'\n' ? lines += L"\r\n" : lines += c);
      DWORD wrote = 0;
      bool ok = WriteConsoleW(console, lines.data(), (DWORD)lines.size(), &wrote, nullptr) && wrote == lines.size();
      CloseHandle(console);
      return ok;
    }
  }
  return MessageBoxW(nullptr, wide.c_str(), L"TaxApp", MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION)) != 0;
}

// Windows' own formatter: at most 1024 bytes with the terminating zero, as the program's
// buffers are sized for.
int wsprintf(char* dest, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = wvsprintfA(dest, format, args);
  va_end(args);
  return n;
}

int GetDlgItemText(ProgramHwnd dialog, int id, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = 0;
  ::HWND control = dialog ? GetDlgItem(dialog->Hwnd, id) : nullptr;
  if (!control) return 0;
  int length = GetWindowTextLengthW(control);
  std::wstring text((std::size_t)length + 1, L'\0');
  text.resize((std::size_t)GetWindowTextW(control, text.data(), length + 1));
  std::string bytes = Cp932FromWide(text);
  // At most size - 1 bytes, never half of a double-byte character.
  int n = Cp932Fit(bytes, size - 1);
  std::memcpy(buffer, bytes.data(), (std::size_t)n);
  buffer[n] = 0;
  return n;
}

void SetDlgItemFocus(ProgramHwnd dialog, int id) {
  if (!dialog) PlatformFault("focus to control %d of no dialog", id);
  ::HWND control = GetDlgItem(dialog->Hwnd, id);
  if (!control) PlatformFault("dialog has no control %d to give the focus to", id);
  // As the dialog's own keys move it: an edit's whole text is selected.
  SendMessageW(dialog->Hwnd, WM_NEXTDLGCTL, (WPARAM)control, TRUE);
  SendMessageW(control, EM_SETSEL, 0, -1);
}

ProgramHdc GetDC(ProgramHwnd window) {
  if (!window || !window->Hwnd) return nullptr;
  ::HDC hdc = ::GetDC(window->Hwnd);
  if (!hdc) return nullptr;
  DeviceContext context{hdc, window->Hwnd, false, nullptr, nullptr};
  context.Dpi = WindowDpi(window);
  return WrapContext(context);
}

int ReleaseDC(ProgramHwnd, ProgramHdc dc) {
  if (!dc) return 0;
  int released = ::ReleaseDC(dc->Window, dc->Hdc);
  delete dc;
  return released;
}

void InvalidateWindow(ProgramHwnd window) {
  if (!window || !window->Hwnd) return;
  InvalidateRect(window->Hwnd, nullptr, TRUE);
  UpdateWindow(window->Hwnd);
}
