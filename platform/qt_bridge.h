// Inside the platform layer (and for tests): the structures behind the handles and the
// CP932 <-> Unicode conversion at the Qt boundary.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

#include "platform/types.h"

class QWidget;
class TWindow;

// CP932 bytes to Unicode; bytes that are not valid CP932 become U+FFFD.
QString FromCp932(const char* text, int count = -1);
// Unicode to CP932; *ok is false when a character has no CP932 form.
QByteArray ToCp932(const QString& text, bool* ok = nullptr);
// Whether the text can be held in CP932.
bool IsCp932(const QString& text);
// The number of bytes of a CP932 character that starts with this byte (1 or 2).
inline int Cp932CharBytes(unsigned char lead) {
  return ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) ? 2 : 1;
}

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

// For tests and the layer itself.
QWidget* WidgetOf(HWND window);        // the top-level widget of a window
QImage* ClientImageOf(HWND window);    // the retained client surface
TWindow* WindowObjectOf(HWND window);
