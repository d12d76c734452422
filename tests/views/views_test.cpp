// The result table and the comparison graph, drawn on a plain surface and checked pixel
// by pixel: what does not depend on the font exactly, glyphs as "text-coloured pixels
// inside their cell and nowhere else".
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/testing_drawing.h"
#include "views/colors.h"
#include "views/graph.h"
#include "views/result_table.h"

namespace {

// A background no drawing uses, so untouched pixels are told apart from white text.
constexpr COLORREF Grey = 0x00808080;

constexpr int Width = 612;
constexpr int Height = 346;

// The sheet the results command stores for figures with these texts.
TResultSheet SheetOf(const std::vector<std::string>& texts) {
  double figures[SlotCount];
  for (int slot = 0; slot < SlotCount; ++slot) figures[slot] = std::strtod(texts.at(slot).c_str(), nullptr);
  TResultSheet sheet{};
  FillResultSheet(sheet, figures);
  return sheet;
}

// The first worked example: 5000, 30000, 3000, 1000, 20000.
const std::vector<std::string> WorkedExample = {
    "26000", "30000", "1000",  "15895", "13105", "25000", "30000", "1000",
    "9750",  "19250", "50193", "54193", "1000",  "33193", "20000", "20000",
    "26230", "31230", "1000",  "10230", "20000", "20000"};

// The graph's four values: short-term proceeds (text 1), long-term proceeds (6),
// short-term tax (3), long-term tax (8); every other text is 1.
TResultSheet GraphSheet(const char* shortProceeds, const char* longProceeds, const char* shortTax,
                        const char* longTax) {
  std::vector<std::string> texts(SlotCount, "1");
  texts[1] = shortProceeds;
  texts[6] = longProceeds;
  texts[3] = shortTax;
  texts[8] = longTax;
  return SheetOf(texts);
}

struct TCell {
  int Left, Top, Right, Bottom;  // right and bottom excluded
  COLORREF Ink;
  bool Blank;                    // a space: no ink at all
};

// Cells of a CP932 text drawn at (x, y): 8 pixels per byte, a double-byte character in
// one 16-pixel cell.
std::vector<TCell> CellsOf(const char* text, int x, int y, COLORREF ink) {
  std::vector<TCell> cells;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  for (std::size_t i = 0; i < std::strlen(text);) {
    bool wide = (bytes[i] >= 0x81 && bytes[i] <= 0x9F) || (bytes[i] >= 0xE0 && bytes[i] <= 0xFC);
    int width = wide ? 16 : 8;
    bool blank = bytes[i] == ' ' || (wide && bytes[i] == 0x81 && bytes[i + 1] == 0x40);
    cells.push_back({x, y, x + width, y + 16, ink, blank});
    x += width;
    i += wide ? 2 : 1;
  }
  return cells;
}

class Surface : public testing::Test {
protected:
  Surface() : surface(Width, Height) { surface.Fill(Grey); }
  ~Surface() override {
    if (dc) surface.ReleaseDC(dc);
  }
  HDC Dc() {
    if (!dc) dc = surface.GetDC();
    return dc;
  }
  COLORREF At(int x, int y) const { return surface.Pixel(x, y); }

  // Every pixel of a cell is the background or its ink; a cell that holds a character
  // shows some ink, a space none.
  void ExpectCells(const std::vector<TCell>& cells, COLORREF background) {
    for (const TCell& cell : cells) {
      int ink = 0;
      for (int y = cell.Top; y < cell.Bottom; ++y)
        for (int x = cell.Left; x < cell.Right; ++x) {
          COLORREF p = At(x, y);
          if (p == cell.Ink) ++ink;
          else ASSERT_EQ(p, background) << "pixel " << x << "," << y;
        }
      if (cell.Blank) EXPECT_EQ(ink, 0) << "cell at " << cell.Left << "," << cell.Top;
      else EXPECT_GT(ink, 0) << "cell at " << cell.Left << "," << cell.Top;
    }
  }

