// Drawing calls on a device context, pixel-exact on the context's QImage.
//
// Rectangles are filled as [left, right) x [top, bottom). A line leaves out its end
// point. Text is CP932 bytes laid out in character cells, 8 pixels wide for a
// single-byte character and 16 for a double-byte one, 16 pixels high; each character is
// drawn into its own cell, clipped to it, so the layout never depends on a font's
// advances. Nothing is antialiased.
#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QVarLengthArray>
#include <QMetaObject>
#include <QObject>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "platform/gdi.h"
#include "platform/qt/qt_bridge.h"

namespace {

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);
// The top byte of a COLORREF picks a palette on the original platform; only the RGB
// part is drawn here.
constexpr COLORREF RgbPart = 0x00FFFFFF;

GdiObject StockWhiteBrush{GdiKind::Brush, White, true};
GdiObject StockBlackPen{GdiKind::Pen, Black, true};
int LiveObjects = 0;

// Fills [left, right) x [top, bottom); an empty or inverted rectangle draws nothing.
void FillPixels(QPainter& painter, int left, int top, int right, int bottom, const QColor& color) {
  if (right <= left || bottom <= top) return;
  painter.fillRect(QRect(left, top, right - left, bottom - top), color);
}

// ---- Text cells -------------------------------------------------------------------

constexpr int CellHeight = 16;
constexpr int UnifontAscent = 14;

struct TextFont {
  QFont Font;
  int Ascent;
};

// The client area's font: Unifont-JP at 16 pixels, never antialiased. Where it is not
// installed, the system's fixed-pitch font is drawn into the same cells.
const TextFont& CellFont() {
  static const TextFont font = [] {
    QFont unifont(QStringLiteral("Unifont-JP"));
    unifont.setPixelSize(CellHeight);
    unifont.setStyleStrategy(QFont::NoAntialias);
    unifont.setHintingPreference(QFont::PreferNoHinting);
    if (QFontInfo(unifont).family().compare(QStringLiteral("Unifont-JP"), Qt::CaseInsensitive) == 0)
      return TextFont{unifont, UnifontAscent};
    QFont fallback(QStringLiteral("monospace"));
    fallback.setStyleHint(QFont::Monospace);
    fallback.setFixedPitch(true);
    fallback.setPixelSize(CellHeight);
    fallback.setStyleStrategy(QFont::NoAntialias);
    std::fprintf(stderr, "taxapp: font \"Unifont-JP\" is not installed; drawing text in \"%s\"\n",
                 QFontInfo(fallback).family().toLocal8Bit().constData());
    int ascent = QFontMetrics(fallback).ascent();
    return TextFont{fallback, ascent < CellHeight ? ascent : CellHeight - 1};
  }();
  return font;
}

// The character a cell shows: one CP932 character of one or two bytes; anything that
// does not decode to exactly one character shows as U+FFFD.
QString CellCharacter(const unsigned char* bytes, int count) {
  QString decoded = FromCp932(reinterpret_cast<const char*>(bytes), count);
  if (decoded.size() == 1 && !decoded.at(0).isSurrogate()) return decoded;
  if (decoded.size() == 2 && decoded.at(0).isHighSurrogate() && decoded.at(1).isLowSurrogate())
    return decoded;
  return QString(QChar(0xFFFD));
}

// A rendered cell: the glyph's pixels in the text colour, everything else transparent.
// Cached by the cell's bytes and the colour, so a paint renders each glyph once.
const QImage& CellGlyph(const unsigned char* bytes, int count, COLORREF color) {
  static QHash<quint64, QImage> cache;
  quint64 code = count == 2 ? (quint64(bytes[0]) << 8 | bytes[1]) : quint64(bytes[0]);
  quint64 key = (quint64(color & RgbPart) << 24) | (quint64(count) << 16) | code;
  auto found = cache.constFind(key);
  if (found != cache.constEnd()) return *found;
  if (cache.size() > 8192) cache.clear();

  const TextFont& font = CellFont();
  int width = count == 2 ? 16 : 8;
  QImage glyph(width, CellHeight, QImage::Format_ARGB32_Premultiplied);
  glyph.fill(Qt::transparent);
  {
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font.Font);
    painter.setPen(QColor(Qt::white));
    painter.setClipRect(QRect(0, 0, width, CellHeight));
    painter.drawText(QPoint(0, font.Ascent), CellCharacter(bytes, count));
  }
  // Exactly two colours: a pixel belongs to the glyph or not.
  QRgb ink = ToQColor(color).rgb();
  for (int y = 0; y < CellHeight; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(glyph.scanLine(y));
    for (int x = 0; x < width; ++x) line[x] = qAlpha(line[x]) >= 128 ? ink : 0;
  }
  return *cache.insert(key, glyph);
}

}  // namespace

// ---- Contexts and objects ---------------------------------------------------------

HDC CreateContext(QImage* image, QObject* shown) {
  return new DeviceContext{image, &StockWhiteBrush, &StockBlackPen, OPAQUE, White, Black, 0, 0, shown};
}

