// What a paste into an amount of the input dialog gives, the same on both backends: its
// text up to the first control character (a row of spreadsheet cells gives its first
// cell), turned half-width, in whole or not at all. What does not fit the edit's 7 bytes,
// or holds a character CP932 lacks, is refused with the beep, never cut.
#pragma once
#include <string_view>

struct TPasteCase {
  const char16_t* Before;
  bool Selected;  // the whole text selected, so that the paste replaces it; else the
                  // cursor stands before the text
  std::u16string_view Pasted;
  const char16_t* After;
  bool Beeps;
};

inline constexpr TPasteCase PasteCases[] = {
    {u"", false, u"5000\t30000", u"5000", true},  // two cells of a row, or 表をコピー's
    {u"", false, std::u16string_view(u"12\0" u"34", 5), u"12", true},
    {u"", false, u"12\n34", u"12", true},
    {u"", false, u"12\r\n", u"12", true},
    {u"", false, u"\t30000", u"", true},
    {u"", false, u"12345678", u"", true},
    {u"", false, u"30000000", u"", true},        // one byte too many: refused, not 3000000
    {u"", false, u"１２３４５６７８", u"", true},  // full-width digits count as they are entered
    {u"", false, u"１２３４５６７", u"1234567", false},
    {u"", false, u"５０００", u"5000", false},
    {u"", false, u"12345千", u"12345千", false},  // exactly 7 bytes
    {u"", false, u"123456千円", u"", true},
    {u"99", false, u"12345", u"1234599", false},  // exactly the room left, before the cursor's text
    {u"99", false, u"123456", u"99", true},
    {u"1234567", true, u"7654321", u"7654321", false},  // the selection's bytes are room
    {u"", false, u"1€2", u"", true},              // a character CP932 lacks
};