  // Every pixel of [left, right) x [top, bottom) that lies in none of the cells has
  // this colour.
  void ExpectPlain(int left, int top, int right, int bottom, COLORREF color, const std::vector<TCell>& cells) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        bool inCell = false;
        for (const TCell& c : cells) inCell |= x >= c.Left && x < c.Right && y >= c.Top && y < c.Bottom;
        if (!inCell) {
          ASSERT_EQ(At(x, y), color) << "pixel " << x << "," << y;
        }
      }
  }

  void ExpectUntouchedOutside(int left, int top, int right, int bottom) {
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x)
        if (x < left || x >= right || y < top || y >= bottom) {
          ASSERT_EQ(At(x, y), Grey) << "pixel " << x << "," << y;
        }
  }

  TSurface surface;
  HDC dc = nullptr;
};

// ---- Result table ------------------------------------------------------------------

struct TLabelCase {
  const char* Text;
  int Y;
  COLORREF Ink;
};

const TLabelCase TableLabels[] = {
    {"単位：千円　　　　現　状　　目　標", 20, White},
    {"短期譲渡の場合", 40, Yellow},
    {"　譲渡所得金額", 60, White},
    {"　譲渡収入", 80, White},
    {"　譲渡費用", 100, White},
    {"　譲渡税額", 120, White},
    {"　税引後手取額", 140, White},
    {"　希望手取額", 160, White},
    {"長期譲渡の場合", 180, Yellow},
    {"　譲渡所得金額", 200, White},
    {"　譲渡収入", 220, White},
    {"　譲渡費用", 240, White},
    {"　譲渡税額", 260, White},
    {"　税引後手取額", 280, White},
    {"　希望手取額", 300, White},
};

// The line of each text of the sheet; texts 0 to 9 stand in the "現　状" column, whose
// right edge is x 213, texts 10 to 21 in the "目　標" column, ending at x 295.
const int NumberY[SlotCount] = {60, 80, 100, 120, 140, 200, 220, 240, 260, 280, 60,
                                80, 100, 120, 140, 160, 200, 220, 240, 260, 280, 300};

std::vector<TCell> TableCells(const TResultSheet& sheet) {
  std::vector<TCell> cells;
  for (const TLabelCase& label : TableLabels)
    for (const TCell& c : CellsOf(label.Text, 20, label.Y, label.Ink)) cells.push_back(c);
  for (int slot = 0; slot < SlotCount; ++slot) {
    int columnEnd = slot < 10 ? 214 : 296;
    int n = sheet.Lengths[slot];
    for (const TCell& c : CellsOf(sheet.Texts[slot], columnEnd - 8 * n, NumberY[slot], White)) cells.push_back(c);
  }
  return cells;
}

TEST_F(Surface, TableFillsThePanelExactlyAndEveryTextSitsInItsCells) {
  // Texts of every length from 1 to 8 digits, in both columns, some with their sign.
  std::vector<std::string> texts;
  const char* digits = "12345678";
  for (int slot = 0; slot < SlotCount; ++slot)
    texts.push_back(std::string(slot % 3 == 0 ? "-" : "").append(digits, slot % 8 + 1));
  TResultSheet sheet = SheetOf(texts);

  DrawResultTable(Dc(), 0, sheet);

  std::vector<TCell> cells = TableCells(sheet);
  ExpectCells(cells, Blue);
  ExpectPlain(10, 10, 306, 330, Blue, cells);
  ExpectUntouchedOutside(10, 10, 306, 330);
}

