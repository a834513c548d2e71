#!/usr/bin/env bash
# Runs a test program on a throw-away X server (Xvfb, through xvfb-run) with a window manager
# (openbox), as on a clerk's desk, the program on Qt's xcb platform. Without xvfb-run or openbox, or
# when the server does not start, the program runs offscreen with QUORVANDE_NO_X_SERVER saying why,
# and skips what needs the server.
# Usage: on-x-server.sh PROGRAM [ARGUMENTS...]
set -u
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v openbox >/dev/null 2>&1; then
  QT_QPA_PLATFORM=offscreen QUORVANDE_NO_X_SERVER="xvfb-run or openbox is not installed" exec "$@"
fi
started=$(mktemp)
trap 'rm -f "$started"' EXIT
# Inside the server: a mark that it started, the window manager, then the program.
inner='echo started >"$0"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
QT_QPA_PLATFORM=xcb "$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc'
# Two runs of the program may look for a free server number at the same moment: each starts its
# search at a number of its own, and a server that did not start is tried again.
for _ in 1 2 3; do
  xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1366x768x24 -nolisten tcp" \
    bash -c "$inner" "$started" "$@"
  rc=$?
  [ -s "$started" ] && exit $rc
done
QT_QPA_PLATFORM=offscreen QUORVANDE_NO_X_SERVER="the X server did not start" "$@"
