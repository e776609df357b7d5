/*
 * Runs socket handlers and delayed tasks on the thread that calls the loop. A task is filed in two
 * maps, by token and by due time, and these must stay in step. Each pass waits until a socket is
 * ready, the eventfd is written or the next task is due, then calls the socket handlers first and
 * the due tasks after them. The maps have no lock, so another thread should reach the loop through
 * wakeUp() or the watch variable.
 */
#include "media/access/rtsp/TaskScheduler.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <poll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace TvRtsp
{

int64_t monotonicMicros()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// A granularity of 0 or less becomes 10000, because it caps each wait and a cap of 0 would make
// the loop spin.
TaskScheduler::TaskScheduler(int64_t maxGranularityUs)
    : m_granularityUs(maxGranularityUs > 0 ? maxGranularityUs : 10000),
      m_wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
}

TaskScheduler::~TaskScheduler()
{
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

void TaskScheduler::wakeUp()
{
    // Without an eventfd, a change of the watch variable is noticed when the current wait runs
    // out.
    if (m_wakeFd < 0)
        return;
    const uint64_t one = 1;
    // A full counter (never in practice) already wakes the loop.
    [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
}

TaskToken TaskScheduler::scheduleDelayedTask(int64_t delayUs, TaskFunc task)
{
    if (delayUs < 0)
        delayUs = 0;
    int64_t due = now() + delayUs;
    // Tokens count up from 1, which keeps 0 free. Tasks with equal due times run in the order of
    // scheduling, since a multimap inserts equal keys last.
    TaskToken token = m_nextToken++;
    m_due.emplace(due, token);
    m_tasks.emplace(token, std::make_pair(due, std::move(task)));
    return token;
}

void TaskScheduler::unscheduleDelayedTask(TaskToken &token)
{
    auto it = m_tasks.find(token);
    if (it != m_tasks.end()) {
        // Several tasks can share a due time, so the token picks the right entry among them.
        auto range = m_due.equal_range(it->second.first);
        for (auto d = range.first; d != range.second; ++d)
            if (d->second == token) {
                m_due.erase(d);
                break;
            }
        m_tasks.erase(it);
    }
    token = 0;
}

bool TaskScheduler::isScheduled(TaskToken token) const
{
    return m_tasks.count(token) != 0;
}

void TaskScheduler::setSocketHandler(int fd, int conditions, SocketHandler handler)
{
    if (fd < 0)
        return;
    if (conditions == 0 || !handler) {
        m_handlers.erase(fd);
        return;
    }
    Handler &h = m_handlers[fd];
    h.conditions = conditions;
    h.func = std::make_shared<SocketHandler>(std::move(handler));
}

void TaskScheduler::doEventLoop(const std::atomic<char> *watch)
{
    while (!watch || watch->load(std::memory_order_acquire) == 0)
        singleStep(m_granularityUs);
}

void TaskScheduler::singleStep(int64_t maxDelayUs)
{
    int64_t now = this->now();
    int64_t wait = std::clamp<int64_t>(maxDelayUs, 0, m_granularityUs);
    // An overdue task gives a wait of 0. With a cap of 10000 and a task due in 3200 us, the wait
    // is 3200.
    if (!m_due.empty())
        wait = std::clamp<int64_t>(m_due.begin()->first - now, 0, wait);

    std::vector<pollfd> fds;
    fds.reserve(m_handlers.size() + 1);
    for (const auto &[fd, h] : m_handlers) {
        short events = 0;
        if (h.conditions & SocketReadable)
            events |= POLLIN;
        if (h.conditions & SocketWritable)
            events |= POLLOUT;
        fds.push_back(pollfd{fd, events, 0});
    }
    if (m_wakeFd >= 0)
        fds.push_back(pollfd{m_wakeFd, POLLIN, 0});
    // Rounded up, so 3200 us gives 4 ms. Rounding down would turn the last 999 us before a task
    // into passes that don't wait.
    int timeoutMs = int((wait + 999) / 1000);
    if (fds.empty()) {
        if (wait > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(wait));
    } else {
        int n = ::poll(fds.data(), fds.size(), timeoutMs);
        if (n > 0) {
            for (const pollfd &p : fds) {
                if (!p.revents)
                    continue;
                if (p.fd == m_wakeFd) {
                    uint64_t count = 0;
                    // The read resets the counter; without it the next poll() would return at
                    // once. Several wake-ups end in one read.
                    [[maybe_unused]] const ssize_t read = ::read(m_wakeFd, &count, sizeof count);
                    continue;
                }
                // A previous handler of this pass may have removed or replaced this one.
                auto it = m_handlers.find(p.fd);
                if (it == m_handlers.end())
                    continue;
                int cond = 0;
                if (p.revents & (POLLIN | POLLHUP))
                    cond |= SocketReadable;
                if (p.revents & POLLOUT)
                    cond |= SocketWritable;
                // An error also raises the conditions asked for, so a handler that looks only at
                // those still learns of it.
                if (p.revents & (POLLERR | POLLNVAL))
                    cond |= SocketException | (it->second.conditions & (SocketReadable | SocketWritable));
                cond &= it->second.conditions | SocketException;
                if (!cond)
                    continue;
                // This copy keeps the function alive while it runs, even if it removes or replaces
                // its own handler.
                std::shared_ptr<SocketHandler> func = it->second.func;
                (*func)(cond);
            }
        }
    }

    // Tasks due now; one scheduled meanwhile with no delay waits for the next pass.
    now = this->now();
    // Tokens are collected first because a task may schedule or cancel others, which changes m_due
    // during the walk.
    std::vector<TaskToken> ready;
    for (auto it = m_due.begin(); it != m_due.end() && it->first <= now; ++it)
        ready.push_back(it->second);
    for (TaskToken token : ready) {
        auto it = m_tasks.find(token);
        if (it == m_tasks.end())
            continue; // cancelled by an earlier task of this pass
        // The task is moved out and unfiled before it runs, so it is no longer scheduled from its
        // own point of view.
        TaskFunc task = std::move(it->second.second);
        TaskToken t = token;
        unscheduleDelayedTask(t);
        if (task)
            task();
    }
}

} // namespace TvRtsp