TEST_F(Surface, NumberCellsOfEachLengthEndOnTheColumnEdge) {
  // A number of n bytes covers x 158 + (7 - n) * 8 to 213 in the "現　状" column and
  // x 240 + (7 - n) * 8 to 295 in the "目　標" column: its first cell shows ink, the
  // pixel column just left of it and just right of the column do not.
  const struct {
    const char* Text;
    int FirstX;  // "現　状"; the "目　標" column is 82 further right
  } cases[] = {{"0", 206}, {"12", 198}, {"123", 190}, {"1234", 182}, {"12345", 174},
               {"123456", 166}, {"1234567", 158}, {"12345678", 150},
               // A negative figure's "-" is one cell more, left of its digits.
               {"-1", 198}, {"-1234567", 150}, {"-12345678", 142}};
  for (const auto& c : cases) {
    TSurface local(Width, Height);
    HDC d = local.GetDC();
    std::vector<std::string> texts(SlotCount, c.Text);
    DrawResultTable(d, 0, SheetOf(texts));
    local.ReleaseDC(d);
    for (int column = 0; column < 2; ++column) {
      int first = c.FirstX + 82 * column, y = column == 0 ? 80 : 300;
      int firstInk = 0, rightInk = 0;
      for (int dy = 0; dy < 16; ++dy) {
        for (int x = first; x < first + 8; ++x) firstInk += local.Pixel(x, y + dy) == White;
        EXPECT_EQ(local.Pixel(first - 1, y + dy), Blue) << c.Text;
        rightInk += local.Pixel(first + 8 * (int)std::strlen(c.Text), y + dy) == White;
      }
      EXPECT_GT(firstInk, 0) << c.Text << " column " << column;
      EXPECT_EQ(rightInk, 0) << c.Text << " column " << column;
    }
  }
}

TEST_F(Surface, TableLeavesTheContextAsItSaysAndNoObjectBehind) {
  HDC d = Dc();
  SetBkMode(d, TRANSPARENT);
  SetBkColor(d, Green);
  SetTextColor(d, Red);
  HGDIOBJ brush = GetCurrentBrush(d), pen = GetCurrentPen(d);
  int objects = LiveGdiObjects();

  DrawResultTable(d, 0, SheetOf(WorkedExample));

  EXPECT_EQ(LiveGdiObjects(), objects);
  EXPECT_EQ(GetCurrentBrush(d), brush);
  EXPECT_EQ(GetCurrentPen(d), pen);
  EXPECT_EQ(GetBkMode(d), OPAQUE);
  EXPECT_EQ(GetBkColor(d), Blue);
  EXPECT_EQ(GetTextColor(d), Black);
}

TEST_F(Surface, TableRedrawnOverAnOldPictureGivesTheSamePicture) {
  TResultSheet sheet = SheetOf(WorkedExample);
  DrawResultTable(Dc(), 0, SheetOf(std::vector<std::string>(SlotCount, "8888888")));
  DrawResultTable(Dc(), 0, sheet);
  std::vector<TCell> cells = TableCells(sheet);
  ExpectCells(cells, Blue);
  ExpectPlain(10, 10, 306, 330, Blue, cells);
}

// ---- Graph ------------------------------------------------------------------------

struct TBarPlace {
  int Left, Right;
  COLORREF Color;
};
const TBarPlace Bars[4] = {{342, 382, Green}, {402, 442, Cyan}, {477, 517, Red}, {537, 577, Magenta}};

std::vector<TCell> CaptionCells() {
  std::vector<TCell> cells;
  for (const auto& c : CellsOf("譲渡収入", 360, 290, Yellow)) cells.push_back(c);
  for (const auto& c : CellsOf("譲渡税額", 495, 290, Yellow)) cells.push_back(c);
  for (int x : {346, 481})
    for (const auto& c : CellsOf("短期", x, 265, White)) cells.push_back(c);
  for (int x : {406, 541})
    for (const auto& c : CellsOf("長期", x, 265, White)) cells.push_back(c);
  return cells;
}

