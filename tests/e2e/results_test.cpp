// The results command and the paint model in the running window.
#include "tests/e2e/driver.h"

namespace e2e {
namespace {

class Results : public Program {
protected:
  void SetAmounts(std::vector<const char*> texts) {
    for (int i = 0; i < 5; ++i) std::strncpy(window->Preconditions[i], texts[i], 7);
  }
  void Calculate() { Choose(Qt::Key_D, Qt::Key_W); }
  void Graph() { Choose(Qt::Key_G, Qt::Key_T); }
  QImage Blank() const {
    QImage blank(612, 346, QImage::Format_RGB32);
    blank.fill(Qt::white);
    return blank;
  }
  // The graph area (frame and everything inside it) and the table panel.
  QImage GraphArea() const { return Client().copy(317, 0, 285, 346); }
  QImage Panel() const { return Client().copy(10, 10, 296, 320); }
};

TEST_F(Results, FillsTheSheetAndChangesNothingElse) {
  SetAmounts({"5000", "30000", "3000", "1000", "20000"});
  window->Modified = 1;
  char before[40];
  std::memcpy(before, window->Preconditions, 40);
  std::string caption = Caption();
  Calculate();  // no message box may appear: Finish fails on one
  EXPECT_EQ(window->NoResults, 0);
  const char* texts[22] = {"26000", "30000", "1000",  "15895", "13105", "25000", "30000", "1000",
                           "9750",  "19250", "50193", "54193", "1000",  "33193", "20000", "20000",
                           "26230", "31230", "1000",  "10230", "20000", "20000"};
  for (int slot = 0; slot < 22; ++slot) {
    EXPECT_STREQ(window->ResultSheet.Texts[slot], texts[slot]) << slot;
    EXPECT_EQ(window->ResultSheet.Lengths[slot], (int)std::strlen(texts[slot]));
    EXPECT_EQ(window->ResultSheet.Offsets[slot], (7 - (int)std::strlen(texts[slot])) * 8);
  }
  EXPECT_EQ(std::memcmp(before, window->Preconditions, 40), 0);
  EXPECT_EQ(window->Modified, 1);
  EXPECT_EQ(window->Untitled, 1);
  EXPECT_EQ(window->FileName[0], 0);
  EXPECT_EQ(Caption(), caption);
}

TEST_F(Results, PaintModel) {
  // Before the first computation nothing is drawn, by a paint or by the graph command.
  InvalidateWindow(window->HWindow);
  Graph();
  EXPECT_EQ(Client(), Blank());

  // The results command draws the table at once and leaves the graph area alone.
  SetAmounts({"5000", "30000", "3000", "1000", "20000"});
  Calculate();
  EXPECT_EQ(Client().pixel(10, 10), qRgb(0, 0, 255));
  EXPECT_EQ(GraphArea(), Blank().copy(317, 0, 285, 346));
  Graph();
  QImage firstGraph = GraphArea();
  EXPECT_EQ(firstGraph.pixel(0, 10), qRgb(255, 255, 0)) << "frame outline at x 317";
  QImage firstPanel = Panel();

  // A new computation: the table is new at once, the graph keeps its picture.
  SetAmounts({"5000", "30000", "3000", "1000", "5000"});  // other target figures
  Calculate();
  EXPECT_NE(Panel(), firstPanel);
  EXPECT_EQ(GraphArea(), firstGraph);
  SetAmounts({"5000", "20000", "3000", "1000", "5000"});  // other bars
  Calculate();
  EXPECT_EQ(GraphArea(), firstGraph);
  QImage table = Panel();

  // A paint draws both from the sheet; so does restoring the window from minimized.
  InvalidateWindow(window->HWindow);
  EXPECT_NE(GraphArea(), firstGraph);
  EXPECT_EQ(Panel(), table);
  QImage painted = Client();
  frame->showMinimized();
  QTest::qWait(20);
  char kept = window->ResultSheet.Texts[3][0];
  window->ResultSheet.Texts[3][0] = kept == '9' ? '8' : '9';  // a paint reads the sheet
  frame->showNormal();
  QTest::qWait(20);
  EXPECT_NE(Client(), painted);
  window->ResultSheet.Texts[3][0] = kept;
  InvalidateWindow(window->HWindow);
  EXPECT_EQ(Client(), painted);
}

}  // namespace
}  // namespace e2e

E2E_MAIN()