void DestroyContext(HDC dc) {
  if (!dc) return;
  if (dc->Shown) {
    bool updated = QMetaObject::invokeMethod(dc->Shown, "update", Qt::DirectConnection);
    if (!updated) std::fprintf(stderr, "taxapp: the surface's widget has no update slot\n");
    assert(updated);
  }
  delete dc;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  ++LiveObjects;
  return new GdiObject{GdiKind::Brush, color & RgbPart, false};
}

HPEN CreatePen(int /*style*/, int /*width*/, COLORREF color) {
  // Every pen the program uses is solid and one pixel wide.
  ++LiveObjects;
  return new GdiObject{GdiKind::Pen, color & RgbPart, false};
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  if (!dc || !object) return nullptr;
  HGDIOBJ& slot = object->Kind == GdiKind::Brush ? dc->Brush : dc->Pen;
  HGDIOBJ previous = slot;
  slot = object;
  return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
  if (!object) return FALSE;
  if (object->Stock) return TRUE;
  --LiveObjects;
  delete object;
  return TRUE;
}

int LiveGdiObjects() { return LiveObjects; }

int SetBkMode(HDC dc, int mode) {
  if (!dc) return 0;
  int previous = dc->BkMode;
  dc->BkMode = mode;
  return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
  if (!dc) return 0;
  COLORREF previous = dc->BkColor;
  dc->BkColor = color & RgbPart;
  return previous;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  if (!dc) return 0;
  COLORREF previous = dc->TextColor;
  dc->TextColor = color & RgbPart;
  return previous;
}

HGDIOBJ GetCurrentBrush(HDC dc) { return dc ? dc->Brush : nullptr; }
HGDIOBJ GetCurrentPen(HDC dc) { return dc ? dc->Pen : nullptr; }
int GetBkMode(HDC dc) { return dc ? dc->BkMode : 0; }
COLORREF GetBkColor(HDC dc) { return dc ? dc->BkColor : 0; }
COLORREF GetTextColor(HDC dc) { return dc ? dc->TextColor : 0; }

// ---- Drawing ----------------------------------------------------------------------

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  if (!dc || !rect || !brush) return 0;
  QPainter painter(dc->Image);
  FillPixels(painter, rect->left, rect->top, rect->right, rect->bottom, ToQColor(brush->Color));
  return 1;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  if (!dc) return FALSE;
  QPainter painter(dc->Image);
  FillPixels(painter, left + 1, top + 1, right - 1, bottom - 1, ToQColor(dc->Brush->Color));
  QColor pen = ToQColor(dc->Pen->Color);
  FillPixels(painter, left, top, right, top + 1, pen);
  FillPixels(painter, left, bottom - 1, right, bottom, pen);
  FillPixels(painter, left, top, left + 1, bottom, pen);
  FillPixels(painter, right - 1, top, right, bottom, pen);
  return TRUE;
}

DWORD MoveTo(HDC dc, int x, int y) {
  if (!dc) return 0;
  DWORD previous = (DWORD(WORD(dc->X))) | (DWORD(WORD(dc->Y)) << 16);
  dc->X = x;
  dc->Y = y;
  return previous;
}

BOOL LineTo(HDC dc, int x, int y) {
  if (!dc) return FALSE;
  int x0 = dc->X, y0 = dc->Y;
  dc->X = x;
  dc->Y = y;
  QPainter painter(dc->Image);
  QColor pen = ToQColor(dc->Pen->Color);
  if (y0 == y) {
    if (x > x0) FillPixels(painter, x0, y, x, y + 1, pen);
    else FillPixels(painter, x + 1, y, x0 + 1, y + 1, pen);
    return TRUE;
  }
  if (x0 == x) {
    if (y > y0) FillPixels(painter, x, y0, x + 1, y, pen);
    else FillPixels(painter, x, y + 1, x + 1, y0 + 1, pen);
    return TRUE;
  }
  // Any other direction: the pixels of the Bresenham line from the start point,
  // stopping before the end point.
  QVarLengthArray<QPoint, 512> points;
  int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
  int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
  int error = dx + dy;
  int px = x0, py = y0;
  while (px != x || py != y) {
    points.append(QPoint(px, py));
    int twice = 2 * error;
    if (twice >= dy) { error += dy; px += sx; }
    if (twice <= dx) { error += dx; py += sy; }
  }
  painter.setPen(QPen(pen, 0));
  painter.drawPoints(points.constData(), int(points.size()));
  return TRUE;
}

BOOL TextOut(HDC dc, int x, int y, const char* text, int count) {
  if (!dc || !text || count <= 0) return dc && count == 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  QPainter painter(dc->Image);
  QColor background = ToQColor(dc->BkColor);
  int cellX = x;
  for (int i = 0; i < count;) {
    // A lead byte at the end of the count has no trail byte: it gets a single cell.
    int length = (Cp932CharBytes(bytes[i]) == 2 && i + 1 < count) ? 2 : 1;
    int width = 8 * length;
    if (dc->BkMode == OPAQUE) FillPixels(painter, cellX, y, cellX + width, y + CellHeight, background);
    painter.drawImage(QPoint(cellX, y), CellGlyph(bytes + i, length, dc->TextColor));
    cellX += width;
    i += length;
  }
  return TRUE;
}
