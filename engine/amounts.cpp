#include "engine/amounts.h"

const char* const AmountNames[AmountCount] = {"総所得金額", "譲渡収入", "取得費", "譲渡費用",
                                              "希望手取額"};

std::int32_t AmountFromText(const char* text) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p == 0x20 || (*p >= 0x09 && *p <= 0x0D)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  // Unsigned arithmetic wraps like the 32-bit signed original and cannot trap.
  std::uint32_t value = 0;
  while (*p >= '0' && *p <= '9') value = value * 10u + (std::uint32_t)(*p++ - '0');
  if (negative) value = 0u - value;
  return (std::int32_t)value;
}

const char* CheckAmounts(const TAmountTexts& texts) {
  for (const auto& text : texts)
    if (text[0] == 0) return "全ての項目を入力してください";
  for (int i = 0; i < AmountCount; ++i) {
    std::int32_t value = AmountFromText(texts[i]);
    if (value < 0 || value > 9999999) return AmountNames[i];
  }
  return nullptr;
}
