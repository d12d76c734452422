// The figures of one scenario as a CSV row with named columns: the row number, the
// five amounts, then the 22 figures in slot order with 17 significant digits (the
// numbers of "--csv"). The batch form and "--csv --header" write this form.
#pragma once
#include <string>

#include "engine/amounts.h"
#include "engine/result_sheet.h"

// "row", the five amounts' columns, then the 22 slots' columns, ended by "\n".
void AppendFigureHeader(std::string& out);

// One row: the row number, the value of each amount text, the figures; ended by "\n".
void AppendFigureRow(std::string& out, long long row, const TAmountTexts& texts,
                     const double (&figures)[SlotCount]);
// The same from the amounts' values (whole numbers, as AmountFromText gives them).
void AppendFigureRow(std::string& out, long long row, const double (&amounts)[AmountCount],
                     const double (&figures)[SlotCount]);

// The numbers a row's writer takes at once: 8 in AVX-512's lanes, or 1.
int FigureRowLanes();
