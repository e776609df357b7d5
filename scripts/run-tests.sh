#!/usr/bin/env bash
# Installs what is missing, checks the layers, builds the program, the
# benchmarks and the tests that start the program (TV_PLAIN_BUILD_TESTS in
# tests/CMakeLists.txt) and runs those tests, then the sanitizer pass: every
# test program (AddressSanitizer + UndefinedBehaviorSanitizer on every library,
# the GUI ones included with their tests on the offscreen platform or Xvfb, and
# the fuzz seed corpora). Each test program is so compiled once, except those
# that start the program, which run against both forms of it.
# Each phase says how long it took, each test phase its slowest cases. A failed
# build stops the run; failed tests or layers fail it after the other phases.
set -uo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
# Tests mostly wait on their peers, so more of them than cores keep the cores busy.
TEST_JOBS=${TEST_JOBS:-$((JOBS * 2))}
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

# The ten slowest test cases, from the reports the shards wrote.
slowest() {
  echo "slowest test cases:"
  python3 - "$1" <<'PY'
import glob, json, sys
cases = []
for path in glob.glob(sys.argv[1] + '/*.json'):
    try:
        report = json.load(open(path))
    except (OSError, ValueError):
        continue
    for suite in report.get('testsuites', []):
        for case in suite.get('testsuite', []):
            cases.append((float(case.get('time', '0s').rstrip('s')), suite['name'] + '.' + case['name']))
for secs, name in sorted(cases, reverse=True)[:10]:
    print('   %8.2f s  %s' % (secs, name))
PY
}

# The failed test cases with the start of their messages, from the same
# reports, and the failed shards that wrote none (a crash, a sanitizer's stop or
# the time-out) with the end of their output: the tail of the run says what failed.
failures() {
  python3 - "$1" <<'PY'
import glob, json, os, re, sys
build = sys.argv[1]
failed_shards = []
try:
    for line in open(os.path.join(build, 'Testing/Temporary/LastTestsFailed.log')):
        name = line.strip().split(':', 1)[-1]
        if name:
            failed_shards.append(name)
except OSError:
    pass
if not failed_shards:
    sys.exit(0)
print('failed test cases:')
for path in sorted(glob.glob(build + '/Testing/gtest/*.json')):
    try:
        report = json.load(open(path))
    except (OSError, ValueError):
        continue
    for suite in report.get('testsuites', []):
        for case in suite.get('testsuite', []):
            for failure in case.get('failures', []):
                lines = failure.get('failure', '').splitlines()[:6]
                print('  %s.%s' % (suite['name'], case['name']))
                for text in lines:
                    print('      ' + text[:200])
output = ''
try:
    output = open(os.path.join(build, 'Testing/Temporary/LastTest.log'), errors='replace').read()
except OSError:
    pass
for shard in failed_shards:
    m = re.fullmatch(r'(.+)/(\d+)', shard)
    if m and os.path.exists('%s/Testing/gtest/%s-%s.json' % (build, m.group(1), m.group(2))):
        continue
    print('  %s wrote no report; the end of its output:' % shard)
    start = output.find('Test: %s\n' % shard)
    if start < 0:
        continue
    end = output.find('"%s" end time' % shard, start)
    text = output[start:end if end > 0 else None].splitlines()
    # A sanitizer's report says what went wrong at its top: its first lines and
    # the first frames of its stack, then the end of the output.
    report = [i for i, line in enumerate(text) if re.search(r'ERROR: \w+Sanitizer|runtime error:', line)]
    if report:
        for line in text[report[0]:report[0] + 12]:
            print('      ' + line[:200])
        print('      ...')
    for line in text[-15:]:
        print('      ' + line[:200])
PY
}

# run_ctest DIR TIMEOUT: every test of a build folder, TEST_JOBS at a time,
# each test program as TEST_SHARDS processes (see tv_test_shards).
run_ctest() {
  local rc=0
  rm -rf "$1/Testing/gtest"
  (cd "$1" && TV_TEST_SHARDS=$TEST_SHARDS ctest --output-on-failure -j "$TEST_JOBS" --timeout "$2") || rc=1
  slowest "$1/Testing/gtest"
  [ "$rc" = 0 ] || failures "$1"
  return "$rc"
}

build() {
  cmake -S . -B build -G Ninja -DTV_ALL_TESTS=OFF && cmake --build build -j "$JOBS"
}

sanitizer_build() {
  cmake -S . -B build-asan -G Ninja -DTV_SANITIZE=ON -DTV_GUI=ON -DTV_BENCH=OFF -DTV_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=Debug &&
    cmake --build build-asan -j "$JOBS"
}

# tests/lsan.supp: leaks of system libraries only (fonts, the window system).
sanitizer_tests() {
  LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0} \
    ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1} \
    UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    run_ctest build-asan 900
}

phase "install check (missing packages only)" bash scripts/install-deps.sh || exit 1
phase "layer check (links and includes follow the folder order)" python3 scripts/check-layers.py
phase "build (program, benchmarks, tests that start the program)" build || exit 1
phase "sanitizer build (every test program)" sanitizer_build || exit 1
phase "tests that start the program" run_ctest build 600
phase "tests under AddressSanitizer and UndefinedBehaviorSanitizer" sanitizer_tests
exit $status
