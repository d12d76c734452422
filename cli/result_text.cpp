#include "cli/result_text.h"

#include "cli/figure_rows.h"
#include "views/result_table_layout.h"

namespace {

// A column's numbers end, in bytes from the labels' left edge (8 pixels a byte), in
// the cell where the window ends them.
constexpr int EndOf(int columnBase) { return (columnBase + ColumnWidth - LabelX) / 8; }

// Puts the slot's text so that it ends just before column `end`.
void PutNumber(std::string& line, const TResultSheet& sheet, int slot, int end) {
  int length = sheet.Lengths[slot];
  int start = end - length;
  if (line.size() < (std::size_t)start) line.append((std::size_t)start - line.size(), ' ');
  line.append(sheet.Texts[slot], (std::size_t)length);
}

}  // namespace

std::string ResultTableText(const TResultSheet& sheet) {
  std::string text;
  for (const TTableLabel& label : TableLabels) {
    std::string line(label.Text, (std::size_t)label.Bytes);
    // The texts on the label's line, the current column's before the target column's.
    for (std::int16_t column : {CurrentColumn, TargetColumn})
      for (int slot = 0; slot < SlotCount; ++slot)
        if (NumberPlaces[slot].Y == label.Y && NumberPlaces[slot].Base == column)
          PutNumber(line, sheet, slot, EndOf(column));
    text += line;
    text += '\n';
  }
  return text;
}

std::string ResultCsv(const TResultSheet& sheet, const double (&figures)[SlotCount]) {
  std::string text = "slot,text,figure\n";
  for (int slot = 0; slot < SlotCount; ++slot) {
    ((text += std::to_string(slot)) += ',') += sheet.Texts[slot];
    text += ',';
    AppendFigure(text, figures[slot]);
    text += '\n';
  }
  return text;
}
