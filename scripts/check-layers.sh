#!/usr/bin/env bash
# Fails when an #include in src/ points up or sideways between layers.
#
# Layers, bottom to top, each a folder (what is not listed is a layer of its
# own above everything here):
#   base                       fixed texts, the platform environment
#   db                         runtime, backends, session, configuration
#   runctl                     run state, run log, job frame, staged files
#   export/sql                 the export cursor operations (SSTRxkSQL)
#   export/master, export/terminal, export/balance
#                              the export jobs; none includes another
#   export/selective           the selective export, over master and terminal
#   program                    main, dispatch, usage, run control
# A file may include its own folder and any layer below its own. Tests
# (*_test.cc, *_for_test.*, *_test_*.*) are held to the same rule.
#
#   scripts/check-layers.sh [--list]    --list prints each file's layer
set -euo pipefail
cd "$(dirname "$0")/.."

# layer_of <path under src/>: "<rank> <name>"; files of one name share a
# rank only when they may include each other.
layer_of() {
  case $1 in
    base/*) echo "0 base" ;;
    db/*) echo "1 db" ;;
    runctl/*) echo "2 runctl" ;;
    export/sql/*) echo "3 export/sql" ;;
    export/master/*) echo "4 export/master" ;;
    export/terminal/*) echo "4 export/terminal" ;;
    export/balance/*) echo "4 export/balance" ;;
    export/selective/*) echo "5 export/selective" ;;
    program/*) echo "6 program" ;;
    *) echo "" ;;
  esac
}

# May a file of layer $1 include one of layer $2? Same layer, or below it;
# export/selective reaches the master and terminal jobs it drives.
allowed() {
  local from_rank=${1%% *} from=${1#* } to_rank=${2%% *} to=${2#* }
  [ "$from" = "$to" ] && return 0
  [ "$to_rank" -lt "$from_rank" ] || return 1
  # Among the export jobs (rank 4) only the selective export looks across.
  if [ "$to_rank" = 4 ] && [ "$from_rank" = 4 ]; then return 1; fi
  return 0
}

failed=0
while IFS= read -r file; do
  rel=${file#src/}
  from=$(layer_of "$rel")
  if [ -z "$from" ]; then
    echo "$file: in no layer (add its folder to scripts/check-layers.sh)"
    failed=1
    continue
  fi
  [ "${1:-}" = --list ] && echo "$from $file"
  while IFS= read -r include; do
    to=$(layer_of "$include")
    [ -z "$to" ] && continue  # a header outside src/ (tools, generated)
    if ! allowed "$from" "$to"; then
      echo "$file: includes \"$include\" (${to#* }), above or beside ${from#* }"
      failed=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find src -name '*.h' -o -name '*.cc' | sort)

if [ "$failed" -ne 0 ]; then
  echo "check-layers: includes point up or sideways" >&2
  exit 1
fi
echo "check-layers: every include points down"
