/*
 * Holds one process-wide folder path behind a mutex, so threads may set and read it concurrently.
 */
#include "acquisition/ApplicationPaths.h"

#include <QMutex>
#include <QMutexLocker>

namespace
{
QMutex pathsMutex;
QString httpCachePath;
} // namespace

QDir getHttpCacheDirectory()
{
    QMutexLocker locker(&pathsMutex);
    return QDir(httpCachePath);
}

void setHttpCacheDirectory(const QDir &directory)
{
    QMutexLocker locker(&pathsMutex);
    // Stored as absolute, so a later change of working directory does not move it.
    httpCachePath = directory.absolutePath();
}
