#include "cli/input_encoding.h"

namespace {

// The length of the UTF-8 character at p, of the n bytes there: 0 when the bytes are no
// UTF-8 character (an overlong form, a surrogate, beyond U+10FFFF), -1 when a character
// breaks off at the end.
int Utf8Length(const unsigned char* p, std::size_t n) {
  unsigned char lead = p[0], low = 0x80, high = 0xBF;  // the bounds of the second byte
  int length;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (int i = 1; i < length; ++i) {
    if ((std::size_t)i >= n) return -1;
    if (p[i] < low || p[i] > high) return 0;
    low = 0x80, high = 0xBF;
  }
  return length;
}

}  // namespace

bool IsUtf8(std::string_view text) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0; i < text.size();) {
    int length = Utf8Length(p + i, text.size() - i);
    if (length <= 0) return false;
    i += (std::size_t)length;
  }
  return true;
}

bool TInputEncoding::Look(const char* data, std::size_t size) {
  if (utf16_) return false;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  // FF FE or FE FF: UTF-16's byte-order mark, little- or big-endian.
  for (std::size_t i = 0; i < size && start_ < 2; ++i, ++start_) {
    if (start_ == 0)
      first_ = p[i];
    else if ((first_ == 0xFF && p[i] == 0xFE) || (first_ == 0xFE && p[i] == 0xFF))
      utf16_ = true;
  }
  // UTF-16 without a mark: every ASCII character of the first line comes with a zero
  // byte. Empty lines before it count as part of it.
  for (std::size_t i = 0; inFirstLine_ && !utf16_ && i < size; ++i) {
    if (p[i] == 0)
      utf16_ = true;
    else if (p[i] == '\n' && firstLineHasBytes_)
      inFirstLine_ = false;
    else if (p[i] != '\n' && p[i] != '\r')
      firstLineHasBytes_ = true;
  }
  if (utf16_) return false;
  if (!decided_) Decide(data, size);
  return true;
}

void TInputEncoding::End() {
  if (!decided_ && !brokenOff_.empty()) decided_ = cp932_ = true;
}

// From the first byte beyond ASCII on, the bytes are UTF-8 up to the end of what came,
// or not: a character that breaks off at the end waits for the next bytes, unless one
// whole character beyond ASCII came before it.
void TInputEncoding::Decide(const char* data, std::size_t size) {
  std::string joined;
  if (!brokenOff_.empty()) {
    joined = brokenOff_ + std::string(data, size);
    data = joined.data();
    size = joined.size();
    brokenOff_.clear();
  }
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  std::size_t i = 0;
  while (i < size && p[i] < 0x80) ++i;
  bool whole = false;  // a character beyond ASCII came whole
  while (i < size) {
    int length = Utf8Length(p + i, size - i);
    if (length == 0) {
      decided_ = cp932_ = true;
      return;
    }
    if (length < 0) {
      if (!whole) {
        brokenOff_.assign(data + i, size - i);
        return;
      }
      break;
    }
    whole = whole || length > 1;
    i += (std::size_t)length;
  }
  if (whole) decided_ = true;
}
