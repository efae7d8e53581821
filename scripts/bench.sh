#!/usr/bin/env bash
# Builds the Release configuration in build-bench/ and runs the ODBC fetch
# benchmark. Arguments go to the benchmark (e.g. --rows 1000 for a quick try);
# SSTRXK_FETCH_ROWS sets the ODBC block size. Exits with the benchmark's code.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSSTRXK_BENCH=ON
cmake --build build-bench -j"$jobs" --target sstrxk_odbc_fetch_bench
build-bench/bench/sstrxk_odbc_fetch_bench "$@"
