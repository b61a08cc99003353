#!/usr/bin/env bash
# Makes the Debian package of a built tree, installs it with dpkg into a scratch root and starts
# the programs from there, to show that the package holds an installed Квизорий that runs and
# declares what it needs, and that a test file opens the test runner from the file manager.
#   check_package.sh BUILD_DIR [CPACK]      package the build and check the package
#   check_package.sh --deb FILE.deb         check a package made before
# Exit status 0: the package is sound; 77: dpkg-deb is missing (not a Debian system).
set -euo pipefail

command -v dpkg-deb >/dev/null || { echo "dpkg-deb is missing: not checked"; exit 77; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
fixtures=$(cd "$(dirname "$0")/../fixtures/media" && pwd)

if [ "$1" = --deb ]; then
  deb=$2
else
  (cd "$1" && "${2:-cpack}" -G DEB -B "$scratch/out" >"$scratch/cpack.log") ||
    { cat "$scratch/cpack.log"; fail "cpack could not make the package"; }
  deb=$(echo "$scratch"/out/*.deb)
fi
[ -f "$deb" ] || fail "no package: $deb"
echo "package: $(basename "$deb")"

# Installed by dpkg into a root of its own; the libraries it depends on are this system's.
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -i "$deb" \
  >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; fail "dpkg could not install it"; }
for file in usr/bin/kvizory usr/bin/kvizory-run usr/bin/kvizory-kvz usr/bin/kvizory-picture \
            usr/share/applications/kvizory.desktop usr/share/applications/kvizory-run.desktop \
            usr/share/icons/hicolor/scalable/apps/kvizory.svg \
            usr/share/icons/hicolor/scalable/apps/kvizory-run.svg \
            usr/share/mime/packages/kvizory.xml; do
  [ -f "$root/$file" ] || fail "$file is not in the package"
done
for program in kvizory kvizory-run kvizory-kvz kvizory-picture; do
  [ -x "$root/usr/bin/$program" ] || fail "$program is not executable"
done

# Each entry as the file manager reads it: both take a test file, the runner first.
check_entry() {
  local entry=$root/usr/share/applications/$1 line
  shift
  for line in '[Desktop Entry]' 'Type=Application' 'MimeType=application/x-kvizory-test;' "$@"; do
    grep -qxF "$line" "$entry" || fail "$(basename "$entry") lacks \"$line\""
  done
  grep -qE '^Categories=(.*;)?Education;' "$entry" || fail "$(basename "$entry") is not in Education"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "$(basename "$entry") is no valid desktop entry"
  fi
}
check_entry kvizory.desktop 'Name=Квизорий' 'Exec=kvizory %f' 'Icon=kvizory'
check_entry kvizory-run.desktop 'Name=Квизорий — тестирование' 'Exec=kvizory-run %f' \
  'Icon=kvizory-run'
preference() { sed -n 's/^InitialPreference=//p' "$root/usr/share/applications/$1"; }
[ "$(preference kvizory-run.desktop)" -gt "$(preference kvizory.desktop)" ] ||
  fail "the editor, not the runner, is preferred for a test file"

# The type of a test file, as the system's MIME database builds it from the package's file.
if command -v update-mime-database >/dev/null; then
  mime=$scratch/mime
  mkdir -p "$mime/packages"
  cp "$root/usr/share/mime/packages/kvizory.xml" "$mime/packages/"
  update-mime-database "$mime" >/dev/null 2>&1 || fail "the MIME package file does not build"
  grep -qxF 'application/x-kvizory-test:*.kvz' "$mime/globs" ||
    fail "*.kvz is not application/x-kvizory-test"
fi

# The programs must find everything in the system's places, nothing in the build tree. Under
# pipefail, a "grep -q" that quits at its first match would kill the writer before it and fail
# the pipe, so every grep here reads a file or a string whole.
for program in kvizory kvizory-run kvizory-kvz kvizory-picture; do
  dynamic=$(readelf -d "$root/usr/bin/$program")
  if grep -qE 'R(UN)?PATH' <<<"$dynamic"; then
    fail "$program carries a library path"
  fi
done
# Only the picture helper decodes pictures; the command-line tool has no GUI library at all.
needed() { readelf -d "$root/usr/bin/$1" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'; }
for program in kvizory kvizory-kvz; do
  libraries=$(needed "$program")
  if grep -qE '^lib(wmf|emf2svg|jpeg)' <<<"$libraries"; then
    fail "$program links a picture decoder"
  fi
done
libraries=$(needed kvizory-kvz)
if grep -qE '^libQt6(Gui|Widgets|Svg|Multimedia)' <<<"$libraries"; then
  fail "kvizory-kvz links a GUI library"
fi
# The audio stack is the sound module's, which the editor and the runner load from the
# package's library folder when they first open a sound.
for program in kvizory kvizory-run; do
  libraries=$(needed "$program")
  if grep -qE '^lib(Qt6Multimedia|sndfile|pulse)' <<<"$libraries"; then
    fail "$program links the audio stack"
  fi
done
module=$(find "$root/usr/lib" -name kvizory-sound.so)
[ -n "$module" ] || fail "the sound module is not in the package"
# libzip, with the libcrypto it links, is the module that prints a photograph.
if grep -qE '^lib(zip|crypto)' <<<"$(needed kvizory)"; then
  fail "kvizory links libzip or libcrypto"
fi
[ -n "$(find "$root/usr/lib" -name kvizory-odt.so)" ] || fail "the print module is not in the package"

depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
depended=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//')
for package in libqt6widgets6 libqt6svg6 libqt6multimedia6 libstdc++6 fonts-liberation \
               fonts-urw-base35; do
  grep -qxF "$package" <<<"$depended" || fail "Depends does not name $package"
done
# Every declared dependency, version included, is a package this Debian system has installed.
printf 'Source: kvizory\n\nPackage: kvizory\nArchitecture: any\n' >"$scratch/control"
dpkg-checkbuilddeps -d "$depends" "$scratch/control" || fail "Depends names what is not here"

cd "$scratch"
cat >test.json <<'JSON'
{"title": "Проба", "questions": [{"text": "2 + 2 = ?", "answers": ["4#", "5"]}],
 "criteria": ["1", "0", "0"]}
JSON
"$root/usr/bin/kvizory-kvz" pack test.json test.kvz
[ "$("$root/usr/bin/kvizory-kvz" stat test.kvz)" = "$(printf '1\tПроба')" ] ||
  fail "kvizory-kvz does not read back the test it wrote"

# The installed helper decodes a picture: a bitmap of one red pixel comes back as PNG.
printf 'BM\072\000\000\000\000\000\000\000\066\000\000\000\050\000\000\000\001\000\000\000\001\000\000\000\001\000\030\000\000\000\000\000\004\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\377\000' >red.bmp
[ "$("$root/usr/bin/kvizory-picture" --output png -- red.bmp | head -c 4 | tail -c 3)" = PNG ] ||
  fail "kvizory-picture does not decode a bitmap"

# The editor has no command to quit by itself: still running after three seconds, with
# nothing said on its error output, it started. Its state folder is the scratch one, so that no
# recovery copy of the user's is offered, or locked, by the check.
status=0
QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$scratch/data" timeout 3 "$root/usr/bin/kvizory" \
  2>editor.log || status=$?
[ "$status" -eq 124 ] || { cat editor.log; fail "kvizory stopped with status $status"; }
if grep -qv -e 'XDG_RUNTIME_DIR' -e 'propagateSizeHints' -e '^$' editor.log; then
  cat editor.log
  fail "kvizory complained while starting"
fi
# Started with a test file, as from the file manager, the editor opens it and the runner shows
# its start screen; neither quits by itself.
for program in kvizory kvizory-run; do
  status=0
  QT_QPA_PLATFORM=offscreen KVIZORY_RESULTS="$scratch/results" \
    timeout 3 "$root/usr/bin/$program" test.kvz 2>"$program.log" || status=$?
  [ "$status" -eq 124 ] || { cat "$program.log"; fail "$program test.kvz stopped with status $status"; }
  if grep -q -v 'XDG_RUNTIME_DIR\|propagateSizeHints' "$program.log"; then
    cat "$program.log"
    fail "$program complained while opening a test"
  fi
done
[ -d "$scratch/results" ] || fail "kvizory-run did not make its results folder"

# A test whose first question has a sound: opening it, the editor loads the installed module.
mkdir sound
cp "$fixtures/tone.wav" sound/
echo '{"title": "Звук", "questions": [{"text": "?", "sound": "tone.wav", "answers": ["a#", "b"]}]}' \
  >sound/test.json
"$root/usr/bin/kvizory-kvz" pack sound/test.json sound/test.kvz
status=0
QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$scratch/data" LD_DEBUG=files \
  LD_DEBUG_OUTPUT="$scratch/loaded" timeout 3 "$root/usr/bin/kvizory" sound/test.kvz \
  2>sound.log || status=$?
[ "$status" -eq 124 ] || { cat sound.log; fail "kvizory sound/test.kvz stopped with status $status"; }
grep -qF "calling init: $module" "$scratch"/loaded.* ||
  fail "the editor did not load the installed sound module"
"$root/usr/bin/kvizory-kvz" results "$scratch/results" >table.csv ||
  fail "kvizory-kvz results cannot read an empty results folder"
echo "the installed kvizory, kvizory-run, kvizory-kvz and kvizory-picture run"
