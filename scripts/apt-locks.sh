# Waiting for apt's own locks (sourced by install-deps.sh).
#
# apt takes its locks with fcntl; another apt-get holding one makes ours fail
# at once with "Could not get lock". These functions wait for such a lock, with
# a time limit and a line saying what they wait for.

# apt_lock_holder PATH: prints the pid holding PATH's write lock ("?" when the
# holder is unknown) and succeeds while it is held; fails when it is free or
# cannot be read.
apt_lock_holder() {
  python3 - "$1" <<'EOF'
import fcntl, os, struct, sys
try:
    fd = os.open(sys.argv[1], os.O_RDONLY)
except OSError:
    sys.exit(1)
# struct flock: l_type, l_whence, l_start, l_len, l_pid (and padding).
query = struct.pack("hhqqi4x", fcntl.F_WRLCK, os.SEEK_SET, 0, 0, 0)
try:
    answer = fcntl.fcntl(fd, fcntl.F_GETLK, query)
except OSError:
    sys.exit(1)
kind, _, _, _, pid = struct.unpack("hhqqi4x", answer)
if kind == fcntl.F_UNLCK:
    sys.exit(1)
print(pid if pid > 0 else "?")
EOF
}

# apt_wait_for_lock LIMIT PATH [START]: waits until PATH is not locked, at most
# until LIMIT seconds after START ($SECONDS at the start of the whole wait; now
# when not given); fails when the limit passes.
apt_wait_for_lock() {
  local limit=$1 path=$2 start=${3:-$SECONDS} holder name said=0
  while holder=$(apt_lock_holder "$path"); do
    if [ $((SECONDS - start)) -ge "$limit" ]; then
      echo "install-deps: $path is still locked after $limit s (process $holder); giving up" >&2
      return 1
    fi
    if [ "$said" = 0 ]; then
      name=$(cat "/proc/$holder/comm" 2>/dev/null || echo "another package manager")
      echo "install-deps: waiting for $path, held by process $holder ($name), for up to $limit s"
      said=1
    fi
    sleep 1
  done
  return 0
}

# apt_with_locks LIMIT PATH -- COMMAND...: runs COMMAND once PATH is free, and
# again a second later when it still lost the lock to another apt-get in
# between, until LIMIT seconds have passed. The lock is told by apt's English
# message: COMMAND runs apt with LC_ALL=C.
apt_with_locks() {
  local limit=$1 path=$2 start=$SECONDS rc err
  shift 3
  err=$(mktemp)
  while :; do
    apt_wait_for_lock "$limit" "$path" "$start" || { rm -f "$err"; return 1; }
    "$@" 2>"$err" && rc=0 || rc=$?
    cat "$err" >&2
    if [ "$rc" = 0 ] || ! grep -q "Could not get lock" "$err" || [ $((SECONDS - start)) -ge "$limit" ]; then
      rm -f "$err"
      return "$rc"
    fi
    # When the holder cannot be seen (no python3, a lock file a user cannot
    # read) the wait above returns at once: a pause keeps this from re-running
    # apt in a busy loop.
    sleep 1
  done
}
