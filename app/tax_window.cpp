// The main window: construction, command table, close query, class step, paint, About.
#include "app/tax_window.h"

#include <cstring>

#include "platform/user.h"

namespace {

const TCommandEntry<TTaxWindow> Commands[] = {
    {CM_FILENEW, &TTaxWindow::FileNew},         {CM_FILEOPEN, &TTaxWindow::FileOpen},
    {CM_FILESAVE, &TTaxWindow::FileSave},       {CM_FILESAVEAS, &TTaxWindow::FileSaveAs},
    {CM_INPUT, &TTaxWindow::EditPreconditions}, {CM_RESULTS, &TTaxWindow::CalculateResults},
    {CM_ABOUT, &TTaxWindow::ShowAbout},         {CM_GRAPH, &TTaxWindow::ShowGraph},
};

constexpr int CaptionSize = 208;

}  // namespace

TTaxWindow::TTaxWindow(TWindow* parent, const char* title) : TWindow(parent, title) {
  AssignMenu(200);
  std::memset(Preconditions, 0, sizeof Preconditions);
  // A thin border instead of the sizing border: the user cannot drag the size.
  Attr.Style = WS_OVERLAPPEDWINDOW & ~WS_THICKFRAME;
  Attr.X = 0;
  Attr.Y = 0;
  Attr.W = 614;
  Attr.H = 386;
  FileName[0] = 0;
  NoResults = 1;
  Untitled = 1;
  Modified = 0;
  SetUntitledCaption();
}

TTaxWindow::~TTaxWindow() = default;

bool TTaxWindow::Command(int id) { return DispatchCommand(this, Commands, id) || TWindow::Command(id); }

BOOL TTaxWindow::CanClose() {
  if (!Modified) return TRUE;
  return MessageBox(HWindow, "終了してよろしいですか？", "前提条件が変更されています",
                    MB_YESNO | MB_ICONQUESTION) != IDNO;
}

void TTaxWindow::GetWindowClass(TWindowClass& windowClass) {
  TWindow::GetWindowClass(windowClass);
  windowClass.Icon = LoadIcon(GetApplication() ? GetApplication()->hInstance : nullptr, "ICON_1");
}

void TTaxWindow::Paint(HDC dc) {
  DrawResultTable(dc);
  DrawGraph(dc);
}

void TTaxWindow::SetUntitledCaption() {
  char caption[CaptionSize];
  wsprintf(caption, sizeof caption, "事業用譲渡税額: %s", "[無題]");
  SetCaption(caption);
}

void TTaxWindow::ShowAbout() { GetApplication()->ExecDialog(new TDialog(this, "ABOUT")); }
