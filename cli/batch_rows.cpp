#include "cli/batch_rows.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "cli/amount_fields.h"
#include "cli/terminal_text.h"

namespace {

// The common row: five fields of one to seven ASCII digits each. TakeAmounts takes such
// a row as it stands (no blanks to trim, no full-width forms) and accepts it (a value
// of at most 9,999,999); this finds that out, and the values, eight bytes a field at
// once, with no branch on a field's length or bytes. False for any other row.
bool TakeDigitRow(const TCsvRecord& record, TAmountTexts& texts, double (&amounts)[AmountCount]) {
  constexpr std::uint64_t Ones = 0x0101010101010101ull, High = 0x80 * Ones;
  static_assert(CsvFieldRoom >= 8 && AmountTextSize == 8);
  static_assert(std::endian::native == std::endian::little, "a field's first byte is the word's lowest");
  if (record.FieldCount != AmountCount) return false;
  std::uint64_t bad = 0;
  for (int i = 0; i < AmountCount; ++i) {
    unsigned length = record.Lengths[i];
    bad |= length - 1u >= 7u;  // none, or more than seven
    length &= 7;
    std::uint64_t kept = (1ull << (8 * length)) - 1;  // the field's bytes; the zero after them
    std::uint64_t word;
    std::memcpy(&word, record.Fields[i], 8);
    word &= kept;
    // A byte from "0" to "9" has its high bit clear in itself, in itself + 0x46 and in
    // itself - 0x30; any other byte sets it in one of them.
    bad |= (word | (word + (0x46 * Ones & kept)) | (word - (0x30 * Ones & kept))) & High;
    std::memcpy(texts[i], &word, 8);
    // The digits' values, the first in the lowest byte, moved up so that eight digits
    // stand with leading zeros; then pairs, fours and the eight combined at once.
    std::uint64_t digits = (word - (0x30 * Ones & kept)) << (8 * (8 - length) & 63);
    digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFull;
    digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFFull;
    digits = (digits * 10000 + (digits >> 32)) & 0xFFFFFFFFull;
    amounts[i] = (double)digits;
  }
  return bad == 0;
}

}  // namespace

bool TakeRecord(const TCsvRecord& record, TAmountTexts& texts, double (&amounts)[AmountCount], std::string& refusal) {
  if (TakeDigitRow(record, texts, amounts)) return true;
  if (record.FieldCount != AmountCount) {
    refusal = "expected 5 fields, found " + std::to_string(record.FieldCount);
    return false;
  }
  std::string_view fields[AmountCount];
  for (int i = 0; i < AmountCount; ++i) fields[i] = record.Field(i);
  if (const char* message = TakeAmounts(fields, texts)) {
    refusal = Cp932ToTerminal(message);
    return false;
  }
  for (int i = 0; i < AmountCount; ++i) amounts[i] = AmountFromText(texts[i]);
  return true;
}
