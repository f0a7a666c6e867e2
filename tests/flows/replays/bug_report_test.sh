#!/bin/sh
# A bug report written by F8 in a level holds the journal up to that moment, which --replay plays
# back to the hash recorded then; no path from outside the data folder goes into it.
set -eu
game=$1 data=$2 script=$3 outside=$4
rm -rf "$data"
"$game" --headless --data-dir "$data" --fresh-data --script "$script" --log-level warning
set -- "$data"/bug-reports/bug-report-*.tar
test -f "$1" || { echo "no bug report in $data/bug-reports"; exit 1; }
"$game" --headless --replay "$1" --log-level warning
for member in journal.mzr settings.txt saved-state.txt log.txt version.txt; do
  tar -tf "$1" | grep -qx "$member" || { echo "the report lacks $member"; exit 1; }
done
if grep -aq "$outside" "$1"; then echo "the report holds a path from outside the data folder"; exit 1; fi
# --bug-report from the command line: the same archive from what the data folder keeps.
"$game" --data-dir "$data" --bug-report --log-level warning | grep -q "Bug report saved to $data/bug-reports/"
