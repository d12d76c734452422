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
// Room for 8 digits and the terminating zero: inputs from a scenario file can give
// figures of 8 digits.
constexpr int SheetTextSize = 9;

struct TResultSheet {
  char Texts[SlotCount][SheetTextSize];
  std::int16_t Lengths[SlotCount];
  std::int16_t Offsets[SlotCount];
};

// The digits of a figure's magnitude rounded to the nearest whole number (halves to
// even), without sign. Never empty; never longer than SheetTextSize - 1 digits
// (magnitudes beyond 8 digits are written as 99999999).
void FigureToText(double figure, char (&text)[SheetTextSize]);

// Fills all 22 texts, lengths and offsets from the figures in slot order.
void FillResultSheet(TResultSheet& sheet, const double (&figures)[SlotCount]);
