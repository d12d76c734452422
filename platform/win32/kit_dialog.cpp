// TDialog on Win32: a modal dialog built at run time from a template of the program's
// resources as an in-memory DLGTEMPLATE in the template's dialog units, styles and
// font (the shipped face that stands in for it), run by DialogBoxIndirectParamW, so
// that Windows' own dialog manager gives the Tab order, the mnemonics, the default
// button and Enter and Escape. Edit controls keep to their CP932 byte limits here, on
// each change (EM_LIMITTEXT would count UTF-16 units, in which a double-byte character
// is one, and cut a paste before the change is seen), and take a paste up to its first
// control character.
#include "platform/win32/window.h"

#include <cstring>
#include <vector>

#include "platform/common/kit_backend.h"
#include "cp932/bytes.h"
#include "platform/dialog_font.h"
#include "platform/fault.h"
#include "platform/resource.h"
#include "platform/win32/text.h"

namespace {

// The predefined window classes of a dialog template, by their atoms.
struct TControlClass {
  const char* Name;
  WORD Atom;
};
constexpr TControlClass ControlClasses[] = {
    {"BUTTON", 0x0080}, {"EDIT", 0x0081}, {"STATIC", 0x0082}, {"LISTBOX", 0x0083}};

// A DLGTEMPLATE and its items, WORD by WORD, with the alignment each part needs.
class TemplateWriter {
public:
  void Word(WORD w) { words_.push_back(w); }
  void Dword(DWORD d) {
    Word(LOWORD(d));
    Word(HIWORD(d));
  }
  void Text(const std::wstring& text) {
    for (wchar_t c : text) Word((WORD)c);
    Word(0);
  }
  // A place and size in dialog units.
  void Box(int x, int y, int w, int h) {
    for (int v : {x, y, w, h}) Word((WORD)v);
  }
  void AlignDword() {
    if (words_.size() % 2) Word(0);
  }
  std::vector<WORD> Take() { return std::move(words_); }

private:
  std::vector<WORD> words_;
};

bool HasMnemonic(const char* text) {
  for (const char* p = text; p && *p; ++p)
    if (*p == '&') {
      if (p[1] != '&') return p[1] != 0;
      ++p;  // "&&" shows one "&"
    }
  return false;
}

// The controls in the order the dialog's windows are made: the template's order, but a
// static text with a mnemonic stands just before the control it labels. Windows' dialog
// manager moves a static's mnemonic to the control after it in that order, and a
// template may list all its labels before their edits ("&A …" to "&E …" above five
// edits); statics are no tab stops, so Tab keeps to the template's order.
std::vector<int> ChildOrder(const DialogResource& resource) {
  std::vector<int> labelled(resource.Count, -1), order;
  for (int i = 0; i < resource.Count; ++i)
    if (std::strcmp(resource.Controls[i].Class, "STATIC") == 0 && HasMnemonic(resource.Controls[i].Text))
      labelled[i] = LabelledControl(resource, i);
  for (int i = 0; i < resource.Count; ++i) {
    if (labelled[i] >= 0) continue;
    for (int label = 0; label < resource.Count; ++label)
      if (labelled[label] == i) order.push_back(label);
    order.push_back(i);
  }
  return order;
}

std::vector<WORD> BuildTemplate(const DialogResource& resource) {
  TemplateWriter t;
  TDialogFace face = DialogFaceOf(resource.FontName, resource.FontPoints);
  t.Dword(resource.Style | DS_SETFONT);
  t.Dword(0);
  t.Word((WORD)resource.Count);
  t.Box(resource.X, resource.Y, resource.W, resource.H);
  t.Word(0);  // no menu
  t.Word(0);  // the dialog class
  t.Text(WideFromCp932(resource.Caption ? resource.Caption : ""));
  t.Word((WORD)(face.Pixels * 72 / 96));  // points
  t.Text(WideFromCp932(face.Family));
  for (int i : ChildOrder(resource)) {
    const ControlResource& c = resource.Controls[i];
    WORD atom = 0;
    for (const TControlClass& k : ControlClasses)
      if (std::strcmp(c.Class, k.Name) == 0) atom = k.Atom;
    if (!atom)
      PlatformFault("dialog template %d has a control of class \"%s\", which the kit does not build", resource.Number,
                    c.Class);
    t.AlignDword();
    DWORD style = c.Style;
    // An edit control is always reached by Tab, and scrolls its text: without
    // ES_AUTOHSCROLL Windows refuses what is wider than the control, so a paste would be
    // cut by the font's widths before the change is seen.
    if (atom == 0x0081) style |= WS_TABSTOP | ES_AUTOHSCROLL;
    t.Dword(style);
    t.Dword(0);
    t.Box(c.X, c.Y, c.W, c.H);
    t.Word((WORD)c.Id);
    t.Word(0xFFFF);
    t.Word(atom);
    t.Text(WideFromCp932(c.Text ? c.Text : ""));
    t.Word(0);  // no creation data
  }
  t.AlignDword();
  return t.Take();
}

int beeps = 0;

bool IsControlCharacter(wchar_t c) { return c < 0x20 || c == 0x7F; }

// The clipboard's text as far as the edit takes it: up to its first control character
// (a tab between two cells of a row, a line break, a NUL), with the beep when something
// is left out.
std::wstring PastedText(::HWND edit) {
  std::wstring text;
  if (!OpenClipboard(edit)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
    if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
      text.assign(units, GlobalSize(data) / sizeof(wchar_t));
      GlobalUnlock(data);
    }
  CloseClipboard();
  // The terminating NULs are no part of the text; one before them is.
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  std::size_t end = 0;
  while (end < text.size() && !IsControlCharacter(text[end])) ++end;
  if (end < text.size()) RefusalBeep();
  text.resize(end);
  return text;
}

// An edit control's window procedure before the kit took its pastes over.
constexpr wchar_t EditProcedureProperty[] = L"TaxApp.EditProcedure";

bool Held(int key) { return GetKeyState(key) < 0; }

// A paste, by WM_PASTE or by the paste keys (Ctrl+V comes as its character 0x16,
// Shift+Insert as its key; an edit may paste on either without sending WM_PASTE):
// the part of the text the edit takes replaces the selection, and the change is then
// kept or refused whole as a typed one is.
LRESULT CALLBACK PasteTakingEdit(::HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  auto previous = reinterpret_cast<WNDPROC>(GetPropW(edit, EditProcedureProperty));
  bool pasteKey = message == WM_KEYDOWN && wParam == VK_INSERT && Held(VK_SHIFT) && !Held(VK_CONTROL);
  // Ctrl+V's key: the paste comes with its character, once.
  if (message == WM_KEYDOWN && wParam == 'V' && Held(VK_CONTROL) && !Held(VK_MENU)) return 0;
  if (message == WM_PASTE || pasteKey || (message == WM_CHAR && wParam == 0x16)) {
    if (GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) return 0;
    std::wstring text = PastedText(edit);
    if (text.empty()) return 0;
    auto* window = reinterpret_cast<PlatformWindow*>(GetWindowLongPtrW(GetParent(edit), DWLP_USER));
    if (window && window->Edits.count(GetDlgCtrlID(edit))) {
      // A refused paste puts back the selection it would have replaced.
      PlatformWindow::EditState& state = window->Edits[GetDlgCtrlID(edit)];
      SendMessageW(edit, EM_GETSEL, (WPARAM)&state.SelStart, (LPARAM)&state.SelEnd);
    }
    SendMessageW(edit, EM_REPLACESEL, TRUE, (LPARAM)text.c_str());
    return 0;
  }
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    RemovePropW(edit, EditProcedureProperty);
  }
  return CallWindowProcW(previous, edit, message, wParam, lParam);
}

