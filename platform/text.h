// CP932 <-> UTF-8 for programs that talk to a terminal (taxapp-cli): its messages and
// tables are CP932 like the rest of the program, its arguments and output are UTF-8.
#pragma once
#include <string>

// CP932 bytes up to the terminating zero, as UTF-8; bytes that are not valid CP932
// become U+FFFD.
std::string Cp932ToUtf8(const char* text);
// UTF-8 text as CP932 bytes. Returns false when a character has no CP932 form or the
// text is not valid UTF-8; out then holds the convertible part.
bool Utf8ToCp932(const char* text, std::string& out);
