// Drawing calls on real GDI device contexts. The layer's pixel rules are GDI's own
// (FillRect and Rectangle exclude their right and bottom edges, LineTo its end point);
// text is CP932 bytes converted at this boundary and drawn one character to a cell, 8
// pixels wide for a single-byte character and 16 for a double-byte one, 16 high, in
// Unifont-JP without smoothing, so the layout never depends on a font's advances.
// On a context above 96 DPI (a window on a monitor of more pixels) the same drawing is
// scaled: each of its pixels becomes the device pixels it covers enlarged, the cells'
// text is drawn in a cell font as much larger, still never smoothed.
#include "platform/win32/handles.h"

#include <cstdio>
#include <map>

#include "cp932/bytes.h"

namespace {

constexpr int CellHeight = 16;
int LiveObjects = 0;

bool IsScaled(const DeviceContext& dc) { return dc.Dpi != DrawingDpi; }
// A coordinate of the drawing on the context's device.
int Scaled(const DeviceContext& dc, int v) { return IsScaled(dc) ? MulDiv(v, dc.Dpi, DrawingDpi) : v; }
// The device pixels of the drawing's pixels [left, right) x [top, bottom).
::RECT ScaledRect(const DeviceContext& dc, int left, int top, int right, int bottom) {
  return {Scaled(dc, left), Scaled(dc, top), Scaled(dc, right), Scaled(dc, bottom)};
}

// Fills device pixels with a colour, with the context's own DC brush: no object is made.
void FillDevice(::HDC hdc, const ::RECT& rect, ::COLORREF color) {
  if (rect.left >= rect.right || rect.top >= rect.bottom) return;
  ::COLORREF previous = SetDCBrushColor(hdc, color);
  ::FillRect(hdc, &rect, (::HBRUSH)GetStockObject(DC_BRUSH));
  SetDCBrushColor(hdc, previous);
}

// The selected pen, when it is one that the scaled drawing draws itself: solid and one
// pixel wide (the outlines and rules of the program's pictures).
bool ThinSolidPen(::HDC hdc, ::COLORREF& color) {
  LOGPEN pen{};
  if (GetObjectW(GetCurrentObject(hdc, OBJ_PEN), sizeof pen, &pen) != sizeof pen) return false;
  color = pen.lopnColor;
  return (pen.lopnStyle & PS_STYLE_MASK) == PS_SOLID && pen.lopnWidth.x <= 1;
}

// Any other pen: GDI draws with it at the scaled coordinates, widened as the drawing is.
template <class Draw>
BOOL WithScaledPen(const DeviceContext& dc, const Draw& draw) {
  LOGPEN pen{};
  ::HGDIOBJ current = GetCurrentObject(dc.Hdc, OBJ_PEN);
  if (GetObjectW(current, sizeof pen, &pen) != sizeof pen || (pen.lopnStyle & PS_STYLE_MASK) == PS_NULL)
    return draw();
  ::HPEN wide = ::CreatePen((int)pen.lopnStyle, Scaled(dc, pen.lopnWidth.x < 1 ? 1 : pen.lopnWidth.x), pen.lopnColor);
  ::SelectObject(dc.Hdc, wide);
  BOOL drawn = draw();
  ::SelectObject(dc.Hdc, current);
  ::DeleteObject(wide);
  return drawn;
}

// The character a cell shows: one CP932 character of one or two bytes; anything that
// does not decode to exactly one character shows as U+FFFD.
wchar_t CellCharacter(const char* bytes, int count) {
  if (count == 1 && (unsigned char)bytes[0] < 0x80) return (wchar_t)(unsigned char)bytes[0];
  wchar_t unit[2];
  int got = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes, count, unit, 2);
  return got == 1 ? unit[0] : L'\xFFFD';
}

}  // namespace

