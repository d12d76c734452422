// Fuzz target of the scenario decoder: any bytes, fed in any chunks, must give the same
// result as one whole read, never a text without its zero or longer than 7 bytes, and
// the texts that got no token keep what they held.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "files/scenario_codec.h"

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  TAmountTexts before;
  for (int i = 0; i < AmountCount; ++i) std::memcpy(before[i], "keep#\0\0", AmountTextSize);

  TAmountTexts whole;
  std::memcpy(whole, before, sizeof whole);
  bool ok = DecodeScenario(bytes, size, whole);

  // The same bytes in chunks whose sizes come from the input itself.
  ScenarioDecoder decoder;
  std::size_t pos = 0;
  while (pos < size) {
    std::size_t chunk = 1 + (std::size_t)data[pos] % 13;
    if (chunk > size - pos) chunk = size - pos;
    decoder.Feed(bytes + pos, chunk);
    pos += chunk;
  }
  Check((decoder.Finish() == ScenarioStatus::Done) == ok);
  TAmountTexts streamed;
  std::memcpy(streamed, before, sizeof streamed);
  decoder.ApplyTo(streamed);
  Check(std::memcmp(streamed, whole, sizeof whole) == 0);

  for (int i = 0; i < AmountCount; ++i) {
    Check(std::memchr(whole[i], 0, AmountTextSize) != nullptr);
    if (!ok || i >= decoder.TokenCount()) Check(std::memcmp(whole[i], before[i], AmountTextSize) == 0);
    for (const char* p = whole[i]; *p; ++p) Check(!IsScenarioSeparator((unsigned char)*p));
  }

  // What is read writes back to a file that reads as the same texts (an empty text,
  // from a token that starts with a zero byte, would move the later ones up).
  bool allFilled = true;
  for (const auto& text : whole) allFilled = allFilled && text[0] != 0;
  if (ok && allFilled) {
    char file[ScenarioMaxBytes];
    int n = EncodeScenario(whole, file);
    Check(n <= ScenarioMaxBytes);
    TAmountTexts again;
    std::memcpy(again, before, sizeof again);
    Check(DecodeScenario(file, (std::size_t)n, again));
    for (int i = 0; i < AmountCount; ++i) Check(std::strcmp(again[i], whole[i]) == 0);
  }
  return 0;
}
