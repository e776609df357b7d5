#include "app/controller/ApplicationController.h"

#include "acquisition/frames/Frame.h"
#include "acquisition/frames/FrameHandler.h"
#include "app/paths/AppPaths.h"
#include "media/types/FrameBuffer.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/QError.h"
#include "support/QStringCipher.h"
#include "support/SecretSettings.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSaveFile>

#include <memory>

namespace
{

using namespace ApplicationControllerConstants;

uint32_t deviceIdOf(const QSharedPointer<NamedStreamDevice> &stream)
{
    const QSharedPointer<NamedDevice> &device = stream->getNamedDevice();
    return device ? device->getId() : 0;
}

QString deviceFolderName(uint32_t deviceId)
{
    return QStringLiteral("devices/%1").arg(deviceId);
}

QString baseName(uint32_t streamId)
{
    return QStringLiteral("stream_%1.jpg").arg(streamId);
}

QString sizedName(uint32_t streamId, int width, int height)
{
    return QStringLiteral("stream_%1_%2x%3.jpg").arg(streamId).arg(width).arg(height);
}

// Only the stream's own files: stream 1 never takes stream_12.jpg.
QRegularExpression ownFiles(uint32_t streamId, bool resizedOnly)
{
    const QString id = QString::number(streamId);
    return QRegularExpression(resizedOnly ? QStringLiteral("^stream_%1_\\d+x\\d+\\.jpg$").arg(id)
                                          : QStringLiteral("^stream_%1(_\\d+x\\d+)?\\.jpg$").arg(id));
}

QStringList matchingFiles(const QDir &folder, const QRegularExpression &pattern)
{
    QStringList names;
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : entries) {
        if (pattern.match(name).hasMatch())
            names.append(name);
    }
    return names;
}

// The old flat layout's files by stream, from one listing of the overview
// folder: the item models ask for every stream's picture at start, and a
// listing of a folder of thousands of entries for each of them made the start
// quadratic. A migration takes its stream's names out; a stream whose old base
// picture is there but not listed (added since) has the folder listed again.
struct FlatListing {
    QMutex mutex;
    QString folder;
    QHash<uint32_t, QStringList> byStream;
    // The overview folder made once: the removals report a missing one.
    QString kept;
};

FlatListing &flatListing()
{
    static FlatListing listing;
    return listing;
}

// Whether the name is an old flat file of a stream, and whose.
bool flatFileStream(const QString &name, uint32_t &streamId)
{
    static const QRegularExpression pattern(QStringLiteral("^stream_(0|[1-9]\\d*)(_\\d+x\\d+)?\\.jpg$"));
    const QRegularExpressionMatch match = pattern.match(name);
    bool ok = false;
    if (match.hasMatch())
        streamId = match.captured(1).toUInt(&ok);
    return ok;
}

QStringList takeFlatFiles(const QDir &overview, uint32_t streamId, bool baseThere)
{
    FlatListing &listing = flatListing();
    const QMutexLocker locker(&listing.mutex);
    const QString folder = overview.absolutePath();
    const auto known = listing.byStream.constFind(streamId);
    const bool stale = listing.folder != folder || known == listing.byStream.constEnd() ||
                       (baseThere && !known->contains(baseName(streamId)));
    if (stale) {
        listing.folder = folder;
        listing.byStream.clear();
        const QStringList entries = overview.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString &name : entries) {
            uint32_t id = 0;
            if (flatFileStream(name, id))
                listing.byStream[id].append(name);
        }
    }
    return listing.byStream.take(streamId);
}

void keepOverviewFolder(const QDir &overview)
{
    FlatListing &listing = flatListing();
    const QMutexLocker locker(&listing.mutex);
    const QString folder = overview.absolutePath();
    if (listing.kept != folder && QDir().mkpath(folder))
        listing.kept = folder;
}

void forgetFlatFiles(const QDir &overview, uint32_t streamId)
{
    FlatListing &listing = flatListing();
    const QMutexLocker locker(&listing.mutex);
    if (listing.folder == overview.absolutePath())
        listing.byStream.remove(streamId);
}

QString errorText(const char *source, const QString &path)
{
    QString text = ApplicationController::tr(source);
    return text.replace(QLatin1String("%s"), QString::fromLocal8Bit(path.toLocal8Bit()));
}

QStringCipher sessionCipher()
{
    return QStringCipher(SecretSettings::storedPasswordKey());
}

// Deletes the names in order; the first failure sets the error and ends the pass.
// Gives the outcome of the last deletion, or true when there was none.
bool deleteFiles(const QDir &folder, const QStringList &names, QError &error)
{
    bool outcome = true;
    for (const QString &name : names) {
        const QString path = folder.absoluteFilePath(name);
        outcome = QFile::remove(path);
        if (!outcome) {
            error = errorText(QT_TRANSLATE_NOOP("ApplicationController", "File cannot be deleted: %s"), path);
            break;
        }
    }
    return outcome;
}

} // namespace

