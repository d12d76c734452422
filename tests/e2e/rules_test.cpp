// The rule set in the running window: the radio items of the client area's context
// menu, one per rule set, what choosing one recomputes and shows, and the choice kept in the user's
// settings (a configuration folder of this test program's own) for the next start.
#include <QAccessible>
#include <QMenuBar>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "engine/rule_set.h"
#include "tests/e2e/driver.h"

namespace e2e {
namespace {

const char* const Example[5] = {"5000", "30000", "3000", "1000", "20000"};

TResultSheet SheetOf(const char* const (&texts)[5], TRules rules) {
  TAmountTexts amounts = {};
  for (int i = 0; i < 5; ++i) std::strncpy(amounts[i], texts[i], 7);
  TResultSheet sheet;
  FillResultSheet(sheet, Simulate(amounts, rules).Figures);
  return sheet;
}

bool SameSheet(const TResultSheet& a, const TResultSheet& b) {
  for (int slot = 0; slot < SlotCount; ++slot)
    if (std::strcmp(a.Texts[slot], b.Texts[slot]) != 0 || a.Lengths[slot] != b.Lengths[slot] ||
        a.Offsets[slot] != b.Offsets[slot])
      return false;
  return true;
}

// What the settings file holds: the whole file, or a null text when there is none.
QByteArray Saved() {
  QFile file(SettingsFile());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Save(const QByteArray& contents) {
  QFile file(SettingsFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(contents);
}

class Rules : public Program {
protected:
  void SetUp() override {
    QFile::remove(SettingsFile());
    Program::SetUp();
  }
  void Calculate() {
    for (int i = 0; i < 5; ++i) std::strncpy(window->Preconditions[i], Example[i], 7);
    Choose(Qt::Key_D, Qt::Key_W);
  }
  // The menu's radio items, one per rule set with its year's digit: checked as the
  // window's rule set, always enabled, one group.
  void ExpectChecked(TRules rules) {
    const char16_t* const texts[] = {u"平成4年の税制(&4)", u"令和7年の税制(&7)", u"令和9年の税制(&9)"};
    static_assert(std::size(texts) == RulesCount);
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr) << "the context menu did not open";
    QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 6 + RulesCount);
    EXPECT_TRUE(actions[5]->isSeparator());
    for (int row = 0; row < RulesCount; ++row) {
      QAction* item = actions[6 + row];
      EXPECT_EQ(item->text(), QString::fromUtf16(texts[row]));
      EXPECT_TRUE(item->isCheckable());
      EXPECT_TRUE(item->isEnabled());
      EXPECT_NE(item->actionGroup(), nullptr);
      EXPECT_EQ(item->actionGroup(), actions[6]->actionGroup());
      EXPECT_EQ(item->isChecked(), rules == RulesAt(row)) << row;
    }
    CloseMenu(menu);
  }
  // A rule set's digit chooses it at once, with or without results.
  void ChooseRules(const char* option) { ChooseFromMenu({(Qt::Key)(Qt::Key_0 + (RuleSetOf(RulesNamed(option)).Key - '0'))}); }
  void Choose2025() { ChooseRules("2025"); }
  void Choose1992() { ChooseRules("1992"); }
};

TEST_F(Rules, ChoosingRecomputesTheShownResultsAndKeepsTheChoice) {
  ExpectChecked(RulesNamed("1992"));
  Calculate();
  const TResultSheet specified = window->ResultSheet;
  ASSERT_TRUE(SameSheet(specified, SheetOf(Example, RulesNamed("1992"))));
  InvalidateWindow(window->HWindow);  // the table and the graph, as a paint draws them
  const QImage specifiedPicture = Client();
  window->Modified = 1;
  // Nothing is written before the user chooses.
  EXPECT_TRUE(Saved().isNull());

  Choose2025();
  EXPECT_EQ(window->Rules, RulesNamed("2025"));
  EXPECT_EQ(Caption(), Cp(u"事業用譲渡税額: [無題]（令和7年の税制）"));
  EXPECT_TRUE(SameSheet(window->ResultSheet, SheetOf(Example, RulesNamed("2025"))));
  // Gain 26,000,000 yen: 7,963,800 national + 1,404,000 + 936,000; long-term 3,981,900 + 780,000 + 520,000.
  EXPECT_STREQ(window->ResultSheet.Texts[SlotShortTax], "10304");
  EXPECT_STREQ(window->ResultSheet.Texts[SlotLongTax], "5282");
  EXPECT_STREQ(window->ResultSheet.Texts[SlotLongGain], "26000");
  // Table and graph are both new, as a paint draws them.
  const QImage todays = Client();
  EXPECT_NE(todays, specifiedPicture);
  InvalidateWindow(window->HWindow);
  EXPECT_EQ(Client(), todays);
  EXPECT_EQ(window->Modified, 1);
  EXPECT_EQ(window->Untitled, 1);
  EXPECT_TRUE(Saved().contains("Rules=2025")) << Saved().toStdString();
  ExpectChecked(RulesNamed("2025"));
  // A screen reader hears which rules the figures follow.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(ClientWidget())->text(QAccessible::Description),
            QString::fromUtf16(u"令和7年の税制、譲渡収入 短期 30000 長期 30000、譲渡税額 短期 10304 長期 5282"));

