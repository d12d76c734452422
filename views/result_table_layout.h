// The fixed layout of the result table: the 15 labels and where each of the 22 texts
// of the result sheet stands. The window draws it; taxapp-cli lays out its text table
// from it.
#pragma once
#include <cstdint>
#include <iterator>

#include "engine/result_sheet.h"
#include "platform/types.h"
#include "views/colors.h"

inline constexpr int LabelX = 20;
inline constexpr int LabelTextSize = 35;

struct TTableLabel {
  char Text[LabelTextSize];
  std::int16_t Bytes;
  std::int16_t Y;
  COLORREF Color;
};

// A label from its literal: the byte count is the literal's.
template <int N>
constexpr TTableLabel Label(const char (&text)[N], std::int16_t y, COLORREF color) {
  static_assert(N <= LabelTextSize);
  TTableLabel label{{}, N - 1, y, color};
  for (int i = 0; i < N; ++i) label.Text[i] = text[i];
  return label;
}

// The row labels and the column headings, each with its line.
inline constexpr TTableLabel TableLabels[] = {
    Label("単位：千円　　　　現　状　　目　標", 20, White),
    Label("短期譲渡の場合", 40, Yellow),
    Label("　譲渡所得金額", 60, White),
    Label("　譲渡収入", 80, White),
    Label("　譲渡費用", 100, White),
    Label("　譲渡税額", 120, White),
    Label("　税引後手取額", 140, White),
    Label("　希望手取額", 160, White),
    Label("長期譲渡の場合", 180, Yellow),
    Label("　譲渡所得金額", 200, White),
    Label("　譲渡収入", 220, White),
    Label("　譲渡費用", 240, White),
    Label("　譲渡税額", 260, White),
    Label("　税引後手取額", 280, White),
    Label("　希望手取額", 300, White),
};
static_assert(std::size(TableLabels) == 15 && TableLabels[0].Bytes == 34);

// The three headings within label 0, by their bytes: "単位：千円", "現　状" over the
// first column (x 164) and "目　標" over the second (x 244).
struct THeadingPart {
  int Start;
  int Bytes;
};
inline constexpr THeadingPart HeadingParts[] = {{0, 10}, {18, 6}, {28, 6}};
static_assert(LabelX + HeadingParts[1].Start * 8 == 164 && LabelX + HeadingParts[2].Start * 8 == 244);

inline constexpr std::int16_t CurrentColumn = 158;  // "現　状", texts 0 to 9
inline constexpr std::int16_t TargetColumn = 240;   // "目　標", texts 10 to 21

struct TNumberPlace {
  TSlot Slot;
  std::int16_t Base;
  std::int16_t Y;
};

// Where each text of the sheet stands: its column's base and its line, in slot order.
inline constexpr TNumberPlace NumberPlaces[] = {
    {SlotShortGain, CurrentColumn, 60},
    {SlotShortProceeds, CurrentColumn, 80},
    {SlotShortExpenses, CurrentColumn, 100},
    {SlotShortTax, CurrentColumn, 120},
    {SlotShortNet, CurrentColumn, 140},
    {SlotLongGain, CurrentColumn, 200},
    {SlotLongProceeds, CurrentColumn, 220},
    {SlotLongExpenses, CurrentColumn, 240},
    {SlotLongTax, CurrentColumn, 260},
    {SlotLongNet, CurrentColumn, 280},
    {SlotShortTargetGain, TargetColumn, 60},
    {SlotShortTargetProceeds, TargetColumn, 80},
    {SlotShortTargetExpenses, TargetColumn, 100},
    {SlotShortTargetTax, TargetColumn, 120},
    {SlotShortTargetNet, TargetColumn, 140},
    {SlotShortDesiredNet, TargetColumn, 160},
    {SlotLongTargetGain, TargetColumn, 200},
    {SlotLongTargetProceeds, TargetColumn, 220},
    {SlotLongTargetExpenses, TargetColumn, 240},
    {SlotLongTargetTax, TargetColumn, 260},
    {SlotLongTargetNet, TargetColumn, 280},
    {SlotLongDesiredNet, TargetColumn, 300},
};
static_assert(OnePerSlotInOrder(NumberPlaces), "one number place per slot, in slot order");

// Every number of a column ends on the right edge of seven 8-pixel cells.
inline constexpr int ColumnWidth = 7 * 8;

// The slot whose text stands on the line y in the column of this base, or -1 for none.
constexpr int SlotAt(int y, std::int16_t base) {
  for (const TNumberPlace& place : NumberPlaces)
    if (place.Y == y && place.Base == base) return place.Slot;
  return -1;
}
