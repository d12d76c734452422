// The five amounts of a scenario as texts, their numeric value and the input check.
// Pure C++: the window, the input dialog, the scenario codec and taxapp-cli all hold
// the amounts in this one form.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr int AmountCount = 5;
constexpr int AmountTextSize = 8;  // at most 7 bytes and a terminating zero
constexpr std::int32_t MinAmount = 0, MaxAmount = 9999999;  // the values the input check takes

// The five amount texts in record order: total income, sale proceeds, acquisition
// cost, sale expenses, desired net amount. Each is CP932, zero-terminated.
using TAmountTexts = char[AmountCount][AmountTextSize];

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

// A text of blanks only (space, tab, line feed, vertical tab, form feed, carriage
// return), and an amount's text: blanks, at most one sign, one or more digits, then
// blanks only.
bool IsBlankText(std::string_view text);
bool IsAmountText(std::string_view text);

// What the input check finds, in the order it tests: a field empty (blanks only count
// as empty; every field is tested for this first), then field by field one that is not
// an amount's text or whose value is out of MinAmount to MaxAmount. The texts to show for each live with
// the program's messages (resources/amount_texts.h).
enum class TAmountFault { None, Empty, NotANumber, OutOfRange };
struct TAmountCheck {
  TAmountFault Fault;
  int Field;  // the failing field (the first empty one for Empty); -1 for None
};

TAmountCheck CheckAmounts(const TAmountTexts& texts);
