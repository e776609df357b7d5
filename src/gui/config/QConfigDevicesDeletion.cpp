// "Remove" under the devices tree and under the services tree: a device, a
// stream or a program goes from the database (the schema's triggers take the
// rows that name it), then from the overview folders, the shared media model,
// the lists in memory and the mosaics, cycles, window groups and maps that
// used it; a service goes with the servers imported from it.
#include "gui/config/QConfigDevicesController.h"

#include "app/controller/ApplicationController.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/server/ModelController.h"
#include "gui/config/QConfigDialogController.h"
#include "gui/config/QConfigMediaPageController.h"
#include "gui/config/views/QConfigDevices.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/QMediaStreamItem.h"
#include "gui/models/QServiceInfosItem.h"
#include "gui/models/QServiceInfosProxyModel.h"
#include "model/DeviceAction.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/ServiceInfos.h"
#include "support/QError.h"

#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QProgressDialog>
#include <QSet>
#include <QTreeView>

namespace
{
namespace DeletionSteps
{

constexpr char DeleteStreamInstance[] = "config_deletestream";
constexpr char DeleteProgramInstance[] = "config_deleteprogram";
constexpr char DeleteDeviceInstance[] = "config_deletedevice";
constexpr char DeleteServiceInstance[] = "config_deleteservice";
// The category of the servers a site-directory service lists.
constexpr int ImportedServerCategory = NamedDevice::CategoryRecordingServer;

// The deletions branch on this: in a user session no delete statement is run, the objects are
// removed from memory, and the configuration is uploaded afterwards.
bool isUserSession()
{
    return !getUserSessionServiceController().isNull();
}

// The statements in one transaction on a named instance of their own: a
// failure at any step leaves the database as it was.
template <typename Statements> bool runInTransaction(const char *instanceName, Statements statements)
{
    // Counts as success, so that the callers go on to clear the tree and the lists; the upload
    // then carries the outcome.
    if (isUserSession())
        return true;
    DatabaseInstance instance(QString::fromLatin1(instanceName));
    DatabaseController *database = instance.getController();
    if (!database->open())
        return false;
    // Past a successful open() each way out closes the database again, this one included.
    if (!database->transaction()) {
        database->close();
        return false;
    }
    bool result = statements(instance, database);
    // A failed statement still comes through here: commit(false) ends the transaction without its
    // changes. A commit that fails turns good statements into a failure, so the callers never
    // clear memory for rows that are still stored.
    if (!database->commit(result))
        result = false;
    database->close();
    return result;
}

// The device actions the schema's triggers deleted leave the program-wide
// list, so that no hot-key table shows a rule whose row is gone.
template <typename Deleted> void dropDeviceActions(Deleted deleted)
{
    // Null entries in the list are stepped over and stay there.
    const QSharedPointer<DeviceActionList> &actions = getDeviceActionList();
    if (actions)
        actions->removeIf(
            [&deleted](const QSharedPointer<DeviceAction> &action) { return action && deleted(*action); });
}

// The program-wide program list holds the devices' own program objects.
void removeProgramWidePrograms(const QList<QSharedPointer<NamedProgramDevice>> &programs)
{
    if (const QSharedPointer<NamedProgramDeviceList> &list = getNamedProgramDeviceList())
        for (const QSharedPointer<NamedProgramDevice> &program : programs)
            list->removeAll(program);
}

void removeProgramWideDevice(uint32_t deviceId)
{
    const QSharedPointer<NamedDeviceList> &devices = getNamedDeviceList();
    if (!devices)
        return;
    // The list is changed under the model lock when there is a model controller; without one there
    // is no lock to take.
    ModelController *model = ModelController::instance();
    if (model)
        model->lock();
    // This drops the list's reference, not the device itself: deleteMediaItem holds a shared
    // pointer of its own, which deleteDeviceItem relies on for the clean-up that follows.
    devices->removeById(deviceId);
    if (model)
        model->unlock();
}

// The device's streams and programs hold it back: a deleted device lets them go,
// so that it is freed with the last of them that a cell or a list still holds.
void releaseDeletedDevice(const QSharedPointer<NamedDevice> &device)
{
    ModelController *model = ModelController::instance();
    if (model)
        model->lock();
    device->clearStreams();
    device->clearPrograms();
    if (model)
        model->unlock();
}

// A failure leaves the overview message in the error: the operator sees it
// although the stream is deleted.
void removeStreamOverviews(const QSharedPointer<NamedStreamDevice> &stream, QError *error)
{
    if (!ApplicationController::removePictureOverviews(stream, false, *error))
        qWarning("[QConfigDevicesController::deleteCurrentMediaItem] cannot remove overviews for stream #%d",
                 int(stream->getId()));
}

// The top-level rows of the media model holding a server imported from the
// service, each deleted by deleteRow, in row order. Rows are followed through
// persistent indexes: a deletion's purges may delete or re-sort other rows.
// The progress is the next row to examine over the rows left, modulo 100, and
// 100 once no row is left.
template <typename DeleteRow, typename Progress>
bool deleteServiceRows(QStandardItemModel *media, uint32_t serviceId, DeleteRow deleteRow, Progress progress,
                       bool *changed)
{
    QList<QPersistentModelIndex> rows;
    rows.reserve(media->rowCount());
    for (int row = 0; row < media->rowCount(); ++row)
        rows << QPersistentModelIndex(media->index(row, 0));
    bool result = true;
    for (int i = 0; i < rows.size(); ++i) {
        const QPersistentModelIndex &row = rows.at(i);
        // The row went away with an earlier deletion, so there is nothing left to examine.
        if (!row.isValid())
            continue;
        auto *item = dynamic_cast<QMediaStreamItem *>(media->itemFromIndex(row));
        const QSharedPointer<NamedDevice> device = item ? item->getNamedDevice() : QSharedPointer<NamedDevice>();
        // Both the category and the service identifier must match. A server of another service, or
        // a row whose item holds no device, is passed over.
        if (device && device->getCategory() == ImportedServerCategory && device->getServiceId() == serviceId) {
            // A failure does not end the loop: the remaining servers are still tried and the
            // result stays false. The changed flag records that at least one server went, which
            // the caller needs to decide on an upload even when the result is false.
            if (deleteRow(QModelIndex(row)))
                *changed = true;
            else
                result = false;
        }
        // The next row to examine is the first later one that still exists, at its present
        // position. If there is none, next stays equal to the row count.
        int next = media->rowCount();
        for (int j = i + 1; j < rows.size(); ++j) {
            if (rows.at(j).isValid()) {
                next = rows.at(j).row();
                break;
            }
        }
        const int count = media->rowCount();
        // With 8 rows left and row 3 next, 300 / 8 gives 37. With no later row, next is 8 and 100
        // % 100 gives 0. The modulo keeps 100 out while rows remain, because a QProgressDialog
        // resets itself on reaching its maximum.
        progress(count == 0 ? 100 : (next * 100 / count) % 100);
    }
    return result;
}

} // namespace DeletionSteps
} // namespace

