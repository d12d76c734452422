// The batch form's input encoding: UTF-16 by its mark or the zero bytes of its first
// line, CP932 where the first bytes beyond ASCII are not UTF-8, the same however the
// input is cut into reads.
#include <gtest/gtest.h>

#include <string>

#include "cli/input_encoding.h"

namespace {

enum class TFound { Utf8OrOpen, Cp932, Utf16 };

TFound Found(const std::string& input, std::size_t cut) {
  TInputEncoding encoding;
  bool read = encoding.Look(input.data(), cut) && encoding.Look(input.data() + cut, input.size() - cut);
  encoding.End();
  if (!read) return encoding.Utf16() ? TFound::Utf16 : TFound::Utf8OrOpen;
  return encoding.Cp932() ? TFound::Cp932 : TFound::Utf8OrOpen;
}

TEST(InputEncoding, FoundFromTheFirstBytesHoweverTheyAreCut) {
  struct Case {
    std::string Input;
    TFound Encoding;
  } cases[] = {
      {"5000,30000,3000,1000,20000\n", TFound::Utf8OrOpen},
      {"\xEF\xBB\xBF" "5000\n", TFound::Utf8OrOpen},
      {"a\n\xE7\xB7\x8F,\xE6\x89\x80\n", TFound::Utf8OrOpen},  // "総,所" in UTF-8
      {"\x82\x54\x82\x4F,1\n", TFound::Cp932},             // "５０" in CP932
      {"1,2\n\x91\x8D\x8F\x8A\n", TFound::Cp932},           // "総所" in CP932
      {"\xE7\xB7", TFound::Cp932},                           // a UTF-8 character broken off at the end
      {"\xC0\x80\n", TFound::Cp932},                         // an overlong form
      {"\xED\xA0\x80\n", TFound::Cp932},                     // a surrogate
      {"\xFF\xFE" "5\0" "0\0", TFound::Utf16},
      {"\xFE\xFF\0" "5\0" "0", TFound::Utf16},
      {std::string("5\0" "0\0" ",\0", 6), TFound::Utf16},
      {std::string("\r\n\0" "5\0", 5), TFound::Utf16},
      {std::string("5000\n\0", 6), TFound::Utf8OrOpen},  // a zero byte past the first line: a bad field
  };
  for (const Case& c : cases)
    for (std::size_t cut = 0; cut <= c.Input.size(); ++cut)
      EXPECT_EQ(Found(c.Input, cut), c.Encoding) << testing::PrintToString(c.Input) << " cut at " << cut;
}

}  // namespace
