#!/usr/bin/env bash
# Times every export on generated embedded databases. Builds the Release
# configuration in build-bench/, writes a database per size with
# sstrxk-benchgen, lays out an installation tree beside it and runs each
# file type and the selective export once under /usr/bin/time -v. For
# comparison the sqlite3 shell runs, per type, one query that gives the same
# lines (bench/shell/): what SQLite alone spends on them, with its own plan
# and no per-row round trips. Prints one table per size:
# type, lines written, export seconds, shell seconds, their ratio, the ratio
# of the CPU seconds (user and system: less disturbed than the wall clock
# when other work runs beside) and the export's peak memory. An export of
# less than half a second of CPU is run BENCH_REPEATS times more (20), in
# turn with the shell, and its CPU ratio is that of the sums: one run of a
# few milliseconds is below what /usr/bin/time can tell.
#
# After its timed run, each export runs once more with sstrxk-counting
# (bench/counting_main.cc: the same program with a counting decorator
# around its database backend, built only here), so that the timings stay
# those of the real program. Beside the columns above the table shows what
# that run counted at the backend seam: statement executions (cursor opens,
# single-row lookups and schema switches), fetch calls (one per row asked
# for, the one that finds a cursor's end included), the read system calls of
# the process (syscr of /proc/self/io: SQLite's page reads among them),
# executions per 100 lines written, and the wait that executions and fetch
# calls would add at 0.5 ms a round trip to a database server (wait s), an
# upper bound where the driver fetches in blocks. Each run's full counts are
# in build-bench/exports/<size>/count/<type>.txt. An export whose timed run
# failed is not counted.
#
#   scripts/bench-exports.sh [--quick] [CLIENTSxHOLDERS ...]
#
# Sizes are clients x badge holders per client: by default 10x2500 and
# 10x10000 (BENCH_SIZES), 2x200 with --quick. BENCH_SEED (1), BENCH_TODAY
# (2024-06-17) and BENCH_INDEXES=0 (the tables without indexes, exactly as
# the sample DDL has them) change the data. Each size lives in
# build-bench/exports/<size>/; BENCH_KEEP=1 keeps the files written there
# besides the database. Exit code 1 when an export failed; the timings
# never decide it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seed=${BENCH_SEED:-1}
today=${BENCH_TODAY:-2024-06-17}
indexes=${BENCH_INDEXES:-1}
repeats=${BENCH_REPEATS:-20}
sizes=${BENCH_SIZES:-"10x2500 10x10000"}
types="MND IDN KST FTG MST MDT FCD 20P 35P 41P BKL SLD SEL"
client_types=" IDN KST FTG MST MDT FCD SLD SEL "
key=BENCHKEY000001
failed=0

# The build's packages and the two this script runs, installed when missing.
install_missing() {
  local missing=() p
  for p in cmake g++ make libsqlite3-dev libgtest-dev googletest unixodbc-dev time sqlite3; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "installing: ${missing[*]}"
  local sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
}

build() {
  cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSSTRXK_BENCH=ON >/dev/null
  cmake --build build-bench -j"$(nproc 2>/dev/null || echo 2)" \
    --target sstrxk sstrxk-ini sstrxk-benchgen sstrxk-counting >/dev/null
}

file_of() {  # file_of <type>: the interface file the demo gives that type
  case $1 in
    MND) echo mndstamm.imp ;; IDN) echo idstamm.imp ;; KST) echo kostenst.imp ;;
    FTG) echo feiertage.imp ;; MST) echo mitarbeiterstatus.imp ;; MDT) echo mitarbeiterdetail.imp ;;
    FCD) echo funktionscodes.imp ;; 20P) echo mgsst20p.imp ;; 35P) echo mgsst35p.imp ;;
    41P) echo mgsst41p.imp ;; BKL) echo aswbkl.imp ;; SLD) echo saldo.imp ;;
  esac
}

# timed <out-name> <command...>: runs the command under /usr/bin/time -v in
# the current directory; sets rc, wall (seconds) and rss (KiB).
timed() {
  local report=$run/time/$1.txt
  shift
  rc=0
  /usr/bin/time -v -o "$report" "$@" || rc=$?
  wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {
           n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s }' "$report")
  rss=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$report")
  cpu=$(awk -F': ' '/User time|System time/ { s += $2 } END { print s + 0 }' "$report")
}

generate() {  # generate <clients> <holders>
  local options=(--clients "$1" --holders "$2" --today "$today" --seed "$seed")
  [ "$indexes" = 0 ] && options+=(--no-indexes)
  timed generate build-bench/bench/sstrxk-benchgen "${options[@]}" sample "$run/db" >"$run/generate.txt"
  [ "$rc" -eq 0 ] || { cat "$run/generate.txt"; echo "sstrxk-benchgen failed: exit code $rc" >&2; exit 1; }
  echo "database: $(du -sm "$run/db" | cut -f1) MiB in ${wall} s; rows per table in ${run#"$root"/}/generate.txt"
}

