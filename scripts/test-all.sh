#!/usr/bin/env bash
# Builds every tree and runs every test: native, native under ASan+UBSan, and the win32 and win64
# builds on Wine. Installs what a fresh machine lacks first. Safe to run again and again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh

trees=(native native-asan win32 win64)
declare -A options=(
  [native]="-DVELSKIN_BENCH=ON"
  [native-asan]="-DVELSKIN_SANITIZE=ON"
  [win32]="-DCMAKE_TOOLCHAIN_FILE=$root/cmake/Toolchain-win32.cmake -DVELSKIN_BENCH=ON"
  [win64]="-DCMAKE_TOOLCHAIN_FILE=$root/cmake/Toolchain-win64.cmake -DVELSKIN_BENCH=ON"
)

for tree in "${trees[@]}"; do
  if [[ ! -f build/$tree/build.ninja ]]; then
    # shellcheck disable=SC2086
    cmake -S . -B "build/$tree" -G Ninja -DVELSKIN_WERROR=ON ${options[$tree]} >/dev/null
  fi
  echo "== building $tree"
  ninja -C "build/$tree"
done

# One virtual display serves both Windows trees; each tree has its own Wine prefix and server.
xvfb_pid=
cleanup() { [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null; true; }
trap cleanup EXIT
displayfd=$(mktemp)
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp </dev/null >"$displayfd" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $displayfd ]] && break; sleep 0.1; done
export VELSKIN_DISPLAY=:$(head -n1 "$displayfd")
rm -f "$displayfd"

status=0
for tree in "${trees[@]}"; do
  echo "== testing $tree"
  ctest --test-dir "build/$tree" -j "$(nproc)" --output-on-failure || status=1
done
exit $status
