#!/usr/bin/env bash
# Runs an end-to-end test program on a real X server (Xvfb) with the desktop's
# accessibility bus (AT-SPI) in a session bus of its own, so that Qt's bridge to screen
# readers is active. Exit 77 (skipped) where the machine has not the tools.
#   with_atspi.sh TEST_PROGRAM GTEST_FILTER
set -uo pipefail
program=$1 filter=$2
launcher=/usr/libexec/at-spi-bus-launcher
for tool in dbus-run-session xvfb-run xauth; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -x "$launcher" ] || { echo "skipped: at-spi2-core is not installed"; exit 77; }
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
log=$(mktemp)
trap 'rm -f "$log"' EXIT
dbus-run-session -- bash -c '
  "$0" --launch-immediately & bus=$!
  xvfb-run -a "$1" --gtest_filter="$2"; status=$?
  kill $bus 2>/dev/null
  exit $status' "$launcher" "$program" "$filter" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
# A case that skipped inside (no bridge became active) is a skip here too, not a pass.
if [ "$status" -eq 0 ] && grep -q '^\[  SKIPPED \]' "$log"; then exit 77; fi
exit "$status"
