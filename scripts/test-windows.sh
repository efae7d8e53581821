#!/usr/bin/env bash
# Cross-builds the Windows programs and their tests with mingw-w64
# (scripts/build-windows.sh, tests on) and runs the tests under wine: in a
# wine prefix of their own, build-windows/wine, with one wineserver kept
# running from the first test to the last and stopped however this ends.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 2 ] && jobs=2

scripts/build-windows.sh -DSSTRXK_TESTS=ON

# Each program started under wine needs a wineserver; one that lives for the
# whole run (-p) spares every test the start of its own. The prefix is made
# once (wineboot), without the Mono and Gecko installers it would ask for.
export WINEPREFIX="$PWD/build-windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
wineserver -k 2>/dev/null || true  # one left over from an interrupted run
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1

# Now and then wine fails to start a test program at all: the test "fails"
# within a few hundredths of a second and prints nothing, not even gtest's
# first line. Failed tests therefore run once more, alone, and only a second
# failure counts; the first is still shown above the rerun.
if ! ctest --test-dir build-windows --output-on-failure -j"$jobs"; then
  echo "test-windows: running the failed tests once more"
  ctest --test-dir build-windows --output-on-failure --rerun-failed
fi
