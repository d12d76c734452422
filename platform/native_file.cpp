#include "platform/native_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

bool IsRegular(const struct stat& st) { return S_ISREG(st.st_mode); }

class FdOutput : public NativeOutput {
public:
  explicit FdOutput(int fd) : fd_(fd) {}
  bool Write(const void* data, long size) override {
    ok_ = ok_ && NativeWriteAll(fd_, data, size);
    return ok_;
  }
  bool Ok() const { return ok_; }

private:
  int fd_;
  bool ok_ = true;
};

// Writes what produce gives, syncs it to the disk and closes; true only when all of it
// succeeded. The descriptor is closed in every case.
bool WriteAndClose(int fd, const std::function<bool(NativeOutput&)>& produce, bool truncate) {
  FdOutput out(fd);
  bool ok = produce(out) && out.Ok();
  if (ok && truncate) {
    off_t end = lseek(fd, 0, SEEK_CUR);
    ok = end >= 0 && ftruncate(fd, end) == 0;
  }
  ok = ok && fsync(fd) == 0;
  return (close(fd) == 0) && ok;
}

std::string Join(const std::string& dir, const char* name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + '/' + name;
}

// A new file in folder dir with a name no one else uses, created with mode as the
// umask allows; its path goes to temp. The leading dot keeps it out of the listings.
int CreateTemporary(const std::string& dir, mode_t mode, std::string& temp) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[64];
    std::snprintf(name, sizeof name, ".taxapp-%ld-%u-%lx.tmp", (long)getpid(), ++counter,
                  (unsigned long)std::time(nullptr) ^ (unsigned long)std::rand());
    temp = Join(dir, name);
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The folder's entry for the renamed file reaches the disk too (where it can: a
// failure here leaves the new file in place, so it is no failure of the save).
void SyncFolder(const std::string& dir) {
  int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);
  close(fd);
}

// The file written where it is: its old bytes are overwritten and its end cut.
bool SaveInPlace(const std::string& target, const std::function<bool(NativeOutput&)>& produce) {
  int fd = open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !IsRegular(st)) {
    close(fd);
    return false;
  }
  return WriteAndClose(fd, produce, true);
}

}  // namespace

bool NativeWriteAll(int fd, const void* data, long size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t done = ::write(fd, p, (std::size_t)size);
    if (done < 0 && errno == EINTR) continue;
    if (done == 0) errno = EIO;
    if (done <= 0) return false;
    p += done;
    size -= done;
  }
  return true;
}

NativeReader::~NativeReader() {
  if (owned_) close(fd_);
}

bool NativeReader::Open(const char* path, long maxSize) {
  if (!path || !*path || fd_ >= 0) return false;
  // Only a regular file is opened at all: opening a FIFO waits for a writer, and
  // opening a device can act on it. O_NONBLOCK covers a swap between the two looks.
  struct stat st;
  if (stat(path, &st) != 0 || !IsRegular(st)) return false;
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  if (fstat(fd, &st) != 0 || !IsRegular(st) || st.st_size > maxSize) {
    close(fd);
    return false;
  }
  fd_ = fd;
  owned_ = true;
  left_ = maxSize;
  return true;
}

void NativeReader::Attach(int fd, long maxSize) {
  fd_ = fd;
  owned_ = false;
  left_ = maxSize;
}

long NativeReader::Read(char* buffer, long size) {
  if (size <= 0) return 0;
  if (fd_ < 0) return -1;
  // One byte more than the input may hold shows a file that has grown since it opened.
  char extra;
  for (;;) {
    ssize_t got = left_ > 0 ? ::read(fd_, buffer, (std::size_t)(size < left_ ? size : left_))
                            : ::read(fd_, &extra, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (left_ <= 0) return got == 0 ? 0 : -1;
    left_ -= got;
    return (long)got;
  }
}

bool NativeReplaceFile(const char* path, const std::function<bool(NativeOutput&)>& produce) {
  if (!path || !*path) return false;
  std::string target = path;
  struct stat st;
  bool exists = lstat(target.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return false;
  if (exists && S_ISLNK(st.st_mode)) {
    // A link to a regular file: the file it names is replaced, the link stays.
    char* real = realpath(target.c_str(), nullptr);
    if (!real) return false;
    target = real;
    std::free(real);
    if (stat(target.c_str(), &st) != 0) return false;
  }
  if (exists && !IsRegular(st)) return false;

  std::string dir = FolderOf(target), temp;
  int fd = CreateTemporary(dir, exists ? (st.st_mode & 07777) : 0666, temp);
  if (fd < 0) {
    bool refused = errno == EACCES || errno == EPERM;
    return exists && refused && SaveInPlace(target, produce);
  }
  if (exists) {
    // The new file keeps the old one's permissions and, where allowed, its owner.
    (void)fchmod(fd, st.st_mode & 07777);
    if (fchown(fd, st.st_uid, st.st_gid) != 0) {
      // Only a privileged user may give a file away; the save goes on as the user's.
    }
  }
  if (!WriteAndClose(fd, produce, false) || rename(temp.c_str(), target.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  SyncFolder(dir);
  return true;
}

bool NativeReplaceFile(const char* path, std::string_view bytes) {
  return NativeReplaceFile(path, [bytes](NativeOutput& out) { return out.Write(bytes.data(), (long)bytes.size()); });
}