QString ApplicationController::getOldPictureOverviewPath(const QSharedPointer<NamedStreamDevice> &stream)
{
    if (!stream)
        return {};
    return getOverviewDirectory().absoluteFilePath(baseName(stream->getId()));
}

QString ApplicationController::getPictureOverviewBasePath(const QSharedPointer<NamedStreamDevice> &stream)
{
    return getPictureOverviewSizedPath(stream, 0, 0);
}

QString ApplicationController::getPictureOverviewSizedPath(const QSharedPointer<NamedStreamDevice> &stream, int width,
                                                           int height)
{
    if (!stream)
        return {};
    // Built by hand: the item models ask for every stream's path on each repaint.
    const uint32_t deviceId = deviceIdOf(stream);
    const QDir overview = getOverviewDirectory();
    QString path = overview.isAbsolute() ? overview.path() : overview.absolutePath();
    path.reserve(path.size() + 48);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    if (deviceId != 0) {
        path += QLatin1String("devices/");
        path += QString::number(deviceId);
        path += QLatin1Char('/');
    }
    path += QLatin1String("stream_");
    path += QString::number(stream->getId());
    if (width != 0 && height != 0) {
        path += QLatin1Char('_');
        path += QString::number(width);
        path += QLatin1Char('x');
        path += QString::number(height);
    }
    path += QLatin1String(".jpg");
    return path;
}

bool ApplicationController::migrateOverviews(const QSharedPointer<NamedStreamDevice> &stream)
{
    if (!stream)
        return false;
    const uint32_t deviceId = deviceIdOf(stream);
    if (deviceId == 0)
        return false;
    QDir overview = getOverviewDirectory();
    const QString folder = overview.absoluteFilePath(deviceFolderName(deviceId));
    if (!QDir().mkpath(folder)) {
        qWarning("[ApplicationController::migrateOverviews] Cannot create directory for migrating overviews : %s",
                 qPrintable(folder));
        return false;
    }
    const bool baseThere = QFileInfo::exists(overview.absoluteFilePath(baseName(stream->getId())));
    for (const QString &name : takeFlatFiles(overview, stream->getId(), baseThere)) {
        const QString target = QStringLiteral("devices/%1/%2").arg(deviceId).arg(name);
        if (!overview.rename(name, target)) {
            qWarning("[ApplicationController::migrateOverviews] Cannot move %s to %s", qPrintable(name),
                     qPrintable(target));
        }
    }
    return true;
}

QString ApplicationController::getPictureOverviewPath(const QSharedPointer<NamedStreamDevice> &stream, int width,
                                                      int height)
{
    if (!stream)
        return {};
    const uint32_t streamId = stream->getId();
    const uint32_t deviceId = deviceIdOf(stream);
    const bool resized = width != 0 && height != 0;
    const QString wanted = resized ? sizedName(streamId, width, height) : baseName(streamId);

    // The usual answer first: a file that is there needs its folder to be there
    // too, so one look-up settles steps 2 and 3.
    const QString direct = getPictureOverviewSizedPath(stream, width, height);
    if (QFileInfo::exists(direct))
        return direct;

    QDir folder = getOverviewDirectory();
    bool migrated = false;
    if (deviceId != 0) {
        const QString deviceFolder = deviceFolderName(deviceId);
        if (!folder.exists(deviceFolder)) {
            // Without an old file that could answer there is nothing to move, and
            // the device folder waits for the first picture written into it.
            if (!folder.exists(wanted) && !folder.exists(baseName(streamId))) {
                keepOverviewFolder(folder);
                return {};
            }
            if (!migrateOverviews(stream)) {
                qWarning("[ApplicationController::getPictureOverviewPath] Error for migrating old overviews for #%u",
                         streamId);
                return {};
            }
            migrated = true;
        }
        folder = QDir(folder.absoluteFilePath(deviceFolder));
    }
    // Without a migration the wanted file is the one looked up above.
    if (migrated && folder.exists(wanted))
        return folder.absoluteFilePath(wanted);

    // Without a size the base is the wanted file, already known to be missing.
    const QString basePath = getPictureOverviewBasePath(stream);
    if (!resized || !QFileInfo::exists(basePath)) {
        if (!QFileInfo::exists(getOldPictureOverviewPath(stream)))
            return {};
        if (!migrateOverviews(stream)) {
            qWarning("[ApplicationController::getPictureOverviewPath] Error for migrating old overviews for #%u",
                     streamId);
            return {};
        }
        if (folder.exists(wanted))
            return folder.absoluteFilePath(wanted);
    }

    QFile base(basePath);
    if (!base.open(QIODevice::ReadOnly)) {
        qWarning("[ApplicationController::getPictureOverviewPath] Error for opening base overview %s (%s)",
                 qPrintable(basePath), qPrintable(base.errorString()));
        return {};
    }
    QByteArray bytes = base.readAll();
    base.close();
    if (isUserSessionActive())
        bytes = sessionCipher().decryptToByteArray(bytes);
    QImage picture;
    if (!picture.loadFromData(bytes))
        return folder.absoluteFilePath(wanted);

    const QImage scaled = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    scaled.save(&buffer, "jpg");
    buffer.close();

    QError error;
    const QString wantedPath = folder.absoluteFilePath(wanted);
    if (!writePictureFile(encoded, wantedPath, error))
        return basePath;
    return wantedPath;
}

