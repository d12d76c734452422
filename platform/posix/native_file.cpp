// File roles on POSIX calls, on the file system's own names (UTF-8 bytes). A replace
// writes a new file in the target's folder, syncs it and renames it over the target.
// A write past the file-size limit (RLIMIT_FSIZE) fails with EFBIG instead of ending the
// program with SIGXFSZ. Where the file system has unnamed files (O_TMPFILE) the new
// file gets a name (".taxapp-PID-N-T.tmp") only just before the rename; elsewhere, and
// in that moment, SIGINT, SIGTERM and SIGHUP remove the named one before they end the
// program. What SIGKILL or a crash leaves there goes with the next replace in that
// folder once its process has ended. An existing file's owner, group, mode (set-id bits
// too, set after the last write), extended attributes (ACLs among them) and the file
// attributes its owner may set (chattr's no-dump, no-atime, ...) pass to the new file.
//
// Where the new file cannot keep them (another user's file whose owner this user
// cannot give it, a group this user is not in, a file with more than one hard link, a
// sticky folder that refuses the rename, a file mounted over another), or where the
// folder refuses a new file but the file may be written, the file is written in place
// instead: its whole new size is reserved first, so that a full disk, a quota or the
// file-size limit refuses the save before any old byte changes; a set-id file whose
// bits that write would clear for good is refused. Only that road is not atomic: a
// kill, a crash, a power loss or an I/O error part way leaves the file partly written.
#include "platform/common/native_file_backend.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

namespace {

bool IsRegular(const struct stat& st) { return S_ISREG(st.st_mode); }

class FdOutput : public NativeOutput {
public:
  explicit FdOutput(int fd) : fd_(fd) {}
  bool Write(const void* data, long size) override {
    if (error_ == 0 && !NativeWriteAll(fd_, data, size)) error_ = errno;
    return error_ == 0;
  }
  int Error() const { return error_; }

private:
  int fd_;
  int error_ = 0;
};

class StringOutput : public NativeOutput {
public:
  bool Write(const void* data, long size) override {
    bytes.append(static_cast<const char*>(data), (std::size_t)size);
    return true;
  }
  std::string bytes;
};

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + '/' + name;
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// A name in folder dir that no one else uses: the process and a count make it unique
// (a leftover of an earlier process with the same number is one of ours too). The
// leading dot keeps it out of the listings.
std::string TemporaryName(const std::string& dir) {
  static std::atomic<unsigned> counter{0};
  char name[64];
  std::snprintf(name, sizeof name, ".taxapp-%ld-%u-%lx.tmp", (long)getpid(), ++counter,
                (unsigned long)std::time(nullptr));
  return Join(dir, name);
}

// Whether name is one that TemporaryName gives; *pid is the process it names.
bool IsTemporaryName(std::string_view name, long* pid) {
  constexpr std::string_view Prefix = ".taxapp-", Suffix = ".tmp";
  if (name.size() <= Prefix.size() + Suffix.size() || name.substr(0, Prefix.size()) != Prefix ||
      name.substr(name.size() - Suffix.size()) != Suffix)
    return false;
  const char* at = name.data() + Prefix.size();
  const char* end = name.data() + name.size() - Suffix.size();
  // The process and the count in decimal, the time in hexadecimal, nothing else.
  unsigned long count = 0, time = 0;
  auto number = [&at, end](auto& value, int base) {
    if (at == end || !std::isxdigit((unsigned char)*at)) return false;  // no sign
    auto [next, error] = std::from_chars(at, end, value, base);
    at = next;
    return error == std::errc();
  };
  return number(*pid, 10) && *pid > 0 && *pid <= INT_MAX && at < end && *at++ == '-' && number(count, 10) &&
         at < end && *at++ == '-' && number(time, 16) && at == end;
}

// What a kill between the naming and the rename of an earlier save left in folder dir
// goes: a regular file of this user's with a temporary's name whose process no longer
// runs, or is this one (its saves take turns, so none of its own is being written).
// Anything else of that name stays: a link (never followed), a folder, another user's.
void RemoveLeftTemporaries(const std::string& dir) {
  int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  DIR* folder = fdopendir(fd);
  if (!folder) {
    close(fd);
    return;
  }
  while (const dirent* entry = readdir(folder)) {
    long pid = 0;
    struct stat st;
    if (!IsTemporaryName(entry->d_name, &pid)) continue;
    if (pid != (long)getpid() && !(kill((pid_t)pid, 0) != 0 && errno == ESRCH)) continue;
    if (fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        st.st_uid == geteuid())
      (void)unlinkat(fd, entry->d_name, 0);
  }
  closedir(folder);
}

// While a replace runs, a write past the file-size limit (ulimit -f) fails with EFBIG,
// as a full disk fails, instead of ending the program with SIGXFSZ part way. Only a
// program that leaves the signal at its default is changed; the saves of all threads
// share the change.
class TSizeLimitFails {
public:
  TSizeLimitFails() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (users_++ > 0) return;
    struct sigaction now;
    changed_ = sigaction(SIGXFSZ, nullptr, &now) == 0 && now.sa_handler == SIG_DFL && !(now.sa_flags & SA_SIGINFO);
    if (!changed_) return;
    struct sigaction ignored = {};
    ignored.sa_handler = SIG_IGN;
    sigemptyset(&ignored.sa_mask);
    changed_ = sigaction(SIGXFSZ, &ignored, &previous_) == 0;
  }
  ~TSizeLimitFails() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (--users_ == 0 && changed_) sigaction(SIGXFSZ, &previous_, nullptr);
  }
  TSizeLimitFails(const TSizeLimitFails&) = delete;
  TSizeLimitFails& operator=(const TSizeLimitFails&) = delete;

