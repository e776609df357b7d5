// The import of a site-directory service's servers: the import step ("Next"
// on the service form), the imported-devices list it builds, the check of
// each entry, and "Create" and "Save", which store the service and its
// servers as recording-server devices.
#include "gui/config/QConfigDevicesController.h"

#include "app/controller/ApplicationController.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "app/services/HarnelServiceController.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/model/Device.h"
#include "devices/server/ModelController.h"
#include "gui/config/QPeerTrustQuestion.h"
#include "gui/config/views/QConfigDevices.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/QDeviceProxyModel.h"
#include "gui/models/QDeviceSortFilterProxyModel.h"
#include "gui/models/QMediaStreamItem.h"
#include "gui/models/QNamedDeviceItem.h"
#include "gui/models/QServiceInfosItem.h"
#include "gui/models/QServiceInfosProxyModel.h"
#include "model/NamedDevice.h"
#include "model/ServiceInfos.h"
#include "services/workers/SessionWorkers.h"
#include "support/QError.h"
#include "support/QWorkerThread.h"
#include "support/TkQtConversions.h"

#include <QItemSelectionModel>
#include <QProgressDialog>
#include <QSet>
#include <QStringList>
#include <QTreeView>

namespace
{

// The highest port a client can reach: a larger one would wrap in its 16 bits.
constexpr int ImportHighestPort = 65535;
// A name of exactly 100 characters passes; 101 are refused.
constexpr int ImportMaxNameLength = 100;
// The port an imported server without one (or with an impossible one) gets.
constexpr int ImportDefaultServerPort = 80;

// Puts the number in place of the marker, so "(Return code: %0)" with 401 becomes "(Return code:
// 401)". It works on a copy because replace() changes the string in place.
QString withReturnCode(const QString &message, int code)
{
    QString text = message;
    return text.replace(QLatin1String("%0"), QString::number(code));
}

// With 3 and 7 in the program-wide list the next id is 8; without a list it is 1. The device must
// join that list before the next call, or two devices would get the same id.
uint32_t nextImportedDeviceId()
{
    const QSharedPointer<NamedDeviceList> &devices = getNamedDeviceList();
    return devices ? devices->getMaxId() + 1 : 1;
}

// The information of a server is loaded only with credentials to ask it.
bool hasImportCredentials(const QSharedPointer<NamedDevice> &device)
{
    // One of the two is enough: a user name without a password still counts as credentials.
    const QSharedPointer<TkDevice::Device> driver = device->getDevice();
    return driver && !(qStringFromTkString(driver->accessUsername()).isEmpty() &&
                       qStringFromTkString(driver->accessPassword()).isEmpty());
}

// The service form's connection, as typed, on a service of this page (category 1).
void takeServiceForm(const QConfigDevices *view, const QSharedPointer<ServiceInfos> &service)
{
    service->setHostname(view->serviceHost());
    // The value is limited before the cast to 16 bits. 70000 becomes 65535 here, where the bare
    // cast would give 4464.
    service->setHostPort(uint16_t(qBound(0, view->servicePort(), ImportHighestPort)));
    service->setAuthUser(view->serviceUser());
    service->setAuthPassword(view->servicePassword());
    service->setCategory(1);
}

// The progress dialog of both saves: no cancel, it cannot be stopped.
class ImportProgress : public QProgressDialog
{
public:
    explicit ImportProgress(QWidget *parent)
        : QProgressDialog(QConfigDevicesController::tr("Importing devices and streams..."), QString(), 0, 100, parent)
    {
        setCancelButton(nullptr);
        setWindowModality(Qt::WindowModal);
        // By default Qt delays a progress dialog until it expects the work to take long; zero
        // makes it appear with the first value set.
        setMinimumDuration(0);
        setValue(0);
    }
};

// A save goes on past a failed server: each failure is kept (each text once,
// in the order met) and the error emptied for the next step.
void noteFailure(QStringList *failures, QError *error)
{
    // Two servers failing with the same text give one line in the final box, not two. Emptying the
    // error afterwards matters because the next server's step reuses the same object.
    if (error->hasError() && !failures->contains(error->message()))
        failures->append(error->message());
    *error = QString();
}

// The box of a save that failed somewhere names every failure, with the
// servers' loading messages, then the upload's refusal.
QError failureReport(const QStringList &failures, const QString &messages, const QError &upload)
{
    // Starts from the failures in the order they were met. Loading messages and the upload's error
    // follow, one per line; empty ones are left out so that no blank line appears.
    QStringList lines = failures;
    if (!messages.isEmpty())
        lines << messages;
    if (upload.hasError())
        lines << upload.message();
    QError report;
    report = lines.join(QLatin1Char('\n'));
    return report;
}

} // namespace

