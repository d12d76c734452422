// Inside the platform layer only: the structures behind the drawing handles, colours
// and CP932 characters at the Qt boundary.
#pragma once
#include <QColor>
#include <QImage>

#include "cp932/bytes.h"
#include "platform/qt/testing.h"
#include "platform/types.h"

// How many of the first bytes of a CP932 text hold whole characters within max bytes.
inline int Cp932Fit(const QByteArray& bytes, int max) {
  return Cp932Fit(std::string_view(bytes.constData(), (std::size_t)bytes.size()), max);
}

// The desktop's beep for a keystroke or paste that a control refuses.
void RefusalBeep();

// A COLORREF (0x00BBGGRR) as Qt's colour, and a pixel back as a COLORREF.
inline QColor ToQColor(COLORREF color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }
inline COLORREF FromQRgb(QRgb pixel) { return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)); }

enum class GdiKind { Brush, Pen };

struct GdiObject {
  GdiKind Kind;
  COLORREF Color;
  bool Stock;
};

struct DeviceContext {
  QImage* Image;
  HGDIOBJ Brush;
  HGDIOBJ Pen;
  int BkMode;
  COLORREF BkColor;
  COLORREF TextColor;
  int X, Y;  // current position
  // The widget to update when the context is released, or nullptr. Held as an object
  // and updated through its slot, so that drawing alone needs no widgets library.
  QObject* Shown;
};

// A fresh context on an image: stock white brush, stock black pen, opaque, white
// background, black text, position 0, 0.
HDC CreateContext(QImage* image, QObject* shown);
void DestroyContext(HDC dc);
