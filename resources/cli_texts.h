// taxapp-cli's own texts (CP932): its help, the line that follows a usage error and the
// CSV columns of the figures.
#pragma once
#include <string>

#include "engine/result_sheet.h"

// The help, its Japanese half and then its English one, with the amounts' names and
// words as amount_texts holds them.
std::string CliHelpText();

// "taxapp-cli: 使い方 / usage: ...", ended by "\n".
std::string CliUsageLine();

// The batch form's columns of the 22 figures, in slot order: "short_gain", ...,
// "long_desired_net".
struct TSlotColumn {
  TSlot Slot;
  const char* Name;
};
extern const TSlotColumn SlotColumns[SlotCount];
