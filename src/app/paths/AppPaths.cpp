#include "app/paths/AppPaths.h"

#include <QReadLocker>
#include <QReadWriteLock>
#include <QWriteLocker>

namespace
{

// Set by the start-up before other threads run, read from any thread later.
struct PathState {
    QReadWriteLock lock;
    QDir data;
    QDir overview;
    QDir maps;
    QDir screencast;
    QDir configuration;
    QDir formerConfiguration;
    bool moved = false;
};

PathState &pathState()
{
    static PathState state;
    return state;
}

} // namespace

QDir getDataDirectory()
{
    QReadLocker locker(&pathState().lock);
    return pathState().data;
}

void setDataDirectory(const QDir &directory)
{
    QWriteLocker locker(&pathState().lock);
    pathState().data = directory;
}

QDir getOverviewDirectory()
{
    QReadLocker locker(&pathState().lock);
    return pathState().overview;
}

void setOverviewDirectory(const QDir &directory)
{
    QWriteLocker locker(&pathState().lock);
    pathState().overview = directory;
}

QDir getMapsDirectory()
{
    QReadLocker locker(&pathState().lock);
    return pathState().maps;
}

void setMapsDirectory(const QDir &directory)
{
    QWriteLocker locker(&pathState().lock);
    pathState().maps = directory;
}

QDir getScreencastDirectory()
{
    QReadLocker locker(&pathState().lock);
    return pathState().screencast;
}

void setScreencastDirectory(const QDir &directory)
{
    QWriteLocker locker(&pathState().lock);
    pathState().screencast = directory;
}

QString getMapImageFileName(uint32_t mapId)
{
    return QStringLiteral("mapimage_%1.jpg").arg(mapId, 4, 10, QLatin1Char('0'));
}

QString getMapImageFilePath(uint32_t mapId)
{
    return getMapsDirectory().filePath(getMapImageFileName(mapId));
}

ConfigurationDirectory &ConfigurationDirectory::instance()
{
    static ConfigurationDirectory directory;
    return directory;
}

bool ConfigurationDirectory::wasMoved() const
{
    QReadLocker locker(&pathState().lock);
    return pathState().moved;
}

QDir ConfigurationDirectory::getFormerDirectory() const
{
    QReadLocker locker(&pathState().lock);
    return pathState().formerConfiguration;
}

QDir ConfigurationDirectory::getDirectory() const
{
    QReadLocker locker(&pathState().lock);
    return pathState().configuration;
}

void ConfigurationDirectory::setDirectory(const QDir &directory)
{
    QWriteLocker locker(&pathState().lock);
    pathState().configuration = directory;
}

void ConfigurationDirectory::setMoved(const QDir &former, const QDir &current)
{
    QWriteLocker locker(&pathState().lock);
    pathState().formerConfiguration = former;
    pathState().configuration = current;
    pathState().moved = true;
}

void ConfigurationDirectory::clearMoved()
{
    QWriteLocker locker(&pathState().lock);
    pathState().moved = false;
}
