#include <gtest/gtest.h>

#include "platform/user.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  PlatformStart();
  return RUN_ALL_TESTS();
}
