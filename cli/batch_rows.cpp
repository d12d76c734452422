#include "cli/batch_rows.h"

#include <charconv>
#include <cstring>

#include "cli/amount_fields.h"
#include "platform/unicode.h"
#include "resources/amount_texts.h"

namespace {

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

bool TakeRecord(const TCsvRecord& record, TAmountTexts& texts, double (&amounts)[AmountCount], std::string& refusal) {
  if (TakeDigitRow(record, texts, amounts)) return true;
  if (record.FieldCount != AmountCount) {
    refusal = "expected 5 fields, found " +
              (record.FieldCount == CsvMoreFields ? "more than 5" : std::to_string(record.FieldCount));
    return false;
  }
  std::string_view fields[AmountCount];
  for (int i = 0; i < AmountCount; ++i) fields[i] = record.Field(i);
  TAmountCheck check = TakeAmounts(fields, texts);
  if (check.Fault != TAmountFault::None) {
    refusal = Cp932ToUtf8(AmountCheckMessage(check));
    return false;
  }
  for (int i = 0; i < AmountCount; ++i) amounts[i] = AmountFromText(texts[i]);
  return true;
}
