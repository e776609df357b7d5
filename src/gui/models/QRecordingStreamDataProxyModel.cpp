/*
 * Shows recorded streams in three columns: title, begin and end of the period. data() resolves the
 * index to its row item and reads the record from it; rows without a record, and roles other than
 * text and alignment, are left to the base class.
 */
#include "gui/models/QRecordingStreamDataProxyModel.h"

#include "app/texts/TsHelper.h"
#include "gui/models/ModelDateText.h"
#include "gui/models/QRecordingStreamDataItem.h"
#include "model/NamedStreamDevice.h"

QRecordingStreamDataProxyModel::QRecordingStreamDataProxyModel(QObject *parent) : QColumnProxyModel(ColumnCount, parent)
{
}

QVariant QRecordingStreamDataProxyModel::data(const QModelIndex &index, int role) const
{
    auto *item = dynamic_cast<QRecordingStreamDataItem *>(rowItem(index));
    const QSharedPointer<RecordingStreamData> record =
        item ? item->getRecordingStreamData() : QSharedPointer<RecordingStreamData>();
    if (!record)
        return baseData(index, role);
    const int column = index.column();
    if (role == Qt::TextAlignmentRole && column < ColumnCount)
        return column == 0 ? int(Qt::AlignLeft) : int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return baseData(index, role);
    switch (column) {
    case 0: {
        const QSharedPointer<NamedStreamDevice> stream = record->getStream();
        // A record without a stream device falls back to the stream name it carries, so the column
        // still tells the rows apart.
        return stream ? TsHelper::getStreamTitle(stream) : record->getStreamName();
    }
    case 1:
        return ModelDateText::local(tr("%m/%d/%Y %H:%M:%S"), record->getDateTimeBegin());
    case 2:
        return ModelDateText::local(tr("%m/%d/%Y %H:%M:%S"), record->getDateTimeEnd());
    default:
        return baseData(index, role);
    }
}
