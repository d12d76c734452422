// Five amounts typed on the command line or in a batch row, taken as the input dialog
// takes and checks them.
#pragma once
#include <string>
#include <string_view>

#include "cli/csv_records.h"
#include "engine/amounts.h"

// A text as the dialog's edit would hold it (CP932, full-width digits, signs and spaces
// as ASCII) from a UTF-8 one, or from a CP932 one when cp932 is true. False when the
// edit could not hold it: a character CP932 lacks, a byte sequence that is no character
// or a zero byte.
bool EditText(std::string_view field, bool cp932, std::string& text);

// The five texts (UTF-8, or CP932 when cp932 is true) into the amount texts as the
// dialog's edits take them (EditText), then the dialog's check. A text the dialog could
// not hold fails the check: one EditText refuses as no amount, more than 7 bytes as a
// value out of range. Returns the check's outcome.
TAmountCheck TakeAmounts(const std::string_view (&fields)[AmountCount], TAmountTexts& texts, bool cp932 = false);

// What taxapp-cli tells of a failed check (UTF-8), given the failing field's text as it
// came (UTF-8, or CP932 when cp932 is true): the dialog's message, and for a value out
// of range the field's name, that text and the range.
std::string AmountRefusal(const TAmountCheck& check, std::string_view given, bool cp932 = false);

// The texts of a scenario file as the dialog would take them when it opens on them:
// full-width forms as ASCII, then the check. Returns the check's outcome.
TAmountCheck CheckFileAmounts(TAmountTexts& texts);

// A batch row's CSV record (UTF-8, or CP932 when cp932 is true): true when it is five
// amounts the dialog accepts; texts then holds them as TakeAmounts gives them, amounts
// their values. Otherwise refusal is what to tell (UTF-8): a quote not closed, the count
// of fields when it is not five, or AmountRefusal's text.
bool TakeRecord(const TCsvRecord& record, TAmountTexts& texts, double (&amounts)[AmountCount], std::string& refusal,
                bool cp932 = false);
