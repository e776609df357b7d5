// The device type, product and protocol choices of the devices page.
#include "gui/config/QConfigDevicesController.h"

#include "devices/model/Device.h"
#include "devices/model/DeviceFactory.h"
#include "gui/config/views/QConfigDevices.h"
#include "toolkit/system/HttpConnector.h"

#include <QComboBox>
#include <QCoreApplication>

namespace
{

using TableFunction = int (*)(const TkDevice::ProductEntry **rows);

TableFunction brandTableOfCategory(int category)
{
    switch (category) {
    case 2:
        return TkDevice::cameraBrandTable;
    case 4:
        return TkDevice::videoEncoderBrandTable;
    case 6:
        return TkDevice::streamCaptureProductTable;
    case 8:
        return TkDevice::speakerBrandTable;
    default:
        return nullptr;
    }
}

int defaultPortOf(const QString &protocol)
{
    return IAccessProtocol::defaultPort(TkCore::String(protocol.toLatin1().constData()));
}

} // namespace

void QConfigDevicesController::updateDeviceFormType(int index)
{
    const QVariant data = m_view->deviceCategoryCombo()->itemData(index, Qt::UserRole);
    QComboBox *types = m_view->deviceTypeCombo();
    types->clear();
    if (!data.isValid())
        return;
    const int category = data.toInt();
    switch (category) {
    case 1:
        types->addItem(QCoreApplication::organizationName(), 2);
        break;
    case 3:
        types->addItem(tr("Generic stream"), 0);
        break;
    case 2:
    case 4:
    case 6:
    case 8: {
        const TkDevice::ProductEntry *rows = nullptr;
        const int count = brandTableOfCategory(category)(&rows);
        for (int row = 0; row < count; ++row)
            types->addItem(QString::fromUtf8(rows[row].name ? rows[row].name : ""),
                           uint(TkDevice::productBrand(rows[row].productId)));
        break;
    }
    default:
        break;
    }
}

void QConfigDevicesController::updateDeviceFormProduct(int index)
{
    const QVariant categoryData = m_view->deviceCategory();
    const QVariant brandData = m_view->deviceTypeCombo()->itemData(index, Qt::UserRole);
    m_view->setAddEnabled(true);
    QComboBox *products = m_view->deviceProductCombo();
    products->clear();
    if (!categoryData.isValid() || categoryData.isNull())
        return;
    const int category = categoryData.toInt();
    switch (category) {
    case 1: {
        if (!brandData.isValid() || brandData.toInt() != 2)
            break;
        const TkDevice::ProductEntry *rows = nullptr;
        const int count = TkDevice::serverModelTable(&rows);
        for (int row = 0; row < count; ++row)
            products->addItem(rows[row].name ? QString::fromUtf8(rows[row].name) : tr("Others"),
                              uint(rows[row].productId));
        break;
    }
    case 3: {
        const TkDevice::ProductEntry *rows = nullptr;
        const int count = TkDevice::genericStreamProductTable(&rows);
        for (int row = 0; row < count; ++row)
            products->addItem(rows[row].name ? QString::fromUtf8(rows[row].name) : tr("Generic stream"),
                              uint(rows[row].productId));
        break;
    }
    case 2:
    case 4:
    case 6:
    case 8: {
        if (!brandData.isValid())
            break;
        const uint brand = brandData.toUInt();
        const TkDevice::ProductEntry *rows = nullptr;
        const int count = brandTableOfCategory(category)(&rows);
        for (int row = 0; row < count; ++row) {
            if (TkDevice::productBrand(rows[row].productId) != brand)
                continue;
            if (rows[row].models) {
                const TkDevice::ProductEntry *models = nullptr;
                const int modelCount = rows[row].models(&models);
                for (int model = 0; model < modelCount; ++model) {
                    const char *name = models[model].name ? models[model].name : rows[row].name;
                    products->addItem(QString::fromUtf8(name ? name : ""), uint(models[model].productId));
                }
            } else {
                products->addItem(tr("Standard product"), uint(rows[row].productId));
            }
            if (category == 2 || category == 8)
                break;
        }
        break;
    }
    default:
        break;
    }
}

void QConfigDevicesController::onDeviceAccessProtocolChanged(const QString &protocol)
{
    int port = defaultPortOf(protocol);
    if (m_view->chosenFormType() == QConfigDevices::FormServer)
        port = protocol == QLatin1String("https") ? 25443 : 25000;
    m_view->setDevicePort(port);
}

void QConfigDevicesController::onDeviceLoopbackAccessProtocolChanged(const QString &protocol)
{
    int port = defaultPortOf(protocol);
    if (m_view->chosenFormType() == QConfigDevices::FormServer)
        port = protocol == QLatin1String("https") ? 25443 : 25000;
    m_view->setLoopbackPort(port);
}

void QConfigDevicesController::onStreamAccessProtocolChanged(const QString &protocol)
{
    // The port the device reported (a camera may stream elsewhere than the protocol's default).
    const QSharedPointer<TkDevice::Device> driver = m_streamFormDriver.toStrongRef();
    const int reported = driver ? driver->reportedStreamingPort(
                                      IAccessProtocol::fromName(TkCore::String(protocol.toLatin1().constData()), true))
                                : -1;
    m_view->setStreamPort(reported > 0 ? reported : defaultPortOf(protocol));
    m_view->setStreamTransportVisible(protocol == QLatin1String("rtsp"));
}
