// The dialogs and message boxes as the keys and the mouse work them: the default
// button, the selection on focus, pastes, the answers of a Yes/No box, and where each
// dialog stands and how large it is.
#include <QClipboard>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <string_view>

#include "tests/e2e/driver.h"
#include "tests/e2e/paste_cases.h"

namespace e2e {
namespace {

using namespace std::string_view_literals;

class Dialogs : public Program {
protected:
  void SetUp() override {
    Program::SetUp();
    ASSERT_TRUE(dir_.isValid());
    previous_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
  }
  void TearDown() override {
    Program::TearDown();
    QDir::setCurrent(previous_);
  }
  void FillAmounts() {
    const char* texts[] = {"1111", "2222", "3333", "4444", "5555"};
    for (int i = 0; i < AmountCount; ++i) std::strcpy(window->Preconditions[i], texts[i]);
  }
  // Waits until a message box answered by a key with a delayed click has closed.
  static void WaitClosed(QWidget* box) { (void)QTest::qWaitFor([box] { return !box->isVisible(); }, 2000); }

  QTemporaryDir dir_;
  QString previous_;
};

QPushButton* DefaultButton(QWidget* dialog) {
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->isDefault()) return b;
  return nullptr;
}

// Enter on every push button and on an edit of each dialog: the focused push button is
// the default and Enter presses it; with an edit focused the template's default is.
TEST_F(Dialogs, EnterPressesTheFocusedButtonElseTheDefault) {
  enum Outcome { Ok, Cancel };
  struct {
    const char* Name;
    Qt::Key Popup, Item;
    int Focus;  // 0: the focus the dialog opens with
    int Default;
    Outcome Result;
  } cases[] = {
      {"INPUTDATA", Qt::Key_I, Qt::Key_E, IDC_FIRSTAMOUNT, IDOK, Ok},
      {"INPUTDATA", Qt::Key_I, Qt::Key_E, IDC_FIRSTAMOUNT + 4, IDOK, Ok},
      {"INPUTDATA", Qt::Key_I, Qt::Key_E, IDOK, IDOK, Ok},
      {"INPUTDATA", Qt::Key_I, Qt::Key_E, IDCANCEL, IDCANCEL, Cancel},
      {"ABOUT", Qt::Key_H, Qt::Key_A, 0, IDOK, Ok},
      {"32512", Qt::Key_F, Qt::Key_O, IDC_FILENAME, IDOK, Ok},
      {"32512", Qt::Key_F, Qt::Key_O, IDOK, IDOK, Ok},
      {"32512", Qt::Key_F, Qt::Key_O, IDCANCEL, IDCANCEL, Cancel},
      {"32513", Qt::Key_F, Qt::Key_A, IDC_FILENAME, IDOK, Ok},
      {"32513", Qt::Key_F, Qt::Key_A, IDOK, IDOK, Ok},
      {"32513", Qt::Key_F, Qt::Key_A, IDCANCEL, IDCANCEL, Cancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Name << " focus " << c.Focus);
    FillAmounts();
    window->Modified = 0;
    QFile::remove(dir_.filePath("a.jjy"));
    int defaultId = 0;
    bool editDefaultIsTemplate = false;
    modal.Then([&](QWidget* dialog) {
      ASSERT_TRUE(QTest::qWaitFor([dialog] {  // the focus it opens with is set
        return QApplication::focusWidget() && QApplication::focusWidget()->window() == dialog;
      }));
      if (QLineEdit* name = Edit(dialog, IDC_FILENAME)) name->setText(u"a.jjy"_qs);
      if (c.Focus) dialog->findChild<QWidget*>(ControlObjectName(c.Focus))->setFocus(Qt::TabFocusReason);
      QPushButton* shown = DefaultButton(dialog);
      defaultId = shown ? shown->objectName().mid(7).toInt() : 0;
      if (QLineEdit* edit = Edit(dialog, IDC_FIRSTAMOUNT)) {  // back on an edit: the template's default again
        edit->setFocus(Qt::TabFocusReason);
        editDefaultIsTemplate = DefaultButton(dialog) == Button(dialog, IDOK);
        if (c.Focus) dialog->findChild<QWidget*>(ControlObjectName(c.Focus))->setFocus(Qt::TabFocusReason);
      } else {
        editDefaultIsTemplate = true;
      }
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    // What pressing OK leads to: the summary; Open's failure on a missing file; for
    // Save As, the file (checked below).
    Shown followed;
    if (c.Result == Ok && c.Popup != Qt::Key_H && c.Item != Qt::Key_A) modal.ThenMessage(&followed);
    Choose(c.Popup, c.Item);
    EXPECT_EQ(defaultId, c.Default);
    EXPECT_TRUE(editDefaultIsTemplate);
    if (c.Popup == Qt::Key_I) {
      EXPECT_EQ(window->Modified, c.Result == Ok ? 1 : 0);
      if (c.Result == Ok) {
        EXPECT_EQ(followed.Caption, Cp(u"入力情報"));
      }
    }
    if (c.Item == Qt::Key_O && c.Result == Ok) {
      EXPECT_EQ(followed.Caption, Cp(u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ"));
    }
    if (c.Popup == Qt::Key_F && c.Item == Qt::Key_A) {
      EXPECT_EQ(QFile::exists(dir_.filePath("a.jjy")), c.Result == Ok);
    }
  }
}

// An edit that the dialog gives the focus has its whole text selected; a click places
// the caret and selects nothing, and the return from its own context menu keeps both.
TEST_F(Dialogs, TheDialogsFocusSelectsAnEditsText) {
  FillAmounts();
  std::vector<std::pair<int, QString>> seen;  // focused edit and its selection
  int caret = -1, caretBack = -2;
  modal.Then([&](QWidget* dialog) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    auto note = [&] {
      auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      seen.push_back({edit ? edit->objectName().mid(7).toInt() : 0, edit ? edit->selectedText() : QString()});
    };
    note();  // on opening
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    note();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    note();
    QTest::keyClick(dialog, Qt::Key_C, Qt::AltModifier);
    note();
    QLineEdit* fourth = Edit(dialog, IDC_FIRSTAMOUNT + 3);
    QTest::mouseClick(fourth, Qt::LeftButton, Qt::NoModifier, QPoint(12, fourth->height() / 2));
    note();
    // Its own context menu opened by the right button and closed: the focus comes back
    // to the caret where the click put it, nothing selected.
    caret = fourth->cursorPosition();
    QTest::mouseClick(dialog->windowHandle(), Qt::RightButton, {}, fourth->mapTo(dialog, QPoint(30, fourth->height() / 2)));
    QWidget* menu = nullptr;
    for (int i = 0; i < 100 && !(menu = QApplication::activePopupWidget()); ++i) QTest::qWait(5);
    ASSERT_NE(menu, nullptr) << "the edit's context menu did not open";
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([fourth] { return QApplication::focusWidget() == fourth; }));
    note();
    caretBack = fourth->cursorPosition();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Keys(QApplication::focusWidget(), u"9"_qs);  // typing replaces the selected text
    seen.push_back({0, Edit(dialog, IDC_FIRSTAMOUNT + 4)->text()});
    Button(dialog, IDCANCEL)->click();
  });
  Choose(Qt::Key_I, Qt::Key_E);
  const int a = IDC_FIRSTAMOUNT;
  std::vector<std::pair<int, QString>> expected = {
      {a, u"1111"_qs}, {a + 1, u"2222"_qs}, {a, u"1111"_qs}, {a + 2, u"3333"_qs}, {a + 3, QString()},
      {a + 3, QString()}, {0, u"9"_qs}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(caretBack, caret);
  EXPECT_GT(caret, 0);
}

// How a user pastes into an edit: the paste keys, the edit's own context menu, a drop,
// and where the desktop has one, the middle button's selection.
enum class Road { Keys, ContextMenu, Drop, Selection };

void PasteBy(Road road, QLineEdit* edit, const QString& text) {
  switch (road) {
    case Road::Keys:
      QApplication::clipboard()->setText(text);
      QTest::keySequence(edit, QKeySequence::Paste);
      break;
    case Road::ContextMenu: {
      QApplication::clipboard()->setText(text);
      QWidget* dialog = edit->window();
      QTest::mouseClick(dialog->windowHandle(), Qt::RightButton, {}, edit->mapTo(dialog, QPoint(4, 4)));
      QWidget* menu = nullptr;
      for (int i = 0; i < 100 && !(menu = QApplication::activePopupWidget()); ++i) QTest::qWait(5);
      ASSERT_NE(menu, nullptr) << "the edit's context menu did not open";
      // Its paste item: the one that shows the paste keys.
      const QString keys = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
      QAction* paste = nullptr;
      for (QAction* action : menu->actions())
        if (action->text().endsWith(keys)) paste = action;
      ASSERT_NE(paste, nullptr);
      ASSERT_TRUE(paste->isEnabled());
      static_cast<QMenu*>(menu)->setActiveAction(paste);
      QTest::keyClick(menu, Qt::Key_Return);
      for (int i = 0; i < 100 && QApplication::activePopupWidget(); ++i) QTest::qWait(5);
      break;
    }
    case Road::Drop: {  // at the left edge, where the cursor stands before the text
      // As a drag from another program arrives: it enters the edit, then drops.
      QMimeData data;
      data.setText(text);
      const QPoint at(1, edit->height() / 2);
      QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
      QApplication::sendEvent(edit, &enter);
      ASSERT_TRUE(enter.isAccepted());
      QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
      QApplication::sendEvent(edit, &drop);
      break;
    }
    case Road::Selection:
      QApplication::clipboard()->setText(text, QClipboard::Selection);
      QTest::mouseClick(edit, Qt::MiddleButton, {}, QPoint(1, edit->height() / 2));
      break;
  }
}

// A paste keeps its text up to the first control character and goes in whole or not at
// all (PasteCases, which the Windows build's test runs too), the same by every road of
// a paste.
TEST_F(Dialogs, PasteGoesInWholeUpToItsFirstControlCharacterOrNotAtAll) {
  const auto& cases = PasteCases;
  std::vector<Road> roads = {Road::Keys, Road::ContextMenu, Road::Drop};
  // The X selection (e2e.pastes_on_x11 runs this case on a real X server).
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    ASSERT_TRUE(QApplication::clipboard()->supportsSelection());
  }
  if (QApplication::clipboard()->supportsSelection()) roads.push_back(Road::Selection);
  struct Seen {
    QString After;
    int Beeps;
  };
  std::vector<std::vector<Seen>> seen(roads.size());
  modal.Then([&](QWidget* dialog) {
    QLineEdit* edit = Edit(dialog, IDC_FIRSTAMOUNT);
    for (std::size_t r = 0; r < roads.size(); ++r)
      for (const auto& c : cases) {
        if (c.Selected && roads[r] >= Road::Drop) {  // a drop or a click places the cursor
          seen[r].push_back({QString::fromUtf16(c.After), 1});
          continue;
        }
        Type(edit, QString::fromUtf16(c.Before));
        if (c.Selected)
          edit->selectAll();
        else
          edit->home(false);
        int before = BeepCount();
        PasteBy(roads[r], edit, QString::fromUtf16(c.Pasted.data(), (qsizetype)c.Pasted.size()));
        seen[r].push_back({edit->text(), BeepCount() - before});
      }
    Button(dialog, IDCANCEL)->click();
  });
  Choose(Qt::Key_I, Qt::Key_E);
  for (std::size_t r = 0; r < roads.size(); ++r) {
    ASSERT_EQ(seen[r].size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(testing::Message() << "road " << (int)roads[r] << ", case " << i);
      EXPECT_EQ(seen[r][i].After, QString::fromUtf16(cases[i].After));
      if (!cases[i].Selected || roads[r] < Road::Drop) {
        EXPECT_EQ(seen[r][i].Beeps > 0, cases[i].Beeps);
      }
    }
  }
}

// The Yes/No box of the close query: Y and N answer alone, as Alt with them does;
// Escape answers No and Enter the default Yes.
TEST_F(Dialogs, YesNoAnsweredByTheirLetters) {
  struct {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    bool Closes;
  } cases[] = {
      {Qt::Key_Y, Qt::NoModifier, true},  {Qt::Key_N, Qt::NoModifier, false},
      {Qt::Key_Y, Qt::AltModifier, true}, {Qt::Key_N, Qt::AltModifier, false},
      {Qt::Key_Escape, Qt::NoModifier, false}, {Qt::Key_Return, Qt::NoModifier, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Key << " " << c.Modifiers);
    frame->show();
    QTest::qWait(5);
    window->Modified = 1;
    QStringList buttons;
    modal.Then([&](QWidget* box) {
      for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) buttons << b->text();
      QTest::keyClick(box, c.Key, c.Modifiers);
      WaitClosed(box);
    });
    frame->close();
    modal.Finish();
    EXPECT_EQ(frame->isVisible(), !c.Closes);
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{u"いいえ(&N)"_qs, u"はい(&Y)"_qs}));
  }
}

