// The platform's file roles behind ReadScenario and WriteScenario, against real disks:
// CP932 paths and the names on disk they mean, reads that never wait or run on, and
// saves that report every error and never lose the old file.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "platform/crt.h"
#include "platform/qt/testing.h"
#include "tests/platform/disk_fixtures.h"

namespace {

using disk::Contents;
using disk::Entries;
using disk::Put;

class CrtTest : public ::testing::Test {
protected:
  void TearDown() override { disk::RemoveTree(Root()); }

  QTemporaryDir dir;
  // A name in the temporary folder by its native bytes, and the CP932 path of a name.
  QByteArray Native(const QByteArray& name) const { return QFile::encodeName(dir.path()) + "/" + name; }
  QByteArray PathOf(const QString& name) const { return ToCp932(dir.filePath(name)); }
  QByteArray Root() const { return QFile::encodeName(dir.path()); }

  static QByteArray Read(const char* path, long maxSize = 64) {
    CrtFile* file = CrtOpenRead(path, maxSize);
    if (!file) return "<refused>";
    QByteArray bytes;
    char buffer[7];
    long got;
    while ((got = CrtRead(file, buffer, sizeof buffer)) > 0) bytes.append(buffer, got);
    CrtClose(file);
    return got < 0 ? QByteArray("<read error>") : bytes;
  }
};

TEST_F(CrtTest, SavesAndReadsBytesUnderACp932Name) {
  QString name = QString::fromUtf8("譲渡ソ表.jjy");  // 0x5C trail bytes in CP932
  ASSERT_TRUE(CrtSaveFile(PathOf(name).constData(), "1\r\n2\n", 5));
  EXPECT_EQ(Contents(Native(name.toUtf8())), QByteArray("1\r\n2\n"));  // no line-end translation
  EXPECT_EQ(Read(PathOf(name).constData()), QByteArray("1\r\n2\n"));
  EXPECT_EQ(Entries(Root()), QList<QByteArray>{name.toUtf8()}) << "no temporary file stays behind";
}

TEST_F(CrtTest, ReplacesAFileWholeAndKeepsItsPermissions) {
  ASSERT_TRUE(Put(Native("case1.jjy"), "old contents that are longer\n"));
  ASSERT_EQ(chmod(Native("case1.jjy").constData(), 0640), 0);
  ASSERT_TRUE(CrtSaveFile(PathOf("case1.jjy").constData(), "\n\n\n\n\n", 5));
  EXPECT_EQ(Contents(Native("case1.jjy")), QByteArray("\n\n\n\n\n"));
  struct stat st;
  ASSERT_EQ(stat(Native("case1.jjy").constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // Through a symbolic link the file it names is saved, and the link stays a link.
  ASSERT_EQ(symlink("case1.jjy", Native("link.jjy").constData()), 0);
  ASSERT_TRUE(CrtSaveFile(PathOf("link.jjy").constData(), "1\n", 2));
  EXPECT_EQ(Contents(Native("case1.jjy")), QByteArray("1\n"));
  ASSERT_EQ(lstat(Native("link.jjy").constData(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(Entries(Root()), (QList<QByteArray>{"case1.jjy", "link.jjy"}));
}

// What is not a regular file is neither read nor replaced, and nothing waits on it.
TEST_F(CrtTest, OnlyRegularFilesAreReadOrReplaced) {
  ASSERT_EQ(mkdir(Native("folder").constData(), 0755), 0);
  ASSERT_EQ(symlink("folder", Native("folder-link").constData()), 0);
  // A FIFO with line feeds waiting in it and a writer that never closes.
  ASSERT_EQ(disk::MakeFifo(Native("fed.jjy")), "");
  int writer = open(Native("fed.jjy").constData(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(write(writer, "\n\n\n\n", 4), 4);
  struct Special {
    const char* name;
    std::string made;
  } specials[] = {
      {"fifo.jjy", disk::MakeFifo(Native("fifo.jjy"))},
      {"fed.jjy", ""},
      {"device.jjy", disk::MakeDevice(Native("device.jjy"))},
      {"socket.jjy", disk::MakeSocket(Native("socket.jjy"))},
      {"folder", ""},
      {"folder-link", ""},
  };
  std::string skipped;
  for (const auto& s : specials) {
    if (!s.made.empty()) {
      skipped += std::string(s.name) + ": " + s.made + "; ";
      continue;
    }
    struct stat before, after;
    ASSERT_EQ(lstat(Native(s.name).constData(), &before), 0) << s.name;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(CrtOpenRead(PathOf(s.name).constData(), 64), nullptr) << s.name;
    EXPECT_FALSE(CrtSaveFile(PathOf(s.name).constData(), "1\n", 2)) << s.name;
    EXPECT_LT(timer.elapsed(), 1000) << s.name << " made the call wait";
    ASSERT_EQ(lstat(Native(s.name).constData(), &after), 0) << s.name;
    EXPECT_EQ(after.st_mode, before.st_mode) << s.name << " was replaced";
    EXPECT_EQ(after.st_ino, before.st_ino) << s.name << " was replaced";
  }
  close(writer);
  for (const char* failing : {"missing/case1.jjy", ""}) {
    QByteArray path = *failing ? PathOf(failing) : QByteArray();
    EXPECT_FALSE(CrtSaveFile(path.constData(), "x\n", 2)) << failing;
    EXPECT_EQ(CrtOpenRead(path.constData(), 64), nullptr) << failing;
  }
  EXPECT_EQ(Entries(Native("folder")), QList<QByteArray>{});
  if (!skipped.empty()) GTEST_SKIP() << "not made here: " << skipped;
}

TEST_F(CrtTest, ReadsAtMostTheSizeGiven) {
  // A file longer than the limit is refused at once, even a sparse one of 2 MiB.
  int fd = open(Native("big.jjy").constData(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, 2 << 20), 0);
  close(fd);
  EXPECT_EQ(CrtOpenRead(PathOf("big.jjy").constData(), 1 << 20), nullptr);
  ASSERT_EQ(truncate(Native("big.jjy").constData(), 1 << 20), 0);
  CrtFile* exact = CrtOpenRead(PathOf("big.jjy").constData(), 1 << 20);
  EXPECT_NE(exact, nullptr) << "a file of exactly the limit opens";
  CrtClose(exact);

  // A file that grows after it was opened ends in a read error at the limit.
  ASSERT_TRUE(Put(Native("grows.jjy"), "1234"));
  CrtFile* file = CrtOpenRead(PathOf("grows.jjy").constData(), 4);
  ASSERT_NE(file, nullptr);
  std::FILE* append = std::fopen(Native("grows.jjy").constData(), "ab");
  ASSERT_NE(append, nullptr);
  std::fputs("5", append);
  std::fclose(append);
  char buffer[8];
  EXPECT_EQ(CrtRead(file, buffer, 8), 4);
  EXPECT_EQ(CrtRead(file, buffer, 8), -1);
  CrtClose(file);
}

// A file system without a free byte: every save fails, the old file stays byte for
// byte, and no temporary file is left.
TEST_F(CrtTest, FullFileSystemFailsTheSaveAndKeepsTheOldFile) {
  disk::SmallDisk small;
  if (!small.Mounted()) GTEST_SKIP() << small.WhyNot();
  const QByteArray old = "5000\n30000\n5000\n1000\n20000\n";
  const QByteArray keep = small.Path() + "/keep.jjy";
  ASSERT_TRUE(Put(keep, old));
  ASSERT_TRUE(small.Fill());
  const QByteArray bigger(40, '7');
  EXPECT_FALSE(CrtSaveFile(keep.constData(), bigger.constData(), bigger.size())) << "whole bytes";
  EXPECT_FALSE(NativeReplaceFile(CrtNativePath(keep.constData()).c_str(), [&](NativeOutput& out) {
    for (char c : bigger)
      if (!out.Write(&c, 1)) return false;
    return true;
  })) << "byte by byte";
  EXPECT_FALSE(CrtSaveFile((small.Path() + "/new.jjy").constData(), bigger.constData(), bigger.size()))
      << "a new file";
  EXPECT_EQ(Contents(keep), old);
  EXPECT_EQ(Entries(small.Path()), (QList<QByteArray>{"filler", "keep.jjy"}));
}

// A folder the user may not write to, with a file the user may write: the file is
// written in place, as a plain write would; a new file there still fails.
TEST_F(CrtTest, WritableFileInAFolderThatIsNotWritable) {
  ASSERT_EQ(chmod(Root().constData(), 0755), 0);
  ASSERT_EQ(mkdir(Native("locked").constData(), 0755), 0);
  ASSERT_TRUE(Put(Native("locked/case.jjy"), "old contents that are longer\n"));
  ASSERT_EQ(chmod(Native("locked/case.jjy").constData(), 0666), 0);
  ASSERT_EQ(chmod(Native("locked").constData(), 0555), 0);
  const QByteArray path = PathOf("locked/case.jjy"), fresh = PathOf("locked/new.jjy");
  std::string whyNot;
  int result = disk::RunAsNobody(
      [&] {
        int r = CrtSaveFile(path.constData(), "1\n2\n", 4) ? 0 : 1;
        return r | (CrtSaveFile(fresh.constData(), "1\n", 2) ? 2 : 0);
      },
      whyNot);
  if (result < 0) GTEST_SKIP() << whyNot;
  EXPECT_EQ(result & 1, 0) << "the writable file was not saved";
  EXPECT_EQ(result & 2, 0) << "a new file was made in a folder that is not writable";
  EXPECT_EQ(Contents(Native("locked/case.jjy")), QByteArray("1\n2\n"));
  EXPECT_EQ(Entries(Native("locked")), QList<QByteArray>{"case.jjy"});
}

// Names on disk that the program's CP932 path means: a CP932 name that is not UTF-8
// (copied from an old disk), and the JIS form "〜" where the path holds "～" 81 60.
TEST_F(CrtTest, PathsFindTheirNamesOnDisk) {
  struct Case {
    QByteArray onDisk;  // native bytes, under the temporary folder
    QByteArray cp932;   // the program's name of it
  } cases[] = {
      {"\x95\x5c.jjy", "\x95\x5c.jjy"},
      {"a\xE3\x80\x9C" "b.jjy", "a\x81\x60" "b.jjy"},
      {"\xE3\x80\x9C" "dir/x.jjy", "\x81\x60" "dir/x.jjy"},
      {"\x95\x5c" "dir/\x95\x5c.jjy", "\x95\x5c" "dir/\x95\x5c.jjy"},
  };
  ASSERT_EQ(mkdir(Native("\xE3\x80\x9C" "dir").constData(), 0755), 0);
  ASSERT_EQ(mkdir(Native("\x95\x5c" "dir").constData(), 0755), 0);
  for (const auto& c : cases) {
    ASSERT_TRUE(Put(Native(c.onDisk), "1\n")) << c.cp932.toHex().constData();
    const QByteArray path = ToCp932(dir.path()) + "/" + c.cp932;
    EXPECT_EQ(Read(path.constData()), QByteArray("1\n")) << c.cp932.toHex().constData();
    EXPECT_TRUE(CrtSaveFile(path.constData(), "2\n", 2)) << c.cp932.toHex().constData();
    EXPECT_EQ(Contents(Native(c.onDisk)), QByteArray("2\n")) << c.cp932.toHex().constData();
  }
  EXPECT_EQ(Entries(Root()),
            (QList<QByteArray>{"a\xE3\x80\x9C" "b.jjy", "\x95\x5c.jjy", "\x95\x5c" "dir",
                               "\xE3\x80\x9C" "dir"}));
}

}  // namespace
