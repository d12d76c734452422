// The client area's picture on a surface of its own, as a paint after the results
// command leaves it in the window.
#include "views/picture.h"

#include "platform/gdi.h"
#include "views/graph.h"
#include "views/result_table.h"

void DrawClientPicture(HDC dc, const TResultSheet& sheet) {
  DrawResultTable(dc, 0, sheet);
  DrawGraph(dc, 0, sheet);
}

bool EncodeClientPicture(const TResultSheet& sheet, int scale, std::string& png) {
  TSurface surface(ClientWidth, ClientHeight);
  surface.Fill(SystemWindowColor);  // the window class's background
  HDC dc = surface.GetDC();
  DrawClientPicture(dc, sheet);
  surface.ReleaseDC(dc);
  return surface.EncodePng(png, scale);
}
