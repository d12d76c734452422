// CP932 <-> UTF-8 through the system's own converter, for programs that show no window:
// taxapp-cli's arguments, input and output are UTF-8, the program's texts CP932.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Converts the longest start of `in` made of whole valid characters and appends it to
// out; returns how many bytes of `in` it took. Stops at a byte sequence that is not a
// character of the source, or, towards CP932, at a character CP932 has no form for.
std::size_t Cp932ToUtf8Prefix(std::string_view in, std::string& out);
std::size_t Utf8ToCp932Prefix(std::string_view in, std::string& out);

// The program's arguments as UTF-8: on Windows taken again from the UTF-16 command line
// (the C library's arguments are in the system's code page, which may not hold them),
// and standard input, output and error without the C library's line-end translation.
// On Linux they are already UTF-8 and nothing changes.
void PlatformUtf8Arguments(int& argc, char**& argv);

// Whole texts, under the one policy of the window and taxapp-cli alike. From CP932: a
// byte sequence that is no character becomes one U+FFFD (a lead byte takes its trail
// byte along; an ASCII byte after it stands for itself). Towards CP932: the forms JIS
// and Linux input methods give for characters Windows-31J maps elsewhere (〜 − ‖ ¢ £
// ¬ —) take their Windows-31J counterparts' bytes; a character without a CP932 form of
// its own (a converter's best fit such as ¥ -> 5C counts as none) and a byte that starts
// no UTF-8 character are left out, or replaced by `lacking`; the result says whether
// every character had its form.
std::string Cp932ToUtf8(std::string_view cp932);
bool Utf8ToCp932(std::string_view utf8, std::string& out, std::string_view lacking = {});
