#!/usr/bin/env bash
# Runs an end-to-end test program on a real X server (Xvfb) in a session bus of its own,
# as a desktop session has one, for the roads that only a desktop with an X selection
# has: the middle button's paste. Exit 77 (skipped) where the machine lacks the tools.
#   on_x11.sh TEST_PROGRAM GTEST_FILTER
set -uo pipefail
for tool in dbus-run-session xvfb-run xauth; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
QT_QPA_PLATFORM=xcb exec dbus-run-session -- xvfb-run -a "$1" --gtest_filter="$2"
