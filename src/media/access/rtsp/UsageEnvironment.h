#pragma once
// What every object of the layer shares: the scheduler, the text of the last
// failure ("result message") and a trace sink written through five output
// operators. The base sink discards its input; a subclass may log it.
#include "media/access/rtsp/TaskScheduler.h"

#include <string>

namespace TvRtsp
{

class UsageEnvironment
{
public:
    explicit UsageEnvironment(TaskScheduler &scheduler) : m_scheduler(scheduler) {}
    virtual ~UsageEnvironment() = default;
    UsageEnvironment(const UsageEnvironment &) = delete;
    UsageEnvironment &operator=(const UsageEnvironment &) = delete;

    TaskScheduler &taskScheduler() const { return m_scheduler; }

    const char *getResultMsg() const { return m_result.c_str(); }
    void setResultMsg(const std::string &text) { m_result = text; }
    void appendToResultMsg(const std::string &text) { m_result += text; }
    // text followed by ": " and the system's text for err (errno when err is 0).
    void setResultErrMsg(const std::string &text, int err = 0);

    // Trace sink: the layer writes its protocol trace here, one line ending in "\n" at a time.
    virtual UsageEnvironment &operator<<(const char *text);
    virtual UsageEnvironment &operator<<(int value);
    virtual UsageEnvironment &operator<<(unsigned value);
    virtual UsageEnvironment &operator<<(double value);
    virtual UsageEnvironment &operator<<(const void *pointer);

private:
    TaskScheduler &m_scheduler;
    std::string m_result;
};

} // namespace TvRtsp
