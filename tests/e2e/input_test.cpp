// The Input command as a user works it: the dialog, its check, the summary, Modified.
#include <map>

#include "tests/e2e/driver.h"
#include "tests/engine/typed_amounts.h"

namespace e2e {
namespace {

class Input : public Program {
protected:
  // Opens the input dialog through the menu, types five texts (nullptr leaves a field
  // as it is), presses Enter and answers what follows with `then`.
  void Enter(std::vector<const char16_t*> texts) {
    modal.Then([texts](QWidget* dialog) {
      for (int i = 0; i < (int)texts.size(); ++i)
        if (texts[i]) Type(Edit(dialog, IDC_FIRSTAMOUNT + i), QString::fromUtf16(texts[i]));
      QTest::keyClick(Edit(dialog, IDC_FIRSTAMOUNT), Qt::Key_Return);
    });
  }
  void CancelDialog() {
    modal.Then([](QWidget* dialog) { Button(dialog, IDCANCEL)->click(); });
  }
  void Open() { Choose(Qt::Key_I, Qt::Key_E); }

  std::string Field(int i) const { return window->Preconditions[i]; }
};

TEST_F(Input, OpensEmptyAndRefusesAnEmptyField) {
  std::vector<std::string> shownTexts;
  Shown refused;
  modal.Then([&](QWidget* dialog) {
    EXPECT_EQ(Bytes(dialog->windowTitle()), Cp(u"前提条件入力"));
    for (int id = IDC_FIRSTAMOUNT; id < IDC_FIRSTAMOUNT + AmountCount; ++id) shownTexts.push_back(Bytes(Edit(dialog, id)->text()));
    Button(dialog, IDOK)->click();
  });
  modal.ThenMessage(&refused);
  CancelDialog();  // the dialog stays open after the message
  Open();
  EXPECT_EQ(shownTexts, std::vector<std::string>(5, ""));
  EXPECT_EQ(refused.Text, Cp(u"全ての項目を入力してください"));
  EXPECT_EQ(refused.Caption, Cp(u"入力エラー"));
  EXPECT_EQ(refused.Icon, QMessageBox::NoIcon);
  EXPECT_EQ(refused.Buttons, QMessageBox::Ok);
  EXPECT_EQ(window->Modified, 0);
}

// The typed texts of the shared table in the first field, the other four filled with 1:
// what the edit holds, what the check says, what is stored; after a refusal the
// failing field has the focus with its text selected.
TEST_F(Input, TypedTexts) {
  using typed_amounts::Outcome;
  const std::string name = Cp(u"総所得金額");
  const std::map<Outcome, std::string> messages = {
      {Outcome::Empty, Cp(u"全ての項目を入力してください")},
      {Outcome::NotANumber, name + Cp(u"は数字で入力してください")},
      {Outcome::OutOfRange, name},
  };
  for (const auto& c : typed_amounts::Cases) {
    SCOPED_TRACE(FromCp932(c.Typed).toStdString());
    std::memset(window->Preconditions, 0, sizeof window->Preconditions);
    window->Modified = 0;
    std::string entered;
    QString focused, selected;
    Shown message;
    modal.Then([&](QWidget* dialog) {
      for (int i = 1; i < AmountCount; ++i) Type(Edit(dialog, IDC_FIRSTAMOUNT + i), u"1"_qs);
      QLineEdit* first = Edit(dialog, IDC_FIRSTAMOUNT);
      Type(first, FromCp932(c.Typed));
      entered = Bytes(first->text());
      QLineEdit* third = Edit(dialog, IDC_FIRSTAMOUNT + 2);
      third->setFocus();  // the focus elsewhere when OK is pressed
      QTest::keyClick(third, Qt::Key_Return);
    });
    modal.ThenMessage(&message);
    if (c.Check != Outcome::Accepted)
      modal.Then([&](QWidget* dialog) {
        focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
        selected = Edit(dialog, IDC_FIRSTAMOUNT)->selectedText();
        Button(dialog, IDCANCEL)->click();
      });
    Open();
    EXPECT_EQ(entered, c.Entered);
    if (c.Check == Outcome::Accepted) {
      EXPECT_EQ(message.Caption, Cp(u"入力情報"));
      EXPECT_EQ(Field(0), c.Stored);
      EXPECT_EQ(window->Modified, 1);
    } else {
      EXPECT_EQ(message.Caption, Cp(u"入力エラー"));
      EXPECT_EQ(message.Icon, QMessageBox::NoIcon);
      EXPECT_EQ(message.Text, messages.at(c.Check));
      EXPECT_EQ(focused, ControlObjectName(IDC_FIRSTAMOUNT));
      EXPECT_EQ(selected, FromCp932(c.Entered));
      EXPECT_EQ(Field(0), "");
      EXPECT_EQ(window->Modified, 0);
    }
  }
}

// The minus sign U+2212 has the one CP932 form of "－" and is entered as "-" too.
TEST_F(Input, MathematicalMinusIsAMinus) {
  std::string entered;
  modal.Then([&](QWidget* dialog) {
    Type(Edit(dialog, IDC_FIRSTAMOUNT), u"\u22125"_qs);
    entered = Bytes(Edit(dialog, IDC_FIRSTAMOUNT)->text());
    Button(dialog, IDCANCEL)->click();
  });
  Open();
  EXPECT_EQ(entered, "-5");
}

TEST_F(Input, CompletenessBeforeRangeAndFirstFailingFieldOnly) {
  Shown first, second, third;
  // Field 5 empty and field 1 negative: only the completeness message.
  Enter({u"-1", u"1", u"1", u"1", u""});
  modal.ThenMessage(&first);
  // Fields 2 and 4 negative: the message names field 2; corrected, it names field 4.
  Enter({u"1", u"-2", u"1", u"-4", u"5"});
  modal.ThenMessage(&second);
  Enter({nullptr, u"2"});
  modal.ThenMessage(&third);
  CancelDialog();
  Open();
  EXPECT_EQ(first.Text, Cp(u"全ての項目を入力してください"));
  EXPECT_EQ(second.Text, Cp(u"譲渡収入"));
  EXPECT_EQ(third.Text, Cp(u"譲渡費用"));
  EXPECT_EQ(window->Modified, 0);
  EXPECT_EQ(Field(0), "");
}

TEST_F(Input, CancelChangesNothing) {
  std::memcpy(window->Preconditions[1], "30000", 6);
  for (bool escape : {false, true}) {
    modal.Then([escape](QWidget* dialog) {
      Type(Edit(dialog, IDC_FIRSTAMOUNT), u"5000"_qs);
      Type(Edit(dialog, 102), u"1"_qs);
      if (escape)
        QTest::keyClick(dialog, Qt::Key_Escape);
      else
        Button(dialog, IDCANCEL)->click();
    });
    Open();  // no summary follows: Finish would fail on an unexpected window
    EXPECT_EQ(Field(0), "");
    EXPECT_EQ(Field(1), "30000");
    EXPECT_EQ(window->Modified, 0);
  }
}

TEST_F(Input, SummaryListsTheStoredTexts) {
  Shown summary;
  Enter({u"5000", u"30000", u"+3000", u" 1000 ", u"20000"});
  modal.ThenMessage(&summary);
  Open();
  EXPECT_EQ(summary.Caption, Cp(u"入力情報"));
  EXPECT_EQ(summary.Icon, QMessageBox::NoIcon);
  EXPECT_EQ(summary.Buttons, QMessageBox::Ok);
  EXPECT_EQ(summary.Text, Cp(u"総所得金額 = 5000\n譲渡収入　 = 30000\n取得費　　 = +3000\n"
                             u"譲渡費用　 = 1000\n希望手取額 = 20000"));
  const char* expected[] = {"5000", "30000", "+3000", "1000", "20000"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Field(i), expected[i]);
  // The 13-byte labels hold full-width spaces.
  EXPECT_EQ(Cp(u"譲渡収入　 = ").size(), 13u);
  EXPECT_EQ(Cp(u"取得費　　 = ").size(), 13u);
}

TEST_F(Input, EveryOkSetsModifiedAndTheCloseQueryAsks) {
  // The dialog opens on the stored texts; OK without changes still counts.
  std::vector<std::string> reopened;
  Enter({u"1", u"2", u"3", u"4", u"5"});
  modal.ThenMessage(nullptr);
  Open();
  window->Modified = 0;
  modal.Then([&](QWidget* dialog) {
    for (int id = IDC_FIRSTAMOUNT; id < IDC_FIRSTAMOUNT + AmountCount; ++id) reopened.push_back(Bytes(Edit(dialog, id)->text()));
    QTest::keyClick(Edit(dialog, 103), Qt::Key_Return);
  });
  modal.ThenMessage(nullptr);
  Open();
  EXPECT_EQ(reopened, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(window->Modified, 1);

  Shown asked;
  modal.ThenMessage(&asked, QMessageBox::No);
  Choose(Qt::Key_F, Qt::Key_X);
  EXPECT_EQ(asked.Text, Cp(u"終了してよろしいですか？"));
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(window->Modified, 1);
}

// Texts opened from a file are shown as they are, and OK is refused until they are
// amounts; a field not edited keeps its bytes.
TEST_F(Input, TextsFromAFileMustBecomeAmounts) {
  const char* texts[] = {"5000", "1,000", "12abc", "\xED\x40" "1", "20000"};
  for (int i = 0; i < AmountCount; ++i) std::strcpy(window->Preconditions[i], texts[i]);
  std::vector<std::string> shown;
  Shown first, second, third;
  modal.Then([&](QWidget* dialog) {
    for (int id = IDC_FIRSTAMOUNT; id < IDC_FIRSTAMOUNT + AmountCount; ++id) shown.push_back(Bytes(Edit(dialog, id)->text()));
    QTest::keyClick(Edit(dialog, IDC_FIRSTAMOUNT), Qt::Key_Return);
  });
  modal.ThenMessage(&first);
  Enter({nullptr, u"1000"});
  modal.ThenMessage(&second);
  Enter({nullptr, nullptr, u"12"});
  modal.ThenMessage(&third);
  Enter({nullptr, nullptr, nullptr, u"1"});
  modal.ThenMessage(nullptr);  // the summary
  Open();
  EXPECT_EQ(shown[1], "1,000");
  EXPECT_EQ(shown[2], "12abc");
  EXPECT_EQ(first.Text, Cp(u"譲渡収入は数字で入力してください"));
  EXPECT_EQ(second.Text, Cp(u"取得費は数字で入力してください"));
  EXPECT_EQ(third.Text, Cp(u"譲渡費用は数字で入力してください"));
  const char* stored[] = {"5000", "1000", "12", "1", "20000"};
  for (int i = 0; i < AmountCount; ++i) EXPECT_STREQ(window->Preconditions[i], stored[i]);
  EXPECT_EQ(window->Modified, 1);
}

TEST_F(Input, EditControlsHoldSevenBytesOfCp932) {
  struct {
    const char16_t* Typed;
    const char16_t* Kept;
  } cases[] = {
      {u"123456789", u"1234567"},  // an eighth byte cannot be typed
      {u"千円千円", u"千円千"},     // a double-byte character counts two
      {u"12€34", u"1234"},         // a character outside CP932 is refused
      {u"ｱｲｳｴｵｶｷｸ", u"ｱｲｳｴｵｶｷ"},   // half-width katakana take one byte each
  };
  std::vector<std::string> kept;
  modal.Then([&](QWidget* dialog) {
    for (int i = 0; i < 4; ++i) {
      QLineEdit* edit = Edit(dialog, IDC_FIRSTAMOUNT + i);
      edit->setFocus();
      Keys(edit, QString::fromUtf16(cases[i].Typed));
      kept.push_back(Bytes(edit->text()));
    }
    Button(dialog, IDCANCEL)->click();
  });
  Open();
  ASSERT_EQ(kept.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(kept[i], Cp(cases[i].Kept)) << i;
}

TEST_F(Input, MnemonicsTabOrderAndDefaultButton) {
  std::vector<int> focused;
  modal.Then([&](QWidget* dialog) {
    auto focusId = [] {
      QWidget* w = QApplication::focusWidget();
      return w ? w->objectName().mid(7).toInt() : 0;
    };
    for (Qt::Key key : {Qt::Key_C, Qt::Key_A, Qt::Key_E, Qt::Key_B, Qt::Key_D}) {
      QTest::keyClick(dialog, key, Qt::AltModifier);
      focused.push_back(focusId());
    }
    Edit(dialog, IDC_FIRSTAMOUNT)->setFocus();
    for (int i = 0; i < 6; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      focused.push_back(focusId());
    }
    EXPECT_TRUE(qobject_cast<QPushButton*>(Button(dialog, IDCANCEL))->isDefault()) << "the focused button";
    EXPECT_FALSE(qobject_cast<QPushButton*>(Button(dialog, IDOK))->isDefault());
    Button(dialog, IDCANCEL)->click();
  });
  Open();
  const int a = IDC_FIRSTAMOUNT;  // the edits of the five amounts are a to a + 4
  EXPECT_EQ(focused, (std::vector<int>{a + 2, a, a + 4, a + 1, a + 3, a + 1, a + 2, a + 3, a + 4, IDOK, IDCANCEL}));
}

}  // namespace
}  // namespace e2e

E2E_MAIN()
