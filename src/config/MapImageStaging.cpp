#include "config/MapImageStaging.h"

#include "app/paths/AppPaths.h"
#include "config/ConfigConstants.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryFile>

#include <cstdio>
#include <mutex>

void applyMapImageAllocationLimit()
{
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(ConfigFormat::ImageAllocationLimitMiB); });
}

MapImageStaging::MapImageStaging(MapImageStaging &&other) noexcept : m_staged(std::move(other.m_staged))
{
    other.m_staged.clear();
}

MapImageStaging &MapImageStaging::operator=(MapImageStaging &&other) noexcept
{
    if (this != &other) {
        discard();
        m_staged = std::move(other.m_staged);
        other.m_staged.clear();
    }
    return *this;
}

MapImageStaging::~MapImageStaging()
{
    discard();
}

bool MapImageStaging::stage(uint32_t mapId, const QImage &picture)
{
    const QDir maps = getMapsDirectory();
    if (!maps.exists() && !QDir().mkdir(maps.absolutePath()))
        return false;
    // The name is made from the integer id only, inside the maps folder.
    const QString target = maps.absoluteFilePath(getMapImageFileName(mapId));
    QTemporaryFile file(target + QStringLiteral(".XXXXXX.staged"));
    file.setAutoRemove(false);
    if (!file.open())
        return false;
    const QString staged = file.fileName();
    QImageWriter writer(&file, "jpg");
    const bool written = writer.write(picture) && file.flush();
    file.close();
    if (!written) {
        QFile::remove(staged);
        return false;
    }
    m_staged.push_back(Entry{staged, target});
    return true;
}

bool MapImageStaging::commit()
{
    bool ok = true;
    for (const Entry &entry : m_staged) {
        // rename() replaces the target in one step: a reader sees the old or the new picture.
        if (std::rename(QFile::encodeName(entry.staged).constData(), QFile::encodeName(entry.target).constData()) !=
            0) {
            qWarning("[XML] Cannot move the map picture into place: %s", qPrintable(entry.target));
            QFile::remove(entry.staged);
            ok = false;
        }
    }
    m_staged.clear();
    return ok;
}

void MapImageStaging::discard()
{
    for (const Entry &entry : m_staged)
        QFile::remove(entry.staged);
    m_staged.clear();
}
