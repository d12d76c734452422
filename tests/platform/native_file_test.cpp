// What a save keeps and what it refuses, against real disks, users and signals: the
// owner, group, mode, ACL, extended attributes and links of the file it replaces; the
// refusals a plain write would give; the reserved in-place road; a sync that fails; a
// kill part way and what a kill leaves; a file-size limit; a file mounted over another;
// a FIFO put in a file's place while it is read.
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/xattr.h>

#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <optional>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/native_file.h"
#include "tests/platform/disk_fixtures.h"

namespace {

using disk::Contents;
using disk::Entries;
using disk::Put;

// Users of the tests' own; 4711 is a group the two share.
const disk::User Owner = {4701, 4711, {4711}};
const disk::User Member = {4702, 4702, {4711}};

struct FileFacts {
  ino_t Inode;
  uid_t Uid;
  gid_t Gid;
  mode_t Mode;
  nlink_t Links;
  QByteArray Acl, Note;  // the ACL and a user attribute, as the file system keeps them
};

QByteArray Attribute(const QByteArray& path, const char* name) {
  char value[4096];
  ssize_t size = getxattr(path.constData(), name, value, sizeof value);
  return size < 0 ? QByteArray("<none>") : QByteArray(value, (qsizetype)size);
}

FileFacts Facts(const QByteArray& path) {
  struct stat st = {};
  EXPECT_EQ(stat(path.constData(), &st), 0) << path.constData();
  return {st.st_ino, st.st_uid, st.st_gid, st.st_mode & 07777, st.st_nlink,
          Attribute(path, "system.posix_acl_access"), Attribute(path, "user.note")};
}


// The ordinary user of the tests below: the tests' own user where they run unprivileged;
// as root, user 4701 in a child process. fn returns what the child's exit status carries.
disk::User Ordinary() { return geteuid() == 0 ? Owner : disk::User{geteuid(), getegid(), {}}; }
int AsOrdinaryUser(const std::function<int()>& fn, std::string& whyNot) {
  return geteuid() == 0 ? disk::RunAs(Owner, fn, whyNot) : fn();
}
// Saves each path in turn; bit i of the result is set where save i failed.
int SaveEach(const std::vector<QByteArray>& paths, const QByteArray& bytes, int* errors = nullptr) {
  int failed = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    int error = 0;
    if (!NativeReplaceFile(paths[i].constData(), std::string_view(bytes.constData(), bytes.size()), &error))
      failed |= 1 << i;
    if (errors) errors[i] = error;
  }
  return failed;
}

class NativeSave : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(chmod(Root().constData(), 0755), 0); }
  void TearDown() override { disk::RemoveTree(Root()); }
  QByteArray Root() const { return QFile::encodeName(dir.path()); }
  QByteArray Native(const QByteArray& name) const { return Root() + "/" + name; }

  // A folder of the given owner, group and mode.
  void Folder(const QByteArray& name, uid_t uid, gid_t gid, mode_t mode) {
    ASSERT_EQ(mkdir(Native(name).constData(), 0700), 0);
    ASSERT_EQ(chown(Native(name).constData(), uid, gid), 0);
    ASSERT_EQ(chmod(Native(name).constData(), mode), 0);
  }
  // A file of old bytes with the given owner, group and mode.
  void File(const QByteArray& name, uid_t uid, gid_t gid, mode_t mode, const QByteArray& old) {
    ASSERT_TRUE(Put(Native(name), old));
    ASSERT_EQ(chown(Native(name).constData(), uid, gid), 0);
    ASSERT_EQ(chmod(Native(name).constData(), mode), 0);
  }

  QTemporaryDir dir;
};

