// Printing through Qt Print Support, and a PDF file written from PagePdf's bytes by one
// checked replace, both on the same page layout; printing to a file is such a PDF file.
#include "platform/print.h"

#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <cstring>

#include "platform/crt.h"
#include "platform/native_file.h"
#include "platform/qt/page_painter.h"
#include "platform/qt/qt_bridge.h"
#include "platform/qt/window_impl.h"

namespace {

QWidget* WidgetOfOwner(HWND owner) { return owner ? owner->Widget.data() : nullptr; }

// The path chosen, as CP932 for a message (characters outside CP932 replaced); empty
// for none.
void ShowPath(const QString& path, char* shownPath, int shownSize) {
  if (!shownPath || shownSize <= 0) return;
  QByteArray shown = ToCp932(path);
  int n = (int)std::min<qsizetype>(shown.size(), shownSize - 1);
  std::memcpy(shownPath, shown.constData(), (std::size_t)n);
  shownPath[n] = 0;
}

// The page as a PDF saved at path (a path of the file system's own) as every file is
// saved: the file takes its new bytes only once they are all written and synced.
bool SavePdfAt(const QString& path, const QPageLayout& layout, const TPageDraw& draw, const char* title) {
  std::string pdf;
  return PagePdfOn(layout, draw, pdf, title) && NativeReplaceFile(QFile::encodeName(path).constData(), pdf);
}

}  // namespace

TPageResult PrintPage(HWND owner, const TPageDraw& draw, char* shownPath, int shownSize, const char* title) {
  ShowPath(QString(), shownPath, shownSize);
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(ReportLayout());
  if (title) printer.setDocName(FromCp932(title));
  QPrintDialog dialog(&printer, WidgetOfOwner(owner));
  if (dialog.exec() != QDialog::Accepted) return TPageResult::Cancelled;
  // Printing to a file: the printer would empty the old file first and lose a failing
  // write's error, so the page is made in memory with the layout chosen and saved.
  if (const QString file = printer.outputFileName(); !file.isEmpty()) {
    if (SavePdfAt(file, printer.pageLayout(), draw, title)) return TPageResult::Done;
    ShowPath(file, shownPath, shownSize);
    return TPageResult::Failed;
  }
  return DrawPage(printer, draw) ? TPageResult::Done : TPageResult::Failed;
}

TPageResult SavePdfAs(HWND owner, const char* caption, const TPageDraw& draw, char* shownPath, int shownSize,
                      const char* title) {
  QFileDialog dialog(WidgetOfOwner(owner), FromCp932(caption));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QStringLiteral("*.pdf"));
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return TPageResult::Cancelled;
  // The desktop's dialog gives a path of the file system's own, not a CP932 one.
  QString path = dialog.selectedFiles().first();
  if (SavePdfAt(path, ReportLayout(), draw, title)) return TPageResult::Done;
  ShowPath(path, shownPath, shownSize);
  return TPageResult::Failed;
}
