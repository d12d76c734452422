// A table of CP932 texts, row by row: what the program hands to the clipboard and to
// assistive technology for a picture that shows a table.
#pragma once
#include <string>
#include <vector>

#include "types.h"

struct TTextTable {
  int Columns = 0;
  std::vector<std::string> Cells;  // row by row, CP932

  int Rows() const { return Columns > 0 ? (int)Cells.size() / Columns : 0; }
  const std::string& Cell(int row, int column) const { return Cells[(std::size_t)(row * Columns + column)]; }
};

// A window's client area as assistive technology reads it: a named table (no rows while
// it shows none) and a description of what else it shows (CP932), with where each cell
// and the described picture stand in the client area at 96 DPI. A cell without a place
// (CellPlaces shorter than the cells) stands for the whole client area.
struct TClientTable {
  std::string Name;
  std::string Description;
  TTextTable Table;
  std::vector<RECT> CellPlaces;  // row by row, as Table's cells
  RECT DescriptionPlace{};
};
