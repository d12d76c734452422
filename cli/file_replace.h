// Writing a whole file so that a failure leaves no partial file and the old file as it
// was: the bytes go to a new file in the same folder, which replaces the old one by a
// rename only after every write and the sync succeeded.
#pragma once
#include <string_view>

// path as the file system names it (UTF-8 here). Returns false, and leaves nothing
// behind, when any step fails.
bool ReplaceFile(const char* path, std::string_view bytes);
