/*
 * Records toolkit log lines in a chain of captures, the newest at the head. The constructor links
 * the object in and installs one shared handler; the destructor undoes both, so captures must end
 * in the reverse order of their creation. The handler walks the chain and stores the line in each
 * capture under that capture's mutex. The queries search a copy made by lines(), without holding
 * the lock.
 */
#include "LogCapture.h"

#include <atomic>

namespace TvTest {

namespace {
std::atomic<LogCapture *> g_current{nullptr};

// A negative level accepts any level, and an empty fragment matches every text.
bool holds(const LogLine &line, const std::string &fragment, int level)
{
    return (level < 0 || line.level == level) && line.text.find(fragment) != std::string::npos;
}
} // namespace

LogCapture::LogCapture() : m_previous(TkCore::logHandler()), m_outer(g_current.load())
{
    // Set before the handler is installed, so that the first line handled already finds this
    // capture.
    g_current.store(this);
    TkCore::setLogHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    // Unlinked first: once the handler is replaced, no thread still logging
    // can be inside this capture.
    g_current.store(m_outer);
    TkCore::setLogHandler(m_previous);
}

void LogCapture::handler(int level, const char *text)
{
    // Nested captures all see the line; the first handler below them gets it too.
    for (LogCapture *self = g_current.load(); self; self = self->m_outer) {
        {
            std::lock_guard<std::mutex> lock(self->m_mutex);
            self->m_lines.push_back({level, text ? text : ""});
        }
        // When the previous handler is this same function, the loop goes on to m_outer instead.
        // Calling it would start again at the head of the chain and never end.
        if (self->m_previous != &LogCapture::handler) {
            if (self->m_previous)
                self->m_previous(level, text);
            return;
        }
    }
}

std::vector<LogLine> LogCapture::lines() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

std::vector<std::string> LogCapture::texts() const
{
    std::vector<std::string> out;
    for (const auto &l : lines())
        out.push_back(l.text);
    return out;
}

int LogCapture::count(const std::string &fragment, int level) const
{
    int n = 0;
    for (const auto &l : lines())
        if (holds(l, fragment, level))
            ++n;
    return n;
}

std::string LogCapture::linesWith(const std::string &fragment, int level) const
{
    std::string out;
    for (const auto &l : lines())
        if (holds(l, fragment, level))
            out += l.text + "\n";
    return out;
}

bool LogCapture::contains(const std::string &fragment, int level) const { return count(fragment, level) > 0; }

void LogCapture::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
}

} // namespace TvTest
