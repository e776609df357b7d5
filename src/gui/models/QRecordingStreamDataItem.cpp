/*
 * Holds a shared record for its row and stores a replacement before signalling it, so that views
 * read the new one.
 */
#include "gui/models/QRecordingStreamDataItem.h"

QRecordingStreamDataItem::QRecordingStreamDataItem(const QSharedPointer<RecordingStreamData> &value) : record(value) {}

QRecordingStreamDataItem::~QRecordingStreamDataItem() = default;

void QRecordingStreamDataItem::setRecordingStreamData(const QSharedPointer<RecordingStreamData> &value)
{
    record = value;
    emitDataChanged();
}
