#!/bin/sh
# install-test.sh BUILD: installs BUILD into fresh program folders and checks
# them: both programs, every asset of BUILD/bin, the help pages, icons and
# desktop entries that point at the installed programs; a reinstall keeps a
# field file the editor changed; a folder with blanks and quotes in its path
# still gets entries that name it exactly.
set -eu
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

check_folder() {
  dir=$1
  for p in pellory fieldsmith; do
    [ -x "$dir/$p" ] || fail "$p is not installed as a program in $dir"
    [ -s "$dir/$p.html" ] || fail "help page $p.html missing"
    [ "$(head -c 8 "$dir/$p.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$p.png is not a PNG"
    w=$(od -An -tu1 -j16 -N8 "$dir/$p.png" | awk '{print $3*256+$4, $7*256+$8}')
    set -- $w
    [ "$1" -ge 64 ] && [ "$2" -ge 64 ] || fail "$p.png is only $1 x $2"
    entry="$dir/$p.desktop"
    [ -s "$entry" ] || fail "$p.desktop missing"
    if command -v desktop-file-validate >/dev/null; then
      desktop-file-validate "$entry" || fail "$p.desktop does not validate"
    fi
  done
  # Every asset the build made is in the folder, byte for byte.
  (cd "$build/bin" && find . -type f ! -name pellory_bench ! -name pellory ! -name fieldsmith ! -name '*.ttf') | while read -r f; do
    cmp -s "$build/bin/$f" "$dir/$f" || fail "asset $f not installed"
  done
  [ -z "$(find "$dir" -name pellory_bench)" ] || fail "the benchmark was installed"
  # The fonts are the system's, found by family name.
  [ -z "$(find "$dir" -name '*.ttf')" ] || fail "fonts were installed"
}

# The Exec line of an entry, unquoted as a desktop would, is the program.
exec_target() {
  python3 - "$1" <<'EOF'
import sys, configparser
c = configparser.RawConfigParser(); c.optionxform = str
c.read(sys.argv[1], encoding="utf-8")
value = c["Desktop Entry"]["Exec"].replace("\\\\", "\\")  # the string type's escape
# One double-quoted argument: a backslash escapes " ` $ and itself.
assert len(value) >= 2 and value[0] == '"' and value[-1] == '"', value
out, i, body = "", 0, value[1:-1]
while i < len(body):
    if body[i] == "\\" and i + 1 < len(body) and body[i + 1] in '"`$\\':
        out += body[i + 1]; i += 2
    elif body[i] == '"':
        sys.exit("a bare quote in " + value)
    else:
        out += body[i]; i += 1
print(out.replace("%%", "%"))
EOF
}

# 1. A plain folder.
dir="$work/program"
cmake --install "$build" --prefix "$dir" >/dev/null
check_folder "$dir"
for p in pellory fieldsmith; do
  [ "$(exec_target "$dir/$p.desktop")" = "$dir/$p" ] || fail "$p.desktop does not run $dir/$p"
  grep -qx "Icon=$dir/$p.png" "$dir/$p.desktop" || fail "$p.desktop has the wrong icon"
done

# 2. The user's field file survives a reinstall; a missing one comes back.
printf 'Field 1 - Mine\r\n0\r\n' > "$dir/0f1.fld"
rm "$dir/0f2.fld"
cmake --install "$build" --prefix "$dir" >/dev/null
[ "$(cat "$dir/0f1.fld")" = "$(printf 'Field 1 - Mine\r\n0\r\n')" ] || fail "reinstall replaced the user's field file"
cmp -s "$build/bin/0f2.fld" "$dir/0f2.fld" || fail "reinstall did not restore a missing field file"

# 3. Blanks, quotes and a dollar in the path.
odd="$work/My \"Games\" \$HOME 100%"
cmake --install "$build" --prefix "$odd" >/dev/null
check_folder "$odd"
[ "$(exec_target "$odd/pellory.desktop")" = "$odd/pellory" ] || fail "Exec does not name $odd/pellory"

echo "install test passed"
