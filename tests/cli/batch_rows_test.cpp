// A batch row's check: the same texts, values and messages as the input dialog's check
// through TakeAmounts, also where the batch form takes a row of plain digits its own way.
#include <gtest/gtest.h>

#include <string>

#include "cli/amount_fields.h"
#include "platform/unicode.h"
#include "resources/amount_texts.h"

namespace {

// Turns one line of CSV into its single record, which both tests then pass to TakeRecord. The
// first test puts each text in each of the fields in turn and holds TakeRecord to what TakeAmounts
// gives for the same fields; the second fixes the refusals for a wrong field count and an unclosed
// quote.
TCsvRecord RecordOf(const std::string& line) {
  TCsvRecord record{};
  int records = 0;
  TCsvReader reader;
  auto take = [&](const TCsvRecord& r) {
    record = r;
    ++records;
  };
  reader.Feed(line.data(), line.size(), take);
  // Input may end inside a record, as in 1,2,3,4,"5 with no line end, so the count is checked only
  // after this call.
  reader.Finish(take);
  EXPECT_EQ(records, 1) << line;
  return record;
}

TEST(BatchRows, TakenAsTakeAmountsTakesThem) {
  // The edges of a digit test: "/" and ":" stand just before "0" and just after "9" in ASCII, and
  // the explicit length 3 keeps the zero byte inside its text.
  const std::string texts[] = {"0", "7", "42", "9999999", "0000000", "0012345", "1234567", "12345678",
                               "99999999", "", " ", "+5", "-0", "-1", " 12", "12 ", "1 2", "12a", "a12",
                               "/", ":", "0x1", "1.5", "\x7f", "\xef\xbc\x91\xef\xbc\x92",  // "１２"
                               "\xff", "1\xff", std::string("1\0" "2", 3), "123456789012345678901234"};
  for (const std::string& text : texts)
    for (int place = 0; place < AmountCount; ++place) {
      std::string line;
      std::string_view fields[AmountCount];
      std::string others[AmountCount];
      for (int i = 0; i < AmountCount; ++i) {
        // The other fields differ (1, 1001, 2001, 3001, 4001), so a value landing in the wrong
        // field shows.
        others[i] = i == place ? text : std::to_string(1000 * i + 1);
        // A view into others, which must stay unchanged until the last use of fields.
        fields[i] = others[i];
        // Quoted, so that every byte (also a comma or a line end) is the field's.
        line += (i ? ",\"" : "\"") + others[i] + "\"";
      }
      TAmountTexts expected, got;
      TAmountCheck check = TakeAmounts(fields, expected);
      const char* message = AmountCheckMessage(check);
      TCsvRecord record = RecordOf(line + "\n");
      double amounts[AmountCount];
      std::string refusal;
      bool taken = TakeRecord(record, got, amounts, refusal);
      std::string where = "\"" + text + "\" in field " + std::to_string(place);
      ASSERT_EQ(taken, message == nullptr) << where;
      if (!taken) {
        EXPECT_EQ(refusal, AmountRefusal(check, fields[check.Field])) << where;
        continue;
      }
      for (int i = 0; i < AmountCount; ++i) {
        EXPECT_STREQ(got[i], expected[i]) << where;
        EXPECT_EQ(amounts[i], AmountFromText(expected[i])) << where;
      }
    }
}

// An open quote outranks the count: 1,2,"3,4,5 has only three fields, since the quote takes in the
// later commas, yet the quote is what is told.
TEST(BatchRows, OtherThanFiveFieldsOrAnOpenQuoteAreTold) {
  struct Case {
    const char* Line;
    const char* Refusal;
  } cases[] = {
      {"1,2,3,4\n", "expected 5 fields, found 4"},
      {"1\n", "expected 5 fields, found 1"},
      {"1,2,3,4,5,6\n", "expected 5 fields, found more than 5"},
      {"1,2,3,4,5,6,7,8\n", "expected 5 fields, found more than 5"},
      {"1,2,\"3,4,5\n", "a quoted field is not closed"},
      {"1,2,3,4,\"5", "a quoted field is not closed"},
  };
  for (const Case& c : cases) {
    TCsvRecord record = RecordOf(c.Line);
    TAmountTexts texts;
    double amounts[AmountCount];
    std::string refusal;
    EXPECT_FALSE(TakeRecord(record, texts, amounts, refusal)) << c.Line;
    EXPECT_EQ(refusal, c.Refusal);
  }
}

}  // namespace
