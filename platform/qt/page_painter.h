// A page on any Qt paint device (a printer, a PDF writer, an image in the tests), as
// page_painter.cpp draws it.
#pragma once
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <string>

#include "platform/page.h"

struct PageContext {
  QPainter* Painter;
  int Width, Height;  // the printable area, in device units
};

// Draws one page on a painter that is active on a paged device or an image.
void DrawPageOn(QPainter& painter, int width, int height, const TPageDraw& draw);

// A4 portrait with the margins of every report page, printed or PDF, so both are the
// same drawing.
QPageLayout ReportLayout();
// Draws the page on a printer or a PDF writer whose layout is set; false when the
// device cannot be painted on.
bool DrawPage(QPagedPaintDevice& device, const TPageDraw& draw);
// The page as the bytes of a one-page PDF file of the given layout, as PagePdf makes
// it with the report's own.
bool PagePdfOn(const QPageLayout& layout, const TPageDraw& draw, std::string& pdf, const char* title);
