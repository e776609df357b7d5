#pragma once
// Events about the recording servers: recorded periods after a
// synchronisation pass, its progress, data and plate frames of played streams.

#include "support/QUserEvent.h"

#include <QByteArray>
#include <QSharedPointer>

class NamedStreamDevice;
class RecordingStreamDataList;
namespace TkImage
{
class PicturePixmap;
}

class QServerEvent : public QUserEvent
{
public:
    explicit QServerEvent(int type);
    ~QServerEvent() override = 0;
};

class QServerRecordingStreamDataEvent : public QServerEvent
{
public:
    QServerRecordingStreamDataEvent(const QSharedPointer<RecordingStreamDataList> &recordings, bool allStreams);
    ~QServerRecordingStreamDataEvent() override;

    QSharedPointer<RecordingStreamDataList> getRecordings() const { return recordings; }
    bool hasAllStreams() const { return allStreams; }

    QSharedPointer<RecordingStreamDataList> recordings;
    // Every stream of the synchronised list has an entry (also when that list is empty).
    bool allStreams = false;
};

class QServerSyncProgressEvent : public QServerEvent
{
public:
    enum State { DownloadStarted = 0, DownloadFinished = 1, Finished = 8 };

    explicit QServerSyncProgressEvent(int state);
    ~QServerSyncProgressEvent() override;

    int32_t state = 0;
};

// An XML data frame that arrived with a played stream.
class QServerDataFrameEvent : public QServerEvent
{
public:
    QServerDataFrameEvent(const QByteArray &data, const QSharedPointer<NamedStreamDevice> &stream);
    ~QServerDataFrameEvent() override;

    QByteArray getData() const { return data; }
    QSharedPointer<NamedStreamDevice> getStream() const { return stream; }

    QByteArray data;
    QSharedPointer<NamedStreamDevice> stream;
};

// A decoded frame that carries a licence plate.
class QServerPlateFrameEvent : public QServerEvent
{
public:
    explicit QServerPlateFrameEvent(const QSharedPointer<TkImage::PicturePixmap> &picture);
    ~QServerPlateFrameEvent() override;

    QSharedPointer<TkImage::PicturePixmap> getPicture() const { return picture; }

    QSharedPointer<TkImage::PicturePixmap> picture;
};
