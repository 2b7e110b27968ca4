#!/usr/bin/env bash
# Runs a Windows program of a build tree under Wine, in the session wine-session.sh started for
# that tree (VELSKIN_WINE_SESSION names the session file). Exits with the program's exit code.
set -euo pipefail
session=${VELSKIN_WINE_SESSION:-}
if [[ -z $session ]]; then
  # Find the tree from the program's path: the session lives in BUILD_DIR/wine/session.
  dir=$(cd "$(dirname "$1")" && pwd)
  while [[ $dir != / && ! -f $dir/CMakeCache.txt ]]; do dir=$(dirname "$dir"); done
  session=$dir/wine/session
fi
[[ -f $session ]] || { echo "wine-run: no Wine session ($session); run wine-session.sh start first" >&2; exit 125; }
# shellcheck disable=SC1090
source "$session"
export DISPLAY=$VELSKIN_DISPLAY WINEPREFIX WINEARCH WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
exec wine "$@"
