#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under /usr as a Debian package would, and
# checks what a desktop reads there with the desktop's own tools: the file list, the
# desktop entry, the metainfo, the scenario file type and the man pages.
#   install_test.sh CMAKE BUILD_DIR EXPECTED_FILES
set -euo pipefail
cmake=$1 build=$2 expected=$3
skip() { echo "SKIP: $*"; exit 77; }
for tool in desktop-file-validate appstreamcli update-mime-database gio groff; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps installs it)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dest=$work/dest
DESTDIR=$dest "$cmake" --install "$build" --prefix /usr >/dev/null
share=$dest/usr/share
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Exactly the expected files, nothing more.
(cd "$dest" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$work/installed"
LC_ALL=C sort "$expected" >"$work/expected"
diff -u "$work/expected" "$work/installed" || fail "installed files differ from the expected list"

entry=$share/applications/io.github.taxapp.TaxApp.desktop
metainfo=$share/metainfo/io.github.taxapp.TaxApp.metainfo.xml
desktop-file-validate "$entry" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"

# The entry starts the installed program with the file the desktop hands it (a
# double-clicked scenario), and the metainfo's launchable names that installed entry.
exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' "$entry")
read -r program _ <<<"$exec_line"
[ -x "$dest/usr/bin/$program" ] || fail "Exec=$exec_line does not start an installed program"
case " $exec_line " in *" %f "*) ;; *) fail "Exec=$exec_line passes no file (%f)" ;; esac
launchable=$(sed -n 's|.*<launchable type="desktop-id">\([^<]*\)</launchable>.*|\1|p' "$metainfo")
[ -n "$launchable" ] && [ -f "$share/applications/$launchable" ] \
  || fail "the metainfo's launchable '$launchable' is not the installed desktop entry"

# A MIME cache built from the installed package alone; GLib's lookup then names the type
# of a scenario by its name, and the cache gives it the program's icon.
# (It notes on stderr that the folder is off the search path, which is the point here.)
update-mime-database "$share/mime" 2>"$work/mime.log" || { cat "$work/mime.log"; fail "update-mime-database"; }
printf '5000\n30000\n3000\n1000\n20000\n' >"$work/x.jjy"
type=$(XDG_DATA_DIRS=$share XDG_DATA_HOME=$work/no-home \
  gio info -a standard::content-type "$work/x.jjy" | sed -n 's/^ *standard::content-type: //p')
[ "$type" = application/x-taxapp-scenario ] || fail "x.jjy has type '$type'"
grep -qx 'application/x-taxapp-scenario:io.github.taxapp.TaxApp' "$share/mime/icons" \
  || fail "the scenario type has not the program's icon"

# The man pages render without a warning.
for page in taxapp taxapp-cli; do
  warnings=$(zcat "$share/man/man1/$page.1.gz" | groff -ww -z -man 2>&1)
  [ -z "$warnings" ] || fail "groff warns on $page.1: $warnings"
  if command -v man >/dev/null; then
    warnings=$(man -l "$share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man -l warns on $page.1: $warnings"
  fi
done

# The installed binary runs from where it was installed.
"$dest/usr/bin/taxapp-cli" --csv 5000 30000 3000 1000 20000 >/dev/null \
  || fail "the installed taxapp-cli does not run"
# ... and finds its installed renderer for pictures.
QT_QPA_PLATFORM=offscreen "$dest/usr/bin/taxapp-cli" --png "$dest/picture.png" 5000 30000 3000 1000 20000 \
  && [ -s "$dest/picture.png" ] || fail "the installed taxapp-cli draws no picture"

exit $failed