// Asks the service for its servers and fills the list of the next page. The page is switched only
// after the retrieval succeeded, so on an error the user stays on the service form with the
// entries intact.
void QConfigDevicesController::importServiceStep(QError *error)
{
    if (!m_view)
        return;
    const QSharedPointer<NamedDeviceList> servers = NamedDeviceList::create();
    if (!retrieveServiceServers(servers, error))
        return;
    // The page is shown before the list is filled, because both fill methods end by selecting the
    // first row in its view.
    m_view->showForm(QConfigDevices::PageImportedServer, true, true, QConfigDevices::FormService, false);
    // A selected service means an update: the servers are compared with its stored devices.
    // Without one, they are all treated as new.
    if (const QSharedPointer<ServiceInfos> service = selectedService()) {
        m_view->setFormModified(true);
        fillImportListForService(servers, service);
    } else {
        fillImportList(servers);
    }
}

// Checks host and port before contacting the service, then signs in and loads the sites. Returns
// true only with at least one server in the list; on false the list may still hold entries, so the
// caller must not use it.
bool QConfigDevicesController::retrieveServiceServers(const QSharedPointer<NamedDeviceList> &servers, QError *error)
{
    const QString host = m_view->serviceHost();
    if (host.isEmpty()) {
        *error = tr("The field http IP address is mandatory.");
        return false;
    }
    // 65536 would become port 0 of the client, which sends the account's
    // password to the default port instead.
    const int port = m_view->servicePort();
    if (port <= 0 || port > ImportHighestPort) {
        *error = tr("The field http port must be a number between 1 and 65535.");
        return false;
    }
    // Created outside the step below, so a repeated run uses the same client with the same
    // account.
    HarnelServiceController client;
    client.setHostname(host);
    client.setPort(uint16_t(port));
    client.setUsername(m_view->serviceUser());
    client.setPassword(m_view->servicePassword());

    // Host and port only, without the account: this URL names the peer the operator may be asked
    // to trust.
    QUrl peer;
    peer.setScheme(QStringLiteral("http"));
    peer.setHost(host);
    peer.setPort(port);
    // Synchronous calls: the connector's time-outs bound them.
    const bool listed = QPeerTrustQuestion::runTrustedStep(m_view, {peer}, error, [&] {
        // The step may run a second time after the trust question. Clearing first keeps servers
        // added by an unfinished run from appearing twice.
        servers->clear();
        // Signing in comes before the site list, and the response code is read directly after the
        // failed call, before another request could replace it.
        if (!client.authenticate()) {
            *error = withReturnCode(tr("Unable to connect to service (Return code: %0)"), client.getLastResponseCode());
            return false;
        }
        if (!client.loadSites(servers)) {
            *error =
                withReturnCode(tr("Error to retrieve servers list (Return code: %0)"), client.getLastResponseCode());
            return false;
        }
        return true;
    });
    if (!listed)
        return false;
    // An answer without a server is treated as an error, so the imported-devices page is not
    // opened with nothing to show.
    if (servers->isEmpty()) {
        *error = tr("no server has been retrieved");
        return false;
    }
    // Replacing credentials needs a user name, while an empty password is accepted. This is
    // checked last, after the servers were retrieved.
    if (m_view->isReplaceCredentialsChecked() && m_view->importedDeviceUser().isEmpty()) {
        *error = tr("The new credentials cannot be empty for all replacement");
        return false;
    }
    return true;
}

