#include "cli/amount_fields.h"

#include <cstring>
#include <string>

#include "cli/terminal_text.h"

const char* TakeAmounts(const std::string_view (&fields)[AmountCount], TAmountTexts& texts) {
  std::string text;
  for (int i = 0; i < AmountCount; ++i) {
    bool fits = fields[i].find('\0') == std::string_view::npos &&
                TerminalToCp932(fields[i], text) && text.size() < AmountTextSize;
    // "-1" stands for a text the dialog could not hold: the check then names this
    // amount in its turn, after the test for empty texts.
    if (!fits) text = "-1";
    std::memcpy(texts[i], text.c_str(), text.size() + 1);
  }
  return CheckAmounts(texts);
}