// True means that the caller may clear memory: the row was deleted and committed, or a user
// session is active and no statement was run.
bool QConfigDevicesController::deleteStreamFromDatabase(int id)
{
    return DeletionSteps::runInTransaction(
        DeletionSteps::DeleteStreamInstance,
        [id](DatabaseInstance &, DatabaseController *database) { return database->deleteStream(uint(id)); });
}

// Works as deleteStreamFromDatabase does, on a database instance name of its own.
bool QConfigDevicesController::deleteProgramFromDatabase(int id)
{
    return DeletionSteps::runInTransaction(
        DeletionSteps::DeleteProgramInstance,
        [id](DatabaseInstance &, DatabaseController *database) { return database->deleteProgram(uint(id)); });
}

// The device row and its property rows go together or not at all.
bool QConfigDevicesController::deleteDeviceFromDatabase(int id)
{
    return DeletionSteps::runInTransaction(DeletionSteps::DeleteDeviceInstance,
                                           [id](DatabaseInstance &instance, DatabaseController *) {
                                               return ApplicationController::deleteNamedDevice(instance, id);
                                           });
}

// Used after a creation as well as after deletions. The calls here are made only in a user
// session, after the lists in memory have changed, since that is the state to be saved.
bool QConfigDevicesController::uploadUserSessionConfiguration(QError *error)
{
    return MediaPageSupport::saveUserSession(error);
}

