// Texts at the Win32 boundary: the program's CP932 bytes to UTF-16 for the W calls and
// back, and UTF-8 (the form of files, pipes and the native file roles) to UTF-16.
#pragma once
#include <string>
#include <string_view>

// CP932 to UTF-16 character by character, so an invalid byte becomes one U+FFFD and
// never takes its neighbours with it (as the Qt backend shows it).
std::wstring WideFromCp932(std::string_view cp932);
// UTF-16 to CP932; *ok is false when a character has no CP932 form (nothing is
// replaced by a look-alike).
std::string Cp932FromWide(std::wstring_view wide, bool* ok = nullptr);
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);
// The program's arguments from the UTF-16 command line (CommandLineToArgvW), each as
// UTF-8, kept for the whole run as the C library's own are; argc 0 when there is none.
void Utf8CommandLine(int& argc, char**& argv);
