#!/usr/bin/env bash
# The private test server's script: a start on a folder whose server still
# runs is refused and leaves that server and its data alone; stop then start
# works again, and stop leaves no databases behind.
#   tst_pg_cluster.sh PG-CLUSTER.SH SCRATCH-DIR
set -uo pipefail
script=$1; dir=$2
fail() { echo "FAIL: $*" >&2; "$script" stop "$dir"; exit 1; }

rm -rf "$dir"
"$script" start "$dir" >/dev/null || fail "the first start"
home=$dir; [ -f "$dir/location" ] && home=$(cat "$dir/location")
marker="$home/data/still-here"
touch "$marker"

err=$("$script" start "$dir" 2>&1 >/dev/null); code=$?
[ "$code" -ne 0 ] || fail "a second start while the server runs succeeded"
[[ "$err" == *"still runs"* ]] || fail "no message on the refused start: $err"
[ -f "$marker" ] || fail "the refused start deleted the data folder"
[ -S "$home/sock/.s.PGSQL.5432" ] || fail "the refused start took the server's socket"

"$script" stop "$dir"
[ ! -d "$home/data" ] || fail "stop left the databases behind"
"$script" start "$dir" >/dev/null || fail "start after stop"
[ ! -f "$marker" ] || fail "start after stop kept the old data folder"
"$script" stop "$dir"
rm -rf "$dir"
echo "PASS"
