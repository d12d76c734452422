// The scenario file (".jjy"): the five amount texts, each followed by one line feed.
// Reading takes up to five whitespace-separated tokens into the texts. Pure C++: no
// platform, no file system; the File commands and taxapp-cli bring the bytes.
#pragma once
#include <cstddef>

#include "cp932/bytes.h"
#include "engine/amounts.h"

// The largest file WriteScenario makes: five texts of at most 7 bytes and five line feeds.
constexpr int ScenarioMaxBytes = AmountCount * AmountTextSize;

// The file's bytes for five texts: each text's bytes (up to its zero, at most 7), then
// 0x0A. Returns the number of bytes put into out; nothing is converted.
int EncodeScenario(const TAmountTexts& texts, char (&out)[ScenarioMaxBytes]);

// Separators between tokens: the blanks of CP932 (tab, line feed, vertical tab, form
// feed, carriage return and space). Every byte from 0x80 up belongs to a token.
constexpr bool IsScenarioSeparator(unsigned char byte) { return Cp932IsBlank(byte); }

enum class ScenarioStatus {
  More,     // more bytes may follow
  Done,     // the fifth token has ended: the rest of the file is not read
  Refused,  // a token is longer than 7 bytes: the file is refused
};

// Splits the file's bytes into tokens as they arrive, so a reader can stop at the
// fifth token or at the first token that would not fit a text, whatever follows.
// Nothing reaches the caller's texts until ApplyTo, after the whole read succeeded.
class ScenarioDecoder {
public:
  // Takes the next bytes of the file; once the status is Done or Refused, further
  // bytes are ignored.
  ScenarioStatus Feed(const char* data, std::size_t size);
  // The end of the file: a token in progress ends there. Returns Done, or Refused
  // when a token was refused earlier.
  ScenarioStatus Finish();

  ScenarioStatus Status() const { return status_; }

  // Copies the tokens found into the texts, in record order; the texts that got no
  // token become empty. Does nothing unless the read ended with Done.
  void ApplyTo(TAmountTexts& texts) const;

private:
  void EndToken();

  TAmountTexts tokens_ = {};
  int count_ = 0;        // complete tokens
  int length_ = 0;       // bytes of the token in progress
  bool inToken_ = false;
  ScenarioStatus status_ = ScenarioStatus::More;
};

// Reads a whole file through `read` in small chunks and stops as soon as the decoder
// is Done or Refused, so an endless file is never read whole. `read(buffer, size)`
// returns the number of bytes read, 0 at the end of the file, or a negative value on
// an error. Returns true when the read ended with Done (the decoder then holds the
// tokens); false on a refusal or a read error.
template <class Read>
bool ReadScenarioTokens(Read&& read, ScenarioDecoder& decoder) {
  char buffer[64];
  for (;;) {
    long got = read(buffer, (long)sizeof buffer);
    if (got < 0) return false;
    if (got == 0) return decoder.Finish() == ScenarioStatus::Done;
    if (decoder.Feed(buffer, (std::size_t)got) != ScenarioStatus::More)
      return decoder.Status() == ScenarioStatus::Done;
  }
}

// A whole file through `read`, as ReadScenarioTokens reads it, over the texts: true and
// the texts updated when the read succeeds; false and the texts untouched otherwise.
template <class Read>
bool ReadScenarioTexts(Read&& read, TAmountTexts& texts) {
  ScenarioDecoder decoder;
  if (!ReadScenarioTokens(read, decoder)) return false;
  decoder.ApplyTo(texts);  // only after the whole read succeeded
  return true;
}

// All of the file's bytes at once: true and the texts updated when the read succeeds,
// false and the texts untouched when a token is refused. The reference form of the
// streaming read, for the tests and the fuzz target.
bool DecodeScenario(const char* data, std::size_t size, TAmountTexts& texts);
