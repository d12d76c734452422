// The native path of a CP932 path on Win32: its UTF-8 form, which the native file
// roles turn into UTF-16.
#include "platform/win32/windows_api.h"

#include "platform/crt.h"
#include "platform/win32/text.h"

std::string CrtNativePath(const char* cp932Path) { return Utf8FromWide(WideFromCp932(cp932Path)); }