  // Back to the rules of 1992, after the amounts were changed but not computed: the
  // shown results are recomputed from the amounts they were computed from.
  std::strncpy(window->Preconditions[1], "99999", 7);
  Choose1992();
  EXPECT_EQ(Caption(), Cp(u"事業用譲渡税額: [無題]"));
  EXPECT_TRUE(SameSheet(window->ResultSheet, specified));
  EXPECT_EQ(Client(), specifiedPicture);
  EXPECT_STREQ(window->Preconditions[1], "99999");
  EXPECT_EQ(window->Modified, 1);
  EXPECT_TRUE(Saved().contains("Rules=1992")) << Saved().toStdString();
  ExpectChecked(RulesNamed("1992"));
}

// The law from 2027 in the window: its digit, its caption, its figures, its setting.
TEST_F(Rules, TheLawFrom2027) {
  Calculate();
  ChooseRules("2027");
  EXPECT_EQ(window->Rules, RulesNamed("2027"));
  EXPECT_EQ(Caption(), Cp(u"事業用譲渡税額: [無題]（令和9年の税制）"));
  EXPECT_TRUE(SameSheet(window->ResultSheet, SheetOf(Example, RulesNamed("2027"))));
  EXPECT_TRUE(Saved().contains("Rules=2027")) << Saved().toStdString();
  ExpectChecked(RulesNamed("2027"));
  // Kept to the next start.
  TearDown();
  Program::SetUp();
  EXPECT_EQ(window->Rules, RulesNamed("2027"));
  EXPECT_EQ(Caption(), Cp(u"事業用譲渡税額: [無題]（令和9年の税制）"));
  ExpectChecked(RulesNamed("2027"));
}

// Every menu of the window, the bar's popups and the context menu, with and without
// results: no two items of one menu share a mnemonic, so that each key chooses at once.
TEST_F(Rules, NoTwoItemsOfAMenuShareAKey) {
  auto keysOf = [](const QString& name, const QList<QAction*>& actions) {
    std::map<QChar, QString> seen;
    int keyed = 0;
    for (QAction* a : actions) {
      if (a->isSeparator()) continue;
      qsizetype at = a->text().indexOf(u'&');
      ASSERT_GE(at, 0) << "no mnemonic: " << a->text().toStdString();
      QChar key = a->text().at(at + 1).toUpper();
      EXPECT_TRUE(seen.emplace(key, a->text()).second)
          << name.toStdString() << ": " << a->text().toStdString() << " and " << seen[key].toStdString();
      ++keyed;
    }
    EXPECT_GT(keyed, 0) << name.toStdString();
  };
  QMenuBar* bar = frame->menuBar();
  ASSERT_NE(bar, nullptr);
  keysOf(QStringLiteral("the menu bar"), bar->actions());
  for (QAction* popup : bar->actions())
    if (popup->menu()) keysOf(popup->text(), popup->menu()->actions());
  for (bool results : {false, true}) {
    if (results) Calculate();
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr) << "the context menu did not open";
    keysOf(QStringLiteral("the context menu"), menu->actions());
    CloseMenu(menu);
  }
}

TEST_F(Rules, ChoosingWithoutResultsChangesTheCaptionAlone) {
  const QImage blank = Client();
  Choose2025();

  EXPECT_EQ(window->NoResults, 1);
  EXPECT_EQ(Client(), blank);
  EXPECT_EQ(Caption(), Cp(u"事業用譲渡税額: [無題]（令和7年の税制）"));
  // The results command then follows the chosen rules.
  Calculate();
  EXPECT_TRUE(SameSheet(window->ResultSheet, SheetOf(Example, RulesNamed("2025"))));
}

