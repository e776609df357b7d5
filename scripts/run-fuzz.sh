#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for a while.
#   FUZZ_SECONDS  run time of each target (default 60)
#   FUZZ_TARGETS  the targets to run, separated by spaces (default: all)
#   FUZZ_JOBS     targets run at once (default 1)
# A crash input lands in build-fuzz/artifacts/<target>/; the corpus grows in
# build-fuzz/corpus/<target>/ (copy what matters into tests/fuzz/corpus/).
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${FUZZ_SECONDS:-60}
JOBS_AT_ONCE=${FUZZ_JOBS:-1}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTV_FUZZ=ON -DTV_SANITIZE=ON -DTV_GUI=OFF -DTV_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
all=$(cd build-fuzz && ninja -t targets all | grep -o '^fuzz_[a-z0-9_]*' | sort -u | tr '\n' ' ')
targets=${FUZZ_TARGETS:-$all}
cmake --build build-fuzz -j "$(nproc)" --target $targets

run_one() {
  local name=$1
  mkdir -p build-fuzz/corpus/"$name" build-fuzz/artifacts/"$name" build-fuzz/logs
  if build-fuzz/tests/fuzz/"$name" -max_total_time="$SECONDS_EACH" -print_final_stats=1 \
      -artifact_prefix=build-fuzz/artifacts/"$name"/ build-fuzz/corpus/"$name" tests/fuzz/corpus/"$name" \
      > build-fuzz/logs/"$name".log 2>&1; then
    echo "== $name: no finding ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' build-fuzz/logs/"$name".log))"
  else
    echo "== $name: FINDING, see build-fuzz/logs/$name.log and build-fuzz/artifacts/$name/"
    return 1
  fi
}

status=0
running=0
for name in $targets; do
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$JOBS_AT_ONCE" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
