// A report page as a PDF made in memory through QPdfWriter: Qt Gui alone, so a program
// that only draws (taxapp-render) loads neither the widgets nor Print Support.
#include <QBuffer>
#include <QPdfWriter>

#include "platform/qt/page_impl.h"
#include "platform/print.h"

namespace {

constexpr int PdfResolution = 1200;  // device units per inch of a PDF page

}  // namespace

bool PagePdf(const TPageDraw& draw, std::string& pdf) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(PdfResolution);
    writer.setPageLayout(ReportLayout());
    writer.setCreator(QStringLiteral("TaxApp"));
    if (!DrawPage(writer, draw)) return false;
  }  // the writer completes the file as it goes
  pdf.assign(bytes.constData(), (std::size_t)bytes.size());
  return true;
}
