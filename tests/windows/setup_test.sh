#!/usr/bin/env bash
# The setup under Wine, in a Wine prefix of its own made for this test: a silent install
# (/S) puts the programs, the fonts, the Start-menu shortcut, the .jjy file type and the
# entry of the installed programs in place; a .jjy opened through the file type
# (wine start /unix FILE) shows the TaxApp window with the file's name in its caption;
# a silent uninstall leaves nothing of them behind. Run by CTest under
# scripts/windows-test (its display).
# Usage: setup_test.sh SETUP_EXE VERSION
set -uo pipefail
. "$(dirname "$0")/window_caption.sh"
setup=$1
command -v xdotool >/dev/null || { echo "SKIP: no xdotool to read the window's caption"; exit 77; }
work=$(mktemp -d -t taxapp-setup.XXXXXXXX)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k 2>/dev/null  # this test's own prefix's server only
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

mkdir -p "$WINEPREFIX"
wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; exit 1; }
"$(dirname "$0")/../../scripts/wine-ui-fonts"
# Wine's user has an administrator's rights: the setup installs for all users.
install_dir=$(wine cmd /c echo %ProgramFiles% 2>/dev/null | tr -d '\r')'\TaxApp'
programs=$(wine cmd /c echo %ProgramData% 2>/dev/null | tr -d '\r')'\Microsoft\Windows\Start Menu\Programs'
unix_dir=$(winepath -u "$install_dir")
shortcut=$(winepath -u "$programs")/事業用譲渡税額.lnk
classes='HKLM\Software\Classes'
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\TaxApp'

timeout 120 wine "$setup" /S  # returns when the silent setup has ended
for f in taxapp.exe taxapp-cli.exe uninstall.exe README.md LICENSE.txt fonts/unifont_jp.otf fonts/ipag.ttf \
         fonts/ipamp.ttf fonts/LICENSE-unifont.txt fonts/LICENSE-ipafont.txt; do
  [ -f "$unix_dir/$f" ] || fail "not installed: $f"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
query() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"; }
querydefault() { wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p; s/^ *<NO NAME> *REG_SZ *//p'; }
[ "$(querydefault "$classes\.jjy")" = "TaxApp.Scenario" ] || fail ".jjy is not TaxApp.Scenario"
command=$(querydefault "$classes\TaxApp.Scenario\shell\open\command")
[ "$command" = "\"$install_dir\\taxapp.exe\" \"%1\"" ] || fail "open command: $command"
# reg query shows non-ASCII as "?"; the exported key (UTF-16) holds the real name.
wine reg export "$key" "$(winepath -w "$work/uninstall.reg")" >/dev/null 2>&1
iconv -f UTF-16 -t UTF-8 "$work/uninstall.reg" | tr -d '\r' | grep -qx '"DisplayName"="事業用譲渡税額"' ||
  fail "DisplayName is not 事業用譲渡税額"
[ "$(query "$key" DisplayVersion)" = "$2" ] || fail "DisplayVersion: $(query "$key" DisplayVersion)"
[ "$(query "$key" Publisher)" = "TaxApp" ] || fail "Publisher"
[ -n "$(query "$key" DisplayIcon)" ] && [ -n "$(query "$key" EstimatedSize)" ] || fail "DisplayIcon or EstimatedSize"
[ "$(query "$key" UninstallString)" = "\"$install_dir\\uninstall.exe\"" ] || fail "UninstallString"

# A scenario opened as a double-click opens it: through the file type.
printf '5000\n30000\n3000\n1000\n20000\n' >"$work/事例.jjy"
timeout 30 wine start /unix "$work/事例.jjy"  # an error box would hold it
caption="事業用譲渡税額: 事例.jjy"
window=$(window_with_caption "$caption")
[ -n "$window" ] || fail "no window with the caption \"$caption\""
wine taskkill /im taxapp.exe >/dev/null 2>&1
for _ in $(seq 100); do [ -z "$(xdotool search --name "^${caption}\$" 2>/dev/null)" ] && break; sleep 0.1; done

# The uninstaller runs again from a copy of itself in the temporary folder: its files are
# gone once that copy has ended.
timeout 120 wine "$unix_dir/uninstall.exe" /S
for _ in $(seq 100); do [ -e "$unix_dir" ] || break; sleep 0.1; done
[ -e "$unix_dir" ] && fail "left behind: $(find "$unix_dir" | head -5 | tr '\n' ' ')"
[ -e "$shortcut" ] && fail "the shortcut is left"
wine reg query "$classes\.jjy" >/dev/null 2>&1 && fail "the .jjy key is left"
wine reg query "$classes\TaxApp.Scenario" >/dev/null 2>&1 && fail "the ProgID is left"
wine reg query "$key" >/dev/null 2>&1 && fail "the Uninstall key is left"
[ -f "$work/事例.jjy" ] || fail "the user's scenario file is gone"

[ $failures -eq 0 ] && echo "the setup installs, opens a .jjy through its file type and uninstalls cleanly"
exit $((failures > 0))
