#!/usr/bin/env bash
# A throwaway PostgreSQL 15 cluster for the ODBC backend's server tests, in a
# temporary directory, listening on a free loopback port only. Run as root it
# runs the server as the postgres user, which is the only user initdb accepts
# besides an ordinary one.
#
#   eval "$(scripts/pg-test-server.sh create)"   creates and starts a cluster,
#                                                prints its SSTRXK_TEST_PG_* variables
#   scripts/pg-test-server.sh stop|start         stops or starts it again
#                                                (SSTRXK_TEST_PG_DIR names it)
#   scripts/pg-test-server.sh destroy            stops it and removes its directory
set -euo pipefail

bin=/usr/lib/postgresql/15/bin
script=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

# A port nothing listens on yet.
free_port() {
  local port
  for port in $(seq 54330 54429); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return
    fi
  done
  echo "no free port in 54330-54429" >&2
  exit 1
}

start() {
  as_owner "$bin/pg_ctl" -D "$SSTRXK_TEST_PG_DIR/data" -l "$SSTRXK_TEST_PG_DIR/server.log" -w -t 60 start >/dev/null
}

stop() {
  # fast: ends the open sessions at once, as a crashed or restarted server would.
  as_owner "$bin/pg_ctl" -D "$SSTRXK_TEST_PG_DIR/data" -m fast -w -t 60 stop >/dev/null
}

create() {
  [ -x "$bin/initdb" ] || { echo "PostgreSQL 15 is not installed ($bin/initdb)" >&2; exit 1; }
  local dir port password
  dir=$(mktemp -d "${TMPDIR:-/tmp}/sstrxk-pg.XXXXXX")
  chmod 755 "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
  port=$(free_port)
  password="sstrxk-$RANDOM$RANDOM"
  echo "$password" >"$dir/pwfile"
  chmod 600 "$dir/pwfile"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$dir/pwfile"
  # Passwords are checked on TCP, which is all the tests use; the socket in
  # the cluster's own directory is for the server's owner only.
  as_owner "$bin/initdb" -D "$dir/data" -U sstrxk --pwfile="$dir/pwfile" -E UTF8 --locale=C.UTF-8 \
    --auth-host=scram-sha-256 --auth-local=peer >"$dir/initdb.log"
  {
    echo "listen_addresses = '127.0.0.1'"
    echo "port = $port"
    echo "unix_socket_directories = '$dir'"
    echo "fsync = off"
  } >>"$dir/data/postgresql.conf"
  SSTRXK_TEST_PG_DIR=$dir start
  echo "export SSTRXK_TEST_PG_DIR='$dir'"
  echo "export SSTRXK_TEST_PG_PORT='$port'"
  echo "export SSTRXK_TEST_PG_USER='sstrxk'"
  echo "export SSTRXK_TEST_PG_PASSWORD='$password'"
  echo "export SSTRXK_TEST_PG_SERVER='$script'"
}

destroy() {
  [ -n "${SSTRXK_TEST_PG_DIR:-}" ] && [ -d "$SSTRXK_TEST_PG_DIR" ] || return 0
  stop 2>/dev/null || true
  rm -rf "$SSTRXK_TEST_PG_DIR"
}

case "${1:-}" in
  create) create ;;
  start) start ;;
  stop) stop ;;
  destroy) destroy ;;
  *) echo "usage: $0 create|start|stop|destroy" >&2; exit 2 ;;
esac
