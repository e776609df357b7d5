#include "records/RecordingExport.h"

#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"

#include <QMutexLocker>

RecordingExport::RecordingExport() = default;

RecordingExport::~RecordingExport() = default;

QSharedPointer<RecordingExport> RecordingExport::create()
{
    return QSharedPointer<RecordingExport>(new RecordingExport());
}

QSharedPointer<RecordingExport> RecordingExport::clone(const RecordingExport &source)
{
    QSharedPointer<RecordingExport> copy = create();
    copy->id = source.id;
    copy->dateAdded = source.dateAdded;
    copy->beginTime = source.beginTime;
    copy->endTime = source.endTime;
    copy->dateDone = source.dateDone;
    copy->status = source.status;
    copy->fileSize = source.fileSize;
    copy->remoteId = source.remoteId;
    copy->remoteStreamId = source.remoteStreamId;
    copy->securityLevel = source.securityLevel;
    copy->remoteStreamName = source.remoteStreamName;
    copy->deviceUuid = source.deviceUuid;
    copy->device = source.device;
    copy->stream = source.stream;
    QMutexLocker locker(&source.sharedLock);
    copy->label = source.label;
    copy->downloadStatus = source.downloadStatus;
    copy->downloadedFileSize = source.downloadedFileSize;
    copy->downloadFilePath = source.downloadFilePath;
    copy->progress = source.progress;
    copy->downloadStopped = false;
    return copy;
}

QString RecordingExport::getLabel() const
{
    QMutexLocker locker(&sharedLock);
    return label;
}

void RecordingExport::setLabel(const QString &value)
{
    QMutexLocker locker(&sharedLock);
    label = value;
}

int RecordingExport::getDownloadStatus() const
{
    QMutexLocker locker(&sharedLock);
    return downloadStatus;
}

void RecordingExport::setDownloadStatus(int value)
{
    QMutexLocker locker(&sharedLock);
    downloadStatus = value;
}

int64_t RecordingExport::getDownloadedFileSize() const
{
    QMutexLocker locker(&sharedLock);
    return downloadedFileSize;
}

void RecordingExport::setDownloadedFileSize(int64_t value)
{
    QMutexLocker locker(&sharedLock);
    downloadedFileSize = value;
}

namespace
{
QString downloadNumber(uint32_t id, bool userSession)
{
    return (userSession ? QStringLiteral("s") : QString()) + QString::number(id);
}
} // namespace

QString RecordingExport::temporaryDownloadFileName(uint32_t id, bool userSession)
{
    return QStringLiteral("tmp_") + downloadNumber(id, userSession) + QStringLiteral(".dat");
}

QString RecordingExport::finalDownloadFileName(uint32_t id, bool userSession, const QString &serverName)
{
    return QStringLiteral("DL") + downloadNumber(id, userSession) + QLatin1Char('_') + serverName;
}

bool RecordingExport::isOwnDownloadFileName(const QString &fileName, uint32_t id)
{
    for (const bool userSession : {false, true}) {
        if (fileName == temporaryDownloadFileName(id, userSession) ||
            fileName.startsWith(finalDownloadFileName(id, userSession, QString())))
            return true;
    }
    return false;
}

QString RecordingExport::getDownloadFilePath() const
{
    QMutexLocker locker(&sharedLock);
    return downloadFilePath;
}

void RecordingExport::setDownloadFilePath(const QString &value)
{
    QMutexLocker locker(&sharedLock);
    downloadFilePath = value;
}

double RecordingExport::getProgress() const
{
    QMutexLocker locker(&sharedLock);
    return progress;
}

void RecordingExport::setProgress(double value)
{
    QMutexLocker locker(&sharedLock);
    progress = value;
}

bool RecordingExport::isDownloadStopped() const
{
    QMutexLocker locker(&sharedLock);
    return downloadStopped;
}

void RecordingExport::setDownloadStopped(bool value)
{
    QMutexLocker locker(&sharedLock);
    downloadStopped = value;
}

RecordingExportList::~RecordingExportList() = default;

QSharedPointer<RecordingExportList> RecordingExportList::create()
{
    return QSharedPointer<RecordingExportList>(new RecordingExportList());
}

uint32_t RecordingExportList::getMaxId() const
{
    uint32_t maxId = 0;
    for (const QSharedPointer<RecordingExport> &record : *this) {
        if (record && record->getId() > maxId)
            maxId = record->getId();
    }
    return maxId;
}

QSharedPointer<RecordingExport> RecordingExportList::getById(uint32_t id) const
{
    for (const QSharedPointer<RecordingExport> &record : *this) {
        if (record && record->getId() == id)
            return record;
    }
    return QSharedPointer<RecordingExport>();
}

qsizetype RecordingExportList::indexOfRemoteId(int deviceId, uint32_t remoteId) const
{
    for (qsizetype i = 0; i < size(); ++i) {
        const QSharedPointer<RecordingExport> &record = at(i);
        if (!record || record->getRemoteId() != remoteId)
            continue;
        const QSharedPointer<NamedDevice> device = record->getDevice();
        if (device && device->getId() == static_cast<uint32_t>(deviceId))
            return i;
    }
    return -1;
}

QSharedPointer<RecordingExport> RecordingExportList::getByRemoteId(int deviceId, uint32_t remoteId) const
{
    const qsizetype index = indexOfRemoteId(deviceId, remoteId);
    return index < 0 ? QSharedPointer<RecordingExport>() : at(index);
}

QSharedPointer<RecordingExport> RecordingExportList::takeByRemoteId(int deviceId, uint32_t remoteId)
{
    const qsizetype index = indexOfRemoteId(deviceId, remoteId);
    return index < 0 ? QSharedPointer<RecordingExport>() : takeAt(index);
}