::HFONT CellFont(int height) {
  static std::map<int, ::HFONT> fonts;
  ::HFONT& font = fonts[height];
  if (font) return font;
  LoadProgramFonts();
  font = CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, FIXED_PITCH | FF_MODERN, L"Unifont-JP");
  static bool checked = false;
  if (!checked) {
    checked = true;
    ::HDC probe = CreateCompatibleDC(nullptr);
    ::HGDIOBJ old = SelectObject(probe, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(probe, LF_FACESIZE, face);
    SelectObject(probe, old);
    DeleteDC(probe);
    if (lstrcmpiW(face, L"Unifont-JP") != 0)
      std::fprintf(stderr, "taxapp: font \"Unifont-JP\" is not installed; drawing text in \"%ls\"\n", face);
  }
  return font;
}

ProgramHdc WrapContext(const DeviceContext& context) { return new DeviceContext(context); }

ProgramHbrush CreateSolidBrush(ProgramColorref color) {
  ::HBRUSH brush = ::CreateSolidBrush((::COLORREF)(color & 0x00FFFFFF));
  if (brush) ++LiveObjects;
  return ProgramObject(brush);
}

ProgramHpen CreatePen(int style, int width, ProgramColorref color) {
  ::HPEN pen = ::CreatePen(style, width, (::COLORREF)(color & 0x00FFFFFF));
  if (pen) ++LiveObjects;
  return ProgramObject(pen);
}

ProgramHgdiobj SelectObject(ProgramHdc dc, ProgramHgdiobj object) {
  if (!dc || !object) return nullptr;
  return ProgramObject(::SelectObject(dc->Hdc, RealObject(object)));
}

BOOL DeleteObject(ProgramHgdiobj object) {
  if (!object) return FALSE;
  ::HGDIOBJ real = RealObject(object);
  // Stock objects are never deleted and never counted.
  for (int stock : {WHITE_BRUSH, BLACK_PEN, NULL_BRUSH, NULL_PEN, BLACK_BRUSH, WHITE_PEN})
    if (GetStockObject(stock) == real) return TRUE;
  BOOL deleted = ::DeleteObject(real);
  if (deleted) --LiveObjects;
  return deleted;
}

int LiveGdiObjects() { return LiveObjects; }

int SetBkMode(ProgramHdc dc, int mode) { return dc ? ::SetBkMode(dc->Hdc, mode) : 0; }
ProgramColorref SetBkColor(ProgramHdc dc, ProgramColorref color) { return dc ? (ProgramColorref)::SetBkColor(dc->Hdc, color & 0x00FFFFFF) : 0; }
ProgramColorref SetTextColor(ProgramHdc dc, ProgramColorref color) {
  return dc ? (ProgramColorref)::SetTextColor(dc->Hdc, color & 0x00FFFFFF) : 0;
}

ProgramHgdiobj GetCurrentBrush(ProgramHdc dc) { return dc ? ProgramObject(GetCurrentObject(dc->Hdc, OBJ_BRUSH)) : nullptr; }
ProgramHgdiobj GetCurrentPen(ProgramHdc dc) { return dc ? ProgramObject(GetCurrentObject(dc->Hdc, OBJ_PEN)) : nullptr; }
int GetBkMode(ProgramHdc dc) { return dc ? ::GetBkMode(dc->Hdc) : 0; }
ProgramColorref GetBkColor(ProgramHdc dc) { return dc ? (ProgramColorref)::GetBkColor(dc->Hdc) : 0; }
ProgramColorref GetTextColor(ProgramHdc dc) { return dc ? (ProgramColorref)::GetTextColor(dc->Hdc) : 0; }

int FillRect(ProgramHdc dc, const ProgramRect* rect, ProgramHbrush brush) {
  if (!dc || !rect || !brush) return 0;
  ::RECT r = ScaledRect(*dc, rect->left, rect->top, rect->right, rect->bottom);
  return ::FillRect(dc->Hdc, &r, (::HBRUSH)RealObject(brush));
}

