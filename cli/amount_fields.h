// Five amounts typed on the command line or in a batch row, taken as the input dialog
// takes and checks them.
#pragma once
#include <string>
#include <string_view>

#include "cli/csv_records.h"
#include "engine/amounts.h"

// The five UTF-8 texts into the amount texts as the dialog's edits take them (full-width
// digits, signs and spaces as ASCII), then the dialog's check. A text the dialog could
// not hold fails the check: a character CP932 lacks (or a zero byte) as no amount, more
// than 7 bytes as a value out of range. Returns the check's outcome.
TAmountCheck TakeAmounts(const std::string_view (&fields)[AmountCount], TAmountTexts& texts);

// The texts of a scenario file as the dialog would take them when it opens on them:
// full-width forms as ASCII, then the check. Returns the check's outcome.
TAmountCheck CheckFileAmounts(TAmountTexts& texts);

// A batch row's CSV record: true when it is five amounts the dialog accepts; texts then
// holds them as TakeAmounts gives them, amounts their values. Otherwise refusal is what
// to tell (UTF-8): the dialog's message, or the count of fields when it is not five.
bool TakeRecord(const TCsvRecord& record, TAmountTexts& texts, double (&amounts)[AmountCount], std::string& refusal);
