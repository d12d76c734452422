// The program's start: a scenario file named on the command line opens as File Open
// opens a chosen file; the executable's own options answer before any window.
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "taxapp_version.h"
#include "tests/e2e/driver.h"

namespace e2e {
namespace {

class Start : public ::testing::Test {
protected:
  // Starts the program with its arguments, read as the entry function reads them,
  // answering its modal windows with `modal`.
  void Run(const QList<QByteArray>& arguments) {
    std::vector<const char*> argv = {"taxapp"};
    for (const QByteArray& a : arguments) argv.push_back(a.constData());
    TCommandLine line = ReadCommandLine((int)argv.size(), argv.data());
    ASSERT_EQ(line.Action, TCommandAction::Run) << line.Problem;
    app_ = std::make_unique<TTaxApp>("TaxApp", nullptr, nullptr, "", SW_SHOWNORMAL, line);
    ASSERT_TRUE(app_->InitInstance());
    modal.Finish();
    window = static_cast<TTaxWindow*>(app_->MainWindow);
  }
  void TearDown() override {
    modal.Finish();
    if (window) window->Modified = 0;
    window = nullptr;
    app_.reset();
    QTest::qWait(1);
  }
  QByteArray Write(const char* name, const QByteArray& bytes) {
    QByteArray path = QFile::encodeName(dir_.filePath(QString::fromUtf8(name)));
    std::FILE* f = std::fopen(path.constData(), "wb");
    std::fwrite(bytes.constData(), 1, (std::size_t)bytes.size(), f);
    std::fclose(f);
    return path;
  }
  std::string Caption() const { return window->GetCaption(); }

