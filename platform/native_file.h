// File roles on paths as the file system names them (native bytes, UTF-8 here), on
// POSIX calls so that every error of every step is seen: a buffered stream or
// QSaveFile can lose the error of its last flush and then rename an empty file over
// the target. No Qt: taxapp-cli's text forms use these roles as the program does.
#pragma once
#include <functional>
#include <string_view>

// Writes all of size bytes to fd, going on after interrupted and partial writes.
// Returns false on the first failing write, with errno set (EIO for a write of 0).
bool NativeWriteAll(int fd, const void* data, long size);

// A bounded read that never waits: of a regular file, or of a descriptor the caller
// keeps (standard input).
class NativeReader {
public:
  NativeReader() = default;
  ~NativeReader();
  NativeReader(const NativeReader&) = delete;
  NativeReader& operator=(const NativeReader&) = delete;

  // Opens a regular file of at most maxSize bytes. False when it cannot be opened, is
  // anything but a regular file (a FIFO, a device, a socket or a folder is never
  // opened to wait on it) or is longer.
  bool Open(const char* path, long maxSize);
  // Reads fd, which stays open, up to maxSize bytes.
  void Attach(int fd, long maxSize);
  // Reads at most size bytes: the number read, 0 at the end, or -1 on an error, also
  // when there is more than maxSize bytes to read.
  long Read(char* buffer, long size);

private:
  int fd_ = -1;
  bool owned_ = false;
  long left_ = 0;  // bytes the input may still hold
};

// Where a replace writes its bytes, in order. Write returns false once anything failed.
class NativeOutput {
public:
  virtual bool Write(const void* data, long size) = 0;

protected:
  ~NativeOutput() = default;
};

// Replaces the regular file at path (or a symbolic link's regular file), created if
// missing, with what produce writes; produce returns false to give the replace up.
// Returns true only when every write, the sync to the disk, the close and the rename
// succeeded. The bytes go to a temporary file in the same folder, which then takes
// the file's name (keeping an old file's permissions), so on false the file at path is
// byte for byte as it was and no temporary file is left. A path that names anything
// but a regular file is refused and left alone. Where the folder refuses the temporary
// file but the file exists and may be written, the file is written in place instead:
// such a save is not atomic (a failure part way leaves it partly written, and is
// still reported).
bool NativeReplaceFile(const char* path, const std::function<bool(NativeOutput&)>& produce);
// The same with the file's whole bytes at hand.
bool NativeReplaceFile(const char* path, std::string_view bytes);
