#include "support/ApplicationLog.h"

#include "toolkit/core/DateTime.h"
#include "toolkit/core/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/time.h>
#include <unistd.h>
#include <utility>

namespace
{

struct LogState {
    LogState() { errorLogWriter.setCloseAfterWrite(true); }

    bool generalLogEnabled = false;
    bool errorLogEnabled = false;
    QString logFolder;
    TkCore::LogFileWriter generalLogWriter;
    TkCore::LogFileWriter errorLogWriter;
    uint32_t sizeLimit = TkCore::LogFileMaxBytes;
    QMutex logMutex;
};

// Never destroyed: threads and static destructors may still log while the
// process exits. Every line is flushed, so nothing is lost by not closing.
LogState &state()
{
    static LogState *const s = new LogState;
    return *s;
}

std::atomic<LogMessageHandler> g_messageHandler{nullptr};

// Set while this thread writes a line: a line logged from inside that write
// (a library warning, say) must not take the mutex again.
thread_local bool t_writingLine = false;

class WritingLineScope
{
public:
    WritingLineScope() : previous(t_writingLine) { t_writingLine = true; }
    ~WritingLineScope() { t_writingLine = previous; }
    WritingLineScope(const WritingLineScope &) = delete;
    WritingLineScope &operator=(const WritingLineScope &) = delete;

private:
    bool previous;
};

unsigned long threadNumber()
{
    static thread_local const unsigned long id = static_cast<unsigned long>(gettid());
    return id;
}

// Padded to nine columns, so that the text after it starts in one column.
const char *levelWord(QtMsgType type)
{
    switch (type) {
    case QtWarningMsg:
        return "WARNING: ";
    case QtCriticalMsg:
        return "CRITICAL:";
    case QtFatalMsg:
        return "FATAL:   ";
    case QtDebugMsg:
    case QtInfoMsg:
        break;
    }
    return "DEBUG:   ";
}

bool isErrorType(QtMsgType type)
{
    return type == QtCriticalMsg || type == QtFatalMsg;
}

// "<word> (Thread <n>) <text>\n", after "<time> " when a time is given.
std::string formatLine(const char *timeText, QtMsgType type, const char *text)
{
    if (!text)
        text = "";
    const std::string thread = std::to_string(threadNumber());
    std::string line;
    line.reserve((timeText ? std::strlen(timeText) + 1 : 0) + 20 + thread.size() + std::strlen(text) + 1);
    if (timeText) {
        line += timeText;
        line += ' ';
    }
    line += levelWord(type);
    line += " (Thread ";
    line += thread;
    line += ") ";
    line += text;
    line += '\n';
    return line;
}

void qtMessageOutput(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    const LogMessageHandler handler = g_messageHandler.load();
    if (handler)
        handler(type, message.toLocal8Bit().constData());
}

} // namespace

void installLogHandlers(LogMessageHandler messageHandler, TkCore::LogHandler tkHandler)
{
    qInstallMessageHandler(nullptr);
    g_messageHandler.store(messageHandler);
    if (messageHandler)
        qInstallMessageHandler(qtMessageOutput);
    TkCore::setLogHandler(tkHandler);
}

void consoleMessageHandler(QtMsgType type, const char *text)
{
    const std::string line = formatLine(nullptr, type, text);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    if (type == QtFatalMsg)
        std::abort();
}

void fileMessageHandler(QtMsgType type, const char *text)
{
    logMessageToFile(type, text);
    consoleMessageHandler(type, text);
}

void forwardTkLogToQt(LogMessageHandler handler, int level, const char *text)
{
    static const QtMsgType types[] = {QtFatalMsg, QtCriticalMsg, QtWarningMsg, QtDebugMsg, QtDebugMsg};
    if (!handler || level < 0 || level > 4)
        return;
    handler(types[level], text ? text : "");
}

void consoleTkLogHandler(int level, const char *text)
{
    forwardTkLogToQt(consoleMessageHandler, level, text);
}

void fileTkLogHandler(int level, const char *text)
{
    forwardTkLogToQt(fileMessageHandler, level, text);
}

void setLogFileOptions(bool general, bool errors)
{
    LogState &s = state();
    QMutexLocker locker(&s.logMutex);
    s.generalLogEnabled = general;
    s.errorLogEnabled = errors;
    s.errorLogWriter.setFileName("error.log");
}

