// What tests reach of the drawing calls beyond the program's headers, on every backend:
// what a context holds, to prove that a drawing leaves it as it found it, and the
// drawing objects still alive. Of no backend's own types, so the tests of every backend
// include it.
#pragma once
#include "platform/types.h"

HGDIOBJ GetCurrentBrush(HDC dc);
HGDIOBJ GetCurrentPen(HDC dc);
int GetBkMode(HDC dc);
COLORREF GetBkColor(HDC dc);
COLORREF GetTextColor(HDC dc);

// The number of brushes and pens created and not yet deleted (stock objects excluded).
int LiveGdiObjects();