// Acts on the current row of the devices tree. A row whose item is neither a device, a stream nor
// a program is left alone without an error, while a missing item is reported.
void QConfigDevicesController::deleteCurrentDeviceItem()
{
    if (!m_view || !m_devicesProxyModel || !m_guiModels)
        return;
    QError error;
    QModelIndex source;
    QMediaStreamItem *item = currentMediaItem(&source, nullptr);
    if (!item)
        error = tr("Problem to find the current item.");
    else if (item->getNamedDevice() || item->getNamedStreamDevice() || item->getNamedProgramDevice())
        deleteCurrentMediaItem(source, &error);
    showErrorBox(error);
}

// In a user session this form uploads the configuration right after the deletion.
bool QConfigDevicesController::deleteCurrentMediaItem(const QModelIndex &index, QError *error)
{
    return deleteMediaItem(index, true, error);
}

// This form leaves the upload to its caller, so that several deletions can share one. The instance
// is not used: a deletion opens its own through runInTransaction.
bool QConfigDevicesController::deleteCurrentMediaItem(DatabaseInstance *, const QModelIndex &index, QError *error)
{
    return deleteMediaItem(index, false, error);
}

// The index must belong to the media model itself, not to a proxy over it. For another index, or a
// row without a media item, the result is true and nothing has been done.
bool QConfigDevicesController::deleteMediaItem(const QModelIndex &index, bool upload, QError *error)
{
    QStandardItemModel *media = m_guiModels ? m_guiModels->getMediaModel() : nullptr;
    if (!media || !index.isValid() || index.model() != media)
        return true;
    const QModelIndex first = index.siblingAtColumn(0);
    auto *item = dynamic_cast<QMediaStreamItem *>(media->itemFromIndex(first));
    if (!item)
        return true;
    // The helpers use the row only after their database work, and a persistent index still finds
    // it, or turns invalid, if rows have changed meanwhile.
    const QPersistentModelIndex row(first);
    bool result = true;
    // The shared pointers taken in these conditions keep the object alive while its helper runs.
    // Removing the row deletes the item, which could otherwise have held the last reference.
    if (const QSharedPointer<NamedStreamDevice> stream = item->getNamedStreamDevice())
        result = deleteStreamItem(stream, row, error);
    else if (const QSharedPointer<NamedDevice> device = item->getNamedDevice())
        result = deleteDeviceItem(device, row, error);
    else if (const QSharedPointer<NamedProgramDevice> program = item->getNamedProgramDevice())
        result = deleteProgramItem(program, row, error);
    // A failed deletion is not uploaded, and with upload false the caller has to do it.
    if (result && upload && DeletionSteps::isUserSession())
        result = uploadUserSessionConfiguration(error);
    return result;
}

// Takes a deleted stream out of whatever the dialog still holds in memory. It is called once the
// row is gone from the database; without a dialog controller there is nothing to do and the result
// is true.
bool QConfigDevicesController::purgeDeletedStream(uint32_t streamId, QError *error)
{
    if (!m_dialogController)
        return true;
    const int id = int(streamId);
    bool result = m_dialogController->purgeStreamFromMosaics(id, error);
    // The call stands to the left of && on purpose: each purge runs even if an earlier one failed.
    // Written as result && purge, the first failure would leave the stream in the cycles and
    // window groups.
    result = m_dialogController->purgeStreamFromCycles(id, error) && result;
    result = m_dialogController->purgeStreamFromWindowGroups(id, error) && result;
    m_dialogController->purgeStreamFromMapImages(id);
    return result;
}

