/*
 * Takes an exclusive flock on a file by polling until a deadline. acquire() keeps the descriptor
 * in m_fd only on success, and release() or the destructor unlocks and closes it. The file stays
 * in the folder, but the lock belongs to the open descriptor, so a leftover file does not block a
 * later start.
 */
#include "app/StartupLock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

StartupLock::~StartupLock()
{
    release();
}

bool StartupLock::acquire(const QString &folder, int waitMsecs)
{
    // A lock this object still held through its old descriptor would make the new flock() fail,
    // even within one process.
    release();
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QString::fromLatin1(FileName)));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        qWarning("[Main] Cannot open the start-up lock %s (errno %d)", path.constData(), errno);
        return false;
    }
    QDeadlineTimer deadline(waitMsecs);
    bool announced = false;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            if (announced)
                qDebug("[Main] Start-up lock taken");
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            qWarning("[Main] Cannot take the start-up lock (errno %d)", errno);
            break;
        }
        // Checked after the try, so a wait of 0 still makes one attempt; 30000 ms allows about
        // 600, 50 ms apart.
        if (deadline.hasExpired()) {
            qWarning("[Main] Another start still holds the start-up lock after %d ms; going on", waitMsecs);
            break;
        }
        if (!announced) {
            qDebug("[Main] Waiting for another start of the program to end its start-up");
            announced = true;
        }
        QThread::msleep(PollMsecs);
    }
    ::close(fd);
    return false;
}

void StartupLock::release()
{
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}