// Each save replaces the bytes and keeps the file what it was: by a new file that takes
// the old one's place where that can keep everything, in place where it cannot.
TEST_F(NativeSave, KeepsOwnerGroupModeAttributesAndLinks) {
  const QByteArray old = "old contents\n", fresh = "1\n2\n";
  struct Case {
    const char* what;
    const char* folder;  // owner root, group 4711
    mode_t folderMode;
    mode_t fileMode;
    const disk::User* saver;  // null: root
    bool inPlace;             // the same inode afterwards
  } cases[] = {
      {"root saves another user's set-id file with an ACL", "plain", 0755, 06770, nullptr, false},
      {"the owner saves his own file", "shared", 0775, 0660, &Owner, false},
      {"a group member saves the owner's file", "shared", 0775, 0664, &Member, true},
      {"a group member saves it in a sticky folder", "sticky", 01777, 0666, &Member, true},
  };
  std::string skipped;
  if (geteuid() != 0) {
    // Files of other users and groups are root's to make; the links below are anyone's.
    skipped = "the files of other users need root to make; ";
    Folder("plain", geteuid(), getegid(), 0755);
  } else {
    Folder("plain", 0, 4711, 0755);
    Folder("shared", 0, 4711, 0775);
    Folder("sticky", 0, 4711, 01777);
  }
  for (const Case& c : cases) {
    if (geteuid() != 0) break;
    SCOPED_TRACE(c.what);
    const QByteArray path = Native(c.folder) + "/case.jjy";
    File(QByteArray(c.folder) + "/case.jjy", Owner.Uid, Owner.Gid, c.fileMode, old);
    // A real ACL by the system's tool, and an attribute of the user's own.
    ASSERT_EQ(std::system(("setfacl -m u:4799:rw '" + path.toStdString() + "'").c_str()), 0) << "setfacl";
    ASSERT_EQ(setxattr(path.constData(), "user.note", "kept", 4, 0), 0) << disk::Reason("setxattr");
    ASSERT_EQ(chmod(path.constData(), c.fileMode), 0);  // the ACL's mask is the group's bits
    const FileFacts before = Facts(path);
    ASSERT_NE(before.Acl, QByteArray("<none>"));

    std::string whyNot;
    int error = 0;
    auto save = [&] { return NativeReplaceFile(path.constData(), std::string_view(fresh.constData()), &error) ? 0 : 1; };
    int result = c.saver ? disk::RunAs(*c.saver, save, whyNot) : save();
    if (result < 0) {
      skipped += whyNot + "; ";
      continue;
    }
    EXPECT_EQ(result, 0) << "the save failed";
    EXPECT_EQ(Contents(path), fresh);
    const FileFacts after = Facts(path);
    EXPECT_EQ(after.Inode == before.Inode, c.inPlace) << "the road: in place or a new file";
    EXPECT_EQ(after.Uid, before.Uid);
    EXPECT_EQ(after.Gid, before.Gid);
    EXPECT_EQ(after.Mode, before.Mode) << std::oct << after.Mode;
    EXPECT_EQ(after.Acl, before.Acl);
    EXPECT_EQ(after.Note, QByteArray("kept"));
    EXPECT_EQ(Entries(Native(c.folder)), QList<QByteArray>{"case.jjy"});
    ASSERT_EQ(unlink(path.constData()), 0);
  }

  // A file with a second hard link stays one file under both names.
  File("plain/a.jjy", geteuid(), getegid(), 0644, old);
  ASSERT_EQ(link(Native("plain/a.jjy").constData(), Native("plain/b.jjy").constData()), 0);
  ASSERT_TRUE(NativeReplaceFile(Native("plain/a.jjy").constData(), std::string_view(fresh.constData())));
  EXPECT_EQ(Facts(Native("plain/a.jjy")).Links, 2u);
  EXPECT_EQ(Contents(Native("plain/b.jjy")), fresh);
  if (!skipped.empty()) GTEST_SKIP() << skipped;
}

// A user without privileges keeps the set-user-id and set-group-id bits of his own file
// (a write by him clears them, so the mode is set after the last one), on a new file and
// in place (a second link); where a write in place would clear bits this user cannot set
// again (another user's file), the save is refused and the file stays as it was.
TEST_F(NativeSave, AnOrdinaryUsersSaveKeepsTheSetIdBits) {
  const QByteArray old = "old contents\n", fresh = "1\n2\n";
  const disk::User me = Ordinary();
  Folder("mine", me.Uid, me.Gid, 0775);
  struct Case {
    const char* name;
    mode_t mode;
    bool inPlace;
  } cases[] = {{"u.jjy", 04754, false}, {"g.jjy", 02775, false}, {"ug.jjy", 06750, false}, {"linked.jjy", 06754, true}};
  std::vector<QByteArray> paths;
  std::vector<FileFacts> before;
  for (const Case& c : cases) {
    File(QByteArray("mine/") + c.name, me.Uid, me.Gid, c.mode, old);
    if (c.inPlace) {
      ASSERT_EQ(link(Native(QByteArray("mine/") + c.name).constData(), Native("mine/second-link").constData()), 0);
    }
    paths.push_back(Native(QByteArray("mine/") + c.name));
    before.push_back(Facts(paths.back()));
    ASSERT_EQ(before.back().Mode, c.mode);
  }
  std::string whyNot;
  int failed = AsOrdinaryUser([&] { return SaveEach(paths, fresh); }, whyNot);
  ASSERT_GE(failed, 0) << whyNot;
  EXPECT_EQ(failed, 0) << "a bit per failed save";
  for (std::size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const FileFacts after = Facts(paths[i]);
    EXPECT_EQ(Contents(paths[i]), fresh);
    EXPECT_EQ(after.Mode, cases[i].mode) << std::oct << after.Mode;
    EXPECT_EQ(after.Inode == before[i].Inode, cases[i].inPlace) << "the road: in place or a new file";
  }
}