private:
  static inline std::mutex mutex_;
  static inline int users_ = 0;
  static inline bool changed_ = false;
  static inline struct sigaction previous_ = {};
};

// While a new file has a name but is not yet the target, SIGINT, SIGTERM and SIGHUP
// remove it before they end the program. Only signals that would end it are caught: one
// the program ignores or handles itself lets the save run to its end, which removes or
// renames the file anyway. One named file at a time in the process.
class TRemovedOnSignal {
public:
  TRemovedOnSignal() : lock_(mutex_) {
    for (int i = 0; i < SignalCount; ++i) {
      struct sigaction now;
      caught_[i] = sigaction(Signals[i], nullptr, &now) == 0 && now.sa_handler == SIG_DFL &&
                   !(now.sa_flags & SA_SIGINFO);
      if (!caught_[i]) continue;
      struct sigaction removing = {};
      removing.sa_handler = RemoveAndEnd;
      sigemptyset(&removing.sa_mask);
      for (int s : Signals) sigaddset(&removing.sa_mask, s);
      caught_[i] = sigaction(Signals[i], &removing, &previous_[i]) == 0;
    }
  }
  ~TRemovedOnSignal() {
    for (int i = 0; i < SignalCount; ++i)
      if (caught_[i]) sigaction(Signals[i], &previous_[i], nullptr);
    named_.store(nullptr);
  }
  // The name the file is about to get (set before it exists, so no moment is missed).
  void Watch(const std::string& path) {
    path_ = path;
    named_.store(path_.c_str());
  }
  void Forget() { named_.store(nullptr); }

private:
  static constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};
  static constexpr int SignalCount = 3;

  static void RemoveAndEnd(int signal) {
    if (const char* path = named_.load()) unlink(path);
    for (int i = 0; i < SignalCount; ++i)
      if (Signals[i] == signal && caught_[i]) sigaction(signal, &previous_[i], nullptr);
    raise(signal);  // delivered with the program's own action once this handler returns
  }

  std::unique_lock<std::mutex> lock_;
  std::string path_;
  static inline std::mutex mutex_;
  static inline std::atomic<const char*> named_{nullptr};
  static inline bool caught_[SignalCount] = {};
  static inline struct sigaction previous_[SignalCount] = {};
};

// The file a replace writes before it takes the target's name.
struct TNewFile {
  int Fd = -1;
  bool Unnamed = false;  // O_TMPFILE: it has no name until Name()
  std::string Path;      // its name in the folder, once it has one
};

void Discard(TNewFile& file, TRemovedOnSignal& guard) {
  if (file.Fd >= 0) close(file.Fd);
  file.Fd = -1;
  if (!file.Path.empty()) unlink(file.Path.c_str());
  guard.Forget();
}

