#include "cli/result_text.h"

#include <cstdio>

namespace {

// The table's columns in bytes from the labels' left edge (x 20, 8 pixels a byte): the
// heading's "現　状" ends at x 212, its "目　標" at x 292. The window ends its numbers
// at x 214 and 296, inside the same cells.
constexpr int CurrentEnd = (212 - 20) / 8;
constexpr int TargetEnd = (292 - 20) / 8;

struct TLine {
  const char* Label;
  int CurrentSlot;  // -1: no number
  int TargetSlot;
};

const TLine Lines[] = {
    {"単位：千円　　　　現　状　　目　標", -1, -1},
    {"短期譲渡の場合", -1, -1},
    {"　譲渡所得金額", 0, 10},
    {"　譲渡収入", 1, 11},
    {"　譲渡費用", 2, 12},
    {"　譲渡税額", 3, 13},
    {"　税引後手取額", 4, 14},
    {"　希望手取額", -1, 15},
    {"長期譲渡の場合", -1, -1},
    {"　譲渡所得金額", 5, 16},
    {"　譲渡収入", 6, 17},
    {"　譲渡費用", 7, 18},
    {"　譲渡税額", 8, 19},
    {"　税引後手取額", 9, 20},
    {"　希望手取額", -1, 21},
};

// Puts the slot's text so that it ends just before column `end`.
void PutNumber(std::string& line, const TResultSheet& sheet, int slot, int end) {
  int length = sheet.Lengths[slot];
  int start = end - length;
  if (line.size() < (std::size_t)start) line.append((std::size_t)start - line.size(), ' ');
  line.append(sheet.Texts[slot], (std::size_t)length);
}

}  // namespace

std::string ResultTableText(const TResultSheet& sheet) {
  std::string text;
  for (const TLine& l : Lines) {
    std::string line = l.Label;
    if (l.CurrentSlot >= 0) PutNumber(line, sheet, l.CurrentSlot, CurrentEnd);
    if (l.TargetSlot >= 0) PutNumber(line, sheet, l.TargetSlot, TargetEnd);
    text += line;
    text += '\n';
  }
  return text;
}

std::string ResultCsv(const TResultSheet& sheet, const double (&figures)[SlotCount]) {
  std::string text = "slot,text,figure\n";
  for (int slot = 0; slot < SlotCount; ++slot) {
    char line[64];
    std::snprintf(line, sizeof line, "%d,%s,%.17g\n", slot, sheet.Texts[slot], figures[slot]);
    text += line;
  }
  return text;
}