// The database comes first: if that fails, the tree, the lists and the device actions stay as they
// were. After it there is no way back, so the remaining steps run one after the other to bring
// memory in line.
bool QConfigDevicesController::deleteStreamItem(const QSharedPointer<NamedStreamDevice> &stream,
                                                const QPersistentModelIndex &row, QError *error)
{
    const uint32_t id = stream->getId();
    // Null if the stream no longer has its device; then only the list removal is left out.
    const QSharedPointer<NamedDevice> owner = stream->getNamedDevice();
    if (!deleteStreamFromDatabase(int(id))) {
        *error = tr("Cannot delete stream device from the database.");
        return false;
    }
    DeletionSteps::removeStreamOverviews(stream, error);
    if (row.isValid())
        m_guiModels->getMediaModel()->removeRow(row.row(), row.parent());
    if (owner) {
        ModelLockGuard guard;
        owner->removeStreamById(id);
    }
    // An action identifier means a stream only together with the play-stream type. When stream 7
    // is deleted, an action of another type that also carries 7 stays.
    DeletionSteps::dropDeviceActions([id](const DeviceAction &action) {
        return action.getActionType() == DeviceAction::ActionPlayStream && uint32_t(action.getActionId()) == id;
    });
    return purgeDeletedStream(id, error);
}

// Deletes the device row, then its tree row and list entries, and then cleans up after its streams
// and programs one by one. The device lets go of them last, through releaseDeletedDevice.
bool QConfigDevicesController::deleteDeviceItem(const QSharedPointer<NamedDevice> &device,
                                                const QPersistentModelIndex &row, QError *error)
{
    const uint32_t id = device->getId();
    if (!deleteDeviceFromDatabase(int(id))) {
        *error = tr("Cannot delete device from the database.");
        return false;
    }
    if (row.isValid())
        m_guiModels->getMediaModel()->removeRow(row.row(), row.parent());
    DeletionSteps::removeProgramWideDevice(id);

    // The stream and program lists are copied, so the loops do not depend on the device's own
    // lists staying unchanged. The copies also keep the objects alive until the function returns.
    const QList<QSharedPointer<NamedStreamDevice>> streams =
        device->getStreams() ? QList<QSharedPointer<NamedStreamDevice>>(*device->getStreams())
                             : QList<QSharedPointer<NamedStreamDevice>>();
    const QList<QSharedPointer<NamedProgramDevice>> programs =
        device->getPrograms() ? QList<QSharedPointer<NamedProgramDevice>>(*device->getPrograms())
                              : QList<QSharedPointer<NamedProgramDevice>>();
    DeletionSteps::removeProgramWidePrograms(programs);
    QSet<int> streamIds;
    for (const QSharedPointer<NamedStreamDevice> &stream : streams)
        if (stream)
            streamIds.insert(int(stream->getId()));
    // An action goes if it names the device, or if it plays one of its streams whatever device it
    // names. The stream identifiers are gathered beforehand for this test.
    DeletionSteps::dropDeviceActions([id, &streamIds](const DeviceAction &action) {
        return action.getDeviceId() == int(id) ||
               (action.getActionType() == DeviceAction::ActionPlayStream && streamIds.contains(action.getActionId()));
    });

    bool result = true;
    for (const QSharedPointer<NamedStreamDevice> &stream : streams) {
        if (!stream)
            continue;
        DeletionSteps::removeStreamOverviews(stream, error);
        result = purgeDeletedStream(stream->getId(), error);
    }
    // The triggers took the programs' mosaic cells: memory follows, as for one deleted program.
    for (const QSharedPointer<NamedProgramDevice> &program : programs) {
        if (!program || !m_dialogController)
            continue;
        result = m_dialogController->purgeProgramFromMosaics(int(program->getId()), error) && result;
        m_dialogController->purgeProgramFromMapImages(int(program->getId()));
    }
    // Maps can refer to the device itself as well as to its streams and programs, so it is purged
    // under its own identifier too.
    if (m_dialogController)
        m_dialogController->purgeDeviceFromMapImages(int(id));
    DeletionSteps::releaseDeletedDevice(device);
    return result;
}

// As with a stream, the statement comes first, and a failure leaves the program in the tree and in
// the lists.
bool QConfigDevicesController::deleteProgramItem(const QSharedPointer<NamedProgramDevice> &program,
                                                 const QPersistentModelIndex &row, QError *error)
{
    const uint32_t id = program->getId();
    const QSharedPointer<NamedDevice> owner = program->getNamedDevice();
    if (!deleteProgramFromDatabase(int(id))) {
        *error = tr("Cannot delete device program from the database.");
        return false;
    }
    if (row.isValid())
        m_guiModels->getMediaModel()->removeRow(row.row(), row.parent());
    DeletionSteps::removeProgramWidePrograms({program});
    bool result = true;
    if (owner) {
        owner->removeProgramById(id);
        if (m_dialogController) {
            result = m_dialogController->purgeProgramFromMosaics(int(id), error);
            m_dialogController->purgeProgramFromMapImages(int(id));
        }
    }
    return result;
}

