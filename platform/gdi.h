// Drawing calls on a device context. Every call is pixel-exact: no antialiasing,
// rectangles exclude their right and bottom edges, texts are CP932 bytes drawn into
// 8-pixel (single-byte) and 16-pixel (double-byte) cells, 16 pixels high.
#pragma once
#include <string>

#include "types.h"

HBRUSH CreateSolidBrush(COLORREF color);
HPEN CreatePen(int style, int width, COLORREF color);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);  // returns the object selected before
BOOL DeleteObject(HGDIOBJ object);
int SetBkMode(HDC dc, int mode);                       // returns the previous mode
COLORREF SetBkColor(HDC dc, COLORREF color);           // returns the previous colour
COLORREF SetTextColor(HDC dc, COLORREF color);         // returns the previous colour
BOOL TextOut(HDC dc, int x, int y, const char* text, int count);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
DWORD MoveTo(HDC dc, int x, int y);
BOOL LineTo(HDC dc, int x, int y);

// What a context holds now, for callers that must leave it as they found it.
HGDIOBJ GetCurrentBrush(HDC dc);
HGDIOBJ GetCurrentPen(HDC dc);
int GetBkMode(HDC dc);
COLORREF GetBkColor(HDC dc);
COLORREF GetTextColor(HDC dc);

// The number of brushes and pens created and not yet deleted (stock objects excluded).
int LiveGdiObjects();

// A pixel surface that the program can draw on without a window (the window's own
// client surface is one of these too). Needs the platform started (PlatformStart or a
// running application).
class TSurface {
public:
  TSurface(int width, int height);
  ~TSurface();
  TSurface(const TSurface&) = delete;
  TSurface& operator=(const TSurface&) = delete;

  int Width() const;
  int Height() const;
  void Resize(int width, int height);
  void Fill(COLORREF color);
  COLORREF Pixel(int x, int y) const;
  HDC GetDC();            // a fresh context: stock white brush, black pen, opaque, white/black
  void ReleaseDC(HDC dc);
  // The picture as the bytes of a PNG file; the caller writes them where it wants.
  bool EncodePng(std::string& out) const;
  void* Native();         // the QImage behind it, for the platform layer and tests

private:
  struct Impl;
  Impl* impl_;
};
