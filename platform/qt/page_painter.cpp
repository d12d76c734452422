// The page calls (platform/page.h) on a Qt painter, which a printer, a PDF writer or
// an image in the tests gives.
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <cstdio>

#include "platform/qt/page_painter.h"
#include "platform/qt/qt_bridge.h"

namespace {

// Draws and measures one page in the units of the device under the painter. DrawPage opens a
// painter on a paged device and DrawPageOn lends it to the draw callback as a page handle.
// Measuring and drawing text both take their font from PageFont, so a layout computed from the
// widths and line heights fits what is drawn.
const QMarginsF PageMargins(15, 15, 15, 15);  // millimetres

// IPA Gothic, the Japanese font of the desktop's dialogs; a PDF embeds it.
QFont PageFont(HPAGE page, int points) {
  static bool told = false;
  QFont font(QStringLiteral("IPAGothic"));
  font.setPointSize(points);
  // The flag is set only once a substitute is found, so the notice appears at most once per run.
  if (!told && QFontInfo(font).family().compare(QStringLiteral("IPAGothic"), Qt::CaseInsensitive) != 0) {
    told = true;
    std::fprintf(stderr, "taxapp: font \"IPAGothic\" is not installed; printing in \"%s\"\n",
                 QFontInfo(font).family().toLocal8Bit().constData());
  }
  // Ties the point size to the device's resolution: 12 points at 1200 units per inch are 200
  // units. Without it the metrics would follow the screen.
  return QFont(font, page->Painter->device());
}

}  // namespace

int PageWidth(HPAGE page) { return page->Width; }
int PageHeight(HPAGE page) { return page->Height; }

int PageLineHeight(HPAGE page, int points) { return QFontMetrics(PageFont(page, points)).lineSpacing(); }

int PageTextWidth(HPAGE page, const char* text, int points) {
  return QFontMetrics(PageFont(page, points)).horizontalAdvance(FromCp932(text));
}

void PageTextOut(HPAGE page, int x, int y, const char* text, int points) {
  QFont font = PageFont(page, points);
  page->Painter->setFont(font);
  page->Painter->setPen(Qt::black);
  // y is the top of the line, while drawText expects the baseline, hence the added ascent.
  page->Painter->drawText(x, y + QFontMetrics(font).ascent(), FromCp932(text));
}

void PagePicture(HPAGE page, int x, int y, int width, int height, int scale,
                 const std::function<void(HDC dc)>& draw) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(ToQColor(SystemWindowColor));
  HDC dc = CreateContext(&picture, nullptr);
  draw(dc);
  DestroyContext(dc);
  QPainter& painter = *page->Painter;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setRenderHint(QPainter::LosslessImageRendering, true);  // a PDF would store it as JPEG
  // With smoothing off each pixel becomes a block: 200 by 100 at scale 4 covers 800 by 400 units.
  painter.drawImage(QRect(x, y, width * scale, height * scale), picture);
  painter.restore();
}

void DrawPageOn(QPainter& painter, int width, int height, const TPageDraw& draw) {
  // The handle points to this local, so it is valid only until draw returns.
  PageContext page{&painter, width, height};
  draw(&page);
}

QPageLayout ReportLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, PageMargins, QPageLayout::Millimeter);
}

bool DrawPage(QPagedPaintDevice& device, const TPageDraw& draw) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  DrawPageOn(painter, device.width(), device.height(), draw);
  return painter.end();
}
