// The main window: construction, command table, close query, class step, paint,
// About and the caption of the current file.
#include "app/tax_window.h"

#include <cstring>

#include "files/caption_name.h"
#include "platform/user.h"
#include "resources/resource_ids.h"

namespace {

const TCommandEntry<TTaxWindow> Commands[] = {
    {CM_FILENEW, &TTaxWindow::FileNew},         {CM_FILEOPEN, &TTaxWindow::FileOpen},
    {CM_FILESAVE, &TTaxWindow::FileSave},       {CM_FILESAVEAS, &TTaxWindow::FileSaveAs},
    {CM_INPUT, &TTaxWindow::EditPreconditions}, {CM_RESULTS, &TTaxWindow::CalculateResults},
    {CM_ABOUT, &TTaxWindow::ShowAbout},         {CM_GRAPH, &TTaxWindow::ShowGraph},
    {CM_COPYTABLE, &TTaxWindow::CopyTable},     {CM_COPYPICTURE, &TTaxWindow::CopyPicture},
    {CM_PRINT, &TTaxWindow::PrintReport},       {CM_SAVEPDF, &TTaxWindow::SaveReportPdf},
};

}  // namespace

TTaxWindow::TTaxWindow(TWindow* parent, const char* title) : TWindow(parent, title) {
  AssignMenu(MainMenu);
  Attr.ContextMenu = ResultMenu;
  Attr.Accelerators = MainKeys;
  std::memset(Preconditions, 0, sizeof Preconditions);
  // A thin border instead of the sizing border: the user cannot drag the size.
  Attr.Style = WS_OVERLAPPEDWINDOW & ~WS_THICKFRAME;
  Attr.X = 0;
  Attr.Y = 0;
  Attr.W = 614;
  Attr.H = 386;
  NoResults = 1;
  std::memset(ResultAmounts, 0, sizeof ResultAmounts);
  Rules = SavedRules();
  SetCurrentFile(nullptr);
}

TTaxWindow::~TTaxWindow() = default;

bool TTaxWindow::Command(int id) {
  if (TRules rules{}; RulesOfCommand(id, &rules)) {
    ChooseRules(rules);
    return true;
  }
  return DispatchCommand(this, Commands, id) || TWindow::Command(id);
}

BOOL TTaxWindow::CanClose() {
  if (!Modified) return TRUE;
  // Only Yes closes: Escape or the box's own close button may answer Cancel, and the
  // input must not be lost to them.
  return MessageBox(HWindow, "終了してよろしいですか？", "前提条件が変更されています",
                    MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void TTaxWindow::GetWindowClass(TWindowClass& windowClass) {
  TWindow::GetWindowClass(windowClass);
  windowClass.Icon = LoadIcon(GetApplication() ? GetApplication()->hInstance : nullptr, MainIcon);
}

// Both parts take NoResults along with the sheet, so a repaint before the first calculation passes
// through here too.
void TTaxWindow::Paint(HDC dc) {
  DrawResultTable(dc);
  DrawGraph(dc);
}

void TTaxWindow::ShowAbout() { GetApplication()->ExecDialog(new TDialog(this, AboutTemplate)); }

void TTaxWindow::SetCurrentFile(const char* path) {
  if (path) {
    // At most 79 bytes are kept; the path may be FileName itself.
    if (path != FileName) {
      // A 100-byte path gives n = 79, and the zero goes to FileName[79], the last byte. memmove
      // allows a path that points further inside FileName.
      std::size_t n = strnlen(path, FileNameSize - 1);
      std::memmove(FileName, path, n);
      FileName[n] = 0;
    }
  } else {
    FileName[0] = 0;
  }
  Untitled = path ? 0 : 1;
  // ReadScenario and WriteScenario get here only after success, so a failed save leaves Modified
  // set and CanClose still asks.
  Modified = 0;
  ShowCaption();
}

void TTaxWindow::ShowCaption() {
  SetCaption((ScenarioCaption(Untitled ? nullptr : FileName) + RuleSetOf(Rules).CaptionSuffix).c_str());
}
