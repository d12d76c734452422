// Texts a user types as an amount, what is stored of each, and what the check says,
// shared by the engine's, the input dialog's and taxapp-cli's tests. Texts are CP932
// bytes written as escapes, so the table reads the same under any execution character
// set.
#pragma once

namespace typed_amounts {

enum class Outcome {
  Accepted,
  Empty,       // "全ての項目を入力してください"
  NotANumber,  // "<name>は数字で入力してください"
  OutOfRange,  // the field's name
};

struct TypedAmount {
  const char* Typed;    // as typed (full-width forms as the input method gives them)
  const char* Entered;  // what the edit holds once it is typed
  Outcome Check;
  const char* Stored;   // what an accepted text is stored as; nullptr when refused
};

inline constexpr TypedAmount Cases[] = {
    {"", "", Outcome::Empty, nullptr},
    {" ", " ", Outcome::Empty, nullptr},
    {"   ", "   ", Outcome::Empty, nullptr},
    {"\x81\x40", " ", Outcome::Empty, nullptr},  // a full-width space is a blank once entered
    {"0", "0", Outcome::Accepted, "0"},
    {" 5", " 5", Outcome::Accepted, "5"},
    {"5  ", "5  ", Outcome::Accepted, "5"},
    {"+7", "+7", Outcome::Accepted, "+7"},
    {"-0", "-0", Outcome::Accepted, "-0"},
    {"007", "007", Outcome::Accepted, "007"},
    {"9999999", "9999999", Outcome::Accepted, "9999999"},
    {"\x82\x54\x82\x4F\x82\x4F\x82\x4F", "5000", Outcome::Accepted, "5000"},  // "５０００"
    {"\x81\x7B\x82\x56", "+7", Outcome::Accepted, "+7"},                    // "＋７"
    {"\x81\x40\x82\x58", " 9", Outcome::Accepted, "9"},                     // "　９"
    {"-3", "-3", Outcome::OutOfRange, nullptr},
    {"\x81\x7C\x82\x54", "-5", Outcome::OutOfRange, nullptr},  // "－５"
    {"+", "+", Outcome::NotANumber, nullptr},  // a sign alone holds no digit
    {"-", "-", Outcome::NotANumber, nullptr},
    {" - ", " - ", Outcome::NotANumber, nullptr},
    {"\x81\x7B", "+", Outcome::NotANumber, nullptr},  // "＋"
    {"- 5", "- 5", Outcome::NotANumber, nullptr},
    {"+-5", "+-5", Outcome::NotANumber, nullptr},
    {"12abc", "12abc", Outcome::NotANumber, nullptr},
    {"abc", "abc", Outcome::NotANumber, nullptr},
    {"1,000", "1,000", Outcome::NotANumber, nullptr},
    {"5000.5", "5000.5", Outcome::NotANumber, nullptr},
    {"1e3", "1e3", Outcome::NotANumber, nullptr},
    {"12 34", "12 34", Outcome::NotANumber, nullptr},
    {"\x82\x50\x81\x43\x82\x4F", "1\x81\x43" "0", Outcome::NotANumber, nullptr},  // "１，０"
    {"\x8C\xDC", "\x8C\xDC", Outcome::NotANumber, nullptr},                       // "五"
};

}  // namespace typed_amounts

