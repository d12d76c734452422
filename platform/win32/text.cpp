/*
 * Converts text between UTF-16 and CP932 or UTF-8 with Windows' own converters. CP932 input is
 * walked one character at a time; the other three conversions take the whole string in two calls,
 * one to measure and one to fill, and return early on empty input because Windows fails a zero
 * length. The argument list builds on the UTF-8 conversion and lives in static storage.
 */
#include "platform/win32/windows_api.h"

#include <vector>

#include "cp932/bytes.h"
#include "platform/win32/text.h"

namespace {
constexpr UINT Cp932 = 932;
}

std::wstring WideFromCp932(std::string_view cp932) {
  std::wstring out;
  out.reserve(cp932.size());
  for (std::size_t i = 0; i < cp932.size();) {
    unsigned char lead = (unsigned char)cp932[i];
    if (lead < 0x80) {  // ASCII is itself, the control bytes included
      out.push_back((wchar_t)lead);
      ++i;
      continue;
    }
    // A lead byte that ends the text is converted alone, so the byte past the end is never read.
    int length = Cp932CharBytes(lead) == 2 && i + 1 < cp932.size() ? 2 : 1;
    wchar_t unit[2];
    int got = MultiByteToWideChar(Cp932, MB_ERR_INVALID_CHARS, cp932.data() + i, length, unit, 2);
    if (got == 1) {
      out.push_back(unit[0]);
      i += (std::size_t)length;
    } else {
      out.push_back(L'\xFFFD');
      // No trail byte lies below 0x40, so such a byte is kept for the next round: 0x81 0x0A gives
      // U+FFFD, then the line feed.
      i += (std::size_t)(length == 2 && (unsigned char)cp932[i + 1] < 0x40 ? 1 : length);
    }
  }
  return out;
}

std::string Cp932FromWide(std::wstring_view wide, bool* ok) {
  if (ok) *ok = true;
  if (wide.empty()) return std::string();
  BOOL usedDefault = 0;
  int n = WideCharToMultiByte(Cp932, WC_NO_BEST_FIT_CHARS, wide.data(), (int)wide.size(), nullptr, 0, nullptr,
                              &usedDefault);
  std::string out((std::size_t)(n > 0 ? n : 0), '\0');
  if (n > 0)
    WideCharToMultiByte(Cp932, WC_NO_BEST_FIT_CHARS, wide.data(), (int)wide.size(), out.data(), n, nullptr,
                        &usedDefault);
  // A substituted character stays in the returned text; only ok reports it.
  if (ok) *ok = n > 0 && !usedDefault;
  return out;
}

std::wstring WideFromUtf8(std::string_view utf8) {
  if (utf8.empty()) return std::wstring();
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), nullptr, 0);
  std::wstring out((std::size_t)(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), out.data(), n);
  return out;
}

std::string Utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return std::string();
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), nullptr, 0, nullptr, nullptr);
  std::string out((std::size_t)(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), out.data(), n, nullptr, nullptr);
  return out;
}

void Utf8CommandLine(int& argc, char**& argv) {
  static std::vector<std::string> texts;
  static std::vector<char*> pointers;
  if (pointers.empty()) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 0; wide && i < count; ++i) texts.push_back(Utf8FromWide(wide[i]));
    if (wide) LocalFree(wide);
    // Pointers are taken once texts is complete, since its growth would move short strings'
    // characters. The closing nullptr is not counted: two arguments make three pointers and argc
    // 2.
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
  }
  argc = (int)pointers.size() - 1;
  argv = pointers.data();
}
