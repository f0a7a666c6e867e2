#!/bin/sh
# Installs the build into a temporary prefix, plays Level_25 headless with the installed program
# (which must take its data from that prefix, not the source tree), and checks the launcher entry
# and the metadata with the desktop's own validators where they are installed.
#   install_test.sh BUILD_DIR
set -eu
build=$1
root=$(mktemp -d "${TMPDIR:-/tmp}/mazeline-install.XXXXXX")
trap 'rm -rf "$root"' EXIT
prefix=$root/some/prefix
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.example.Mazeline
for file in bin/mazeline share/mazeline/levels.json share/mazeline/game_links.json \
            share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/mazeline.6 \
            share/icons/hicolor/64x64/apps/$id.png share/icons/hicolor/128x128/apps/$id.png \
            share/icons/hicolor/256x256/apps/$id.png share/mazeline/screenshots/level.png; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done

log=$root/run.log
env -u MAZELINE_ASSET_DIR "$prefix/bin/mazeline" --headless --scene Level_25 --frames 30 \
  --data-dir "$root/data" --fresh-data >"$log" 2>&1 || { cat "$log"; fail "the installed program did not run"; }
grep -q "Game data from $prefix/share/mazeline" "$log" || { cat "$log"; fail "the data did not come from the prefix"; }

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
else
  echo "desktop-file-validate is not installed: the entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
else
  echo "appstreamcli is not installed: the metadata is not validated"
fi
echo "installed, ran and validated in $prefix"
