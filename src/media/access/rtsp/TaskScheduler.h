#pragma once
// Single-threaded event loop of the RTSP/RTP client layer: socket handlers on
// poll(), delayed tasks identified by tokens, and a loop that runs until a
// watch variable is set by any thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace TvRtsp
{

using TaskToken = uint64_t; // 0 is never a valid token
using TaskFunc = std::function<void()>;

// Conditions a socket handler asks for and receives.
enum SocketCondition : int { SocketReadable = 1, SocketWritable = 2, SocketException = 4 };
using SocketHandler = std::function<void(int conditions)>;

// Monotonic time in microseconds.
int64_t monotonicMicros();

// Microseconds on a clock that never steps.
using SchedulerClock = std::function<int64_t()>;

class TaskScheduler
{
public:
    // The loop wakes at least every maxGranularityUs so that a watch variable
    // set by another thread is noticed within that time; one set together with
    // wakeUp() is noticed at once.
    explicit TaskScheduler(int64_t maxGranularityUs = 10000);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler &) = delete;
    TaskScheduler &operator=(const TaskScheduler &) = delete;

    TaskToken scheduleDelayedTask(int64_t delayUs, TaskFunc task);
    // Cancels a pending task (a no-op for 0 or a task already run) and sets the token to 0.
    void unscheduleDelayedTask(TaskToken &token);
    bool isScheduled(TaskToken token) const;

    // Installs or replaces the handler of a socket; conditions 0 removes it.
    void setSocketHandler(int fd, int conditions, SocketHandler handler);
    void disableSocketHandler(int fd) { setSocketHandler(fd, 0, nullptr); }

    // Ends the current or the next wait of the loop; safe from any thread.
    void wakeUp();

    // Runs until *watch is not 0 (forever when watch is null).
    void doEventLoop(const std::atomic<char> *watch);
    // One pass: waits up to maxDelayUs (capped by the granularity and the next task), then dispatches.
    void singleStep(int64_t maxDelayUs = 0);

    int64_t maxGranularityUs() const { return m_granularityUs; }

    // Due times, and every time-out of the layer's objects, are read on this clock (the monotonic one
    // when empty). Tests put their own before anything is scheduled and move it forward themselves.
    void setClock(SchedulerClock clock) { m_clock = std::move(clock); }
    int64_t now() const { return m_clock ? m_clock() : monotonicMicros(); }

private:
    struct Handler {
        int conditions = 0;
        std::shared_ptr<SocketHandler> func;
    };
    int64_t m_granularityUs;
    int m_wakeFd = -1; // an eventfd in every wait's poll set
    SchedulerClock m_clock;
    TaskToken m_nextToken = 1;
    std::multimap<int64_t, TaskToken> m_due;                   // due time -> token
    std::map<TaskToken, std::pair<int64_t, TaskFunc>> m_tasks; // token -> (due time, task)
    std::map<int, Handler> m_handlers;
};

} // namespace TvRtsp
