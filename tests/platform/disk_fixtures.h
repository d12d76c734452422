// What a careful user's disk can meet, made for real for the tests of the file roles:
// a small file system that fills up, a FIFO, a device node, a socket, a user without
// privileges. Where the machine cannot make one, the maker says why and the test skips.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <cstdlib>

namespace disk {

inline std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// A fresh folder that a file system is mounted on while the object lives (root);
// where the machine cannot mount it, WhyNot says why.
class MountPoint {
public:
  ~MountPoint() {
    if (mounted_) umount2(Path().constData(), MNT_DETACH);
  }
  MountPoint(const MountPoint&) = delete;
  MountPoint& operator=(const MountPoint&) = delete;
  bool Mounted() const { return mounted_; }
  const std::string& WhyNot() const { return whyNot_; }
  QByteArray Path() const { return QFile::encodeName(folder_.path()); }

protected:
  MountPoint() {
    if (!folder_.isValid()) whyNot_ = "no temporary folder";
  }
  // Records what mounting gave: done, or why not.
  void Took(bool done, const std::string& whyNot) {
    mounted_ = done;
    if (!done) whyNot_ = whyNot;
  }

private:
  QTemporaryDir folder_;
  bool mounted_ = false;
  std::string whyNot_;
};

// A tmpfs of the given size; more options (nr_inodes=2) may follow the size.
class SmallDisk : public MountPoint {
public:
  explicit SmallDisk(const char* size = "8k", const char* more = "") {
    if (!WhyNot().empty()) return;
    std::string options = std::string("size=") + size + ",mode=0755" + (*more ? "," : "") + more;
    bool done = mount("tmpfs", Path().constData(), "tmpfs", MS_NOSUID, options.c_str()) == 0;
    Took(done, done ? "" : Reason("mounting a small tmpfs is not permitted here"));
  }

