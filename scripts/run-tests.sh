#!/usr/bin/env bash
# Builds everything and runs every test, then the sanitizer pass
# (AddressSanitizer + UndefinedBehaviorSanitizer on the libraries without
# widgets, their tests and the fuzz seed corpora). Each phase says how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Cache hits whatever folder the tree was cloned into.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
export CTEST_OUTPUT_ON_FAILURE=1

phase_start=0
durations=()
begin() {
  echo "== $1"
  phase_name=$1
  phase_start=$(date +%s)
}
finish() {
  local spent=$(($(date +%s) - phase_start))
  durations+=("$(printf '%-52s %4d min %02d s' "$phase_name" $((spent / 60)) $((spent % 60)))")
  echo "== $phase_name: $((spent / 60)) min $((spent % 60)) s"
}

status=0
begin "install check (missing packages only)"
bash scripts/install-deps.sh
finish

begin "layer check (links and includes follow the folder order)"
python3 scripts/check-layers.py || status=1
finish

begin "build"
cmake -S . -B build -G Ninja
cmake --build build -j "$JOBS"
finish

begin "sanitizer build"
cmake -S . -B build-asan -G Ninja -DTV_SANITIZE=ON -DTV_GUI=OFF -DTV_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
cmake --build build-asan -j "$JOBS"
finish

begin "tests"
(cd build && ctest --output-on-failure -j "$JOBS" --timeout 600) || status=1
finish

begin "tests under AddressSanitizer and UndefinedBehaviorSanitizer"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
(cd build-asan && ctest --output-on-failure -j "$JOBS" --timeout 900) || status=1
finish

echo "== durations"
printf '%s\n' "${durations[@]}"
exit $status
