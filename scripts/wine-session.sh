#!/usr/bin/env bash
# Starts or stops the Wine session of one Windows build tree:
#   wine-session.sh start BUILD_DIR    one Xvfb (unless VELSKIN_DISPLAY names one already running),
#                                      the tree's own prefix, a persistent wineserver
#   wine-session.sh stop BUILD_DIR     wineserver -k, then the Xvfb this session started
# The session is recorded in BUILD_DIR/wine/session, which wine-run.sh reads.
set -euo pipefail
action=$1
build=$(cd "$2" && pwd)
state=$build/wine
session=$state/session
mkdir -p "$state"

arch=win64
case "$(grep -E '^CMAKE_SYSTEM_PROCESSOR:' "$build/CMakeCache.txt" 2>/dev/null || true)" in
  *i686*) arch=win32 ;;
esac
# The toolchain file sets the processor; fall back to the compiler name when the cache does not say.
grep -q 'i686-w64-mingw32' "$build/CMakeCache.txt" 2>/dev/null && arch=win32

export WINEPREFIX=$state/prefix-$arch WINEARCH=$arch WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

stop_session() {
  [[ -f $session ]] || return 0
  # shellcheck disable=SC1090
  source "$session"
  DISPLAY=$VELSKIN_DISPLAY wineserver -k 2>/dev/null || true
  if [[ -n ${VELSKIN_XVFB_PID:-} ]]; then
    kill "$VELSKIN_XVFB_PID" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$VELSKIN_XVFB_PID" 2>/dev/null || break; sleep 0.1; done
  fi
  rm -f "$session"
}

case $action in
start)
  stop_session  # a session left over from an interrupted run
  xvfb_pid=
  if [[ -n ${VELSKIN_DISPLAY:-} ]]; then
    display=$VELSKIN_DISPLAY
  else
    fdfile=$state/displayfd
    rm -f "$fdfile"
    Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp </dev/null >"$fdfile" 2>"$state/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do [[ -s $fdfile ]] && break; sleep 0.1; done
    [[ -s $fdfile ]] || { echo "Xvfb did not start" >&2; cat "$state/xvfb.log" >&2; exit 1; }
    display=:$(head -n1 "$fdfile")
  fi
  printf 'VELSKIN_DISPLAY=%s\nVELSKIN_XVFB_PID=%s\nWINEPREFIX=%s\nWINEARCH=%s\n' \
    "$display" "$xvfb_pid" "$WINEPREFIX" "$WINEARCH" >"$session"
  export DISPLAY=$display
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    # The display is set before the first wineserver starts: one started without it spoils the prefix.
    wineboot -i </dev/null >"$state/wineboot.log" 2>&1 || { cat "$state/wineboot.log" >&2; exit 1; }
  fi
  wineserver -w
  # Stays up between tests, so each test starts quickly. Its output must not hold the caller's
  # pipes open (ctest waits for them to close).
  wineserver -p 600 </dev/null >/dev/null 2>&1
  # Start Wine's own services now, with no pipe of the caller's, so that the tests find them running.
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  # Windows are not handed to a window manager unless VELSKIN_WINE_MANAGED=Y asks for it (a real
  # display): there is none on the virtual display, and the X11 driver would wait about 2 s for it
  # each time a shown top-level window is hidden or destroyed.
  managed=${VELSKIN_WINE_MANAGED:-N}
  if [[ "$(cat "$state/managed-$arch" 2>/dev/null)" != "$managed" ]]; then
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$managed" /f </dev/null >/dev/null 2>&1 &&
      echo "$managed" >"$state/managed-$arch"
  fi
  echo "wine session $arch on $display, prefix $WINEPREFIX"
  ;;
stop)
  stop_session
  ;;
*)
  echo "usage: $0 start|stop BUILD_DIR" >&2
  exit 2
  ;;
esac
