#!/usr/bin/env bash
# Builds Quorvande and starts it on the demo SQLite database in the user's data folder
# (made when missing). Demo clerk: 1001, password admit2026.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" "$here/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting under Xvfb."
  exec xvfb-run -a -s '-screen 0 1600x1000x24' "$here/build/quorvande" --demo "$@"
fi
exec "$here/build/quorvande" --demo "$@"
