// The result table, drawn from the result sheet as it stands: the panel is refilled
// first, so every drawing gives the same picture of the same sheet.
#include "views/result_table.h"

#include "platform/gdi.h"
#include "views/colors.h"

namespace {


constexpr RECT Panel = {10, 10, 306, 330};
constexpr int LabelX = 20;
constexpr int LabelTextSize = 35;

struct TTableLabel {
  char Text[LabelTextSize];
  std::int16_t Bytes;
  std::int16_t Y;
  COLORREF Color;
};

// The row labels and the column headings, each with its byte count and line.
const TTableLabel Labels[15] = {
    {"単位：千円　　　　現　状　　目　標", 34, 20, White},
    {"短期譲渡の場合", 14, 40, Yellow},
    {"　譲渡所得金額", 14, 60, White},
    {"　譲渡収入", 10, 80, White},
    {"　譲渡費用", 10, 100, White},
    {"　譲渡税額", 10, 120, White},
    {"　税引後手取額", 14, 140, White},
    {"　希望手取額", 12, 160, White},
    {"長期譲渡の場合", 14, 180, Yellow},
    {"　譲渡所得金額", 14, 200, White},
    {"　譲渡収入", 10, 220, White},
    {"　譲渡費用", 10, 240, White},
    {"　譲渡税額", 10, 260, White},
    {"　税引後手取額", 14, 280, White},
    {"　希望手取額", 12, 300, White},
};

constexpr std::int16_t CurrentColumn = 158;  // "現　状", texts 0 to 9
constexpr std::int16_t TargetColumn = 240;   // "目　標", texts 10 to 21

struct TNumberPlace {
  std::int16_t Base;
  std::int16_t Y;
};

// Where each text of the sheet stands: its column's base and its line.
constexpr TNumberPlace Numbers[SlotCount] = {
    {CurrentColumn, 60},  {CurrentColumn, 80},  {CurrentColumn, 100}, {CurrentColumn, 120},
    {CurrentColumn, 140}, {CurrentColumn, 200}, {CurrentColumn, 220}, {CurrentColumn, 240},
    {CurrentColumn, 260}, {CurrentColumn, 280}, {TargetColumn, 60},   {TargetColumn, 80},
    {TargetColumn, 100},  {TargetColumn, 120},  {TargetColumn, 140},  {TargetColumn, 160},
    {TargetColumn, 200},  {TargetColumn, 220},  {TargetColumn, 240},  {TargetColumn, 260},
    {TargetColumn, 280},  {TargetColumn, 300},
};

void DrawLabels(HDC dc, COLORREF color) {
  for (const TTableLabel& label : Labels)
    if (label.Color == color) TextOut(dc, LabelX, label.Y, label.Text, label.Bytes);
}

}  // namespace

void DrawResultTable(HDC dc, std::int16_t noResults, const TResultSheet& sheet) {
  if (noResults != 0) return;

  HBRUSH blue = CreateSolidBrush(Blue);
  HGDIOBJ previousBrush = SelectObject(dc, blue);
  FillRect(dc, &Panel, blue);
  SelectObject(dc, previousBrush);
  DeleteObject(blue);

  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, Blue);

  // The two block headings first, then the other labels in table order.
  SetTextColor(dc, Yellow);
  DrawLabels(dc, Yellow);
  SetTextColor(dc, White);
  DrawLabels(dc, White);

  // Each text ends on its column's right edge: the sheet's offset is (7 - length) x 8.
  for (int slot = 0; slot < SlotCount; ++slot)
    TextOut(dc, Numbers[slot].Base + sheet.Offsets[slot], Numbers[slot].Y, sheet.Texts[slot],
            sheet.Lengths[slot]);

  SetTextColor(dc, Black);
}
