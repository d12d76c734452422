// The fixed layout of the result table: the 15 labels and where each of the 22 texts
// of the result sheet stands. The window draws it; taxapp-cli lays out its text table
// from it.
#pragma once
#include <cstdint>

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

// The row labels and the column headings, each with its byte count and line.
inline constexpr TTableLabel TableLabels[15] = {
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

inline constexpr std::int16_t CurrentColumn = 158;  // "現　状", texts 0 to 9
inline constexpr std::int16_t TargetColumn = 240;   // "目　標", texts 10 to 21

struct TNumberPlace {
  std::int16_t Base;
  std::int16_t Y;
};

// Where each text of the sheet stands: its column's base and its line.
inline constexpr TNumberPlace NumberPlaces[SlotCount] = {
    {CurrentColumn, 60},  {CurrentColumn, 80},  {CurrentColumn, 100}, {CurrentColumn, 120},
    {CurrentColumn, 140}, {CurrentColumn, 200}, {CurrentColumn, 220}, {CurrentColumn, 240},
    {CurrentColumn, 260}, {CurrentColumn, 280}, {TargetColumn, 60},   {TargetColumn, 80},
    {TargetColumn, 100},  {TargetColumn, 120},  {TargetColumn, 140},  {TargetColumn, 160},
    {TargetColumn, 200},  {TargetColumn, 220},  {TargetColumn, 240},  {TargetColumn, 260},
    {TargetColumn, 280},  {TargetColumn, 300},
};

// Every number of a column ends on the right edge of seven 8-pixel cells.
inline constexpr int ColumnWidth = 7 * 8;
