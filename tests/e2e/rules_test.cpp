// The rule set in the running window: the two radio items of the client area's context
// menu, what choosing one recomputes and shows, and the choice kept in the user's
// settings (a configuration folder of this test program's own) for the next start.
#include <QAccessible>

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
  // The menu's two radio items: checked as the window's rule set, always enabled.
  void ExpectChecked(TRules rules) {
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr) << "the context menu did not open";
    QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 8);
    EXPECT_TRUE(actions[5]->isSeparator());
    for (int i : {6, 7}) {
      EXPECT_TRUE(actions[i]->isCheckable());
      EXPECT_TRUE(actions[i]->isEnabled());
      EXPECT_NE(actions[i]->actionGroup(), nullptr);
    }
    EXPECT_EQ(actions[6]->text(), QString::fromUtf16(u"平成4年の税制(&H)"));
    EXPECT_EQ(actions[7]->text(), QString::fromUtf16(u"令和7年の税制(&R)"));
    EXPECT_EQ(actions[6]->isChecked(), rules == RulesNamed("1992"));
    EXPECT_EQ(actions[7]->isChecked(), rules == RulesNamed("2025"));
    EXPECT_EQ(actions[6]->actionGroup(), actions[7]->actionGroup());
    CloseMenu(menu);
  }
  // "R" is 印刷's and 令和7年の税制's: with results, the second press reaches it and Enter
  // chooses it; without, 印刷 is greyed and the one press chooses it at once.
  void Choose2025() {
    if (window->NoResults)
      ChooseFromMenu({Qt::Key_R});
    else
      ChooseFromMenu({Qt::Key_R, Qt::Key_R, Qt::Key_Return});
  }
  void Choose1992() { ChooseFromMenu({Qt::Key_H}); }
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
      {"[General]\nRules=2024\n", RulesNamed("1992")},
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

}  // namespace
}  // namespace e2e

E2E_MAIN()
