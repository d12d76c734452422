/*
 * Builds the cells row by row from the layout's labels, finding each value by its label's line and
 * its column's base.
 */
#include "views/result_cells.h"

#include <cstring>

#include "views/result_table_layout.h"

namespace {

const char FullWidthSpace[] = "　";

}  // namespace

TTextTable ResultTableCells(const TResultSheet& sheet) {
  TTextTable table;
  table.Columns = 3;
  // Row 0 is cut from one padded label by byte ranges, dropping the spaces between headings.
  for (const THeadingPart& part : HeadingParts)
    table.Cells.emplace_back(TableLabels[0].Text + part.Start, (std::size_t)part.Bytes);
  for (std::size_t i = 1; i < std::size(TableLabels); ++i) {
    const TTableLabel& label = TableLabels[i];
    int skip = std::strncmp(label.Text, FullWidthSpace, 2) == 0 ? 2 : 0;  // the indent of a row label
    table.Cells.emplace_back(label.Text + skip, (std::size_t)(label.Bytes - skip));
    for (std::int16_t column : {CurrentColumn, TargetColumn}) {
      int slot = SlotAt(label.Y, column);
      // A missing slot still adds an empty cell; without it later cells would shift out of their
      // three-cell rows.
      table.Cells.emplace_back(slot < 0 ? "" : sheet.Texts[slot], slot < 0 ? 0 : (std::size_t)sheet.Lengths[slot]);
    }
  }
  return table;
}
