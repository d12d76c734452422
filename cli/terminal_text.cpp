#include "cli/terminal_text.h"

#include <iconv.h>

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// One converter per thread and direction: opening one costs far more than a short text.
class TConverter {
public:
  TConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == (iconv_t)-1) {
      std::fprintf(stderr, "taxapp-cli: iconv cannot convert %s to %s\n", from, to);
      std::abort();  // the C library lacks CP932: a broken installation
    }
  }
  ~TConverter() { iconv_close(cd_); }
  TConverter(const TConverter&) = delete;
  TConverter& operator=(const TConverter&) = delete;

  // Converts as much as it can; on a byte sequence it cannot take, returns false with
  // `in` at that sequence.
  bool Convert(std::string_view& in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* source = const_cast<char*>(in.data());
    std::size_t left = in.size();
    char buffer[256];
    for (;;) {
      char* target = buffer;
      std::size_t room = sizeof buffer;
      std::size_t done = iconv(cd_, &source, &left, &target, &room);
      int error = errno;
      out.append(buffer, (std::size_t)(target - buffer));
      if (done != (std::size_t)-1) break;
      if (error == E2BIG) continue;
      in = std::string_view(source, left);
      return false;
    }
    in = std::string_view();
    return true;
  }

private:
  iconv_t cd_;
};

TConverter& Utf8ToCp932() {
  thread_local TConverter converter("CP932", "UTF-8");
  return converter;
}

bool IsAscii(std::string_view text) {
  for (char c : text)
    if ((unsigned char)c >= 0x80) return false;
  return true;
}

}  // namespace

std::string Cp932ToTerminal(std::string_view cp932) {
  if (IsAscii(cp932)) return std::string(cp932);  // the same bytes in both
  thread_local TConverter converter("UTF-8", "CP932");
  std::string out;
  while (!converter.Convert(cp932, out)) {
    out += "\xEF\xBF\xBD";
    cp932.remove_prefix(1);
  }
  return out;
}

std::string TerminalToCp932Shown(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  std::string out;
  while (!Utf8ToCp932().Convert(utf8, out)) {
    out += '?';
    // Past the character's lead byte and its continuation bytes.
    std::size_t skip = 1;
    while (skip < utf8.size() && skip < 4 && ((unsigned char)utf8[skip] & 0xC0) == 0x80) ++skip;
    utf8.remove_prefix(skip);
  }
  return out;
}

bool TerminalToCp932(std::string_view utf8, std::string& out) {
  out.clear();
  if (IsAscii(utf8)) {
    out.assign(utf8);
    return true;
  }
  std::string_view rest = utf8;
  if (!Utf8ToCp932().Convert(rest, out)) return false;
  // iconv also maps look-alikes one way (U+301C to 81 60): only a character that
  // comes back as itself has a CP932 form.
  return Cp932ToTerminal(out) == utf8;
}
