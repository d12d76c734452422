// The file roles on POSIX calls: every error of every step is seen (a buffered stream
// or QSaveFile can lose the error of its last flush and then rename an empty file over
// the target).
#include "platform/crt.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/crt_names.h"

struct CrtFile {
  int Fd;
  long Left;  // bytes the file may still hold
};

namespace {

bool IsRegular(const struct stat& st) { return S_ISREG(st.st_mode); }

class FdOutput : public CrtOutput {
public:
  explicit FdOutput(int fd) : fd_(fd) {}
  bool Write(const void* data, long size) override {
    const char* p = static_cast<const char*>(data);
    while (ok_ && size > 0) {
      ssize_t n = ::write(fd_, p, (std::size_t)size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok_ = false;
        break;
      }
      p += n;
      size -= n;
    }
    return ok_;
  }
  bool Ok() const { return ok_; }

private:
  int fd_;
  bool ok_ = true;
};

// Writes what produce gives, syncs it to the disk and closes; true only when all of it
// succeeded. The descriptor is closed in every case.
bool WriteAndClose(int fd, const std::function<bool(CrtOutput&)>& produce, bool truncate) {
  FdOutput out(fd);
  bool ok = produce(out) && out.Ok();
  if (ok && truncate) {
    off_t end = lseek(fd, 0, SEEK_CUR);
    ok = end >= 0 && ftruncate(fd, end) == 0;
  }
  ok = ok && fsync(fd) == 0;
  return (close(fd) == 0) && ok;
}

// A new file in folder dir with a name no one else uses, created with mode as the
// umask allows; its path goes to temp. The leading dot keeps it out of the listings.
int CreateTemporary(const QByteArray& dir, mode_t mode, QByteArray& temp) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[64];
    std::snprintf(name, sizeof name, ".taxapp-%ld-%u-%lx.tmp", (long)getpid(), ++counter,
                  (unsigned long)std::time(nullptr) ^ (unsigned long)std::rand());
    temp = JoinNative(dir, name);
    int fd = open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

QByteArray FolderOf(const QByteArray& path) {
  int slash = path.lastIndexOf('/');
  if (slash < 0) return QByteArray();
  return slash == 0 ? QByteArray("/") : path.left(slash);
}

// The folder's entry for the renamed file reaches the disk too (where it can: a
// failure here leaves the new file in place, so it is no failure of the save).
void SyncFolder(const QByteArray& dir) {
  int fd = open(dir.isEmpty() ? "." : dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);
  close(fd);
}

// The file written where it is: its old bytes are overwritten and its end cut.
bool SaveInPlace(const QByteArray& target, const std::function<bool(CrtOutput&)>& produce) {
  int fd = open(target.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !IsRegular(st)) {
    close(fd);
    return false;
  }
  return WriteAndClose(fd, produce, true);
}

}  // namespace

CrtFile* CrtOpenRead(const char* path, long maxSize) {
  if (!path || !*path) return nullptr;
  QByteArray native = NativePathOf(path);
  // Only a regular file is opened at all: opening a FIFO waits for a writer, and
  // opening a device can act on it. O_NONBLOCK covers a swap between the two looks.
  struct stat st;
  if (stat(native.constData(), &st) != 0 || !IsRegular(st)) return nullptr;
  int fd = open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (fstat(fd, &st) != 0 || !IsRegular(st) || st.st_size > maxSize) {
    close(fd);
    return nullptr;
  }
  return new CrtFile{fd, maxSize};
}

long CrtRead(CrtFile* file, char* buffer, long size) {
  if (size <= 0) return 0;
  // One byte more than the file may hold shows a file that has grown since it opened.
  char extra;
  for (;;) {
    ssize_t got = file->Left > 0 ? ::read(file->Fd, buffer, (std::size_t)(size < file->Left ? size : file->Left))
                                 : ::read(file->Fd, &extra, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (file->Left <= 0) return got == 0 ? 0 : -1;
    file->Left -= got;
    return (long)got;
  }
}

void CrtClose(CrtFile* file) {
  if (!file) return;
  close(file->Fd);
  delete file;
}

bool CrtSaveFile(const char* path, const std::function<bool(CrtOutput&)>& produce) {
  if (!path || !*path) return false;
  QByteArray target = NativePathOf(path);
  struct stat st;
  bool exists = lstat(target.constData(), &st) == 0;
  if (!exists && errno != ENOENT) return false;
  if (exists && S_ISLNK(st.st_mode)) {
    // A link to a regular file: the file it names is saved, the link stays.
    char* real = realpath(target.constData(), nullptr);
    if (!real) return false;
    target = real;
    std::free(real);
    if (stat(target.constData(), &st) != 0) return false;
  }
  if (exists && !IsRegular(st)) return false;

  QByteArray dir = FolderOf(target);
  QByteArray temp;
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
  if (!WriteAndClose(fd, produce, false) || rename(temp.constData(), target.constData()) != 0) {
    unlink(temp.constData());
    return false;
  }
  SyncFolder(dir);
  return true;
}

bool CrtSaveFile(const char* path, const char* data, long size) {
  if (size < 0) return false;
  return CrtSaveFile(path, [data, size](CrtOutput& out) { return out.Write(data, size); });
}
