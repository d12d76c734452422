// The drawing calls the views draw through: objects and context state, and the pixel
// rules of FillRect, Rectangle, LineTo and TextOut.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi.h"
#include "platform/testing_drawing.h"

namespace {

// A COLORREF is 0x00BBGGRR, with red in the lowest byte. Grey is the untouched ground, so no test
// may draw with it.
constexpr COLORREF Grey = 0x00808080;
constexpr COLORREF Blue = 0x00FF0000;
constexpr COLORREF Red = 0x000000FF;
constexpr COLORREF Yellow = 0x0000FFFF;
constexpr COLORREF White = 0x00FFFFFF;
constexpr COLORREF Black = 0x00000000;

// Gives each test a fresh grey surface and a context on it. Tests draw through dc and read the
// pixels back from surface, so whatever is no longer grey was drawn.
class Drawing : public testing::Test {
protected:
  Drawing() : surface(64, 40) {
    surface.Fill(Grey);
    dc = surface.GetDC();
  }
  // The body runs before the members are destroyed, so the context goes back while its surface
  // still exists.
  ~Drawing() override { surface.ReleaseDC(dc); }

  // The surface as rows of characters: '.' untouched, or the letter given for a colour.
  std::string Row(int y, int from, int to) const {
    // Covers from up to but not including to. A colour outside the list becomes '?', which no
    // expected row contains, so a wrong or blended colour fails the comparison.
    std::string row;
    for (int x = from; x < to; ++x) {
      COLORREF p = surface.Pixel(x, y);
      row += p == Grey ? '.' : p == Red ? 'r' : p == Yellow ? 'y' : p == Blue ? 'b' : p == White ? 'w' : p == Black ? 'k' : '?';
    }
    return row;
  }

  TSurface surface;
  HDC dc;
};

TEST_F(Drawing, FreshContextHasStockObjectsOpaqueWhiteBackgroundBlackText) {
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetBkColor(dc), White);
  EXPECT_EQ(GetTextColor(dc), Black);
  ASSERT_NE(GetCurrentBrush(dc), nullptr);
  ASSERT_NE(GetCurrentPen(dc), nullptr);
  // Stock white brush inside, stock black pen outline.
  Rectangle(dc, 1, 1, 5, 4);
  // Right and bottom are left out: (1, 1, 5, 4) covers columns 1 to 4 and rows 1 to 3, with the
  // outline inside that area.
  EXPECT_EQ(Row(1, 0, 6), ".kkkk.");
  EXPECT_EQ(Row(2, 0, 6), ".kwwk.");
  EXPECT_EQ(Row(3, 0, 6), ".kkkk.");
  EXPECT_EQ(Row(4, 0, 6), "......");
}

TEST_F(Drawing, SelectAndSetReturnWhatWasThereAndObjectsAreCounted) {
  // Counts are compared with this start value, so objects that already live elsewhere do not
  // matter.
  int before = LiveGdiObjects();
  HBRUSH brush = CreateSolidBrush(Red);
  HPEN pen = CreatePen(PS_SOLID, 1, Yellow);
  EXPECT_EQ(LiveGdiObjects(), before + 2);

  HGDIOBJ stockBrush = GetCurrentBrush(dc), stockPen = GetCurrentPen(dc);
  EXPECT_EQ(SelectObject(dc, brush), stockBrush);
  EXPECT_EQ(SelectObject(dc, pen), stockPen);
  EXPECT_EQ(GetCurrentBrush(dc), brush);
  EXPECT_EQ(GetCurrentPen(dc), pen);
  // The stock objects go back in first, because an object must not be deleted while a context has
  // it selected.
  EXPECT_EQ(SelectObject(dc, stockBrush), brush);
  EXPECT_EQ(SelectObject(dc, stockPen), pen);

  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
  EXPECT_EQ(SetBkColor(dc, Blue), White);
  EXPECT_EQ(SetBkColor(dc, Red), Blue);
  EXPECT_EQ(SetTextColor(dc, Yellow), Black);
  EXPECT_EQ(SetTextColor(dc, White), Yellow);

  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_EQ(LiveGdiObjects(), before);
  // Stock objects are not counted and survive a delete.
  DeleteObject(stockBrush);
  EXPECT_EQ(LiveGdiObjects(), before);
  // Draws with the stock pen and brush after the delete, to show that the brush still paints.
  Rectangle(dc, 0, 0, 3, 3);
  EXPECT_EQ(Row(1, 0, 4), "kwk.");
}

