#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
# clang and its runtime libraries build the fuzz targets (libFuzzer).
# unixODBC builds the ODBC backend; the SQLite and PostgreSQL ODBC drivers and a
# PostgreSQL server are what its tests run against.
# groff checks the manual pages; dpkg-dev (dpkg-shlibdeps) and file let cpack
# find the package's dependencies; clang-tidy is the static check.
# mingw-w64 (the posix-thread compilers) cross-builds the Windows programs and
# wine runs their tests (scripts/test-windows.sh); 64-bit only, no i386.
packages=(cmake g++ make libsqlite3-dev libgtest-dev googletest clang libclang-rt-14-dev
          unixodbc-dev libsqliteodbc odbc-postgresql postgresql-15
          groff-base dpkg-dev file clang-tidy
          g++-mingw-w64-x86-64-posix wine wine64)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
