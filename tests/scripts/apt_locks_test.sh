#!/usr/bin/env bash
# The set-up script waits for apt's locks held by another apt-get (the package
# lists' lock of an `apt-get update` above all) instead of failing at once.
set -euo pipefail
source "$(dirname "$0")/../../scripts/apt-locks.sh"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# hold LOCKFILE: an fcntl write lock, as apt takes it, held in the background
# until LOCKFILE.release exists; returns once it is taken.
hold() {
  python3 - "$1" <<'PY' &
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o600)
fcntl.lockf(fd, fcntl.LOCK_EX)
open(sys.argv[1] + ".taken", "w").close()
while not os.path.exists(sys.argv[1] + ".release"):
    time.sleep(0.05)
PY
  holder=$!
  while [ ! -e "$1.taken" ]; do sleep 0.05; done
}

# within SECONDS COMMAND...: whether COMMAND succeeds within that time.
within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# A held lock: the wait is said, the command runs only once the lock is released.
hold "$work/lists.lock"
apt_with_locks 120 "$work/lists.lock" -- touch "$work/ran" >"$work/waiting.out" 2>&1 &
waiter=$!
within 60 grep -q "waiting for $work/lists.lock, held by process $holder" "$work/waiting.out" ||
  fail "no line says what is waited for: $(cat "$work/waiting.out")"
[ ! -e "$work/ran" ] || fail "the command ran while the lock was held"
touch "$work/lists.lock.release"
wait "$waiter" || fail "waiting for a released lock failed: $(cat "$work/waiting.out")"
[ -e "$work/ran" ] || fail "the command did not run after the lock was released"

# A lock still held at the time limit: a failure that says so; the command never runs.
hold "$work/held.lock"
out=$(apt_with_locks 2 "$work/held.lock" -- touch "$work/ran-while-held" 2>&1) && fail "a lock held past the limit passed"
[ ! -e "$work/ran-while-held" ] || fail "the command ran while the lock was held"
grep -q "still locked after 2 s" <<<"$out" || fail "the time limit is not said: $out"

# A free lock (or none at all): the command runs at once, its failure is its own.
out=$(apt_with_locks 30 "$work/absent.lock" -- true 2>&1) || fail "a free lock failed: $out"
cat >"$work/broken" <<'SH'
echo "E: Unable to locate package nothing-of-that-name" >&2
exit 100
SH
rc=0
apt_with_locks 30 "$work/absent.lock" -- bash "$work/broken" 2>/dev/null || rc=$?
[ "$rc" = 100 ] || fail "a command's own failure came back as $rc"

# Losing the lock to another apt-get between the wait and the command: tried again.
cat >"$work/loses-once" <<SH
if [ ! -e "$work/lost" ]; then
  touch "$work/lost"
  echo "E: Could not get lock $work/race.lock. It is held by process 1 (apt-get)" >&2
  exit 100
fi
touch "$work/won"
SH
apt_with_locks 30 "$work/race.lock" -- bash "$work/loses-once" 2>/dev/null || fail "a lost lock was not tried again"
[ -e "$work/won" ] || fail "the command did not run again after losing the lock"

# Losing the lock again and again (a holder the wait cannot see): apt is run
# again a second later each time, not in a busy loop.
cat >"$work/loses-twice" <<SH
date +%s.%N >>"$work/runs"
if [ "\$(wc -l <"$work/runs")" -le 2 ]; then
  echo "E: Could not get lock $work/busy.lock. It is held by process 1 (apt-get)" >&2
  exit 100
fi
SH
(
  apt_lock_holder() { return 1; }  # no python3: the holder is never seen
  apt_with_locks 30 "$work/busy.lock" -- bash "$work/loses-twice" 2>/dev/null
) || fail "a lock lost twice was not tried again"
runs=$(wc -l <"$work/runs")
[ "$runs" = 3 ] || fail "a command losing the lock twice ran $runs times"
awk 'NR == 1 { first = $1 } { last = $1 } END { exit !(last - first >= 2) }' "$work/runs" ||
  fail "the runs were not a second apart: $(tr '\n' ' ' <"$work/runs")"

# The set-up script runs apt in the C locale, whose lock message the wait
# knows, with its variables set after sudo, which drops the caller's
# environment. Stand-ins: nothing installed, a non-root user, a sudo that
# keeps nothing of the environment, an apt-get that says how it was run.
mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'SH'
exit 0
SH
cat >"$work/bin/id" <<'SH'
echo 1000
SH
cat >"$work/bin/sudo" <<'SH'
exec env -i PATH="$PATH" "$@"
SH
cat >"$work/bin/apt-get" <<SH
echo "\${LC_ALL:-unset} \${DEBIAN_FRONTEND:-unset} \$3" >>"$work/apt-runs"
SH
cat >"$work/bin/locale" <<'SH'
echo fr_FR.utf8
SH
chmod +x "$work/bin"/*
PATH="$work/bin:$PATH" bash "$(dirname "$0")/../../scripts/install-deps.sh" >"$work/install.out" 2>&1 ||
  fail "the set-up script failed with stand-ins: $(cat "$work/install.out")"
expected="C unset update
C noninteractive install"
[ "$(cat "$work/apt-runs" 2>/dev/null)" = "$expected" ] ||
  fail "apt-get ran as: $(cat "$work/apt-runs" 2>/dev/null) (expected: $expected)"

[ "$failures" = 0 ] && echo "apt lock waits: all cases passed"
exit "$failures"
