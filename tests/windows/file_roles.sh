#!/usr/bin/env bash
# Runs the file roles' tests (test_windows_files.exe) under Wine on what only the host can
# make: a folder with a symbolic link (link.jjy -> real.jjy) and, as root where mounting is
# permitted, a small tmpfs filled to its last byte beside an old scenario file. Afterwards
# the link must still be a link. Run by CTest in scripts/windows-test's prefix.
# Usage: file_roles.sh TEST_EXE TAXAPP_CLI_EXE
set -uo pipefail
exe=$1
cli=$2
work=$(mktemp -d -t taxapp-roles.XXXXXXXX)
full=$work/full
cleanup() {
  mountpoint -q "$full" 2>/dev/null && umount -l "$full"
  rm -rf "$work"
}
trap cleanup EXIT
winpath() { winepath -w "$1" 2>/dev/null; }

mkdir "$work/links"
printf 'old\n' >"$work/links/real.jjy"
ln -s real.jjy "$work/links/link.jjy"
export TAXAPP_TEST_LINKS=$(winpath "$work/links")
export TAXAPP_CLI=$(winpath "$cli")

mkdir "$full"
if [ "$(id -u)" -ne 0 ]; then
  export TAXAPP_TEST_NO_FULL_DISK="mounting a small tmpfs needs root"
elif ! why=$(mount -t tmpfs -o size=64k,mode=0755 tmpfs "$full" 2>&1); then
  export TAXAPP_TEST_NO_FULL_DISK="mounting a small tmpfs is not permitted here: $why"
else
  printf '1\n2\n3\n4\n5\n' >"$full/old.jjy"
  dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null
  dd if=/dev/zero of="$full/filler" bs=1 oflag=append conv=notrunc 2>/dev/null
  export TAXAPP_TEST_FULL_DISK=$(winpath "$full")
fi

wine "$exe"
status=$?
if [ ! -L "$work/links/link.jjy" ] || [ "$(readlink "$work/links/link.jjy")" != real.jjy ]; then
  echo "FAILED: link.jjy is no longer the symbolic link to real.jjy:"
  ls -l "$work/links"
  status=1
fi
exit $status
