// The comparison graph. The two proceeds bars stand at full height; the two tax bars
// are scaled to the short-term proceeds, so their height shows the tax as a share of
// the proceeds.
#include "views/graph.h"

#include <cstdlib>
#include <limits>
#include <utility>

#include "platform/gdi.h"
#include "views/colors.h"

namespace {

// The graph's blue panel in the client area.
constexpr RECT GraphFrame = {317, 10, 602, 330};
constexpr int AxisY = 240;    // below the frame's top edge; the bottom of every bar
constexpr int BarTopY = 10;   // the top of a full-height bar, below the frame's top edge
constexpr int FullBarHeight = 230;

struct TCaption {
  const char* Text;
  int Bytes;
  int X, Y;
  COLORREF Color;
};

// A caption from its literal: the byte count is the literal's.
template <int N>
constexpr TCaption Caption(const char (&text)[N], int x, int y, COLORREF color) {
  return {text, N - 1, x, y, color};
}

// Under the axis: the two pair captions in yellow, then one holding term per bar in white.
constexpr TCaption Captions[] = {
    Caption("譲渡収入", 360, 290, Yellow), Caption("譲渡税額", 495, 290, Yellow),
    Caption("短期", 346, 265, White),      Caption("長期", 406, 265, White),
    Caption("短期", 481, 265, White),      Caption("長期", 541, 265, White),
};
static_assert(Captions[0].Bytes == 8 && Captions[2].Bytes == 4);

// The bars' left and right edges relative to the frame's left edge, and their colours.
struct TBar {
  int Left, Right;
  COLORREF Color;
};
constexpr TBar ShortProceedsBar = {25, 65, Green};
constexpr TBar LongProceedsBar = {85, 125, Cyan};
constexpr TBar ShortTaxBar = {160, 200, Red};
constexpr TBar LongTaxBar = {220, 260, Magenta};

void DrawCaptions(HDC dc, COLORREF color) {
  for (const TCaption& caption : Captions)
    if (caption.Color == color) TextOut(dc, caption.X, caption.Y, caption.Text, caption.Bytes);
}

void FillBar(HDC dc, const TBar& bar, int left, int barTop, int baseline) {
  RECT rect = {left + bar.Left, barTop, left + bar.Right, baseline};
  HBRUSH brush = CreateSolidBrush(bar.Color);
  HGDIOBJ previous = SelectObject(dc, brush);
  FillRect(dc, &rect, brush);
  SelectObject(dc, previous);
  DeleteObject(brush);
}

// The top of a tax bar of the given height. A height beyond the 16-bit range is drawn
// up to the top edge of the client area.
int TaxBarTop(std::int32_t height, int baseline) {
  if (height > std::numeric_limits<std::int16_t>::max() || height < std::numeric_limits<std::int16_t>::min())
    return 0;
  return baseline - static_cast<std::int16_t>(height);
}

}  // namespace

std::int32_t RoundHalfAway(double x) {
  if (x == 0) return 0;
  double shifted = x > 0 ? x + 0.5 : x - 0.5;
  if (shifted >= 2147483648.0) return std::numeric_limits<std::int32_t>::max();
  if (shifted <= -2147483649.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(shifted);
}

void DrawGraph(HDC dc, std::int16_t noResults, const TResultSheet& sheet) {
  if (noResults != 0) return;

  const RECT& frame = GraphFrame;
  HBRUSH blue = CreateSolidBrush(Blue);
  HGDIOBJ previousBrush = SelectObject(dc, blue);
  FillRect(dc, &frame, blue);

  HPEN yellow = CreatePen(PS_SOLID, 1, Yellow);
  HGDIOBJ previousPen = SelectObject(dc, yellow);
  Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);

  MoveTo(dc, frame.left, frame.top + AxisY);
  LineTo(dc, frame.right, frame.top + AxisY);

  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, Blue);
  SetTextColor(dc, Yellow);
  DrawCaptions(dc, Yellow);
  SetTextColor(dc, White);
  DrawCaptions(dc, White);

  SelectObject(dc, previousBrush);
  DeleteObject(blue);
  SelectObject(dc, previousPen);
  DeleteObject(yellow);

  DrawGraphBars(dc, sheet, (std::int16_t)frame.left, (std::int16_t)frame.top);
}

void DrawGraphBars(HDC dc, const TResultSheet& sheet, std::int16_t left, std::int16_t top) {
  const double shortProceeds = std::strtod(sheet.Texts[SlotShortProceeds], nullptr);
  const double longProceeds = std::strtod(sheet.Texts[SlotLongProceeds], nullptr);
  const double shortTax = std::strtod(sheet.Texts[SlotShortTax], nullptr);
  const double longTax = std::strtod(sheet.Texts[SlotLongTax], nullptr);

  // Both taxes are scaled to the short-term proceeds.
  double shortRatio = 0;
  double longRatio = 0;
  if (shortProceeds != 0) {
    shortRatio = shortTax / shortProceeds;
    longRatio = longTax / shortProceeds;
  }
  const std::int32_t shortHeight = RoundHalfAway(FullBarHeight * shortRatio);
  const std::int32_t longHeight = RoundHalfAway(FullBarHeight * longRatio);
  // A bar stands only for a value above zero: a negative tax (a saving) has none, and
  // without short-term proceeds there is nothing to scale to.
  if (!(shortProceeds > 0)) return;

  const int baseline = top + AxisY;
  FillBar(dc, ShortProceedsBar, left, top + BarTopY, baseline);
  if (longProceeds > 0) FillBar(dc, LongProceedsBar, left, top + BarTopY, baseline);
  if (shortTax > 0) FillBar(dc, ShortTaxBar, left, TaxBarTop(shortHeight, baseline), baseline);
  if (longTax > 0) FillBar(dc, LongTaxBar, left, TaxBarTop(longHeight, baseline), baseline);
}

std::string GraphDescription(const TResultSheet& sheet) {
  // Each pair caption with the holding terms under its bars and their values.
  struct TPair {
    const TCaption& Caption;
    TSlot Short, Long;
  };
  const TPair pairs[] = {{Captions[0], SlotShortProceeds, SlotLongProceeds}, {Captions[1], SlotShortTax, SlotLongTax}};
  std::string text;
  for (const TPair& pair : pairs) {
    if (!text.empty()) text += "、";
    text.append(pair.Caption.Text, (std::size_t)pair.Caption.Bytes);
    for (auto [term, slot] : {std::pair{Captions[2], pair.Short}, std::pair{Captions[3], pair.Long}}) {
      text += ' ';
      text.append(term.Text, (std::size_t)term.Bytes);
      text += ' ';
      text.append(sheet.Texts[slot], (std::size_t)sheet.Lengths[slot]);
    }
  }
  return text;
}

RECT GraphPlace() { return GraphFrame; }
