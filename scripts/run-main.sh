#!/usr/bin/env bash
# The main job: builds the win32 tree and starts the host application velhost.exe on Wine with
# one of the sample skins.
#   scripts/run-main.sh [light|dark|locked]      (default: dark; locked is opened with its password)
# VELSKIN_JOBS=N limits the build to N parallel jobs.
# With a usable display ($DISPLAY) the host's dialog opens there and the script waits until it is
# closed. Without one the host runs in a virtual display (Xvfb): once its dialog is shown, a
# screenshot of the screen is saved as build/win32/main-job/velhost.png (and the dialog alone as
# velhost-dialog.png), then the host and the virtual display are ended.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

skin=${1:-dark}
case $skin in
  light|dark|locked) ;;
  *) echo "usage: $0 [light|dark|locked]" >&2; exit 64 ;;
esac
locked_password=harbour-lock  # skins/README.md

scripts/install-deps.sh
tree=build/win32
if [[ ! -f $tree/build.ninja ]]; then
  # As scripts/test-all.sh configures it.
  cmake -S . -B $tree -G Ninja -DVELSKIN_WERROR=ON -DCMAKE_TOOLCHAIN_FILE="$root/cmake/Toolchain-win32.cmake" \
    -DVELSKIN_BENCH=ON >/dev/null
fi
echo "== building velhost.exe and the skin tools ($tree)"
ninja -C $tree ${VELSKIN_JOBS:+-j$VELSKIN_JOBS} velhost vsk skingen >/dev/null

display_usable() { [[ -n ${DISPLAY:-} ]] && xwininfo -root -display "$DISPLAY" >/dev/null 2>&1; }
if display_usable; then
  export VELSKIN_DISPLAY=$DISPLAY
  # A real display has a window manager: the dialog is handed to it like any other window.
  export VELSKIN_WINE_MANAGED=Y
  headless=
else
  unset VELSKIN_DISPLAY
  headless=1
fi

scripts/wine-session.sh start $tree
trap 'scripts/wine-session.sh stop '"$tree" EXIT
# shellcheck disable=SC1090,SC1091
source $tree/wine/session
out=$root/$tree/main-job
mkdir -p "$out"

echo "== drawing and packing the sample skins (skingen.exe, vsk.exe)"
tools/skingen/make-sample-skins.sh $tree/tools/skingen/skingen.exe $tree/tools/vsk/vsk.exe skins $tree/skins \
  "$locked_password" scripts/wine-run.sh >/dev/null
# Wine's drive Z: is the Unix root.
skin_file=$root/$tree/skins/$skin.vsk
args=(--skin "Z:${skin_file//\//\\}")
[[ $skin == locked ]] && args+=(--password "$locked_password")
host=$tree/host/velhost.exe

if [[ -z $headless ]]; then
  echo "== velhost.exe ${args[*]} on $DISPLAY; close its window to end"
  scripts/wine-run.sh $host "${args[@]}"
  exit
fi

echo "== velhost.exe ${args[*]} in a virtual display ($VELSKIN_DISPLAY)"
scripts/wine-run.sh $host "${args[@]}" &
host_pid=$!
# Wine names the X window of a top-level window after its caption: the application title.
window=
for _ in $(seq 300); do
  window=$(xwininfo -root -tree -display "$VELSKIN_DISPLAY" 2>/dev/null |
           awk '/"velskin": \(/ && $0 !~ / 1x1\+/ { print $1; exit }') || true
  [[ -n $window ]] && break
  kill -0 $host_pid 2>/dev/null || { echo "velhost.exe ended before its dialog was shown" >&2; exit 1; }
  sleep 0.1
done
[[ -n $window ]] || { echo "the host's dialog did not appear" >&2; exit 1; }
sleep 1  # let it paint
import -display "$VELSKIN_DISPLAY" -window root "$out/velhost.png"
import -display "$VELSKIN_DISPLAY" -window "$window" "$out/velhost-dialog.png"
echo "Screenshot of the screen: $out/velhost.png"
echo "The dialog alone:         $out/velhost-dialog.png"
# Ending the Wine session ends the host with it.
scripts/wine-session.sh stop $tree
wait $host_pid 2>/dev/null || true
