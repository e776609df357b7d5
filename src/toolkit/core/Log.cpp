#include "toolkit/core/Log.h"
#include "toolkit/core/TextFunctions.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <shared_mutex>

namespace TkCore {

namespace {
// Set at start-up before worker threads run; atomic so a late replacement is
// still well-defined.
std::atomic<LogHandler> g_handler{nullptr};
// Held shared while a handler runs and exclusively while it is replaced, so
// that whatever a replaced handler writes into may go as soon as
// setLogHandler returns, even with other threads logging at that moment.
std::shared_mutex g_handlerCalls;
// Handler calls running on this thread: a handler that logs, or replaces the
// handler, does not wait for its own call.
thread_local int t_handlerDepth = 0;

struct HandlerDepth {
    HandlerDepth() { ++t_handlerDepth; }
    ~HandlerDepth() { --t_handlerDepth; }
    HandlerDepth(const HandlerDepth &) = delete;
    HandlerDepth &operator=(const HandlerDepth &) = delete;
};

void deliver(int level, const char *text)
{
    std::shared_lock<std::shared_mutex> lock(g_handlerCalls, std::defer_lock);
    if (t_handlerDepth == 0)
        lock.lock();
    LogHandler h = g_handler.load(std::memory_order_acquire);
    if (!h)
        return;
    HandlerDepth depth;
    h(level, text);
}

template <int N> void formatAndSend(int level, const char *format, va_list args)
{
    char buffer[N];
    CLocaleScope scope;
    int n = std::vsnprintf(buffer, N, format, args);
    if (n < 0)
        buffer[0] = '\0';
    deliver(level, buffer);
}
} // namespace

void setLogHandler(LogHandler handler)
{
    std::unique_lock<std::shared_mutex> lock(g_handlerCalls, std::defer_lock);
    if (t_handlerDepth == 0)
        lock.lock();
    g_handler.store(handler, std::memory_order_release);
}

LogHandler logHandler() { return g_handler.load(std::memory_order_acquire); }

void logV(int level, const char *format, va_list args)
{
    if (!logHandler())
        return;
    formatAndSend<LogBufferSize>(level, format, args);
}

void log(int level, const char *format, ...)
{
    if (!logHandler())
        return;
    va_list args;
    va_start(args, format);
    formatAndSend<LogBufferSize>(level, format, args);
    va_end(args);
}

#define TK_DEFINE_LEVEL_LOG(name, level, size)                                                                         \
    void name(const char *format, ...)                                                                                 \
    {                                                                                                                  \
        if (!logHandler())                                                                                             \
            return;                                                                                                    \
        va_list args;                                                                                                  \
        va_start(args, format);                                                                                        \
        formatAndSend<size>(level, format, args);                                                                      \
        va_end(args);                                                                                                  \
    }

TK_DEFINE_LEVEL_LOG(logFatal, LogLevelFatal, LogBufferSize)
TK_DEFINE_LEVEL_LOG(logError, LogLevelError, LogBufferSize)
TK_DEFINE_LEVEL_LOG(logWarning, LogLevelWarning, LogBufferSize)
TK_DEFINE_LEVEL_LOG(logInfo, LogLevelInfo, LogBufferSize)
TK_DEFINE_LEVEL_LOG(logDebug, LogLevelDebug, LogBufferSize)
TK_DEFINE_LEVEL_LOG(logDebugLong, LogLevelDebug, LogLongBufferSize)
#undef TK_DEFINE_LEVEL_LOG

void logDebugAlloc(const char *format, ...)
{
    if (!logHandler())
        return;
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    CLocaleScope scope;
    int n = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (n < 0) {
        va_end(args);
        return;
    }
    char *buffer = static_cast<char *>(std::malloc(static_cast<size_t>(n) + 1));
    if (!buffer) {
        va_end(args);
        return;
    }
    std::vsnprintf(buffer, static_cast<size_t>(n) + 1, format, args);
    va_end(args);
    deliver(LogLevelDebug, buffer);
    std::free(buffer);
}

void consoleLogHandler(int level, const char *text)
{
    static const char *const formats[] = {
        "FATAL:   %s\n", "ERROR:   %s\n", "WARNING: %s\n", "INFO:    %s\n", "DEBUG:   %s\n",
    };
    if (level < 0 || level > 4)
        return;
    printToStderr(formats[level], text ? text : "");
}

void printToStderr(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    CLocaleScope scope;
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fflush(stderr);
}

} // namespace TkCore
