/*
 * Writes the texts as lines and reads them back as tokens. Feed gathers tokens in the decoder's
 * own array, however the input is split between calls. ApplyTo hands them over only once the
 * status is Done.
 */
#include "files/scenario_codec.h"

#include <cstring>

int EncodeScenario(const TAmountTexts& texts, char (&out)[ScenarioMaxBytes]) {
  int n = 0;
  for (const auto& text : texts) {
    // The bound leaves room for the line feed, so out cannot overflow.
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
  // Stopping here also keeps count_ from indexing past tokens_ on a sixth token.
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
    // Seven bytes fit with their closing zero; an eighth is refused before it is stored.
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

void ScenarioDecoder::ApplyTo(TAmountTexts& texts) const {
  if (status_ != ScenarioStatus::Done) return;
  // A field the file gives no token for is empty: nothing of the scenario before stays.
  for (int i = 0; i < AmountCount; ++i) std::memcpy(texts[i], tokens_[i], AmountTextSize);
}

bool DecodeScenario(const char* data, std::size_t size, TAmountTexts& texts) {
  ScenarioDecoder decoder;
  decoder.Feed(data, size);
  if (decoder.Finish() != ScenarioStatus::Done) return false;
  decoder.ApplyTo(texts);
  return true;
}
