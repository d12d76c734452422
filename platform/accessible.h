// Assistive technology: what a screen reader is told about a window's client area.
#pragma once
#include "types.h"

// Tells assistive technology that the table and the description the window's owner
// gives of its client area (TWindow::DescribeClient) have changed.
void ClientTableChanged(HWND window);
