// The main window's drawing operations: each passes the window's context and sheet to
// the drawing functions of the views.
#include "app/tax_window.h"
#include "platform/user.h"
#include "views/graph.h"
#include "views/result_table.h"

void TTaxWindow::DrawResultTable(HDC dc) { ::DrawResultTable(dc, NoResults, ResultSheet); }

void TTaxWindow::ShowResultTable() {
  HDC dc = GetDC(HWindow);
  DrawResultTable(dc);
  ReleaseDC(HWindow, dc);
}

void TTaxWindow::DrawGraph(HDC dc) { ::DrawGraph(dc, NoResults, ResultSheet); }

void TTaxWindow::ShowGraph() {
  HDC dc = GetDC(HWindow);
  DrawGraph(dc);
  ReleaseDC(HWindow, dc);
}