TEST_F(Drawing, FillRectExcludesRightAndBottomAndRectangleOutlinesTheOuterPixels) {
  HBRUSH red = CreateSolidBrush(Red);
  RECT rect = {2, 1, 6, 3};
  FillRect(dc, &rect, red);
  // Left 10 lies beyond right 8, so the rectangle is empty: columns 8 and 9 must stay grey in the
  // rows below.
  RECT inverted = {10, 1, 8, 3};
  FillRect(dc, &inverted, red);
  EXPECT_EQ(Row(0, 0, 12), "............");
  EXPECT_EQ(Row(1, 0, 12), "..rrrr......");
  EXPECT_EQ(Row(2, 0, 12), "..rrrr......");
  EXPECT_EQ(Row(3, 0, 12), "............");

  HPEN yellow = CreatePen(PS_SOLID, 1, Yellow);
  HGDIOBJ oldBrush = SelectObject(dc, red), oldPen = SelectObject(dc, yellow);
  // The outline takes columns 1 and 6 and rows 5 and 8; the red brush fills only columns 2 to 5 of
  // rows 6 and 7.
  Rectangle(dc, 1, 5, 7, 9);
  EXPECT_EQ(Row(4, 0, 8), "........");
  EXPECT_EQ(Row(5, 0, 8), ".yyyyyy.");
  EXPECT_EQ(Row(6, 0, 8), ".yrrrry.");
  EXPECT_EQ(Row(7, 0, 8), ".yrrrry.");
  EXPECT_EQ(Row(8, 0, 8), ".yyyyyy.");
  EXPECT_EQ(Row(9, 0, 8), "........");
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(red);
  DeleteObject(yellow);
}

TEST_F(Drawing, LineToLeavesOutTheEndPointAndMovesThere) {
  HPEN red = CreatePen(PS_SOLID, 1, Red);
  HGDIOBJ old = SelectObject(dc, red);
  MoveTo(dc, 1, 0);
  LineTo(dc, 6, 0);  // right
  EXPECT_EQ(Row(0, 0, 8), ".rrrrr..");
  // Starts at (6, 0), the point the first line left out, so row 0 grows from five red pixels to
  // six. It stops at (6, 2).
  LineTo(dc, 6, 3);  // down, from where the last line ended
  MoveTo(dc, 5, 5);
  LineTo(dc, 1, 5);  // left
  MoveTo(dc, 8, 4);
  LineTo(dc, 8, 1);  // up
  MoveTo(dc, 10, 0);
  // Sets (10, 0), (11, 1) and (12, 2); the end point (13, 3) stays grey.
  LineTo(dc, 13, 3);  // diagonal
  EXPECT_EQ(Row(0, 0, 14), ".rrrrrr...r...");
  EXPECT_EQ(Row(1, 0, 14), "......r....r..");
  EXPECT_EQ(Row(2, 0, 14), "......r.r...r.");
  EXPECT_EQ(Row(3, 0, 14), "........r.....");
  EXPECT_EQ(Row(4, 0, 14), "........r.....");
  EXPECT_EQ(Row(5, 0, 14), "..rrrr........");
  SelectObject(dc, old);
  DeleteObject(red);
}

TEST_F(Drawing, TextCellsBySingleAndDoubleByteCharacters) {
  // Each case: CP932 bytes and the widths of its cells. A lead byte at the end of the
  // count has a cell of its own; invalid bytes are drawn as a replacement character.
  const struct {
    const char* Name;
    const char* Bytes;
    int Count;
    // Unlisted widths are zero, which ends the loop over the cells; a row with four cells would
    // end by the array's size.
    int Cells[4];
  } cases[] = {
      {"ASCII", "A1", 2, {8, 8}},
      {"half-width katakana", "ｱﾞ", 2, {8, 8}},
      {"kanji and full-width form", "漢：", 4, {16, 16}},
      {"mixed", "1漢ｱ", 4, {8, 16, 8}},
      {"lead byte at the end of the count", "A漢", 2, {8, 8}},
      {"lead byte with an invalid trail", "\x81\x20" "A", 3, {16, 8}},
      {"bytes outside CP932", "\xFD\xFF", 2, {8, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The rows share one surface, so the text of the row before has to be wiped first.
    surface.Fill(Grey);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, Blue);
    SetTextColor(dc, Yellow);
    // Cells start at column 3 and fill rows 2 to 17. The mixed row has widths 8, 16 and 8, so its
    // cells start at 3, 11 and 27 and x ends at 35.
    TextOut(dc, 3, 2, c.Bytes, c.Count);
    int x = 3;
    for (int width : c.Cells) {
      if (width == 0) break;
      int ink = 0;
      for (int y = 2; y < 18; ++y)
        for (int cx = x; cx < x + width; ++cx) {
          COLORREF p = surface.Pixel(cx, y);
          // Opaque text leaves just two colours in a cell, so a smoothed edge pixel fails here.
          if (p == Yellow) ++ink;
          else ASSERT_EQ(p, Blue) << cx << "," << y;
        }
      // Without this, a cell that got its background but no glyph would pass.
      EXPECT_GT(ink, 0) << "cell at " << x;
      x += width;
    }
    // Nothing outside the cells.
    for (int y = 0; y < 40; ++y)
      for (int px = 0; px < 64; ++px)
        if (y < 2 || y >= 18 || px < 3 || px >= x) {
          ASSERT_EQ(surface.Pixel(px, y), Grey) << px << "," << y;
        }
  }
}

// The opposite of the opaque case: pixels of the cell without ink must still be grey, and all ink
// must lie in the 8 by 16 cell at the origin.
TEST_F(Drawing, TransparentTextKeepsWhatIsUnderItsCells) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Red);
  TextOut(dc, 0, 0, "8", 1);
  int ink = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 64; ++x) {
      COLORREF p = surface.Pixel(x, y);
      if (p == Red) {
        ++ink;
        EXPECT_TRUE(x < 8 && y < 16) << x << "," << y;
      } else {
        ASSERT_EQ(p, Grey) << x << "," << y;
      }
    }
  EXPECT_GT(ink, 0);
}

}  // namespace
