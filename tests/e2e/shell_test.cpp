// The main window as a user meets it: start, menu, close query, About.
#include <QMenuBar>
#include <QStyle>

#include "platform/gdi.h"

#include "platform/resource.h"
#include "tests/e2e/driver.h"

namespace e2e {
namespace {

using Shell = Program;

TEST_F(Shell, RightAfterStart) {
  EXPECT_EQ(Caption(), Cp(u"事業用譲渡税額: [無題]"));
  EXPECT_EQ(window->GetCaption(), Cp(u"事業用譲渡税額: [無題]"));
  EXPECT_EQ(window->Untitled, 1);
  EXPECT_EQ(window->Modified, 0);
  EXPECT_EQ(window->NoResults, 1);
  EXPECT_EQ(window->FileName[0], 0);
  const char zeros[40] = {};
  EXPECT_EQ(std::memcmp(window->Preconditions, zeros, 40), 0);
  EXPECT_EQ(sizeof window->Preconditions, 40u);

  QImage client = Client();
  ASSERT_EQ(client.size(), QSize(612, 346));
  QImage blank(client.size(), client.format());
  blank.fill(Qt::white);
  EXPECT_EQ(client, blank) << "the client area shows only the class background";
  EXPECT_EQ(frame->pos(), QPoint(0, 0));
  EXPECT_EQ(frame->minimumSize(), frame->size()) << "never smaller than its own size";
  EXPECT_TRUE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(frame->windowIcon().isNull());

  // The graph command before any results draws nothing.
  Choose(Qt::Key_G, Qt::Key_T);
  EXPECT_EQ(Client(), blank);
}

struct MenuItem {
  const char16_t* Text;
  int Command;  // 0: separator
};

TEST_F(Shell, MenuStructure) {
  struct {
    const char16_t* Popup;
    std::vector<MenuItem> Items;
  } expected[] = {
      {u"ﾌｧｲﾙ(&F)",
       {{u"新規作成(&N)", CM_FILENEW}, {u"オープン(&O)", CM_FILEOPEN}, {u"保管(&S)", CM_FILESAVE},
        {u"新規保管(&A)", CM_FILESAVEAS}, {nullptr, 0}, {u"終了(&X)", CM_EXIT}}},
      {u"入力(&I)", {{u"前提条件(&E)", CM_INPUT}}},
      {u"確認(&D)", {{u"計算結果(&W)", CM_RESULTS}}},
      {u"ｸﾞﾗﾌ(&G)", {{u"総合グラフ(&T)", CM_GRAPH}}},
      {u"ﾍﾙﾌﾟ(&H)", {{u"Vumoについて(&A)", CM_ABOUT}}},
  };
  // One bar: a separator, which the bar's style lays out as the break to its right end,
  // stands before Help.
  QMenuBar* bar = frame->menuBar();
  EXPECT_EQ(bar->cornerWidget(Qt::TopRightCorner), nullptr);
  EXPECT_EQ(bar->style()->styleHint(QStyle::SH_DrawMenuBarSeparator, nullptr, bar), 1);
  QList<QAction*> all = bar->actions();
  ASSERT_EQ(all.size(), 6);
  EXPECT_TRUE(all[4]->isSeparator());
  QList<QAction*> popups = all;
  popups.removeAt(4);
  EXPECT_GT(bar->actionGeometry(popups[4]).left(), frame->width() / 2) << "Help at the right end";
  EXPECT_LT(bar->actionGeometry(popups[3]).right(), frame->width() / 2);
  for (int p = 0; p < 5; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(popups[p]->text(), QString::fromUtf16(expected[p].Popup));
    QList<QAction*> items = popups[p]->menu()->actions();
    ASSERT_EQ(items.size(), (int)expected[p].Items.size());
    for (int i = 0; i < items.size(); ++i) {
      const MenuItem& e = expected[p].Items[i];
      EXPECT_TRUE(items[i]->isEnabled());
      EXPECT_TRUE(items[i]->shortcut().isEmpty()) << "no accelerators";
      if (!e.Text) {
        EXPECT_TRUE(items[i]->isSeparator());
        continue;
      }
      EXPECT_EQ(items[i]->text(), QString::fromUtf16(e.Text));
      EXPECT_EQ(items[i]->data().toInt(), e.Command);
    }
  }
}

// Left and Right move through all five popups of the open menu and wrap around.
TEST_F(Shell, ArrowKeysWalkAllFivePopups) {
  QStringList walked;
  QTest::keyClick(frame, Qt::Key_F, Qt::AltModifier);
  auto current = [&] {
    QWidget* popup = nullptr;
    (void)QTest::qWaitFor([&] { return (popup = QApplication::activePopupWidget()) != nullptr; }, 1000);
    QAction* active = frame->menuBar()->activeAction();
    walked << (active ? active->text() : QString());
    return popup;
  };
  QWidget* popup = current();
  for (int i = 0; i < 5 && popup; ++i) {
    QTest::keyClick(popup, Qt::Key_Right);
    popup = current();
  }
  for (int i = 0; i < 2 && popup; ++i) {
    QTest::keyClick(popup, Qt::Key_Left);
    popup = current();
  }
  if (popup) QTest::keyClick(popup, Qt::Key_Escape);
  if ((popup = QApplication::activePopupWidget())) QTest::keyClick(popup, Qt::Key_Escape);
  EXPECT_EQ(walked, (QStringList{u"ﾌｧｲﾙ(&F)"_qs, u"入力(&I)"_qs, u"確認(&D)"_qs, u"ｸﾞﾗﾌ(&G)"_qs, u"ﾍﾙﾌﾟ(&H)"_qs,
                                 u"ﾌｧｲﾙ(&F)"_qs, u"ﾍﾙﾌﾟ(&H)"_qs, u"ｸﾞﾗﾌ(&G)"_qs}));
}

// Maximize changes the size: a paint request, the class background beyond the drawing;
// restore brings the size back.
TEST_F(Shell, MaximizeRepaintsOverTheClassBackground) {
  const char* amounts[5] = {"5000", "30000", "3000", "1000", "20000"};
  for (int i = 0; i < 5; ++i) std::strncpy(window->Preconditions[i], amounts[i], 7);
  Choose(Qt::Key_D, Qt::Key_W);
  Choose(Qt::Key_G, Qt::Key_T);
  HDC dc = GetDC(window->HWindow);  // a mark that only a paint removes
  RECT mark = {608, 340, 612, 346};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &mark, red);
  DeleteObject(red);
  ReleaseDC(window->HWindow, dc);
  ASSERT_EQ(Client().pixel(610, 342), qRgb(255, 0, 0));