// A new file in folder dir, created with mode as the umask allows: an unnamed one where
// the file system has them, so that a kill at any moment leaves nothing. 0 or errno.
int CreateNew(const std::string& dir, mode_t mode, TNewFile& file, TRemovedOnSignal& guard) {
  int fd = open(dir.empty() ? "." : dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
  if (fd >= 0) {
    file.Fd = fd;
    file.Unnamed = true;
    return 0;
  }
  // Without unnamed files the call fails as for a folder or an unknown flag.
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = TemporaryName(dir);
    guard.Watch(name);
    fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
    if (fd >= 0) {
      file.Fd = fd;
      file.Path = name;
      return 0;
    }
    guard.Forget();
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// Gives an unnamed file its name in the folder, just before the rename. 0 or errno.
int Name(TNewFile& file, const std::string& dir, TRemovedOnSignal& guard) {
  if (!file.Unnamed) return 0;
  char self[64];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", file.Fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = TemporaryName(dir);
    guard.Watch(name);
    // Through /proc for any user; where /proc is missing, by the descriptor itself,
    // which the system allows a privileged user only.
    if (linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        (errno == ENOENT && linkat(file.Fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)) {
      file.Path = name;
      return 0;
    }
    guard.Forget();
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// The names of a file's extended attributes (by path or, with path null, by fd); false
// where they cannot be listed. A file system without them has none.
bool AttributeNames(const char* path, int fd, std::vector<std::string>& names) {
  names.clear();
  for (;;) {
    ssize_t size = path ? listxattr(path, nullptr, 0) : flistxattr(fd, nullptr, 0);
    if (size < 0) return errno == ENOTSUP;
    std::string list((std::size_t)size, '\0');
    size = path ? listxattr(path, list.data(), list.size()) : flistxattr(fd, list.data(), list.size());
    if (size < 0 && errno == ERANGE) continue;  // grown meanwhile
    if (size < 0) return false;
    for (std::size_t at = 0; at < (std::size_t)size;) {
      std::size_t end = list.find('\0', at);
      if (end == std::string::npos) end = (std::size_t)size;
      if (end > at) names.push_back(list.substr(at, end - at));
      at = end + 1;
    }
    return true;
  }
}

bool CopyAttribute(const char* from, int to, const std::string& name) {
  for (;;) {
    ssize_t size = getxattr(from, name.c_str(), nullptr, 0);
    if (size < 0) return false;
    std::string value((std::size_t)size, '\0');
    size = getxattr(from, name.c_str(), value.data(), value.size());
    if (size < 0 && errno == ERANGE) continue;
    if (size < 0) return false;
    return fsetxattr(to, name.c_str(), value.data(), (std::size_t)size, 0) == 0;
  }
}

// The old file's extended attributes (its ACL among them), owner and group on the new
// file; its mode follows once the last byte is written (KeepMode). False where any of
// them cannot be kept.
bool KeepAttributes(int fd, const std::string& target, const struct stat& old) {
  std::vector<std::string> names, fresh;
  if (!AttributeNames(target.c_str(), -1, names) || !AttributeNames(nullptr, fd, fresh)) return false;
  // What the new file got from its folder (a default ACL) and the old one lacks goes.
  for (const std::string& name : fresh)
    if (std::find(names.begin(), names.end(), name) == names.end() && fremovexattr(fd, name.c_str()) != 0)
      return false;
  for (const std::string& name : names)
    if (!CopyAttribute(target.c_str(), fd, name)) return false;
  // Another user's file keeps at least its group, where this user is a member of it; the
  // check below then sends the save to the in-place road all the same.
  if (fchown(fd, old.st_uid, old.st_gid) != 0 && errno == EPERM && fchown(fd, (uid_t)-1, old.st_gid) != 0) {
    // Not even the group: the check below sees it.
  }
  struct stat now;
  return fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid;
}

// The file attributes of chattr that belong to the file's data and its owner's choice
// (no-dump, no-atime, synchronous, no copy-on-write, compression, ...); the others are
// the file system's own (extents, inline data) or forbid a save (immutable, append-only).
constexpr int KeptFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_NODUMP_FL | FS_NOATIME_FL |
                          FS_NOCOW_FL | FS_NOCOMP_FL | FS_JOURNAL_DATA_FL;

// The flags of the file at path, read through a descriptor that never waits; 0 where the
// file system has none.
bool FileFlags(const std::string& path, int& flags) {
  flags = 0;
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  bool known = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  bool none = !known && (errno == ENOTTY || errno == ENOTSUP || errno == EINVAL);
  close(fd);
  if (none) flags = 0;
  return known || none;
}

// The old file's kept flags on the new file, set while it is still empty (no
// copy-on-write and compression apply to the data written after them). False where the
// new file cannot carry them.
bool KeepFlags(int fd, const std::string& target) {
  int old = 0, fresh = 0;
  if (!FileFlags(target, old)) return false;
  if (ioctl(fd, FS_IOC_GETFLAGS, &fresh) != 0) return (old & KeptFlags) == 0;
  if ((fresh & KeptFlags) == (old & KeptFlags)) return true;
  int wanted = (fresh & ~KeptFlags) | (old & KeptFlags);
  return ioctl(fd, FS_IOC_SETFLAGS, &wanted) == 0 && ioctl(fd, FS_IOC_GETFLAGS, &fresh) == 0 &&
         (fresh & KeptFlags) == (old & KeptFlags);
}

// The old file's whole mode on the new one, set after its last write: a write by a
// process without CAP_FSETID clears the set-user-id and set-group-id bits. False, seen
// with fstat, where the mode did not take (set-group-id for a group this user is not in).
bool KeepMode(int fd, const struct stat& old) {
  struct stat now;
  if (fstat(fd, &now) != 0) return false;
  if ((now.st_mode & 07777) == (old.st_mode & 07777)) return true;
  return fchmod(fd, old.st_mode & 07777) == 0 && fstat(fd, &now) == 0 &&
         (now.st_mode & 07777) == (old.st_mode & 07777);
}

bool HasCapability(int capability) {
  __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  return (data[capability / 32].effective >> (capability % 32)) & 1;
}

bool InGroup(gid_t gid) {
  if (getegid() == gid) return true;
  int count = getgroups(0, nullptr);
  std::vector<gid_t> groups(count > 0 ? (std::size_t)count : 0);
  count = getgroups((int)groups.size(), groups.data());
  return count > 0 && std::find(groups.begin(), groups.begin() + count, gid) != groups.begin() + count;
}

// Whether a write in place keeps the file's mode: a write by a process without CAP_FSETID
// clears set-user-id, and set-group-id with group execution; only the owner may set them
// again, and set-group-id only as a member of the file's group.
bool ModeSurvivesInPlace(const struct stat& st) {
  mode_t cleared = st.st_mode & S_ISUID;
  if ((st.st_mode & (S_ISGID | S_IXGRP)) == (S_ISGID | S_IXGRP)) cleared |= S_ISGID;
  if (cleared == 0 || HasCapability(CAP_FSETID)) return true;
  return (geteuid() == st.st_uid || HasCapability(CAP_FOWNER)) && (!(cleared & S_ISGID) || InGroup(st.st_gid));
}

// The folder's entry for the renamed file reaches the disk too (where it can: a
// failure here leaves the new file in place, so it is no failure of the save).
void SyncFolder(const std::string& dir) {
  int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);
  close(fd);
}

// All bytes of the regular file at path; false on any error.
bool ReadBack(const std::string& path, std::string& bytes) {
  NativeReader reader;
  if (!reader.Open(path.c_str(), 1L << 30)) return false;
  char buffer[64 * 1024];
  for (long got; (got = reader.Read(buffer, sizeof buffer)) != 0;) {
    if (got < 0) return false;
    bytes.append(buffer, (std::size_t)got);
  }
  return true;
}

// All bytes of an open file from its start; false on any error.
bool ReadBack(int fd, std::string& bytes) {
  char buffer[64 * 1024];
  for (off_t at = 0;;) {
    ssize_t got = pread(fd, buffer, sizeof buffer, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.append(buffer, (std::size_t)got);
    at += got;
  }
}

// Whether a file of size bytes keeps within the file-size limit (ulimit -f). The
// reservation below does not meet the limit, and a write past it would change the old
// bytes up to the limit before it fails.
bool WithinSizeLimit(std::size_t size) {
  struct rlimit limit;
  return getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || size <= limit.rlim_cur;
}

// The file written where it is, with its owner, group, mode, attributes and links as
// they are. The whole new size is reserved before the first byte changes, so that a
// full disk or quota refuses the save while the old bytes still stand; a file system
// that cannot reserve refuses it too, and so do the file-size limit and a set-id file
// whose bits the write would clear and this user cannot set again. 0 or errno.
int WriteInPlace(const std::string& target, const std::string& bytes) {
  int fd = open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st;
  int error = 0;
  if (fstat(fd, &st) != 0)
    error = errno;
  else if (!IsRegular(st))
    error = NativeNotRegularFile;
  else if (!WithinSizeLimit(bytes.size()))
    error = EFBIG;
  else if (!ModeSurvivesInPlace(st))
    error = EPERM;
  else if (!bytes.empty() && fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, (off_t)bytes.size()) != 0)
    error = errno;
  else if (!NativeWriteAll(fd, bytes.data(), (long)bytes.size()) || ftruncate(fd, (off_t)bytes.size()) != 0)
    error = errno;
  else if (!KeepMode(fd, st))
    error = EPERM;
  else if (fsync(fd) != 0)
    error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

int NativeReplace(const char* path, const std::function<bool(NativeOutput&)>& produce) {
  if (!path || !*path) return ENOENT;
  TSizeLimitFails sizeLimit;
  std::string target = path;
  struct stat st;
  bool exists = lstat(target.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return errno;
  if (exists && S_ISLNK(st.st_mode)) {
    // A link to a regular file: the file it names is replaced, the link stays.
    char* real = realpath(target.c_str(), nullptr);
    if (!real) return errno;
    target = real;
    std::free(real);
    if (stat(target.c_str(), &st) != 0) return errno;
  }
  if (exists && !IsRegular(st)) return NativeNotRegularFile;
  // A file this user may not write is not replaced either, as a plain write refuses it.
  if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;

  auto inPlace = [&target, &produce]() {
    StringOutput out;
    if (!produce(out)) return NativeGivenUp;
    return WriteInPlace(target, out.bytes);
  };
  // A new file would split the links.
  if (exists && st.st_nlink > 1) return inPlace();

  std::string dir = FolderOf(target);
  TRemovedOnSignal guard;
  RemoveLeftTemporaries(dir);
  TNewFile file;
  if (int error = CreateNew(dir, exists ? (st.st_mode & 0777) : 0666, file, guard)) {
    // The folder refuses a new file, but a plain write could still write this one.
    return exists && (error == EACCES || error == EPERM) ? inPlace() : error;
  }
  if (exists && !(KeepAttributes(file.Fd, target, st) && KeepFlags(file.Fd, target))) {
    Discard(file, guard);
    return inPlace();
  }
  FdOutput out(file.Fd);
  int error = 0;
  if (!produce(out))
    error = out.Error() ? out.Error() : NativeGivenUp;
  else if (exists && !KeepMode(file.Fd, st)) {
    // The mode did not take: the bytes go in place, which keeps it or refuses.
    std::string bytes;
    error = ReadBack(file.Fd, bytes) ? 0 : errno;
    Discard(file, guard);
    return error ? error : WriteInPlace(target, bytes);
  } else if (fsync(file.Fd) != 0)
    error = errno;
  else
    error = Name(file, dir, guard);
  if (error == 0) {
    int fd = file.Fd;
    file.Fd = -1;
    if (close(fd) != 0) error = errno;
  }
  if (error == 0 && rename(file.Path.c_str(), target.c_str()) != 0) {
    error = errno;
    // A rename refused (a sticky folder lets only the file's or the folder's owner
    // replace it; an append-only file may not be replaced; a file mounted over another,
    // mount --bind, is busy): the file in place, where a plain write may write it.
    std::string bytes;
    if (exists && (error == EPERM || error == EBUSY) && ReadBack(file.Path, bytes)) {
      Discard(file, guard);
      return WriteInPlace(target, bytes);
    }
  }
  if (error != 0) {
    Discard(file, guard);
    return error;
  }
  guard.Forget();
  SyncFolder(dir);
  return 0;
}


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

int NativeOpenRegular(const char* path, long maxSize, int* error) {
  // Only a regular file is opened at all: opening a FIFO waits for a writer, and
  // opening a device can act on it. O_NONBLOCK covers a swap between the two looks.
  struct stat st;
  if (stat(path, &st) != 0) {
    *error = errno;
    return -1;
  }
  if (!IsRegular(st)) {
    *error = NativeNotRegularFile;
    return -1;
  }
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *error = errno;
    return -1;
  }
  *error = fstat(fd, &st) != 0 ? errno : !IsRegular(st) ? NativeNotRegularFile : st.st_size > maxSize ? EFBIG : 0;
  if (*error != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

long NativeReadOnce(int fd, char* buffer, long size, int* error) {
  for (;;) {
    ssize_t got = ::read(fd, buffer, (std::size_t)size);
    if (got >= 0) return (long)got;
    if (errno != EINTR) {
      *error = errno;
      return -1;
    }
  }
}
