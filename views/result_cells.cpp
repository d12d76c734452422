/*
 * Cuts the fixed table layout and a sheet's texts into rows of three cells, and gives the
 * client-area rectangle of each cell. Both functions walk the headings, then the other labels with
 * their two columns, in the same order. Cell and rectangle match by index alone, so the two loops
 * must change together.
 */
#include "views/result_cells.h"

#include <cstring>

#include "views/result_table_layout.h"

namespace {

const char FullWidthSpace[] = "　";
constexpr int CellWidth = 8, LineHeight = 16;

// The indent of a row label: its leading full-width space, which the cell leaves out.
int IndentOf(const TTableLabel& label) { return std::strncmp(label.Text, FullWidthSpace, 2) == 0 ? 2 : 0; }

RECT Place(int x, int y, int width) { return RECT{x, y, x + width, y + LineHeight}; }

}  // namespace

TTextTable ResultTableCells(const TResultSheet& sheet) {
  TTextTable table;
  table.Columns = 3;
  for (const THeadingPart& part : HeadingParts)
    table.Cells.emplace_back(TableLabels[0].Text + part.Start, (std::size_t)part.Bytes);
  for (std::size_t i = 1; i < std::size(TableLabels); ++i) {
    const TTableLabel& label = TableLabels[i];
    int skip = IndentOf(label);
    table.Cells.emplace_back(label.Text + skip, (std::size_t)(label.Bytes - skip));
    for (std::int16_t column : {CurrentColumn, TargetColumn}) {
      int slot = SlotAt(label.Y, column);
      table.Cells.emplace_back(slot < 0 ? "" : sheet.Texts[slot], slot < 0 ? 0 : (std::size_t)sheet.Lengths[slot]);
    }
  }
  return table;
}

std::vector<RECT> ResultTableCellPlaces() {
  std::vector<RECT> places;
  for (const THeadingPart& part : HeadingParts)
    places.push_back(Place(LabelX + part.Start * CellWidth, TableLabels[0].Y, part.Bytes * CellWidth));
  for (std::size_t i = 1; i < std::size(TableLabels); ++i) {
    const TTableLabel& label = TableLabels[i];
    int skip = IndentOf(label);
    // A skipped indent moves the left edge too: 20 + 2 * 8 = 36.
    places.push_back(Place(LabelX + skip * CellWidth, label.Y, (label.Bytes - skip) * CellWidth));
    for (std::int16_t column : {CurrentColumn, TargetColumn}) places.push_back(Place(column, label.Y, ColumnWidth));
  }
  return places;
}