// Prepares the servers of a new service. Without replacement, a server with either a user name or
// a password keeps both fields as received; one with neither takes the typed values. A missing or
// impossible port becomes 80.
void QConfigDevicesController::fillImportList(const QSharedPointer<NamedDeviceList> &servers)
{
    // The model owns its items, so removing the rows also deletes those of an earlier import.
    m_importDevicesModel.removeRows(0, m_importDevicesModel.rowCount());
    const QString newUser = m_view->importedDeviceUser();
    const QString newPassword = m_view->importedDevicePassword();
    const bool replace = m_view->isReplaceCredentialsChecked();
    for (const QSharedPointer<NamedDevice> &server : *servers) {
        if (const QSharedPointer<TkDevice::Device> driver = server->getDevice()) {
            // Credentials and port are read before anything is changed, so the decisions below
            // rest on what the service sent and not on values just written.
            const bool noCredentials = qStringFromTkString(driver->accessUsername()).isEmpty() &&
                                       qStringFromTkString(driver->accessPassword()).isEmpty();
            const int port = driver->accessPort();
            // Replacement sets both fields unconditionally, so an empty typed password also clears
            // the received one.
            if (replace) {
                driver->setAccessUsername(tkStringFromUtf8(newUser));
                driver->setAccessPassword(tkStringFromUtf8(newPassword));
            }
            if (noCredentials) {
                // Here an empty typed field is skipped, so typing a user name alone sets just that
                // name.
                if (!newUser.isEmpty())
                    driver->setAccessUsername(tkStringFromUtf8(newUser));
                if (!newPassword.isEmpty())
                    driver->setAccessPassword(tkStringFromUtf8(newPassword));
            }
            if (port <= 0 || port > ImportHighestPort)
                driver->setAccessPort(ImportDefaultServerPort);
        }
        // The item shares the device object with the list. collectImportedDevices() later takes
        // the device back from this item, including changes made to it in between.
        m_importDevicesModel.appendRow(new QNamedDeviceItem(server));
    }
    showFirstImportedDevice();
}

// Compares the retrieved servers with the service's stored devices. A match hands the stored id to
// the retrieved server, and that id later makes saveServiceForm() update the device instead of
// adding a new one.
void QConfigDevicesController::fillImportListForService(const QSharedPointer<NamedDeviceList> &servers,
                                                        const QSharedPointer<ServiceInfos> &service)
{
    m_importDevicesModel.removeRows(0, m_importDevicesModel.rowCount());
    const QString newUser = m_view->importedDeviceUser();
    const QString newPassword = m_view->importedDevicePassword();
    // A service without a device list is handled like one with an empty list: no server matches.
    const QSharedPointer<NamedDeviceList> stored =
        service->getDevices() ? service->getDevices()->clone() : NamedDeviceList::create();
    for (const QSharedPointer<NamedDevice> &server : *servers) {
        const QSharedPointer<TkDevice::Device> driver = server->getDevice();
        // Host, account and port are read once, before the matching. The inner loop and the block
        // after it thus decide on the received values even after the driver was changed.
        const QString host = driver ? qStringFromTkString(driver->accessHostname()) : QString();
        const QString user = driver ? qStringFromTkString(driver->accessUsername()) : QString();
        const QString password = driver ? qStringFromTkString(driver->accessPassword()) : QString();
        const int port = driver ? driver->accessPort() : 0;
        bool matched = false;
        for (const QSharedPointer<NamedDevice> &device : *stored) {
            const QSharedPointer<TkDevice::Device> storedDriver = device->getDevice();
            // A remote id of 0 means none was given. Without that test, two unrelated servers
            // lacking an id would be taken for the same one.
            const bool sameRemote =
                server->getServiceRemoteId() != 0 && server->getServiceRemoteId() == device->getServiceRemoteId();
            // The second way to match, for servers whose remote id is missing or has changed. Host
            // text and port must both be equal: the same host on ports 80 and 8080 counts as two
            // servers.
            const bool sameAddress = driver && storedDriver &&
                                     host == qStringFromTkString(storedDriver->accessHostname()) &&
                                     port == storedDriver->accessPort();
            if (!sameRemote && !sameAddress)
                continue;
            matched = true;
            server->setId(device->getId());
            const bool storedCredentials =
                storedDriver && !(qStringFromTkString(storedDriver->accessUsername()).isEmpty() &&
                                  qStringFromTkString(storedDriver->accessPassword()).isEmpty());
            // When the stored device has no credentials, each field is filled separately: the
            // received value if there is one, otherwise the typed one. A received user name can
            // thus be combined with the typed password.
            if (driver && !storedCredentials) {
                driver->setAccessUsername(tkStringFromUtf8(user.isEmpty() ? newUser : user));
                driver->setAccessPassword(tkStringFromUtf8(password.isEmpty() ? newPassword : password));
            }
        }
        // A server new to the service gets the typed value for each missing field. This differs
        // from fillImportList(), where a user name alone prevents the password from being filled
        // in.
        if (!matched && driver) {
            if (user.isEmpty())
                driver->setAccessUsername(tkStringFromUtf8(newUser));
            if (password.isEmpty())
                driver->setAccessPassword(tkStringFromUtf8(newPassword));
        }
        m_importDevicesModel.appendRow(new QNamedDeviceItem(server));
    }
    showFirstImportedDevice();
}