  frame->showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Client().width() > 612 && Client().height() > 346; }, 2000));
  QImage big = Client();
  EXPECT_EQ(big.pixel(610, 342), qRgb(255, 255, 255)) << "a paint request";
  EXPECT_EQ(big.pixel(10, 10), qRgb(0, 0, 255)) << "the table drawn again";
  EXPECT_EQ(big.pixel(317, 10), qRgb(255, 255, 0)) << "the graph drawn again";
  EXPECT_EQ(big.pixel(big.width() - 1, big.height() - 1), qRgb(255, 255, 255));
  EXPECT_EQ(big.pixel(700, 20), qRgb(255, 255, 255));

  frame->showNormal();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Client().size() == QSize(612, 346); }, 2000));
  EXPECT_EQ(Client().pixel(10, 10), qRgb(0, 0, 255));
}

// Every command of menu 200 reaches an operation of the window or is the kit's Exit,
// and every template, menu and icon the program names resolves.
TEST_F(Shell, EveryCommandAndResourceResolves) {
  for (const char* name : {AboutTemplate, InputTemplate})
    EXPECT_NE(FindDialogResource(name), nullptr) << name;
  for (int number : {FileOpenTemplate, FileSaveTemplate})
    EXPECT_NE(FindDialogResource(number), nullptr) << number;
  EXPECT_NE(LoadIcon(nullptr, MainIcon), nullptr);
  const MenuResource* menu = FindMenuResource(MainMenu);
  ASSERT_NE(menu, nullptr);
  int commands = 0;
  for (int p = 0; p < menu->Count; ++p)
    for (int i = 0; i < menu->Popups[p].Count; ++i) {
      int id = menu->Popups[p].Items[i].Command;
      if (id == 0 || id == CM_EXIT) continue;  // a separator; the kit closes the window itself
      SCOPED_TRACE(id);
      modal.Then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });  // if it opens one
      EXPECT_TRUE(window->Command(id));
      modal.Forget();
      modal.Finish();
      ++commands;
    }
  EXPECT_EQ(commands, 8);
}

