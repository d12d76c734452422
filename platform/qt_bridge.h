// Inside the platform layer only: the structures behind the drawing handles, colours
// and CP932 characters at the Qt boundary.
#pragma once
#include <QColor>
#include <QImage>

#include "platform/testing.h"
#include "platform/types.h"

// The number of bytes of a CP932 character that starts with this byte (1 or 2).
inline int Cp932CharBytes(unsigned char lead) {
  return ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) ? 2 : 1;
}

// How many of the first bytes of a CP932 text hold whole characters within max bytes:
// a double-byte character is never split.
inline int Cp932Fit(const QByteArray& bytes, int max) {
  int n = 0;
  while (n < bytes.size()) {
    int step = Cp932CharBytes((unsigned char)bytes[n]);
    if (n + step > max || n + step > bytes.size()) break;
    n += step;
  }
  return n;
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
