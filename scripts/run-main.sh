#!/usr/bin/env bash
# The main job. Until the host application lands, it shows the engine's skin pipeline the way a
# skin author meets it, all as win32 programs under Wine in a virtual display: skingen draws the
# sample skins, vsk packs them (one with a password), lists and verifies one, and renders a
# preview sheet of it with the engine's drawing code on the GDI backend, saved as a PNG.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh
tree=build/win32
[[ -f $tree/build.ninja ]] || cmake -S . -B $tree -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/Toolchain-win32.cmake" >/dev/null
ninja -C $tree vsk skingen >/dev/null

scripts/wine-session.sh start $tree
trap 'scripts/wine-session.sh stop '"$tree" EXIT
out=$root/$tree/main-job
rm -rf "$out"
mkdir -p "$out"
run() { scripts/wine-run.sh "$@"; }
vsk=$tree/tools/vsk/vsk.exe

echo "== drawing and packing the sample skins (skingen.exe, vsk.exe pack)"
tools/skingen/make-sample-skins.sh $tree/tools/skingen/skingen.exe $vsk skins "$out/skins" harbour-lock scripts/wine-run.sh
ls -l "$out"/skins/*.vsk
echo "== vsk list (dark skin)"
run $vsk list "$out/skins/dark.vsk" | tail -n 12
echo "== vsk verify"
run $vsk verify "$out/skins/dark.vsk"
run $vsk verify "$out/skins/locked.vsk" --password harbour-lock
echo "== vsk preview (GDI canvas)"
run $vsk preview "$out/skins/dark.vsk" -o "$out/preview-dark.png"
run $vsk preview "$out/skins/light.vsk" -o "$out/preview-light.png"
echo "Preview sheets: $out/preview-dark.png $out/preview-light.png"
