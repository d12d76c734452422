// The converter on Windows: code page 932 and UTF-8 through UTF-16, a character at a
// time, so that a conversion stops exactly at the first character it cannot take.
#include "platform/win32/windows_api.h"

#include <fcntl.h>
#include <io.h>


#include "cp932/bytes.h"
#include "platform/unicode.h"
#include "platform/win32/text.h"

namespace {

// The length of the UTF-8 character that starts with this byte (1 for a stray byte).
std::size_t Utf8Length(unsigned char lead) {
  return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

}  // namespace

std::size_t Cp932ToUtf8Prefix(std::string_view in, std::string& out) {
  std::size_t i = 0;
  while (i < in.size()) {
    std::size_t length = (std::size_t)Cp932CharBytes((unsigned char)in[i]);
    if (i + length > in.size()) break;
    wchar_t unit[2];
    int got = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, in.data() + i, (int)length, unit, 2);
    if (got != 1) break;
    char utf8[4];
    int n = WideCharToMultiByte(CP_UTF8, 0, unit, 1, utf8, sizeof utf8, nullptr, nullptr);
    out.append(utf8, (std::size_t)n);
    i += length;
  }
  return i;
}

std::size_t Utf8ToCp932Prefix(std::string_view in, std::string& out) {
  std::size_t i = 0;
  while (i < in.size()) {
    std::size_t length = Utf8Length((unsigned char)in[i]);
    if (i + length > in.size()) break;
    wchar_t units[2];
    int got = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, in.data() + i, (int)length, units, 2);
    if (got <= 0) break;
    char cp932[4];
    BOOL usedDefault = 0;
    int n = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, units, got, cp932, sizeof cp932, nullptr, &usedDefault);
    if (n <= 0 || usedDefault) break;
    out.append(cp932, (std::size_t)n);
    i += length;
  }
  return i;
}

void PlatformUtf8Arguments(int& argc, char**& argv) {
  for (int fd = 0; fd <= 2; ++fd) _setmode(fd, _O_BINARY);
  int count = 0;
  char** utf8 = nullptr;
  Utf8CommandLine(count, utf8);
  if (count == 0) return;
  argc = count;
  argv = utf8;
}
