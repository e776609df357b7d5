#pragma once
// Appends log text to a file in a log folder. Without a fixed file name each
// opening takes a name from the local time of day ("%Y-%m-%d_%Hh%Mm%Ss.log"),
// and a file that has grown past LogFileMaxBytes is closed, so the next write
// starts a new one. A fixed name that is already too large is moved to
// "<name>.old" before it is opened. No lock: the owner serialises writes.

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>

namespace TkCore
{

constexpr uint32_t LogFileMaxBytes = 5000000;
// Longest path (folder, "/", name) that is opened.
constexpr int LogFileMaxPath = 511;

class LogFileWriter
{
public:
    // Seconds since 1970 for the time-stamped names.
    using ClockFunction = std::function<time_t()>;

    LogFileWriter();
    virtual ~LogFileWriter();
    LogFileWriter(const LogFileWriter &) = delete;
    LogFileWriter &operator=(const LogFileWriter &) = delete;

    // Copies; an open file stays open.
    void setFolder(const char *folder);
    // A fixed name inside the folder ("error.log"); null goes back to time-stamped names.
    void setFileName(const char *fileName);
    void setCloseAfterWrite(bool closeAfterWrite);

    const char *folder() const { return m_folder; }
    const char *fileName() const { return m_fileName; }
    uint32_t bytesWritten() const { return m_bytesWritten; }
    bool isOpen() const { return m_file != nullptr; }
    bool closeAfterWrite() const { return m_closeAfterWrite; }

    // True when a file is open afterwards; false without a folder.
    bool open();
    // Writes the text unchanged and flushes; dropped when no file can be opened.
    void write(const char *text);
    void close();
    void closeFile();

    // Replaces the clock of the time-stamped names (tests); empty restores time().
    void setClock(ClockFunction clock);

private:
    char *m_folder = nullptr;
    char *m_fileName = nullptr;
    uint32_t m_bytesWritten = 0;
    FILE *m_file = nullptr;
    bool m_closeAfterWrite = false;
    ClockFunction m_clock;
};

} // namespace TkCore
