#include "cli/result_text.h"

#include <charconv>
#include <cmath>

#include "resources/amount_texts.h"
#include "resources/cli_texts.h"
#include "views/result_table_layout.h"

namespace {

// The fixed text of every figure the engine gives, and the exponent form of any double.
constexpr int FigureRoom = 40;

char* WriteFigure(char* out, double x) {
  // A whole number below 2^53 in magnitude (every amount, many figures): its digits, the
  // same text as below, written as an integer's at a fraction of the cost.
  if (std::abs(x) < 0x1p53 && x == (double)(long long)x && !(x == 0 && std::signbit(x)))
    return std::to_chars(out, out + FigureRoom, (long long)x).ptr;
  auto [end, error] = std::to_chars(out, out + FigureRoom, x, std::chars_format::fixed);
  return error == std::errc() ? end : std::to_chars(out, out + FigureRoom, x).ptr;
}

}  // namespace

void AppendFigureHeader(std::string& out) {
  out += "row";
  for (const char* name : AmountColumns) (out += ',') += name;
  for (const TSlotColumn& column : SlotColumns) (out += ',') += column.Name;
  out += '\n';
}

void AppendFigureRow(std::string& out, long long row, const TAmountTexts& texts,
                     const double (&figures)[SlotCount]) {
  double amounts[AmountCount];
  for (int i = 0; i < AmountCount; ++i) amounts[i] = AmountFromText(texts[i]);
  AppendFigureRow(out, row, amounts, figures);
}

void AppendFigure(std::string& out, double x) {
  char text[FigureRoom];
  out.append(text, WriteFigure(text, x));
}

void AppendFigureRow(std::string& out, long long row, const double (&amounts)[AmountCount],
                     const double (&figures)[SlotCount]) {
  // Written into one buffer, then appended at once.
  char line[20 + (AmountCount + SlotCount) * (FigureRoom + 1) + 1];
  char* p = std::to_chars(line, line + 20, row).ptr;
  auto put = [&p](double number) {
    *p++ = ',';
    p = WriteFigure(p, number);
  };
  for (double number : amounts) put(number);
  for (double number : figures) put(number);
  *p++ = '\n';
  out.append(line, p);
}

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
