#pragma once
// Row item of a server's recorded streams, with the mark that lets a new
// reading refresh the list in place.

#include "records/RecordingStreamData.h"

#include <QSharedPointer>
#include <QStandardItem>

class QRecordingStreamDataItem : public QStandardItem
{
public:
    explicit QRecordingStreamDataItem(const QSharedPointer<RecordingStreamData> &record);
    ~QRecordingStreamDataItem() override;

    bool isUpdated() const { return updated; }
    void setUpdated(bool value) { updated = value; }
    QSharedPointer<RecordingStreamData> &getRecordingStreamData() { return record; }
    // Repaints the row.
    void setRecordingStreamData(const QSharedPointer<RecordingStreamData> &value);

private:
    bool updated = true;
    QSharedPointer<RecordingStreamData> record;
};
