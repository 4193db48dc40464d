#!/usr/bin/env bash
# Regenerates every picture under docs/ (the user guide's under
# docs/guide/images): builds the picture tools, writes a scratch demo
# database and runs each tool on it. Nothing is drawn by hand.
#   tools/docs-pictures.sh [BUILD_FOLDER]   (default: build)
# Runs without a display (QT_QPA_PLATFORM=offscreen unless set otherwise).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
docs="$root/docs"

pictures=(purchasing-docshots purchasing-guideshots purchasing-orderform purchasing-inspection
          purchasing-requestforms purchasing-transferform purchasing-dailyclosing purchasing-recipesheet
          purchasing-costreport purchasing-stockstatement purchasing-workschedule purchasing-orderstatus
          purchasing-charts)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$root/tools/build.sh" "$build" purchasing-db
# The demo year is written on one core while the picture tools build.
( "$build/purchasing-db" init "$scratch/purchasing.db" >/dev/null &&
  "$build/purchasing-db" demo "$scratch/demo.db" >"$scratch/demo.log" ) &
writer=$!
"$root/tools/build.sh" "$build" "${pictures[@]}"
if ! wait "$writer"; then
  cat "$scratch/demo.log" >&2 || true
  echo "the demo database could not be written" >&2
  exit 1
fi

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# The document tools write a PDF beside each picture; only the pictures go to docs/.
out="$scratch/docs"
mkdir -p "$out/guide" "$out/first-start"
db="$scratch/demo.db"
"$build/purchasing-docshots" "$db" "$out"
"$build/purchasing-orderform" "$db" "$out"
"$build/purchasing-inspection" "$db" "$out"
"$build/purchasing-requestforms" "$db" "$out"
"$build/purchasing-transferform" "$db" "$out"
"$build/purchasing-dailyclosing" "$db" "$out"
"$build/purchasing-recipesheet" "$db" "$out"
"$build/purchasing-costreport" "$db" "$out"
"$build/purchasing-stockstatement" "$db" "$out/stock-statement.png"
"$build/purchasing-workschedule" "$db" "$out"
"$build/purchasing-orderstatus" "$db" "$out"
"$build/purchasing-charts" "$db" "$out"
"$build/purchasing-guideshots" "$db" "$out/guide"
# The main window on a database just made by `purchasing-db init`: the first-start hint,
# which names the database as it was given (a short name, not the scratch folder).
( cd "$scratch" && "$build/purchasing-docshots" purchasing.db "$out/first-start" )
mv "$out/first-start/main-window.png" "$out/guide/first-start.png"

cp "$out"/*.png "$docs/"
mkdir -p "$docs/guide/images"
cp "$out"/guide/*.png "$docs/guide/images/"
echo "pictures written: $(ls "$out"/*.png "$out"/guide/*.png | wc -l)"
