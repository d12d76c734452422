#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/amounts.h"
#include "resources/amount_texts.h"
#include "tests/engine/typed_amounts.h"

namespace {

struct AmountCase {
  const char* Text;
  int Value;
};

TEST(AmountFromText, TypedTexts) {
  const AmountCase cases[] = {
      {"", 0},          {" ", 0},          {"0", 0},          {" 5", 5},
      {"+7", 7},        {"-3", -3},        {"- 5", 0},        {"12abc", 12},
      {"abc", 0},       {"1,000", 1},      {"9999999", 9999999}, {"１２３", 0},
      {"\t\n\v\f\r42", 42}, {"+-5", 0},    {"-999999", -999999}, {"007", 7},
      {"\x81\x40" "5", 0},  // a full-width space is no blank
  };
  for (const auto& c : cases) EXPECT_EQ(AmountFromText(c.Text), c.Value) << '"' << c.Text << '"';
}

TEST(NormalizeAmountText, FullWidthFormsBecomeAscii) {
  const struct {
    const char* In;
    const char* Out;
  } cases[] = {
      {"０１２３４５６７８９", "0123456789"},
      {"＋－　", "+- "},
      {"１，０００", "1，000"},        // the full-width comma is no amount character
      {"12abc", "12abc"},
      {"\x82\x4F\x82", "0\x82"},      // a lone lead byte at the end stays
      {"\x83\x5C\x82\x50", "\x83\x5C" "1"},  // "ソ" keeps its trail byte 0x5C
      {"\x88\x82\x50", "\x88\x82\x50"},  // 0x82 is a trail byte here, not the lead of "１"
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeAmountText(c.In), c.Out) << c.In;
}

// Runs the check on five texts; `field` gets the failing field.
const char* Check(const char* const (&in)[AmountCount], int* field) {
  char texts[AmountCount][AmountTextSize] = {};
  for (int i = 0; i < AmountCount; ++i) std::strncpy(texts[i], in[i], AmountTextSize - 1);
  TAmountCheck check = CheckAmounts(texts);
  *field = check.Field;
  EXPECT_EQ(check.Fault == TAmountFault::None, check.Field == -1);
  return AmountCheckMessage(check);
}

// Each typed text of the shared table in each field, the other fields "1": what is
// entered, what the check says, and what an accepted text is stored as.
TEST(CheckAmounts, TypedTextsInEveryField) {
  using typed_amounts::Outcome;
  for (const auto& c : typed_amounts::Cases) {
    std::string entered = NormalizeAmountText(c.Typed);
    EXPECT_EQ(entered, c.Entered) << c.Typed;
    for (int f = 0; f < AmountCount; ++f) {
      SCOPED_TRACE(testing::Message() << '"' << c.Typed << "\" in field " << f);
      const char* in[AmountCount] = {"1", "1", "1", "1", "1"};
      in[f] = entered.c_str();
      int field;
      const char* message = Check(in, &field);
      std::string name = AmountNames[f];
      switch (c.Check) {
        case Outcome::Accepted: {
          EXPECT_EQ(message, nullptr);
          char stored[AmountTextSize] = {};
          std::strncpy(stored, entered.c_str(), AmountTextSize - 1);
          TrimAmountText(stored);
          EXPECT_STREQ(stored, c.Stored);
          EXPECT_EQ(AmountFromText(stored), AmountFromText(entered.c_str())) << "trimming keeps the value";
          continue;
        }
        case Outcome::Empty: EXPECT_STREQ(message, "全ての項目を入力してください"); break;
        case Outcome::NotANumber: EXPECT_EQ(message ? message : "", name + "は数字で入力してください"); break;
        case Outcome::OutOfRange: EXPECT_EQ(message ? message : "", name); break;
      }
      EXPECT_EQ(field, f);
    }
  }
}

TEST(CheckAmounts, CompletenessFirstThenFirstFailingField) {
  struct {
    const char* Texts[5];
    const char* Message;  // nullptr: accepted
    int Field;
  } cases[] = {
      {{"1", "2", "3", "4", "5"}, nullptr, -1},
      {{"0", "0", "0", "0", "9999999"}, nullptr, -1},
      {{"", "2", "3", "4", "5"}, "全ての項目を入力してください", 0},
      {{"-1", "2", "3", "4", ""}, "全ての項目を入力してください", 4},
      {{"abc", "2", " ", "4", "5"}, "全ての項目を入力してください", 2},
      {{"-1", "2", "3", "4", "5"}, "総所得金額", 0},
      {{"1", "-2", "3", "-4", "5"}, "譲渡収入", 1},
      {{"1", "2", "3", "-4", "x"}, "譲渡費用", 3},
      {{"1", "2", "1,000", "-4", "5"}, "取得費は数字で入力してください", 2},
      {{"1", "2", "3", "4", "-5"}, "希望手取額", 4},
  };
  for (const auto& c : cases) {
    int field;
    const char* message = Check(c.Texts, &field);
    if (!c.Message)
      EXPECT_EQ(message, nullptr);
    else
      EXPECT_STREQ(message, c.Message);
    EXPECT_EQ(field, c.Field) << (c.Message ? c.Message : "accepted");
  }
}

}  // namespace
