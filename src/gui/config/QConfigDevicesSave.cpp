// "Save" of the form shown for the devices tree's current row: a device (its
// row and properties), a stream, or a generic-stream device with its stream.
#include "gui/config/QConfigDevicesController.h"

#include "app/paths/ProgramObjects.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/model/Device.h"
#include "devices/server/ModelController.h"
#include "gui/config/views/QConfigDevices.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/QDeviceSortFilterProxyModel.h"
#include "gui/models/QMediaStreamItem.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "services/workers/SessionWorkers.h"
#include "support/QError.h"
#include "support/QWorkerThread.h"

#include <QTreeView>

// The form is read into a clone, and the shown device takes the clone's values only after the
// commit. A refused form or a failed write therefore leaves the shown device as it was.
bool QConfigDevicesController::saveDevicePart(DatabaseInstance &instance, const QSharedPointer<NamedDevice> &device,
                                              bool userSession, QError *error)
{
    const QSharedPointer<NamedDevice> copy = device->clone();
    const bool valid = validateDeviceForm(copy, error);
    setSaveProgress(userSession, 20);
    if (!valid)
        return false;
    // A stored device keeps its category and product: the driver made from the
    // form takes over what the one it replaces knows of the device.
    if (copy->getDevice() && device->getDevice())
        copy->setDeviceProperties(device->getDeviceProperties());

    DatabaseController *database = instance.getController();
    if (!database->open()) {
        *error = tr("Cannot open the database.");
        return false;
    }
    // A transaction that cannot start does not return here: it falls through to the close() that
    // also ends the successful path.
    bool result = database->transaction();
    if (!result) {
        *error = tr("Cannot update database.");
    } else {
        // In a user session no row is written and the transaction stays empty. The device in
        // memory is still updated, and saveDeviceForm() uploads the configuration afterwards.
        if (userSession) {
            setSaveProgress(userSession, 50);
        } else {
            QSharedPointer<NamedDevice> row = copy;
            // The row and its properties share one transaction. If saveDevice() fails, the
            // properties are not attempted and commit() is told of the failure.
            result = database->saveDevice(row, false) &&
                     database->saveDeviceProperties(device->getId(), copy->getDeviceProperties());
            if (!result)
                *error = tr("Cannot update device in database.");
        }
        // commit() is called after success and failure alike. Its own refusal is reported only if
        // the writes had worked, so it does not replace their more precise message.
        if (!database->commit(result) && result) {
            *error = tr("Cannot update database.");
            result = false;
        }
        if (result) {
            {
                // The guard covers just the copy. The signal below is sent after its scope ends,
                // so directly connected slots do not run under the lock.
                ModelLockGuard guard;
                device->copyFrom(copy);
            }
            emit device->dataChanged();
        }
    }
    database->close();
    return result;
}

// Same clone, commit, copy sequence as saveDevicePart(). With addressOnly the stream form is not
// validated, because the row shown was a device.
bool QConfigDevicesController::saveStreamPart(DatabaseInstance &instance,
                                              const QSharedPointer<NamedStreamDevice> &stream, bool userSession,
                                              bool addressOnly, QError *error)
{
    const QSharedPointer<NamedStreamDevice> copy = stream->clone();
    const QSharedPointer<NamedDevice> owner = stream->getNamedDevice();
    // A device row never fills the stream form: the stream keeps its stored
    // name, channel, transport and the rest, and takes only the device's URL.
    bool result = true;
    if (addressOnly)
        readGenericStreamUrl(copy);
    else
        result = validateStreamForm(copy, error);
    setSaveProgress(userSession, 60);
    if (!result)
        return false;
    DatabaseController *database = instance.getController();
    if (!database->open()) {
        *error = tr("Cannot open the database.");
        return false;
    }
    result = database->transaction();
    if (!result) {
        *error = tr("Cannot update database.");
    } else {
        if (userSession) {
            // Id 0 marks a stream that has none yet. No database row supplies one in a user
            // session, so it is computed here and reaches the shown stream through copyFrom().
            if (copy->getId() == 0)
                copy->setId(largestStreamIdPlusOne());
            setSaveProgress(userSession, 70);
        } else {
            QSharedPointer<NamedStreamDevice> row = copy;
            // A stream without an owning device is stored under owner id 0.
            result = database->saveStream(owner ? owner->getId() : 0, row, false);
            if (!result)
                *error = tr("Cannot update stream device in database.");
        }
        if (!database->commit(result) && result) {
            *error = tr("Cannot update database.");
            result = false;
        }
        if (result) {
            {
                ModelLockGuard guard;
                stream->copyFrom(copy);
            }
            emit stream->dataChanged();
        }
    }
    database->close();
    return result;
}

// Saves the device first, then its stream, then uploads both together in a user session. The
// form's modified mark is cleared only at the end, so after an error it still counts as unsaved.
void QConfigDevicesController::saveDeviceForm()
{
    if (!m_view || !m_guiModels || !m_devicesProxyModel)
        return;
    QError error;
    const QModelIndex current = m_view->devicesView()->currentIndex();
    // An index that does not belong to the proxy becomes an invalid one and ends in the "current
    // item" error below.
    const QModelIndex source = current.isValid() && current.model() == m_devicesProxyModel
                                   ? m_devicesProxyModel->mapToSource(current)
                                   : QModelIndex();
    const bool userSession = !getUserSessionServiceController().isNull();
    setSaveProgress(userSession, 10);
    DatabaseInstance instance(QStringLiteral("config_savedevice"));
    QStandardItemModel *media = m_guiModels->getMediaModel();
    auto *item =
        source.isValid() ? dynamic_cast<QMediaStreamItem *>(media->itemFromIndex(source.siblingAtColumn(0))) : nullptr;
    bool result = false;
    if (!item) {
        error = tr("Problem to find the current item.");
    } else {
        const QSharedPointer<NamedDevice> device = item->getNamedDevice();
        QSharedPointer<NamedStreamDevice> stream = item->getNamedStreamDevice();
        if (!device && !stream) {
            // A program row: nothing to store.
            result = true;
        }
        if (device) {
            // For a category 3 device the first stream is saved too, but only once the device
            // itself was stored. An empty stream list simply leaves nothing more to save.
            result = saveDevicePart(instance, device, userSession, &error);
            if (result && device->getCategory() == 3 && device->getStreams() && !device->getStreams()->isEmpty())
                stream = device->getStreams()->first();
        }
        // The fourth argument is true when the row has a device: the stream then takes the URL
        // alone instead of the stream form's fields.
        if (stream)
            result = saveStreamPart(instance, stream, userSession, !device.isNull(), &error);
        // Done once after both parts, so the server receives a configuration in which device and
        // stream agree.
        if (userSession && result && (device || stream))
            result = uploadUserSessionConfiguration(&error);
    }
    setSaveProgress(userSession, 100);

    if (error.hasError()) {
        showErrorBox(error);
        return;
    }
    if (!result) {
        // Nothing was stored and nobody said why: never a silent success.
        error = tr("Cannot update database.");
        showErrorBox(error);
        return;
    }
    m_view->setFormModified(false);
    // A changed name can change the row's place. Sorting moves rows, so it comes after the last
    // use of the indexes above.
    media->sort(0, Qt::AscendingOrder);
}
