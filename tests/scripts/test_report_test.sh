#!/usr/bin/env bash
# The end of a test phase lists each skipped case with the reason its report
# names (one without is listed all the same) and each check a case left out,
# from the case reports of the shards; a run without either lists nothing.
set -euo pipefail
report=$(cd "$(dirname "$0")/../../scripts" && pwd)/test-report.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# Two shards' reports as GoogleTest writes them, with the properties of tests/support/CaseReport.h.
mkdir -p "$work/build/Testing/gtest"
cat >"$work/build/Testing/gtest/test_a-0.json" <<'JSON'
{"testsuites": [{"name": "Net", "testsuite": [
  {"name": "InANamespace", "status": "RUN", "result": "SKIPPED", "time": "0.1s",
   "skip_reason": "needs network namespaces of its own: refused here\nsecond line"},
  {"name": "Plain", "status": "RUN", "result": "COMPLETED", "time": "0.2s"}]}]}
JSON
cat >"$work/build/Testing/gtest/test_b-1.json" <<'JSON'
{"testsuites": [{"name": "Program", "testsuite": [
  {"name": "OnXvfb", "status": "RUN", "result": "COMPLETED", "time": "3s",
   "dropped_checks": "the screen's picture: ImageMagick's import made none"},
  {"name": "Silent", "status": "RUN", "result": "SKIPPED", "time": "0s"}]}]}
JSON
out=$(python3 "$report" skipped "$work/build")
expected='skipped test cases:
  Net.InANamespace
      needs network namespaces of its own: refused here
      second line
  Program.Silent
      (no reason recorded)
checks left out:
  Program.OnXvfb
      the screen'"'"'s picture: ImageMagick'"'"'s import made none'
[ "$out" = "$expected" ] || fail "the skipped cases and left-out checks: got
$out"

rm "$work/build/Testing/gtest/test_b-1.json"
cat >"$work/build/Testing/gtest/test_a-0.json" <<'JSON'
{"testsuites": [{"name": "Net", "testsuite": [
  {"name": "Plain", "status": "RUN", "result": "COMPLETED", "time": "0.2s"}]}]}
JSON
out=$(python3 "$report" skipped "$work/build")
[ -z "$out" ] || fail "a run without skips listed: $out"
python3 "$report" slowest "$work/build" | grep -q "Net.Plain" || fail "the report was not read"

[ "$failures" = 0 ] && echo "test report: all cases passed"
exit "$failures"
