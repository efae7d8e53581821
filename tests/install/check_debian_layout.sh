#!/usr/bin/env bash
# Checks what a Debian system expects of sstrxk under <usr>, as the package
# and a plain install lay it out: the copyright in the machine-readable
# format, the changelog of this version and every manual page compressed
# with gzip -9n and readable by man; then the sample database's tool and the
# sample's SQL text, which build a database for today that the exports read
# without a fixed date.
#   check_debian_layout.sh <usr> <version>
set -euo pipefail
usr=$1
version=$2
doc="$usr/share/doc/sstrxk"
fail() {
  echo "$*" >&2
  exit 1
}

# gzip -9n: the magic, deflate, no flags (no name kept) and no time stamp,
# then the best-compression mark.
gzip_9n() {
  [ "$(od -An -tx1 -N9 "$1" | tr -d ' \n')" = 1f8b08000000000002 ] || fail "not made by gzip -9n: $1"
  gzip -t "$1" || fail "broken gzip file: $1"
}

[ "$(head -n 1 "$doc/copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "copyright is not in the machine-readable format"
grep -q '^Files: \*$' "$doc/copyright" || fail "copyright covers no files"
grep -q '^Copyright: ' "$doc/copyright" || fail "copyright names no holder"

gzip_9n "$doc/changelog.gz"
[ ! -e "$doc/changelog.Debian.gz" ] || fail "changelog.Debian.gz beside changelog.gz in a native package"
changelog=$(mktemp)
trap 'rm -f "$changelog"' EXIT
zcat "$doc/changelog.gz" >"$changelog"
[ "$(dpkg-parsechangelog -l "$changelog" -S Version)" = "$version" ] ||
  fail "changelog's last entry is not version $version (doc/changelog)"

pages=0
for page in "$usr"/share/man/man1/*; do
  case "$page" in
    *.1.gz) ;;
    *) fail "manual page not compressed: $page" ;;
  esac
  gzip_9n "$page"
  messages=$(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1) || fail "groff failed: $page"
  [ -z "$messages" ] || fail "$page: $messages"
  name=$(basename "$page" .1.gz)
  # man reads the compressed page as it is installed.
  if command -v man >/dev/null; then
    man -l "$page" 2>/dev/null | grep -q "^ *$name - " || fail "man -l shows no NAME line: $page"
  fi
  [ -x "$usr/bin/$name" ] || fail "manual page of no installed program: $page"
  pages=$((pages + 1))
done
for program in "$usr"/bin/*; do
  [ -e "$usr/share/man/man1/$(basename "$program").1.gz" ] || fail "program without manual page: $program"
done

# The site trial of README's "Running it at a site": the sample for today,
# the week's time-zone plan from it.
site=$(mktemp -d)
trap 'rm -f "$changelog"; rm -rf "$site"' EXIT
mkdir -p "$site/Files" "$site/Velorium_php/log" "$site/work/run" "$site/transfer"
"$usr/bin/sstrxk-sampledb" "$usr/share/sstrxk/sample" "$site/db" >/dev/null
ini="$site/Files/Velorium.Ini"
"$usr/bin/sstrxk-ini" set "$ini" NET8 sqlite:../../db >/dev/null
"$usr/bin/sstrxk-ini" set "$ini" LOGIN demo >/dev/null
"$usr/bin/sstrxk-ini" set "$ini" PASS demo >/dev/null
(cd "$site/work/run" && env -u SSTRXK_FIXED_DATE "$usr/bin/sstrxk" ../../transfer/mgsst20p.imp 20P) ||
  fail "sstrxk 20P on the installed sample failed: $(cat "$site/Velorium_php/log/sstrxk.log")"
records=$(grep -c $'\r$' "$site/transfer/mgsst20p.imp" || true)
[ "$records" = 41 ] || fail "the installed sample for today gives $records time-zone plan records, not 41"
echo "Debian layout checked: $pages manual pages, copyright, changelog $version, the sample for today"
