#include "cli/amount_fields.h"

#include <cstring>
#include <string>

#include "cli/terminal_text.h"

namespace {

// Stored as the dialog stores an accepted text: without its blanks.
const char* CheckAndTrim(TAmountTexts& texts) {
  const char* message = CheckAmounts(texts);
  if (!message)
    for (auto& t : texts) TrimAmountText(t);
  return message;
}

}  // namespace

const char* TakeAmounts(const std::string_view (&fields)[AmountCount], TAmountTexts& texts) {
  std::string text;
  for (int i = 0; i < AmountCount; ++i) {
    bool cp932 = fields[i].find('\0') == std::string_view::npos && TerminalToCp932(fields[i], text);
    // Full-width digits, signs and spaces become ASCII as the dialog's edits take them.
    if (cp932) text = NormalizeAmountText(text);
    // A text the dialog could not take stands as one the check refuses in its turn,
    // after the test for empty texts: a character CP932 lacks as a text that is no
    // amount, a text longer than the edit holds as a value out of range.
    if (!cp932)
      text = "x";
    else if (text.size() >= AmountTextSize)
      text = "-1";
    std::memcpy(texts[i], text.c_str(), text.size() + 1);
  }
  return CheckAndTrim(texts);
}

const char* CheckFileAmounts(TAmountTexts& texts) {
  for (auto& t : texts) {
    std::string text = NormalizeAmountText(t);  // never longer than the text it comes from
    std::memcpy(t, text.c_str(), text.size() + 1);
  }
  return CheckAndTrim(texts);
}
