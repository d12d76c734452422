// The report of a programmer error: a line on standard error, then the program aborts.
#include "platform/fault.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void PlatformFault(const char* format, ...) {
  std::fputs("taxapp: programmer error: ", stderr);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  std::abort();
}
