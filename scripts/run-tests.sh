#!/usr/bin/env bash
# Installs what is missing, checks the layers and that no test, benchmark or
# script takes a fixed port, X display or temporary name, builds the program, the
# benchmarks and the tests that start the program (TV_PLAIN_BUILD_TESTS in
# tests/CMakeLists.txt) and runs those tests, then the sanitizer pass: every
# test program (AddressSanitizer + UndefinedBehaviorSanitizer on every library,
# the GUI ones included with their tests on the offscreen platform or Xvfb, and
# the fuzz seed corpora). Each test program is so compiled once, except those
# that start the program, which run against both forms of it. Last, the check
# that no test left a file in the folders the tests run in (test-leftovers.sh).
# The Debian package of the plain build is made and checked (check-package.sh).
# Each phase says how long it took, each test phase its slowest cases. A failed
# build stops the run; failed tests or layers fail it after the other phases.
set -uo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
# Tests mostly wait on their peers, so more of them than cores keep the cores busy; past 12 at once the programs
# that play a wall on Xvfb against the RTSP peer see their sessions' teardowns late on a machine of many cores.
TEST_JOBS=${TEST_JOBS:-$((JOBS * 2 > 12 ? 12 : JOBS * 2))}
TEST_SHARDS=${TEST_SHARDS:-4}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Cache hits whatever folder the tree was cloned into.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
export CTEST_OUTPUT_ON_FAILURE=1

phases=()
status=0

summary() {
  echo "== durations"
  local line name secs result
  for line in "${phases[@]}"; do
    IFS='|' read -r name secs result <<<"$line"
    printf '%-62s %4d min %02d s  %s\n' "$name" $((secs / 60)) $((secs % 60)) "$result"
  done
  printf '%-62s %4d min %02d s\n' "total" $((SECONDS / 60)) $((SECONDS % 60))
}
trap summary EXIT

# phase NAME COMMAND...: runs the command as one timed phase.
phase() {
  local name=$1 start=$SECONDS result=ok
  shift
  echo "== $name"
  "$@" || result=FAILED
  local secs=$((SECONDS - start))
  phases+=("$name|$secs|$result")
  echo "== $name: $result, $((secs / 60)) min $((secs % 60)) s"
  [ "$result" = ok ] || status=1
  [ "$result" = ok ]
}

# run_ctest DIR TIMEOUT: every test of a build folder, TEST_JOBS at a time,
# each test program as TEST_SHARDS processes (see tv_test_shards).
run_ctest() {
  local rc=0
  rm -rf "$1/Testing/gtest"
  # What the tests write into the folders they run in is checked once all have run.
  bash scripts/test-leftovers.sh snapshot "$1" || rc=1
  local tests=0
  (cd "$1" && TV_TEST_SHARDS=$TEST_SHARDS ctest --output-on-failure -j "$TEST_JOBS" --timeout "$2") || tests=1
  # Shards that passed every case and failed only as LeakSanitizer's tracer crashed at their exit never had their
  # leak check: those run once more, and the second run decides.
  if [ "$tests" != 0 ] && python3 scripts/test-report.py tracer-only "$1"; then
    echo "LeakSanitizer's tracer crashed at the exit of: $(tr '\n' ' ' <"$1/Testing/Temporary/LastTestsFailed.log")"
    echo "running them once more"
    tests=0
    (cd "$1" && TV_TEST_SHARDS=$TEST_SHARDS ctest --rerun-failed --output-on-failure -j "$TEST_JOBS" --timeout "$2") ||
      tests=1
  fi
  [ "$tests" = 0 ] || rc=1
  # The slowest cases, the skipped ones and the checks left out, and on a
  # failure the failed ones (scripts/test-report.py).
  python3 scripts/test-report.py slowest "$1"
  python3 scripts/test-report.py skipped "$1"
  [ "$rc" = 0 ] || python3 scripts/test-report.py failures "$1"
  return "$rc"
}

build() {
  cmake -S . -B build -G Ninja -DTV_ALL_TESTS=OFF && cmake --build build -j "$JOBS"
}

sanitizer_build() {
  cmake -S . -B build-asan -G Ninja -DTV_SANITIZE=ON -DTV_GUI=ON -DTV_BENCH=OFF -DTV_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=Debug &&
    cmake --build build-asan -j "$JOBS"
}

# tests/lsan.supp: leaks of system libraries only (fonts, the window system). Quoted, the sanitizers take its
# path whole where the tree's folder has a blank.
sanitizer_tests() {
  LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=\"$PWD/tests/lsan.supp\":print_suppressions=0} \
    ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1} \
    UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    run_ctest build-asan 900
}

# Once every program ran, in both build folders: each file a test left where the tests run is named.
no_leftovers() {
  local rc=0 folder
  for folder in build build-asan; do
    bash scripts/test-leftovers.sh check "$folder" || rc=1
  done
  return "$rc"
}

phase "install check (missing packages only)" bash scripts/install-deps.sh || exit 1
phase "layer check (links and includes follow the folder order)" python3 scripts/check-layers.py
phase "catalogue check (each source text translated in every catalogue)" python3 scripts/check-translations.py --summary
phase "fixed resources check (no fixed port, X display or temp name in tests, bench, scripts)" \
  python3 scripts/check-test-resources.py
phase "build (program, benchmarks, tests that start the program)" build || exit 1
phase "sanitizer build (every test program)" sanitizer_build || exit 1
phase "tests that start the program" run_ctest build 600
phase "Debian package (CPack on the plain build, lintian, a bare system's packages)" bash scripts/check-package.sh build
phase "tests under AddressSanitizer and UndefinedBehaviorSanitizer" sanitizer_tests
phase "no file left by the tests in their working folders" no_leftovers
exit $status
