/*
 * Shows a joystick's texts by following the row's item to its named device and from there to the
 * device, at each request. Where any link of that chain is null, and for roles other than display,
 * the answer comes from the base proxy.
 */
#include "gui/models/QJoystickListProxyModel.h"

#include "gui/models/QNamedDeviceItem.h"
#include "support/TkQtConversions.h"

QJoystickListProxyModel::QJoystickListProxyModel(QObject *parent) : QColumnProxyModel(ColumnCount, parent) {}

QVariant QJoystickListProxyModel::data(const QModelIndex &index, int role) const
{
    auto *item = dynamic_cast<QNamedDeviceItem *>(rowItem(index));
    const QSharedPointer<NamedDevice> named = item ? item->getNamedDevice() : QSharedPointer<NamedDevice>();
    const QSharedPointer<TkDevice::Device> device = named ? named->getDevice() : QSharedPointer<TkDevice::Device>();
    if (!device || role != Qt::DisplayRole)
        return baseData(index, role);
    switch (index.column()) {
    case 0:
        return qStringFromTkString(device->accessInput());
    case 1: {
        // A device without a brand name gives an empty cell.
        const char *brand = device->brandName();
        return brand ? QString::fromLatin1(brand) : QString();
    }
    default:
        return baseData(index, role);
    }
}
