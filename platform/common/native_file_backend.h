// What each backend gives the file roles: the calls of platform/native_file.h that are
// the system's own (NativeWriteAll, NativeReadOnce, the reader's close), and these,
// under the shared parts (native_file.cpp).
#pragma once
#include <functional>

#include "platform/native_file.h"

// The replace behind NativeReplaceFile (platform/native_file.h): 0 when the file was
// replaced, else why not (an errno, or one of the roles' own numbers).
int NativeReplace(const char* path, const std::function<bool(NativeOutput&)>& produce);
// Opens the regular file at path (never anything else, even one put in its place between
// the look and the open) of at most maxSize bytes for reading: its descriptor, or -1
// with why not in *error (EFBIG: longer).
int NativeOpenRegular(const char* path, long maxSize, int* error);
