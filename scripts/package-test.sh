#!/bin/sh
# package-test.sh BUILD: builds the Debian package of BUILD with CPack,
# unpacks it into a temporary root (with a blank in its path) and checks it:
# the files where Debian keeps them and no font copies; a field edited in the
# build's program folder (as the editor does under `make run`) is packaged as
# generated; lintian finds no
# error; desktop-file-validate and appstreamcli accept what it installs.
# Then both programs run from the unpacked root, each finding its data from
# its own location, with a user data folder whose path holds blanks, quotes
# and a dollar:
# - pellory, headless, practises field 1 from the command line: the field
#   loaded, its speed calibration writes the settings file;
# - fieldsmith, on an X server of its own, opens field 1 by its menu keys:
#   its title names the installed file, then the user's own copy;
# - pellory, headless, reports a damaged user's copy of field 1 (a message
#   nobody can see goes to the standard error) instead of playing the
#   installed one.
set -eu
build=$(cd "$1" && pwd)
work=$(mktemp -d)
pids=""
# The build's own field 1, edited below and put back however the test ends.
field="$build/bin/0f1.fld"
cleanup() {
  for p in $pids; do kill "$p" 2>/dev/null || true; done
  if [ -f "$work/0f1.fld.kept" ]; then cp -p "$work/0f1.fld.kept" "$field"; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Polls the command until it succeeds, for at most $1 seconds.
wait_for() {
  until=$(($(date +%s) + $1)); shift
  while [ "$(date +%s)" -lt "$until" ]; do
    if "$@"; then return 0; fi
    sleep 0.25
  done
  return 1
}
# Ends a program this script started, waiting for it at most 20 seconds.
stop() {
  kill "$1" 2>/dev/null || return 0
  wait_for 20 sh -c "! kill -0 $1 2>/dev/null" || kill -9 "$1" 2>/dev/null || true
}

# 1. The package, and its files; field 1 edited in the program folder first.
[ -f "$build/data/0f1.fld" ] || fail "the generated data folder has no 0f1.fld"
cp -p "$field" "$work/0f1.fld.kept"
sed 's/^Field 1 - .*/Field 1 - Edited in the program folder\r/' "$work/0f1.fld.kept" >"$field"
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work/out"/pellory_*.deb)
case "$(basename "$deb")" in
  pellory_*_"$(dpkg --print-architecture)".deb) ;;
  *) fail "unexpected package name $deb" ;;
esac
root="$work/unpacked root"
dpkg-deb -x "$deb" "$root"
data="$root/usr/share/games/pellory"
for p in pellory fieldsmith; do
  [ -x "$root/usr/games/$p" ] || fail "$p is not in /usr/games"
  [ -s "$data/$p.html" ] || fail "help page $p.html missing"
  entry="$root/usr/share/applications/$p.desktop"
  desktop-file-validate "$entry" || fail "$p.desktop does not validate"
  grep -qx "Exec=\"/usr/games/$p\"" "$entry" && grep -qx "Icon=$p" "$entry" || fail "$p.desktop names another program or icon"
  gzip -t "$root/usr/share/man/man6/$p.6.gz" || fail "manual page $p.6.gz"
  for s in 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${s}x${s}/apps/$p.png"
    [ "$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')" = "${s}x$s" ] || fail "$icon is not $s px"
  done
done
for f in 0s.txt 0m.bmp 0f1.fld 0f1.bmp 1f5.fld sprites.bmp playview.bmp s000.wav; do
  [ -s "$data/$f" ] || fail "$f missing from the data folder"
done
cmp -s "$data/0f1.fld" "$build/data/0f1.fld" || fail "the package's 0f1.fld is not the generated one"
! grep -q 'Edited in the program folder' "$data/0f1.fld" || fail "the package holds the program folder's edited field"
[ -z "$(find "$root" -name '*.ttf')" ] || fail "the package ships fonts"
[ -z "$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')" ] || fail "files not owned by root"
[ -z "$(find "$root" -name pellory_bench)" ] || fail "the benchmark was packaged"
head -1 "$root/usr/share/doc/pellory/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright file is not machine-readable"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libsdl2-2.0-0 libsdl2-mixer libsdl2-ttf xdg-utils fonts-dejavu-core fonts-dejavu-extra; do
  echo "$depends" | grep -q "$d" || fail "Depends lacks $d: $depends"
