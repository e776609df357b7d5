// Site-directory services: the service form filled from a stored service, its
// connection test, the return to the choice page, and the form of the
// selected entry of the imported-devices list.
#include "gui/config/QConfigDevicesController.h"

#include "app/texts/TsHelper.h"
#include "devices/model/Device.h"
#include "gui/config/QPeerTrustQuestion.h"
#include "gui/config/views/QConfigDevices.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/QDeviceProxyModel.h"
#include "gui/models/QNamedDeviceItem.h"
#include "gui/models/QServiceInfosItem.h"
#include "gui/models/QServiceInfosProxyModel.h"
#include "model/NamedDevice.h"
#include "model/ServiceInfos.h"
#include "services/workers/ConnectionTestWorkers.h"
#include "support/QError.h"
#include "support/QWorkerThread.h"
#include "support/TkQtConversions.h"

#include <QItemSelectionModel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeView>

namespace
{

// The highest port a client can reach: a larger one would wrap in its 16 bits.
constexpr int ServiceHighestPort = 65535;

} // namespace

QSharedPointer<ServiceInfos> QConfigDevicesController::serviceOfRow(const QModelIndex &treeIndex) const
{
    if (!m_guiModels || !m_servicesProxyModel || !treeIndex.isValid() || treeIndex.model() != m_servicesProxyModel)
        return {};
    const QModelIndex source = m_servicesProxyModel->mapToSource(treeIndex);
    auto *item = dynamic_cast<QServiceInfosItem *>(
        m_guiModels->getServiceInfosModel()->itemFromIndex(source.siblingAtColumn(0)));
    return item ? item->getServiceInfos() : QSharedPointer<ServiceInfos>();
}

QSharedPointer<ServiceInfos> QConfigDevicesController::selectedService(QModelIndex *treeIndex) const
{
    QItemSelectionModel *selection = m_view ? m_view->importedServicesView()->selectionModel() : nullptr;
    const QModelIndexList rows = selection ? selection->selectedRows(0) : QModelIndexList();
    if (rows.isEmpty())
        return {};
    if (treeIndex)
        *treeIndex = rows.first();
    return serviceOfRow(rows.first());
}

void QConfigDevicesController::fillServiceForm(const QModelIndex &treeIndex)
{
    const QSharedPointer<ServiceInfos> service = serviceOfRow(treeIndex);
    if (!service)
        return;
    m_view->setServiceHost(service->getHostname());
    m_view->setServicePort(service->getHostPort());
    m_view->setServiceUser(service->getAuthUser());
    m_view->setServicePassword(service->getAuthPassword());
}

void QConfigDevicesController::updateServiceForm(const QModelIndex &current, const QModelIndex &previous)
{
    if (!m_view || current == previous)
        return;
    // Page 5 of a new import starts empty: only a selected stored service fills it.
    QItemSelectionModel *selection = m_view->importedServicesView()->selectionModel();
    if (!selection || !selection->isRowSelected(current.row(), current.parent()))
        return;
    if (!serviceOfRow(current))
        return;
    fillServiceForm(current);
    m_view->setImportedDeviceUser(QString());
    m_view->setImportedDevicePassword(QString());
    m_view->setReplaceCredentialsChecked(false);
}