# The installation tree as the demo lays it out, with the database in db/.
layout() {
  mkdir -p "$run/Files" "$run/Velorium_php/log" "$run/work/run" "$run/transfer/KWPL" "$run/time" "$run/shell"
  local ini=$run/Files/Velorium.Ini
  build-bench/tools/ini/sstrxk-ini set "$ini" NET8 "sqlite:../../db" >/dev/null
  build-bench/tools/ini/sstrxk-ini set "$ini" LOGIN bench >/dev/null
  printf "bench\n" | build-bench/tools/ini/sstrxk-ini set "$ini" PASS - >/dev/null
  cp sample/files/SaldoRXK.ini "$run/work/run/"
  cp sample/files/PraemienKWPL.txt "$run/transfer/KWPL/"
}

run_export() {  # run_export <type>: sets rc, wall, rss, lines
  local updates=(idstamm_upd.imp aswbkl_upd.imp mgsst20p_upd.imp mgsst35p_upd.imp mgsst41p_upd.imp)
  cd "$run/work/run"
  if [ "$1" = SEL ]; then
    timed export-SEL "$root/build-bench/sstrxk" ../../transfer "$key"
    lines=$(cd ../../transfer && cat "${updates[@]}" 2>/dev/null | wc -l)
  else
    timed "export-$1" "$root/build-bench/sstrxk" "../../transfer/$(file_of "$1")" "$1"
    lines=$(wc -l <"../../transfer/$(file_of "$1")" 2>/dev/null || echo 0)
  fi
  cd "$root"
}

# count_of <name> <count file>: the value of one name=value pair of the
# counting program's line; "-" when the file or the name is missing.
count_of() {
  awk -v k="$1" '{ for (i = 1; i <= NF; i++) { split($i, p, "="); if (p[1] == k) v = p[2] } }
                 END { print (v == "") ? "-" : v }' "$2" 2>/dev/null || echo -
}

# count_export <type>: runs the export once more, as run_export does, with
# the counting program; sets executions, fetches and reads ("-" each when
# the run wrote no counts) and count_rc.
count_export() {
  local file=$run/count/$1.txt args=("../../transfer/$(file_of "$1")" "$1")
  [ "$1" != SEL ] || args=(../../transfer "$key")
  rm -f "$file"
  cd "$run/work/run"
  count_rc=0
  SSTRXK_COUNT_FILE=$file "$root/build-bench/bench/sstrxk-counting" "${args[@]}" || count_rc=$?
  cd "$root"
  executions=$(count_of executions "$file")
  fetches=$(count_of fetches "$file")
  reads=$(count_of syscr "$file")
}

# The shell's input for <type>: the dates as parameters, then the type's
# query, for a client type once per client with its schema attached as c.
# @now is 09:00 of today, as SSTRXK_FIXED_DATE sets it for the exports;
# @window the first day of the month fifteen months back, where the status
# and detail files begin.
shell_input() {
  local day window
  day=$(( $(date -ud "$today" +%s) / 86400 ))
  window=$(( $(date -ud "$(date -ud "$today" +%Y-%m-01) -15 months" +%s) / 86400 ))
  echo ".bail on"
  echo ".parameter init"
  echo ".parameter set @today $day"
  echo ".parameter set @now $day.375"
  echo ".parameter set @year ${today:0:4}"
  echo ".parameter set @yesterday_year $(date -ud "$today -1 day" +%Y)"
  echo ".parameter set @window $window"
  echo ".parameter set @key \"'$key'\""
  local sql=$root/bench/shell/$(echo "$1" | tr 'A-Z' 'a-z').sql
  if [[ $client_types != *" $1 "* ]]; then
    echo ".read $sql"
    return
  fi
  local number licence schema
  while read -r number licence schema; do
    echo "ATTACH '$run/db/$schema.db' AS c;"
    echo ".parameter set @mnd \"'$number'\""
    echo ".parameter set @liz \"'$licence'\""
    echo ".read $sql"
    echo "DETACH c;"
  done < <(sqlite3 -batch -noheader -separator ' ' "$run/db/VLSYSTEM.db" \
             "SELECT MNDNUM, MNDLIZ, MNDSCH FROM VLS112MND WHERE MNDKON = 0 AND MNDSCH IS NOT NULL ORDER BY rowid")
}

run_shell() {  # run_shell <type>: sets wall and shell_lines
  shell_input "$1" >"$run/shell/$1.input"
  timed "shell-$1" sqlite3 -batch -noheader -readonly "$run/db/VLSYSTEM.db" \
    <"$run/shell/$1.input" >"$run/shell/$1.out"
  [ "$rc" -eq 0 ] || echo "sqlite3 failed on bench/shell for $1: exit code $rc" >&2
  shell_lines=$(wc -l <"$run/shell/$1.out")
}

