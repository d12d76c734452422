// The five amounts of a scenario as texts, their numeric value and the input check.
// Pure C++: the window, the input dialog, the scenario codec and taxapp-cli all hold
// the amounts in this one form.
#pragma once
#include <cstdint>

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

// The input check: nullptr when all five texts are filled and each value lies within
// 0 to 9,999,999; otherwise the message to show: "全ての項目を入力してください" when a
// text is empty, else the name of the first amount out of range.
const char* CheckAmounts(const TAmountTexts& texts);
