// Fuzz target of the scenario decoder and the caption's name split. Any bytes, fed to
// the decoder in any chunks or read by the streaming reader in chunks of any sizes,
// must give the same result as one whole read, never a text without its zero or longer
// than 7 bytes, and the texts that got no token keep what they held. Any path splits
// into a name and an extension that fit their buffers and join back to its last
// component.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/caption_name.h"
#include "files/scenario_codec.h"

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}

// Sizes that look random but follow from the input, so a run can be replayed.
class ChunkSizes {
public:
  ChunkSizes(const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) state_ = (state_ ^ data[i]) * 1099511628211ull;
  }
  long Next(long most) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return 1 + (long)((state_ >> 33) % (unsigned long)most);
  }

private:
  std::uint64_t state_ = 14695981039346656037ull;
};

// The streaming reader over the bytes, each read giving a chunk of a random size (at
// most what it asked for).
bool ReadInChunks(const std::uint8_t* data, std::size_t size, ScenarioDecoder& decoder) {
  ChunkSizes sizes(data, size);
  std::size_t pos = 0;
  return ReadScenarioTokens(
      [&](char* buffer, long most) -> long {
        long n = sizes.Next(most);
        if ((std::size_t)n > size - pos) n = (long)(size - pos);
        if (n > 0) std::memcpy(buffer, data + pos, (std::size_t)n);
        pos += (std::size_t)n;
        return n;
      },
      decoder);
}

// The caption split of the bytes up to the first zero, taken as a path.
void CheckCaptionSplit(const std::uint8_t* data, std::size_t size) {
  std::string path;
  if (size > 0) path.assign(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
  std::size_t slash = path.rfind('/');
  std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  // Buffers of the path's size always hold both parts whole.
  std::string name(path.size() + 1, '#'), extension(path.size() + 1, '#');
  SplitCaptionName(path.c_str(), name.data(), (int)name.size(), extension.data(), (int)extension.size());
  Check(std::memchr(name.data(), 0, name.size()) && std::memchr(extension.data(), 0, extension.size()));
  std::string n = name.c_str(), e = extension.c_str();
  Check(n + e == last);
  Check(e.empty() || (e[0] == '.' && e.find('.', 1) == std::string::npos));
  // Smaller buffers cut the parts, never past their ends.
  ChunkSizes sizes(data, size);
  char smallName[9], smallExtension[9];
  int nameSize = (int)sizes.Next(9), extensionSize = (int)sizes.Next(9);
  std::memset(smallName, '#', sizeof smallName);
  std::memset(smallExtension, '#', sizeof smallExtension);
  SplitCaptionName(path.c_str(), smallName, nameSize, smallExtension, extensionSize);
  Check(std::memchr(smallName, 0, (std::size_t)nameSize) && std::memchr(smallExtension, 0, (std::size_t)extensionSize));
  Check(n.compare(0, std::strlen(smallName), smallName) == 0);
  Check(e.compare(0, std::strlen(smallExtension), smallExtension) == 0);
  for (int i = nameSize; i < 9; ++i) Check(smallName[i] == '#');
  for (int i = extensionSize; i < 9; ++i) Check(smallExtension[i] == '#');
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

  ScenarioDecoder reader;
  Check(ReadInChunks(data, size, reader) == ok);
  TAmountTexts read;
  std::memcpy(read, before, sizeof read);
  reader.ApplyTo(read);
  Check(std::memcmp(read, whole, sizeof whole) == 0);

  // The tokens of the file, runs of bytes between separators: a read file leaves the
  // texts after its last token empty.
  int tokens = 0;
  for (std::size_t k = 0; k < size; ++k)
    if (!IsScenarioSeparator(data[k]) && (k == 0 || IsScenarioSeparator(data[k - 1]))) ++tokens;
  for (int i = 0; i < AmountCount; ++i) {
    Check(std::memchr(whole[i], 0, AmountTextSize) != nullptr);
    if (ok && i >= tokens) Check(whole[i][0] == 0);
    // A refused file changes nothing; a read one leaves nothing of the texts before it.
    if (!ok) Check(std::memcmp(whole[i], before[i], AmountTextSize) == 0);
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

  CheckCaptionSplit(data, size);
  return 0;
}
