// The results of taxapp-cli as text: the result table laid out like the window's, and
// the figures as CSV. Both are CP932 like the sheet's labels; the caller converts.
#pragma once
#include <string>

#include "engine/result_sheet.h"

// The 15 lines of the window's table, each ended by "\n": the heading, the short-term
// and the long-term block. A byte takes one column, as it takes one 8-pixel cell in the
// window; the numbers end under the last column of "現　状" and of "目　標".
std::string ResultTableText(const TResultSheet& sheet);

// "slot,text,figure", then one line per slot: the slot, its text and its figure as
// AppendFigure writes it, so that it reads back as the same double.
std::string ResultCsv(const TResultSheet& sheet, const double (&figures)[SlotCount]);