bool ApplicationController::savePictureOverview(const QSharedPointer<NamedStreamDevice> &stream,
                                                const QByteArray &picture, bool overwrite, QError &error)
{
    if (!stream)
        return false;
    bool result = true;
    const QString basePath = getPictureOverviewBasePath(stream);
    const QFileInfo base(basePath);
    if (!(base.exists() && base.size() > 0 && !overwrite)) {
        result = writePictureFile(picture, basePath, error);
        if (result)
            result = removePictureOverviews(stream, true, error);
    }
    emit stream->dataChanged();
    return result;
}

bool ApplicationController::savePictureOverviewFromFrame(const QSharedPointer<NamedStreamDevice> &stream,
                                                         const QSharedPointer<Frame> &frame, bool overwrite,
                                                         QError &error)
{
    if (!frame || !frame->isValid()) {
        error = tr("Error for processing picture");
        return false;
    }
    if (frame->dataType() == DataType::video(DataType::VideoJPEG)) {
        const QByteArray bytes(reinterpret_cast<const char *>(frame->data()), frame->size());
        return savePictureOverview(stream, bytes, overwrite, error);
    }
    FrameHandler handler(QString::fromLatin1(OverviewFrameHandlerName));
    FrameBuffer *jpeg = nullptr;
    if (!handler.transformFrame(FrameObject::create(frame), &jpeg) || !jpeg) {
        delete jpeg;
        error = tr("Error for processing picture");
        return false;
    }
    const std::unique_ptr<FrameBuffer> owned(jpeg);
    const QByteArray bytes(reinterpret_cast<const char *>(jpeg->data()), jpeg->size());
    return savePictureOverview(stream, bytes, overwrite, error);
}

bool ApplicationController::removePictureOverviews(const QSharedPointer<NamedStreamDevice> &stream,
                                                   bool onlyResizedCopies, QError &error)
{
    if (!stream)
        return true;
    const uint32_t streamId = stream->getId();
    const uint32_t deviceId = deviceIdOf(stream);
    const QDir overview = getOverviewDirectory();
    bool outcome = true;

    // Old flat layout: every file of the stream, except that for a stream
    // without device the flat files are its current ones, so the resized-only
    // rule holds there too (the picture just stored stays).
    if (overview.exists()) {
        const bool resizedOnly = deviceId == 0 && onlyResizedCopies;
        outcome = deleteFiles(overview, matchingFiles(overview, ownFiles(streamId, resizedOnly)), error);
        forgetFlatFiles(overview, streamId);
    } else {
        error = errorText(QT_TRANSLATE_NOOP("ApplicationController", "Cannot find overviews directory: %s"),
                          overview.absolutePath());
    }

    QDir current = overview;
    if (deviceId != 0 && overview.exists(deviceFolderName(deviceId)))
        current = QDir(overview.absoluteFilePath(deviceFolderName(deviceId)));
    if (current.exists()) {
        const QStringList names = matchingFiles(current, ownFiles(streamId, onlyResizedCopies));
        if (!names.isEmpty())
            outcome = deleteFiles(current, names, error);
    } else {
        error = errorText(QT_TRANSLATE_NOOP("ApplicationController", "Cannot find overviews directory: %s"),
                          current.absolutePath());
    }
    return outcome;
}

bool ApplicationController::writePictureFile(const QByteArray &bytes, const QString &path, QError &error)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder)) {
        error = errorText(QT_TRANSLATE_NOOP("ApplicationController", "Unable to create the directory: %s"), folder);
        return false;
    }
    // Written beside the target and renamed over it: a reader never sees half a picture.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = errorText(QT_TRANSLATE_NOOP("ApplicationController", "Unable to create the file: %s"), path);
        return false;
    }
    const QByteArray stored = isUserSessionActive() ? sessionCipher().encryptToByteArray(bytes) : bytes;
    const qint64 written = file.write(stored);
    if (written <= 0 || written != stored.size() || !file.commit()) {
        file.cancelWriting();
        error = errorText(QT_TRANSLATE_NOOP("ApplicationController", "Unable to write the file: %s"), path);
        return false;
    }
    return true;
}

bool ApplicationController::readPictureFile(QByteArray &out, const QString &path, QError &error)
{
    if (!QFileInfo::exists(path)) {
        error = errorText(QT_TRANSLATE_NOOP("ApplicationController", "File does not exist: %s"), path);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = errorText(QT_TRANSLATE_NOOP("ApplicationController", "Unable to open the file: %s"), path);
        return false;
    }
    const QByteArray bytes = file.readAll();
    out = isUserSessionActive() ? sessionCipher().decryptToByteArray(bytes) : bytes;
    return true;
}
