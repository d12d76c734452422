#include "views/input_summary.h"

#include <cstring>
#include <string>

#include "resources/amount_texts.h"

namespace {

// "総所得金額 = ", "譲渡収入　 = ", ...: each name filled with full-width spaces to the
// longest name's 10 bytes, so the equals signs line up.
std::string Label(int i) {
  std::string label = AmountNames[i];
  while (label.size() < 10) label += "　";
  return label + " = ";
}

}  // namespace

std::string SummaryLine(const TAmountTexts& amounts, int i) {
  return Label(i) + std::string(amounts[i], strnlen(amounts[i], AmountTextSize));
}