void setLogFolder(const QString &folder)
{
    LogState &s = state();
    const QByteArray local = folder.toLocal8Bit();
    QMutexLocker locker(&s.logMutex);
    s.logFolder = folder;
    // No folder rather than "": a file name alone would land in the root folder.
    const char *path = folder.isEmpty() ? nullptr : local.constData();
    s.generalLogWriter.setFolder(path);
    s.errorLogWriter.setFolder(path);
}

QString logFolder()
{
    LogState &s = state();
    QMutexLocker locker(&s.logMutex);
    return s.logFolder;
}

void logMessageToFile(QtMsgType type, const char *text)
{
    timeval now{};
    gettimeofday(&now, nullptr);
    char timeText[64] = {};
    TkCore::formatTimeval("%Y-%m-%d %H:%M:%S", &now, timeText, sizeof timeText);
    const std::string line = formatLine(timeText, type, text);
    writeLogLine(line.c_str(), isErrorType(type));
}

void writeLogLine(const char *line, bool isError)
{
    if (t_writingLine || !line)
        return;
    LogState &s = state();
    const WritingLineScope writing;
    {
        QMutexLocker locker(&s.logMutex);
        if (s.generalLogEnabled) {
            s.generalLogWriter.write(line);
            if (s.generalLogWriter.isOpen() && s.generalLogWriter.bytesWritten() > s.sizeLimit)
                s.generalLogWriter.close();
        }
        if (s.errorLogEnabled && isError)
            s.errorLogWriter.write(line);
    }
}

void closeLogFiles()
{
    LogState &s = state();
    QMutexLocker locker(&s.logMutex);
    if (s.generalLogEnabled)
        s.generalLogWriter.close();
    if (s.errorLogEnabled)
        s.errorLogWriter.close();
}

void purgeLogs(int maxDays, qint64 maxBytes)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString folder = logFolder();
    // An empty path would be the working folder.
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    if (!dir.exists())
        return;
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name | QDir::Reversed);
    qint64 total = 0;
    for (const QFileInfo &file : files) {
        if (maxDays != 0 && file.lastModified().daysTo(now) >= maxDays) {
            QFile::remove(file.filePath());
            continue;
        }
        total += file.size();
        if (maxBytes != 0 && total > maxBytes)
            QFile::remove(file.filePath());
    }
}

void rotateErrorLogs(int count)
{
    LogState &s = state();
    const WritingLineScope writing;
    {
        QMutexLocker locker(&s.logMutex);
        const QDir dir(s.logFolder);
        if (!s.logFolder.isEmpty()) {
            QFile::remove(dir.filePath(QStringLiteral("error.log.old")));
            const QFileInfo current(dir.filePath(QStringLiteral("error.log")));
            if (current.exists()) {
                if (current.size() == 0) {
                    QFile::remove(current.filePath());
                } else {
                    for (int i = count; i >= 1; --i) {
                        QString name = dir.filePath(QStringLiteral("error-%1.log").arg(i));
                        if (!QFileInfo::exists(name))
                            name = dir.filePath(QStringLiteral("error.log.bak.%1").arg(i));
                        if (!QFileInfo::exists(name))
                            continue;
                        if (i == count)
                            QFile::remove(name);
                        else
                            QFile::rename(name, dir.filePath(QStringLiteral("error-%1.log").arg(i + 1)));
                    }
                    QFile::rename(current.filePath(), dir.filePath(QStringLiteral("error-1.log")));
                }
            }
        }
    }
}

void installConsoleLogging()
{
    installLogHandlers(consoleMessageHandler, consoleTkLogHandler);
}

void installFileLogging(const QString &folder)
{
    setLogFileOptions(true, false);
    setLogFolder(folder);
    installLogHandlers(fileMessageHandler, fileTkLogHandler);
}

void setLogFileSizeLimit(uint32_t bytes)
{
    LogState &s = state();
    QMutexLocker locker(&s.logMutex);
    s.sizeLimit = (bytes == 0 || bytes > TkCore::LogFileMaxBytes) ? TkCore::LogFileMaxBytes : bytes;
}

void setLogFileClock(TkCore::LogFileWriter::ClockFunction clock)
{
    LogState &s = state();
    QMutexLocker locker(&s.logMutex);
    s.generalLogWriter.setClock(std::move(clock));
}
