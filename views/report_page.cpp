#include "views/report_page.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "cp932/bytes.h"
#include "views/input_summary.h"
#include "views/picture.h"
#include "views/result_cells.h"

namespace {

constexpr int HeadingPoints = 12;
constexpr int TextPoints = 10;
// The widest text of a number column: seven digits, as the sheet holds them.
const char WidestFigure[] = "9999999";
const char Ellipsis[] = "…";
// What stands between the caption and the date on one line.
const char HeadingGap[] = "　　";

// The text as it fits the width: whole, or as many of its first characters as fit with
// "…" after them (a double-byte character is never split).
std::string FittedText(HPAGE page, const char* text, int width, int points) {
  if (PageTextWidth(page, text, points) <= width) return text;
  std::string kept;
  for (const char* p = text; *p;) {
    int size = p[1] ? Cp932CharBytes((unsigned char)*p) : 1;
    std::string longer = kept + std::string(p, (std::size_t)size);
    if (PageTextWidth(page, (longer + Ellipsis).c_str(), points) > width) break;
    kept = longer;
    p += size;
  }
  return kept + Ellipsis;
}

}  // namespace

void DrawReportPage(HPAGE page, const char* caption, const char* date, const TAmountTexts& amounts,
                    const TResultSheet& sheet, TRules rules) {
  const int width = PageWidth(page);
  const int line = PageLineHeight(page, TextPoints);
  const int headingLine = PageLineHeight(page, HeadingPoints);
  int y = 0;
  // The caption at the left and the date at the right of one line while both fit with
  // room between them; else the date on a line of its own. A caption wider than the
  // page ends in "…".
  const std::string shownCaption = FittedText(page, caption, width, HeadingPoints);
  const int dateWidth = PageTextWidth(page, date, HeadingPoints);
  PageTextOut(page, 0, y, shownCaption.c_str(), HeadingPoints);
  if (PageTextWidth(page, (shownCaption + HeadingGap).c_str(), HeadingPoints) + dateWidth > width) y += headingLine;
  PageTextOut(page, width - dateWidth, y, date, HeadingPoints);
  y += headingLine;
  const TRuleSet& names = RuleSetOf(rules);
  PageTextOut(page, 0, y, names.Heading, TextPoints);
  y += line;
  if (names.LeftOut) {
    PageTextOut(page, 0, y, names.LeftOut, TextPoints);
    y += line;
  }
  y += line;

  for (int i = 0; i < AmountCount; ++i, y += line) PageTextOut(page, 0, y, SummaryLine(amounts, i).c_str(), TextPoints);
  y += line;

  // Whole-number enlargement only, so each pixel of the picture stays a sharp square.
  const TTextTable cells = ResultTableCells(sheet);
  const int room = PageHeight(page) - y - (cells.Rows() + 1) * line;
  const int scale = std::max(1, std::min(width / ClientWidth, room / ClientHeight));
  PagePicture(page, 0, y, ClientWidth, ClientHeight, scale, [&sheet](HDC dc) { DrawClientPicture(dc, sheet); });
  y += ClientHeight * scale + line;

  // The label column, then the two columns with their texts ending on the right edge.
  int labelWidth = 0;
  int columnWidth = PageTextWidth(page, WidestFigure, TextPoints);
  for (int row = 0; row < cells.Rows(); ++row) {
    labelWidth = std::max(labelWidth, PageTextWidth(page, cells.Cell(row, 0).c_str(), TextPoints));
    for (int column = 1; column < cells.Columns; ++column)
      columnWidth = std::max(columnWidth, PageTextWidth(page, cells.Cell(row, column).c_str(), TextPoints));
  }
  const int gap = PageTextWidth(page, "　　", TextPoints);
  for (int row = 0; row < cells.Rows(); ++row, y += line) {
    PageTextOut(page, 0, y, cells.Cell(row, 0).c_str(), TextPoints);
    for (int column = 1; column < cells.Columns; ++column) {
      const char* text = cells.Cell(row, column).c_str();
      int end = labelWidth + column * (gap + columnWidth);
      PageTextOut(page, end - PageTextWidth(page, text, TextPoints), y, text, TextPoints);
    }
  }
}

void FormatReportDate(std::time_t time, char (&text)[ReportDateSize]) {
  std::tm local{};
  localtime_r(&time, &local);
  std::snprintf(text, sizeof text, "%d年%d月%d日", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}
