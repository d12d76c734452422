// One row of the batch form taken from its CSV record: the five fields checked as the
// input dialog checks them.
#pragma once
#include <string>

#include "cli/csv_records.h"
#include "engine/amounts.h"

// True when the record is five amounts the dialog accepts: texts then holds them as
// TakeAmounts gives them, amounts their values. Otherwise refusal is what to tell (UTF-8):
// the dialog's message, or the count of fields when it is not five.
bool TakeRecord(const TCsvRecord& record, TAmountTexts& texts, double (&amounts)[AmountCount], std::string& refusal);
