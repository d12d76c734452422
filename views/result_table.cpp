// The result table, drawn from the result sheet as it stands: the panel is refilled
// first, so every drawing gives the same picture of the same sheet.
#include "views/result_table.h"

#include "views/result_table_layout.h"

#include "platform/gdi.h"
#include "views/colors.h"

namespace {


constexpr RECT Panel = {10, 10, 306, 330};
void DrawLabels(HDC dc, COLORREF color) {
  for (const TTableLabel& label : TableLabels)
    if (label.Color == color) TextOut(dc, LabelX, label.Y, label.Text, label.Bytes);
}

}  // namespace

void DrawResultTable(HDC dc, std::int16_t noResults, const TResultSheet& sheet) {
  if (noResults != 0) return;

  HBRUSH blue = CreateSolidBrush(Blue);
  HGDIOBJ previousBrush = SelectObject(dc, blue);
  FillRect(dc, &Panel, blue);
  SelectObject(dc, previousBrush);
  DeleteObject(blue);

  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, Blue);

  // The two block headings first, then the other labels in table order.
  SetTextColor(dc, Yellow);
  DrawLabels(dc, Yellow);
  SetTextColor(dc, White);
  DrawLabels(dc, White);

  // Each text ends on its column's right edge: the sheet's offset is (7 - length) x 8.
  for (int slot = 0; slot < SlotCount; ++slot)
    TextOut(dc, NumberPlaces[slot].Base + sheet.Offsets[slot], NumberPlaces[slot].Y, sheet.Texts[slot],
            sheet.Lengths[slot]);

  SetTextColor(dc, Black);
}
