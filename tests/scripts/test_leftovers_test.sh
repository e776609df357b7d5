#!/usr/bin/env bash
# The end check of the test run names what the tests left in the folders ctest
# starts them in (a new file, a file written again, a new folder) and fails;
# the build's files, ctest's output, the case lists of gtest_discover_tests and
# folders where no test runs are no leftovers.
set -euo pipefail
check=$(cd "$(dirname "$0")/../../scripts" && pwd)/test-leftovers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# checks_in ROOT: the whole check on a build folder under ROOT.
checks_in() {
  local b out rc expected
  # A build folder as CMake makes it: the top adds folders only, "tests" adds a
  # test and holds "tests/gui", which includes its program's case list; "src"
  # holds no test.
  b=$1/build
  mkdir -p "$b/Testing" "$b/src/CMakeFiles/lib.dir" "$b/tests/gui/CMakeFiles/test_gui.dir"
  printf 'subdirs("src")\nsubdirs("tests")\n' >"$b/CTestTestfile.cmake"
  printf 'subdirs("x")\n' >"$b/src/CTestTestfile.cmake"
  printf 'add_test([=[scripts.One]=] "bash" "one.sh")\nsubdirs("gui")\n' >"$b/tests/CTestTestfile.cmake"
  printf 'include("%s/tests/gui/test_gui[1]_include.cmake")\n' "$b" >"$b/tests/gui/CTestTestfile.cmake"
  for file in src/liblib.so src/CMakeFiles/lib.dir/a.o tests/gui/test_gui tests/gui/CMakeFiles/test_gui.dir/t.o \
    "tests/gui/test_gui[1]_include.cmake" tests/gui/old.cookies; do
    echo built >"$b/$file"
  done
  # Made by the build, well before the tests ran.
  find "$b" -exec touch -d '1 hour ago' {} +

  bash "$check" snapshot "$b" || fail "snapshot"
  out=$(bash "$check" check "$b" 2>&1) || fail "nothing written, yet the check failed: $out"

  # What ctest and the build write while the tests run.
  echo cases >"$b/tests/gui/test_gui[1]_tests.cmake"
  mkdir -p "$b/Testing/Temporary" && echo log >"$b/Testing/Temporary/LastTest.log"
  echo object >"$b/tests/gui/CMakeFiles/test_gui.dir/t.o"
  echo outside >"$b/src/written.txt"
  out=$(bash "$check" check "$b" 2>&1) || fail "only ctest's and the build's files, yet the check failed: $out"

  # What tests leave: a jar, a jar of an earlier run written again, a folder.
  echo jar >"$b/tests/gui/127.0.0.1.cookies"
  echo jar >"$b/tests/gui/old.cookies"
  touch -d '1 minute' "$b/tests/gui/old.cookies"
  mkdir "$b/tests/cache" && echo jar >"$b/tests/cache/jar"
  rc=0
  out=$(bash "$check" check "$b" 2>&1) || rc=$?
  [ "$rc" = 1 ] || fail "leftovers: exit $rc, not 1"
  expected="Files left by the tests in their working folders (a test writes under its temp folder):
  $b/tests/cache
  $b/tests/cache/jar
  $b/tests/gui/127.0.0.1.cookies
  $b/tests/gui/old.cookies"
  [ "$out" = "$expected" ] || fail "leftovers named as
$out
instead of
$expected"

  # Without a snapshot nothing can be told apart.
  rm -rf "$b/Testing/leftovers"
  rc=0
  bash "$check" check "$b" >/dev/null 2>&1 || rc=$?
  [ "$rc" = 2 ] || fail "no snapshot: exit $rc, not 2"
}

# A plain folder, one with a blank, and one whose name has blanks, quotes, brackets, a star and non-ASCII letters.
for root in "$work/plain" "$work/my proj" "$work/my proj's \"näme\" [1]*"; do
  mkdir -p "$root"
  checks_in "$root"
done

if [ "$failures" -gt 0 ]; then
  exit 1
fi
echo "test-leftovers.sh: all checks passed"
