// What the file roles are on every platform: the texts of their errors, a reader of a
// descriptor the caller keeps, and the replace's forms over each platform's NativeReplace.
#include <cstring>

#include "platform/native_file.h"
#include "platform/native_replace.h"

const char* NativeErrorText(int error) {
  switch (error) {
    case NativeNotRegularFile:
      return "not a regular file";
    case NativeGivenUp:
      return "the file's contents could not be made";
    default:
      return std::strerror(error);
  }
}

void NativeReader::Attach(int fd, long maxSize) {
  fd_ = fd;
  owned_ = false;
  left_ = maxSize;
}

bool NativeReplaceFile(const char* path, const std::function<bool(NativeOutput&)>& produce, int* error) {
  int why = NativeReplace(path, produce);
  if (error) *error = why;
  return why == 0;
}

bool NativeReplaceFile(const char* path, std::string_view bytes, int* error) {
  return NativeReplaceFile(
      path, [bytes](NativeOutput& out) { return out.Write(bytes.data(), (long)bytes.size()); }, error);
}
