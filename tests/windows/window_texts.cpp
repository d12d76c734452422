// A helper of the setup's test: the controls of a top-level window of the desktop, found
// by its caption's start, one line each ("class<TAB>id<TAB>checked<TAB>text", UTF-8), and
// optionally a button of it pressed, as a user clicks it, unless a control shows a given
// text: read and pressed in one go, so that a page that changes by itself between a look
// and a press never gets the press meant for the page before. Exits 1 when no such window
// is shown. Usage: window_texts CAPTION_START [ID_TO_PRESS [UNLESS_TEXT]]
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct TSearch {
  std::wstring Start;
  HWND Found = nullptr;
};

std::wstring TextOf(HWND window) {
  wchar_t text[1024] = {};
  GetWindowTextW(window, text, 1024);
  return text;
}

void Print(const std::wstring& line) {
  int n = WideCharToMultiByte(CP_UTF8, 0, line.data(), (int)line.size(), nullptr, 0, nullptr, nullptr);
  std::string bytes((std::size_t)n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.data(), (int)line.size(), bytes.data(), n, nullptr, nullptr);
  bytes += '\n';
  DWORD done = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), (DWORD)bytes.size(), &done, nullptr);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  TSearch search{argv[1]};
  EnumWindows(
      [](HWND w, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<TSearch*>(data);
        if (IsWindowVisible(w) && TextOf(w).rfind(s->Start, 0) == 0) {
          s->Found = w;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  if (!search.Found) return 1;
  struct TUnless {
    std::wstring Text;
    bool Shown = false;
  } unless{argc > 3 ? argv[3] : L""};
  EnumChildWindows(
      search.Found,
      [](HWND w, LPARAM data) -> BOOL {
        if (!IsWindowVisible(w)) return TRUE;
        auto* u = reinterpret_cast<TUnless*>(data);
        if (!u->Text.empty() && TextOf(w) == u->Text) u->Shown = true;
        wchar_t cls[64] = {};
        GetClassNameW(w, cls, 64);
        // Asked with a time limit: the setup's window may be busy.
        DWORD_PTR state = 0;
        bool checked = std::wstring(cls) == L"Button" &&
                       SendMessageTimeoutW(w, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &state) && state == BST_CHECKED;
        Print(std::wstring(cls) + L"\t" + std::to_wstring(GetDlgCtrlID(w)) + L"\t" + (checked ? L"1" : L"0") + L"\t" +
              TextOf(w));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&unless));
  if (argc > 2 && !unless.Shown) {
    int id = _wtoi(argv[2]);
    // The page's controls are children of the inner dialog; the buttons of the outer one.
    HWND button = GetDlgItem(search.Found, id);
    if (!button || !IsWindowEnabled(button)) return 3;
    PostMessageW(search.Found, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)button);
  }
  return 0;
}
