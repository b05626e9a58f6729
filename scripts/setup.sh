#!/bin/sh
# Installs the Debian packages listed in packages.txt that are missing, then
# the sanitizer and fuzzer runtime of the clang that is installed
# (libclang-rt-N-dev for clang N). A quick no-op when everything is there.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
updated=""

# Installs the named packages that are not installed yet.
install_missing() {
  missing=""
  for pkg in "$@"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
    [ "$status" = "installed" ] || missing="$missing $pkg"
  done
  [ -z "$missing" ] && return 0
  echo "Installing:$missing"
  if [ -z "$updated" ]; then
    $sudo apt-get update
    updated=1
  fi
  # shellcheck disable=SC2086
  $sudo apt-get install -y --no-install-recommends $missing
}

# shellcheck disable=SC2046
install_missing $(grep -v '^#' "$here/packages.txt")
major=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
[ -n "$major" ] || { echo "setup: cannot tell the version of clang" >&2; exit 1; }
install_missing "libclang-rt-$major-dev"
