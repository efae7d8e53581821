#!/usr/bin/env bash
# Configures the project without tests and benchmarks on a machine where
# GoogleTest is not to be found: the programs are there to build, and no
# build file names GoogleTest or a test target.
#   check_configure_without_gtest.sh <cmake> <source-dir> <generator>
set -euo pipefail
cmake=$1
source=$2
generator=$3
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
"$cmake" -S "$source" -B "$build" -G "$generator" -DSSTRXK_TESTS=OFF -DSSTRXK_BENCH=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; exit 1; }
targets=$("$cmake" --build "$build" --target help)
for target in sstrxk sstrxk-ini sstrxk-sampledb; do
  grep -qE "(^|[ .])$target(:|\$| )" <<<"$targets" || { echo "no target $target" >&2; exit 1; }
done
if grep -qE "_tests\b|benchgen" <<<"$targets"; then
  echo "test or benchmark targets configured:" >&2
  grep -E "_tests\b|benchgen" <<<"$targets" >&2
  exit 1
fi
found=$(grep -rli gtest "$build" --include=build.make --include=link.txt --include=flags.make \
  --include=build.ninja --include=Makefile2 || true)
if [ -n "$found" ]; then
  echo "GoogleTest named in: $found" >&2
  exit 1
fi
echo "configured without GoogleTest: sstrxk, sstrxk-ini and sstrxk-sampledb, no test target"
