// CP932 <-> UTF-8 for the terminal, through the platform's converter: the program's texts
// are CP932, taxapp-cli's arguments, input and output are UTF-8. No Qt, so the text
// forms start without loading it.
#pragma once
#include <string>
#include <string_view>

// CP932 bytes as UTF-8; a byte that does not start a valid CP932 character becomes
// U+FFFD.
std::string Cp932ToTerminal(std::string_view cp932);

// UTF-8 as CP932. Returns false when the text is not valid UTF-8 or holds a character
// CP932 has no form for (a character iconv only approximates, such as U+301C for
// "～", counts as lacking: the input dialog refuses it too); out then holds the
// convertible part.
bool TerminalToCp932(std::string_view utf8, std::string& out);

// UTF-8 as CP932 for showing it (a file name in a caption): each character CP932
// cannot hold, and each byte that starts no valid UTF-8 character, becomes "?".
std::string TerminalToCp932Shown(std::string_view utf8);
