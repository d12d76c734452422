#!/usr/bin/env bash
# taxapp.exe's own options under Wine against the Linux build's taxapp: --help, --version
# and the usage errors give the same bytes on standard output and standard error and the
# same exit status, before any window opens; then a rule set given by the year of a sale
# holds for the window it opens. Run by CTest in scripts/windows-test's prefix.
# Usage: app_command_line.sh TAXAPP_EXE LINUX_TAXAPP
set -uo pipefail
. "$(dirname "$0")/window_caption.sh"
exe=$1
linux=$2
if [ ! -x "$linux" ]; then
  echo "SKIP: no Linux build's taxapp at $linux to compare with (make build first)"
  exit 77
fi
work=$(mktemp -d -t taxapp-app-line.XXXXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0

same() {
  QT_QPA_PLATFORM=offscreen "$linux" "$@" </dev/null >"$work/l.out" 2>"$work/l.err"
  local lrc=$?
  timeout 60 wine "$exe" "$@" </dev/null >"$work/w.out" 2>"$work/w.err"
  local wrc=$?
  if [ $lrc -ne $wrc ] || ! cmp -s "$work/l.out" "$work/w.out" || ! cmp -s "$work/l.err" "$work/w.err"; then
    echo "DIFFERS: taxapp $* (exit $lrc on Linux, $wrc on Windows)"
    diff <(cat "$work/l.out" "$work/l.err") <(cat "$work/w.out" "$work/w.err") | head -20
    failures=$((failures + 1))
  fi
}

same --help
same -h
same --version
same --bogus
same a.jjy b.jjy
same --rules
same --rules 2024 a.jjy
same --rules 1991
same --rules 20x7
same --rules 2031 --version

if command -v xdotool >/dev/null; then
  # A year of sale chooses the set in force then, for this run.
  wine "$exe" --rules 2031 &
  program=$!
  caption="事業用譲渡税額: [無題]（令和9年の税制）"
  # The search takes a regular expression: the brackets as themselves.
  if [ -z "$(window_with_caption "事業用譲渡税額: \\[無題\\]（令和9年の税制）")" ]; then
    echo "FAILED: no window with the caption \"$caption\""
    xdotool search --name "事業用" getwindowname %@ 2>/dev/null
    failures=$((failures + 1))
  fi
  wine taskkill /im taxapp.exe >/dev/null 2>&1
  for _ in $(seq 100); do kill -0 $program 2>/dev/null || break; sleep 0.1; done
  kill -0 $program 2>/dev/null && { echo "FAILED: taxapp.exe did not end"; kill $program; failures=$((failures + 1)); }
else
  echo "no xdotool: the window's caption under --rules 2031 is not checked"
fi
[ $failures -eq 0 ] && echo "taxapp.exe answers its command line as taxapp does"
exit $((failures > 0))
