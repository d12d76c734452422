// Every text the input check accepts, stored as the dialog stores it and written by the
// scenario codec, reads back as the same bytes in the same field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/amounts.h"
#include "files/scenario_codec.h"

namespace {

TEST(AcceptedAmounts, ComeBackFromTheFileUnchanged) {
  // Every text of up to 5 characters over blanks (including those that are separators
  // in the file), signs, digits and bytes an amount must not hold.
  const char alphabet[] = {' ', '\t', '\n', '\r', '+', '-', '0', '9', ',', 'a'};
  constexpr int Letters = sizeof alphabet;
  int accepted = 0;
  int index[5] = {};
  for (int length = 1; length <= 5; ++length) {
    std::fill(std::begin(index), std::end(index), 0);
    for (;;) {
      std::string text;
      for (int i = 0; i < length; ++i) text += alphabet[index[i]];
      int field = (int)(text.size() + (unsigned char)text[0]) % AmountCount;
      TAmountTexts texts = {"1", "2", "3", "4", "5"};
      std::strcpy(texts[field], text.c_str());
      if (CheckAmounts(texts).Fault == TAmountFault::None) {
        ++accepted;
        TrimAmountText(texts[field]);  // as the input dialog stores it
        char bytes[ScenarioMaxBytes];
        int size = EncodeScenario(texts, bytes);
        TAmountTexts read = {"x", "x", "x", "x", "x"};
        ASSERT_TRUE(DecodeScenario(bytes, (std::size_t)size, read));
        for (int i = 0; i < AmountCount; ++i) ASSERT_STREQ(read[i], texts[i]) << '"' << text << "\" field " << i;
      }
      int i = 0;
      while (i < length && ++index[i] == Letters) index[i++] = 0;
      if (i == length) break;
    }
  }
  EXPECT_GT(accepted, 1000) << "the alphabet reaches many accepted texts";
}

}  // namespace
