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

namespace disk {

inline std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// A tmpfs of the given size mounted on a fresh folder while the object lives (root).
class SmallDisk {
public:
  explicit SmallDisk(const char* size = "8k") {
    std::string options = std::string("size=") + size + ",mode=0755";
    if (!folder_.isValid()) {
      whyNot_ = "no temporary folder";
    } else if (mount("tmpfs", Path().constData(), "tmpfs", MS_NOSUID,
                     options.c_str()) != 0) {
      whyNot_ = Reason("mounting a small tmpfs is not permitted here");
    } else {
      mounted_ = true;
    }
  }
  ~SmallDisk() {
    if (mounted_) umount2(Path().constData(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  const std::string& WhyNot() const { return whyNot_; }
  QByteArray Path() const { return QFile::encodeName(folder_.path()); }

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

private:
  QTemporaryDir folder_;
  bool mounted_ = false;
  std::string whyNot_;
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

// Runs fn in a child process as the unprivileged user nobody and returns its result
// (0..255), or -1 with the reason when the machine cannot switch users.
inline int RunAsNobody(const std::function<int()>& fn, std::string& whyNot) {
  if (geteuid() != 0) {
    whyNot = "the tests run unprivileged but not as root, so they cannot become nobody";
    return -1;
  }
  pid_t child = fork();
  if (child < 0) {
    whyNot = Reason("fork");
    return -1;
  }
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0) _exit(255);
    _exit(fn() & 0xFF);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    whyNot = "the child process did not end normally";
    return -1;
  }
  if (WEXITSTATUS(status) == 255) {
    whyNot = "switching to the user nobody was refused";
    return -1;
  }
  return WEXITSTATUS(status);
}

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
