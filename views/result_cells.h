// The result table as text cells, exactly as the picture shows it: 15 rows of three
// cells (label, "現　状", "目　標"), for the clipboard, the printed page and assistive
// technology.
#pragma once
#include "engine/result_sheet.h"
#include "platform/text_table.h"

// Row 0 holds the headings "単位：千円", "現　状" and "目　標"; then one row per label in
// table order: the label without its leading full-width space and the texts on its
// line, an empty cell where a column has none (the block headings, "現　状" of
// "希望手取額").
TTextTable ResultTableCells(const TResultSheet& sheet);

// Where each of those cells stands in the client area, in the same order: a heading or a
// label over its text's character cells, a figure over its column's seven cells, 16
// pixels high on its line.
std::vector<RECT> ResultTableCellPlaces();