  // Writes a filler file until the file system has no byte left; true when it is full.
  bool Fill() const {
    int fd = open((Path() + "/filler").constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    char block[512] = {};
    bool full = false;
    for (int i = 0; i < 1 << 16 && !full; ++i) {
      if (write(fd, block, sizeof block) < 0) full = errno == ENOSPC;
    }
    for (int i = 0; i < 512 && full; ++i) (void)!write(fd, block, 1);  // the last bytes
    close(fd);
    return full;
  }
};

// Special files; each returns an empty text or why it could not make the file.
inline std::string MakeFifo(const QByteArray& path) {
  return mkfifo(path.constData(), 0644) == 0 ? "" : Reason("mkfifo");
}
// A character device with the numbers of the null device, in the test's own folder.
inline std::string MakeDevice(const QByteArray& path) {
  return mknod(path.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0
             ? ""
             : Reason("mknod of a device node is not permitted here");
}
inline std::string MakeSocket(const QByteArray& native) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (native.size() >= (int)sizeof address.sun_path) return "the socket's path is too long";
  std::memcpy(address.sun_path, native.constData(), (std::size_t)native.size());
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return Reason("socket");
  int bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  std::string why = bound == 0 ? "" : Reason("bind");
  close(fd);  // the socket file stays
  return why;
}

constexpr uid_t Nobody = 65534;

// A user of the tests' own: numeric ids need no account.
struct User {
  uid_t Uid;
  gid_t Gid;
  std::vector<gid_t> Groups;  // the supplementary groups
};

// Runs fn in a child process as user and returns its result (0..254), or -1 with the
// reason when the machine cannot switch users.
inline int RunAs(const User& user, const std::function<int()>& fn, std::string& whyNot) {
  if (geteuid() != 0) {
    whyNot = "the tests run unprivileged but not as root, so they cannot become another user";
    return -1;
  }
  pid_t child = fork();
  if (child < 0) {
    whyNot = Reason("fork");
    return -1;
  }
  if (child == 0) {
    if (setgroups(user.Groups.size(), user.Groups.data()) != 0 || setgid(user.Gid) != 0 || setuid(user.Uid) != 0)
      _exit(255);
    _exit(fn() & 0xFF);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    whyNot = "the child process did not end normally";
    return -1;
  }
  if (WEXITSTATUS(status) == 255) {
    whyNot = "switching to another user was refused";
    return -1;
  }
  return WEXITSTATUS(status);
}
inline int RunAsNobody(const std::function<int()>& fn, std::string& whyNot) {
  return RunAs({Nobody, Nobody, {}}, fn, whyNot);
}

// A file system that a shell command mounts on the folder named after it ("bindfs BACK").
class MountedDisk : public MountPoint {
public:
  explicit MountedDisk(const std::string& command) {
    if (!WhyNot().empty()) return;
    if (geteuid() != 0) {
      Took(false, "mounting needs root");
      return;
    }
    std::string line = command + " '" + Path().toStdString() + "' >/dev/null 2>&1";
    Took(std::system(line.c_str()) == 0, "this machine refuses to mount: " + command);
  }
};

// A disk whose sync fails while its writes succeed: ext4 on a loop device whose image
// lies on a tmpfs that is full, so new blocks reach the page cache but never the image.
// The file keep.jjy on it holds the old bytes given, synced before the tmpfs filled.
class FailingSyncDisk {
public:
  explicit FailingSyncDisk(const QByteArray& old)
      : image_("1m"), disk_(ImageCommand(image_)) {
    if (!image_.Mounted() || !disk_.Mounted()) return;
    int fd = open((disk_.Path() + "/keep.jjy").constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ready_ = fd >= 0 && write(fd, old.constData(), (std::size_t)old.size()) == old.size() && fsync(fd) == 0;
    if (fd >= 0) close(fd);
    ready_ = ready_ && image_.Fill();
  }
  bool Ready() const { return ready_; }
  std::string WhyNot() const {
    return !image_.Mounted() ? image_.WhyNot() : !disk_.Mounted() ? disk_.WhyNot() : "the disk could not be filled";
  }
  QByteArray Path() const { return disk_.Path(); }

private:
  static std::string ImageCommand(const SmallDisk& image) {
    if (!image.Mounted()) return "false";
    std::string file = (image.Path() + "/disk.img").toStdString();
    return "truncate -s 16M '" + file + "' && mkfs.ext4 -q -O ^has_journal '" + file + "' && mount -o loop '" +
           file + "'";
  }
  SmallDisk image_;
  MountedDisk disk_;
  bool ready_ = false;
};

// A file's bytes and a file made, by a native path (a name that is not UTF-8 too).
inline QByteArray Contents(const QByteArray& path) {
  QByteArray bytes;
  std::FILE* f = std::fopen(path.constData(), "rb");
  if (!f) return "<missing>";
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, (qsizetype)n);
  std::fclose(f);
  return bytes;
}
inline bool Put(const QByteArray& path, const QByteArray& bytes) {
  std::FILE* f = std::fopen(path.constData(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.constData(), 1, (std::size_t)bytes.size(), f) == (std::size_t)bytes.size();
  return std::fclose(f) == 0 && ok;
}
// Every entry of a folder by its bytes, sorted, hidden ones too: a temporary file left
// behind shows here, and so does a name that is not UTF-8.
inline QList<QByteArray> Entries(const QByteArray& folder) {
  QList<QByteArray> names;
  if (DIR* dir = opendir(folder.constData())) {
    while (dirent* entry = readdir(dir))
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
        names.append(QByteArray(entry->d_name));
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Removes a folder and all in it, names that are not UTF-8 too (Qt's removal skips
// those).
inline void RemoveTree(const QByteArray& folder) {
  nftw(folder.constData(), [](const char* path, const struct stat*, int, FTW*) { return remove(path); }, 16,
       FTW_DEPTH | FTW_PHYS);
}

}  // namespace disk
