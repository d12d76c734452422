#include "cli/amount_fields.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/unicode.h"

namespace {

// Stored as the dialog stores an accepted text: without its blanks.
TAmountCheck CheckAndTrim(TAmountTexts& texts) {
  TAmountCheck check = CheckAmounts(texts);
  if (check.Fault == TAmountFault::None)
    for (auto& t : texts) TrimAmountText(t);
  return check;
}

}  // namespace

TAmountCheck TakeAmounts(const std::string_view (&fields)[AmountCount], TAmountTexts& texts) {
  for (int i = 0; i < AmountCount; ++i) {
    // Bytes from 1 to 127 only are the same text in CP932, which the full-width forms
    // leave as it is: taken without a conversion.
    std::string text(fields[i]);
    bool cp932 = std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c - 1u < 0x7Fu; });
    if (!cp932) {
      text.clear();
      cp932 = fields[i].find('\0') == std::string_view::npos && Utf8ToCp932(fields[i], text);
      // Full-width digits, signs and spaces become ASCII as the dialog's edits take them.
      if (cp932) text = NormalizeAmountText(text);
    }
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

TAmountCheck CheckFileAmounts(TAmountTexts& texts) {
  for (auto& t : texts) {
    std::string text = NormalizeAmountText(t);  // never longer than the text it comes from
    std::memcpy(t, text.c_str(), text.size() + 1);
  }
  return CheckAndTrim(texts);
}
