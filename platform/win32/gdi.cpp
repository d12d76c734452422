// Drawing calls on real GDI device contexts. The layer's pixel rules are GDI's own
// (FillRect and Rectangle exclude their right and bottom edges, LineTo its end point);
// text is CP932 bytes converted at this boundary and drawn one character to a cell, 8
// pixels wide for a single-byte character and 16 for a double-byte one, 16 high, in
// Unifont-JP without smoothing, so the layout never depends on a font's advances.
#include "platform/win32/handles.h"

#include <cstdio>

#include "platform/cp932.h"

namespace {

constexpr int CellHeight = 16;
int LiveObjects = 0;

// The character a cell shows: one CP932 character of one or two bytes; anything that
// does not decode to exactly one character shows as U+FFFD.
wchar_t CellCharacter(const char* bytes, int count) {
  if (count == 1 && (unsigned char)bytes[0] < 0x80) return (wchar_t)(unsigned char)bytes[0];
  wchar_t unit[2];
  int got = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes, count, unit, 2);
  return got == 1 ? unit[0] : L'\xFFFD';
}

}  // namespace

::HFONT CellFont() {
  static const ::HFONT font = [] {
    LoadProgramFonts();
    ::HFONT f = CreateFontW(-CellHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                            FIXED_PITCH | FF_MODERN, L"Unifont-JP");
    ::HDC probe = CreateCompatibleDC(nullptr);
    ::HGDIOBJ old = SelectObject(probe, f);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(probe, LF_FACESIZE, face);
    SelectObject(probe, old);
    DeleteDC(probe);
    if (lstrcmpiW(face, L"Unifont-JP") != 0)
      std::fprintf(stderr, "taxapp: font \"Unifont-JP\" is not installed; drawing text in \"%ls\"\n", face);
    return f;
  }();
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
  ::RECT r{rect->left, rect->top, rect->right, rect->bottom};
  return ::FillRect(dc->Hdc, &r, (::HBRUSH)RealObject(brush));
}

BOOL Rectangle(ProgramHdc dc, int left, int top, int right, int bottom) {
  return dc ? ::Rectangle(dc->Hdc, left, top, right, bottom) : FALSE;
}

ProgramDword MoveTo(ProgramHdc dc, int x, int y) {
  if (!dc) return 0;
  POINT previous{};
  ::MoveToEx(dc->Hdc, x, y, &previous);
  return (ProgramDword(WORD(previous.x))) | (ProgramDword(WORD(previous.y)) << 16);
}

BOOL LineTo(ProgramHdc dc, int x, int y) { return dc ? ::LineTo(dc->Hdc, x, y) : FALSE; }

BOOL TextOut(ProgramHdc dc, int x, int y, const char* text, int count) {
  if (!dc || !text || count <= 0) return dc && count == 0;
  ::HDC hdc = dc->Hdc;
  ::HGDIOBJ oldFont = ::SelectObject(hdc, CellFont());
  UINT oldAlign = SetTextAlign(hdc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
  const UINT opaque = ::GetBkMode(hdc) == OPAQUE ? ETO_OPAQUE : 0;
  int cellX = x;
  for (int i = 0; i < count;) {
    // A lead byte at the end of the count has no trail byte: it gets a single cell.
    int length = (Cp932CharBytes((unsigned char)text[i]) == 2 && i + 1 < count) ? 2 : 1;
    int width = 8 * length;
    ::RECT cell{cellX, y, cellX + width, y + CellHeight};
    wchar_t character = CellCharacter(text + i, length);
    ExtTextOutW(hdc, cellX, y, ETO_CLIPPED | opaque, &cell, &character, 1, nullptr);
    cellX += width;
    i += length;
  }
  SetTextAlign(hdc, oldAlign);
  ::SelectObject(hdc, oldFont);
  return TRUE;
}
