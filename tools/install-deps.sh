#!/usr/bin/env bash
# Installs the Debian 12 packages the program and its demo need; with
# --tests also what only the tests need (the PostgreSQL server, the X server
# and window manager of the real-window suite, LibreOffice and poppler to
# read exported files back, the sanitizers' runtime, gdb for a frozen
# program's stack). Runs apt only when something is missing. Needs root or sudo.
#   install-deps.sh [--tests]
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang lld
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libqt6opengl6-dev
  libsqlite3-dev fonts-nanum libxlsxwriter-dev desktop-file-utils qt6-charts-dev libxtst-dev
)
if [ "${1:-}" = "--tests" ]; then
  packages+=(postgresql poppler-utils xvfb xauth libreoffice-calc-nogui openbox x11-utils gdb libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "installing: ${missing[*]}"
$sudo apt-get update -q
# The server package must not start a system-wide cluster of its own.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