BOOL Rectangle(ProgramHdc dc, int left, int top, int right, int bottom) {
  if (!dc) return FALSE;
  ::HDC hdc = dc->Hdc;
  if (!IsScaled(*dc)) return ::Rectangle(hdc, left, top, right, bottom);
  ::COLORREF outline;
  if (!ThinSolidPen(hdc, outline) || right - left < 2 || bottom - top < 2)
    return WithScaledPen(*dc, [&] { return ::Rectangle(hdc, Scaled(*dc, left), Scaled(*dc, top), Scaled(*dc, right),
                                                       Scaled(*dc, bottom)); });
  // The outline on the rectangle's outermost pixels, the inside with the brush.
  ::RECT inside = ScaledRect(*dc, left + 1, top + 1, right - 1, bottom - 1);
  ::FillRect(hdc, &inside, (::HBRUSH)GetCurrentObject(hdc, OBJ_BRUSH));
  FillDevice(hdc, ScaledRect(*dc, left, top, right, top + 1), outline);
  FillDevice(hdc, ScaledRect(*dc, left, bottom - 1, right, bottom), outline);
  FillDevice(hdc, ScaledRect(*dc, left, top + 1, left + 1, bottom - 1), outline);
  FillDevice(hdc, ScaledRect(*dc, right - 1, top + 1, right, bottom - 1), outline);
  return TRUE;
}

ProgramDword MoveTo(ProgramHdc dc, int x, int y) {
  if (!dc) return 0;
  POINT previous{};
  ::MoveToEx(dc->Hdc, Scaled(*dc, x), Scaled(*dc, y), &previous);
  if (IsScaled(*dc)) {
    previous = {dc->X, dc->Y};
    dc->X = x;
    dc->Y = y;
  }
  return (ProgramDword(WORD(previous.x))) | (ProgramDword(WORD(previous.y)) << 16);
}

BOOL LineTo(ProgramHdc dc, int x, int y) {
  if (!dc) return FALSE;
  ::HDC hdc = dc->Hdc;
  if (!IsScaled(*dc)) return ::LineTo(hdc, x, y);
  const int fromX = dc->X, fromY = dc->Y;
  dc->X = x;
  dc->Y = y;
  ::COLORREF color;
  if (!ThinSolidPen(hdc, color) || (fromX != x && fromY != y))
    return WithScaledPen(*dc, [&] { return ::LineTo(hdc, Scaled(*dc, x), Scaled(*dc, y)); });
  // A level or upright line: its pixels from the start up to, not including, the end.
  int left = fromX, right = fromX + 1, top = fromY, bottom = fromY + 1;
  if (x > fromX) right = x;
  if (x < fromX) left = x + 1;
  if (y > fromY) bottom = y;
  if (y < fromY) top = y + 1;
  if (x != fromX || y != fromY) FillDevice(hdc, ScaledRect(*dc, left, top, right, bottom), color);
  ::MoveToEx(hdc, Scaled(*dc, x), Scaled(*dc, y), nullptr);
  return TRUE;
}

BOOL TextOut(ProgramHdc dc, int x, int y, const char* text, int count) {
  if (!dc || !text || count <= 0) return dc && count == 0;
  ::HDC hdc = dc->Hdc;
  ::HGDIOBJ oldFont = ::SelectObject(hdc, CellFont(Scaled(*dc, CellHeight)));
  UINT oldAlign = SetTextAlign(hdc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
  const UINT opaque = ::GetBkMode(hdc) == OPAQUE ? ETO_OPAQUE : 0;
  int cellX = x;
  for (int i = 0; i < count;) {
    // A lead byte at the end of the count has no trail byte: it gets a single cell.
    int length = (Cp932CharBytes((unsigned char)text[i]) == 2 && i + 1 < count) ? 2 : 1;
    int width = 8 * length;
    ::RECT cell = ScaledRect(*dc, cellX, y, cellX + width, y + CellHeight);
    wchar_t character = CellCharacter(text + i, length);
    ExtTextOutW(hdc, cell.left, cell.top, ETO_CLIPPED | opaque, &cell, &character, 1, nullptr);
    cellX += width;
    i += length;
  }
  SetTextAlign(hdc, oldAlign);
  ::SelectObject(hdc, oldFont);
  return TRUE;
}
