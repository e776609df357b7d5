#pragma once
// What a recording server holds of one stream: the server's stream, the local
// stream it matches, the outer bounds and the exact recorded ranges; and, for
// the whole answer, the use of the server's two storage areas. Seconds are
// 64-bit.

#include "support/QTimeRangeList.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <cstdint>

class NamedStreamDevice;

class RecordingStreamData
{
public:
    RecordingStreamData() = default;
    virtual ~RecordingStreamData();

    static QSharedPointer<RecordingStreamData> create();

    int getStreamId() const { return streamId; }
    void setStreamId(int value) { streamId = value; }
    const QString &getStreamName() const { return streamName; }
    void setStreamName(const QString &value) { streamName = value; }
    int64_t getDateTimeBegin() const { return dateTimeBegin; }
    void setDateTimeBegin(int64_t value) { dateTimeBegin = value; }
    int64_t getDateTimeEnd() const { return dateTimeEnd; }
    void setDateTimeEnd(int64_t value) { dateTimeEnd = value; }
    QSharedPointer<NamedStreamDevice> getStream() const { return stream; }
    void setStream(const QSharedPointer<NamedStreamDevice> &value) { stream = value; }

    // Appends the ranges of the server's text ("s,u-s,u" parts joined by ";"),
    // in text order, each with the end flag; malformed parts are skipped.
    void setTimeRanges(const QString &text);
    QTimeRangeList &getTimeRanges() { return timeRanges; }
    const QTimeRangeList &getTimeRanges() const { return timeRanges; }

private:
    int32_t streamId = 0;
    QString streamName;
    int64_t dateTimeBegin = 0;
    int64_t dateTimeEnd = 0;
    QSharedPointer<NamedStreamDevice> stream;
    QTimeRangeList timeRanges;
};

class RecordingStreamDataList : public QList<QSharedPointer<RecordingStreamData>>
{
public:
    RecordingStreamDataList() = default;
    virtual ~RecordingStreamDataList();

    static QSharedPointer<RecordingStreamDataList> create();
    // The first record of that server stream; null when none.
    QSharedPointer<RecordingStreamData> getById(int streamId) const;
    // True when some record's local stream has that id; records without one are passed over.
    bool containsStream(int localStreamId) const;

    // Storage figures in bytes, 0 until the answer gives them.
    int64_t getRecordingStorageUsed() const { return recordingStorageUsed; }
    void setRecordingStorageUsed(int64_t value) { recordingStorageUsed = value; }
    int64_t getRecordingStorageTotal() const { return recordingStorageTotal; }
    void setRecordingStorageTotal(int64_t value) { recordingStorageTotal = value; }
    int64_t getExportStorageUsed() const { return exportStorageUsed; }
    void setExportStorageUsed(int64_t value) { exportStorageUsed = value; }
    int64_t getExportStorageTotal() const { return exportStorageTotal; }
    void setExportStorageTotal(int64_t value) { exportStorageTotal = value; }

private:
    int64_t recordingStorageUsed = 0;
    int64_t recordingStorageTotal = 0;
    int64_t exportStorageUsed = 0;
    int64_t exportStorageTotal = 0;
};
