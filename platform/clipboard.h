// The desktop's clipboard: a table of texts and a window's picture.
#pragma once
#include "text_table.h"
#include "types.h"

// Puts the table on the clipboard as text/plain (UTF-8, cells separated by tabs, each
// row ended by a line feed) and as text/html (one <table> of the same cells).
void SetClipboardTable(const TTextTable& table);
// Puts the top-left width x height pixels of the window's client surface, as the
// window shows them now, on the clipboard as an image.
void SetClipboardPicture(HWND window, int width, int height);
