#!/bin/sh
# package-test.sh BUILD: builds the Debian package of BUILD with CPack,
# unpacks it into a temporary root (with a blank in its path) and checks it:
# the files where Debian keeps them and no font copies; lintian finds no
# error; desktop-file-validate and appstreamcli accept what it installs; and
# both programs, run from the unpacked root on an X server of their own,
# find their data from their own location and load a field: fieldsmith the
# installed one, then a damaged copy of the user's; pellory reports the
# damaged copy with its field message.
set -eu
build=$(cd "$1" && pwd)
work=$(mktemp -d)
pids=""
cleanup() {
  for p in $pids; do kill "$p" 2>/dev/null || true; done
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

# 1. The package, and its files.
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
  desktop-file-validate "$root/usr/share/applications/$p.desktop" || fail "$p.desktop does not validate"
  gzip -t "$root/usr/share/man/man6/$p.6.gz" || fail "manual page $p.6.gz"
  for s in 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${s}x${s}/apps/$p.png"
    [ "$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')" = "${s}x$s" ] || fail "$icon is not $s px"
  done
done
for f in 0s.txt 0m.bmp 0f1.fld 0f1.bmp 1f5.fld sprites.bmp playview.bmp s000.wav; do
  [ -s "$data/$f" ] || fail "$f missing from the data folder"
done
[ -z "$(find "$root" -name '*.ttf')" ] || fail "the package ships fonts"
[ -z "$(find "$root" -name pellory_bench)" ] || fail "the benchmark was packaged"
head -1 "$root/usr/share/doc/pellory/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright file is not machine-readable"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libsdl2 xdg-utils fonts-dejavu-core fonts-dejavu-extra; do
  echo "$depends" | grep -q "$d" || fail "Depends lacks $d: $depends"
done
for m in "$root"/usr/share/metainfo/*.metainfo.xml; do
  appstreamcli validate --no-net "$m" >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; fail "$m does not validate"; }
done
[ "$(ls "$root"/usr/share/metainfo/*.metainfo.xml | wc -l)" -eq 2 ] || fail "two AppStream files expected"
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian reports errors"; }
grep '^E:' "$work/lintian.log" && fail "lintian reports errors"

# 2. Both programs from the unpacked root, on an X server of their own.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids="$pids $!"
read -r number <"$work/display" || fail "Xvfb did not start"
export DISPLAY=":$number" SDL_AUDIODRIVER=dummy HOME="$work/home"
unset SDL_VIDEODRIVER
user="$work/home/my \"data\" \$HOME é"
export XDG_DATA_HOME="$user" XDG_CONFIG_HOME="$work/home/config"
mkdir -p "$XDG_CONFIG_HOME/pellory"

title_has() { xdotool getwindowname "$1" 2>/dev/null | grep -qF "$2"; }

# Starts fieldsmith, opens Load Field > Field 1, and waits for `text` in its
# title; `box` answers a message box first.
editor_opens() {
  text=$1 box=$2
  "$root/usr/games/fieldsmith" >"$work/fieldsmith.log" 2>&1 &
  pid=$!
  pids="$pids $pid"
  wait_for 60 xdotool search --name '^Pellory Field Editor$' >"$work/wid" || fail "no editor window"
  wid=$(head -1 "$work/wid")
  xdotool windowfocus --sync "$wid" key alt+l && sleep 0.5 && xdotool key 1
  if [ "$box" = yes ]; then
    sleep 2
    xdotool key Return
  fi
  wait_for 60 title_has "$wid" "$text" || { xdotool getwindowname "$wid"; cat "$work/fieldsmith.log"; fail "fieldsmith's title never showed $text"; }
  kill "$pid"
}
editor_opens "$data/0f1.fld" no
mkdir -p "$user/pellory"
printf 'Field 1 - Broken\r\n9\r\n' >"$user/pellory/0f1.fld"
editor_opens "$user/pellory/0f1.fld" yes
head -1 "$user/pellory/0f1.fld" | grep -q "Field 1 - New Field" || fail "the damaged user's field was not replaced"

# pellory with a ready player: a damaged user's field 1 is reported when it
# is chosen on the menu (the centred menu's Field 1 area).
printf 'Field 1 - Broken\r\n9\r\n' >"$user/pellory/0f1.fld"
printf '[Settings]\nPairs4=1\nRound Size=50\nSeason=0\n[Player0]\nName=Annie\nGun=8\nSkill=0\nChoke=20\n' \
  >"$XDG_CONFIG_HOME/pellory/pellory.ini"
"$root/usr/games/pellory" >"$work/pellory.log" 2>&1 &
pids="$pids $!"
box() { xwininfo -root -children | grep '"Pellory": (' | grep -qv '"pellory"'; }
click_until_box() {
  xdotool mousemove 687 421 click 1 >/dev/null 2>&1 || true
  sleep 1
  box
}
wait_for 60 xdotool search --name '^Pellory$' >/dev/null || fail "no game window"
wait_for 90 click_until_box || { cat "$work/pellory.log"; fail "pellory did not report the damaged field"; }

echo "package test passed: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