// A mnemonic key reaches the next control that shows its letter, searched from the
// control after the focused one and around: in INPUTDATA "&C 取得費" (edit 103) and
// "&Cancel" share C. Alt and the letter work from any control; the letter alone works
// while a push button has the focus, and is typed into an edit.
TEST_F(Dialogs, MnemonicsSearchOnFromTheFocus) {
  const int a = IDC_FIRSTAMOUNT;
  struct {
    const char* Name;
    Qt::Key Popup, Item;
    int Focus;  // 0: the focus the dialog opens with
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int Reached;  // the control that has the focus afterwards, or 0 when the dialog ended
    int Ended;    // the button that ended the dialog
    const char16_t* Typed = nullptr;  // the focused edit's text afterwards
  } cases[] = {
      // Alt+C from each control of INPUTDATA, in template order.
      {"INPUTDATA", Qt::Key_I, Qt::Key_E, a, Qt::Key_C, Qt::AltModifier, a + 2, 0},
      {"INPUTDATA", Qt::Key_I, Qt::Key_E, a + 1, Qt::Key_C, Qt::AltModifier, a + 2, 0},
      {"INPUTDATA", Qt::Key_I, Qt::Key_E, a + 2, Qt::Key_C, Qt::AltModifier, 0, IDCANCEL},
      {"INPUTDATA", Qt::Key_I, Qt::Key_E, a + 3, Qt::Key_C, Qt::AltModifier, 0, IDCANCEL},
      {"INPUTDATA", Qt::Key_I, Qt::Key_E, a + 4, Qt::Key_C, Qt::AltModifier, 0, IDCANCEL},
      {"INPUTDATA", Qt::Key_I, Qt::Key_E, IDOK, Qt::Key_C, Qt::AltModifier, 0, IDCANCEL},
      {"INPUTDATA", Qt::Key_I, Qt::Key_E, IDCANCEL, Qt::Key_C, Qt::AltModifier, a + 2, 0},
      // Plain letters with the focus on a push button.
      {"ABOUT", Qt::Key_H, Qt::Key_A, 0, Qt::Key_O, Qt::NoModifier, 0, IDOK},
      {"ABOUT", Qt::Key_H, Qt::Key_A, 0, Qt::Key_X, Qt::NoModifier, IDOK, 0},
      {"INPUTDATA", Qt::Key_I, Qt::Key_E, IDOK, Qt::Key_C, Qt::NoModifier, 0, IDCANCEL},
      {"INPUTDATA", Qt::Key_I, Qt::Key_E, IDOK, Qt::Key_C, Qt::ShiftModifier, 0, IDCANCEL},
      {"INPUTDATA", Qt::Key_I, Qt::Key_E, IDOK, Qt::Key_E, Qt::NoModifier, a + 4, 0},
      {"INPUTDATA", Qt::Key_I, Qt::Key_E, IDOK, Qt::Key_X, Qt::NoModifier, IDOK, 0},
      {"INPUTDATA", Qt::Key_I, Qt::Key_E, IDCANCEL, Qt::Key_C, Qt::NoModifier, a + 2, 0},
      {"INPUTDATA", Qt::Key_I, Qt::Key_E, IDCANCEL, Qt::Key_A, Qt::NoModifier, a, 0},
      {"INPUTDATA", Qt::Key_I, Qt::Key_E, IDCANCEL, Qt::Key_O, Qt::NoModifier, 0, IDOK},
      {"32512", Qt::Key_F, Qt::Key_O, IDCANCEL, Qt::Key_D, Qt::NoModifier, IDC_DIRLIST, 0},
      // An edit takes the letter as text.
      {"INPUTDATA", Qt::Key_I, Qt::Key_E, a + 2, Qt::Key_C, Qt::NoModifier, a + 2, 0, u"c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Name << " focus " << c.Focus << " "
                                    << QKeySequence(QKeyCombination(c.Modifiers, c.Key)).toString().toStdString());
    FillAmounts();
    window->Modified = 0;
    int reached = -1, ended = 0;
    QString typed;
    modal.Then([&](QWidget* dialog) {
      ASSERT_TRUE(QTest::qWaitFor([dialog] {  // the focus it opens with is set
        return QApplication::focusWidget() && QApplication::focusWidget()->window() == dialog;
      }));
      if (c.Focus) dialog->findChild<QWidget*>(ControlObjectName(c.Focus))->setFocus(Qt::TabFocusReason);
      QTest::keyClick(QApplication::focusWidget(), c.Key, c.Modifiers);
      auto* frame = qobject_cast<QDialog*>(dialog);
      if (frame->isVisible()) {
        QWidget* focus = QApplication::focusWidget();
        reached = focus && focus->window() == dialog ? focus->objectName().mid(7).toInt() : -1;
        if (auto* edit = qobject_cast<QLineEdit*>(focus)) typed = edit->text();
        frame->done(IDCANCEL);
      } else {
        reached = 0;
        ended = frame->result();
      }
    });
    if (c.Ended == IDOK && c.Popup == Qt::Key_I) modal.ThenMessage(nullptr);  // the summary
    Choose(c.Popup, c.Item);
    EXPECT_EQ(reached, c.Reached);
    EXPECT_EQ(ended, c.Ended);
    if (c.Popup == Qt::Key_I) {
      EXPECT_EQ(window->Modified, c.Ended == IDOK ? 1 : 0);
    }
    if (c.Typed) {
      EXPECT_EQ(typed, QString::fromUtf16(c.Typed));
    }
  }
}