void QConfigDevicesController::showFirstImportedDevice()
{
    // The proxy needs its source before mapFromSource() can translate the first row's index.
    m_importDevicesProxyModel->setSourceModel(&m_importDevicesModel);
    if (m_importDevicesModel.rowCount() > 0)
        m_view->importedDevicesView()->setCurrentIndex(
            m_importDevicesProxyModel->mapFromSource(m_importDevicesModel.index(0, 0)));
}

// Checks one entry and stops at the first problem, so the order of the tests decides which message
// the user sees. An empty name is accepted; only its length is limited.
bool QConfigDevicesController::validateImportedDevice(const QSharedPointer<NamedDevice> &device, QError *error)
{
    if (device->getName().size() > ImportMaxNameLength) {
        *error = tr("The field name is too long.");
        return false;
    }
    if (device->getCategory() == 0) {
        *error = tr("The field category is mandatory.");
        return false;
    }
    const QSharedPointer<TkDevice::Device> driver = device->getDevice();
    if (!driver) {
        *error = tr("The device product type cannot be used.");
        return false;
    }
    // A driver without access settings has no address to check, so it passes without a host,
    // protocol or port.
    if (!driver->hasAccessSettings())
        return true;
    if (driver->accessHostname().isEmpty()) {
        *error = tr("The field IP address is mandatory.");
        return false;
    }
    if (driver->accessProtocol() == 0) {
        *error = tr("The field protocol is mandatory.");
        return false;
    }
    // 65536 would wrap to port 0 in the server's 16-bit client port.
    if (driver->accessPort() <= 0 || driver->accessPort() > ImportHighestPort) {
        *error = tr("The field port must be a number between 1 and 65535.");
        return false;
    }
    return true;
}

// All or nothing: the first refused entry shows its own box and returns false, and both callers
// then leave before anything is stored. The output list may be partly filled at that point and
// must not be used.
bool QConfigDevicesController::collectImportedDevices(QList<QSharedPointer<NamedDevice>> *devices)
{
    // Without an import step there is nothing to store (the step never leaves an empty list).
    if (m_importDevicesModel.rowCount() == 0)
        return false;
    for (int row = 0; row < m_importDevicesModel.rowCount(); ++row) {
        auto *item = dynamic_cast<QNamedDeviceItem *>(m_importDevicesModel.item(row));
        if (!item || !item->getNamedDevice())
            continue;
        QError error;
        if (!validateImportedDevice(item->getNamedDevice(), &error)) {
            showErrorBox(error);
            return false;
        }
        devices->append(item->getNamedDevice());
    }
    return true;
}

