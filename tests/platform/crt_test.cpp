// The platform's file roles behind ReadScenario and WriteScenario: CP932 paths, bounded
// reads, and saves that never destroy the previous file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/crt.h"
#include "platform/testing.h"

namespace {

class CrtTest : public ::testing::Test {
protected:
  QTemporaryDir dir;
  // The CP932 path of a name in the temporary directory.
  QByteArray PathOf(const QString& name) { return ToCp932(dir.filePath(name)); }
  QByteArray Contents(const QString& name) {
    QFile f(dir.filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  void Put(const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
};

TEST_F(CrtTest, SavesAndReadsBytesUnderACp932Name) {
  QString name = QString::fromUtf8("譲渡ソ表.jjy");  // 0x5C trail bytes in CP932
  ASSERT_TRUE(CrtSaveFile(PathOf(name).constData(), "1\r\n2\n", 5));
  EXPECT_EQ(Contents(name), QByteArray("1\r\n2\n"));  // no line-end translation

  CrtFile* file = CrtOpenRead(PathOf(name).constData());
  ASSERT_NE(file, nullptr);
  char buffer[3];
  EXPECT_EQ(CrtRead(file, buffer, 3), 3);
  EXPECT_EQ(QByteArray(buffer, 3), QByteArray("1\r\n"));
  EXPECT_EQ(CrtRead(file, buffer, 3), 2);
  EXPECT_EQ(CrtRead(file, buffer, 3), 0);
  CrtClose(file);
  // Only the one file is left: no temporary file stays behind.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
}

TEST_F(CrtTest, ReplacesAnExistingFileWhole) {
  Put("case1.jjy", "old contents that are longer\n");
  ASSERT_TRUE(CrtSaveFile(PathOf("case1.jjy").constData(), "\n\n\n\n\n", 5));
  EXPECT_EQ(Contents("case1.jjy"), QByteArray("\n\n\n\n\n"));
}

TEST_F(CrtTest, FailuresLeaveEverythingAsItWas) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  Put("sub/keep.jjy", "1\n2\n3\n4\n5\n");
  const char* saves[] = {"missing/case1.jjy", "sub", ""};
  for (const char* name : saves) {
    QByteArray path = *name ? PathOf(QString::fromUtf8(name)) : QByteArray();
    EXPECT_FALSE(CrtSaveFile(path.constData(), "x\n", 2)) << name;
  }
  EXPECT_EQ(Contents("sub/keep.jjy"), QByteArray("1\n2\n3\n4\n5\n"));
  EXPECT_EQ(QDir(dir.filePath("sub")).entryList(QDir::Files), QStringList{"keep.jjy"});

  EXPECT_EQ(CrtOpenRead(PathOf("missing.jjy").constData()), nullptr);
  EXPECT_EQ(CrtOpenRead(""), nullptr);
  // A directory may open, but reading it is an error, never an empty file.
  if (CrtFile* file = CrtOpenRead(PathOf("sub").constData())) {
    char buffer[8];
    EXPECT_EQ(CrtRead(file, buffer, 8), -1);
    CrtClose(file);
  }
}

}  // namespace
