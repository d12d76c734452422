// Inside the platform layer: a page on any Qt paint device (a printer, a PDF writer, an
// image in the tests).
#pragma once
#include <QPainter>

#include "platform/page.h"

struct PageContext {
  QPainter* Painter;
  int Width, Height;  // the printable area, in device units
};

// Draws one page on a painter that is active on a paged device or an image.
void DrawPageOn(QPainter& painter, int width, int height, const TPageDraw& draw);
