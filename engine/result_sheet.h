// The results as the window keeps them: one text per figure, with its length and its
// offset within a column of seven 8-pixel cells.
#pragma once
#include <cstdint>

// The 22 slots of the sheet, in slot order: the current case ("現　状") short-term and
// long-term, then the target ("目　標") short-term and long-term. Expenses and the
// desired net amount stand in several blocks, so each block names its own slot.
enum TSlot : int {
  SlotShortGain,
  SlotShortProceeds,
  SlotShortExpenses,
  SlotShortTax,
  SlotShortNet,
  SlotLongGain,
  SlotLongProceeds,
  SlotLongExpenses,
  SlotLongTax,
  SlotLongNet,
  SlotShortTargetGain,
  SlotShortTargetProceeds,
  SlotShortTargetExpenses,
  SlotShortTargetTax,
  SlotShortTargetNet,
  SlotShortDesiredNet,
  SlotLongTargetGain,
  SlotLongTargetProceeds,
  SlotLongTargetExpenses,
  SlotLongTargetTax,
  SlotLongTargetNet,
  SlotLongDesiredNet,
  SlotCount
};
static_assert(SlotCount == 22);

// Whether a table holds one entry per slot in slot order, each naming its Slot.
template <class Entry, int N>
constexpr bool OnePerSlotInOrder(const Entry (&table)[N]) {
  if (N != SlotCount) return false;
  for (int slot = 0; slot < SlotCount; ++slot)
    if (table[slot].Slot != slot) return false;
  return true;
}
// Room for a sign, 8 digits and the terminating zero: the largest figures that checked
// inputs give have 8 digits, and losses and savings are negative.
constexpr int SheetTextSize = 10;

struct TResultSheet {
  char Texts[SlotCount][SheetTextSize];
  std::int16_t Lengths[SlotCount];
  std::int16_t Offsets[SlotCount];
};

// A figure's magnitude rounded to the nearest whole number (halves to even), in
// digits, with "-" before them when the figure is negative and rounds to something
// other than 0 (a loss, or a tax that is a saving). Never empty; magnitudes beyond 8
// digits are written as 99999999.
void FigureToText(double figure, char (&text)[SheetTextSize]);

// Fills all 22 texts, lengths and offsets from the figures in slot order.
void FillResultSheet(TResultSheet& sheet, const double (&figures)[SlotCount]);
