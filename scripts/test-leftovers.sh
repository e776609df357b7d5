#!/usr/bin/env bash
# What the tests left in the folders ctest starts them in. A test program runs
# in its own build folder (tv_test's cases and shards, tv_fuzz's replays and a
# plain add_test all start there), shared by its shards and by the other
# programs of that folder; a test writes its files under its temp folder, so
# anything it writes there is a leftover (a cookie jar, say).
#   test-leftovers.sh snapshot BUILD  before ctest runs in BUILD
#   test-leftovers.sh check BUILD     after: names each file or folder made or
#                                     written since, and fails when there is one
# Left out: ctest's own output (BUILD/Testing) and the case lists that
# gtest_discover_tests writes there when ctest lists a program's cases.
set -euo pipefail
mode=${1:-}
build=$(cd "${2:?usage: test-leftovers.sh snapshot|check BUILD}" && pwd)
state=$build/Testing/leftovers
# The build folder as a find pattern: its own brackets, stars and question marks match only themselves.
build_pattern=$(printf '%s' "$build" | sed 's/[][*?\\]/\\&/g')

# The folders that hold tests: those whose test file adds some or includes a list of them.
working_folders() {
  find "$build" -name CMakeFiles -prune -o -path "$build_pattern/Testing" -prune -o -name CTestTestfile.cmake -print0 |
    xargs -0 -r grep -lZE '^[[:space:]]*(add_test|include)\(' |
    while IFS= read -r -d '' file; do printf '%s\n' "${file%/*}"; done | LC_ALL=C sort -u
}

# Every entry under them, another build folder (with a test file of its own) and CMakeFiles left out.
entries() {
  local folder
  working_folders | while IFS= read -r folder; do
    find "$folder" -mindepth 1 \( -name CMakeFiles -o -path "$build_pattern/Testing" \) -prune -o \
      -type d -exec test -e '{}/CTestTestfile.cmake' ';' -prune -o ! -name '*_tests.cmake' -print
  done | LC_ALL=C sort -u
}

case $mode in
snapshot)
  mkdir -p "$state"
  entries >"$state/before"
  touch "$state/marker"
  ;;
check)
  if [ ! -f "$state/marker" ]; then
    echo "test-leftovers.sh: no snapshot of $build" >&2
    exit 2
  fi
  # New entries, and files already there that a test wrote again.
  left=$(
    {
      entries | LC_ALL=C comm -13 "$state/before" -
      entries | while IFS= read -r path; do
        [ -d "$path" ] || [ ! "$path" -nt "$state/marker" ] || echo "$path"
      done
    } | LC_ALL=C sort -u
  )
  if [ -n "$left" ]; then
    echo "Files left by the tests in their working folders (a test writes under its temp folder):"
    sed 's/^/  /' <<<"$left"
    exit 1
  fi
  ;;
*)
  echo "usage: test-leftovers.sh snapshot|check BUILD" >&2
  exit 2
  ;;
esac
