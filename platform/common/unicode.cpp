// The conversions of whole texts over the platform's converter (unicode.h): the same
// rules on every platform, whatever its converter gives for look-alikes.
#include "cp932/bytes.h"
#include "platform/unicode.h"

namespace {

// The forms of JIS (and of Linux input methods) for characters that Windows-31J maps
// elsewhere, in UTF-8 (u8 literals, whatever the build's character set), each beside
// its Windows-31J counterpart.
struct TJisForm {
  const char8_t* Jis;
  const char8_t* Windows31J;
};
constexpr TJisForm JisForms[] = {
    {u8"\u301C", u8"\uFF5E"},  // 〜 -> ～ 81 60
    {u8"\u2212", u8"\uFF0D"},  // − -> － 81 7C
    {u8"\u2016", u8"\u2225"},  // ‖ -> ∥ 81 61
    {u8"\u00A2", u8"\uFFE0"},  // ¢ -> ￠ 81 91
    {u8"\u00A3", u8"\uFFE1"},  // £ -> ￡ 81 92
    {u8"\u00AC", u8"\uFFE2"},  // ¬ -> ￢ 81 CA
    {u8"\u2014", u8"\u2015"},  // — -> ― 81 5C
};

std::string_view Windows31JFormOf(std::string_view character) {
  auto text = [](const char8_t* utf8) { return std::string_view(reinterpret_cast<const char*>(utf8)); };
  for (const TJisForm& form : JisForms)
    if (character == text(form.Jis)) return text(form.Windows31J);
  return character;
}

// The bytes of the UTF-8 character that starts `text`: its first byte and the
// continuation bytes after it, at most four in all.
std::size_t Utf8CharacterBytes(std::string_view text) {
  std::size_t n = 1;
  while (n < text.size() && n < 4 && ((unsigned char)text[n] & 0xC0) == 0x80) ++n;
  return n;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
  std::string out;
  for (;;) {
    cp932.remove_prefix(Cp932ToUtf8Prefix(cp932, out));
    if (cp932.empty()) return out;
    out += "\xEF\xBF\xBD";
    unsigned char lead = (unsigned char)cp932[0];
    bool pair = Cp932CharBytes(lead) == 2 && cp932.size() >= 2 && (unsigned char)cp932[1] >= 0x80 &&
                (unsigned char)cp932[1] <= 0xFC;
    cp932.remove_prefix(pair ? 2 : 1);
  }
}

bool Utf8ToCp932(std::string_view utf8, std::string& out, std::string_view lacking) {
  bool all = true;
  std::string bytes, back;
  while (!utf8.empty()) {
    if ((unsigned char)utf8[0] < 0x80) {
      out += utf8[0];
      utf8.remove_prefix(1);
      continue;
    }
    std::size_t length = Utf8CharacterBytes(utf8);
    std::string_view wanted = Windows31JFormOf(utf8.substr(0, length));
    utf8.remove_prefix(length);
    // Only a character that comes back as itself has a CP932 form; a best fit onto
    // ASCII does not.
    bytes.clear();
    back.clear();
    if (Utf8ToCp932Prefix(wanted, bytes) == wanted.size() && !bytes.empty() && (unsigned char)bytes[0] >= 0x80 &&
        Cp932ToUtf8Prefix(bytes, back) == bytes.size() && back == wanted) {
      out += bytes;
    } else {
      all = false;
      out += lacking;
    }
  }
  return all;
}
