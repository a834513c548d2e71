#!/usr/bin/env bash
# Builds Quorvande and runs every test: the unit and window tests on SQLite, then the database
# tests again on a throw-away PostgreSQL cluster that this script starts (as a non-root user,
# in a temporary folder) and stops at the end.
#
#   scripts/test.sh [ctest options]             the build folder "build" (QUORVANDE_BUILD_DIR)
#   scripts/test.sh --sanitize [ctest options]  the tests built with AddressSanitizer and
#       UndefinedBehaviorSanitizer in the folder "build-sanitize" (QUORVANDE_SANITIZE_BUILD_DIR),
#       run on SQLite; any report fails its test
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
sanitize=0
if [ "${1:-}" = "--sanitize" ]; then
  sanitize=1
  shift
fi

if [ $sanitize -eq 1 ]; then
  build=${QUORVANDE_SANITIZE_BUILD_DIR:-$here/build-sanitize}
  "$here/scripts/setup.sh" "$build" -DQUORVANDE_SANITIZE=ON -DQUORVANDE_BUILD_BENCH=OFF -DQUORVANDE_WERROR=ON
else
  build=${QUORVANDE_BUILD_DIR:-$here/build}
  "$here/scripts/setup.sh" "$build" -DQUORVANDE_WERROR=ON
fi

# The tests' databases and the throw-away cluster live in memory when the machine has a tmpfs for it:
# nothing of them needs to outlast the run, and their many commits then cost no disk flushes.
scratch=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  scratch=$(mktemp -d /dev/shm/quorvande-test.XXXXXX)
  chmod 755 "$scratch"
fi
export TMPDIR=$scratch
export QT_QPA_PLATFORM=offscreen

if [ $sanitize -eq 1 ]; then
  trap '[ "$scratch" = /tmp ] || rm -rf "$scratch"' EXIT
  supp=$here/tests/sanitizer
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0
  export LSAN_OPTIONS=suppressions=$supp/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp
  cd "$build"
  ctest --output-on-failure --timeout 600 -j "$(nproc)" -L unit "$@"
  exit
fi

pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
pgdir=$(mktemp -d "$scratch/quorvande-pg.XXXXXX")
pguser=postgres
if [ "$(id -u)" -eq 0 ]; then
  id "$pguser" >/dev/null 2>&1 || useradd --system --no-create-home "$pguser"
  chown "$pguser" "$pgdir"
  as_pg() { runuser -u "$pguser" -- "$@"; }
else
  pguser=$(id -un)
  as_pg() { "$@"; }
fi
port=$(( 20000 + RANDOM % 20000 ))
stop_pg() {
  as_pg "$pgbin/pg_ctl" -D "$pgdir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$pgdir"
  [ "$scratch" = /tmp ] || rm -rf "$scratch"
}
trap stop_pg EXIT
as_pg "$pgbin/initdb" -D "$pgdir/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
# No autovacuum: each test's database lives for one test, and a worker is one more server process
# (a new session costs the server most of its work here), which in a template database would also
# hold up every copy made from it until it is told to go.
as_pg "$pgbin/pg_ctl" -D "$pgdir/data" -l "$pgdir/server.log" -w \
  -o "-p $port -k $pgdir -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c wal_level=minimal -c max_wal_senders=0 -c max_connections=300 -c autovacuum=off" start >/dev/null

export QUORVANDE_PG_HOST=127.0.0.1 QUORVANDE_PG_PORT=$port QUORVANDE_PG_USER=postgres
cd "$build"
# Half again as many test programs as cores: a PostgreSQL run waits on the server part of its time, but
# more programs than that only crowd the cores (the PostgreSQL half held to two cores took 249 s with
# four at once, 220 s with three and 231 s with two; ctest's "Total Test time" of this run was 293 s held
# to two cores at the latest measured run).
ctest --output-on-failure --timeout 600 -j "$(( (3 * $(nproc) + 1) / 2 ))" "$@"
