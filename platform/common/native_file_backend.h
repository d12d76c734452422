// What each backend gives the file roles' shared parts (native_file_shared.cpp).
#pragma once
#include <functional>

#include "platform/native_file.h"

// The replace behind NativeReplaceFile (platform/native_file.h): 0 when the file was
// replaced, else why not (an errno, or one of the roles' own numbers).
int NativeReplace(const char* path, const std::function<bool(NativeOutput&)>& produce);
