#pragma once
// Condition built from one event per waiting thread: waiters are woken one per
// wakeOne in the order they began to wait; a wake-up with nobody waiting is
// lost; a waiter never returns without a wake-up. There is no wake-all and no
// timed wait.

#include "toolkit/system/Mutex.h"

namespace TkThreading
{

class ConditionPrivate;

class Condition
{
public:
    Condition();
    // Only when no thread waits on it.
    virtual ~Condition();
    Condition(const Condition &) = delete;
    Condition &operator=(const Condition &) = delete;

    // The caller holds mutex; one level of it is released during the wait.
    // 0 after a wake-up, -1 when waiting failed (mutex held again either way).
    int wait(Mutex *mutex);
    // Wakes the longest-waiting thread not yet woken; 0.
    int wakeOne();

    // Event records kept for reuse (at most the peak number of simultaneous waiters).
    int poolSize() const;
    int waiterCount() const;

private:
    ConditionPrivate *m_d;
};

} // namespace TkThreading
