#!/usr/bin/env bash
# The monkey for a minute on the private X display, on the demo database the
# real-window suite made (tests/window/make-demo.sh):
#   monkey.sh MONKEY ENGINE FOLDER
# FOLDER holds that demo (demo.db, or pg_service.conf naming window_demo).
# Exit 77 (skipped) without the display of tools/run-tests.sh.
set -euo pipefail
monkey=$1; engine=$2; folder=$3
if [ -z "${PURCHASING_TEST_DISPLAY:-}" ]; then
  echo "no private X display (PURCHASING_TEST_DISPLAY): run through tools/run-tests.sh" >&2
  exit 77
fi
export DISPLAY=$PURCHASING_TEST_DISPLAY QT_QPA_PLATFORM=xcb
# The copy of a SQLite demo goes into TMPDIR: all of it goes with the run,
# also when the monkey died of a crash or a freeze.
scratch=$(mktemp -d)
export TMPDIR=$scratch
cleanup() {
  if [ "$engine" = pg ]; then
    # A PostgreSQL copy the monkey could not drop itself.
    bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n1)
    for copy in $("$bin/psql" -Atq "service=postgres user=$PGUSER" \
                   -c "SELECT datname FROM pg_database WHERE datname LIKE 'window_demo_monkey%'"); do
      "$bin/psql" -q "service=postgres user=$PGUSER" -c "DROP DATABASE IF EXISTS $copy WITH (FORCE)"
    done
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
if [ "$engine" = sqlite ]; then
  alias=$folder/demo.db
else
  export PGSERVICEFILE=$folder/pg_service.conf PGUSER=$PURCHASING_PG_USER PGPASSWORD=$PURCHASING_PG_PASSWORD
  alias=window_demo
fi
# A fixed seed: a failure here replays with the command the monkey prints.
"$monkey" --seed 1 --seconds 60 --log "$folder/monkey-$engine.log" "$alias"
