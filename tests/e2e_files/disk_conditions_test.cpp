// The File commands and the file dialog on a disk as a careful user meets it: a full
// file system, files that are no regular files, a folder deleted or unreadable under
// the dialog, names that other programs and old disks gave. All through the real
// menu, dialogs and message boxes.
#include <QElapsedTimer>
#include <cstdlib>
#include <optional>
#include <sys/xattr.h>
#include <unistd.h>

#include "tests/e2e_files/files_fixture.h"

namespace e2e {
namespace {

QString Format(const char16_t* format, const QString& path) { return QString::fromUtf16(format).arg(path); }
const char16_t OpenFailure[] = u"%1 が\n見つかりません.";
const char16_t CreateFailure[] = u"%1 を\n作成できません.";

// Save and Save As onto a file system without a free byte: the create-failure message
// with the command's caption, nothing changed, the old file byte for byte, no
// temporary file left.
TEST_F(Files, FullFileSystemFailsEverySaveAndKeepsTheOldFile) {
  disk::SmallDisk small;
  if (!small.Mounted()) GTEST_SKIP() << small.WhyNot();
  const QString folder = QDir(QFile::decodeName(small.Path())).canonicalPath();
  const QByteArray keep = QFile::encodeName(folder + "/keep.jjy");
  const QByteArray old = "5000\n30000\n5000\n1000\n20000\n";
  ASSERT_TRUE(disk::Put(keep, old));
  ASSERT_TRUE(QDir::setCurrent(folder));
  ThenFileDialog(u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ", "keep.jjy");
  Open();
  ThenInput({"1234567", "1234567", "1234567", "1234567", "1234567"});
  Input();
  const State before = Now();
  ASSERT_EQ(before, (State{Bytes(folder + "/keep.jjy"), 0, 1, std::vector<std::string>(5, "1234567"),
                           Titled("keep.jjy")}));
  ASSERT_TRUE(small.Fill());

  struct Case {
    const char* what;
    void (Files::*command)();
    const char* chosen;  // the name typed in the save dialog; none for Save to FileName
    const char16_t* caption;
  } cases[] = {
      {"save to the current name", &Files::Save, nullptr, u"ﾌｧｲﾙ：新規保存"},
      {"save as onto the same file", &Files::SaveAs, "keep.jjy", u"ﾌｧｲﾙ:新規保存"},
      {"save as a new file", &Files::SaveAs, "new.jjy", u"ﾌｧｲﾙ:新規保存"},
  };
  for (const auto& c : cases) {
    if (c.chosen) ThenFileDialog(u"ﾌｧｲﾙ:新規保管", c.chosen);
    Shown shown;
    modal.ThenMessage(&shown);
    (this->*c.command)();
    const QString path = folder + "/" + (c.chosen ? c.chosen : "keep.jjy");
    EXPECT_EQ(shown.Text, Bytes(Format(CreateFailure, path))) << c.what;
    EXPECT_EQ(shown.Caption, Cp(c.caption)) << c.what;
    EXPECT_EQ(shown.Icon, QMessageBox::Warning) << c.what;
    EXPECT_EQ(Now(), before) << c.what;
    EXPECT_EQ(disk::Contents(keep), old) << c.what;
    EXPECT_EQ(disk::Entries(small.Path()), (QList<QByteArray>{"filler", "keep.jjy"})) << c.what;
  }
}

// Save As and Save keep what the user's file is beside its bytes: a second hard link
// stays a link to the same file, an ACL made with setfacl and an attribute stay.
TEST_F(Files, SavesKeepLinksAclAndAttributes) {
  const QByteArray folder = QFile::encodeName(root);
  Put("linked.jjy", "old\n");
  ASSERT_EQ(link(folder + "/linked.jjy", folder + "/other-name.jjy"), 0);
  Put("acl.jjy", "old\n");
  ASSERT_EQ(std::system(("setfacl -m u:4799:r '" + (folder + "/acl.jjy").toStdString() + "'").c_str()), 0);
  ASSERT_EQ(setxattr(folder + "/acl.jjy", "user.note", "kept", 4, 0), 0) << disk::Reason("setxattr");
  char acl[512];
  const ssize_t aclSize = getxattr(folder + "/acl.jjy", "system.posix_acl_access", acl, sizeof acl);
  ASSERT_GT(aclSize, 0);
  ThenInput(Example);
  Input();
  const QByteArray saved = "5000\n30000\n5000\n1000\n20000\n";
  for (const char* name : {"linked.jjy", "acl.jjy"}) {
    ThenFileDialog(u"ﾌｧｲﾙ:新規保管", name);
    SaveAs();
    EXPECT_EQ(Now().FileName, PathOf(name));
    EXPECT_EQ(Contents(name), saved) << name;
  }
  Save();  // to acl.jjy, by its name
  EXPECT_EQ(Contents("other-name.jjy"), saved) << "the hard link was split";
  struct stat st;
  ASSERT_EQ(stat(folder + "/linked.jjy", &st), 0);
  EXPECT_EQ(st.st_nlink, 2u);
  char after[512];
  ASSERT_EQ(getxattr(folder + "/acl.jjy", "system.posix_acl_access", after, sizeof after), aclSize);
  EXPECT_EQ(QByteArray(after, (qsizetype)aclSize), QByteArray(acl, (qsizetype)aclSize)) << "the ACL changed";
  char note[8];
  ASSERT_EQ(getxattr(folder + "/acl.jjy", "user.note", note, sizeof note), 4);
  EXPECT_EQ(QByteArray(note, 4), QByteArray("kept"));
  EXPECT_EQ(disk::Entries(folder), (QList<QByteArray>{"acl.jjy", "linked.jjy", "other-name.jjy"}));
}

// Open refuses at once, with the open-failure message, what is no regular file or is
// far too long for a scenario file; Save As onto a special file fails and leaves it.
TEST_F(Files, OpenAndSaveAsRefuseWhatIsNoRegularFileAtOnce) {
  const QByteArray folder = QFile::encodeName(root);
  ASSERT_EQ(disk::MakeFifo(folder + "/fifo.jjy"), "");
  ASSERT_EQ(disk::MakeFifo(folder + "/fed.jjy"), "");
  int writer = open((folder + "/fed.jjy").constData(), O_RDWR | O_NONBLOCK);  // line feeds wait in it
  ASSERT_GE(writer, 0);
  while (write(writer, "\n\n\n\n\n\n\n\n", 8) > 0) {
  }
  const std::string device = disk::MakeDevice(folder + "/device.jjy");
  ASSERT_EQ(disk::MakeSocket(folder + "/socket.jjy"), "");
  ASSERT_TRUE(disk::Put(folder + "/big.jjy", QByteArray(2 << 20, '\n')));  // 2 MiB
  ThenInput(Example);
  Input();
  const State before = Now();

  for (const char* name : {"fifo.jjy", "fed.jjy", "device.jjy", "socket.jjy", "big.jjy"}) {
    if (std::strcmp(name, "device.jjy") == 0 && !device.empty()) continue;
    QElapsedTimer timer;
    timer.start();
    ThenFileDialog(u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ", name);
    Shown shown;
    modal.ThenMessage(&shown);
    Open();
    EXPECT_LT(timer.elapsed(), 3000) << name;
    EXPECT_EQ(shown.Text, Bytes(Format(OpenFailure, FilePath(name)))) << name;
    EXPECT_EQ(shown.Caption, Cp(u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ")) << name;
    EXPECT_EQ(Now(), before) << name;
    if (std::strcmp(name, "big.jjy") == 0) continue;

    struct stat was, is;
    ASSERT_EQ(lstat((folder + "/" + name).constData(), &was), 0);
    ThenFileDialog(u"ﾌｧｲﾙ:新規保管", name);
    modal.ThenMessage(&shown);
    SaveAs();
    EXPECT_EQ(shown.Text, Bytes(Format(CreateFailure, FilePath(name)))) << name;
    EXPECT_EQ(shown.Caption, Cp(u"ﾌｧｲﾙ:新規保存")) << name;
    EXPECT_EQ(Now(), before) << name;
    ASSERT_EQ(lstat((folder + "/" + name).constData(), &is), 0);
    EXPECT_EQ(is.st_mode, was.st_mode) << name << " was replaced";
    EXPECT_EQ(is.st_ino, was.st_ino) << name << " was replaced";
  }
  close(writer);
  if (!device.empty()) GTEST_SKIP() << "the device node was not tried: " << device;
}

// The dialog's folder is deleted from outside while the dialog is open: OK refuses
// with the dialog's message and stays open, with the typed name, on the folder above.
TEST_F(FileDialog, FolderDeletedUnderTheOpenDialog) {
  ASSERT_TRUE(QDir(root).mkdir("gone"));
  ASSERT_TRUE(QDir::setCurrent(FilePath("gone")));
  ASSERT_FALSE(QFile::exists("/s2.jjy")) << "a file in the way of this test";
  QWidget* dialog = nullptr;
  QWidget* owner = nullptr;
  Shown refusal;
  modal.Then([&](QWidget* w) {
    dialog = w;
    EXPECT_EQ(Static(w, IDC_FILEPATH)->text(), Native(FilePath("gone")));
    ASSERT_TRUE(QDir(root).rmdir("gone"));
    Type(Edit(w, IDC_FILENAME), "s2.jjy");
    QTest::mouseClick(Button(w, IDOK), Qt::LeftButton);
  });
  ThenRefusal(&refusal, &owner);
  modal.Then([&](QWidget* w) {
    EXPECT_EQ(w, dialog) << "the dialog stays open";
    EXPECT_EQ(Static(w, IDC_FILEPATH)->text(), Native(root));
    EXPECT_EQ(Items(List(w, IDC_DIRLIST)), (QStringList{"[..]", "[alpha]", "[zeta]"}));
    EXPECT_EQ(Edit(w, IDC_FILENAME)->text(), "s2.jjy");
    QTest::mouseClick(Button(w, IDOK), Qt::LeftButton);
  });
  SaveAs();
  EXPECT_EQ(owner, dialog);
  EXPECT_EQ(refusal.Text, Cp(u"ﾃﾞｨﾚｸﾄﾘが見つかりません."));
  EXPECT_EQ(refusal.Caption, Cp(u"ﾌｧｲﾙ:新規保管"));
  EXPECT_EQ(refusal.Icon, QMessageBox::Warning);
  EXPECT_EQ(refusal.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(window->FileName, PathOf("s2.jjy"));
  EXPECT_EQ(Contents("s2.jjy"), QByteArray("\n\n\n\n\n"));
  EXPECT_FALSE(QFile::exists("/s2.jjy"));
}

// The effective user for a while; root reads every folder, so an unreadable one needs
// a user without privileges.
class EffectiveUser {
public:
  explicit EffectiveUser(uid_t user) : ok_(seteuid(user) == 0) {}
  ~EffectiveUser() {
    if (ok_ && seteuid(0) != 0) std::abort();  // the tests cannot go on as nobody
  }
  bool Ok() const { return ok_; }

private:
  bool ok_;
};

TEST_F(FileDialog, UnreadableFolderShowsAMessage) {
  ASSERT_TRUE(QDir(root).mkdir("locked"));
  const QByteArray locked = QFile::encodeName(FilePath("locked"));
  const bool privileged = geteuid() == 0;
  if (privileged) {
    ASSERT_EQ(chmod(QFile::encodeName(root).constData(), 0755), 0);  // nobody may pass through
    ASSERT_EQ(chmod(locked.constData(), 0700), 0);
    EffectiveUser probe(disk::Nobody);
    if (!probe.Ok()) GTEST_SKIP() << "root cannot act as the user nobody here";
  } else {
    ASSERT_EQ(chmod(locked.constData(), 0), 0);
  }
  QWidget* owner = nullptr;
  Shown refusal;
  modal.Then([&](QWidget* w) {
    QListWidget* dirs = List(w, IDC_DIRLIST);
    QList<QListWidgetItem*> found = dirs->findItems("[locked]", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    {
      std::optional<EffectiveUser> nobody;
      if (privileged) nobody.emplace(disk::Nobody);
      Click(dirs, found[0], true);
    }
    EXPECT_EQ(Static(w, IDC_FILEPATH)->text(), Native(root)) << "the dialog stays where it was";
    QTest::mouseClick(Button(w, IDCANCEL), Qt::LeftButton);
  });
  ThenRefusal(&refusal, &owner);
  Open();
  chmod(locked.constData(), 0700);
  EXPECT_EQ(refusal.Text, Bytes(Format(u"ﾃﾞｨﾚｸﾄﾘを読めません.\n%1", FilePath("locked"))));
  EXPECT_EQ(refusal.Caption, Cp(u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ"));
  EXPECT_EQ(refusal.Icon, QMessageBox::Warning);
}

// "*" and "?" in a folder's name are letters; only the last component is a pattern.
TEST_F(FileDialog, FolderWithWildcardsInItsNameListsItsFiles) {
  ASSERT_TRUE(QDir(root).mkdir("we*ird?"));
  ASSERT_TRUE(QDir(root).mkdir("weXirdY"));  // what the folder's name would match as a pattern
  Put("we*ird?/in.jjy", "7\n");
  Put("weXirdY/in.jjy", "8\n");
  // Typed as a path from the folder above: the file, not a listing.
  ThenFileDialog(u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ", "we*ird?/in.jjy");
  Open();
  EXPECT_EQ(Now(), (State{PathOf("we*ird?/in.jjy"), 0, 0, {"7", "", "", "", ""}, Titled("in.jjy")}));
  ThenInput({"1", "2", "3", "4", "5"});
  Input();

  modal.Then([&](QWidget* w) {
    QListWidget* dirs = List(w, IDC_DIRLIST);
    QList<QListWidgetItem*> found = dirs->findItems("[we*ird?]", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    Click(dirs, found[0], true);
    EXPECT_EQ(Static(w, IDC_FILEPATH)->text(), Native(FilePath("we*ird?")));
    EXPECT_EQ(Items(List(w, IDC_FILELIST)), QStringList{"in.jjy"});
    Type(Edit(w, IDC_FILENAME), "../we*ird?/*.j?y");
    QTest::keyClick(Edit(w, IDC_FILENAME), Qt::Key_Return);
    EXPECT_EQ(Items(List(w, IDC_FILELIST)), QStringList{"in.jjy"});
    EXPECT_EQ(Edit(w, IDC_FILENAME)->text(), "*.j?y");
    Type(Edit(w, IDC_FILENAME), "in.jjy");
    QTest::mouseClick(Button(w, IDOK), Qt::LeftButton);
  });
  Open();
  EXPECT_EQ(Now(), (State{PathOf("we*ird?/in.jjy"), 0, 0, {"7", "", "", "", ""}, Titled("in.jjy")}));
}

// Names that other programs and old disks gave: a CP932 name that is not UTF-8, listed
// as its characters and opened and saved by its bytes; "〜" as input methods type it,
// finding the file named so, whose CP932 path holds "～" 81 60.
TEST_F(FileDialog, NamesOnDiskFromOtherPrograms) {
  const QByteArray folder = QFile::encodeName(root);
  const QByteArray raw = folder + "/\x95\x5c.jjy";  // "表.jjy" in CP932
  const QByteArray jis = folder + "/a\xE3\x80\x9C" "b.jjy";  // U+301C in UTF-8
  ASSERT_TRUE(disk::Put(raw, "1\n2\n3\n4\n5\n"));
  ASSERT_TRUE(disk::Put(jis, "6\n7\n8\n9\n10\n"));
  const QList<QByteArray> entries = disk::Entries(folder);

  modal.Then([&](QWidget* w) {
    QListWidget* files = List(w, IDC_FILELIST);
    QList<QListWidgetItem*> found = files->findItems(QString::fromUtf16(u"表.jjy"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    Click(files, found[0], true);
  });
  Open();
  EXPECT_EQ(Now(), (State{Bytes(root) + "/\x95\x5c.jjy", 0, 0, {"1", "2", "3", "4", "5"},
                          Titled(QString::fromUtf16(u"表.jjy"))}));
  ThenInput({"11", "12", "13", "14", "15"});
  Input();
  Save();
  EXPECT_EQ(disk::Contents(raw), QByteArray("11\n12\n13\n14\n15\n"));

  ThenFileDialog(u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ", QString::fromUtf16(u"a〜b.jjy"));
  Open();
  EXPECT_EQ(Now(), (State{Bytes(root) + "/a\x81\x60" "b.jjy", 0, 0, {"6", "7", "8", "9", "10"},
                          Titled(QString::fromUtf16(u"a～b.jjy"))}));
  ThenFileDialog(u"ﾌｧｲﾙ:新規保管", QString::fromUtf16(u"a〜b.jjy"));
  SaveAs();
  Save();
  EXPECT_EQ(disk::Contents(jis), QByteArray("6\n7\n8\n9\n10\n"));
  EXPECT_EQ(disk::Entries(folder), entries) << "no file was made beside them";
}

// "~" and "~/" at the start of a typed name mean the home folder; "~x.jjy" is a file
// of that name in the current folder, not "x.jjy" at home.
TEST_F(FileDialog, TildeIsTheHomeFolder) {
  QTemporaryDir homeDir;
  ASSERT_TRUE(homeDir.isValid());
  const QString home = QDir(homeDir.path()).canonicalPath();
  const QByteArray saved = qgetenv("HOME");
  qputenv("HOME", QFile::encodeName(home));
  Put("~x.jjy", "1\n2\n3\n4\n5\n");
  ASSERT_TRUE(disk::Put(QFile::encodeName(home + "/x.jjy"), "9\n9\n9\n9\n9\n"));
  ThenFileDialog(u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ", "~x.jjy");
  Open();
  EXPECT_EQ(Now(), (State{PathOf("~x.jjy"), 0, 0, {"1", "2", "3", "4", "5"}, Titled("~x.jjy")}));

  modal.Then([&](QWidget* w) {
    Type(Edit(w, IDC_FILENAME), "~");
    QTest::keyClick(Edit(w, IDC_FILENAME), Qt::Key_Return);
    EXPECT_EQ(Static(w, IDC_FILEPATH)->text(), Native(home));
    Type(Edit(w, IDC_FILENAME), "..");
    QTest::keyClick(Edit(w, IDC_FILENAME), Qt::Key_Return);
    Type(Edit(w, IDC_FILENAME), "~/h.jjy");
    QTest::mouseClick(Button(w, IDOK), Qt::LeftButton);
  });
  SaveAs();
  qputenv("HOME", saved);
  EXPECT_EQ(window->FileName, Bytes(home + "/h.jjy"));
  EXPECT_EQ(disk::Contents(QFile::encodeName(home + "/h.jjy")), QByteArray("1\n2\n3\n4\n5\n"));
}

}  // namespace
}  // namespace e2e
