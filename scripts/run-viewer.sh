#!/bin/bash
# make run: starts the viewer on the display there is; without one, under a
# virtual X server (xvfb-run), writes <build>/run-screenshot.png once the main
# loop runs and keeps running until Ctrl+C.
# Usage: scripts/run-viewer.sh <build folder> [program options...]
set -uo pipefail
build=${1:-build}
shift || true
program="$build/src/app/talvenor-viewer"
if [ ! -x "$program" ]; then
  echo "run-viewer: $program is missing; build first (make build)" >&2
  exit 1
fi
if [ "${TV_RUN_INNER:-}" != 1 ]; then
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program" "$@"
  fi
  export TV_RUN_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$build" "$@"
fi

# Inside the virtual display.
shot="$build/run-screenshot.png"
log=$(mktemp)
"$program" "$@" > >(tee "$log") 2>&1 &
pid=$!
trap 'kill -TERM "$pid" 2>/dev/null; wait "$pid"; rm -f "$log"; exit 0' INT TERM
for _ in $(seq 1 600); do
  if grep -q "\[Main\] Starting the main loop" "$log"; then
    sleep 1
    if import -window root "$shot" 2>/dev/null; then
      echo "run-viewer: screenshot written to $shot"
    else
      echo "run-viewer: cannot take the screenshot (ImageMagick's import)" >&2
    fi
    break
  fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
wait "$pid"
status=$?
rm -f "$log"
exit $status
