// File roles on paths as the file system names them (as UTF-8), on the system's own
// file calls so that every error of every step is seen: a buffered stream or a
// toolkit's save-file class can lose the error of its last flush and then rename an
// empty file over the target. No window system: taxapp-cli's text forms use these
// roles as the program does.
#pragma once
#include <functional>
#include <string_view>

// Why a file role failed: the error number of the step that failed, or one of these
// of the roles' own. NativeErrorText gives the text a command line shows for each.
constexpr int NativeNotRegularFile = -1;  // a FIFO, a device, a socket or a folder
constexpr int NativeGivenUp = -2;         // the producer of the bytes gave the save up
const char* NativeErrorText(int error);

// Writes all of size bytes to fd, going on after interrupted and partial writes.
// Returns false on the first failing write, with errno set (EIO for a write of 0).
bool NativeWriteAll(int fd, const void* data, long size);
inline bool NativeWriteAll(int fd, std::string_view data) { return NativeWriteAll(fd, data.data(), (long)data.size()); }

// One read of up to size bytes of fd, again after an interruption: the number read, 0 at
// the end (also of a pipe whose writer has closed it), or -1 with the error in *error.
long NativeReadOnce(int fd, char* buffer, long size, int* error);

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
  // opened to wait on it, even one put in the file's place between the look and the
  // open) or is longer.
  bool Open(const char* path, long maxSize);
  // Reads fd, which stays open, up to maxSize bytes.
  void Attach(int fd, long maxSize);
  // Reads at most size bytes: the number read, 0 at the end, or -1 on an error, also
  // when there is more than maxSize bytes to read.
  long Read(char* buffer, long size);
  // Why the last Open or Read failed (EFBIG: more than maxSize bytes).
  int Error() const { return error_; }

private:
  void Take(int fd, long maxSize, bool owned);

  int fd_ = -1;
  bool owned_ = false;
  long left_ = 0;  // bytes the input may still hold
  int error_ = 0;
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
// succeeded; on false *error (where given) says why.
//
// A file this user may not write (its permissions, a read-only file system) is
// refused, as a plain write would be. A path that names anything but a regular file is
// refused and left alone.
//
// The bytes go to a new file in the same folder, which reaches the disk and then takes
// the file's name: on false the file at path is byte for byte as it was and no other
// file is left, also when the program is interrupted or ended in that moment. A write
// past a file-size limit the system sets the program fails with EFBIG instead of ending
// it. What an existing file holds beyond its bytes (its owner, its permissions, its
// attributes) passes to the new file. Where a system's new file cannot keep that, the
// backend says which other road it takes and whether that road is atomic
// (platform/posix/ writes in place, with the whole new size reserved first).
bool NativeReplaceFile(const char* path, const std::function<bool(NativeOutput&)>& produce,
                       int* error = nullptr);
// The same with the file's whole bytes at hand.
bool NativeReplaceFile(const char* path, std::string_view bytes, int* error = nullptr);