cpu_of() {  # cpu_of <command...>: the CPU seconds (user + system) it took
  local TIMEFORMAT='%3U %3S'
  { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{ print $1 + $2 }'
}

# One run of a (file) type's export and of its shell query, untimed, as
# run_export and run_shell run them.
export_once() {
  cd "$run/work/run" && "$root/build-bench/sstrxk" "../../transfer/$(file_of "$1")" "$1"
}
shell_once() {
  sqlite3 -batch -noheader -readonly "$run/db/VLSYSTEM.db" <"$run/shell/$1.input" >"$run/shell/$1.out"
}

# repeat_cpu <type>: runs the export and the shell $repeats times each, in
# turn, so that both meet the same disturbances; sets export_cpu and cpu to
# the sums of their CPU seconds.
repeat_cpu() {
  local i
  export_cpu=0
  cpu=0
  for ((i = 0; i < repeats; i++)); do
    export_cpu=$(awk -v a="$export_cpu" -v b="$(cpu_of export_once "$1")" 'BEGIN { print a + b }')
    cpu=$(awk -v a="$cpu" -v b="$(cpu_of shell_once "$1")" 'BEGIN { print a + b }')
  done
}

# One row of the table; a line count marked "*" differs from the shell's.
# row <type> <rc> <lines> <shell-lines> <export-s> <shell-s> <rss-KiB> <export-cpu> <shell-cpu>
#     <executions> <fetches> <reads>
row() {
  awk -v t="$1" -v rc="$2" -v n="$3" -v sn="$4" -v e="$5" -v s="$6" -v kib="$7" -v ec="$8" -v sc="$9" \
      -v x="${10}" -v f="${11}" -v r="${12}" 'BEGIN {
    mark = (n == sn) ? " " : "*"
    ratio = (s > 0) ? sprintf("%.2f", e / s) : "-"
    cpu_ratio = (sc > 0) ? sprintf("%.2f", ec / sc) : "-"
    if (rc != 0) {
      printf "%-4s %10s  %9s  %8.2f  %6s  %6s  %9.1f   exit code %s\n", t, "-", "-", s, "-", "-", kib / 1024, rc
      exit
    }
    counted = (x != "-" && f != "-")
    per_100 = (counted && n > 0) ? sprintf("%.1f", x * 100 / n) : "-"
    round_trips = counted ? sprintf("%.2f", (x + f) * 0.0005) : "-"
    printf "%-4s %9d%s  %9.2f  %8.2f  %6s  %6s  %9.1f  %10s  %10s  %9s  %8s  %8s\n", t, n, mark, e, s, ratio,
           cpu_ratio, kib / 1024, x, f, r, per_100, round_trips }'
}

bench_size() {  # bench_size <clients>x<holders>
  local clients=${1%x*} holders=${1#*x} t notes=() repeated=() with=on
  [ "$indexes" = 0 ] && with=off
  run=$root/build-bench/exports/$1
  rm -rf "$run"
  mkdir -p "$run/time" "$run/count"
  echo
  echo "== $clients clients x $holders badge holders (seed $seed, today $today, indexes $with)"
  generate "$clients" "$holders"
  layout
  export SSTRXK_FIXED_DATE="$today 09:00:00"
  printf '%-4s %10s  %9s  %8s  %6s  %6s  %9s  %10s  %10s  %9s  %8s  %8s\n' type lines "export s" "shell s" ratio \
    "cpu" "peak MiB" executions fetches reads "ex/100" "wait s"
  for t in $types; do
    run_export "$t"
    local export_rc=$rc export_wall=$wall export_rss=$rss export_lines=$lines export_cpu=$cpu
    [ "$export_rc" -eq 0 ] || failed=1
    executions=- fetches=- reads=-
    if [ "$export_rc" -eq 0 ]; then
      count_export "$t"
      [ "$count_rc" -eq 0 ] || notes+=("$t: the counting run ended with exit code $count_rc")
    fi
    run_shell "$t"
    if [ "$t" != SEL ] && [ "$export_rc" -eq 0 ] && [ "$repeats" -gt 0 ] &&
       awk -v c="$export_cpu" 'BEGIN { exit !(c < 0.5) }'; then
      repeat_cpu "$t"
      repeated+=("$t")
    fi
    row "$t" "$export_rc" "$export_lines" "$shell_lines" "$export_wall" "$wall" "$export_rss" "$export_cpu" "$cpu" \
      "$executions" "$fetches" "$reads"
    [ "$export_lines" = "$shell_lines" ] || notes+=("$t: the shell query gave $shell_lines lines")
  done
  [ ${#repeated[@]} -eq 0 ] || echo "cpu of ${repeated[*]}: sums of $repeats runs each"
  for t in "${notes[@]}"; do echo "* $t"; done
  # The largest size writes gigabytes of lines; only the counts are needed.
  [ "${BENCH_KEEP:-0}" = 1 ] || rm -f "$run"/transfer/*.imp "$run"/shell/*.out
}

case ${1:-} in
  --quick) shift; sizes="2x200 ${*:-}" ;;
  "") ;;
  *) sizes="$*" ;;
esac
for size in $sizes; do
  [[ $size =~ ^[0-9]+x[0-9]+$ ]] || { echo "usage: $0 [--quick] [CLIENTSxHOLDERS ...]" >&2; exit 2; }
done
install_missing
build
for size in $sizes; do bench_size "$size"; done
exit "$failed"