// Where a write in place would clear set-id bits this user cannot set again (a group
// member's save of the owner's set-user-id file), the save is refused and the file
// stays as it was.
TEST_F(NativeSave, InPlaceSaveThatWouldClearSetIdBitsIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "another user's set-id file needs root to make";
  const QByteArray old = "old contents\n";
  Folder("shared", 0, 4711, 0775);
  File("shared/theirs.jjy", Owner.Uid, 4711, 04775, old);
  int error = 0;
  std::string whyNot;
  EXPECT_EQ(disk::RunAs(Member, [&] { return SaveEach({Native("shared/theirs.jjy")}, "1\n", &error) ? error : 0; },
                        whyNot),
            EPERM);
  EXPECT_EQ(Contents(Native("shared/theirs.jjy")), old);
  EXPECT_EQ(Facts(Native("shared/theirs.jjy")).Mode, 04775u);
  EXPECT_EQ(Entries(Native("shared")), QList<QByteArray>{"theirs.jjy"});
}

// Whether files in folder take these chattr flags (ext4 does, tmpfs not all of them).
bool TakesFlags(const QByteArray& folder, int flags) {
  const QByteArray probe = folder + "/flags-probe";
  int fd = open(probe.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return false;
  int now = 0;
  bool taken = ioctl(fd, FS_IOC_GETFLAGS, &now) == 0 && (now |= flags, ioctl(fd, FS_IOC_SETFLAGS, &now) == 0) &&
               ioctl(fd, FS_IOC_GETFLAGS, &now) == 0 && (now & flags) == flags;
  close(fd);
  unlink(probe.constData());
  return taken;
}

int FlagsOf(const QByteArray& path) {
  int flags = -1, fd = open(path.constData(), O_RDONLY);
  if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) flags = -1;
  if (fd >= 0) close(fd);
  return flags;
}

// The file attributes an owner sets with chattr (no-dump, no-atime, synchronous) stay
// with a user's own file: the new file that takes its place carries them.
TEST_F(NativeSave, AnOrdinaryUsersSaveKeepsTheFileAttributes) {
  const int flags = FS_NODUMP_FL | FS_NOATIME_FL | FS_SYNC_FL;
  std::optional<disk::MountedDisk> ext4;
  QByteArray base = Root();
  if (!TakesFlags(base, flags)) {
    if (geteuid() != 0) GTEST_SKIP() << "the temporary folder's file system keeps no chattr flags (tmpfs), and "
                                        "mounting an ext4 image needs root";
    const std::string image = Native("ext4.img").toStdString();
    ext4.emplace("truncate -s 16M '" + image + "' && mkfs.ext4 -q '" + image + "' && mount -o loop '" + image + "'");
    if (!ext4->Mounted()) GTEST_SKIP() << ext4->WhyNot();
    base = ext4->Path();
    ASSERT_EQ(chmod(base.constData(), 0755), 0);
  }
  const disk::User me = Ordinary();
  const QByteArray folder = base + "/mine", path = folder + "/flags.jjy", fresh = "1\n2\n";
  ASSERT_EQ(mkdir(folder.constData(), 0755), 0);
  ASSERT_EQ(chown(folder.constData(), me.Uid, me.Gid), 0);
  ASSERT_TRUE(Put(path, "old contents\n"));
  ASSERT_EQ(chown(path.constData(), me.Uid, me.Gid), 0);
  {
    int fd = open(path.constData(), O_RDONLY), now = 0;
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ioctl(fd, FS_IOC_GETFLAGS, &now), 0);
    now |= flags;
    ASSERT_EQ(ioctl(fd, FS_IOC_SETFLAGS, &now), 0);
    close(fd);
  }
  const FileFacts before = Facts(path);
  std::string whyNot;
  int failed = AsOrdinaryUser([&] { return SaveEach({path}, fresh); }, whyNot);
  ASSERT_GE(failed, 0) << whyNot;
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(Contents(path), fresh);
  EXPECT_NE(Facts(path).Inode, before.Inode) << "a new file took the old one's place";
  EXPECT_EQ(FlagsOf(path) & flags, flags) << std::hex << FlagsOf(path);
  EXPECT_EQ(Entries(folder), QList<QByteArray>{"flags.jjy"});
  disk::RemoveTree(folder);
}

