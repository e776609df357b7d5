#pragma once
// Single-instance check and the path of the running program.
//
// The machine-wide named mutex becomes an exclusive flock on
// "<name>.lock" in the user's runtime folder ($XDG_RUNTIME_DIR, else a
// per-user folder under /tmp made with mode 0700), opened with O_NOFOLLOW.
// The kernel drops the lock when the holder ends, so a crashed instance never
// blocks the next start.

namespace TkSystemInfo
{

// True when this process now holds the lock of that name; false when another
// process holds it or it cannot be taken.
bool acquireGlobalMutex(const char *name);
void releaseGlobalMutex();

// Full path of the running executable in a malloc'd text (at least 512
// bytes, always terminated) that the caller frees; null when unknown.
char *executablePath();

} // namespace TkSystemInfo
