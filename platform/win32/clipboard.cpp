// The clipboard on Win32: a table as CF_UNICODETEXT (cells separated by tabs, rows
// ended by CR LF, as Windows' text is) and as "HTML Format" (one <table>), a window's
// picture as CF_DIB of its paint drawn into a bitmap of the drawing's own resolution,
// never read from the screen (where a covering window, the frame or the monitor's DPI
// would change it).
#include "platform/win32/window.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/win32/text.h"

namespace {

// Moves bytes into global memory the clipboard can own.
HGLOBAL GlobalCopy(const void* data, std::size_t size) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!memory) return nullptr;
  void* target = GlobalLock(memory);
  std::memcpy(target, data, size);
  GlobalUnlock(memory);
  return memory;
}

void Put(UINT format, const void* data, std::size_t size) {
  if (HGLOBAL memory = GlobalCopy(data, size))
    if (!SetClipboardData(format, memory)) GlobalFree(memory);
}

std::string HtmlEscaped(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The "HTML Format" clipboard text: a header of byte offsets, then the fragment.
std::string HtmlClipboard(const std::string& fragment) {
  const char* header =
      "Version:0.9\r\nStartHTML:%010zu\r\nEndHTML:%010zu\r\nStartFragment:%010zu\r\nEndFragment:%010zu\r\n";
  const std::string before = "<html><body>\r\n<!--StartFragment-->", after = "<!--EndFragment-->\r\n</body></html>";
  char probe[160];
  std::size_t headerSize = (std::size_t)std::snprintf(probe, sizeof probe, header, (std::size_t)0, (std::size_t)0,
                                                      (std::size_t)0, (std::size_t)0);
  std::size_t startFragment = headerSize + before.size(), endFragment = startFragment + fragment.size();
  std::snprintf(probe, sizeof probe, header, headerSize, endFragment + after.size(), startFragment, endFragment);
  return probe + before + fragment + after;
}

}  // namespace

void SetClipboardTable(const TTextTable& table) {
  std::wstring plain;
  std::string html = "<table>\r\n";
  for (int row = 0; row < table.Rows(); ++row) {
    html += "<tr>";
    for (int column = 0; column < table.Columns; ++column) {
      std::wstring cell = WideFromCp932(table.Cell(row, column));
      if (column > 0) plain += L'\t';
      plain += cell;
      html += "<td>" + HtmlEscaped(Utf8FromWide(cell)) + "</td>";
    }
    plain += L"\r\n";
    html += "</tr>\r\n";
  }
  html += "</table>\r\n";
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  Put(CF_UNICODETEXT, plain.c_str(), (plain.size() + 1) * sizeof(wchar_t));
  std::string clip = HtmlClipboard(html);
  Put(RegisterClipboardFormatW(L"HTML Format"), clip.c_str(), clip.size() + 1);
  CloseClipboard();
}

void SetClipboardPicture(ProgramHwnd window, int width, int height) {
  if (!window || !window->Hwnd || !window->Owner) return;
  // The window's paint on a fresh surface, as a paint request draws it.
  TSurface picture(width, height);
  ProgramHdc dc = picture.GetDC();
  PlatformWindow::Paint(window->Owner, dc);
  const ::HBITMAP bitmap = dc->Bitmap;
  picture.ReleaseDC(dc);
  // Its pixels as a 24-bit bottom-up DIB.
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  const std::size_t stride = ((std::size_t)width * 3 + 3) & ~(std::size_t)3;
  std::vector<char> dib(sizeof header + stride * (std::size_t)height);
  std::memcpy(dib.data(), &header, sizeof header);
  ::HDC screen = ::GetDC((::HWND) nullptr);
  const int rows = GetDIBits(screen, bitmap, 0, (UINT)height, dib.data() + sizeof header,
                             reinterpret_cast<BITMAPINFO*>(dib.data()), DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, screen);
  if (rows != height || !OpenClipboard(window->Hwnd)) return;
  EmptyClipboard();
  Put(CF_DIB, dib.data(), dib.size());
  CloseClipboard();
}