// Each dialog's client rectangle from its template's dialog units, placed relative to
// the owner's client area; whole rows in the lists; every text its height.
TEST_F(Dialogs, GeometryFromTheTemplates) {
  struct {
    Qt::Key Popup, Item;
    QString Family;
    int Pixels;
    int X, Y, W, H;  // the template's dialog units
  } cases[] = {
      {Qt::Key_I, Qt::Key_E, u"IPAGothic"_qs, 16, 60, 33, 130, 94},
      {Qt::Key_H, Qt::Key_A, u"IPAPMincho"_qs, 13, 120, 36, 104, 111},
      {Qt::Key_F, Qt::Key_O, u"IPAGothic"_qs, 16, 20, 24, 202, 130},
      {Qt::Key_F, Qt::Key_A, u"IPAGothic"_qs, 16, 20, 24, 202, 130},
  };
  QPoint client = frame->centralWidget()->mapToGlobal(QPoint(0, 0));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Family.toStdString() + " " + std::to_string(c.W));
    QRect outer, inner;
    QString family;
    int pixels = 0, average = 0;
    std::vector<std::string> clipped;
    modal.Then([&](QWidget* dialog) {
      outer = dialog->frameGeometry();
      inner = dialog->geometry();
      QFontInfo info(dialog->font());
      family = info.family();
      pixels = info.pixelSize();
      QFontMetrics metrics(dialog->font());
      average = (metrics.horizontalAdvance(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"_qs) + 26) / 52;
      for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (w->parentWidget() != dialog) continue;
        auto* list = qobject_cast<QListWidget*>(w);
        if (list) {
          list->addItem(u"x"_qs);
          if (list->viewport()->height() % list->sizeHintForRow(0) != 0) clipped.push_back("list rows");
        } else if (qobject_cast<QLabel*>(w) ? w->height() < w->sizeHint().height()
                                             : w->height() < w->fontMetrics().height() + 4) {
          clipped.push_back(Bytes(w->objectName()));  // a text or a text and its border
        }
      }
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Choose(c.Popup, c.Item);
    EXPECT_EQ(family, c.Family);
    EXPECT_EQ(pixels, c.Pixels);
    EXPECT_EQ(inner.size(), QSize(c.W * average / 4, c.H * c.Pixels / 8)) << "the template gives the client area";
    EXPECT_EQ(outer.topLeft(), client + QPoint(c.X * average / 4, c.Y * c.Pixels / 8));
    EXPECT_EQ(clipped, std::vector<std::string>());
  }
  // INPUTDATA in pixels: 8 by 16 per four by eight units.
  EXPECT_EQ(QSize(130 * 8 / 4, 94 * 16 / 8), QSize(260, 188));
}

// A message box is wide enough for its whole caption in the title bar, and shows the
// icon of its type.
TEST_F(Dialogs, MessageBoxesShowTheirWholeCaption) {
  struct {
    const char16_t* Text;
    const char16_t* Caption;
    UINT Type;
    QMessageBox::Icon Icon;
  } cases[] = {
      {u"全ての項目を入力してください", u"入力エラー", MB_OK, QMessageBox::NoIcon},
      {u"終了してよろしいですか？", u"前提条件が変更されています", MB_YESNO | MB_ICONQUESTION, QMessageBox::Question},
      {u"a が\n見つかりません.", u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ", MB_OK | MB_ICONEXCLAMATION, QMessageBox::Warning},
      {u"x", u"Vumoについて", MB_OK, QMessageBox::NoIcon},
  };
  QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
  for (const auto& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.Caption).toStdString());
    int width = 0;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    modal.Then([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      width = box->width();
      icon = box->icon();
      for (QAbstractButton* b : box->buttons()) buttons << b->text();
      QTest::keyClick(box, Qt::Key_Escape);
      WaitClosed(box);
    });
    MessageBox(window->HWindow, Cp(c.Text).c_str(), Cp(c.Caption).c_str(), c.Type);
    modal.Finish();
    // The caption, and beside it the system menu and three title-bar buttons.
    EXPECT_GE(width, title.horizontalAdvance(QString::fromUtf16(c.Caption)) + 4 * title.height());
    EXPECT_EQ(icon, c.Icon);
    if ((c.Type & 0x0F) == MB_OK) {
      EXPECT_EQ(buttons, QStringList{u"OK"_qs});
    }
  }
}

