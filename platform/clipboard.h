// The desktop's clipboard: a table of texts and a window's picture.
#pragma once
#include "text_table.h"
#include "types.h"

// Puts the table on the clipboard as text/plain (UTF-8, cells separated by tabs, each
// row ended by a line feed) and as text/html (one <table> of the same cells).
void SetClipboardTable(const TTextTable& table);
// Puts the window's client picture, width x height pixels at the drawing's own
// resolution whatever the monitor's DPI, on the clipboard as an image: the retained
// client surface as the window shows it now, where the backend keeps one, else the
// window's paint drawn into a bitmap of its own (never read from the screen).
void SetClipboardPicture(HWND window, int width, int height);
