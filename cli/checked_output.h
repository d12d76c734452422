// Writing to a file descriptor (standard output) with every write checked: a failure
// such as a full disk is told, and the caller exits 1 on it. A reader that has closed a
// pipe ends the process by SIGPIPE, as for any command of a pipeline.
#pragma once
#include <string_view>

#include "platform/native_file.h"

// Writes all of `data` to fd, going on after interrupted and partial writes. Returns
// false on the first failing write, with errno set.
inline bool WriteAll(int fd, std::string_view data) { return NativeWriteAll(fd, data.data(), (long)data.size()); }
