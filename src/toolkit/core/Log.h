#pragma once
// Five-level logging through one installed handler.
// Levels: 0 fatal, 1 error, 2 warning, 3 info, 4 debug.

#include <cstdarg>

namespace TkCore {

using LogHandler = void (*)(int level, const char *text);

constexpr int LogLevelFatal = 0;
constexpr int LogLevelError = 1;
constexpr int LogLevelWarning = 2;
constexpr int LogLevelInfo = 3;
constexpr int LogLevelDebug = 4;

// Sizes of the formatting buffers (terminator included).
constexpr int LogBufferSize = 256;
constexpr int LogLongBufferSize = 4096;

// Returns once the calls of the replaced handler that other threads were making have ended.
void setLogHandler(LogHandler handler);
LogHandler logHandler();

void log(int level, const char *format, ...) __attribute__((format(printf, 2, 3)));
void logV(int level, const char *format, va_list args) __attribute__((format(printf, 2, 0)));
void logFatal(const char *format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char *format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char *format, ...) __attribute__((format(printf, 1, 2)));
void logInfo(const char *format, ...) __attribute__((format(printf, 1, 2)));
void logDebug(const char *format, ...) __attribute__((format(printf, 1, 2)));
void logDebugLong(const char *format, ...) __attribute__((format(printf, 1, 2)));
void logDebugAlloc(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Writes one line per message to standard error, label padded to nine columns.
void consoleLogHandler(int level, const char *text);

// Formats straight onto standard error and flushes it.
void printToStderr(const char *format, ...) __attribute__((format(printf, 1, 2)));

} // namespace TkCore
