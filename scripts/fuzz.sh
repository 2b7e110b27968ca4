#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan+UBSan) and runs each for the given number of
# seconds (default 180), starting from its seed corpus. New inputs go to build/fuzz/corpus-NAME;
# a finding stops the run with the crashing input saved in build/fuzz.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-180}
tree=build/fuzz
if [[ ! -f $tree/build.ninja ]]; then
  CC=clang CXX=clang++ cmake -S . -B $tree -G Ninja -DVELSKIN_FUZZ=ON -DVELSKIN_SANITIZE=ON >/dev/null
fi
ninja -C $tree
for target in extract container bmp; do
  mkdir -p "$tree/corpus-$target"
  echo "== $target for ${seconds}s"
  (cd $tree && "fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
     -print_final_stats=1 "corpus-$target" "$root/fuzz/corpus/$target" 2>&1 | tail -n 12)
done
