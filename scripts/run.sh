#!/usr/bin/env bash
# Builds Quorvande and starts it. With the workstation's database settings naming an engine (group
# [Database], key Engine, in ~/.config/Quorvande/Quorvande.conf) the program opens that database, a
# PostgreSQL server's included; without them it opens the demo SQLite database in the user's data
# folder (made when missing), and says so. Demo clerk: 1001, password admit2026.
#
#   scripts/run.sh [--demo] [program options]     --demo: the demo database whatever the settings say
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" "$here/build"

conf=${XDG_CONFIG_HOME:-$HOME/.config}/Quorvande/Quorvande.conf
# The value of KEY in the [Database] group of the settings file (empty when missing).
setting() {
  [ -f "$conf" ] || return 0
  awk -F= -v key="$1" '
    /^\[/ { group = $0; next }
    group == "[Database]" && $1 == key { sub(/^[^=]*=/, ""); print; exit }' "$conf"
}

demo=0
for a in "$@"; do [ "$a" = --demo ] && demo=1; done
engine=$(setting Engine | tr '[:upper:]' '[:lower:]')
if [ $demo -eq 0 ] && [ -n "$engine" ]; then
  case $engine in
    postgresql|postgres|psql)
      echo "Starting on the PostgreSQL database \"$(setting Name)\" on $(setting Host):$(setting Port)" \
           "as $(setting User) (the workstation settings in $conf)." ;;
    *)
      echo "Starting on the SQLite databases in $(setting Folder) (the workstation settings in $conf)." ;;
  esac
  args=("$@")
else
  [ $demo -eq 1 ] || echo -n "No database in the workstation settings ($conf): "
  echo "starting on the SQLite demo database in" \
       "${XDG_DATA_HOME:-$HOME/.local/share}/Quorvande/Quorvande/demo (clerk 1001, password admit2026)."
  args=("$@")
  [ $demo -eq 1 ] || args=(--demo "$@")
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting under Xvfb."
  exec xvfb-run -a -s '-screen 0 1600x1000x24' "$here/build/quorvande" "${args[@]}"
fi
exec "$here/build/quorvande" "${args[@]}"
