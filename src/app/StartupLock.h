#pragma once
// The start-up lock: two starts sharing one configuration folder never run the
// one-time database migrations together. An exclusive flock on a file of the
// configuration folder, opened without following a link, held from the
// configuration-folder step to the end of the single-instance step. Separate
// from the single-instance lock, which comes after the migrations and which a
// process holds only once.

#include <QString>

class StartupLock
{
public:
    static constexpr const char FileName[] = "startup.lock";
    static constexpr int WaitMsecs = 30000;
    static constexpr int PollMsecs = 50;

    StartupLock() = default;
    ~StartupLock();
    StartupLock(const StartupLock &) = delete;
    StartupLock &operator=(const StartupLock &) = delete;

    // Waits up to waitMsecs for another start to release it; false when it
    // could not be taken (the caller goes on without it).
    bool acquire(const QString &folder, int waitMsecs = WaitMsecs);
    void release();
    bool isHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
