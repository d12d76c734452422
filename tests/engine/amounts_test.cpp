#include <gtest/gtest.h>

#include <cstring>

#include "engine/amounts.h"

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

// Runs the check on five texts.
const char* Check(const char* a, const char* b, const char* c, const char* d, const char* e) {
  char texts[AmountCount][AmountTextSize] = {};
  const char* in[] = {a, b, c, d, e};
  for (int i = 0; i < AmountCount; ++i) std::strncpy(texts[i], in[i], AmountTextSize - 1);
  return CheckAmounts(texts);
}

TEST(CheckAmounts, CompletenessFirstThenFirstFieldOutOfRange) {
  struct {
    const char* Texts[5];
    const char* Message;  // nullptr: accepted
  } cases[] = {
      {{"1", "2", "3", "4", "5"}, nullptr},
      {{"0", "0", "0", "0", "9999999"}, nullptr},
      {{" ", "abc", "12x", "+7", "1,000"}, nullptr},
      {{" +99", "-0", "x", "1000", "20000"}, nullptr},
      {{"", "2", "3", "4", "5"}, "全ての項目を入力してください"},
      {{"-1", "2", "3", "4", ""}, "全ての項目を入力してください"},
      {{"-1", "2", "3", "4", "5"}, "総所得金額"},
      {{"1", "-2", "3", "-4", "5"}, "譲渡収入"},
      {{"1", "2", "3", "-4", "5"}, "譲渡費用"},
      {{"1", "2", "-3", "4", "5"}, "取得費"},
      {{"1", "2", "3", "4", "-5"}, "希望手取額"},
  };
  for (const auto& c : cases) {
    const char* message = Check(c.Texts[0], c.Texts[1], c.Texts[2], c.Texts[3], c.Texts[4]);
    if (!c.Message)
      EXPECT_EQ(message, nullptr);
    else
      EXPECT_STREQ(message, c.Message);
  }
}

}  // namespace
