// Printing on Win32: Windows' print dialog (PrintDlgW), then the report page drawn with
// GDI on the printer's device context: text in IPA Gothic, the client picture enlarged
// by StretchBlt without smoothing. A PDF comes from Windows' own "Microsoft Print to
// PDF" printer: there is no PDF writer in this build, so "save as PDF" opens the same
// print dialog.
#include "platform/win32/window.h"

#include <cstring>

#include "platform/print.h"
#include "platform/win32/text.h"

struct PageContext {
  ::HDC Hdc;
  int Width, Height;  // the printable area, in device units
};

namespace {

// IPA Gothic at a size in points on the page's device.
::HFONT PageFont(HPAGE page, int points) {
  LoadProgramFonts();
  int height = -MulDiv(points, GetDeviceCaps(page->Hdc, LOGPIXELSY), 72);
  return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"IPAGothic");
}

// Measures or draws a text in the page font; returns its width.
int WithPageFont(HPAGE page, int points, const auto& use) {
  ::HFONT font = PageFont(page, points);
  ::HGDIOBJ old = ::SelectObject(page->Hdc, font);
  int result = use();
  ::SelectObject(page->Hdc, old);
  ::DeleteObject(font);
  return result;
}

}  // namespace

int PageWidth(HPAGE page) { return page->Width; }
int PageHeight(HPAGE page) { return page->Height; }

int PageLineHeight(HPAGE page, int points) {
  return WithPageFont(page, points, [page] {
    TEXTMETRICW metrics{};
    GetTextMetricsW(page->Hdc, &metrics);
    return (int)(metrics.tmHeight + metrics.tmExternalLeading);
  });
}

int PageTextWidth(HPAGE page, const char* text, int points) {
  std::wstring wide = WideFromCp932(text);
  return WithPageFont(page, points, [page, &wide] {
    SIZE size{};
    GetTextExtentPoint32W(page->Hdc, wide.c_str(), (int)wide.size(), &size);
    return (int)size.cx;
  });
}

void PageTextOut(HPAGE page, int x, int y, const char* text, int points) {
  std::wstring wide = WideFromCp932(text);
  WithPageFont(page, points, [page, x, y, &wide] {
    SetBkMode(page->Hdc, TRANSPARENT);
    ::SetTextColor(page->Hdc, 0);
    SetTextAlign(page->Hdc, TA_TOP | TA_LEFT);
    return (int)ExtTextOutW(page->Hdc, x, y, 0, nullptr, wide.c_str(), (UINT)wide.size(), nullptr);
  });
}

void PagePicture(HPAGE page, int x, int y, int width, int height, int scale,
                 const std::function<void(ProgramHdc dc)>& draw) {
  TSurface picture(width, height);
  ProgramHdc dc = picture.GetDC();
  draw(dc);
  SetStretchBltMode(page->Hdc, COLORONCOLOR);  // whole pixels, no smoothing
  StretchBlt(page->Hdc, x, y, width * scale, height * scale, dc->Hdc, 0, 0, width, height, SRCCOPY);
  picture.ReleaseDC(dc);
}

TPageResult PrintPage(ProgramHwnd owner, const TPageDraw& draw, char* shownPath, int shownSize, const char* title) {
  if (shownPath && shownSize > 0) shownPath[0] = 0;
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = RealWindow(owner);
  dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
  if (!PrintDlgW(&dialog)) return CommDlgExtendedError() == 0 ? TPageResult::Cancelled : TPageResult::Failed;
  ::HDC printer = dialog.hDC;
  DOCINFOW document{};
  document.cbSize = sizeof document;
  std::wstring name = title ? WideFromCp932(title) : std::wstring(L"TaxApp");
  document.lpszDocName = name.c_str();
  bool ok = StartDocW(printer, &document) > 0 && StartPage(printer) > 0;
  if (ok) {
    PageContext page{printer, GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES)};
    draw(&page);
    ok = EndPage(printer) > 0 && EndDoc(printer) > 0;
  } else {
    AbortDoc(printer);
  }
  DeleteDC(printer);
  if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
  return ok ? TPageResult::Done : TPageResult::Failed;
}

bool PagePdf(const TPageDraw&, std::string&, const char*) { return false; }

TPageResult SavePdfAs(ProgramHwnd owner, const char*, const TPageDraw& draw, char* shownPath, int shownSize,
                      const char* title) {
  return PrintPage(owner, draw, shownPath, shownSize, title);
}
