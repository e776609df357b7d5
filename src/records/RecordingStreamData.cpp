#include "records/RecordingStreamData.h"

#include "model/NamedStreamDevice.h"

RecordingStreamData::~RecordingStreamData() = default;

QSharedPointer<RecordingStreamData> RecordingStreamData::create()
{
    return QSharedPointer<RecordingStreamData>(new RecordingStreamData());
}

void RecordingStreamData::setTimeRanges(const QString &text)
{
    // The list's own reader is the one the server's text form is read with
    // everywhere: a missing number reads 0 and nothing is read past a part.
    timeRanges.append(QTimeRangeList::fromString(text, QTimeRange::EndFixed));
}

RecordingStreamDataList::~RecordingStreamDataList() = default;

QSharedPointer<RecordingStreamDataList> RecordingStreamDataList::create()
{
    return QSharedPointer<RecordingStreamDataList>(new RecordingStreamDataList());
}

QSharedPointer<RecordingStreamData> RecordingStreamDataList::getById(int streamId) const
{
    for (const QSharedPointer<RecordingStreamData> &record : *this) {
        if (record && record->getStreamId() == streamId)
            return record;
    }
    return QSharedPointer<RecordingStreamData>();
}

bool RecordingStreamDataList::containsStream(int localStreamId) const
{
    for (const QSharedPointer<RecordingStreamData> &record : *this) {
        if (!record)
            continue;
        const QSharedPointer<NamedStreamDevice> stream = record->getStream();
        if (stream && stream->getId() == static_cast<uint32_t>(localStreamId))
            return true;
    }
    return false;
}
