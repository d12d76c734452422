// The five amounts' names and the input check's messages: the one place that holds
// them. The dialog's labels, the input summary, taxapp-cli's help and batch columns take
// them from here, and the build reads the English words for the man pages and the
// metainfo from amount_texts.cpp.
#pragma once
#include <string>
#include <string_view>

#include "engine/amounts.h"

// In record order: "総所得金額", "譲渡収入", "取得費", "譲渡費用", "希望手取額" (CP932).
extern const char* const AmountNames[AmountCount];
// In English: "total income", "sale proceeds", "acquisition cost", "sale expenses",
// "desired net amount".
extern const char* const AmountWords[AmountCount];
// The batch form's columns: "income", "proceeds", "acquisition_cost", "expenses",
// "desired_net".
extern const char* const AmountColumns[AmountCount];

// The message of a check that failed: "全ての項目を入力してください" for an empty
// field, "<name>は数字で入力してください" for a text that is no amount, the field's name
// for a value out of range. nullptr when the check passed.
const char* AmountCheckMessage(const TAmountCheck& check);

// taxapp-cli's message for a value out of range, which has no dialog's caption to stand
// under: the field's name, the text as given (CP932) and the range:
// "総所得金額「10000000」は 0 から 9999999 までで入力してください".
std::string AmountRangeMessage(int field, std::string_view given);
