// Printing through Qt Print Support and PDF through QPdfWriter, both on the same page
// layout. A PDF is made in memory first and then written by one checked replace.
#include "platform/print.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/page_impl.h"
#include "platform/qt_bridge.h"
#include "platform/window_impl.h"

namespace {

constexpr int PdfResolution = 1200;  // device units per inch of a PDF page
const QMarginsF PageMargins(15, 15, 15, 15);  // millimetres

QPageLayout ReportLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, PageMargins, QPageLayout::Millimeter);
}

bool DrawOn(QPagedPaintDevice& device, const TPageDraw& draw) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  DrawPageOn(painter, device.width(), device.height(), draw);
  return painter.end();
}

// Replaces the file at path with bytes: they go to a temporary file in the same
// folder, written without buffering, synced and closed with every result checked, which
// then takes the file's name. On false the temporary file is gone and path untouched.
bool ReplaceFile(const QString& path, const QByteArray& bytes) {
  QFileInfo target(path);
  if (path.isEmpty() || target.isDir()) return false;
  QByteArray finalName = QFile::encodeName(target.absoluteFilePath());
  QByteArray temporary = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                                           QStringLiteral(".XXXXXX"));
  int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  bool ok = true;
  for (qsizetype done = 0; ok && done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.constData() + done, (std::size_t)(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    done += n > 0 ? n : 0;
  }
  // A new file gets the permissions any program's new file gets (mkstemp's are 0600).
  mode_t mask = umask(0);
  umask(mask);
  ok = ok && fchmod(fd, 0666 & ~mask) == 0;
  ok = ok && fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && std::rename(temporary.constData(), finalName.constData()) == 0;
  if (!ok) ::unlink(temporary.constData());
  return ok;
}

bool SavePdfTo(const QString& path, const TPageDraw& draw) {
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(PdfResolution);
    writer.setPageLayout(ReportLayout());
    writer.setCreator(QStringLiteral("TaxApp"));
    if (!DrawOn(writer, draw)) return false;
  }
  return ReplaceFile(path, pdf);
}

QWidget* WidgetOfOwner(HWND owner) { return owner ? owner->Widget.data() : nullptr; }

}  // namespace

TPageResult PrintPage(HWND owner, const TPageDraw& draw) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(ReportLayout());
  QPrintDialog dialog(&printer, WidgetOfOwner(owner));
  if (dialog.exec() != QDialog::Accepted) return TPageResult::Cancelled;
  return DrawOn(printer, draw) ? TPageResult::Done : TPageResult::Failed;
}

bool SavePdfFile(const char* path, const TPageDraw& draw) {
  return path && *path && SavePdfTo(FromCp932(path), draw);
}

TPageResult SavePdfAs(HWND owner, const char* caption, const TPageDraw& draw, char* shownPath, int shownSize) {
  QFileDialog dialog(WidgetOfOwner(owner), FromCp932(caption));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QStringLiteral("*.pdf"));
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return TPageResult::Cancelled;
  QString path = dialog.selectedFiles().first();
  if (SavePdfTo(path, draw)) return TPageResult::Done;
  if (shownPath && shownSize > 0) {
    QByteArray shown = ToCp932(path);
    int n = (int)std::min<qsizetype>(shown.size(), shownSize - 1);
    std::memcpy(shownPath, shown.constData(), (std::size_t)n);
    shownPath[n] = 0;
  }
  return TPageResult::Failed;
}
