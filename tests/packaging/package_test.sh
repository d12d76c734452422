#!/usr/bin/env bash
# Builds the Debian package with the CPack call of `make package`, in a folder of its own
# so that a test run in parallel is not disturbed, and checks its files and control fields.
#   package_test.sh CPACK BUILD_DIR EXPECTED_FILES VERSION
set -euo pipefail
cpack=$1 build=$2 expected=$3 version=$4
command -v dpkg-shlibdeps >/dev/null || { echo "SKIP: dpkg-dev is not installed"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && "$cpack" -G DEB --config CPackConfig.cmake -B "$work" >"$work/cpack.log") \
  || { cat "$work/cpack.log"; exit 1; }
arch=$(dpkg --print-architecture)
deb=$work/taxapp_${version}_${arch}.deb
[ -f "$deb" ] || { echo "FAIL: no $(basename "$deb")"; ls "$work"; exit 1; }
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
for need in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins \
            fonts-unifont fonts-ipafont-gothic fonts-ipafont-mincho; do
  [[ ", $depends," == *", $need"[\ ,]* ]] || fail "Depends lacks $need: $depends"
done

# The caches are updated by the triggers of the packages that own them: no maintainer scripts.
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | LC_ALL=C sort | tr '\n' ' ')
[ "$control" = "control md5sums " ] || fail "control archive holds: $control"

exit $failed
