#!/usr/bin/env bash
# The demo database the real-window suite copies for each of its tests:
#   make-demo.sh PURCHASING_DB ENGINE FOLDER
# months of activity up to last month, every day and month closed (the roads
# search their own documents by number and pick them from lists, which stay
# short so); made once a run and engine.
set -euo pipefail
tool=$1; engine=$2; folder=$3
mkdir -p "$folder"
months=${PURCHASING_WINDOW_DEMO_MONTHS:-3}
if [ "$engine" = sqlite ]; then
  rm -f "$folder/demo.db"
  "$tool" demo "$folder/demo.db" --months "$months" --closed-months >"$folder/demo-sqlite.log"
else
  : "${PURCHASING_PG_HOST:?the private PostgreSQL server is not running}"
  service="$folder/pg_service.conf"
  printf '[postgres]\nhost=%s\nport=%s\ndbname=postgres\n\n[window_demo]\nhost=%s\nport=%s\ndbname=window_demo\n' \
    "$PURCHASING_PG_HOST" "$PURCHASING_PG_PORT" "$PURCHASING_PG_HOST" "$PURCHASING_PG_PORT" >"$service"
  export PGSERVICEFILE=$service PGPASSWORD=$PURCHASING_PG_PASSWORD
  bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n1)
  "$bin/psql" -q "service=postgres user=$PURCHASING_PG_USER" -c "DROP DATABASE IF EXISTS window_demo WITH (FORCE)" -c "CREATE DATABASE window_demo"
  "$tool" --user "$PURCHASING_PG_USER" demo window_demo --months "$months" --closed-months >"$folder/demo-pg.log"
fi
