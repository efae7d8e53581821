#!/usr/bin/env bash
# Builds the project twice and runs every test on each build (the ODBC server
# tests against a PostgreSQL cluster of their own), then fuzzes the file
# readers for a short while, after checking that src/'s includes point down:
#   build/      the Release build, as users build it, warnings as errors,
#               and clang-tidy over its compile commands (scripts/tidy.sh)
#   build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer
#   build-fuzz/ the libFuzzer targets, built with clang (scripts/fuzz.sh)
#   build-windows/ the Windows programs and their tests, cross-built with
#               mingw-w64 and run under wine (scripts/test-windows.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Every include of src/ points down the layers (README, "Layout").
scripts/check-layers.sh
jobs=$(nproc 2>/dev/null || echo 2)

# The ODBC backend's server tests run against a throwaway PostgreSQL cluster,
# removed again however this script ends.
pg_env=$(scripts/pg-test-server.sh create)
eval "$pg_env"
trap 'scripts/pg-test-server.sh destroy' EXIT
export SSTRXK_TEST_PG_REQUIRED=1

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSSTRXK_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# clang-tidy on the programs' own sources and on what changed against main;
# every file is `scripts/tidy.sh` alone, which takes several minutes more.
scripts/tidy.sh --quick

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSSTRXK_WERROR=ON -DSSTRXK_SANITIZE=ON
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

FUZZ_SECONDS=${FUZZ_SECONDS:-20} scripts/fuzz.sh

scripts/test-windows.sh
