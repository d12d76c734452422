// The encoding of the batch form's input, found from its first bytes as they stream in:
// UTF-16 (a byte-order mark, or a zero byte in the first line) is refused; otherwise the
// input is UTF-8 unless its first bytes beyond ASCII are not valid UTF-8, when it is read
// as CP932, as Excel writes CSV in Japan. Until a byte beyond ASCII comes the encoding
// is open: ASCII is the same text in both.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Whether a text is valid UTF-8 (no overlong form, no surrogate, none beyond U+10FFFF).
bool IsUtf8(std::string_view text);

class TInputEncoding {
public:
  // Looks at the input's next bytes before they are read as records. False once the
  // input is UTF-16.
  bool Look(const char* data, std::size_t size);
  // The end of the input: a start of a UTF-8 character that broke off is no UTF-8.
  void End();

  bool Utf16() const { return utf16_; }
  // The input is read as CP932 (false: as UTF-8, or still open).
  bool Cp932() const { return decided_ && cp932_; }

private:
  void Decide(const char* data, std::size_t size);

  bool utf16_ = false, decided_ = false, cp932_ = false;
  int start_ = 0;              // the input's bytes looked at, counted up to 2 (for the mark)
  unsigned char first_ = 0;    // the input's first byte
  bool inFirstLine_ = true;    // the first line, in which a zero byte means UTF-16, goes on
  bool firstLineHasBytes_ = false;
  std::string brokenOff_;      // a UTF-8 character's start at the end of the bytes looked at
};