// Each menu item, chosen through its mnemonics, reaches its operation: the dialog it
// opens shows, or its effect on the window.
TEST_F(Shell, EveryItemReachesItsOperation) {
  struct {
    Qt::Key Popup, Item;
    std::string Dialog;  // caption of the dialog the operation opens
  } dialogs[] = {
      {Qt::Key_F, Qt::Key_N, Cp(u"前提条件入力")}, {Qt::Key_F, Qt::Key_O, Cp(u"ﾌｧｲﾙ:ｵｰﾌﾟﾝ")},
      {Qt::Key_F, Qt::Key_S, Cp(u"ﾌｧｲﾙ:新規保管")}, {Qt::Key_F, Qt::Key_A, Cp(u"ﾌｧｲﾙ:新規保管")},
      {Qt::Key_I, Qt::Key_E, Cp(u"前提条件入力")}, {Qt::Key_H, Qt::Key_A, Cp(u"Vumoについて")},
  };
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.Popup);
    std::string caption;
    modal.Then([&caption](QWidget* w) {
      caption = Bytes(w->windowTitle());
      QTest::keyClick(w, Qt::Key_Escape);
    });
    Choose(d.Popup, d.Item);
    EXPECT_EQ(caption, d.Dialog);
  }

  const char* amounts[5] = {"5000", "30000", "3000", "1000", "20000"};  // New left them empty
  for (int i = 0; i < 5; ++i) std::strncpy(window->Preconditions[i], amounts[i], 7);
  Choose(Qt::Key_D, Qt::Key_W);  // results: fills the sheet, draws the table at once
  EXPECT_EQ(window->NoResults, 0);
  EXPECT_EQ(Client().pixel(10, 10), qRgb(0, 0, 255));
  EXPECT_EQ(Client().pixel(317, 10), qRgb(255, 255, 255)) << "the graph waits for its command";
  Choose(Qt::Key_G, Qt::Key_T);  // graph
  EXPECT_EQ(Client().pixel(317, 10), qRgb(255, 255, 0));
}

TEST_F(Shell, AboutEndsWithOkAndEscape) {
  for (bool escape : {false, true}) {
    std::vector<std::string> texts;
    bool hasIcon = false;
    modal.Then([&](QWidget* w) {
      for (QLabel* label : w->findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) hasIcon = true;
        else texts.push_back(Bytes(label->text()));
      }
      if (escape)
        QTest::keyClick(w, Qt::Key_Escape);
      else
        Button(w, IDOK)->click();
    });
    Choose(Qt::Key_H, Qt::Key_A);
    EXPECT_TRUE(hasIcon);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Vumoral"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Vumo ver 0.1"), texts.end());
    EXPECT_EQ(window->Modified, 0);
  }
}

// The close query on the Exit command and on the window's own close.
TEST_F(Shell, CloseQuery) {
  struct {
    int Modified;
    bool ByExit;
    QMessageBox::StandardButton Answer;  // NoButton: no question expected
    bool Closes;
  } cases[] = {
      {0, true, QMessageBox::NoButton, true},  {0, false, QMessageBox::NoButton, true},
      {1, true, QMessageBox::No, false},       {1, false, QMessageBox::No, false},
      {1, true, QMessageBox::Yes, true},       {1, false, QMessageBox::Yes, true},
      // The box ended without Yes or No (Cancel, as a desktop may end it): only Yes closes.
      {1, true, QMessageBox::Cancel, false},   {1, false, QMessageBox::Cancel, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "modified " << c.Modified << " exit " << c.ByExit);
    frame->show();
    QTest::qWait(5);
    window->Modified = (std::int16_t)c.Modified;
    Shown asked;
    if (c.Answer != QMessageBox::NoButton) modal.ThenMessage(&asked, c.Answer);
    if (c.ByExit)
      Choose(Qt::Key_F, Qt::Key_X);
    else {
      frame->close();
      modal.Finish();
    }
    EXPECT_EQ(frame->isVisible(), !c.Closes);
    EXPECT_EQ(window->Modified, c.Modified) << "the close query changes nothing";
    if (c.Answer != QMessageBox::NoButton) {
      EXPECT_EQ(asked.Text, Cp(u"終了してよろしいですか？"));
      EXPECT_EQ(asked.Caption, Cp(u"前提条件が変更されています"));
      EXPECT_EQ(asked.Icon, QMessageBox::Question);
      EXPECT_EQ(asked.Buttons, QMessageBox::Yes | QMessageBox::No);
    }
  }
}

}  // namespace
}  // namespace e2e

E2E_MAIN()
