// The client area's context menu: the results copied as a table and as a picture,
// printed and saved as PDF; and the client area as the table a screen reader reads.
// Nothing here changes the window's state or draws on its client area.
#include <ctime>

#include "app/file_messages.h"
#include "app/tax_window.h"
#include "platform/clipboard.h"
#include "platform/print.h"
#include "platform/user.h"
#include "resources/resource_ids.h"
#include "views/graph.h"
#include "views/picture.h"
#include "views/report_page.h"
#include "views/result_cells.h"

namespace {

const char ClientName[] = "計算結果";
const char PdfCaption[] = "PDFに保存";
const char PrintCaption[] = "印刷";
const char PrintFailure[] = "印刷できません.";
constexpr UINT FailureType = MB_OK | MB_ICONEXCLAMATION;  // 0x0030
constexpr int PathShownSize = 4096;  // the desktop's dialog is not limited to 79 bytes

// A file of the report that could not be written, named as a scenario file is.
void ShowFileFailure(HWND owner, const char* path, const char* caption) {
  char message[PathShownSize + 32];
  wsprintf(message, CreateFailure, path);
  MessageBox(owner, message, caption, FailureType);
}

bool IsReportCommand(int id) {
  return id == CM_COPYTABLE || id == CM_COPYPICTURE || id == CM_PRINT || id == CM_SAVEPDF;
}

}  // namespace

// Greyed while there is nothing to copy yet.
bool TTaxWindow::CommandEnabled(int id) { return !(IsReportCommand(id) && NoResults); }

bool TTaxWindow::DescribeClient(TClientTable& client) const {
  client.Name = ClientName;
  if (NoResults) return true;
  client.Table = ResultTableCells(ResultSheet);
  client.CellPlaces = ResultTableCellPlaces();
  client.Description = std::string(RuleSetOf(Rules).Name) + "、" + GraphDescription(ResultSheet);
  client.DescriptionPlace = GraphPlace();
  return true;
}

void TTaxWindow::CopyTable() {
  if (!NoResults) SetClipboardTable(ResultTableCells(ResultSheet));
}

void TTaxWindow::CopyPicture() {
  if (!NoResults) SetClipboardPicture(HWindow, ClientWidth, ClientHeight);
}

void TTaxWindow::DrawReport(HPAGE page) {
  char date[ReportDateSize];
  FormatReportDate(std::time(nullptr), date);
  DrawReportPage(page, GetCaption(), date, Preconditions, ResultSheet, Rules);
}

void TTaxWindow::PrintReport() {
  if (NoResults) return;
  char path[PathShownSize];
  if (PrintPage(HWindow, [this](HPAGE page) { DrawReport(page); }, path, sizeof path, GetCaption()) !=
      TPageResult::Failed)
    return;
  if (*path)
    ShowFileFailure(HWindow, path, PrintCaption);
  else
    MessageBox(HWindow, PrintFailure, PrintCaption, FailureType);
}

void TTaxWindow::SaveReportPdf() {
  if (NoResults) return;
  char path[PathShownSize];
  if (SavePdfAs(HWindow, PdfCaption, [this](HPAGE page) { DrawReport(page); }, path, sizeof path, GetCaption()) ==
      TPageResult::Failed)
    ShowFileFailure(HWindow, path, PdfCaption);
}
