#!/usr/bin/env bash
# A private, throw-away PostgreSQL server for the tests and benchmarks:
#   pg-cluster.sh start DIR   -> prints the environment to use (eval it)
#   pg-cluster.sh stop DIR
# start refuses (exit 1) while a server still runs on DIR.
# It listens only on a socket of its own (no TCP port) and runs as a non-root
# user (postgres when started by root). Its files live in DIR, or, when that
# user cannot reach DIR (a build folder under a private home), in a folder
# under /tmp that DIR/location names. stop removes the databases.
set -euo pipefail
cmd=$1; dir=$(mkdir -p "$2" && cd "$2" && pwd)
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n1)
as_owner() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }

# Where the server of DIR keeps its files.
home_of() { if [ -f "$1/location" ]; then cat "$1/location"; else echo "$1"; fi; }
running() { [ -f "$1/data/postmaster.pid" ] && as_owner "$bin/pg_ctl" -D "$1/data" status >/dev/null 2>&1; }

case "$cmd" in
start)
  # A server still running there keeps its data folder: another run's tests
  # (or anyone's work) are on it.
  old=$(home_of "$dir")
  if running "$old"; then
    echo "pg-cluster.sh: a server still runs on $old/data; stop it first: $0 stop $dir" >&2
    exit 1
  fi
  if [ "$old" != "$dir" ]; then rm -rf "$old" "$dir/location"; fi
  home="$dir"
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres "$dir"
    if ! runuser -u postgres -- test -w "$dir"; then
      home=$(mktemp -d /tmp/purchasing-pg.XXXXXX)
      chown postgres "$home"
      echo "$home" > "$dir/location"
    fi
  fi
  rm -rf "$home/data" "$home/sock"; mkdir -p "$home/sock"
  [ "$(id -u)" -eq 0 ] && chown postgres "$home/sock"
  # The socket directory is the server's own, so the port number merely
  # names the socket file and cannot clash with another server.
  port=5432
  (umask 077; printf 'vmuser\n' > "$home/pwfile"); [ "$(id -u)" -eq 0 ] && chown postgres "$home/pwfile"
  as_owner "$bin/initdb" -D "$home/data" -U VMUSER --pwfile="$home/pwfile" -A scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log"
  as_owner "$bin/pg_ctl" -D "$home/data" -l "$home/server.log" -w \
    -o "-k $home/sock -p $port -c listen_addresses='' -c max_connections=60 -c fsync=off -c full_page_writes=off" start >/dev/null
  echo "export PURCHASING_PG_HOST=$home/sock PURCHASING_PG_PORT=$port PURCHASING_PG_USER=VMUSER PURCHASING_PG_PASSWORD=vmuser"
  ;;
stop)
  home=$(home_of "$dir")
  [ -d "$home/data" ] && as_owner "$bin/pg_ctl" -D "$home/data" -m immediate stop >/dev/null 2>&1 || true
  # The server is thrown away with its databases; its log stays for a look.
  if [ "$home" != "$dir" ]; then rm -rf "$home" "$dir/location"; else rm -rf "$home/data" "$home/sock"; fi
  ;;
esac
