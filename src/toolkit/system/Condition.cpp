#include "toolkit/system/Condition.h"

#include "toolkit/core/Vector.h"

#include <condition_variable>
#include <mutex>

namespace TkThreading
{

// Manual-reset event, initially not signalled.
class ConditionPrivateEvent
{
public:
    virtual ~ConditionPrivateEvent() = default;

    void signal()
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_signalled = true;
        m_cv.notify_all();
    }
    void reset()
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_signalled = false;
    }
    // True once signalled; the flag, not the notification, ends the wait, so
    // spurious wake-ups of the system condition never leak out.
    bool wait()
    {
        std::unique_lock<std::mutex> g(m_mutex);
        m_cv.wait(g, [this] { return m_signalled; });
        return true;
    }

    unsigned char chosen = 0;

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_signalled = false;
};

class ConditionPrivate
{
public:
    virtual ~ConditionPrivate()
    {
        for (ConditionPrivateEvent *e : waiters)
            delete e;
        for (ConditionPrivateEvent *e : pool)
            delete e;
    }

    Mutex lock;
    TkCore::Vector<ConditionPrivateEvent *> waiters; // arrival order
    TkCore::Vector<ConditionPrivateEvent *> pool;    // reused first in, first out
};

Condition::Condition() : m_d(new ConditionPrivate) {}

Condition::~Condition()
{
    delete m_d;
}

int Condition::wait(Mutex *mutex)
{
    m_d->lock.lock();
    ConditionPrivateEvent *record;
    if (m_d->pool.isEmpty()) {
        record = new ConditionPrivateEvent;
    } else {
        record = m_d->pool.at(0);
        m_d->pool.remove(0);
    }
    record->chosen = 0;
    m_d->waiters.append(record);
    m_d->lock.unlock();
    mutex->unlock();

    const bool ok = record->wait();

    mutex->lock();
    m_d->lock.lock();
    auto &w = m_d->waiters;
    for (int i = static_cast<int>(w.size()) - 1; i >= 0; --i)
        if (w.at(i) == record)
            w.remove(i);
    record->reset();
    m_d->pool.append(record);
    if (ok) {
        m_d->lock.unlock();
        return 0;
    }
    // Pass a wake-up meant for this waiter on to the next one.
    if (record->chosen && !w.isEmpty()) {
        w.at(0)->signal();
        w.at(0)->chosen = 1;
    }
    m_d->lock.unlock();
    return -1;
}

int Condition::wakeOne()
{
    m_d->lock.lock();
    for (ConditionPrivateEvent *e : m_d->waiters) {
        if (!e->chosen) {
            e->signal();
            e->chosen = 1;
            break;
        }
    }
    m_d->lock.unlock();
    return 0;
}

int Condition::poolSize() const
{
    m_d->lock.lock();
    const int n = static_cast<int>(m_d->pool.size());
    m_d->lock.unlock();
    return n;
}

int Condition::waiterCount() const
{
    m_d->lock.lock();
    const int n = static_cast<int>(m_d->waiters.size());
    m_d->lock.unlock();
    return n;
}

} // namespace TkThreading
