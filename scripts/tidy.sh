#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the translation units
# of build/compile_commands.json (configuring build/ when it has none); any
# finding fails the run.
#
#   scripts/tidy.sh            every source file: programs, tools, tests, benchmarks
#   scripts/tidy.sh --quick    the programs' and tools' own sources (no tests,
#                              no benchmarks), and every source file changed
#                              against the merge-base with main
#   scripts/tidy.sh FILE...    only these files
#
# On two cores every file takes about seven minutes, --quick about two;
# scripts/test.sh runs --quick.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TIDY_BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)

if [ ! -f "$build/compile_commands.json" ]; then
  cmake -S . -B "$build" >/dev/null
fi

files=()
if [ "${1:-}" = "--quick" ]; then
  # Outside a git checkout, or without main, nothing counts as changed.
  base=$(git merge-base HEAD main 2>/dev/null || git rev-parse HEAD 2>/dev/null || true)
  mapfile -t files < <(
    {
      # The programs' and tools' sources as the build compiles them.
      python3 - "$build/compile_commands.json" <<'PY'
import json, re, sys
for f in sorted({e["file"] for e in json.load(open(sys.argv[1]))}):
    if re.search(r"/(src|tools)/", f) and not re.search(r"(_test|_for_test|fake_[a-z_]+)\.cc$", f):
        print(f)
PY
      # Changed or new sources that the build compiles.
      if [ -n "$base" ]; then
        git diff --name-only "$base" -- '*.cc'
        git ls-files --others --exclude-standard -- '*.cc'
      fi |
        while IFS= read -r f; do
          grep -qF "\"$PWD/$f\"" "$build/compile_commands.json" && echo "$PWD/$f"
        done
    } | sort -u)
elif [ $# -gt 0 ]; then
  for f in "$@"; do files+=("$(realpath "$f")"); done
fi

# GCC's -Wno-format-truncation is unknown to clang; it is not a finding.
args=(-p "$build" -quiet -extra-arg=-Wno-unknown-warning-option)
if command -v run-clang-tidy >/dev/null 2>&1; then
  # run-clang-tidy takes its file arguments as patterns; anchored, they
  # select exactly these files.
  patterns=()
  for f in "${files[@]}"; do patterns+=("^$f\$"); done
  run-clang-tidy -j"$jobs" "${args[@]}" "${patterns[@]}"
else
  if [ ${#files[@]} -eq 0 ]; then
    mapfile -t files < <(python3 -c 'import json,sys; print("\n".join(sorted({e["file"] for e in json.load(open(sys.argv[1]))})))' \
      "$build/compile_commands.json")
  fi
  printf "%s\0" "${files[@]}" | xargs -0 -n 4 -P "$jobs" clang-tidy "${args[@]}"
fi
