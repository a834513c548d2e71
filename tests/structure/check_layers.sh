#!/usr/bin/env bash
# The libraries that decide (procedures, numbers, rules, list queries, password hashes) reach no
# window: their files include only Qt Core and Sql headers and headers of other such libraries, and
# the console tools and benchmarks that need no window load no Qt GUI library. The windows hold no
# SQL: no file outside those libraries writes a statement or sends one itself; it calls the area's
# rules (or a procedure) instead.
# Usage: check_layers.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1/src
build=$2
rules=(platform/db platform/ui platform/user platform/classlib platform/report services mainwindow/rules admission/rules discharge/rules watchers/rules rooms/rules reservations/rules reports handover/rules settings/rules admin/rules)
qtinc=$(dirname "$(find /usr/include -path '*qt6/QtCore/QObject' -print -quit)")/..
fail=0

# A header belongs to a library that decides when its folder is one of them (or platform/db's
# procedures folder).
is_rules_path() {
  local d=${1%/*}
  [ "$d" = platform/db/procedures ] && return 0
  for r in "${rules[@]}"; do
    [ "$d" = "$r" ] && return 0
  done
  return 1
}

files=()
for r in "${rules[@]}"; do
  for f in "$src/$r"/*.h "$src/$r"/*.cpp "$src/$r"/*/*.h "$src/$r"/*/*.cpp; do
    [ -e "$f" ] || continue
    case "${f#"$src/"}" in platform/ui/qt/* | platform/classlib/qt/* | platform/report/qt/* | services/windows/* | reports/windows/*) continue ;; esac
    files+=("$f")
  done
done

# One pass over every file's include lines (a process per file is slow on a busy machine).
while IFS= read -r line; do
  f=${line%%:*}
  rel=${f#"$src/"}
  inc=${line#*:}
  [[ $inc =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\<\"][^\>\"]*[\>\"]) ]] || continue
  inc=${BASH_REMATCH[1]}
  if [[ $inc =~ ^\"(.*)\"$ ]]; then
    h=${BASH_REMATCH[1]}
    [[ $h == ui_* ]] && { echo "$rel: includes a form ($h)"; fail=1; continue; }
    [[ $h == */* ]] || continue
    is_rules_path "$h" || { echo "$rel: includes $h, which is not in a library that decides"; fail=1; }
  elif [[ $inc =~ ^\<(Q[A-Za-z]*)\>$ ]]; then
    h=${BASH_REMATCH[1]}
    [ -e "$qtinc/QtCore/$h" ] || [ -e "$qtinc/QtSql/$h" ] || { echo "$rel: includes <$h>, which is not Qt Core or Sql"; fail=1; }
  elif [[ $inc =~ ^\<Qt(Gui|Widgets|PrintSupport)/ ]]; then
    echo "$rel: includes $inc"; fail=1
  fi
done < <(grep -HE '^[[:space:]]*#[[:space:]]*include' "${files[@]}")

# Windows (every file outside the libraries that decide, their qt/ and windows/ folders included):
# no statement text and no statement sent through the database layer. Comment lines are left out.
while IFS= read -r hit; do
  f=${hit%%:*}
  rel=${f#"$src/"}
  case "$rel" in platform/ui/qt/* | platform/classlib/qt/* | platform/report/qt/* | services/windows/* | reports/windows/*) ;;
  *) is_rules_path "$rel" && continue ;;
  esac
  echo "$rel: a window holds SQL: ${hit#*:}"; fail=1
done < <(grep -rnE --include='*.h' --include='*.cpp' \
           '"[[:space:]]*(SELECT|INSERT[[:space:]]+INTO|UPDATE|DELETE[[:space:]]+FROM|WITH)[[:space:]]|db::(exec|execute|scalar|readRow|read)[[:space:]]*\(' "$src" |
         grep -vE '^[^:]+:[0-9]+:[[:space:]]*//')

# (bench/login is not among them: it times an accepted log-in up to the main window shown.)
for prog in quorvande-user quorvande-requests bench/numbers bench/datagen bench/account bench/polls bench/discharge bench/transfer; do
  [ -x "$build/$prog" ] || continue
  if ldd "$build/$prog" | grep -Eq 'libQt6(Gui|Widgets)'; then
    echo "$prog loads a Qt GUI library"; fail=1
  fi
done

[ $fail -eq 0 ] && echo "layers: the libraries that decide reach no window, and the windows hold no SQL"
exit $fail
