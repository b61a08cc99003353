#!/usr/bin/env bash
# Installs the Debian package into a fresh, minimal Debian 12 made with debootstrap, letting apt
# fetch what the package depends on, and starts both programs there: what the package declares
# is all an installed Квизорий needs. Needs root, debootstrap and the network; takes a few
# minutes, so it is not part of the test suite.
#   fresh_debian.sh FILE.deb [MIRROR]
set -euo pipefail

[ -f "${1:-}" ] || { echo "usage: fresh_debian.sh FILE.deb [MIRROR]" >&2; exit 2; }
deb=$(realpath "$1")
mirror=${2:-http://deb.debian.org/debian}
[ "$(id -u)" -eq 0 ] || { echo "run as root" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "debootstrap is missing" >&2; exit 2; }

scratch=$(mktemp -d)
root=$scratch/root
cleanup() {
  mountpoint -q "$root/proc" && umount "$root/proc"
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "making a minimal Debian 12 in $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$scratch/debootstrap.log" 2>&1 ||
  { tail -20 "$scratch/debootstrap.log"; fail "debootstrap failed"; }
mount -t proc proc "$root/proc"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/kvizory.deb"

echo "installing $(basename "$deb") with apt"
chroot "$root" /bin/sh -c 'apt-get update -q && DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -q --no-install-recommends /tmp/kvizory.deb' >"$scratch/apt.log" 2>&1 ||
  { tail -20 "$scratch/apt.log"; fail "apt could not install the package"; }

ran=$(chroot "$root" /bin/sh -c 'cd /tmp &&
  printf "%s" "{\"title\": \"Проба\", \"questions\": [{\"text\": \"?\", \"answers\": [\"да#\", \"нет\"]}]}" >t.json &&
  kvizory-kvz pack t.json t.kvz && kvizory-kvz stat t.kvz') || fail "kvizory-kvz does not run there"
grep -qxF "$(printf '1\tПроба')" <<<"$ran" || fail "kvizory-kvz does not run there"

# The picture helper draws a metafile there: its fonts and Qt's offscreen platform came along.
cp "$(dirname "$0")/../fixtures/media/flag.wmf" "$root/tmp/flag.wmf"
[ "$(chroot "$root" /bin/sh -c 'cd /tmp && kvizory-picture --output png flag.wmf' | head -c 4 |
  tail -c 3)" = PNG ] || fail "kvizory-picture does not draw a metafile there"

status=0
chroot "$root" /bin/sh -c 'cd /tmp && QT_QPA_PLATFORM=offscreen timeout 3 kvizory' \
  2>"$scratch/editor.log" || status=$?
[ "$status" -eq 124 ] || { cat "$scratch/editor.log"; fail "kvizory stopped with status $status"; }

status=0
chroot "$root" /bin/sh -c 'cd /tmp && QT_QPA_PLATFORM=offscreen KVIZORY_RESULTS=/tmp/results \
  timeout 3 kvizory-run t.kvz' 2>"$scratch/run.log" || status=$?
[ "$status" -eq 124 ] || { cat "$scratch/run.log"; fail "kvizory-run stopped with status $status"; }
echo "the package installs on a fresh Debian 12 and its programs run there"