class Graph : public Surface {
protected:
  // Draws the graph of the sheet and checks the whole picture against the expected bar
  // tops (one per bar; Absent for a bar that is not drawn).
  static constexpr int Absent = 1000;
  void ExpectGraph(const TResultSheet& sheet, const int (&tops)[4]) {
    DrawGraph(Dc(), 0, sheet);
    std::vector<TCell> bars;
    for (int i = 0; i < 4; ++i)
      if (tops[i] != Absent) bars.push_back({Bars[i].Left, tops[i] < 0 ? 0 : tops[i], Bars[i].Right, 250, Bars[i].Color, false});
    // Outline and axis.
    for (int x = 317; x < 602; ++x) {
      ASSERT_EQ(At(x, 250), Yellow) << "axis " << x;
      ASSERT_EQ(At(x, 329), Yellow) << "frame bottom " << x;
    }
    for (int y = 10; y < 330; ++y) {
      ASSERT_EQ(At(317, y), Yellow) << "frame left " << y;
      ASSERT_EQ(At(601, y), Yellow) << "frame right " << y;
    }
    // Captions in their cells.
    std::vector<TCell> captions = CaptionCells();
    ExpectCells(captions, Blue);
    // Every other pixel: a bar's colour inside its rectangle, the frame's top edge in
    // yellow, blue inside the frame, untouched outside.
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) {
        bool inFrame = x >= 317 && x < 602 && y >= 10 && y < 330;
        bool special = inFrame && (y == 250 || y == 329 || x == 317 || x == 601);
        for (const TCell& c : captions) special |= x >= c.Left && x < c.Right && y >= c.Top && y < c.Bottom;
        if (special) continue;
        COLORREF expected = Grey;
        if (inFrame) expected = y == 10 ? Yellow : Blue;
        for (const TCell& b : bars)
          if (x >= b.Left && x < b.Right && y >= b.Top && y < b.Bottom) expected = b.Ink;
        ASSERT_EQ(At(x, y), expected) << "pixel " << x << "," << y;
      }
  }
};

TEST_F(Graph, BarsOfTheFirstWorkedExample) {
  // Short-term tax 15895 of 30000: 230 x 0.5298... = 121.86, height 122; long-term
  // 9750: 74.75, height 75.
  ExpectGraph(SheetOf(WorkedExample), {20, 20, 250 - 122, 250 - 75});
}

