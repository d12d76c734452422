// The report page of a scenario, for the printer, a PDF file of the window and
// taxapp-cli alike: one drawing, so every road gives the same page.
#pragma once
#include <ctime>

#include "engine/amounts.h"
#include "engine/result_sheet.h"
#include "engine/rule_set.h"
#include "platform/page.h"

// Draws, from the top of the printable area: the heading (caption at the left, date at
// the right, on a line of its own below when the two do not fit side by side; a caption
// wider than the page shortened with "…"), the rule set the sheet was computed by with
// the sales it covers (and, for a later law, a line of what it leaves out), the five
// amounts as the input summary words them, the client
// picture of the sheet enlarged by the largest whole number that fits the printable
// width (and leaves room for the rest of the page), and the result table as text,
// 15 rows of label, "現　状" and "目　標". Texts are CP932.
void DrawReportPage(HPAGE page, const char* caption, const char* date, const TAmountTexts& amounts,
                    const TResultSheet& sheet, TRules rules);

// The local date of a time as the heading shows it: "2025年6月1日".
constexpr int ReportDateSize = 32;
void FormatReportDate(std::time_t time, char (&text)[ReportDateSize]);
