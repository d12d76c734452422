#!/usr/bin/env bash
# Runs an end-to-end test program on a real X server (Xvfb), for the roads that only a
# desktop with an X selection has: the middle button's paste. Exit 77 (skipped) where
# the machine has no Xvfb.
#   on_x11.sh TEST_PROGRAM GTEST_FILTER
set -uo pipefail
for tool in xvfb-run xauth; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
QT_QPA_PLATFORM=xcb exec xvfb-run -a "$1" --gtest_filter="$2"
