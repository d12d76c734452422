#!/usr/bin/env bash
# taxapp-cli.exe under Wine against the Linux build's taxapp-cli: the same bytes on
# standard output and standard error and the same exit status for the text, CSV and
# batch forms and the amounts' checks (line ends are LF in both), and the same pixels
# for --png of the worked examples. Run by CTest in scripts/windows-test's prefix.
# Usage: cli_compare.sh WINDOWS_CLI LINUX_CLI
set -uo pipefail
exe=$1
linux=$2
if [ ! -x "$linux" ]; then
  echo "SKIP: no Linux build's taxapp-cli at $linux to compare with (make build first)"
  exit 77
fi
work=$(mktemp -d -t taxapp-cli-compare.XXXXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0

# One case: the arguments, as both programs get them (standard input from $work/in).
same() {
  "$linux" "$@" <"$work/in" >"$work/l.out" 2>"$work/l.err"
  local lrc=$?
  wine "$exe" "$@" <"$work/in" >"$work/w.out" 2>"$work/w.err"
  local wrc=$?
  if [ $lrc -ne $wrc ] || ! cmp -s "$work/l.out" "$work/w.out" || ! cmp -s "$work/l.err" "$work/w.err"; then
    echo "DIFFERS: taxapp-cli $* (exit $lrc on Linux, $wrc on Windows)"
    diff <(cat "$work/l.out" "$work/l.err" | od -c) <(cat "$work/w.out" "$work/w.err" | od -c) | head -20
    failures=$((failures + 1))
  fi
}

: >"$work/in"
examples=("5000 30000 3000 1000 20000" "2000 5000 4000 2000 3000" "5000 30000 1500 0 20000"
          "0 1000 600 400 500" "3000 1500 600 500 800")
for example in "${examples[@]}"; do
  # shellcheck disable=SC2086
  same $example
  # shellcheck disable=SC2086
  same --csv $example
  # shellcheck disable=SC2086
  same --csv --header $example
done
# The checks' messages and the usage errors (Japanese text through both converters).
same 1 2 3
same -- -1 2 3 4 5
same 12345678 2 3 4 5
same １２ 2 3 4 5
same --bogus
same --help
same --version
# The rule sets by value and by year of sale, and values that name none.
same --rules 2027 5000 30000 3000 1000 20000
same --rules 2031 --csv --header 0 1000000 500000 0 0
same --rules 2026 --csv 0 80000 40000 3000 100000
same --rules 2024 5000 30000 3000 1000 20000
same --rules 20x7 5000 30000 3000 1000 20000
same --rules
same "$work/missing.jjy"
# A scenario file, named and on standard input.
printf '5000\n30000\n3000\n1000\n20000\n' >"$work/in"
cp "$work/in" "$work/s.jjy"
same "$work/s.jjy"
same --csv -
# The batch form, with a refused row among good ones.
printf '5000,30000,3000,1000,20000\n1,2,3,4,5\nx,2,3,4,5\n0,1000,600,400,500\n' >"$work/in"
same --batch
same --rules 2027 --batch
same --batch --header 2>/dev/null
: >"$work/in"

# --png: the same pixels (ImageMagick counts the pixels that differ).
for example in "${examples[@]}"; do
  for scale in 1 2; do
    # shellcheck disable=SC2086
    "$linux" --png "$work/l.png" --scale $scale $example
    # shellcheck disable=SC2086
    wine "$exe" --png "$work/w.png" --scale $scale $example
    differing=$(compare -metric AE "$work/l.png" "$work/w.png" null: 2>&1)
    if [ "$differing" != "0" ]; then
      echo "DIFFERS: --png --scale $scale $example: $differing pixels"
      failures=$((failures + 1))
    fi
  done
done
# --pdf has no writer on Windows: the message and exit 2.
wine "$exe" --pdf "$work/x.pdf" 5000 30000 3000 1000 20000 >"$work/w.out" 2>"$work/w.err"
rc=$?
expected="taxapp-cli: --pdf is not available on Windows; print to Microsoft Print to PDF from the window"
if [ $rc -ne 2 ] || [ "$(cat "$work/w.err")" != "$expected" ] || [ -e "$work/x.pdf" ]; then
  echo "DIFFERS: --pdf on Windows: exit $rc, \"$(cat "$work/w.err")\""
  failures=$((failures + 1))
fi

[ $failures -eq 0 ] && echo "taxapp-cli.exe gives the Linux build's bytes and pixels"
exit $((failures > 0))
