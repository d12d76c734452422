// The result table: the blue panel at the left of the client area with the row labels
// and the 22 texts of the result sheet in the columns "現　状" and "目　標".
#pragma once
#include <cstdint>

#include "engine/result_sheet.h"
#include "platform/types.h"

// Draws the whole table on dc, or nothing at all while noResults is non-zero. Leaves
// the context with its previous brush, opaque background mode, blue background and
// black text; creates no object that outlives the call.
void DrawResultTable(HDC dc, std::int16_t noResults, const TResultSheet& sheet);
