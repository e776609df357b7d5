#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for a while.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${FUZZ_SECONDS:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTV_FUZZ=ON -DTV_SANITIZE=ON -DTV_GUI=OFF -DTV_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j "$(nproc)" --target $(cd build-fuzz && ninja -t targets all | grep -o '^fuzz_[a-z0-9_]*' | sort -u | tr '\n' ' ')
for f in build-fuzz/tests/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  mkdir -p build-fuzz/corpus/"$name"
  echo "== $name"
  "$f" -max_total_time="$SECONDS_EACH" build-fuzz/corpus/"$name" tests/fuzz/corpus/"$name"
done