TEST_F(Graph, BarHeights) {
  struct {
    const char* Name;
    const char *ShortProceeds, *LongProceeds, *ShortTax, *LongTax;
    int Tops[4];
  } cases[] = {
      {"quarter of the proceeds rounds 57.5 up", "1000", "1000", "250", "500", {20, 20, 192, 135}},
      {"three quarters rounds 172.5 up, not to even", "1000", "1000", "750", "250", {20, 20, 77, 192}},
      {"tax equal to the proceeds", "1000", "1000", "1000", "1", {20, 20, 20, 250}},
      {"long-term tax scaled to the short-term proceeds", "2000", "4000", "0", "1000", {20, 20, Absent, 135}},
      {"short-term tax zero leaves bar 3 out", "30000", "30000", "0", "9750", {20, 20, Absent, 175}},
      {"both taxes zero", "30000", "30000", "0", "0", {20, 20, Absent, Absent}},
      {"long-term proceeds zero", "30000", "0", "15895", "9750", {20, Absent, 128, 175}},
      {"short-term proceeds zero draws no bar", "0", "30000", "15895", "9750", {Absent, Absent, Absent, Absent}},
      {"tax above the proceeds rises above the frame", "1000", "1000", "1050", "1100", {20, 20, 8, -3}},
      {"height that fits 16 bits, far beyond the client area", "1", "1", "142", "1", {20, 20, -32410, 20}},
      {"height beyond 16 bits reaches the top edge", "1", "1", "143", "99999999", {20, 20, 0, 0}},
      {"a negative tax (a saving) draws no bar", "1000", "1000", "-250", "-1", {20, 20, Absent, Absent}},
      {"one tax negative, the other drawn", "1000", "1000", "500", "-500", {20, 20, 135, Absent}},
      {"a saving beyond 16 bits of height draws no bar either", "1", "1", "-143", "-99999999", {20, 20, Absent, Absent}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    surface.Fill(Grey);
    ExpectGraph(GraphSheet(c.ShortProceeds, c.LongProceeds, c.ShortTax, c.LongTax), c.Tops);
  }
}

TEST_F(Graph, RedrawErasesBarsOfAnEarlierDrawing) {
  DrawGraph(Dc(), 0, SheetOf(WorkedExample));
  ExpectGraph(GraphSheet("1000", "0", "0", "250"), {20, Absent, Absent, 192});
}

TEST_F(Graph, GraphLeavesTheContextAsItSaysAndNoObjectBehind) {
  for (const TResultSheet& sheet : {SheetOf(WorkedExample), GraphSheet("0", "0", "0", "0")}) {
    HDC d = Dc();
    SetBkMode(d, TRANSPARENT);
    SetBkColor(d, Green);
    SetTextColor(d, Red);
    HGDIOBJ brush = GetCurrentBrush(d), pen = GetCurrentPen(d);
    int objects = LiveGdiObjects();

    DrawGraph(d, 0, sheet);

    EXPECT_EQ(LiveGdiObjects(), objects);
    EXPECT_EQ(GetCurrentBrush(d), brush);
    EXPECT_EQ(GetCurrentPen(d), pen);
    EXPECT_EQ(GetBkMode(d), OPAQUE);
    EXPECT_EQ(GetBkColor(d), Blue);
    EXPECT_EQ(GetTextColor(d), White);
  }
}

TEST_F(Graph, BarsAloneKeepTheBrushAndLeaveNoObject) {
  HDC d = Dc();
  HGDIOBJ brush = GetCurrentBrush(d);
  int objects = LiveGdiObjects();
  DrawGraphBars(d, SheetOf(WorkedExample), 0, 0);
  EXPECT_EQ(LiveGdiObjects(), objects);
  EXPECT_EQ(GetCurrentBrush(d), brush);
  // The bars follow the frame's edges given: bar 1 at (25, 10)-(65, 240).
  EXPECT_EQ(At(25, 10), Green);
  EXPECT_EQ(At(64, 239), Green);
  EXPECT_EQ(At(65, 239), Grey);
  EXPECT_EQ(At(25, 240), Grey);
}

// ---- Before the first computation -------------------------------------------------

TEST_F(Surface, NothingIsDrawnBeforeTheFirstComputation) {
  HDC d = Dc();
  SetBkMode(d, TRANSPARENT);
  SetBkColor(d, Green);
  SetTextColor(d, Red);
  HGDIOBJ brush = GetCurrentBrush(d), pen = GetCurrentPen(d);
  int objects = LiveGdiObjects();
  TResultSheet sheet = SheetOf(WorkedExample);

  DrawResultTable(d, 1, sheet);
  DrawGraph(d, 1, sheet);

  ExpectUntouchedOutside(0, 0, 0, 0);
  EXPECT_EQ(LiveGdiObjects(), objects);
  EXPECT_EQ(GetCurrentBrush(d), brush);
  EXPECT_EQ(GetCurrentPen(d), pen);
  EXPECT_EQ(GetBkMode(d), TRANSPARENT);
  EXPECT_EQ(GetBkColor(d), Green);
  EXPECT_EQ(GetTextColor(d), Red);
}

// ---- Rounding ---------------------------------------------------------------------

TEST(RoundHalfAway, HalvesGoAwayFromZero) {
  const struct {
    double X;
    std::int32_t Rounded;
  } cases[] = {{0.0, 0},  {-0.0, 0},   {0.5, 1},     {2.5, 3},    {-2.5, -3},  {2.49, 2},
               {-2.49, -2}, {57.5, 58}, {121.86, 122}, {0.49, 0}, {32767.4, 32767},
               {1e12, 2147483647}, {-1e12, -2147483647 - 1}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfAway(c.X), c.Rounded) << c.X;
}

}  // namespace
