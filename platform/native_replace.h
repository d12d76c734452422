// Each platform's replace behind NativeReplaceFile (platform/native_file.h): 0 when the
// file was replaced, else why not (an errno, or one of the roles' own numbers).
#pragma once
#include <functional>

#include "platform/native_file.h"

int NativeReplace(const char* path, const std::function<bool(NativeOutput&)>& produce);
