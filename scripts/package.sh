#!/usr/bin/env bash
# Builds the Debian package sstrxk_<version>_<arch>.deb in build-pkg/: a
# Release build of the three programs without tests or benchmarks, packaged by
# cpack with the manual pages and the documentation under /usr. It then
# shows the package's control data and files, unpacks it into a throwaway
# root and runs the programs from there.
#
#   scripts/package.sh            the package, checked
#   sudo apt-get install ./build-pkg/sstrxk_*.deb    installs it (apt-get remove sstrxk)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
build=build-pkg

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSSTRXK_TESTS=OFF -DSSTRXK_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target sstrxk sstrxk-ini sstrxk-imp
rm -f "$build"/sstrxk_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/sstrxk_*.deb)

echo "== $deb"
dpkg-deb -I "$deb"
dpkg-deb -c "$deb"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
"$root/usr/bin/sstrxk" --version
"$root/usr/bin/sstrxk-ini" --version
"$root/usr/bin/sstrxk-imp" --version
echo "== $deb is ready"
