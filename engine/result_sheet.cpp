#include "engine/result_sheet.h"

#include <cmath>

void FigureToText(double figure, char (&text)[SheetTextSize]) {
  // The magnitude to the nearest whole number, halves to the even one (the default
  // rounding mode); what does not fit the room is written as the largest number that does.
  double whole = std::nearbyint(std::fabs(figure));
  constexpr double Largest = 99999999;
  if (!(whole <= Largest)) whole = Largest;
  unsigned long value = (unsigned long)whole;

  char digits[SheetTextSize];
  int count = 0;
  do {
    digits[count++] = (char)('0' + value % 10);
    value /= 10;
  } while (value != 0);
  int length = 0;
  if (figure < 0 && whole != 0) text[length++] = '-';  // -0 and -0.4 are written 0
  for (int i = 0; i < count; ++i) text[length++] = digits[count - 1 - i];
  text[length] = 0;
}

void FillResultSheet(TResultSheet& sheet, const double (&figures)[SlotCount]) {
  for (int slot = 0; slot < SlotCount; ++slot) FigureToText(figures[slot], sheet.Texts[slot]);
  for (int slot = 0; slot < SlotCount; ++slot) {
    std::int16_t length = 0;
    while (sheet.Texts[slot][length] != 0) ++length;
    sheet.Lengths[slot] = length;
    sheet.Offsets[slot] = (std::int16_t)((7 - length) * 8);
  }
}