done
[ "$(ls "$root"/usr/share/metainfo/*.metainfo.xml | wc -l)" -eq 2 ] || fail "two AppStream files expected"
appstreamcli validate-tree --no-net "$root" >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; fail "AppStream data does not validate"; }
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian reports errors"; }
! grep '^E:' "$work/lintian.log" || fail "lintian reports errors"

# 2. The programs, with their own settings and user data folders.
export HOME="$work/home" SDL_AUDIODRIVER=dummy
user="$work/home/my \"data\" \$HOME é"
export XDG_DATA_HOME="$user" XDG_CONFIG_HOME="$work/home/config"
settings="$XDG_CONFIG_HOME/pellory/pellory.ini"
# A settings file with one ready player and no speed calibration yet.
ready_player() {
  mkdir -p "$XDG_CONFIG_HOME/pellory"
  printf '[Settings]\nPairs4=1\nRound Size=50\nSeason=0\n[Player0]\nName=Annie\nGun=8\nSkill=0\nChoke=20\n' >"$settings"
}
calibrated() { grep -q '^TimeBase=' "$settings"; }

ready_player
SDL_VIDEODRIVER=dummy "$root/usr/games/pellory" --practice 1 1 >"$work/pellory.log" 2>&1 &
pid=$!
pids="$pids $pid"
wait_for 90 calibrated || { cat "$work/pellory.log"; fail "pellory did not start a practice on the installed field 1"; }
stop "$pid"

# On an X server of their own.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids="$pids $!"
read -r number <"$work/display" || fail "Xvfb did not start"
export DISPLAY=":$number" FIELDSMITH_SCALE=1
unset SDL_VIDEODRIVER

title_has() { xdotool getwindowname "$1" 2>/dev/null | grep -qF "$2"; }

# Starts fieldsmith, opens Load Field > Field 1 by its keys and waits for
# `text` in its title.
editor_shows() {
  "$root/usr/games/fieldsmith" >"$work/fieldsmith.log" 2>&1 &
  pid=$!
  pids="$pids $pid"
  wait_for 60 xdotool search --name '^Pellory Field Editor$' >"$work/wid" || fail "no editor window"
  wid=$(head -1 "$work/wid")
  # The keys again each second until the title shows, in case the first
  # came before the window took them.
  open_field_1() {
    xdotool windowfocus --sync "$wid" key alt+l && sleep 0.3 && xdotool key 1 && sleep 1
    title_has "$wid" "$1"
  }
  wait_for 60 open_field_1 "$1" ||
    { xdotool getwindowname "$wid"; cat "$work/fieldsmith.log"; fail "fieldsmith's title never showed $1"; }
  stop "$pid"
}
editor_shows "[$data/0f1.fld]"
mkdir -p "$user/pellory"
sed 's/^Field 1 - .*/Field 1 - Mine\r/' "$data/0f1.fld" >"$user/pellory/0f1.fld"
# The title shows the home folder as "~".
editor_shows "Field 1 - Mine  [~/my \"data\" \$HOME é/pellory/0f1.fld]"

# A damaged user's copy of field 1: its message, and no practice.
printf 'Field 1 - Broken\r\n9\r\n' >"$user/pellory/0f1.fld"
ready_player
SDL_VIDEODRIVER=dummy "$root/usr/games/pellory" --practice 1 1 >"$work/pellory.log" 2>&1 &
pid=$!
pids="$pids $pid"
reported() { grep -q 'There is no valid Data File for Field 1' "$work/pellory.log"; }
wait_for 90 reported || { cat "$work/pellory.log"; fail "pellory did not report the damaged field"; }
! calibrated || fail "pellory played the installed field instead of the user's damaged copy"
stop "$pid"

echo "package test passed: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