// A user's own file whose group he is not a member of (root gave it, or a set-group-id
// folder of that group) keeps its group; as root makes it, its set-group-id bit (which
// the user may not set for that group) makes the save a refusal.
TEST_F(NativeSave, AnOrdinaryUsersOwnFileKeepsAGroupHeIsNotIn) {
  const QByteArray old = "old contents\n", fresh = "1\n2\n";
  const disk::User me = Ordinary();
  const bool root = geteuid() == 0;
  QByteArray folder;
  if (root) {
    Folder("mine", me.Uid, me.Gid, 0755);
    folder = Native("mine");
  } else {
    // Only root can make such a file; CI's ordinary user gets a folder for it.
    const char* given = std::getenv("TAXAPP_TEST_FOREIGN_GROUP_FOLDER");
    if (!given || !*given)
      GTEST_SKIP() << "a file of a group this user is not in needs root, or TAXAPP_TEST_FOREIGN_GROUP_FOLDER: a "
                      "set-group-id folder of this user's, of such a group";
    folder = QByteArray(given) + "/native-save-" + QByteArray::number(getpid());
    ASSERT_EQ(mkdir(folder.constData(), 0755), 0) << std::strerror(errno);  // inherits the group
  }
  std::vector<QByteArray> paths = {folder + "/plain.jjy"};
  if (root) paths.push_back(folder + "/setgid.jjy");
  for (const QByteArray& path : paths) {
    ASSERT_TRUE(Put(path, old));
    if (root) {
      ASSERT_EQ(chown(path.constData(), me.Uid, 4799), 0);
    }
    ASSERT_EQ(chmod(path.constData(), path.endsWith("setgid.jjy") ? 02775 : 0664), 0);
  }
  const gid_t group = Facts(paths[0]).Gid;
  if (!root) {
    std::vector<gid_t> mine(256);
    int count = getgroups((int)mine.size(), mine.data());
    mine.resize(count > 0 ? (std::size_t)count : 0);
    mine.push_back(getegid());
    ASSERT_EQ(std::find(mine.begin(), mine.end(), group), mine.end()) << "this user is a member of the folder's group";
  }
  std::string whyNot;
  int errors[2] = {};
  int failed = AsOrdinaryUser([&] { return SaveEach(paths, fresh, errors) | (errors[1] == EPERM ? 4 : 0); }, whyNot);
  ASSERT_GE(failed, 0) << whyNot;
  EXPECT_EQ(failed, root ? 2 | 4 : 0) << "1: the plain file failed, 2: the set-group-id file failed, 4: with EPERM";
  EXPECT_EQ(Contents(paths[0]), fresh);
  EXPECT_EQ(Facts(paths[0]).Gid, group);
  EXPECT_EQ(Facts(paths[0]).Mode, 0664u);
  if (root) {
    EXPECT_EQ(Contents(paths[1]), old);
    EXPECT_EQ(Facts(paths[1]).Gid, group);
    EXPECT_EQ(Facts(paths[1]).Mode, 02775u);
  }
  EXPECT_EQ(Entries(folder).size(), paths.size()) << "a file was left";
  if (!root) disk::RemoveTree(folder);
}

