#!/usr/bin/env bash
# Builds the Debian package with the CPack call of `make package`, in a folder of its own
# so that a test run in parallel is not disturbed, and checks its files and control fields,
# lintian's verdict, and that a second package of the same build is the same bytes.
#   package_test.sh CPACK BUILD_DIR EXPECTED_FILES VERSION
set -euo pipefail
cpack=$1 build=$2 expected=$3 version=$4
for tool in dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps installs it)"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
arch=$(dpkg --print-architecture)
pack() {  # pack FOLDER: the package built there
  mkdir -p "$1"
  (cd "$build" && "$cpack" -G DEB --config CPackConfig.cmake -B "$1" >"$1/cpack.log" 2>&1) \
    || { cat "$1/cpack.log"; exit 1; }
  [ -f "$1/taxapp_${version}_${arch}.deb" ] || { echo "FAIL: no taxapp_${version}_${arch}.deb"; ls "$1"; exit 1; }
}
pack "$work/first"
deb=$work/first/taxapp_${version}_${arch}.deb
failed=0
fail() { echo "FAIL: $*"; failed=1; }

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | LC_ALL=C sort >"$work/packaged"
LC_ALL=C sort "$expected" >"$work/expected"
diff -u "$work/expected" "$work/packaged" || fail "packaged files differ from the expected list"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = taxapp ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = misc ] || fail "Section: $(field Section)"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for need in libqt6core6 libqt6gui6 libqt6widgets6 qt6-translations-l10n \
            fonts-unifont fonts-ipafont-gothic fonts-ipafont-mincho; do
  [[ ", $depends," == *", $need"[\ ,]* ]] || fail "Depends lacks $need: $depends"
done
# Qt's X11 platform comes with libqt6gui6; qt6-qpa-plugins holds nothing the program loads.
[[ ", $depends," != *", qt6-qpa-plugins"[\ ,]* ]] || fail "Depends names qt6-qpa-plugins: $depends"
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends: $(field Recommends)"

# The caches are updated by the triggers of the packages that own them: no maintainer scripts.
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | LC_ALL=C sort | tr '\n' ' ')
[ "$control" = "control md5sums " ] || fail "control archive holds: $control"

# The programs stripped, with their build ids kept (a debugger finds their symbols by it).
dpkg-deb -x "$deb" "$work/unpacked"
for program in usr/bin/taxapp usr/bin/taxapp-cli usr/libexec/taxapp/taxapp-render; do
  kind=$(file -b "$work/unpacked/$program")
  [[ $kind == *"BuildID["*", stripped"* ]] || fail "$program is not stripped with its build id: $kind"
done

# lintian at its default level: not one error or warning. (It notes on stderr that it
# runs as root.)
lintian "$deb" >"$work/lintian.log" 2>"$work/lintian.err" || true
if [ -s "$work/lintian.log" ] || grep -qv 'running with root privileges' "$work/lintian.err"; then
  cat "$work/lintian.log" "$work/lintian.err"
  fail "lintian has something to say"
fi

# The same build packed again, a second later: the same bytes.
sleep 1
pack "$work/second"
cmp "$deb" "$work/second/taxapp_${version}_${arch}.deb" || fail "two packages of one build differ"

exit $failed
