/*
 * Encodes map pictures into uniquely named files beside their targets and later renames them into
 * place. The list of staged entries records which files this object still has to move or delete:
 * stage() adds to it, commit() and discard() empty it, and a C++ move hands it to the new owner.
 * The batch is not atomic: each rename stands alone, so after a failed one the others still take
 * effect.
 */
#include "config/MapImageStaging.h"

#include "app/paths/AppPaths.h"
#include "config/ConfigConstants.h"

#include "support/QStringCipher.h"
#include "support/SecretSettings.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryFile>

#include <cstdio>
#include <mutex>
#include <unistd.h>

void applyMapImageAllocationLimit()
{
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(ConfigFormat::ImageAllocationLimitMiB); });
}

MapImageStaging::MapImageStaging(MapImageStaging &&other) noexcept
    : m_target(std::move(other.m_target)), m_staged(std::move(other.m_staged))
{
    // Cleared so that the source's destructor does not delete files that now belong to this
    // object.
    other.m_staged.clear();
}

MapImageStaging &MapImageStaging::operator=(MapImageStaging &&other) noexcept
{
    if (this != &other) {
        // Overwriting the list would leave the files staged here so far without an owner, so they
        // are removed first.
        discard();
        m_target = std::move(other.m_target);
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
    const QDir maps = m_target.folder.isEmpty() ? getMapsDirectory() : QDir(m_target.folder);
    if (!maps.exists() && !QDir().mkdir(maps.absolutePath()))
        return false;
    QByteArray bytes;
    {
        // The inner block ends the writer and the buffer, which point at bytes, before bytes is
        // replaced by its enciphered form.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpg");
        if (!writer.write(picture))
            return false;
    }
    if (m_target.enciphered) {
        QStringCipher cipher(SecretSettings::storedPasswordKey());
        bytes = cipher.encryptToByteArray(bytes);
        if (cipher.errorCode != QStringCipher::NoError)
            return false;
    }
    // The name is made from the integer id only, inside the maps folder.
    const QString target = maps.absoluteFilePath(getMapImageFileName(mapId));
    // Created in the target's own folder, so that the later rename stays within one directory.
    // Auto-removal is off because the file must outlive this function; a failed write therefore
    // removes it explicitly.
    QTemporaryFile file(target + QStringLiteral(".XXXXXX.staged"));
    file.setAutoRemove(false);
    if (!file.open())
        return false;
    const QString staged = file.fileName();
    // On the disk before the rename can make it the map's picture.
    const bool written = file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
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
    // Entries whose move failed have already had their staged file removed, so nothing is left for
    // discard().
    m_staged.clear();
    return ok;
}

void MapImageStaging::discard()
{
    for (const Entry &entry : m_staged)
        QFile::remove(entry.staged);
    m_staged.clear();
}
