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
# Wine may start helper processes (services, the desktop) that outlive the program and inherit its
# output. Sending the output through files keeps them from holding the caller's pipes open.
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
set +e
wine "$@" >"$out" 2>"$err"
code=$?
set -e
cat "$out"
cat "$err" >&2
exit $code
