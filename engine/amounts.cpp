#include "engine/amounts.h"

#include <array>
#include <cstring>

const char* const AmountNames[AmountCount] = {"総所得金額", "譲渡収入", "取得費", "譲渡費用",
                                              "希望手取額"};

namespace {

const char IncompleteMessage[] = "全ての項目を入力してください";
const char NotANumberSuffix[] = "は数字で入力してください";

// The blanks AmountFromText skips: space, tab, line feed, vertical tab, form feed,
// carriage return.
bool IsBlank(unsigned char byte) { return byte == 0x20 || (byte >= 0x09 && byte <= 0x0D); }
bool IsDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

// The full-width characters an input method gives for an amount, by their CP932 bytes.
struct FullWidthForm {
  unsigned char Lead, Trail;
  char Ascii;
};
constexpr FullWidthForm FullWidthForms[] = {
    {0x82, 0x4F, '0'}, {0x82, 0x50, '1'}, {0x82, 0x51, '2'}, {0x82, 0x52, '3'}, {0x82, 0x53, '4'},
    {0x82, 0x54, '5'}, {0x82, 0x55, '6'}, {0x82, 0x56, '7'}, {0x82, 0x57, '8'}, {0x82, 0x58, '9'},
    {0x81, 0x7B, '+'}, {0x81, 0x7C, '-'}, {0x81, 0x40, ' '},
};

// blanks, at most one sign, one or more digits, then blanks only
bool IsAmount(const char* text) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (IsBlank(*p)) ++p;
  if (*p == '+' || *p == '-') ++p;
  if (!IsDigit(*p)) return false;
  while (IsDigit(*p)) ++p;
  while (IsBlank(*p)) ++p;
  return *p == 0;
}

bool IsEmpty(const char* text) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (IsBlank(*p)) ++p;
  return *p == 0;
}

// "<name>は数字で入力してください" for each field, composed once.
const char* NotANumberMessage(int field) {
  static const std::array<std::string, AmountCount> messages = [] {
    std::array<std::string, AmountCount> m;
    for (int i = 0; i < AmountCount; ++i) m[(std::size_t)i] = std::string(AmountNames[i]) + NotANumberSuffix;
    return m;
  }();
  return messages[(std::size_t)field].c_str();
}

}  // namespace

std::int32_t AmountFromText(const char* text) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (IsBlank(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  // Unsigned arithmetic wraps like the 32-bit signed original and cannot trap.
  std::uint32_t value = 0;
  while (IsDigit(*p)) value = value * 10u + (std::uint32_t)(*p++ - '0');
  if (negative) value = 0u - value;
  return (std::int32_t)value;
}

std::string NormalizeAmountText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char lead = (unsigned char)text[i];
    if (!IsLeadByte(lead) || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    unsigned char trail = (unsigned char)text[++i];
    char ascii = 0;
    for (const auto& form : FullWidthForms)
      if (form.Lead == lead && form.Trail == trail) ascii = form.Ascii;
    if (ascii) {
      out += ascii;
    } else {
      out += (char)lead;
      out += (char)trail;
    }
  }
  return out;
}

void TrimAmountText(char* text) {
  std::size_t begin = 0, end = std::strlen(text);
  while (begin < end && IsBlank((unsigned char)text[begin])) ++begin;
  while (end > begin && IsBlank((unsigned char)text[end - 1])) --end;
  std::memmove(text, text + begin, end - begin);
  text[end - begin] = 0;
}

const char* CheckAmounts(const TAmountTexts& texts, int* field) {
  auto fail = [field](int i, const char* message) {
    if (field) *field = i;
    return message;
  };
  for (int i = 0; i < AmountCount; ++i)
    if (IsEmpty(texts[i])) return fail(i, IncompleteMessage);
  for (int i = 0; i < AmountCount; ++i) {
    if (!IsAmount(texts[i])) return fail(i, NotANumberMessage(i));
    std::int32_t value = AmountFromText(texts[i]);
    if (value < 0 || value > 9999999) return fail(i, AmountNames[i]);
  }
  return nullptr;
}
