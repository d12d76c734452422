// The File menu as a user works it: New, Open, Save and Save As through the real menu,
// the file dialogs 32512 and 32513 and the message boxes; the window's state after
// each event and the files on disk.
#include <cstring>

#include "tests/e2e_files/files_fixture.h"

namespace e2e {
namespace {

// The state after each event, in the order a user meets them.
TEST_F(Files, StateEventByEvent) {
  EXPECT_EQ(Now(), (State{"", 1, 0, Empty, Untitled()})) << "window created";

  ThenInput(Example);
  Input();
  EXPECT_EQ(Now(), (State{"", 1, 1, Example, Untitled()})) << "input, OK";

  ThenFileDialog(u"ﾌｧｲﾙ:新規保管", "case1.jjy");
  Save();
  EXPECT_EQ(Now(), (State{PathOf("case1.jjy"), 0, 0, Example, Titled("case1.jjy")})) << "save, untitled";
  EXPECT_EQ(Contents("case1.jjy"), QByteArray("5000\n30000\n5000\n1000\n20000\n"));
  EXPECT_EQ(Contents("case1.jjy").size(), 27);

  const std::vector<std::string> changed = {"1", "2", "3", "4", "5"};
  ThenInput(changed);
  Input();
  EXPECT_EQ(Now(), (State{PathOf("case1.jjy"), 0, 1, changed, Titled("case1.jjy")})) << "input again";
  Save();  // no dialog: the modal driver fails on any window nobody expects
  EXPECT_EQ(Now(), (State{PathOf("case1.jjy"), 0, 0, changed, Titled("case1.jjy")})) << "save to the name";
  EXPECT_EQ(Contents("case1.jjy"), QByteArray("1\n2\n3\n4\n5\n"));

  // New: everything is emptied before its dialog opens, which shows the empty texts.
  State beforeDialog;
  std::vector<std::string> shown;
  modal.Then([&](QWidget* w) {
    beforeDialog = Now();
    for (int i = 0; i < 5; ++i) shown.push_back(Bytes(Edit(w, IDC_FIRSTAMOUNT + i)->text()));
    for (int i = 0; i < 5; ++i) Type(Edit(w, IDC_FIRSTAMOUNT + i), QString::number(7 * (i + 1)));
    QTest::mouseClick(Button(w, IDOK), Qt::LeftButton);
  });
  Shown summary;
  modal.ThenMessage(&summary);
  New();
  EXPECT_EQ(beforeDialog, (State{"", 1, 0, Empty, Untitled()})) << "new, before its dialog";
  EXPECT_EQ(shown, Empty);
  EXPECT_EQ(summary.Caption, Cp(u"入力情報"));
  const std::vector<std::string> sevens = {"7", "14", "21", "28", "35"};
  EXPECT_EQ(Now(), (State{"", 1, 1, sevens, Untitled()})) << "new, dialog OK";

  ThenFileDialog(u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ", "case1.jjy");
  Open();
  EXPECT_EQ(Now(), (State{PathOf("case1.jjy"), 0, 0, changed, Titled("case1.jjy")})) << "open";

  // Save As starts on "*.jjy" and follows the new file; a name without extension stays so.
  ThenFileDialog(u"ﾌｧｲﾙ:新規保管", "case2");
  SaveAs();
  EXPECT_EQ(Now(), (State{PathOf("case2"), 0, 0, changed, Titled("case2")})) << "save as";
  EXPECT_EQ(Contents("case2"), QByteArray("1\n2\n3\n4\n5\n"));
  EXPECT_EQ(Contents("case1.jjy"), QByteArray("1\n2\n3\n4\n5\n"));

  // Any dialog cancelled changes nothing, whatever Modified is.
  ThenInput(sevens);
  Input();
  const State modified = Now();
  ThenCancel(u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ");
  Open();
  ThenCancel(u"ﾌｧｲﾙ:新規保管");
  SaveAs();
  EXPECT_EQ(Now(), modified) << "cancelled";
  EXPECT_EQ(QDir(root).entryList(QDir::Files), (QStringList{"case1.jjy", "case2"}));
}

// Ctrl+N, Ctrl+O and Ctrl+S take the roads of New, Open and Save: Save on an untitled
// scenario asks for the name as Save As does, and then saves under it without asking.
TEST_F(Files, CtrlKeysRunNewOpenAndSave) {
  auto ctrl = [this](Qt::Key letter) {
    ActivateFrame();
    QTest::keyClick(frame, letter, Qt::ControlModifier);
    modal.Finish();
  };
  ThenInput(Example);
  ctrl(Qt::Key_N);
  EXPECT_EQ(Now(), (State{"", 1, 1, Example, Untitled()})) << "Ctrl+N, dialog OK";

  ThenFileDialog(u"ﾌｧｲﾙ:新規保管", "keys.jjy");
  ctrl(Qt::Key_S);
  EXPECT_EQ(Now(), (State{PathOf("keys.jjy"), 0, 0, Example, Titled("keys.jjy")})) << "Ctrl+S, untitled";
  const std::vector<std::string> changed = {"1", "2", "3", "4", "5"};
  ThenInput(changed);
  Input();
  ctrl(Qt::Key_S);  // no dialog: the modal driver fails on any window nobody expects
  EXPECT_EQ(Now(), (State{PathOf("keys.jjy"), 0, 0, changed, Titled("keys.jjy")})) << "Ctrl+S, titled";
  EXPECT_EQ(Contents("keys.jjy"), QByteArray("1\n2\n3\n4\n5\n"));

  std::vector<std::string> shown;
  ThenInputCancel(&shown);
  ctrl(Qt::Key_N);
  EXPECT_EQ(Now(), (State{"", 1, 0, Empty, Untitled()})) << "Ctrl+N, dialog cancelled";
  ThenFileDialog(u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ", "keys.jjy");
  ctrl(Qt::Key_O);
  EXPECT_EQ(Now(), (State{PathOf("keys.jjy"), 0, 0, changed, Titled("keys.jjy")})) << "Ctrl+O";
}

TEST_F(Files, NewCancelThenSaveWritesFiveLineFeeds) {
  ThenInput(Example);
  Input();
  std::vector<std::string> shown;
  ThenInputCancel(&shown);
  New();
  EXPECT_EQ(shown, Empty);
  EXPECT_EQ(Now(), (State{"", 1, 0, Empty, Untitled()}));

  ThenFileDialog(u"ﾌｧｲﾙ:新規保管", "empty.jjy");
  Save();
  EXPECT_EQ(Contents("empty.jjy"), QByteArray("\n\n\n\n\n"));
  EXPECT_EQ(Now(), (State{PathOf("empty.jjy"), 0, 0, Empty, Titled("empty.jjy")}));
}

// Files made by other means read as the program's own; fields the file gives no token
// for become empty, so nothing of the scenario before stays under the new caption; the
// path and the caption keep the name's case. The results command then checks the
// texts as the input dialog's OK does: a refusal shows the check's message and
// computes nothing.
TEST_F(Files, OpenReadsTokensAndTheResultsCommandChecksThem) {
  struct Case {
    const char* name;
    QByteArray bytes;
    std::vector<std::string> after;  // over {"1", "2", "3", "4", "5"}
    const char16_t* refusal;         // the results command's message, or nullptr: it computes
  } cases[] = {
      {"crlf.jjy", "10\r\n20\r\n30\r\n40\r\n50\r\n", {"10", "20", "30", "40", "50"}, nullptr},
      {"CASE1.JJY", "10 20\t30 40 50 60", {"10", "20", "30", "40", "50"}, nullptr},
      {"three.jjy", "10\n20\n30\n", {"10", "20", "30", "", ""}, u"全ての項目を入力してください"},
      {"blank", "10\n \n30\n40\n50\n", {"10", "30", "40", "50", ""}, u"全ての項目を入力してください"},
      {"empty.jjy", "", {"", "", "", "", ""}, u"全ての項目を入力してください"},
      {"control.jjy", "50\x01\x02" "00 30000 3000 1000 20000\n", {"50\x01\x02" "00", "30000", "3000", "1000", "20000"},
       u"総所得金額は数字で入力してください"},
      {"range.jjy", "5000 30000 3000 1000 -2\n", {"5000", "30000", "3000", "1000", "-2"}, u"希望手取額"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put(c.name, c.bytes);
    ThenInput({"1", "2", "3", "4", "5"});
    Input();
    Choose(Qt::Key_D, Qt::Key_W);  // the results of the scenario before
    ASSERT_EQ(window->NoResults, 0);
    const TResultSheet before = window->ResultSheet;
    const QImage picture = Client();
    ThenFileDialog(u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ", c.name);
    Open();
    EXPECT_EQ(Now(), (State{PathOf(c.name), 0, 0, c.after, Titled(c.name)}));

    Shown shown;
    if (c.refusal) modal.ThenMessage(&shown);
    Choose(Qt::Key_D, Qt::Key_W);
    if (c.refusal) {
      EXPECT_EQ(shown.Caption, Cp(u"入力エラー"));
      EXPECT_EQ(shown.Text, Cp(c.refusal));
      EXPECT_EQ(shown.Icon, QMessageBox::NoIcon);  // type 0
      EXPECT_EQ(shown.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
      EXPECT_EQ(std::memcmp(&window->ResultSheet, &before, sizeof before), 0) << "nothing computed";
      EXPECT_EQ(Client(), picture);
    } else {
      EXPECT_STREQ(window->ResultSheet.Texts[SlotShortProceeds], "20");
    }
    EXPECT_EQ(Now(), (State{PathOf(c.name), 0, 0, c.after, Titled(c.name)}));
  }
}

// Every failure: its exact message, caption and type, and nothing changed.
TEST_F(Files, FailuresShowTheirMessageAndChangeNothing) {
  Put("keep.jjy", "1\n2\n3\n4\n5\n");
  Put("long.jjy", "1 2 12345678 4 5\n");
  ThenFileDialog(u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ", "keep.jjy");
  Open();
  ThenInput(Example);
  Input();
  const State before = Now();
  ASSERT_EQ(before, (State{PathOf("keep.jjy"), 0, 1, Example, Titled("keep.jjy")}));

  struct Case {
    const char* what;
    void (Files::*command)();
    const char16_t* dialog;
    QString name;
    const char16_t* format;
    const char16_t* caption;
  } cases[] = {
      {"open a missing file", &Files::Open, u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ", "missing.jjy", u"%1 が\n見つかりません.",
       u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ"},
      {"open a file with a token of 8 bytes", &Files::Open, u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ", "long.jjy",
       u"%1 が\n見つかりません.", u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ"},
      {"save as into a missing folder", &Files::SaveAs, u"ﾌｧｲﾙ:新規保管", "nowhere/a.jjy",
       u"%1 を\n作成できません.", u"ﾌｧｲﾙ:新規保存"},
  };
  for (const auto& c : cases) {
    ThenFileDialog(c.dialog, c.name);
    Shown shown;
    modal.ThenMessage(&shown);
    (this->*c.command)();
    QString path = FilePath(c.name);
    EXPECT_EQ(shown.Text, Bytes(QString::fromUtf16(c.format).arg(path))) << c.what;
    EXPECT_EQ(shown.Caption, Cp(c.caption)) << c.what;
    EXPECT_EQ(shown.Icon, QMessageBox::Warning) << c.what;
    EXPECT_EQ(shown.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok)) << c.what;
    EXPECT_EQ(Now(), before) << c.what;
  }
  EXPECT_EQ(Contents("keep.jjy"), QByteArray("1\n2\n3\n4\n5\n")) << "the old file stays whole";

  // Save to the current name when a folder now stands in its place: the message with
  // the full-width colon, and Modified stays, so the close query still asks.
  ASSERT_TRUE(QFile::remove(FilePath("keep.jjy")));
  ASSERT_TRUE(QDir(root).mkdir("keep.jjy"));
  Shown shown;
  modal.ThenMessage(&shown);
  Save();
  EXPECT_EQ(shown.Text, Bytes(QString::fromUtf16(u"%1 を\n作成できません.").arg(FilePath("keep.jjy"))));
  EXPECT_EQ(shown.Caption, Cp(u"ﾌｧｲﾙ：新規保存"));
  EXPECT_EQ(shown.Icon, QMessageBox::Warning);
  EXPECT_EQ(Now(), before);

  // An untitled scenario saved into a missing folder: the same caption.
  std::vector<std::string> ignored;
  ThenInputCancel(&ignored);
  New();
  const State untitled = Now();
  ThenFileDialog(u"ﾌｧｲﾙ:新規保管", "nowhere/b.jjy");
  modal.ThenMessage(&shown);
  Save();
  EXPECT_EQ(shown.Text, Bytes(QString::fromUtf16(u"%1 を\n作成できません.").arg(FilePath("nowhere/b.jjy"))));
  EXPECT_EQ(shown.Caption, Cp(u"ﾌｧｲﾙ：新規保存"));
  EXPECT_EQ(Now(), untitled);
}

TEST_F(FileDialog, ListsAndNavigates) {
  modal.Then([&](QWidget* w) {
    EXPECT_EQ(Static(w, IDC_FILEPATH)->text(), Native(root));
    EXPECT_EQ(Items(List(w, IDC_FILELIST)), (QStringList{"a.jjy", "b.jjy", "C.JJY"}));
    EXPECT_EQ(Items(List(w, IDC_DIRLIST)), (QStringList{"[..]", "[alpha]", "[zeta]"}));
    // OK is enabled only while the name is not empty.
    Type(Edit(w, IDC_FILENAME), "");
    EXPECT_FALSE(Button(w, IDOK)->isEnabled());
    // A name with wildcards changes the listing; a folder's name enters it.
    Type(Edit(w, IDC_FILENAME), "*.txt");
    QTest::keyClick(Edit(w, IDC_FILENAME), Qt::Key_Return);
    EXPECT_EQ(Items(List(w, IDC_FILELIST)), QStringList{"notes.txt"});
    EXPECT_EQ(Edit(w, IDC_FILENAME)->text(), "*.txt");
    Type(Edit(w, IDC_FILENAME), "zeta");
    QTest::mouseClick(Button(w, IDOK), Qt::LeftButton);
    EXPECT_EQ(Static(w, IDC_FILEPATH)->text(), Native(FilePath("zeta")));
    EXPECT_EQ(Items(List(w, IDC_FILELIST)), QStringList{});
    EXPECT_EQ(Edit(w, IDC_FILENAME)->text(), "*.txt");
    // A double-click on "[..]" goes up, on a folder enters it.
    QListWidget* dirs = List(w, IDC_DIRLIST);
    Click(dirs, dirs->item(0), true);
    EXPECT_EQ(Static(w, IDC_FILEPATH)->text(), Native(root));
    Type(Edit(w, IDC_FILENAME), "*.jjy");
    QTest::keyClick(Edit(w, IDC_FILENAME), Qt::Key_Return);
    dirs = List(w, IDC_DIRLIST);
    ASSERT_EQ(dirs->item(1)->text(), "[alpha]");
    Click(dirs, dirs->item(1), true);
    EXPECT_EQ(Static(w, IDC_FILEPATH)->text(), Native(FilePath("alpha")));
    // A double-click on a file chooses it.
    QListWidget* files = List(w, IDC_FILELIST);
    ASSERT_EQ(Items(files), QStringList{"inner.jjy"});
    Click(files, files->item(0), true);
  });
  Open();
  EXPECT_EQ(Now(), (State{PathOf("alpha/inner.jjy"), 0, 0, {"11", "22", "33", "44", "55"},
                          Titled("inner.jjy")}));

  // The next dialog starts where the last one ended, even when cancelled there.
  modal.Then([&](QWidget* w) {
    EXPECT_EQ(Static(w, IDC_FILEPATH)->text(), Native(FilePath("alpha")));
    EXPECT_EQ(List(w, IDC_FILELIST), nullptr) << "32513 has no file list";
    EXPECT_EQ(Items(List(w, IDC_DIRLIST)), QStringList{"[..]"});
    Type(Edit(w, IDC_FILENAME), "..");
    QTest::keyClick(Edit(w, IDC_FILENAME), Qt::Key_Return);
    QTest::mouseClick(Button(w, IDCANCEL), Qt::LeftButton);
  });
  SaveAs();
  modal.Then([&](QWidget* w) {
    EXPECT_EQ(Static(w, IDC_FILEPATH)->text(), Native(root));
    // Picking a file in the list puts its name into the edit; Enter there chooses it.
    QListWidget* files = List(w, IDC_FILELIST);
    Click(files, files->item(1), false);
    EXPECT_EQ(Edit(w, IDC_FILENAME)->text(), "b.jjy");
    QTest::keyClick(files, Qt::Key_Return);
  });
  Open();
  EXPECT_EQ(window->FileName, PathOf("b.jjy"));
}

// After a folder change the name edit's pattern is selected, so that the name typed
// next replaces it: a folder typed and Enter, then a name typed and Enter, saves there.
TEST_F(FileDialog, PatternIsSelectedAfterAFolderChange) {
  modal.Then([&](QWidget* w) {
    QLineEdit* name = Edit(w, IDC_FILENAME);
    Type(name, "zeta/");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(Static(w, IDC_FILEPATH)->text(), Native(FilePath("zeta")));
    EXPECT_EQ(name->text(), "*.jjy");
    EXPECT_EQ(name->selectedText(), "*.jjy");
    Keys(name, u"ケース1.jjy"_qs);  // typed as it comes, without selecting anything first
    QTest::keyClick(name, Qt::Key_Return);
  });
  SaveAs();
  EXPECT_EQ(window->FileName, PathOf(u"zeta/ケース1.jjy"_qs));
}

TEST_F(FileDialog, RefusesPathsTheProgramCannotHold) {
  // 79 bytes of CP932 fit; 80 do not. The name edit takes up to 255 bytes, so nothing
  // typed is lost, and OK refuses what the program cannot hold.
  const int folder = (int)Bytes(root + "/").size();
  const QString fits = QString(79 - folder - 4, QLatin1Char('x')) + ".jjy";
  const QString tooLong = "y" + fits;
  ASSERT_LT(folder + 10, 79) << "the temporary folder's path is too long for this test";
  Shown refusal;
  QWidget* owner = nullptr;
  QWidget* dialog = nullptr;
  modal.Then([&](QWidget* w) {
    dialog = w;
    QLineEdit* edit = Edit(w, IDC_FILENAME);
    Type(edit, QString(300, QLatin1Char('z')));
    EXPECT_EQ(edit->text().size(), 255);
    Type(edit, tooLong);
    QTest::mouseClick(Button(w, IDOK), Qt::LeftButton);  // refused, the dialog stays
  });
  ThenRefusal(&refusal, &owner);
  modal.Then([&](QWidget* w) {
    EXPECT_EQ(w, dialog) << "the dialog stays open after the refusal";
    EXPECT_EQ(Edit(w, IDC_FILENAME)->text(), tooLong) << "with the text as typed";
    Type(Edit(w, IDC_FILENAME), fits);
    QTest::mouseClick(Button(w, IDOK), Qt::LeftButton);
  });
  SaveAs();
  EXPECT_EQ(owner, dialog) << "the message belongs to the dialog";
  EXPECT_EQ(refusal.Caption, Cp(u"ﾌｧｲﾙ:新規保管"));
  EXPECT_EQ(refusal.Text, Cp(u"ﾊﾟｽ名が長すぎます (80ﾊﾞｲﾄ).\n79ﾊﾞｲﾄまでにしてください."));
  EXPECT_EQ(refusal.Icon, QMessageBox::Warning);
  EXPECT_EQ(std::strlen(window->FileName), 79u);
  EXPECT_EQ(window->FileName, PathOf(fits));
  EXPECT_EQ(Contents(fits), QByteArray("\n\n\n\n\n"));

  // A folder whose name CP932 cannot hold: a path through it is refused at OK, and the
  // message shows the characters themselves.
  const QString korean = QString::fromUtf16(u"한국");
  ASSERT_TRUE(QDir(root).mkdir(korean));
  const State before = Now();
  QString shownText;
  modal.Then([&](QWidget* w) {
    QListWidget* dirs = List(w, IDC_DIRLIST);
    QList<QListWidgetItem*> found = dirs->findItems("[" + korean + "]", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    Click(dirs, found[0], true);
    EXPECT_EQ(Static(w, IDC_FILEPATH)->text(), Native(FilePath(korean)));
    Type(Edit(w, IDC_FILENAME), "a.jjy");
    QTest::mouseClick(Button(w, IDOK), Qt::LeftButton);
  });
  ThenRefusal(&refusal, &owner, &shownText);
  modal.Then([&](QWidget* w) {
    EXPECT_EQ(w, owner) << "the dialog stays open after the refusal";
    EXPECT_EQ(Edit(w, IDC_FILENAME)->text(), "a.jjy");
    QTest::mouseClick(Button(w, IDCANCEL), Qt::LeftButton);
  });
  Open();
  EXPECT_EQ(refusal.Caption, Cp(u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ"));
  EXPECT_EQ(shownText, QString::fromUtf16(u"ﾊﾟｽ名にｼﾌﾄJISで表せない文字があります.\n%1").arg(FilePath(korean + "/a.jjy")));
  EXPECT_EQ(Now(), before);
}

}  // namespace
}  // namespace e2e

E2E_MAIN()