// The service's row, in one transaction; in a user session nothing is
// written and a new service takes the next id of the program-wide list.
bool QConfigDevicesController::storeImportedService(const QSharedPointer<ServiceInfos> &service, bool userSession,
                                                    QError *error)
{
    DatabaseInstance instance(QStringLiteral("config_saveservicedevices"));
    DatabaseController *database = instance.getController();
    if (!database->open()) {
        *error = tr("Cannot open the database.");
        return false;
    }
    // Remembered before saving, because the id is 0 only until the service is stored; both the
    // error text and the reset below depend on it.
    const bool isNew = service->getId() == 0;
    bool result = database->transaction();
    if (!result) {
        *error = tr("Cannot update database.");
    } else {
        // Although no row is written in a user session, the database is still opened, so a failure
        // to open it refuses the save there too.
        if (userSession) {
            if (isNew) {
                // The largest id in the list plus one, or 1 if there is no list yet.
                const QSharedPointer<ServiceInfosList> &services = getServiceInfosList();
                service->setId(services ? services->getMaxId() + 1 : 1);
            }
        } else {
            QSharedPointer<ServiceInfos> row = service;
            result = database->saveService(row, false);
            if (!result)
                *error = isNew ? tr("Cannot add service in database.") : tr("Cannot update service in database.");
        }
        if (!database->commit(result) && result) {
            *error = tr("Cannot update database.");
            result = false;
        }
        // A new service that was not committed gets id 0 back, so that it does not carry the id of
        // a row that does not exist.
        if (!result && isNew)
            service->setId(0);
    }
    database->close();
    return result;
}

// A server new to the configuration: its device and property rows, then,
// once committed, its places in the lists and its row in the devices tree.
bool QConfigDevicesController::storeNewImportedDevice(DatabaseInstance &instance,
                                                      const QSharedPointer<ServiceInfos> &service,
                                                      const QSharedPointer<NamedDevice> &device, bool userSession,
                                                      QError *error, QMediaStreamItem **row)
{
    *row = nullptr;
    // From here on a false return leaves the caller's row null, so the row may be used only after
    // success.
    DatabaseController *database = instance.getController();
    if (!database->open()) {
        *error = tr("Cannot open the database.");
        return false;
    }
    bool result = database->transaction();
    if (!result) {
        *error = tr("Cannot update database.");
    } else {
        if (userSession) {
            // Taken from the program-wide list, which this device joins further down. The next
            // server of the same import then gets a higher number.
            device->setId(nextImportedDeviceId());
        } else {
            QSharedPointer<NamedDevice> stored = device;
            // The operands run from left to right, so the device's id is read for the properties
            // only after saveDevice() has succeeded.
            result = database->saveDevice(stored, false) &&
                     database->saveDeviceProperties(device->getId(), device->getDeviceProperties());
            if (!result)
                *error = tr("Cannot add device in database.");
        }
        if (!database->commit(result) && result) {
            *error = tr("Cannot update database.");
            result = false;
        }
        // Back to "not stored". saveServiceForm() also depends on this: deleteVanishedDevices()
        // collects the ids of the imported devices afterwards.
        if (!result)
            device->setId(0);
    }
    database->close();
    if (!result)
        return false;
    // Reached only after the commit, so neither the lists nor the tree show a server whose rows
    // were refused.
    ApplicationController::appendProgramDevice(device);
    service->addDevice(device);
    // The model takes ownership of the item when it is appended. The pointer handed to the caller
    // is therefore borrowed and must not be deleted.
    auto *item = new QMediaStreamItem(device);
    m_guiModels->getMediaModel()->appendRow(QList<QStandardItem *>{item});
    *row = item;
    return true;
}

