#include "toolkit/core/LogFileWriter.h"

#include "toolkit/core/DateTime.h"
#include "toolkit/core/TextFunctions.h"

#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TkCore
{

namespace
{

char *copyText(const char *text)
{
    return text ? strdup(text) : nullptr;
}

} // namespace

LogFileWriter::LogFileWriter() = default;

LogFileWriter::~LogFileWriter()
{
    close();
    free(m_folder);
    free(m_fileName);
}

void LogFileWriter::setFolder(const char *folder)
{
    free(m_folder);
    m_folder = copyText(folder);
}

void LogFileWriter::setFileName(const char *fileName)
{
    free(m_fileName);
    m_fileName = copyText(fileName);
}

void LogFileWriter::setCloseAfterWrite(bool closeAfterWrite)
{
    m_closeAfterWrite = closeAfterWrite;
}

void LogFileWriter::setClock(ClockFunction clock)
{
    m_clock = std::move(clock);
}

bool LogFileWriter::open()
{
    if (m_file)
        return true;
    if (!m_folder)
        return false;

    const time_t now = m_clock ? m_clock() : time(nullptr);
    char stamped[64] = {};
    const char *name = m_fileName;
    if (!name) {
        formatTime("%Y-%m-%d_%Hh%Mm%Ss.log", now, stamped, sizeof stamped);
        name = stamped;
    }

    char path[LogFileMaxPath + 1];
    const int n = snprintf(path, sizeof path, "%s/%s", m_folder, name);
    // A cut path would name some other file: refuse it instead.
    if (n < 0 || n > LogFileMaxPath)
        return false;

    if (m_fileName && fileExists(path) && fileSize(path) > static_cast<int32_t>(LogFileMaxBytes)) {
        char old[LogFileMaxPath + 8];
        snprintf(old, sizeof old, "%s.old", path);
        remove(old);
        rename(path, old);
    }

    // Logs may carry device names and addresses: owner-only, a file made
    // earlier with wider bits included.
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    m_file = fdopen(fd, "a");
    if (!m_file)
        ::close(fd);
    return m_file != nullptr;
}

void LogFileWriter::write(const char *text)
{
    if (!open())
        return;
    const size_t length = text ? strlen(text) : 0;
    const size_t written = length ? fwrite(text, 1, length, m_file) : 0;
    if (written > 0) {
        m_bytesWritten += static_cast<uint32_t>(written);
        fflush(m_file);
    }
    if (m_closeAfterWrite || m_bytesWritten > LogFileMaxBytes)
        close();
}

void LogFileWriter::close()
{
    if (m_file) {
        fclose(m_file);
        m_file = nullptr;
    }
    m_bytesWritten = 0;
}

void LogFileWriter::closeFile()
{
    close();
}

} // namespace TkCore
