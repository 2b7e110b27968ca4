#!/usr/bin/env bash
# The main job. Until the host application lands, it shows the skin reader at work the way a skin
# author meets it: the win32 build of vsk, under Wine, extracts and lists a sample skin archive.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh
tree=build/win32
[[ -f $tree/build.ninja ]] || cmake -S . -B $tree -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/Toolchain-win32.cmake" >/dev/null
ninja -C $tree vsk >/dev/null
python3 tests/fixtures/make_fixtures.py $tree/fixtures

scripts/wine-session.sh start $tree
trap 'scripts/wine-session.sh stop '"$tree" EXIT
skin=$tree/fixtures/archive/sample-skin-encrypted.vsk
winpath() { echo "Z:${1//\//\\}"; }
echo "== vsk dump (win32, Wine) of $skin"
scripts/wine-run.sh $tree/tools/vsk/vsk.exe dump "$(winpath "$root/$skin")" --password skin
echo "== vsk extract"
scripts/wine-run.sh $tree/tools/vsk/vsk.exe extract "$(winpath "$root/$skin")" --password skin -o "$(winpath "$root/$tree/SKINDATA.SK2")"
ls -l $tree/SKINDATA.SK2
