// The figures of one scenario as CSV: each number in its shortest text that reads back
// as the same double. A row with named columns (the row number, the five amounts, then
// the 22 figures in slot order) is what the batch form and "--csv --header" write.
#pragma once
#include <string>

#include "engine/amounts.h"
#include "engine/result_sheet.h"

// Appends x as std::to_chars writes its shortest round trip in fixed notation: no
// exponent, a whole number without a fraction ("20000", "2387546.35", "-0.5"). A
// number whose fixed text would take more than 40 bytes (no figure of the engine)
// takes the shortest form with an exponent.
void AppendFigure(std::string& out, double x);

// "row", the five amounts' columns, then the 22 slots' columns, ended by "\n".
void AppendFigureHeader(std::string& out);

// One row: the row number, the value of each amount text, the figures; ended by "\n".
void AppendFigureRow(std::string& out, long long row, const TAmountTexts& texts,
                     const double (&figures)[SlotCount]);
// The same from the amounts' values (whole numbers, as AmountFromText gives them).
void AppendFigureRow(std::string& out, long long row, const double (&amounts)[AmountCount],
                     const double (&figures)[SlotCount]);
