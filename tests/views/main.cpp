#include <gtest/gtest.h>

#include "platform/user.h"

// Under LeakSanitizer: fontconfig keeps its font cache until the process ends (Qt
// never frees it); that is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  PlatformStart();
  return RUN_ALL_TESTS();
}
