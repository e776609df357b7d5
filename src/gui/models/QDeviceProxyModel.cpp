/*
 * Computes the cells of the device table from the device behind each row. The row's item leads to
 * the named device and that to the device proper; if a link is missing, the cell shows the
 * source's own data.
 */
#include "gui/models/QDeviceProxyModel.h"

#include "gui/models/QNamedDeviceItem.h"
#include "support/TkQtConversions.h"

QDeviceProxyModel::QDeviceProxyModel(QObject *parent) : QColumnProxyModel(ColumnCount, parent) {}

QVariant QDeviceProxyModel::data(const QModelIndex &index, int role) const
{
    // The cast gives null for rows of another item class as well as for a missing item, so both
    // end in the fallback below.
    auto *item = dynamic_cast<QNamedDeviceItem *>(rowItem(index));
    const QSharedPointer<NamedDevice> named = item ? item->getNamedDevice() : QSharedPointer<NamedDevice>();
    const QSharedPointer<TkDevice::Device> device = named ? named->getDevice() : QSharedPointer<TkDevice::Device>();
    if (!device)
        return baseData(index, role);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft);
    if (role != Qt::DisplayRole)
        return baseData(index, role);
    // Answered before the access settings are checked, so a device without them still shows its
    // name.
    if (index.column() == 0)
        return named->getName();
    if (!device->hasAccessSettings())
        return baseData(index, role);
    switch (index.column()) {
    case 1:
        return qStringFromTkString(device->accessHostname());
    case 2:
        return int(device->accessPort());
    case 3:
        return qStringFromTkString(device->accessUsername());
    case 4:
        // A password of 3 characters and one of 20 both show the same eight asterisks, so the
        // length is not revealed; an empty one shows an empty cell.
        return device->accessPassword().isEmpty() ? QString() : QString(PasswordMask);
    default:
        return baseData(index, role);
    }
}
