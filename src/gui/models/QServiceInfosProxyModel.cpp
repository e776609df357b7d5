/*
 * Answers the display text and left alignment of the three columns from the service record behind
 * a row, and leaves other roles and rows without a record to baseData.
 */
#include "gui/models/QServiceInfosProxyModel.h"

#include "gui/models/QServiceInfosItem.h"

QServiceInfosProxyModel::QServiceInfosProxyModel(QObject *parent) : QColumnProxyModel(ColumnCount, parent) {}

QVariant QServiceInfosProxyModel::data(const QModelIndex &index, int role) const
{
    // The cast gives null for a missing item or one of another class.
    auto *item = dynamic_cast<QServiceInfosItem *>(rowItem(index));
    const QSharedPointer<ServiceInfos> service = item ? item->getServiceInfos() : QSharedPointer<ServiceInfos>();
    if (!service)
        return baseData(index, role);
    if (role == Qt::TextAlignmentRole && index.column() < ColumnCount)
        return int(Qt::AlignLeft);
    if (role != Qt::DisplayRole)
        return baseData(index, role);
    switch (index.column()) {
    case 0:
        return service->getHostname();
    case 1:
        return int(service->getHostPort());
    case 2:
        return service->getAuthUser();
    default:
        return baseData(index, role);
    }
}
