// One page to the desktop's printer or to a PDF file. A PDF page is A4 portrait with
// the same margins as a printed page, so both are the same drawing.
#pragma once
#include <string>

#include "page.h"

enum class TPageResult { Cancelled, Done, Failed };

// The desktop's print dialog (it offers printing to a file where no printer is
// installed), then the page on the chosen printer, as a document of the title given
// (CP932; the printer's queue shows it, a PDF file holds it as its title). A file chosen
// there is written as SavePdfFile writes one; on Failed, shownPath holds that file's
// path as CP932 for a message (empty when a printer failed).
TPageResult PrintPage(HWND owner, const TPageDraw& draw, char* shownPath, int shownSize,
                      const char* title = nullptr);

// The page as the bytes of a one-page PDF file, A4 portrait with the margins of a
// printed page, the document's title the given one (CP932; none when null). Its text
// extracts as it was drawn, a space as a space. False when it cannot be drawn. Needs
// PlatformStart() or PlatformStartDrawing().
bool PagePdf(const TPageDraw& draw, std::string& pdf, const char* title = nullptr);

// The desktop's save dialog with the caption (CP932) and the filter "*.pdf", then the
// page written there as PagePdf draws it, with the document's title given, the file
// replaced as CrtSaveFile replaces one. On Failed, shownPath holds the chosen path as
// CP932 for a message (characters outside CP932 replaced).
TPageResult SavePdfAs(HWND owner, const char* caption, const TPageDraw& draw, char* shownPath, int shownSize,
                      const char* title = nullptr);
