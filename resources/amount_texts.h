// The five amounts' names and the input check's messages (CP932): the dialog shows
// them, and taxapp-cli and its batch form tell them.
#pragma once
#include "engine/amounts.h"

// "総所得金額", "譲渡収入", "取得費", "譲渡費用", "希望手取額" in record order.
extern const char* const AmountNames[AmountCount];

// The message of a check that failed: "全ての項目を入力してください" for an empty
// field, "<name>は数字で入力してください" for a text that is no amount, the field's name
// for a value out of range. nullptr when the check passed.
const char* AmountCheckMessage(const TAmountCheck& check);
