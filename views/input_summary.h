// The five amounts as the input summary "入力情報" words them: one line per amount, its
// label and its text as typed.
#pragma once
#include <string>

#include "engine/amounts.h"

// The line of amount i: its label ("総所得金額 = ", "譲渡収入　 = ", ...: 13 bytes each,
// so the equals signs line up) and its text.
std::string SummaryLine(const TAmountTexts& amounts, int i);