// A server the configuration holds already: the stored device takes what the
// directory gives (name, address, credentials, service ids) and keeps the
// rest (uuid, icon, position, its driver's properties); that object is saved,
// and takes the new values only once they are committed.
bool QConfigDevicesController::storeMatchedImportedDevice(DatabaseInstance &instance,
                                                          const QSharedPointer<ServiceInfos> &service,
                                                          const QSharedPointer<NamedDeviceList> &stored,
                                                          const QSharedPointer<NamedDevice> &retrieved,
                                                          bool userSession, QError *error)
{
    // The object the program shows; the service's kept list holds copies.
    QSharedPointer<NamedDevice> live =
        getNamedDeviceList() ? getNamedDeviceList()->getById(retrieved->getId()) : QSharedPointer<NamedDevice>();
    // The service's own list is the second choice. If the id is found in neither, the retrieved
    // object itself is saved and added to the service.
    if (!live)
        live = stored->getById(retrieved->getId());
    // Working on a clone keeps the shown device unchanged until the rows are committed.
    QSharedPointer<NamedDevice> copy = live ? live->clone() : retrieved;
    if (live) {
        copy->setName(retrieved->getName());
        const QSharedPointer<TkDevice::Device> from = retrieved->getDevice();
        // The driver is cloned as well. Writing the new address into a driver shared with the live
        // device would change that device before the commit.
        if (live->getDevice())
            copy->setDevice(QSharedPointer<TkDevice::Device>(live->getDevice()->clone()));
        else
            copy->setDevice(from);
        const QSharedPointer<TkDevice::Device> driver = copy->getDevice();
        // If the live device had no driver, the copy has adopted the retrieved one and there is
        // nothing to transfer from an object to itself.
        if (from && driver && driver != from) {
            driver->setAccessHostname(from->accessHostname());
            driver->setAccessPort(from->accessPort());
            driver->setAccessUsername(from->accessUsername());
            driver->setAccessPassword(from->accessPassword());
        }
        copy->setServiceRemoteId(retrieved->getServiceRemoteId());
    }
    // Outside the block above, because a retrieved device saved as it is needs the service's id
    // too.
    copy->setServiceId(service->getId());

    DatabaseController *database = instance.getController();
    if (!database->open()) {
        *error = tr("Cannot open the database.");
        return false;
    }
    bool result = database->transaction();
    if (!result) {
        *error = tr("Cannot update database.");
    } else {
        // Nothing replaces the write in a user session: unlike a new device, a matched one already
        // has its id.
        if (!userSession) {
            QSharedPointer<NamedDevice> row = copy;
            result = database->saveDevice(row, false) &&
                     database->saveDeviceProperties(copy->getId(), copy->getDeviceProperties());
            if (!result)
                *error = tr("Cannot update device in database.");
        }
        if (!database->commit(result) && result) {
            *error = tr("Cannot update database.");
            result = false;
        }
    }
    database->close();
    if (!result)
        return false;
    if (live) {
        {
            // Held for the copy alone and released before dataChanged() is sent, so that directly
            // connected slots run without it.
            ModelLockGuard guard;
            live->copyFrom(copy);
        }
        emit live->dataChanged();
        // The service receives the very object the program shows, not the clone, so later changes
        // to the device are seen through both.
        service->addDevice(live);
    } else {
        service->addDevice(copy);
    }
    return true;
}

// Loads the information of a server just stored. The row must already be in the media model, since
// both its index and the proxy index are derived from it.
void QConfigDevicesController::loadImportedDeviceInformations(DatabaseInstance &instance, QMediaStreamItem *row,
                                                              QString *messages)
{
    QError error;
    const QModelIndex modelIndex = row->index();
    loadDeviceInformations(&instance, row, m_devicesProxyModel->mapFromSource(modelIndex), modelIndex, 1, true, &error);
    // The import goes on: the messages are shown together at the end.
    if (error.hasError()) {
        // The line break goes in front of each message except the first, so the text neither
        // starts nor ends with an empty line.
        if (!messages->isEmpty())
            messages->append(QLatin1Char('\n'));
        messages->append(error.message());
    }
}

// Deletes the devices the service held before and no longer lists. With kept ids 4, 5 and 6 and
// collected ids 4 and 6, device 5 is deleted. A matched server whose update failed still has its
// id in the collected list, so its device is not removed.
void QConfigDevicesController::deleteVanishedDevices(DatabaseInstance &instance,
                                                     const QSharedPointer<NamedDeviceList> &kept,
                                                     const QList<QSharedPointer<NamedDevice>> &collected, QError *error)
{
    QSet<uint32_t> retrieved;
    for (const QSharedPointer<NamedDevice> &device : collected)
        retrieved.insert(device->getId());
    QStandardItemModel *media = m_guiModels->getMediaModel();
    for (const QSharedPointer<NamedDevice> &device : *kept) {
        if (retrieved.contains(device->getId()))
            continue;
        int row = 0;
        // Goes through the whole top level without stopping at the first hit, so a device shown in
        // more than one row is removed from each.
        while (row < media->rowCount()) {
            auto *item = dynamic_cast<QMediaStreamItem *>(media->item(row));
            // This shared pointer keeps the device alive while its row is being deleted.
            const QSharedPointer<NamedDevice> shown = item ? item->getNamedDevice() : QSharedPointer<NamedDevice>();
            // The row count is compared afterwards to learn whether the row went away. If row 2 of
            // 5 is removed, the former row 3 is now row 2 and is examined next. If the deletion
            // failed, the count is unchanged and the loop moves on instead of trying the same row
            // forever.
            const int before = media->rowCount();
            // Only a plain device row qualifies; a row that also carries a stream or a program is
            // passed over even when the device id matches.
            if (shown && !item->getNamedStreamDevice() && !item->getNamedProgramDevice() &&
                shown->getId() == device->getId()) {
                QError deletion;
                deleteCurrentMediaItem(&instance, media->index(row, 0), &deletion);
                // Each server's failure is named, one a line.
                if (deletion.hasError())
                    *error = error->hasError() ? error->message() + QLatin1Char('\n') + deletion.message()
                                               : deletion.message();
            }
            // A removed row brings the next one up to this row number.
            if (media->rowCount() >= before)
                ++row;
        }
    }
}

