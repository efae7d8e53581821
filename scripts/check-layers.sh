#!/usr/bin/env bash
# Fails when an #include in src/ points up or sideways between layers.
#
# Layers, bottom to top, each a folder (what is not listed is a layer of its
# own above everything here):
#   base                       fixed texts, the platform environment
#   db                         runtime, backends, session, configuration
#   runctl                     the run, run log, job frame, staged files
#   export/common              what the file types share
#   export/<type>              one folder per file type (mnd, idn, ..., sld):
#                              record, statements, cursor operations, job;
#                              none includes another
#   export/sel                 the selective export, over the writers of
#                              idn, bkl, 20p, 35p and 41p
#   export/catalogue           every statement text, for the site check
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
    export/common/*) echo "3 export/common" ;;
    export/sel/*) echo "5 export/sel" ;;
    export/catalogue/*) echo "6 export/catalogue" ;;
    export/*/*) local type=${1#export/}; echo "4 export/${type%%/*}" ;;
    program/*) echo "7 program" ;;
    *) echo "" ;;
  esac
}

# May a file of layer $1 include one of layer $2? Same layer, or below it;
# export/sel reaches the writers of the file types it drives.
allowed() {
  local from_rank=${1%% *} from=${1#* } to_rank=${2%% *} to=${2#* }
  [ "$from" = "$to" ] && return 0
  [ "$to_rank" -lt "$from_rank" ] || return 1
  # No file type includes another (rank 4); the selective export and the
  # catalogue, a rank above, include them.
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