  QTemporaryDir dir_;
  std::unique_ptr<TTaxApp> app_;
  TTaxWindow* window = nullptr;
  ModalDriver modal;
};

TEST_F(Start, AFileNamedOnTheCommandLineOpens) {
  Run({Write("x.jjy", "5000\n30000\n3000\n1000\n20000\n")});
  EXPECT_EQ(Caption(), Cp(u"事業用譲渡税額: x.jjy"));
  const char* expected[] = {"5000", "30000", "3000", "1000", "20000"};
  for (int i = 0; i < AmountCount; ++i) EXPECT_STREQ(window->Preconditions[i], expected[i]);
  EXPECT_EQ(std::string(window->FileName), Bytes(dir_.filePath("x.jjy")));
  EXPECT_EQ(window->Untitled, 0);
  EXPECT_EQ(window->Modified, 0);
}

TEST_F(Start, ARelativeNameIsTheCurrentFolders) {
  Write("y.jjy", "1\n2\n3\n4\n5\n");
  QString kept = QDir::currentPath();
  QDir::setCurrent(dir_.path());
  Run({"y.jjy"});
  QDir::setCurrent(kept);
  EXPECT_EQ(Caption(), Cp(u"事業用譲渡税額: y.jjy"));
  EXPECT_EQ(std::string(window->FileName), Bytes(dir_.filePath("y.jjy")));
}

TEST_F(Start, NoArgumentStartsUntitled) {
  Run({});
  EXPECT_EQ(Caption(), Cp(u"事業用譲渡税額: [無題]"));
  EXPECT_EQ(window->Untitled, 1);
}

// A file that cannot be read, or a path the program cannot hold: the message Open or
// the open dialog would show, and the window stays untitled and empty.
TEST_F(Start, AFileThatCannotBeOpenedLeavesTheWindowUntitled) {
  struct {
    QByteArray Path;
    std::u16string Caption, Text;  // the text's start
  } cases[] = {
      {QFile::encodeName(dir_.filePath("missing.jjy")), u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ",
       (dir_.filePath("missing.jjy") + u" が\n見つかりません."_qs).toStdU16String()},
      {QFile::encodeName(dir_.filePath(u"한국.jjy"_qs)), u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ", u"ﾊﾟｽ名にｼﾌﾄJISで表せない文字があります."},
      {"/" + QByteArray(90, 'a') + ".jjy", u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ", u"ﾊﾟｽ名が長すぎます"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path.toStdString());
    QString caption, text;
    modal.Then([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      caption = box->windowTitle();
      text = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    Run({c.Path});
    EXPECT_EQ(caption, QString::fromStdU16String(c.Caption));
    EXPECT_TRUE(text.startsWith(QString::fromStdU16String(c.Text))) << text.toStdString();
    EXPECT_EQ(Caption(), Cp(u"事業用譲渡税額: [無題]"));
    EXPECT_EQ(window->Untitled, 1);
    EXPECT_EQ(window->Preconditions[0][0], 0);
    TearDown();
    window = nullptr;
  }
}

// A rule set on the command line holds for this run: the file opens under it, and the
// user's settings are neither read for it nor written.
TEST_F(Start, RulesOnTheCommandLineHoldForThisRunOnly) {
  QFile::remove(SettingsFile());
  QByteArray path = Write("x.jjy", "5000\n30000\n3000\n1000\n20000\n");
  Run({"--rules", "2025", "--", path});
  EXPECT_EQ(window->Rules, RulesNamed("2025"));
  EXPECT_EQ(Caption(), Cp(u"事業用譲渡税額: x.jjy（令和7年の税制）"));
  EXPECT_STREQ(window->Preconditions[1], "30000");
  EXPECT_FALSE(QFile::exists(SettingsFile()));
  TearDown();

  // Over a saved choice, and without a file.
  {
    QFile saved(SettingsFile());
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.write("[General]\nRules=2025\n");
  }
  Run({"--rules", "1992"});
  EXPECT_EQ(window->Rules, RulesNamed("1992"));
  EXPECT_EQ(Caption(), Cp(u"事業用譲渡税額: [無題]"));
  TearDown();
  // A year of sale names the set in force then.
  Run({"--rules", "2031"});
  EXPECT_EQ(window->Rules, RulesNamed("2027"));
  EXPECT_EQ(Caption(), Cp(u"事業用譲渡税額: [無題]（令和9年の税制）"));
  TearDown();
  Run({"--rules", "2026"});
  EXPECT_EQ(window->Rules, RulesNamed("2025"));
  TearDown();
  Run({});
  EXPECT_EQ(window->Rules, RulesNamed("2025"));
  QFile::remove(SettingsFile());
}

// The executable itself: its options answer before any window opens.
TEST(Executable, VersionHelpAndUsage) {
  struct {
    QStringList Arguments;
    int Exit;
    QString Output;  // the start of standard output; none on a usage error
    QByteArray Error = "usage: taxapp [--rules 1992|2025|2027|YEAR] [FILE]";  // part of standard error on a usage error
  } cases[] = {
      {{"--version"}, 0, "taxapp " TAXAPP_VERSION "\n"},
      {{"--help"}, 0, u"使い方: taxapp"_qs},
      {{"-h"}, 0, u"使い方: taxapp"_qs},
      {{"--bogus"}, 2, ""},
      {{"a.jjy", "b.jjy"}, 2, ""},
      {{"--rules"}, 2, ""},
      // The program's own check of the value, from the rule sets' table.
      {{"--rules", "2024", "a.jjy"}, 2, "",
       "taxapp: --rules: 2024: not a rule set (1992, 2025, 2027 or the year of a sale (1992, 2025-2026, 2027 "
       "and later))"},
      {{"--rules", "1991"}, 2, "", "taxapp: --rules: 1991: not a rule set"},
      {{"--rules", "20x7"}, 2, "", "taxapp: --rules: 20x7: not a rule set"},
      {{"--rules", "2027", "--bogus"}, 2, "", "taxapp: unknown option: --bogus"},
      {{"--rules", "2031", "--version"}, 0, "taxapp " TAXAPP_VERSION "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments.join(' ').toStdString());
    QProcess p;
    p.start(TAXAPP_PROGRAM, c.Arguments);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), c.Exit);
    QString output = QString::fromUtf8(p.readAllStandardOutput());
    if (c.Output.isEmpty())
      EXPECT_TRUE(output.isEmpty()) << output.toStdString();
    else
      EXPECT_TRUE(output.startsWith(c.Output)) << output.toStdString();
    if (c.Exit == 2) {
      EXPECT_TRUE(p.readAllStandardError().contains(c.Error)) << c.Error.toStdString();
    }
  }
}

}  // namespace
}  // namespace e2e

E2E_MAIN()
