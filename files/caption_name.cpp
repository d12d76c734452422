#include "files/caption_name.h"

#include <cstddef>
#include <cstring>

#include "cp932/bytes.h"

namespace {

const char CaptionHead[] = "事業用譲渡税額: ";
const char UntitledName[] = "[無題]";

// The separators of the paths the program is given: Windows also separates folders by
// "\\" and a drive by ":".
#ifdef _WIN32
constexpr char Separators[] = "\\/:";
#else
constexpr char Separators[] = "/";
#endif

// The byte after the last separator. "\\" is the second byte of some double-byte
// CP932 characters ("表" is 95 5C), so the path is read a character at a time; a lead
// byte without a valid second byte is a byte of its own, so "/" (never a second byte)
// separates wherever it stands, as the file system takes it.
const char* AfterLastSeparator(const char* path) {
  const char* base = path;
  for (const char* p = path; *p;) {
    if (Cp932IsLeadByte((unsigned char)p[0]) && Cp932IsTrailByte((unsigned char)p[1])) {
      p += 2;
      continue;
    }
    if (std::strchr(Separators, *p)) base = p + 1;
    ++p;
  }
  return base;
}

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
  // '.' never occurs as the second byte of a double-byte CP932 character, so a
  // byte-wise search finds only real dots.
  const char* base = AfterLastSeparator(path);
  const char* end = base + std::strlen(base);
  const char* dot = std::strrchr(base, '.');
  if (!dot) dot = end;
  CopyBounded(name, nameSize, base, dot);
  CopyBounded(extension, extensionSize, dot, end);
}

std::string ScenarioCaption(const char* path) {
  if (!path) return std::string(CaptionHead) + UntitledName;
  // Buffers of the path's size hold both parts whole.
  std::string name(std::strlen(path) + 1, '\0'), extension(name.size(), '\0');
  SplitCaptionName(path, name.data(), (int)name.size(), extension.data(), (int)extension.size());
  return CaptionHead + std::string(name.c_str()) + extension.c_str();
}
