// The results of taxapp-cli as text: the result table laid out like the window's, the
// figures as CSV and the CSV rows of the batch form. Every number of a CSV is in its
// shortest text that reads back as the same double. The table and the slot CSV are
// CP932 like the sheet's labels; the caller converts.
#pragma once
#include <string>

#include "engine/amounts.h"
#include "engine/result_sheet.h"

// The 15 lines of the window's table, each ended by "\n": the heading, the short-term
// and the long-term block. A byte takes one column, as it takes one 8-pixel cell in the
// window; the numbers end under the last column of "現　状" and of "目　標".
std::string ResultTableText(const TResultSheet& sheet);

// "slot,text,figure", then one line per slot: the slot, its text and its figure as
// AppendFigure writes it, so that it reads back as the same double.
std::string ResultCsv(const TResultSheet& sheet, const double (&figures)[SlotCount]);

// Appends x as std::to_chars writes its shortest round trip in fixed notation: no
// exponent, a whole number without a fraction ("20000", "2387546.35", "-0.5"). A
// number whose fixed text would take more than 40 bytes (no figure of the engine)
// takes the shortest form with an exponent.
void AppendFigure(std::string& out, double x);

// The batch form's and "--csv --header"'s rows: their header, "row", the five amounts'
// columns, then the 22 slots' columns, ended by "\n".
void AppendFigureHeader(std::string& out);

// One row: the row number, the value of each amount text, the figures; ended by "\n".
void AppendFigureRow(std::string& out, long long row, const TAmountTexts& texts,
                     const double (&figures)[SlotCount]);
// The same from the amounts' values (whole numbers, as AmountFromText gives them).
void AppendFigureRow(std::string& out, long long row, const double (&amounts)[AmountCount],
                     const double (&figures)[SlotCount]);