// Stores a new service and then its servers, one transaction each. A failed server does not undo
// the service or the other servers; the failures are gathered and shown together at the end.
void QConfigDevicesController::saveNewServiceForm()
{
    if (!m_view || !m_guiModels)
        return;
    const bool userSession = !getUserSessionServiceController().isNull();
    QList<QSharedPointer<NamedDevice>> devices;
    if (!collectImportedDevices(&devices))
        return;
    // Made once the entries passed: a box shown under a progress dialog about to show itself would be hidden by it.
    ImportProgress progress(m_view);
    progress.setValue(5);

    QSharedPointer<ServiceInfos> service = ServiceInfos::create();
    takeServiceForm(m_view, service);

    QError error;
    QString messages;
    QStringList failures;
    QError upload;
    // The service comes first because its servers carry its id. If it cannot be stored, no server
    // is attempted.
    const bool stored = storeImportedService(service, userSession, &error);
    noteFailure(&failures, &error);
    if (stored) {
        // A reference to the program-wide pointer, so a list created here becomes the one the
        // whole program uses.
        QSharedPointer<ServiceInfosList> &services = getServiceInfosList();
        if (!services)
            services = ServiceInfosList::create();
        services->append(service);
        auto *item = new QServiceInfosItem(service);
        m_guiModels->getServiceInfosModel()->appendRow(QList<QStandardItem *>{item});
        // The item has a valid index only once it is in the model, so the selection follows the
        // append.
        m_view->importedServicesView()->setCurrentIndex(m_servicesProxyModel->mapFromSource(item->index()));
    }
    progress.setValue(10);

    if (stored) {
        DatabaseInstance instance(QStringLiteral("config_saveservicedevices"));
        const int count = int(devices.size());
        // Counting from 1 lets the bar show finished servers: with three of them it goes to 40, 70
        // and 100. The division is reached only inside the loop, where the count is at least 1.
        for (int k = 1; k <= count; ++k) {
            const QSharedPointer<NamedDevice> &device = devices.at(k - 1);
            device->setServiceId(service->getId());
            QMediaStreamItem *row = nullptr;
            // The information is requested only for a server that was stored, as the row is null
            // otherwise, and only if it has credentials. Its problems go into the messages and not
            // into the failures.
            if (storeNewImportedDevice(instance, service, device, userSession, &error, &row) &&
                hasImportCredentials(device))
                loadImportedDeviceInformations(instance, row, &messages);
            noteFailure(&failures, &error);
            progress.setValue(10 + (90 * k) / count);
        }
        // The service and the servers stored go up even when another server failed.
        if (userSession)
            uploadUserSessionConfiguration(&upload);
    }

    // Closed before a box is shown, because the modal progress dialog would otherwise still be in
    // front of the window.
    progress.close();
    // Loading messages alone do not count as a failure: they are shown, and the form still returns
    // to its adding mode. After a failure or a refused upload, the form stays as it is.
    if (!failures.isEmpty() || upload.hasError()) {
        showErrorBox(failureReport(failures, messages, upload));
    } else {
        QError loading;
        loading = messages;
        showErrorBox(loading);
        switchServiceModeAdd();
    }
}

