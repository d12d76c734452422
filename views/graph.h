// The comparison graph: the framed blue panel at the right of the client area with the
// proceeds and the taxes of the sale as entered, short-term and long-term, as bars.
#pragma once
#include <cstdint>
#include <string>

#include "engine/result_sheet.h"
#include "platform/types.h"

// Draws the frame, the axis, the captions and then the bars, or nothing at all while
// noResults is non-zero. Leaves the context with its previous brush and pen, opaque
// background mode, blue background and white text; creates no object that outlives
// the call.
void DrawGraph(HDC dc, std::int16_t noResults, const TResultSheet& sheet);

// Draws the four bars from the proceeds and the taxes of the current case in the sheet, in the frame whose left
// and top edges are given. Leaves the context's brush as it was.
void DrawGraphBars(HDC dc, const TResultSheet& sheet, std::int16_t left, std::int16_t top);

// The graph in words, from the texts it reads and its own captions: "譲渡収入 短期 P
// 長期 Q、譲渡税額 短期 S 長期 G".
std::string GraphDescription(const TResultSheet& sheet);

// Where the graph stands in the client area: its frame.
RECT GraphPlace();

// x rounded to a whole number, halves away from zero; values beyond the 32-bit range
// give its nearest end.
std::int32_t RoundHalfAway(double x);
