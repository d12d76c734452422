// A printed page: text set in IPA Gothic, pictures drawn through a device context and
// enlarged by a whole number without smoothing, so every pixel stays a sharp square.
// Coordinates are device units of the page, origin at the top-left corner of its
// printable area.
#pragma once
#include <functional>

#include "types.h"

struct PageContext;
using HPAGE = PageContext*;
// Draws the whole page.
using TPageDraw = std::function<void(HPAGE page)>;

int PageWidth(HPAGE page);   // of the printable area
int PageHeight(HPAGE page);  // of the printable area
// The height of a line and the width of a CP932 text in the page font at a size in points.
int PageLineHeight(HPAGE page, int points);
int PageTextWidth(HPAGE page, const char* text, int points);
// Draws a CP932 text with the top-left corner of its line at (x, y), in black.
void PageTextOut(HPAGE page, int x, int y, const char* text, int points);
// Draws a picture of width x height pixels, made by `draw` on a fresh context over the
// system window colour, with its top-left corner at (x, y) and each pixel enlarged to
// scale x scale device units.
void PagePicture(HPAGE page, int x, int y, int width, int height, int scale,
                 const std::function<void(HDC dc)>& draw);
