#!/usr/bin/env bash
# Installs what the build needs on Debian 12 (when missing) and builds with CMake and Ninja. The
# Liberation fonts give the report pages their Arial metrics wherever Arial itself is missing; Xvfb
# and openbox give the tests that need a real X server one with a window manager.
# Usage: scripts/setup.sh [build-dir [cmake options for a new build folder...]]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
[ $# -gt 0 ] && shift

packages=(cmake ninja-build g++ lld pkg-config ccache qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite
          libqt6sql6-psql qt6-multimedia-dev libgl-dev libzint-dev libxlsxwriter-dev libsodium-dev libpq-dev sqlite3 libsqlite3-dev
          postgresql xvfb xauth openbox libxcb1-dev fonts-liberation2)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A new build folder is configured; an existing one again only when options are given (the test
# command's), so that a folder the program was built in takes them too.
if [ ! -f "$build/build.ninja" ] || [ $# -gt 0 ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)"
