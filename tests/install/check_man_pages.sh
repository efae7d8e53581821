#!/usr/bin/env bash
# Formats each manual page as man does, with every groff warning on; any
# warning or error fails the check.
#   check_man_pages.sh <groff> <page>...
set -euo pipefail
groff=$1
shift
if [ -z "$groff" ] || [ ! -x "$groff" ]; then
  echo "groff not found (scripts/install-deps.sh installs groff-base)" >&2
  exit 1
fi
status=0
for page in "$@"; do
  messages=$("$groff" -man -Tutf8 -ww -z "$page" 2>&1) || { echo "$page: groff failed" >&2; status=1; }
  if [ -n "$messages" ]; then
    echo "$page:" >&2
    echo "$messages" >&2
    status=1
  fi
  # Every page has the sections an administrator looks for.
  for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES; do
    grep -q "^\.SH \"*$section\"*\$" "$page" || { echo "$page: no section $section" >&2; status=1; }
  done
done
exit $status