// Accepted texts typed with blanks and full-width forms, saved by Save As and opened
// again, come back as the same bytes in the same fields.
TEST_F(Dialogs, AcceptedTextsComeBackFromTheFile) {
  const char16_t* typed[] = {u" 5 ", u"+7", u"　-0", u"５０００", u"9999999"};
  modal.Then([&](QWidget* dialog) {
    for (int i = 0; i < AmountCount; ++i) Type(Edit(dialog, IDC_FIRSTAMOUNT + i), QString::fromUtf16(typed[i]));
    QTest::keyClick(Edit(dialog, IDC_FIRSTAMOUNT), Qt::Key_Return);
  });
  modal.ThenMessage(nullptr);
  Choose(Qt::Key_I, Qt::Key_E);
  TAmountTexts stored;
  std::memcpy(stored, window->Preconditions, sizeof stored);
  auto name = [](const char16_t* file) {
    return [file](QWidget* dialog) {
      Type(Edit(dialog, IDC_FILENAME), QString::fromUtf16(file));
      QTest::keyClick(Edit(dialog, IDC_FILENAME), Qt::Key_Return);
    };
  };
  modal.Then(name(u"round.jjy"));
  Choose(Qt::Key_F, Qt::Key_A);
  std::memset(window->Preconditions, 'x', sizeof window->Preconditions);
  modal.Then(name(u"round.jjy"));
  Choose(Qt::Key_F, Qt::Key_O);
  const char* expected[] = {"5", "+7", "-0", "5000", "9999999"};
  for (int i = 0; i < AmountCount; ++i) {
    EXPECT_STREQ(stored[i], expected[i]);
    EXPECT_EQ(std::string(window->Preconditions[i], strnlen(window->Preconditions[i], AmountTextSize)), stored[i]) << i;
  }
}

}  // namespace
}  // namespace e2e

E2E_MAIN()
