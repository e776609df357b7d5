#pragma once
// Installs a capturing toolkit log handler for the lifetime of the object and
// restores the previous handler afterwards. Every line is also passed on to
// the previous handler (an enclosing capture, the secrets guard of the test main).
#include "toolkit/core/Log.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace TvTest {

struct LogLine {
    int level;
    std::string text;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    std::vector<LogLine> lines() const;
    std::vector<std::string> texts() const;
    // True when some captured line contains the fragment (at the given level, or any level when -1).
    bool contains(const std::string &fragment, int level = -1) const;
    int count(const std::string &fragment, int level = -1) const;
    // The captured lines that count() counts, one a line: what a failed count prints.
    std::string linesWith(const std::string &fragment, int level = -1) const;
    void clear();

private:
    static void handler(int level, const char *text);
    TkCore::LogHandler m_previous;
    LogCapture *m_outer;
    mutable std::mutex m_mutex;
    std::vector<LogLine> m_lines;
};

} // namespace TvTest
