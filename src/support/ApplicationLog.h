#pragma once
// The application's single log sink for Qt messages and toolkit log lines.
// Every line carries the local time (file only), a level word and the
// calling thread's Linux thread id, and is written by the thread that emits
// it: to standard error, and with the file handlers also to the general log
// in the logs folder (a new time-named file whenever the current one passes
// its size limit). A fatal message aborts the process once it is written.
//
// Nothing may log while the log mutex is held; a line logged from inside the
// writing of another on the same thread reaches the console only.

#include "toolkit/core/Log.h"
#include "toolkit/core/LogFileWriter.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>

// Handlers take the message as 8-bit text (UTF-8 for Qt's messages).
using LogMessageHandler = void (*)(QtMsgType type, const char *text);

// Start-up's purge: every 60 seconds, files of 30 days and more, and the oldest beyond 10 000 000 000 bytes.
constexpr int LogPurgeIntervalMsecs = 60000;
constexpr int LogPurgeMaxDays = 30;
constexpr qint64 LogPurgeMaxBytes = 10000000000LL;

// Qt's handler back to Qt's default, then messageHandler (none: Qt's default
// stays); then tkHandler becomes the toolkit's level handler.
void installLogHandlers(LogMessageHandler messageHandler, TkCore::LogHandler tkHandler);

void consoleMessageHandler(QtMsgType type, const char *text);
// File first, then console, so that a fatal line reaches the file before the abort.
void fileMessageHandler(QtMsgType type, const char *text);
void consoleTkLogHandler(int level, const char *text);
void fileTkLogHandler(int level, const char *text);
// Toolkit levels 0 to 4 become fatal, critical, warning, debug, debug; other levels are dropped.
void forwardTkLogToQt(LogMessageHandler handler, int level, const char *text);

// The error log ("error.log") gets only critical and fatal lines.
void setLogFileOptions(bool general, bool errors);
// An empty folder means none: lines then reach the console only.
void setLogFolder(const QString &folder);
QString logFolder();
void logMessageToFile(QtMsgType type, const char *text);
void writeLogLine(const char *line, bool isError);
// The next line opens a file again.
void closeLogFiles();

// Deletes files of the logs folder 'maxDays' calendar days old and more, then,
// newest name first, every file from the one that makes the total pass
// 'maxBytes'. 0 switches a rule off.
void purgeLogs(int maxDays, qint64 maxBytes);
// error.log becomes error-1.log and older copies move up one number (the
// older name error.log.bak.N is read too); the one numbered 'count' is removed.
void rotateErrorLogs(int count);

// The start-up's two steps: console only, then console and general log in
// 'folder' (no error log).
void installConsoleLogging();
void installFileLogging(const QString &folder);

// The general log's size limit, at most TkCore::LogFileMaxBytes (0 restores it).
void setLogFileSizeLimit(uint32_t bytes);
// The clock of the general log's file names (tests); empty restores the system time.
void setLogFileClock(TkCore::LogFileWriter::ClockFunction clock);
