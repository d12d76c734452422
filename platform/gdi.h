// Drawing calls on a device context. Every call is pixel-exact: no antialiasing,
// rectangles exclude their right and bottom edges, texts are CP932 bytes drawn into
// 8-pixel (single-byte) and 16-pixel (double-byte) cells, 16 pixels high.
#pragma once
#include <string>

#include "types.h"

// The drawing objects the program makes, selects and deletes, as the original's are:
// a brush fills, a pen draws lines and frames.
HBRUSH CreateSolidBrush(COLORREF color);
HPEN CreatePen(int style, int width, COLORREF color);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);  // returns the object selected before
BOOL DeleteObject(HGDIOBJ object);
int SetBkMode(HDC dc, int mode);                       // returns the previous mode
COLORREF SetBkColor(HDC dc, COLORREF color);           // returns the previous colour
COLORREF SetTextColor(HDC dc, COLORREF color);         // returns the previous colour
// Draws count bytes of CP932 text with its top left at x, y, on the background colour
// where the mode is OPAQUE.
BOOL TextOut(HDC dc, int x, int y, const char* text, int count);
// Fills a rectangle with a brush; draws one framed with the pen and filled with the
// selected brush.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// Returns the previous position in the original's 16-bit form: x low word, y high word.
DWORD MoveTo(HDC dc, int x, int y);
// Draws a line with the pen from the current position to x, y (without that end
// point), which becomes the current position.
BOOL LineTo(HDC dc, int x, int y);

// A pixel surface that the program can draw on without a window, with the pixel rules
// of a window's client surface. Starts in the system window colour. Needs the platform
// started (PlatformStart or a running application).
class TSurface {
public:
  TSurface(int width, int height);
  ~TSurface();
  TSurface(const TSurface&) = delete;
  TSurface& operator=(const TSurface&) = delete;

  int Width() const;
  int Height() const;
  void Fill(COLORREF color);
  COLORREF Pixel(int x, int y) const;  // only the tests read pixels back
  HDC GetDC();  // a fresh context: stock white brush, black pen, opaque, white/black
  void ReleaseDC(HDC dc);
  // The picture enlarged scale times (each pixel a scale x scale square, no smoothing)
  // as the bytes of a PNG file; the caller writes them where it wants.
  bool EncodePng(std::string& out, int scale) const;

private:
  struct Impl;
  Impl* impl_;
};