// Where a plain write is refused, so is the save, and the file stays as it was.
TEST_F(NativeSave, RefusesWhatAPlainWriteRefuses) {
  if (geteuid() != 0)
    GTEST_SKIP() << "its files belong to other users and its append-only file needs CAP_LINUX_IMMUTABLE: root only";
  const QByteArray old = "old contents\n";
  Folder("own", Owner.Uid, Owner.Gid, 0755);
  File("own/locked.jjy", Owner.Uid, Owner.Gid, 0444, old);
  Folder("shared", 0, 4711, 0775);
  File("shared/theirs.jjy", Owner.Uid, Owner.Gid, 0644, old);
  struct Case {
    const char* file;
    const disk::User* saver;
  } cases[] = {
      {"own/locked.jjy", &Owner},       // the user's own read-only file
      {"shared/theirs.jjy", &Member},   // another user's file in a folder he may write
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QByteArray path = Native(c.file);
    std::string whyNot;
    int result = disk::RunAs(
        *c.saver,
        [&] {
          int plain = open(path.constData(), O_WRONLY | O_TRUNC);  // as `echo >` opens it
          if (plain >= 0) return 2;
          int error = 0;
          bool saved = NativeReplaceFile(path.constData(), std::string_view("1\n"), &error);
          return saved ? 1 : error == EACCES ? 0 : 3;
        },
        whyNot);
    if (result < 0) GTEST_SKIP() << whyNot;
    EXPECT_EQ(result, 0) << "1: saved, 2: a plain write works, 3: refused for another reason";
    EXPECT_EQ(Contents(path), old);
  }
  EXPECT_EQ(Entries(Native("shared")), QList<QByteArray>{"theirs.jjy"});

  // An append-only file (chattr +a): a plain write may only append, and a new file may
  // not take its name; the save is refused, as root too.
  File("own/log.jjy", 0, 0, 0644, old);
  if (std::system(("chattr +a '" + Native("own/log.jjy").toStdString() + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "this file system has no append-only files";
  int error = 0;
  EXPECT_FALSE(NativeReplaceFile(Native("own/log.jjy").constData(), std::string_view("1\n"), &error));
  EXPECT_EQ(error, EPERM) << NativeErrorText(error);
  (void)!std::system(("chattr -a '" + Native("own/log.jjy").toStdString() + "'").c_str());
  EXPECT_EQ(Contents(Native("own/log.jjy")), old);
  EXPECT_EQ(Entries(Native("own")), (QList<QByteArray>{"locked.jjy", "log.jjy"}));
}

// A folder that refuses a new file: the save writes the file in place, but only once
// its whole new size is reserved, so a full disk refuses it before any byte changes.
TEST_F(NativeSave, InPlaceSaveReservesItsSizeFirst) {
  disk::SmallDisk small("64k");
  if (!small.Mounted()) GTEST_SKIP() << small.WhyNot();
  const QByteArray folder = small.Path() + "/locked", path = folder + "/picture.png";
  const QByteArray old(4400, 'o'), bigger(40000, 'n'), smaller(100, 's');
  ASSERT_EQ(mkdir(folder.constData(), 0755), 0);
  ASSERT_TRUE(Put(path, old));
  ASSERT_EQ(chmod(path.constData(), 0666), 0);
  ASSERT_EQ(chmod(folder.constData(), 0555), 0);
  ASSERT_TRUE(small.Fill());
  const ino_t inode = Facts(path).Inode;

  std::string whyNot;
  auto saveAsNobody = [&](const QByteArray& bytes) {
    return disk::RunAsNobody(
        [&] {
          int error = 0;
          if (NativeReplaceFile(path.constData(), std::string_view(bytes.constData(), bytes.size()), &error)) return 0;
          return error == ENOSPC ? 1 : 2;
        },
        whyNot);
  };
  int result = saveAsNobody(bigger);
  if (result < 0) GTEST_SKIP() << whyNot;
  EXPECT_EQ(result, 1) << "0: saved on a full disk, 2: refused for another reason than ENOSPC";
  EXPECT_EQ(Contents(path), old) << "an old byte changed";

  // What fits in the file's own blocks is written, on the full disk too.
  EXPECT_EQ(saveAsNobody(smaller), 0);
  EXPECT_EQ(Contents(path), smaller);
  ASSERT_EQ(unlink((small.Path() + "/filler").constData()), 0);
  EXPECT_EQ(saveAsNobody(bigger), 0);
  EXPECT_EQ(Contents(path), bigger);
  EXPECT_EQ(Facts(path).Inode, inode);
  EXPECT_EQ(Entries(folder), QList<QByteArray>{"picture.png"});
}

// A folder that cannot make a new file for another reason than a refusal (no free
// inode) fails the save: the in-place road is only for a refused new file.
TEST_F(NativeSave, NoFreeInodeFailsTheSave) {
  disk::SmallDisk small("64k", "nr_inodes=2");  // the folder and one file
  if (!small.Mounted()) GTEST_SKIP() << small.WhyNot();
  const QByteArray path = small.Path() + "/keep.jjy", old = "old contents\n";
  ASSERT_TRUE(Put(path, old));
  int error = 0;
  EXPECT_FALSE(NativeReplaceFile(path.constData(), std::string_view("1\n"), &error));
  EXPECT_EQ(error, ENOSPC) << NativeErrorText(error);
  EXPECT_EQ(Contents(path), old);
  EXPECT_EQ(Entries(small.Path()), QList<QByteArray>{"keep.jjy"});
}

// A sync to the disk that fails fails the save: the old bytes stay and nothing is left.
TEST_F(NativeSave, FailingSyncFailsTheSave) {
  const QByteArray old = "old contents\n";
  disk::FailingSyncDisk failing(old);
  if (!failing.Ready()) GTEST_SKIP() << failing.WhyNot();
  const QByteArray path = failing.Path() + "/keep.jjy";
  const QByteArray fresh(200000, '7');  // more than the full image can take
  int error = 0;
  EXPECT_FALSE(NativeReplaceFile(path.constData(), std::string_view(fresh.constData(), fresh.size()), &error));
  EXPECT_NE(error, 0);
  EXPECT_EQ(Contents(path), old);
  EXPECT_EQ(Entries(failing.Path()), (QList<QByteArray>{"keep.jjy", "lost+found"}));
}


// A child process in the middle of a save of path, its new file half written and the
// rename not yet made; the caller ends it. -1 when it could not be started.
pid_t ChildInTheMiddleOfASave(const QByteArray& path) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    NativeReplaceFile(path.constData(), [&](NativeOutput& out) {
      out.Write("half", 4);
      (void)!write(ready[1], "w", 1);  // the new file is being written
      for (;;) pause();
      return true;
    });
    _exit(0);
  }
  char byte;
  const bool started = child > 0 && read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  close(ready[1]);
  return started ? child : -1;
}
// A save killed while it writes leaves the old file and nothing else: on a file system
// with unnamed files for any signal, on one without them (bindfs) for the signals that
// a program may catch.
TEST_F(NativeSave, KillPartWayLeavesTheOldFileAndNothingElse) {
  ASSERT_EQ(mkdir(Native("back").constData(), 0755), 0);
  ASSERT_EQ(mkdir(Native("plain").constData(), 0755), 0);
  disk::MountedDisk withoutUnnamedFiles("bindfs '" + Native("back").toStdString() + "'");
  struct Case {
    const char* what;
    QByteArray folder;
    int signal;
  } cases[] = {
      {"SIGKILL", Native("plain"), SIGKILL},
      {"SIGTERM", Native("plain"), SIGTERM},
      {"SIGTERM without unnamed files", withoutUnnamedFiles.Path(), SIGTERM},
      {"SIGINT without unnamed files", withoutUnnamedFiles.Path(), SIGINT},
      {"SIGHUP without unnamed files", withoutUnnamedFiles.Path(), SIGHUP},
  };
  const QByteArray old = "old contents\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.folder == withoutUnnamedFiles.Path() && !withoutUnnamedFiles.Mounted()) continue;
    const QByteArray path = c.folder + "/keep.jjy";
    ASSERT_TRUE(Put(path, old));
    const pid_t child = ChildInTheMiddleOfASave(path);
    ASSERT_GT(child, 0);
    kill(child, c.signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(Entries(c.folder), QList<QByteArray>{"keep.jjy"});
    ASSERT_EQ(unlink(path.constData()), 0);
  }
  if (!withoutUnnamedFiles.Mounted()) GTEST_SKIP() << "without unnamed files: " << withoutUnnamedFiles.WhyNot();
}

constexpr int EndedBySignal = 99;

// Runs fn in a child process; its exit status (0..98), or EndedBySignal.
int InChild(const std::function<int()>& fn) {
  pid_t child = fork();
  if (child == 0) _exit(fn() & 0x3F);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return 98;
  return WIFEXITED(status) ? WEXITSTATUS(status) : EndedBySignal;
}

// A process number that no process has: a child's that has ended.
pid_t EndedProcess() {
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// A file-size limit (ulimit -f) fails a save that would pass it, as a full disk does:
// the program is not ended by SIGXFSZ, the old file stays and nothing else is left, on
// both roads and without unnamed files too.
TEST_F(NativeSave, FileSizeLimitFailsTheSave) {
  ASSERT_EQ(mkdir(Native("plain").constData(), 0755), 0);
  ASSERT_EQ(mkdir(Native("locked").constData(), 0755), 0);
  ASSERT_EQ(mkdir(Native("back").constData(), 0755), 0);
  disk::MountedDisk withoutUnnamedFiles("bindfs '" + Native("back").toStdString() + "'");
  const disk::User nobody = {disk::Nobody, disk::Nobody, {}};
  struct Case {
    const char* what;
    QByteArray folder;
    const disk::User* saver;  // null: this user
  } cases[] = {
      {"a new file", Native("plain"), nullptr},
      {"in place, as nobody in a folder he may not write", Native("locked"), &nobody},
      {"a new file without unnamed files", withoutUnnamedFiles.Path(), nullptr},
  };
  const QByteArray old = "old contents\n", fresh(20000, 'n');
  std::string skipped;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.folder == withoutUnnamedFiles.Path() && !withoutUnnamedFiles.Mounted()) {
      skipped += "without unnamed files: " + withoutUnnamedFiles.WhyNot() + "; ";
      continue;
    }
    const QByteArray path = c.folder + "/keep.jjy";
    ASSERT_TRUE(Put(path, old));
    ASSERT_EQ(chmod(path.constData(), 0666), 0);
    if (c.saver) {
      ASSERT_EQ(chmod(c.folder.constData(), 0555), 0);
    }
    // 0: refused with EFBIG, 1: saved, 2: another error, 3: SIGXFSZ left changed.
    auto save = [&] {
      const struct rlimit limit = {4096, 4096};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 4;
      int error = 0;
      bool saved = NativeReplaceFile(path.constData(), std::string_view(fresh.constData(), fresh.size()), &error);
      struct sigaction now;
      if (sigaction(SIGXFSZ, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) return 3;
      return saved ? 1 : error == EFBIG && std::string(NativeErrorText(error)) == "File too large" ? 0 : 2;
    };
    std::string whyNot;
    int result = c.saver ? disk::RunAs(*c.saver, [&] { return InChild(save); }, whyNot) : InChild(save);
    if (result < 0) {
      skipped += whyNot + "; ";
      continue;
    }
    EXPECT_EQ(result, 0) << "99: ended by a signal, 1: saved, 2: another error, 3: SIGXFSZ changed";
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(Entries(c.folder), QList<QByteArray>{"keep.jjy"});
  }
  if (!skipped.empty()) GTEST_SKIP() << skipped;
}

// A file mounted over another (mount --bind) cannot be renamed over (EBUSY): it is
// written in place, as a plain write writes it, and the file it shows takes the bytes.
TEST_F(NativeSave, BindMountedFileIsWrittenInPlace) {
  const QByteArray path = Native("keep.jjy"), shown = Native("shown.jjy"), old = "old contents\n", fresh = "1\n2\n";
  ASSERT_TRUE(Put(path, "covered\n"));
  ASSERT_TRUE(Put(shown, old));
  if (mount(shown.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0)
    GTEST_SKIP() << disk::Reason("mounting a file over another is not permitted here");
  int error = 0;
  bool saved = NativeReplaceFile(path.constData(), std::string_view(fresh.constData()), &error);
  const QList<QByteArray> entries = Entries(Root());
  const QByteArray seen = Contents(path);
  ASSERT_EQ(umount2(path.constData(), MNT_DETACH), 0);
  EXPECT_TRUE(saved) << NativeErrorText(error);
  EXPECT_EQ(seen, fresh);
  EXPECT_EQ(Contents(shown), fresh);
  EXPECT_EQ(Contents(path), QByteArray("covered\n"));
  EXPECT_EQ(entries, (QList<QByteArray>{"keep.jjy", "shown.jjy"}));
}

// What a kill between the naming and the rename leaves goes with the next save in that
// folder: only a regular file of this user's with a temporary's name whose process has
// ended; a link is not followed, and every other name stays.
TEST_F(NativeSave, NextSaveRemovesWhatAKillLeft) {
  const QByteArray folder = Native("work");
  ASSERT_EQ(mkdir(folder.constData(), 0755), 0);
  ASSERT_TRUE(Put(Native("elsewhere.jjy"), "not ours\n"));
  const QByteArray ended = QByteArray::number(EndedProcess()), running = QByteArray::number(getppid());
  auto name = [](const QByteArray& pid, const char* rest) { return ".taxapp-" + pid + rest; };
  const QByteArray left = name(ended, "-1-6a1b2c3d.tmp"), running_ = name(running, "-1-6a1b2c3d.tmp"),
                   link = name(ended, "-2-6a1b2c3d.tmp"), theirs = name(ended, "-3-6a1b2c3d.tmp"),
                   folderOfName = name(ended, "-4-6a1b2c3d.tmp");
  const QList<QByteArray> otherNames = {
      name(ended, "-1-6a1b2c3d.tmp.bak"), name(ended, "-x-6a1b2c3d.tmp"), name(ended, "-1-6a1b2c3g.tmp"),
      name("-" + ended, "-1-6a1b2c3d.tmp"), name(ended, "-1.tmp"), "taxapp-" + ended + "-1-6a1b2c3d.tmp"};
  for (const QByteArray& file : QList<QByteArray>{left, running_} + otherNames) ASSERT_TRUE(Put(folder + "/" + file, "x"));
  ASSERT_EQ(symlink(Native("elsewhere.jjy").constData(), (folder + "/" + link).constData()), 0);
  ASSERT_EQ(mkdir((folder + "/" + folderOfName).constData(), 0755), 0);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_TRUE(Put(folder + "/" + theirs, "x"));
    ASSERT_EQ(chown((folder + "/" + theirs).constData(), Owner.Uid, Owner.Gid), 0);
  }
  ASSERT_TRUE(NativeReplaceFile((folder + "/keep.jjy").constData(), std::string_view("1\n")));

  QList<QByteArray> staying = QList<QByteArray>{"keep.jjy", running_, link, folderOfName} + otherNames;
  if (root) staying.append(theirs);
  std::sort(staying.begin(), staying.end());
  EXPECT_EQ(Entries(folder), staying);
  EXPECT_EQ(Contents(Native("elsewhere.jjy")), QByteArray("not ours\n"));

  // What a real kill leaves where the new file has a name all the time (bindfs), and
  // the next save there.
  ASSERT_EQ(mkdir(Native("back").constData(), 0755), 0);
  disk::MountedDisk withoutUnnamedFiles("bindfs '" + Native("back").toStdString() + "'");
  if (!withoutUnnamedFiles.Mounted()) GTEST_SKIP() << "without unnamed files: " << withoutUnnamedFiles.WhyNot();
  const QByteArray path = withoutUnnamedFiles.Path() + "/keep.jjy";
  ASSERT_TRUE(Put(path, "old contents\n"));
  const pid_t child = ChildInTheMiddleOfASave(path);
  ASSERT_GT(child, 0);
  kill(child, SIGKILL);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  ASSERT_EQ(Entries(withoutUnnamedFiles.Path()).size(), 2) << "the kill left no temporary file";
  ASSERT_TRUE(NativeReplaceFile(path.constData(), std::string_view("1\n")));
  EXPECT_EQ(Entries(withoutUnnamedFiles.Path()), QList<QByteArray>{"keep.jjy"});
  EXPECT_EQ(Contents(path), QByteArray("1\n"));
}

// The in-place road checks its sync too: a folder this user may not write, a file he
// may, on a disk whose sync fails, and the save says it failed.
TEST_F(NativeSave, FailingSyncFailsTheSaveInPlace) {
  disk::FailingSyncDisk failing("old contents\n");
  if (!failing.Ready()) GTEST_SKIP() << failing.WhyNot();
  const QByteArray path = failing.Path() + "/keep.jjy";
  ASSERT_EQ(chmod(path.constData(), 0666), 0);
  ASSERT_EQ(chmod(failing.Path().constData(), 0555), 0);
  const ino_t inode = Facts(path).Inode;
  const QByteArray fresh(200000, '7');  // more than the full image can take
  std::string whyNot;
  int result = disk::RunAsNobody(
      [&] {
        int error = 0;
        return NativeReplaceFile(path.constData(), std::string_view(fresh.constData(), fresh.size()), &error) ? 1
               : error != 0 ? 0 : 2;
      },
      whyNot);
  if (result < 0) GTEST_SKIP() << whyNot;
  EXPECT_EQ(result, 0) << "1: reported as saved";
  EXPECT_EQ(Facts(path).Inode, inode) << "not the in-place road";
  EXPECT_EQ(Entries(failing.Path()), (QList<QByteArray>{"keep.jjy", "lost+found"}));
}

// A file without an ACL stays without one when its folder has a default ACL, which the
// new file would otherwise take from the folder.
TEST_F(NativeSave, FileWithoutAclGetsNoneFromItsFolder) {
  const QByteArray folder = Native("shared"), path = folder + "/keep.jjy";
  ASSERT_EQ(mkdir(folder.constData(), 0755), 0);
  ASSERT_TRUE(Put(path, "old contents\n"));
  ASSERT_EQ(chmod(path.constData(), 0640), 0);
  if (std::system(("setfacl -d -m u:4799:rwx '" + folder.toStdString() + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "this file system has no ACLs, or setfacl is missing";
  ASSERT_EQ(Attribute(path, "system.posix_acl_access"), QByteArray("<none>"));
  ASSERT_NE(Attribute(folder, "system.posix_acl_default"), QByteArray("<none>"));
  const ino_t inode = Facts(path).Inode;
  ASSERT_TRUE(NativeReplaceFile(path.constData(), std::string_view("1\n")));
  EXPECT_NE(Facts(path).Inode, inode) << "not the road of a new file";
  EXPECT_EQ(Attribute(path, "system.posix_acl_access"), QByteArray("<none>"));
  EXPECT_EQ(Facts(path).Mode, 0640u) << std::oct << Facts(path).Mode;
  EXPECT_EQ(Contents(path), QByteArray("1\n"));
}

// A program that ignores SIGHUP or SIGINT (nohup, a shell's background job) or handles
// it itself completes its save when that signal comes during it, also where the new
// file has a name all the time (bindfs).
TEST_F(NativeSave, SignalTheProgramIgnoresLetsTheSaveComplete) {
  ASSERT_EQ(mkdir(Native("back").constData(), 0755), 0);
  disk::MountedDisk withoutUnnamedFiles("bindfs '" + Native("back").toStdString() + "'");
  if (!withoutUnnamedFiles.Mounted()) GTEST_SKIP() << "without unnamed files: " << withoutUnnamedFiles.WhyNot();
  static void (*const handled)(int) = [](int) {};
  struct Case {
    const char* what;
    int signal;
    void (*action)(int);
  } cases[] = {
      {"SIGHUP ignored", SIGHUP, SIG_IGN},
      {"SIGINT ignored", SIGINT, SIG_IGN},
      {"SIGINT handled", SIGINT, handled},
  };
  const QByteArray path = withoutUnnamedFiles.Path() + "/keep.jjy";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Put(path, "old contents\n"));
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(c.signal, c.action);
      bool saved = NativeReplaceFile(path.constData(), [&](NativeOutput& out) {
        out.Write("1\n", 2);
        (void)!write(ready[1], "w", 1);  // the named new file is being written
        char byte;
        while (read(go[0], &byte, 1) < 0 && errno == EINTR) {
        }
        return out.Write("2\n", 2);
      });
      _exit(saved ? 0 : 1);
    }
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    kill(child, c.signal);
    ASSERT_EQ(write(go[1], "g", 1), 1);
    for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save failed or the signal ended it: " << status;
    EXPECT_EQ(Contents(path), QByteArray("1\n2\n"));
    EXPECT_EQ(Entries(withoutUnnamedFiles.Path()), QList<QByteArray>{"keep.jjy"});
  }
}

// A FIFO put in a regular file's place between the reader's look and its open never
// makes the open wait: a swapper exchanges the two names as fast as it can while the
// reader opens one of them many times, in a child that an alarm ends if it waits.
TEST_F(NativeSave, ReaderNeverWaitsOnAFifoSwappedIn) {
  const QByteArray path = Native("x.jjy"), other = Native("other");
  ASSERT_TRUE(Put(path, "1\n"));
  ASSERT_EQ(disk::MakeFifo(other), "");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Up to 200,000 opens or 5 seconds, whichever ends first, so that a loaded machine
    // (the whole suite in parallel, or under a tracer) makes fewer opens, never a failure;
    // an open that waits is still ended by the alarm.
    alarm(60);
    std::atomic<bool> done{false};
    std::thread swapper([&] {
      while (!done) renameat2(AT_FDCWD, path.constData(), AT_FDCWD, other.constData(), RENAME_EXCHANGE);
    });
    int opened = 0, refused = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int i = 0; i < 200000 && (i % 1000 != 0 || std::chrono::steady_clock::now() < end); ++i) {
      NativeReader reader;
      (reader.Open(path.constData(), 64) ? opened : refused)++;
    }
    done = true;
    swapper.join();
    _exit(opened > 0 && refused > 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_FALSE(WIFSIGNALED(status)) << "an open waited on the FIFO (ended by signal " << WTERMSIG(status) << ")";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the swap never showed";
}

}  // namespace
