// CP932 (Windows-31J) <-> Unicode through glibc's iconv "CP932". Bytes 0x00-0x7F are
// ASCII both ways; every other character goes through iconv one at a time, so an
// invalid byte becomes one U+FFFD and never takes its neighbours with it.
#include <QString>
#include <bit>
#include <cstring>
#include <iconv.h>

#include "platform/fault.h"
#include "platform/qt_bridge.h"

namespace {

// The forms Linux input methods (and the JIS mapping) give for characters that
// Windows-31J maps elsewhere: each encodes to its Windows-31J counterpart's bytes.
struct JisForm {
  char32_t Jis;
  char32_t Windows31J;
};
constexpr JisForm JisForms[] = {
    {0x301C, 0xFF5E},  // 〜 -> ～ 81 60
    {0x2212, 0xFF0D},  // − -> － 81 7C
    {0x2016, 0x2225},  // ‖ -> ∥ 81 61
    {0x00A2, 0xFFE0},  // ¢ -> ￠ 81 91
    {0x00A3, 0xFFE1},  // £ -> ￡ 81 92
    {0x00AC, 0xFFE2},  // ¬ -> ￢ 81 CA
    {0x2014, 0x2015},  // — -> ― 81 5C
};

char32_t Windows31JFormOf(char32_t c) {
  for (const JisForm& form : JisForms)
    if (form.Jis == c) return form.Windows31J;
  return c;
}

// One converter each way per thread (an iconv descriptor keeps state).
constexpr const char* Utf32 = std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
struct Converters {
  iconv_t Decode = iconv_open(Utf32, "CP932");
  iconv_t Encode = iconv_open("CP932", Utf32);
  Converters() {
    if (Decode == (iconv_t)-1 || Encode == (iconv_t)-1)
      PlatformFault("iconv has no CP932 converter (glibc's gconv modules are missing)");
  }
  ~Converters() {
    iconv_close(Decode);
    iconv_close(Encode);
  }
};

Converters& Iconv() {
  static thread_local Converters converters;
  return converters;
}

// One character of 1 or 2 bytes (not ASCII) through iconv; false when CP932 has none.
bool DecodeUnit(const unsigned char* bytes, int count, char32_t& out) {
  iconv_t cd = Iconv().Decode;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in[2] = {(char)bytes[0], count == 2 ? (char)bytes[1] : '\0'};
  char32_t code = 0;
  char* ip = in;
  char* op = reinterpret_cast<char*>(&code);
  std::size_t il = (std::size_t)count, ol = sizeof code;
  if (iconv(cd, &ip, &il, &op, &ol) == (std::size_t)-1 || il != 0 || ol != 0) return false;
  out = code;
  return true;
}

bool IsTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

void Append(QString& text, char32_t c) {
  if (c < 0x10000) {
    text.append(QChar((char16_t)c));
  } else {
    char32_t both[1] = {c};
    text.append(QString::fromUcs4(both, 1));
  }
}

// The bytes of one character (not ASCII); false when CP932 has no form for it. A
// character must come back from its bytes as itself (or, for a JIS form, as its
// Windows-31J counterpart): iconv's best fits (¥ -> 5C, ‾ -> 7E) and the characters
// it drops without a word are refused.
bool EncodeUnit(char32_t c, char (&out)[2], int& count) {
  iconv_t cd = Iconv().Encode;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char32_t in = c;
  char* ip = reinterpret_cast<char*>(&in);
  char* op = out;
  std::size_t il = sizeof in, ol = sizeof out;
  if (iconv(cd, &ip, &il, &op, &ol) == (std::size_t)-1 || il != 0) return false;
  count = (int)(sizeof out - ol);
  if (count == 0) return false;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(out);
  if (bytes[0] < 0x80) return false;  // a best fit onto ASCII
  char32_t back = 0;
  return DecodeUnit(bytes, count, back) && back == Windows31JFormOf(c);
}

}  // namespace

QString FromCp932(const char* text, int count) {
  if (!text) return QString();
  if (count < 0) count = (int)std::strlen(text);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  QString out;
  out.reserve(count);
  for (int i = 0; i < count;) {
    unsigned char b = bytes[i];
    if (b < 0x80) {
      out.append(QChar(b));
      ++i;
      continue;
    }
    char32_t c = 0;
    if (Cp932CharBytes(b) == 2 && i + 1 < count && IsTrailByte(bytes[i + 1])) {
      if (DecodeUnit(bytes + i, 2, c)) {
        Append(out, c);
      } else {
        out.append(QChar(0xFFFD));
        // A pair that is no character: an ASCII second byte stands for itself.
        if (bytes[i + 1] < 0x80) {
          ++i;
          continue;
        }
      }
      i += 2;
      continue;
    }
    // A single byte beyond ASCII, or a lead byte without its second byte.
    out.append(Cp932CharBytes(b) == 1 && DecodeUnit(bytes + i, 1, c) ? QChar((char16_t)c) : QChar(0xFFFD));
    ++i;
  }
  return out;
}

QByteArray ToCp932(const QString& text, bool* ok) {
  QByteArray out;
  out.reserve(text.size() * 2);
  bool all = true;
  for (char32_t c : text.toUcs4()) {  // a lone surrogate arrives as U+FFFD
    if (c < 0x80) {
      out.append((char)c);
      continue;
    }
    char bytes[2];
    int count = 0;
    if (EncodeUnit(c, bytes, count))
      out.append(bytes, count);
    else
      all = false;
  }
  if (ok) *ok = all;
  return out;
}
