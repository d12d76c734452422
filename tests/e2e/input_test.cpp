// The Input command as a user works it: the dialog, its check, the summary, Modified.
#include "tests/e2e/driver.h"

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

// Typed texts in the first field, the other four filled with 1.
TEST_F(Input, TypedTexts) {
  struct {
    const char16_t* Typed;
    bool Accepted;
    int Value;
  } cases[] = {
      {u" ", true, 0},      {u"0", true, 0},          {u" 5", true, 5},
      {u"+7", true, 7},     {u"-3", false, -3},       {u"- 5", true, 0},
      {u"12abc", true, 12}, {u"abc", true, 0},        {u"1,000", true, 1},
      {u"9999999", true, 9999999}, {u"１２３", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.Typed).toStdString());
    std::memset(window->Preconditions, 0, sizeof window->Preconditions);
    window->Modified = 0;
    Shown message;
    Enter({c.Typed, u"1", u"1", u"1", u"1"});
    modal.ThenMessage(&message);
    if (!c.Accepted) CancelDialog();
    Open();
    if (c.Accepted) {
      EXPECT_EQ(message.Caption, Cp(u"入力情報"));
      EXPECT_EQ(Field(0), Cp(c.Typed)) << "stored exactly as typed";
      EXPECT_EQ(AmountFromText(window->Preconditions[0]), c.Value);
      EXPECT_EQ(window->Modified, 1);
    } else {
      EXPECT_EQ(message.Caption, Cp(u"入力エラー"));
      EXPECT_EQ(message.Text, Cp(u"総所得金額"));
      EXPECT_EQ(Field(0), "");
      EXPECT_EQ(window->Modified, 0);
    }
  }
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
  Enter({u"5000", u"30000", u"3000x", u"1000", u"20000"});
  modal.ThenMessage(&summary);
  Open();
  EXPECT_EQ(summary.Caption, Cp(u"入力情報"));
  EXPECT_EQ(summary.Icon, QMessageBox::NoIcon);
  EXPECT_EQ(summary.Buttons, QMessageBox::Ok);
  EXPECT_EQ(summary.Text, Cp(u"総所得金額 = 5000\n譲渡収入　 = 30000\n取得費　　 = 3000x\n"
                             u"譲渡費用　 = 1000\n希望手取額 = 20000"));
  const char* expected[] = {"5000", "30000", "3000x", "1000", "20000"};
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

// Texts opened from a file may hold bytes that CP932 maps to the same character as
// other bytes, or no character at all; OK keeps the bytes of every field not edited.
TEST_F(Input, OkKeepsTheBytesOfFieldsNotEdited) {
  const char nec[] = "\xED\x40" "1";   // an NEC-selected IBM extension character
  const char lone[] = "5\x81";          // a lead byte without its trail byte
  std::memcpy(window->Preconditions[0], nec, sizeof nec);
  std::memcpy(window->Preconditions[1], lone, sizeof lone);
  std::strcpy(window->Preconditions[2], "1");
  std::strcpy(window->Preconditions[3], "1");
  std::strcpy(window->Preconditions[4], "1");
  Enter({nullptr, nullptr, nullptr, u"2"});
  modal.ThenMessage(nullptr);
  Open();
  EXPECT_STREQ(window->Preconditions[0], nec);
  EXPECT_STREQ(window->Preconditions[1], lone);
  EXPECT_STREQ(window->Preconditions[3], "2");
  EXPECT_EQ(window->Modified, 1);
}

TEST_F(Input, EditControlsHoldSevenBytesOfCp932) {
  struct {
    const char16_t* Typed;
    const char16_t* Kept;
  } cases[] = {
      {u"123456789", u"1234567"},  // an eighth byte cannot be typed
      {u"１２３４", u"１２３"},     // a double-byte character counts two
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
    EXPECT_TRUE(qobject_cast<QPushButton*>(Button(dialog, IDOK))->isDefault());
    Button(dialog, IDCANCEL)->click();
  });
  Open();
  const int a = IDC_FIRSTAMOUNT;  // the edits of the five amounts are a to a + 4
  EXPECT_EQ(focused, (std::vector<int>{a + 2, a, a + 4, a + 1, a + 3, a + 1, a + 2, a + 3, a + 4, IDOK, IDCANCEL}));
}

}  // namespace
}  // namespace e2e

E2E_MAIN()
