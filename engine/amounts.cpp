/*
 * Turns typed CP932 text into amounts: full-width forms become ASCII, blanks are trimmed, the form
 * is tested and the digits are read. CheckAmounts tests the form before it reads a value, because
 * AmountFromText reports no error and gives a number even for a text without digits. The functions
 * share no state.
 */
#include "engine/amounts.h"

#include <cstring>

#include "cp932/bytes.h"

namespace {

bool IsDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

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

}  // namespace

bool IsBlankText(std::string_view text) {
  for (char c : text)
    if (!Cp932IsBlank((unsigned char)c)) return false;
  return true;
}

bool IsAmountText(std::string_view text) {
  std::size_t i = 0, n = text.size();
  auto at = [&](std::size_t k) { return (unsigned char)text[k]; };
  while (i < n && Cp932IsBlank(at(i))) ++i;
  if (i < n && (at(i) == '+' || at(i) == '-')) ++i;
  // At least one digit must follow the sign directly, so "+" and "- 5" both fail.
  if (i == n || !IsDigit(at(i))) return false;
  while (i < n && IsDigit(at(i))) ++i;
  while (i < n && Cp932IsBlank(at(i))) ++i;
  return i == n;
}

std::int32_t AmountFromText(const char* text) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (Cp932IsBlank(*p)) ++p;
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
    // A lead byte with nothing after it is kept as a single byte.
    if (!Cp932IsLeadByte(lead) || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    // Taking the second byte here keeps it from being read as a character of its own: 82 50 82 4F
    // becomes "10".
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
  while (begin < end && Cp932IsBlank((unsigned char)text[begin])) ++begin;
  while (end > begin && Cp932IsBlank((unsigned char)text[end - 1])) --end;
  // The ranges may overlap, hence memmove; a text of blanks only has begin equal to end and
  // becomes empty.
  std::memmove(text, text + begin, end - begin);
  text[end - begin] = 0;
}

TAmountCheck CheckAmounts(const TAmountTexts& texts) {
  for (int i = 0; i < AmountCount; ++i)
    if (IsBlankText(texts[i])) return {TAmountFault::Empty, i};
  // A second pass, so that a blank fifth field is reported before a malformed first one.
  for (int i = 0; i < AmountCount; ++i) {
    if (!IsAmountText(texts[i])) return {TAmountFault::NotANumber, i};
    std::int32_t value = AmountFromText(texts[i]);
    // Seven bytes hold at most 9999999, so it is a negative text such as "-5" that falls outside
    // the range.
    if (value < MinAmount || value > MaxAmount) return {TAmountFault::OutOfRange, i};
  }
  return {TAmountFault::None, -1};
}
