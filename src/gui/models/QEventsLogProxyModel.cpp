/*
 * Computes the cells of the events log from the entry behind each row. Rows without an entry and
 * roles not handled here fall back to the source's data. Ids of 0 and an end time of 0 stand for
 * absent values and get their own texts.
 */
#include "gui/models/QEventsLogProxyModel.h"

#include "app/texts/TsHelper.h"
#include "gui/models/ModelDateText.h"
#include "gui/models/QEventLogItem.h"

QEventsLogProxyModel::QEventsLogProxyModel(QObject *parent) : QColumnProxyModel(ColumnCount, parent) {}

QString QEventsLogProxyModel::formatDate(int64_t secondsSinceEpoch)
{
    // The format itself is translatable, so a translation can change the order of the date parts.
    return ModelDateText::local(tr("%m/%d/%Y %H:%M:%S"), secondsSinceEpoch);
}

QVariant QEventsLogProxyModel::data(const QModelIndex &index, int role) const
{
    auto *item = dynamic_cast<QEventLogItem *>(rowItem(index));
    const QSharedPointer<EventLog> entry = item ? item->getEventLog() : QSharedPointer<EventLog>();
    if (!entry)
        return baseData(index, role);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return baseData(index, role);
    switch (index.column()) {
    case 0:
        return formatDate(entry->getDateTime());
    case 1:
        return TsHelper::getEventLogTypeName(entry);
    case 2:
        // Tested before the name, so id 0 shows as the system whatever name the entry carries.
        if (entry->getUserId() == 0)
            return tr("(system)");
        if (!entry->getUserName().isEmpty())
            return entry->getUserName();
        // An entry with id 12 and no name reads "User #12", which still tells users apart.
        return tr("User #%0").arg(entry->getUserId());
    case 3:
        return entry->getClientHost();
    case 4:
        // Not tied to a stream: the cell stays empty instead of reading "Stream #0".
        if (entry->getStreamId() == 0)
            return QString();
        if (!entry->getStreamName().isEmpty())
            return entry->getStreamName();
        return tr("Stream #%0").arg(entry->getStreamId());
    case 5:
        // An end of 0 would otherwise be formatted as the start of the epoch.
        return entry->getDateTimeEnd() == 0 ? QString() : formatDate(entry->getDateTimeEnd());
    case 6:
        return TsHelper::getEventLogDescription(entry);
    default:
        return baseData(index, role);
    }
}
