// Printing through Qt Print Support, and a PDF file written from PagePdf's bytes by one
// checked replace, both on the same page layout.
#include "platform/print.h"

#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <cstring>

#include "platform/crt.h"
#include "platform/native_file.h"
#include "platform/qt/page_impl.h"
#include "platform/qt/qt_bridge.h"
#include "platform/qt/window_impl.h"

namespace {

QWidget* WidgetOfOwner(HWND owner) { return owner ? owner->Widget.data() : nullptr; }

}  // namespace

TPageResult PrintPage(HWND owner, const TPageDraw& draw, const char* title) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(ReportLayout());
  if (title) printer.setDocName(FromCp932(title));
  QPrintDialog dialog(&printer, WidgetOfOwner(owner));
  if (dialog.exec() != QDialog::Accepted) return TPageResult::Cancelled;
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
  std::string pdf;
  if (PagePdf(draw, pdf, title) && NativeReplaceFile(QFile::encodeName(path).constData(), pdf)) return TPageResult::Done;
  if (shownPath && shownSize > 0) {
    QByteArray shown = ToCp932(path);
    int n = (int)std::min<qsizetype>(shown.size(), shownSize - 1);
    std::memcpy(shownPath, shown.constData(), (std::size_t)n);
    shownPath[n] = 0;
  }
  return TPageResult::Failed;
}
