#!/usr/bin/env bash
# The main window under other desktops than the suite's: test_e2e_win32's checks of the
# client area, the copied picture, the dialogs and (at 192 DPI) the places a screen reader
# is told, in a Wine prefix of this test's own,
# whose caption and menu bar are 30 pixels tall at 96 DPI (WindowMetrics CaptionHeight
# and MenuHeight, -450 twips), first at 96 DPI, then at 144 and 192 (LogPixels, which
# Wine reports to a DPI-aware program). On an X display of its own, so that its windows
# never take the focus or the pointer from the suite's other window tests. The prefix,
# its Wine server and the display go at the end.
# Usage: window_dpi.sh TEST_E2E_WIN32_EXE WINE_UI_FONTS_SCRIPT
set -uo pipefail
exe=$1
ui_fonts=$2
work=$(mktemp -d -t taxapp-dpi.XXXXXXXX)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb_pid=
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
command -v Xvfb >/dev/null || { echo "SKIP: no Xvfb for a display of this test's own"; exit 77; }
# Room for the window at 192 DPI (1224 x 692 and its frame), which Windows keeps within
# the screen.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAILED: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
mkdir -p "$WINEPREFIX"
wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; exit 1; }
"$ui_fonts" || exit 1
desktop='HKCU\Control Panel\Desktop'
set_value() { wine reg add "$1" /v "$2" "${@:3}" /f >/dev/null 2>&1 || { echo "FAILED: reg add $1 $2"; exit 1; }; }
set_value "$desktop\\WindowMetrics" CaptionHeight /d -450
set_value "$desktop\\WindowMetrics" MenuHeight /d -450
export TAXAPP_TEST_METRICS_HEIGHT=30
status=0
for run in '96 Window.ResultsAndGraph*:Window.CopiedPicture*' \
           '144 Window.ResultsAndGraph*:Window.DialogsScale*' \
           '192 Window.ResultsAndGraph*:Window.CopiedPicture*:Window.DialogsScale*:Window.ScreenReaderFindsEachCell*'; do
  read -r dpi filter <<<"$run"
  set_value "$desktop" LogPixels /t REG_DWORD /d "$dpi"
  echo "== at $dpi DPI"
  wine "$exe" --gtest_filter="$filter" || status=1
done
exit $status
