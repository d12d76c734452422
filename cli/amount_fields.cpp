#include "cli/amount_fields.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

#include "platform/unicode.h"
#include "resources/amount_texts.h"

namespace {

// Stored as the dialog stores an accepted text: without its blanks.
TAmountCheck CheckAndTrim(TAmountTexts& texts) {
  TAmountCheck check = CheckAmounts(texts);
  if (check.Fault == TAmountFault::None)
    for (auto& t : texts) TrimAmountText(t);
  return check;
}

// The common row: five fields of one to seven ASCII digits each. TakeAmounts takes such
// a row as it stands (no blanks to trim, no full-width forms, no sign) and accepts it (a
// value of at most 9,999,999). False for any other row, which TakeAmounts then checks.
bool TakeDigitRow(const TCsvRecord& record, TAmountTexts& texts, double (&amounts)[AmountCount]) {
  if (record.FieldCount != AmountCount) return false;
  for (int i = 0; i < AmountCount; ++i) {
    std::string_view field = record.Field(i);
    if (field.empty() || field.size() >= AmountTextSize) return false;
    unsigned value = 0;
    const char* end = field.data() + field.size();
    if (std::from_chars(field.data(), end, value).ptr != end) return false;  // no digit, or not only digits
    std::memcpy(texts[i], field.data(), field.size());
    texts[i][field.size()] = 0;
    amounts[i] = value;
  }
  return true;
}

}  // namespace

bool EditText(std::string_view field, bool cp932, std::string& text) {
  text.assign(field);
  // Bytes from 1 to 127 only are the same text in CP932, which the full-width forms
  // leave as it is: taken without a conversion.
  if (std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c - 1u < 0x7Fu; })) return true;
  if (field.find('\0') != std::string_view::npos) return false;
  if (cp932) {
    std::string utf8;
    if (Cp932ToUtf8Prefix(field, utf8) != field.size()) return false;
  } else {
    text.clear();
    if (!Utf8ToCp932(field, text)) return false;
  }
  // Full-width digits, signs and spaces become ASCII as the dialog's edits take them.
  text = NormalizeAmountText(text);
  return true;
}

TAmountCheck TakeAmounts(const std::string_view (&fields)[AmountCount], TAmountTexts& texts, bool cp932) {
  for (int i = 0; i < AmountCount; ++i) {
    std::string text;
    // A text the dialog could not take stands as one the check refuses in its turn,
    // after the test for empty texts: a character CP932 lacks as a text that is no
    // amount, a text longer than the edit holds as a value out of range.
    if (!EditText(fields[i], cp932, text))
      text = "x";
    else if (text.size() >= AmountTextSize)
      text = "-1";
    std::memcpy(texts[i], text.c_str(), text.size() + 1);
  }
  return CheckAndTrim(texts);
}

std::string AmountRefusal(const TAmountCheck& check, std::string_view given, bool cp932) {
  if (check.Fault != TAmountFault::OutOfRange) return Cp932ToUtf8(AmountCheckMessage(check));
  std::string text;
  if (cp932)
    text = given;
  else
    Utf8ToCp932(given, text, "?");
  return Cp932ToUtf8(AmountRangeMessage(check.Field, text));
}

TAmountCheck CheckFileAmounts(TAmountTexts& texts) {
  for (auto& t : texts) {
    std::string text = NormalizeAmountText(t);  // never longer than the text it comes from
    std::memcpy(t, text.c_str(), text.size() + 1);
  }
  return CheckAndTrim(texts);
}

bool TakeRecord(const TCsvRecord& record, TAmountTexts& texts, double (&amounts)[AmountCount], std::string& refusal,
                bool cp932) {
  if (record.Unclosed) {
    refusal = "a quoted field is not closed";
    return false;
  }
  if (TakeDigitRow(record, texts, amounts)) return true;
  if (record.FieldCount != AmountCount) {
    refusal = "expected 5 fields, found " +
              (record.FieldCount == CsvMoreFields ? "more than 5" : std::to_string(record.FieldCount));
    return false;
  }
  std::string_view fields[AmountCount];
  for (int i = 0; i < AmountCount; ++i) fields[i] = record.Field(i);
  TAmountCheck check = TakeAmounts(fields, texts, cp932);
  if (check.Fault != TAmountFault::None) {
    refusal = AmountRefusal(check, fields[check.Field], cp932);
    return false;
  }
  for (int i = 0; i < AmountCount; ++i) amounts[i] = AmountFromText(texts[i]);
  return true;
}
