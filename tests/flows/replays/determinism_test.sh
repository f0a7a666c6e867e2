#!/bin/sh
# The replay determinism check: pilot runs recorded on three levels (pilot_three_levels.mzs) play
# back headless to the hash they recorded, each of them.
set -eu
game=$1 data=$2 script=$3
rm -rf "$data"
"$game" --headless --data-dir "$data" --fresh-data --script "$script" --log-level warning
count=0
for journal in "$data"/replays/Level_*.mzr; do
  "$game" --headless --replay "$journal" --log-level warning
  count=$((count + 1))
done
test "$count" -eq 3 || { echo "expected the journals of 3 level visits, found $count"; exit 1; }
