#!/usr/bin/env bash
# Runs every benchmark program of the build folder.
set -euo pipefail
BUILD=${1:-build}
found=0
for b in "$BUILD"/bench/bench_*; do
  [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2
done
[ $found = 1 ] || echo "no benchmarks built"
