// The kit's parts that are the same on every window system: the application's start
// steps, run and modal runs, a window's defaults, its creation steps and its Exit
// command, a dialog's OK with its transfer out, and the checks of a dialog's template
// and edit controls.
#include <cstring>

#include "platform/fault.h"
#include "platform/kit.h"
#include "platform/common/kit_backend.h"
#include "platform/resource.h"
#include "platform/user.h"

namespace {
TApplication* current = nullptr;
}

void RegisterApplication(TApplication* app) { current = app; }

TApplication* GetApplicationObject() { return current; }

TApplication::~TApplication() {
  delete MainWindow;
  MainWindow = nullptr;
  if (current == this) current = nullptr;
}

void TApplication::InitMainWindow() {}

bool TApplication::InitInstance() {
  InitMainWindow();
  if (!MainWindow || !MainWindow->Create()) return false;
  MainWindow->Show(nCmdShow);
  return true;
}

void TApplication::Run() {
  if (!InitInstance()) {
    Status = 1;
    return;
  }
  Status = RunMessageLoop();
}

int TApplication::ExecDialog(TDialog* dialog) {
  if (!dialog) return IDCANCEL;
  int result = dialog->Execute();
  delete dialog;
  return result;
}

namespace {
// What the original platform's window with caption, thin border and menu bar takes of
// its outer size around the client area; the program's sizes count it.
constexpr int NonClientWidth = 2;    // 1-pixel border on each side
constexpr int NonClientHeight = 40;  // borders, caption bar and menu bar
}  // namespace

TClientSize ClientSizeOf(const TWindowAttr& attr) { return {attr.W - NonClientWidth, attr.H - NonClientHeight}; }

TWindow::TWindow(TWindow* parent, const char* title) : Parent(parent) { SetCaption(title ? title : ""); }

void TWindow::SetCaption(const char* caption) {
  std::size_t n = std::strlen(caption);
  char* copy = new char[n + 1];
  std::memcpy(copy, caption, n + 1);
  delete[] Title;
  Title = copy;
  ShowCaption(this, Title);
}

bool TWindow::Create() {
  if (HWindow) return true;
  TWindowClass windowClass;
  GetWindowClass(windowClass);
  const MenuResource* menu = nullptr;
  if (Attr.Menu) {
    menu = FindMenuResource(Attr.Menu);
    if (!menu) PlatformFault("menu %d is not among the resources", Attr.Menu);
  }
  return CreatePlatformWindow(this, windowClass, menu);
}

void TWindow::GetWindowClass(TWindowClass& windowClass) {
  windowClass.Icon = nullptr;
  windowClass.Background = SystemWindowColor;
}

void TWindow::Paint(HDC) {}

bool TWindow::Command(int id) {
  if (id == CM_EXIT) {
    CloseWindow();
    return true;
  }
  return false;
}

TDialog::TDialog(TWindow* parent, const char* templateName)
    : TWindow(parent, nullptr), template_(FindDialogResource(templateName)) {
  if (!template_) PlatformFault("dialog template \"%s\" is not among the resources", templateName ? templateName : "");
}

TDialog::TDialog(TWindow* parent, int templateNumber)
    : TWindow(parent, nullptr), template_(FindDialogResource(templateNumber)) {
  if (!template_) PlatformFault("dialog template %d is not among the resources", templateNumber);
}

TDialog::~TDialog() {
  for (int i = 0; i < editCount_; ++i) delete edits_[i];
}

void TDialog::Ok() {
  if (!HWindow || !CanClose()) return;
  char* out = static_cast<char*>(TransferBuffer);
  for (int i = 0; out && i < editCount_; ++i) {
    TEdit* e = edits_[i];
    // A control whose text is still the one it opened with keeps its bytes exactly: a
    // text from a file may hold bytes that do not come back the same through Unicode.
    if (EditTextChanged(HWindow, e->ResourceId)) {
      std::memset(out, 0, (size_t)e->TextLen);
      GetDlgItemText(HWindow, e->ResourceId, out, e->TextLen);
    }
    out += e->TextLen;
  }
  CloseDialog(IDOK);
}

void TDialog::Cancel() { CloseDialog(IDCANCEL); }

TEdit::TEdit(TDialog* parent, int resourceId, int textLen, TFilter filter)
    : ResourceId(resourceId), TextLen(textLen), Filter(filter) {
  if (!parent) PlatformFault("edit control %d without a dialog", resourceId);
  const DialogResource& resource = *parent->template_;
  bool isEdit = false;
  for (int i = 0; i < resource.Count; ++i)
    isEdit = isEdit || (resource.Controls[i].Id == resourceId && std::strcmp(resource.Controls[i].Class, "EDIT") == 0);
  if (!isEdit) PlatformFault("dialog template %d has no edit control %d", resource.Number, resourceId);
  if (textLen < 1) PlatformFault("edit control %d with a text length of %d", resourceId, textLen);
  if (parent->editCount_ == TDialog::MaxEdits)
    PlatformFault("dialog template %d: more than %d edit controls", resource.Number, TDialog::MaxEdits);
  parent->edits_[parent->editCount_++] = this;
}

TFileDialog::TFileDialog(TWindow* parent, int templateNumber, char* filePath)
    : TDialog(parent, templateNumber), filePath_(filePath) {
  if (!filePath_) PlatformFault("file dialog %d without a path buffer", templateNumber);
}
