#!/usr/bin/env bash
# Cross-builds the Windows programs with mingw-w64 (cmake/mingw-w64-posix.cmake):
# build-windows/sstrxk.exe and build-windows/sstrxk-ini.exe, Release, with
# the ODBC backend and no embedded database. Extra arguments go to cmake's
# configure step (scripts/test-windows.sh adds the tests).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 2 ] && jobs=2

cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-posix.cmake \
  -DCMAKE_BUILD_TYPE=Release -DSSTRXK_WERROR=ON -DSSTRXK_TESTS=OFF "$@"
cmake --build build-windows -j"$jobs" --target sstrxk sstrxk-ini
ls -l build-windows/sstrxk.exe build-windows/sstrxk-ini.exe