void QConfigDevicesController::testServiceConnection()
{
    if (!m_view)
        return;
    QError error;
    const int port = m_view->servicePort();
    bool status = false;
    if (port > ServiceHighestPort) {
        // The client's 16-bit port would wrap: the account's password would go to another port.
        error = tr("The field http port must be a number between 1 and 65535.");
    } else {
        const QUrl url = TsHelper::getUrl(QStringLiteral("/"), QStringLiteral("http"), m_view->serviceHost(), port,
                                          m_view->serviceUser(), m_view->servicePassword());
        QUrl peer = url.adjusted(QUrl::RemoveUserInfo);
        if (port == 0)
            peer.setPort(-1);
        status = QPeerTrustQuestion::runTrustedStep(m_view, {peer}, &error, [&] {
            QProgressDialog progress(tr("Connecting to the service..."), QString(), 0, 0, m_view);
            progress.setCancelButton(nullptr);
            progress.setWindowModality(Qt::WindowModal);
            progress.setMinimumDuration(0);
            progress.setValue(0);
            progress.show();
            TestServiceConnectionWorker worker(&error, url);
            QWorkerThread::execWorker(&worker, true);
            progress.close();
            return worker.status();
        });
    }
    if (status) {
        QMessageBox box(QMessageBox::Information, tr("Connection successful!"),
                        tr("The service connection is working."), QMessageBox::Ok, m_view);
        box.exec();
    } else if (error.hasError()) {
        QMessageBox box(QMessageBox::Critical, tr("Connection error!"), error.message(), QMessageBox::Ok, m_view);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

void QConfigDevicesController::switchServiceModeAdd()
{
    if (!m_view || !m_guiModels)
        return;
    m_guiModels->getMediaModel()->sort(0, Qt::AscendingOrder);
    // The choice page's reset unchecks every choice: the import choice is checked after it.
    m_view->showForm(QConfigDevices::PageAddDevice, true, true, QConfigDevices::FormNone, true);
    m_view->checkImportDevices();
    QTreeView *services = m_view->importedServicesView();
    if (services->selectionModel())
        services->selectionModel()->clearSelection();
    m_view->setUpdateImportedDevicesVisible(m_guiModels->getServiceInfosModel()->rowCount() > 0);
    services->hide();
    m_view->removeServiceButton()->hide();
}

void QConfigDevicesController::updateImportDevicesForm(const QModelIndex &current, const QModelIndex &)
{
    if (!m_view || !m_importDevicesProxyModel || !current.isValid() || current.model() != m_importDevicesProxyModel)
        return;
    const QModelIndex source = m_importDevicesProxyModel->mapToSource(current);
    auto *item = dynamic_cast<QNamedDeviceItem *>(m_importDevicesModel.itemFromIndex(source.siblingAtColumn(0)));
    if (!item)
        return;
    m_view->setImportedDevicesTitle(
        QStringLiteral("(%1 / %2)").arg(current.row() + 1).arg(m_importDevicesModel.rowCount()));
    const QSharedPointer<NamedDevice> &device = item->getNamedDevice();
    if (!device)
        return;
    m_view->setServerName(device->getName());
    const QSharedPointer<TkDevice::Device> driver = device->getDevice();
    if (!driver || !driver->hasAccessSettings())
        return;
    m_view->setServerAddress(qStringFromTkString(driver->accessHostname()));
    m_view->setServerPort(driver->accessPort());
    m_view->setServerUser(qStringFromTkString(driver->accessUsername()));
    m_view->setServerPassword(qStringFromTkString(driver->accessPassword()));
}

void QConfigDevicesController::saveImportDevicesForm()
{
    if (!m_view || !m_importDevicesProxyModel)
        return;
    QItemSelectionModel *selection = m_view->importedDevicesView()->selectionModel();
    const QModelIndexList selected = selection ? selection->selectedIndexes() : QModelIndexList();
    if (selected.isEmpty())
        return;
    const QModelIndex source = m_importDevicesProxyModel->mapToSource(selected.first());
    auto *item = dynamic_cast<QNamedDeviceItem *>(m_importDevicesModel.itemFromIndex(source.siblingAtColumn(0)));
    if (!item || !item->getNamedDevice())
        return;
    const QSharedPointer<NamedDevice> &device = item->getNamedDevice();
    device->setName(m_view->serverName());
    const QSharedPointer<TkDevice::Device> driver = device->getDevice();
    if (!driver)
        return;
    driver->setAccessPort(m_view->serverPort());
    driver->setAccessHostname(
        TkCore::String(m_view->serverAddress().toLocal8Bit().constData(), TkCore::String::EncodingAscii));
    driver->setAccessUsername(tkStringFromUtf8(m_view->serverUser()));
    driver->setAccessPassword(tkStringFromUtf8(m_view->serverPassword()));
}
