// TFileDialog on Win32: the file dialogs of templates 32512 (open) and 32513 (save) over
// Windows' own listing calls, DlgDirListW for the files of the pattern, the folders and
// the drives, and DlgDirSelectExW for what is picked. The process's current directory
// is the dialog's folder, so the next file dialog starts where the last one ended. The
// chosen path is absolute and in lower case, at most 79 bytes of CP932; a path the
// program cannot hold is refused with the dialog's message rather than cut or garbled.
#include "platform/win32/window.h"

#include <cstring>
#include <string>

#include "platform/fault.h"
#include "platform/file_dialog_texts.h"
#include "platform/resource.h"
#include "platform/win32/text.h"

namespace {

// The running dialog's file pattern (one file dialog runs at a time).
std::wstring currentSpec = reinterpret_cast<const wchar_t*>(FirstPattern);

std::wstring Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

// A message with its "%1" filled.
std::wstring Filled(const char16_t* text, const std::wstring& value) {
  std::wstring message = Wide(text);
  std::size_t at = message.find(L"%1");
  if (at != std::wstring::npos) message.replace(at, 2, value);
  return message;
}

// A message of the dialog, owned by it, with its caption and type 0x30.
void Refuse(::HWND owner, const char* caption, const std::wstring& text) {
  MessageBoxW(owner, text.c_str(), WideFromCp932(caption).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

bool HasWildcards(const std::wstring& name) { return name.find_first_of(L"*?") != std::wstring::npos; }

bool IsFolder(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring FullPath(const std::wstring& path) {
  DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::wstring full(n, L'\0');
  full.resize(GetFullPathNameW(path.c_str(), n, full.data(), nullptr));
  return full;
}

std::wstring ItemText(::HWND dialog, int id) {
  ::HWND control = GetDlgItem(dialog, id);
  std::wstring text((std::size_t)GetWindowTextLengthW(control) + 1, L'\0');
  text.resize((std::size_t)GetWindowTextW(control, text.data(), (int)text.size()));
  return text;
}

// The program keeps a path in 80 bytes of CP932, in lower case as the original kit
// gives it.
bool HoldPath(::HWND owner, const char* caption, const std::wstring& full, char* path) {
  std::wstring lower = full;
  if (!lower.empty()) CharLowerBuffW(lower.data(), (DWORD)lower.size());
  bool ok = false;
  std::string bytes = Cp932FromWide(lower, &ok);
  if (!ok) {
    Refuse(owner, caption, Filled(NotCp932, full));
    return false;
  }
  if ((int)bytes.size() > PathBytes) {
    Refuse(owner, caption, Filled(TooLong, std::to_wstring(bytes.size())));
    return false;
  }
  std::memcpy(path, bytes.data(), bytes.size());
  path[bytes.size()] = 0;
  return true;
}

// Fills the directory static and the two lists from the current directory: the files
// of the pattern, then the folders and the drives.
void List(::HWND dialog) {
  bool files = GetDlgItem(dialog, IDC_FILELIST) != nullptr;
  wchar_t spec[MAX_PATH];
  lstrcpynW(spec, currentSpec.c_str(), MAX_PATH);
  if (files) DlgDirListW(dialog, spec, IDC_FILELIST, IDC_FILEPATH, DDL_READWRITE);
  wchar_t all[] = L"*.*";
  DlgDirListW(dialog, all, IDC_DIRLIST, files ? 0 : IDC_FILEPATH, DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE);
}

// Moves into a folder and lists it, the pattern back in the name edit and selected; a
// folder that is gone or cannot be entered is refused and the dialog stays where it was.
bool EnterFolder(::HWND dialog, const char* caption, const std::wstring& folder) {
  if (!IsFolder(folder)) {
    Refuse(dialog, caption, Wide(FolderNotFound));
    return false;
  }
  if (!SetCurrentDirectoryW(folder.c_str())) {
    Refuse(dialog, caption, Filled(FolderUnreadable, FullPath(folder)));
    return false;
  }
  List(dialog);
  SetDlgItemTextW(dialog, IDC_FILENAME, currentSpec.c_str());
  // The pattern selected, so that the name typed next replaces it; a change the edit
  // refuses puts that selection back.
  SendDlgItemMessageW(dialog, IDC_FILENAME, EM_SETSEL, 0, -1);
  if (auto* window = reinterpret_cast<PlatformWindow*>(GetWindowLongPtrW(dialog, DWLP_USER))) {
    PlatformWindow::EditState& name = window->Edits[IDC_FILENAME];
    name.SelStart = 0;
    name.SelEnd = (DWORD)currentSpec.size();
  }
  return true;
}

// The folder or drive picked in the directory list, entered.
void EnterPickedFolder(::HWND dialog, const char* caption) {
  wchar_t picked[MAX_PATH] = {};
  DlgDirSelectExW(dialog, picked, MAX_PATH, IDC_DIRLIST);
  if (*picked) EnterFolder(dialog, caption, picked);
}

bool Notify(TDialog* dialog, int id, int code) {
  ::HWND hwnd = dialog->HWindow->Hwnd;
  const char* caption = PlatformWindow::Template(dialog)->Caption;
  if (id == IDC_FILENAME && code == EN_CHANGE) {
    KeepEditText(dialog->HWindow, id);
    EnableWindow(GetDlgItem(hwnd, IDOK), GetWindowTextLengthW(GetDlgItem(hwnd, IDC_FILENAME)) > 0);
    return true;
  }
  if (id == IDC_FILELIST && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
    // A file picked goes into the name edit; a double-click chooses it.
    wchar_t picked[MAX_PATH] = {};
    DlgDirSelectExW(hwnd, picked, MAX_PATH, IDC_FILELIST);
    if (*picked) SetDlgItemTextW(hwnd, IDC_FILENAME, picked);
    if (code == LBN_DBLCLK) dialog->Ok();
    return true;
  }
  if (id == IDC_DIRLIST && code == LBN_DBLCLK) {
    EnterPickedFolder(hwnd, caption);
    return true;
  }
  if (id == IDOK && code == BN_CLICKED && GetFocus() == GetDlgItem(hwnd, IDC_DIRLIST)) {
    // Enter on the directory list enters its folder rather than ending the dialog.
    EnterPickedFolder(hwnd, caption);
    return true;
  }
  return false;
}

}  // namespace

void TFileDialog::SetupWindow() {
  ::HWND hwnd = HWindow->Hwnd;
  if (!GetDlgItem(hwnd, IDC_FILENAME) || !GetDlgItem(hwnd, IDOK))
    PlatformFault("file dialog template %d without its name edit and OK button", Template()->Number);
  // The caller's buffer holds the first pattern, "*.jjy"; a folder part in it names
  // the folder to start in.
  std::wstring initial = WideFromCp932(std::string_view(filePath_, strnlen(filePath_, PathBytes)));
  std::size_t slash = initial.find_last_of(L"\\/");
  std::wstring last = slash == std::wstring::npos ? initial : initial.substr(slash + 1);
  if (HasWildcards(last)) {
    currentSpec = last;
    if (slash != std::wstring::npos && IsFolder(initial.substr(0, slash + 1)))
      SetCurrentDirectoryW(initial.substr(0, slash + 1).c_str());
    initial = currentSpec;
  }
  PlatformWindow::EditState& name = HWindow->Edits[IDC_FILENAME];
  name.MaxBytes = TypedBytes;
  name.Accepted = name.Opened = initial;
  HWindow->Notify = Notify;
  HWindow->Keeping = true;
  SetDlgItemTextW(hwnd, IDC_FILENAME, initial.c_str());
  HWindow->Keeping = false;
  EnableWindow(GetDlgItem(hwnd, IDOK), !initial.empty());
  List(hwnd);
  SetDlgItemFocus(HWindow, IDC_FILENAME);
}

void TFileDialog::Ok() {
  if (!HWindow) return;
  ::HWND hwnd = HWindow->Hwnd;
  std::wstring text = ItemText(hwnd, IDC_FILENAME);
  if (text.empty()) return;
  const char* caption = Template()->Caption;
  // Every component but the last names a folder; only the last may be a pattern.
  std::size_t slash = text.find_last_of(L"\\/");
  std::wstring last = slash == std::wstring::npos ? text : text.substr(slash + 1);
  if (HasWildcards(last)) {
    std::wstring folder = slash == std::wstring::npos ? std::wstring(L".") : text.substr(0, slash + 1);
    if (!IsFolder(folder)) {
      Refuse(hwnd, caption, Wide(FolderNotFound));
      return;
    }
    currentSpec = last;
    EnterFolder(hwnd, caption, folder);
    return;
  }
  std::wstring full = FullPath(text);
  if (IsFolder(full)) {
    EnterFolder(hwnd, caption, full);
    return;
  }
  if (HoldPath(hwnd, caption, full, filePath_)) CloseDialog(IDOK);
}

bool ProgramPathOf(ProgramHwnd owner, const char* nativePath, char (&path)[80]) {
  const DialogResource* open = FindDialogResource(FileOpenTemplate);
  return HoldPath(RealWindow(owner), open->Caption, FullPath(WideFromUtf8(nativePath)), path);
}
