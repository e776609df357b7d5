#pragma once
// Row item of the device tables: shares one configured device; the tables'
// proxies compute every text from it.

#include "model/NamedDevice.h"

#include <QSharedPointer>
#include <QStandardItem>

class QNamedDeviceItem : public QStandardItem
{
public:
    explicit QNamedDeviceItem(const QSharedPointer<NamedDevice> &device);
    // Shares the device only; the other item's own data is not copied.
    QNamedDeviceItem(const QNamedDeviceItem &other);
    ~QNamedDeviceItem() override;

    const QSharedPointer<NamedDevice> &getNamedDevice() const { return m_device; }

private:
    QSharedPointer<NamedDevice> m_device;
};
