#include "cli/figure_rows.h"

#include "resources/amount_texts.h"
#include "resources/cli_texts.h"

#include <charconv>
#include <cmath>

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