// Updates the selected service, then updates, adds and finally deletes servers so that its devices
// follow the imported list. As with a new service, one failed server does not stop the rest.
void QConfigDevicesController::saveServiceForm()
{
    if (!m_view || !m_guiModels)
        return;
    const bool userSession = !getUserSessionServiceController().isNull();
    QList<QSharedPointer<NamedDevice>> devices;
    if (!collectImportedDevices(&devices))
        return;
    // Made once the entries passed: a box shown under a progress dialog about to show itself would be hidden by it.
    ImportProgress progress(m_view);
    progress.setValue(5);

    QError error;
    QString messages;
    QStringList failures;
    QError upload;
    QModelIndex treeIndex;
    const QSharedPointer<ServiceInfos> old = selectedService(&treeIndex);
    QSharedPointer<ServiceInfos> service;
    bool stored = false;
    if (old) {
        // The form is written into a clone. If storing it fails, the list and the tree still hold
        // the old, unchanged service.
        service = old->clone();
        takeServiceForm(m_view, service);
        stored = storeImportedService(service, userSession, &error);
        noteFailure(&failures, &error);
    }
    if (stored) {
        // The list row and the program-wide list hold the saved service.
        QStandardItemModel *services = m_guiModels->getServiceInfosModel();
        // The view's index belongs to the proxy, while the replacement below needs the row number
        // of the source model.
        const QModelIndex source = m_servicesProxyModel->mapToSource(treeIndex).siblingAtColumn(0);
        auto *item = new QServiceInfosItem(service);
        // setItem() deletes the item it replaces, so the selection is set again from the new one.
        services->setItem(source.row(), 0, item);
        m_view->importedServicesView()->setCurrentIndex(m_servicesProxyModel->mapFromSource(item->index()));
        QSharedPointer<ServiceInfosList> &list = getServiceInfosList();
        if (!list)
            list = ServiceInfosList::create();
        // Shared pointers compare by address, so this looks for the old object itself. Its place
        // in the list is reused; if it is not there, the new service is appended.
        const qsizetype at = list->indexOf(old);
        if (at >= 0)
            (*list)[at] = service;
        else
            list->append(service);
    }
    progress.setValue(10);

    if (stored) {
        DatabaseInstance instance(QStringLiteral("config_saveservicedevices"));
        // Copied before the service's list is cleared below. The copy serves twice: as the
        // fallback source for matched devices and as the "before" side when looking for vanished
        // ones.
        const QSharedPointer<NamedDeviceList> kept =
            service->getDevices() ? service->getDevices()->clone() : NamedDeviceList::create();
        // The list is rebuilt from empty: the two store methods add each device back once it is
        // committed. Without the clearing, matched devices would be added to a list that already
        // has them.
        service->clearDevices();
        const int count = int(devices.size());
        for (int k = 1; k <= count; ++k) {
            const QSharedPointer<NamedDevice> &device = devices.at(k - 1);
            device->setServiceId(service->getId());
            // A nonzero id was given by fillImportListForService() to a server it matched; 0 means
            // the server is new.
            if (device->getId() != 0) {
                storeMatchedImportedDevice(instance, service, kept, device, userSession, &error);
            } else {
                QMediaStreamItem *row = nullptr;
                if (storeNewImportedDevice(instance, service, device, userSession, &error, &row) &&
                    hasImportCredentials(device))
                    loadImportedDeviceInformations(instance, row, &messages);
            }
            noteFailure(&failures, &error);
            // The servers take the bar from 10 to 90, for example 30, 50, 70 and 90 with four of
            // them. The last part is left for the deletions.
            progress.setValue(10 + (80 * k) / count);
        }
        // Runs after the loop, when the servers just added have their ids. Called earlier, it
        // would compare against entries still numbered 0.
        deleteVanishedDevices(instance, kept, devices, &error);
        noteFailure(&failures, &error);
        progress.setValue(progress.maximum());
        // What was changed goes up even when a server failed.
        if (userSession)
            uploadUserSessionConfiguration(&upload);
    }

    progress.close();
    if (!failures.isEmpty() || upload.hasError()) {
        showErrorBox(failureReport(failures, messages, upload));
    } else {
        // Updated servers may have new names and added ones were appended at the end, so the tree
        // is sorted once everything is in place.
        m_guiModels->getMediaModel()->sort(0, Qt::AscendingOrder);
        QError loading;
        loading = messages;
        showErrorBox(loading);
    }
    switchServiceModeAdd();
}
