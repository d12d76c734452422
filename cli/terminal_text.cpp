#include "cli/terminal_text.h"

#include "platform/unicode.h"

namespace {

bool IsAscii(std::string_view text) {
  for (char c : text)
    if ((unsigned char)c >= 0x80) return false;
  return true;
}

// Converts as much as it can; on a byte sequence it cannot take, returns false with
// `in` at that sequence.
bool Convert(std::size_t (*prefix)(std::string_view, std::string&), std::string_view& in, std::string& out) {
  in.remove_prefix(prefix(in, out));
  return in.empty();
}

}  // namespace

std::string Cp932ToTerminal(std::string_view cp932) {
  if (IsAscii(cp932)) return std::string(cp932);  // the same bytes in both
  std::string out;
  while (!Convert(Cp932ToUtf8Prefix, cp932, out)) {
    out += "\xEF\xBF\xBD";
    cp932.remove_prefix(1);
  }
  return out;
}

std::string TerminalToCp932Shown(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  std::string out;
  while (!Convert(Utf8ToCp932Prefix, utf8, out)) {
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
  if (!Convert(Utf8ToCp932Prefix, rest, out)) return false;
  // A converter may also map look-alikes one way (U+301C to 81 60): only a character that
  // comes back as itself has a CP932 form.
  return Cp932ToTerminal(out) == utf8;
}