// The saved choice is read at the next start; a value that names no rule set is the default.
TEST_F(Rules, TheSavedChoiceIsReadAtStart) {
  struct Case {
    const char* File;
    TRules Expected;
  } cases[] = {
      {"[General]\nRules=2025\n", RulesNamed("2025")},
      {"[General]\nRules=1992\n", RulesNamed("1992")},
      {"[General]\nRules=2027\n", RulesNamed("2027")},
      {"[General]\nRules=2024\n", RulesNamed("1992")},
      // A year is a command line's way to name a set, not a setting.
      {"[General]\nRules=2031\n", RulesNamed("1992")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    TearDown();
    Save(c.File);
    Program::SetUp();
    EXPECT_EQ(window->Rules, c.Expected);
    EXPECT_EQ(Caption(), Cp(u"事業用譲渡税額: [無題]") + RuleSetOf(c.Expected).CaptionSuffix);
    ExpectChecked(c.Expected);
    Calculate();
    EXPECT_TRUE(SameSheet(window->ResultSheet, SheetOf(Example, c.Expected)));
    // Starting and computing write nothing.
    EXPECT_EQ(Saved(), QByteArray(c.File));
  }
}

// Settings whose place holds no regular file are never opened to wait on: the window
// starts at once with the default rules and says why on standard error; choosing a rule
// set holds for the run, tells the user that it cannot be kept and writes nothing over it.
TEST_F(Rules, SettingsThatAreNoRegularFileAreNeitherReadNorWrittenOver) {
  const QByteArray file = QFile::encodeName(SettingsFile());
  const QByteArray fifo = QFile::encodeName(SettingsFolder() + QStringLiteral("/fifo"));
  const QByteArray errors = QFile::encodeName(SettingsFolder() + QStringLiteral("/stderr"));
  struct Case {
    const char* What;
    std::function<int()> Make;
    mode_t Type;
  } cases[] = {
      {"a FIFO", [&] { return mkfifo(file.constData(), 0600); }, S_IFIFO},
      {"a folder", [&] { return mkdir(file.constData(), 0700); }, S_IFDIR},
      {"a link to a FIFO", [&] { return mkfifo(fifo.constData(), 0600) || symlink(fifo.constData(), file.constData()); },
       S_IFIFO},
  };
  alarm(60);  // a start that waits on the FIFO ends the test program
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TearDown();
    ASSERT_EQ(c.Make(), 0) << std::strerror(errno);
    // The start's standard error into a file.
    std::fflush(stderr);
    const int kept = dup(2), to = open(errors.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(to, 0);
    dup2(to, 2);
    close(to);
    Program::SetUp();
    std::fflush(stderr);
    dup2(kept, 2);
    close(kept);
    QFile said(QFile::decodeName(errors));
    ASSERT_TRUE(said.open(QIODevice::ReadOnly));
    EXPECT_TRUE(said.readAll().contains("taxapp: " + file + ": not a regular file; the settings were not read\n"));
    EXPECT_EQ(window->Rules, DefaultRules);

    Shown shown;
    modal.ThenMessage(&shown);
    Choose2025();
    EXPECT_EQ(window->Rules, RulesNamed("2025"));
    EXPECT_EQ(shown.Caption, Cp(u"税制の選択"));
    EXPECT_EQ(shown.Text, Bytes(SettingsFile()) + Cp(u" は\n通常のファイルではないので,\n税制の選択を保存できません."));
    struct stat st = {};
    ASSERT_EQ(stat(file.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IFMT, c.Type) << "written over";
    (void)!(unlink(file.constData()) == 0 || rmdir(file.constData()) == 0);
    unlink(fifo.constData());
  }
  alarm(0);
}

// A choice that cannot be kept on a full disk leaves the kept one as it was and says so;
// the choice holds for this run.
TEST_F(Rules, AChoiceThatCannotBeKeptLeavesTheKeptOneAndSays) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a full file system needs root";
  const QByteArray folder = QFile::encodeName(SettingsFolder());
  if (mount("tmpfs", folder.constData(), "tmpfs", 0, "size=16k,mode=0700") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
  struct Unmount {
    const QByteArray& Folder;
    ~Unmount() { EXPECT_EQ(umount(Folder.constData()), 0) << std::strerror(errno); }
  } unmount{folder};
  const QByteArray kept = "[General]\nRules=2025\n";
  {
    QFile settings(SettingsFile());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    ASSERT_EQ(settings.write(kept), kept.size());
  }
  {
    QFile filler(SettingsFolder() + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(512, 'x');
    while (filler.write(block) == block.size()) {
    }
  }
  Shown shown;
  modal.ThenMessage(&shown);
  ChooseRules("2027");
  EXPECT_EQ(window->Rules, RulesNamed("2027"));
  EXPECT_EQ(shown.Caption, Cp(u"税制の選択"));
  EXPECT_EQ(shown.Text, Cp(u"税制の選択を保存できません."));
  QFile settings(SettingsFile());
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  EXPECT_EQ(settings.readAll(), kept);
  EXPECT_EQ(QDir(SettingsFolder()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "a temporary file left";
}

}  // namespace
}  // namespace e2e

E2E_MAIN()
