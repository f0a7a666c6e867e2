#!/usr/bin/env bash
# scripts/check-layering against a small tree of its own: an include that the folder table allows
# passes, one against the order fails and names the file, line and folders, and so do a game
# folder the table does not know and a component that includes the whole engine.
set -u
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/platform/core" "$tree/src/state" "$tree/src/level" "$tree/src/ads"
echo '#include "platform/core/log.h"' >"$tree/src/state/pref_keys.h"
printf '#include "state/pref_keys.h"\n#include "ads/pause_menu_ads.h"\n' >"$tree/src/level/pause_menu_control.cpp"
echo '#include "state/pref_keys.h"' >"$tree/src/ads/pause_menu_ads.cpp"

fail() { echo "FAIL: $*"; exit 1; }
out=$("$check" "$tree/src") || fail "an allowed tree was refused: $out"

echo '#include "level/pause_menu_control.h"' >>"$tree/src/ads/pause_menu_ads.cpp"
out=$("$check" "$tree/src") && fail "ads/ including level/ passed"
grep -q 'src/ads/pause_menu_ads.cpp:2: level (ads/ may not include level/)' <<<"$out" || fail "unclear report: $out"

sed -i '$d' "$tree/src/ads/pause_menu_ads.cpp"
echo '#include "level/pause_menu_control.h"' >>"$tree/src/platform/core/log.h"
out=$("$check" "$tree/src") && fail "platform/ including level/ passed"
grep -q 'src/platform/core/log.h:1: level (the engine layer includes game code)' <<<"$out" || fail "unclear report: $out"

rm "$tree/src/platform/core/log.h"
echo '#include "platform/engine/engine.h"' >>"$tree/src/level/pause_menu_control.cpp"
out=$("$check" "$tree/src") && fail "a component including the whole engine passed"
grep -q 'src/level/pause_menu_control.cpp:3:#include "platform/engine/engine.h"' <<<"$out" || fail "unclear report: $out"

sed -i '$d' "$tree/src/level/pause_menu_control.cpp"
mkdir "$tree/src/portals"
out=$("$check" "$tree/src") && fail "a folder outside the table passed"
grep -q 'src/portals/: not in the folder table' <<<"$out" || fail "unclear report: $out"
echo "check-layering holds the folder order"
