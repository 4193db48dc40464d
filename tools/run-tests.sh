#!/usr/bin/env bash
# Runs every test of a build folder on both database engines: starts a
# private PostgreSQL server under FOLDER/pg and a private X display with a
# window manager under FOLDER/x (for the real-window suite) for the run, and
# stops them after.
#   run-tests.sh FOLDER [ctest options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
shift

# The server is stopped on exit only once this run has started it: a start
# refused because another run's server is up leaves that one alone.
server=$("$root/tools/pg-cluster.sh" start "$build/pg")
trap '"$root/tools/pg-cluster.sh" stop "$build/pg"' EXIT
eval "$server"
export PURCHASING_PG_HOST PURCHASING_PG_PORT PURCHASING_PG_USER PURCHASING_PG_PASSWORD
display=$("$root/tools/x-display.sh" start "$build/x")
trap '"$root/tools/x-display.sh" stop "$build/x"; "$root/tools/pg-cluster.sh" stop "$build/pg"' EXIT
eval "$display"
export PURCHASING_TEST_DISPLAY
export XDG_RUNTIME_DIR="$build/runtime"; mkdir -p "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"

cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600 "$@"