// Deletes the servers of the selected service first, in a transaction for each, and then the
// service itself. If one server fails, the service stays, while the servers already deleted are
// not brought back.
void QConfigDevicesController::deleteCurrentServiceItem()
{
    if (!m_view || !m_guiModels || !m_servicesProxyModel)
        return;
    // The null button text gives a dialog without a Cancel button, so the operator cannot stop the
    // deletion half way.
    QProgressDialog progress(tr("Importing devices and streams..."), QString(), 0, 100, m_view);
    // For a modal progress dialog setValue() also processes pending events, which lets the bar
    // repaint during the long loop.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    progress.show();
    QError error;

    const QItemSelectionModel *selection = m_view->importedServicesView()->selectionModel();
    const QModelIndexList selected = selection ? selection->selectedRows(0) : QModelIndexList();
    // Without a selection nothing is deleted and no error arises, so the form simply returns to
    // its add mode at the end.
    if (!selected.isEmpty()) {
        QStandardItemModel *services = m_guiModels->getServiceInfosModel();
        const QModelIndex serviceIndex = m_servicesProxyModel->mapToSource(selected.first()).siblingAtColumn(0);
        auto *serviceItem = dynamic_cast<QServiceInfosItem *>(services->itemFromIndex(serviceIndex));
        const QSharedPointer<ServiceInfos> service =
            serviceItem ? serviceItem->getServiceInfos() : QSharedPointer<ServiceInfos>();
        if (!service) {
            error = tr("Problem to find the current item.");
        } else {
            const uint32_t serviceId = service->getId();
            // Kept persistent because the service row is removed only after the servers are gone,
            // and rows of the list may have moved by then.
            const QPersistentModelIndex serviceRow(serviceIndex);
            const bool userSession = DeletionSteps::isUserSession();
            bool changed = false;
            // In a user session each deletion leaves the upload to the end: one for the whole service.
            const bool devicesDeleted = DeletionSteps::deleteServiceRows(
                m_guiModels->getMediaModel(), serviceId,
                [this, &error](const QModelIndex &row) { return deleteMediaItem(row, false, &error); },
                [&progress](int value) { progress.setValue(value); }, &changed);

            // The service row goes only once it is deleted for good: a failed
            // statement, begin or commit keeps it with its list row.
            bool deleted = false;
            DatabaseInstance instance(QString::fromLatin1(DeletionSteps::DeleteServiceInstance));
            DatabaseController *database = instance.getController();
            if (!database->open()) {
                error = tr("Cannot open the database.");
            } else {
                if (!database->transaction()) {
                    error = tr("Cannot update database.");
                } else {
                    // Starts from the outcome for the servers: if one failed, deleteService is
                    // skipped and the transaction ends through commit(false). In a user session
                    // the statement is skipped too, but a good commit still counts as deleted.
                    bool result = devicesDeleted;
                    if (result && !userSession) {
                        result = database->deleteService(serviceId);
                        if (!result)
                            error = tr("Cannot update database.");
                    }
                    const bool committed = database->commit(result);
                    if (result && !committed)
                        error = tr("Cannot update database.");
                    deleted = result && committed;
                }
                database->close();
            }
            instance.dispose();

            if (deleted) {
                if (serviceRow.isValid())
                    services->removeRow(serviceRow.row(), serviceRow.parent());
                if (const QSharedPointer<ServiceInfosList> &list = getServiceInfosList())
                    list->removeById(serviceId);
            }
            // Servers may have gone although the service stayed; their removal has to be uploaded
            // as well, hence the test of changed beside deleted.
            if (userSession && (deleted || changed))
                uploadUserSessionConfiguration(&error);
        }
    }

    // An error left by a picture overview that could not be removed counts here too, even though
    // the deletion itself went through.
    if (error.hasError())
        showErrorBox(error);
    else
        switchServiceModeAdd();
    progress.close();
}
