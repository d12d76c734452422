// The five amounts of a scenario as texts, their numeric value and the input check.
// Pure C++: the window, the input dialog, the scenario codec and taxapp-cli all hold
// the amounts in this one form.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr int AmountCount = 5;
constexpr int AmountTextSize = 8;  // at most 7 bytes and a terminating zero

// The five amount texts in record order: total income, sale proceeds, acquisition
// cost, sale expenses, desired net amount. Each is CP932, zero-terminated.
using TAmountTexts = char[AmountCount][AmountTextSize];

// "総所得金額", "譲渡収入", "取得費", "譲渡費用", "希望手取額" in record order.
extern const char* const AmountNames[AmountCount];

// The value of a text: leading blanks, one optional sign, decimal digits up to the
// first other byte; no digits give 0.
std::int32_t AmountFromText(const char* text);

// A CP932 text as an amount is typed: the full-width digits "０"-"９", "＋", "－"
// (the one CP932 form of U+FF0D and U+2212) and the full-width space become the ASCII
// "0"-"9", "+", "-" and " "; every other character stays as it is, and a double-byte
// character is never split.
std::string NormalizeAmountText(std::string_view text);

// Removes the leading and trailing blanks of a zero-terminated text in place; an
// amount keeps its value.
void TrimAmountText(char* text);

// The input check: nullptr when every text is an amount from 0 to 9,999,999;
// otherwise the message to show. A text of blanks only counts as empty, and the
// completeness test comes first ("全ての項目を入力してください"); then each field in
// order is refused when it is not an amount ("<name>は数字で入力してください": an
// amount is blanks, at most one sign, one or more digits, then blanks only) or when
// its value is out of range (the field's name). *field, when given, receives the
// failing field: the first empty one for the completeness test.
const char* CheckAmounts(const TAmountTexts& texts, int* field = nullptr);