void TakePastes(::HWND edit) {
  if (!edit || GetPropW(edit, EditProcedureProperty)) return;
  SetPropW(edit, EditProcedureProperty, reinterpret_cast<HANDLE>(GetWindowLongPtrW(edit, GWLP_WNDPROC)));
  SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PasteTakingEdit));
}

// The dialog procedure's state: the running dialog and its platform window.
PlatformWindow* DialogWindowOf(::HWND hwnd) {
  return reinterpret_cast<PlatformWindow*>(GetWindowLongPtrW(hwnd, DWLP_USER));
}

INT_PTR CALLBACK DialogProcedure(::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* dialog = reinterpret_cast<TDialog*>(lParam);
    PlatformWindow* window = dialog->HWindow;
    window->Hwnd = hwnd;
    SetWindowLongPtrW(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(window));
    // The transfer buffer fills the edits, each with at most TextLen - 1 bytes.
    const char* in = static_cast<const char*>(dialog->TransferBuffer);
    for (int i = 0; i < PlatformWindow::EditCount(dialog); ++i) {
      TEdit* e = PlatformWindow::Edit(dialog, i);
      std::wstring text;
      if (in) {
        text = WideFromCp932(std::string_view(in, strnlen(in, (std::size_t)e->TextLen - 1)));
        in += e->TextLen;
      }
      PlatformWindow::EditState& state = window->Edits[e->ResourceId];
      state.MaxBytes = e->TextLen - 1;
      state.Filter = e->Filter;
      state.Accepted = state.Opened = text;
      window->Keeping = true;
      SetDlgItemTextW(hwnd, e->ResourceId, text.c_str());
      window->Keeping = false;
      TakePastes(GetDlgItem(hwnd, e->ResourceId));
    }
    PlatformWindow::Setup(dialog);
    return TRUE;
  }
  PlatformWindow* window = DialogWindowOf(hwnd);
  if (!window || !window->Owner) return FALSE;
  auto* dialog = static_cast<TDialog*>(window->Owner);
  switch (message) {
    case WM_COMMAND: {
      int id = LOWORD(wParam), code = HIWORD(wParam);
      if (window->Notify && window->Notify(dialog, id, code)) return TRUE;
      if (code == EN_CHANGE && window->Edits.count(id)) {
        KeepEditText(window, id);
        return TRUE;
      }
      if (id == IDOK && code == BN_CLICKED) {
        dialog->Ok();
        return TRUE;
      }
      if (id == IDCANCEL && code == BN_CLICKED) {
        dialog->Cancel();
        return TRUE;
      }
      if (code == BN_CLICKED) {
        dialog->Command(id);
        return TRUE;
      }
      return FALSE;
    }
    case WM_CLOSE:
      dialog->Cancel();
      return TRUE;
  }
  return FALSE;
}

}  // namespace

