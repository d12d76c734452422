// What the file roles are on every platform: the texts of their errors, the bounded
// reader over each platform's open and read, and the replace's forms over each
// platform's NativeReplace.
#include <cerrno>
#include <cstring>

#include "platform/native_file.h"
#include "platform/common/native_file_backend.h"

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

bool NativeReader::Open(const char* path, long maxSize) {
  if (!path || !*path || fd_ >= 0) {
    error_ = ENOENT;
    return false;
  }
  int fd = NativeOpenRegular(path, maxSize, &error_);
  if (fd < 0) return false;
  Take(fd, maxSize, true);
  return true;
}

void NativeReader::Attach(int fd, long maxSize) { Take(fd, maxSize, false); }

void NativeReader::Take(int fd, long maxSize, bool owned) {
  fd_ = fd;
  owned_ = owned;
  left_ = maxSize;
}

// Once maxSize bytes are read, each read asks for one byte more: one that comes shows a
// file that has grown since it opened.
long NativeReader::Read(char* buffer, long size) {
  if (size <= 0) return 0;
  if (fd_ < 0) {
    error_ = EBADF;
    return -1;
  }
  char extra;
  long got = left_ > 0 ? NativeReadOnce(fd_, buffer, size < left_ ? size : left_, &error_)
                       : NativeReadOnce(fd_, &extra, 1, &error_);
  if (got < 0) return -1;
  if (left_ <= 0) {
    if (got == 0) return 0;
    error_ = EFBIG;
    return -1;
  }
  left_ -= got;
  return got;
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
