#include "app/caption_name.h"

#include <cstddef>
#include <cstring>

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