void RefusalBeep() {
  ++beeps;
  MessageBeep(MB_OK);
}

int BeepCount() { return beeps; }

void KeepEditText(PlatformWindow* window, int id) {
  if (window->Keeping) return;
  PlatformWindow::EditState& state = window->Edits[id];
  ::HWND edit = GetDlgItem(window->Hwnd, id);
  int length = GetWindowTextLengthW(edit);
  std::wstring text((std::size_t)length + 1, L'\0');
  text.resize((std::size_t)GetWindowTextW(edit, text.data(), length + 1));
  bool ok = false, filtered = false;
  std::string bytes = Cp932FromWide(text, &ok);
  if (ok && state.Filter) {
    std::string changed = state.Filter(bytes);
    filtered = changed != bytes;
    if (filtered) {
      bytes = changed;
      text = WideFromCp932(bytes);
    }
  }
  window->Keeping = true;
  if (!ok || (int)bytes.size() > state.MaxBytes) {
    // A character CP932 cannot hold, or more bytes than the control takes: the change
    // is refused as a whole, so nothing typed is ever cut or replaced.
    SetWindowTextW(edit, state.Accepted.c_str());
    SendMessageW(edit, EM_SETSEL, state.SelStart, state.SelEnd);
    RefusalBeep();
  } else {
    if (filtered) {
      // The filter changed what was entered: the caret goes to the end of it.
      SetWindowTextW(edit, text.c_str());
      SendMessageW(edit, EM_SETSEL, text.size(), text.size());
    }
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    state.Accepted = text;
    state.SelStart = start;
    state.SelEnd = end;
  }
  window->Keeping = false;
}

int TDialog::Execute() {
  auto* window = new PlatformWindow;
  window->Owner = this;
  HWindow = window;
  SetCaption(template_->Caption);
  std::vector<WORD> words = BuildTemplate(*template_);
  ::HWND owner = Parent ? RealWindow(Parent->HWindow) : nullptr;
  INT_PTR result = DialogBoxIndirectParamW(ProgramModule(), reinterpret_cast<const DLGTEMPLATE*>(words.data()),
                                           owner, DialogProcedure, reinterpret_cast<LPARAM>(this));
  HWindow = nullptr;
  delete window;
  if (result == -1) {
    // The kit reports a dialog it cannot make in its own message box.
    MessageBoxW(owner, L"ダイアログを作成できません.", L"TaxApp", MB_OK | MB_ICONEXCLAMATION);
    return IDCANCEL;
  }
  return (int)result;
}

bool EditTextChanged(ProgramHwnd dialog, int id) {
  ::HWND edit = GetDlgItem(dialog->Hwnd, id);
  int length = GetWindowTextLengthW(edit);
  std::wstring text((std::size_t)length + 1, L'\0');
  text.resize((std::size_t)GetWindowTextW(edit, text.data(), length + 1));
  return text != dialog->Edits[id].Opened;
}

void TDialog::CloseDialog(int result) {
  if (HWindow && HWindow->Hwnd) EndDialog(HWindow->Hwnd, result);
}
