#!/usr/bin/env bash
# A private X display with a window manager, for the tests that drive the
# program's real main window:
#   x-display.sh start DIR   -> prints the environment to use (eval it)
#   x-display.sh stop DIR
# The server listens on no TCP port; its display number is the first free
# one from 90 on, written to DIR/display with the processes' ids.
set -euo pipefail
cmd=$1; dir=$(mkdir -p "$2" && cd "$2" && pwd)

stop() {
  for f in "$dir/wm.pid" "$dir/xvfb.pid"; do
    [ -f "$f" ] && kill "$(cat "$f")" 2>/dev/null || true
    rm -f "$f"
  done
  rm -f "$dir/display"
}

case "$cmd" in
start)
  stop
  n=89
  # A display another run takes at the same moment makes this server end at
  # once: the next free number is tried.
  while :; do
    n=$((n + 1))
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    # Users' screens run from 1024×768 to 1920×1080; the largest holds them all.
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -noreset >"$dir/xvfb.log" 2>&1 &
    echo $! > "$dir/xvfb.pid"
    for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; kill -0 "$(cat "$dir/xvfb.pid")" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$(cat "$dir/xvfb.pid")" 2>/dev/null && break
  done
  # A window manager gives windows the focus and activation users see: a
  # box that closes hands the activation back to the main window later, not
  # at once, as on every desktop.
  DISPLAY=":$n" openbox --sm-disable >"$dir/wm.log" 2>&1 &
  echo $! > "$dir/wm.pid"
  for _ in $(seq 100); do DISPLAY=":$n" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done
  echo ":$n" > "$dir/display"
  echo "export PURCHASING_TEST_DISPLAY=:$n"
  ;;
stop)
  stop
  ;;
esac
