#include "files/scenario_codec.h"

#include <cstring>

int EncodeScenario(const ScenarioTexts& texts, char (&out)[ScenarioMaxBytes]) {
  int n = 0;
  for (const auto& text : texts) {
    for (int i = 0; i < AmountTextSize - 1 && text[i] != 0; ++i) out[n++] = text[i];
    out[n++] = '\n';
  }
  return n;
}

void ScenarioDecoder::EndToken() {
  tokens_[count_][length_] = 0;
  ++count_;
  inToken_ = false;
  length_ = 0;
  if (count_ == AmountCount) status_ = ScenarioStatus::Done;
}

ScenarioStatus ScenarioDecoder::Feed(const char* data, std::size_t size) {
  for (std::size_t i = 0; i < size && status_ == ScenarioStatus::More; ++i) {
    unsigned char byte = (unsigned char)data[i];
    if (IsScenarioSeparator(byte)) {
      if (inToken_) EndToken();
      continue;
    }
    inToken_ = true;
    if (length_ == AmountTextSize - 1) {
      status_ = ScenarioStatus::Refused;
      break;
    }
    tokens_[count_][length_++] = (char)byte;
  }
  return status_;
}

ScenarioStatus ScenarioDecoder::Finish() {
  if (status_ == ScenarioStatus::More) {
    if (inToken_) EndToken();
    status_ = ScenarioStatus::Done;
  }
  return status_;
}

void ScenarioDecoder::ApplyTo(ScenarioTexts& texts) const {
  if (status_ != ScenarioStatus::Done) return;
  for (int i = 0; i < count_; ++i) std::memcpy(texts[i], tokens_[i], AmountTextSize);
}

bool DecodeScenario(const char* data, std::size_t size, ScenarioTexts& texts) {
  ScenarioDecoder decoder;
  decoder.Feed(data, size);
  if (decoder.Finish() != ScenarioStatus::Done) return false;
  decoder.ApplyTo(texts);
  return true;
}

namespace {
void CopyBounded(char* dest, int destSize, const char* begin, const char* end) {
  if (destSize <= 0) return;
  std::size_t n = (std::size_t)(end - begin);
  if (n > (std::size_t)destSize - 1) n = (std::size_t)destSize - 1;
  std::memcpy(dest, begin, n);
  dest[n] = 0;
}
}  // namespace

void SplitCaptionName(const char* path, char* name, int nameSize, char* extension,
                      int extensionSize) {
  // '/' and '.' never occur as the second byte of a double-byte CP932 character, so a
  // byte-wise search finds only real separators and dots.
  const char* base = std::strrchr(path, '/');
  base = base ? base + 1 : path;
  const char* end = base + std::strlen(base);
  const char* dot = std::strrchr(base, '.');
  if (!dot) dot = end;
  CopyBounded(name, nameSize, base, dot);
  CopyBounded(extension, extensionSize, dot, end);
}
