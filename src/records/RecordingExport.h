#pragma once
// A recording server's export job and the state of its local download. The
// download task's thread and the GUI thread share the download fields and the
// label, so those sit behind the record's own lock and their texts are
// returned as copies. Setters never emit dataChanged(): the code that drives
// the export announces its changes. Times are 64-bit seconds.

#include "model/AbstractModel.h"

#include <QList>
#include <QMutex>
#include <QSharedPointer>
#include <QString>

#include <cstdint>

class NamedDevice;
class NamedStreamDevice;

class RecordingExport : public AbstractModel
{
public:
    // Extraction status on the server.
    static constexpr int StatusNone = 0;
    static constexpr int StatusWaiting = 1;
    static constexpr int StatusProcessing = 2;
    static constexpr int StatusDone = 3;
    static constexpr int StatusError = 4;
    // Local download status.
    static constexpr int DownloadNone = 0;
    static constexpr int DownloadWaiting = 1;
    static constexpr int DownloadRunning = 2;
    static constexpr int DownloadDone = 3;
    static constexpr int DownloadError = 4;
    static constexpr int DownloadStopped = 5;

    ~RecordingExport() override;

    static QSharedPointer<RecordingExport> create();
    // Every member copied, device and stream shared; the stop flag stays false.
    static QSharedPointer<RecordingExport> clone(const RecordingExport &source);

    // The names the download of export id gives its files: the temporary
    // "tmp_<id>.dat" and the final "DL<id>_<server's name>". A user session
    // numbers its exports from its own list, so its names carry a letter before
    // the number and never meet the computer's files of the same number.
    static QString temporaryDownloadFileName(uint32_t id, bool userSession);
    static QString finalDownloadFileName(uint32_t id, bool userSession, const QString &serverName);
    // Whether fileName is one of those, made in a user session or out of one.
    static bool isOwnDownloadFileName(const QString &fileName, uint32_t id);

    uint32_t getId() const { return id; }
    void setId(uint32_t value) { id = value; }
    int64_t getDateAdded() const { return dateAdded; }
    void setDateAdded(int64_t value) { dateAdded = value; }
    QString getLabel() const;
    void setLabel(const QString &value);
    int64_t getBeginTime() const { return beginTime; }
    void setBeginTime(int64_t value) { beginTime = value; }
    int64_t getEndTime() const { return endTime; }
    void setEndTime(int64_t value) { endTime = value; }
    int64_t getDateDone() const { return dateDone; }
    void setDateDone(int64_t value) { dateDone = value; }
    int getStatus() const { return status; }
    void setStatus(int value) { status = value; }
    int64_t getFileSize() const { return fileSize; }
    void setFileSize(int64_t value) { fileSize = value; }
    uint32_t getRemoteId() const { return remoteId; }
    void setRemoteId(uint32_t value) { remoteId = value; }
    uint32_t getRemoteStreamId() const { return remoteStreamId; }
    void setRemoteStreamId(uint32_t value) { remoteStreamId = value; }
    int getSecurityLevel() const { return securityLevel; }
    void setSecurityLevel(int value) { securityLevel = value; }
    const QString &getRemoteStreamName() const { return remoteStreamName; }
    void setRemoteStreamName(const QString &value) { remoteStreamName = value; }

    int getDownloadStatus() const;
    void setDownloadStatus(int value);
    bool isWaitingForDownload() const { return getDownloadStatus() == DownloadWaiting; }
    bool isDownloading() const { return getDownloadStatus() == DownloadRunning; }
    int64_t getDownloadedFileSize() const;
    void setDownloadedFileSize(int64_t value);
    QString getDownloadFilePath() const;
    void setDownloadFilePath(const QString &value);
    double getProgress() const;
    void setProgress(double value);
    bool isDownloadStopped() const;
    void setDownloadStopped(bool value);

    const QString &getDeviceUuid() const { return deviceUuid; }
    void setDeviceUuid(const QString &value) { deviceUuid = value; }
    QSharedPointer<NamedDevice> getDevice() const { return device; }
    void setDevice(const QSharedPointer<NamedDevice> &value) { device = value; }
    QSharedPointer<NamedStreamDevice> getStream() const { return stream; }
    void setStream(const QSharedPointer<NamedStreamDevice> &value) { stream = value; }

private:
    RecordingExport();

    uint32_t id = 0;
    int64_t dateAdded = 0;
    int64_t beginTime = 0;
    int64_t endTime = 0;
    int64_t dateDone = 0;
    int32_t status = StatusNone;
    int64_t fileSize = 0;
    uint32_t remoteId = 0;
    uint32_t remoteStreamId = 0;
    int32_t securityLevel = 0;
    QString remoteStreamName;
    QString deviceUuid;
    QSharedPointer<NamedDevice> device;
    QSharedPointer<NamedStreamDevice> stream;

    // Shared with the download task's thread.
    mutable QMutex sharedLock;
    QString label;
    int32_t downloadStatus = DownloadNone;
    int64_t downloadedFileSize = 0;
    QString downloadFilePath;
    double progress = 0.0;
    bool downloadStopped = false;
};

class RecordingExportList : public QList<QSharedPointer<RecordingExport>>
{
public:
    RecordingExportList() = default;
    virtual ~RecordingExportList();

    static QSharedPointer<RecordingExportList> create();
    // Largest local id, unsigned; 0 for an empty list.
    uint32_t getMaxId() const;
    QSharedPointer<RecordingExport> getById(uint32_t id) const;
    // A record without a device never matches.
    QSharedPointer<RecordingExport> getByRemoteId(int deviceId, uint32_t remoteId) const;
    // Removes and returns the first match; the list is unchanged when none matches.
    QSharedPointer<RecordingExport> takeByRemoteId(int deviceId, uint32_t remoteId);

private:
    qsizetype indexOfRemoteId(int deviceId, uint32_t remoteId) const;
};
