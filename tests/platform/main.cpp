#include <gtest/gtest.h>

#include "platform/user.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // A death test runs its statement in a fresh process: the Qt application's threads do
  // not survive a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  PlatformStart();
  return RUN_ALL_TESTS();
}
