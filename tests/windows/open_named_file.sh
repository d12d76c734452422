#!/usr/bin/env bash
# taxapp.exe FILE under Wine: the scenario named on the command line (a name with
# Japanese characters, given as UTF-16 by the command line) opens at start, and the
# window's caption shows its name. Run by CTest in scripts/windows-test's prefix.
# Usage: open_named_file.sh TAXAPP_EXE
set -uo pipefail
. "$(dirname "$0")/window_caption.sh"
exe=$1
command -v xdotool >/dev/null || { echo "SKIP: no xdotool to read the window's caption"; exit 77; }
work=$(mktemp -d -t taxapp-open.XXXXXXXX)
trap 'rm -rf "$work"' EXIT
file="$work/譲渡ソ表.jjy"
printf '5000\n30000\n3000\n1000\n20000\n' >"$file"
wine "$exe" "$(winepath -w "$file")" &
program=$!
caption="事業用譲渡税額: 譲渡ソ表.jjy"
window=$(window_with_caption "$caption")
status=0
if [ -z "$window" ]; then
  echo "FAILED: no window with the caption \"$caption\""
  xdotool search --name "事業用" getwindowname %@ 2>/dev/null
  status=1
fi
# Opened files leave nothing modified: Close (WM_CLOSE, as taskkill without /f sends it)
# ends the program without a question. No other test of the run starts taxapp.exe at the
# same time (they share a resource lock).
wine taskkill /im taxapp.exe >/dev/null 2>&1
for _ in $(seq 100); do kill -0 $program 2>/dev/null || break; sleep 0.1; done
if kill -0 $program 2>/dev/null; then
  echo "FAILED: taxapp.exe did not end when its window closed"
  kill $program
  status=1
fi
exit $status
