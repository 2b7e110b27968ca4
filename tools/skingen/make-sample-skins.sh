#!/usr/bin/env bash
# Draws the sample skins and packs them:
#   make-sample-skins.sh SKINGEN VSK PALETTE_DIR OUT_DIR LOCKED_PASSWORD [RUNNER]
# OUT_DIR receives NAME/ (the drawn folder), NAME.vsk and preview/NAME/ for every palette
# NAME.txt; the skin named "locked" is packed with LOCKED_PASSWORD. RUNNER (the Wine runner in
# the Windows trees) is put in front of both programs.
set -euo pipefail
skingen=$1 vsk=$2 palettes=$3 out=$4 password=$5 runner=${6:-}
mkdir -p "$out"
for palette in "$palettes"/*.txt; do
  name=$(basename "$palette" .txt)
  $runner "$skingen" "$palette" "$out/$name" --preview "$out/preview/$name"
  if [[ $name == locked ]]; then
    $runner "$vsk" pack "$out/$name" -o "$out/$name.vsk" --password "$password"
  else
    $runner "$vsk" pack "$out/$name" -o "$out/$name.vsk"
  fi
done
