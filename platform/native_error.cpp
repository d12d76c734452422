// The texts of the file roles' errors, the same on every platform.
#include <cstring>

#include "platform/native_file.h"

const char* NativeErrorText(int error) {
  switch (error) {
    case NativeNotRegularFile:
      return "not a regular file";
    case NativeGivenUp:
      return "the file's contents could not be made";
    default:
      return std::strerror(error);
  }
}
