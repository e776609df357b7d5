// "Create" on the wizard's stream form: a new device with its first stream,
// a recording server with its imported streams and mosaic, or a new stream
// of a stored device; and the shared reload of a device's information.
#include "gui/config/QConfigDevicesController.h"

#include "app/controller/ApplicationController.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "app/texts/TsHelper.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/server/ModelController.h"
#include "gui/config/QConfigDialogController.h"
#include "gui/config/QPeerTrustQuestion.h"
#include "gui/config/views/QConfigDevices.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/GUIModelController.h"
#include "gui/models/QDeviceSortFilterProxyModel.h"
#include "gui/models/QMediaStreamItem.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "services/workers/SessionWorkers.h"
#include "support/QError.h"
#include "support/QWorkerThread.h"

#include <QMessageBox>
#include <QPersistentModelIndex>
#include <QProgressBar>
#include <QTreeView>

namespace
{

constexpr int32_t AllPropertiesSections = 0x7FF7;

// Categories whose new device or added stream gets a stream row.
bool storesStreamRow(int category, bool addingStream)
{
    // A new category 1 device has no stream to write here: saveNewDeviceForm reads none for it,
    // and its streams can come from the import that follows. A stream added to a stored one does
    // get a row. Categories that reach the default, such as 5 and 7, make storeNewDevice skip
    // saveStream.
    switch (category) {
    case 1:
        return addingStream;
    case 2:
    case 3:
    case 4:
    case 6:
    case 8:
        return true;
    default:
        return false;
    }
}

// Video is what remains when neither the audio nor the I/O port choice is checked, so the function
// yields a type even for a form with nothing checked.
int streamTypeOfChoice(const QConfigDevices *view)
{
    if (view->isAudioStreamChecked())
        return NamedStreamDevice::TypeAudio;
    if (view->isIoPortStreamChecked())
        return NamedStreamDevice::TypeIOPort;
    return NamedStreamDevice::TypeVideo;
}

} // namespace

// Values under 100 show the bar and 100 hides it, so a way out of saveNewDeviceForm after its
// first progress step has to end with 100, or the bar stays on screen. Outside a user session, or
// without a view, the call does nothing.
void QConfigDevicesController::setSaveProgress(bool userSession, int value)
{
    if (!userSession || !m_view)
        return;
    QProgressBar *bar = m_view->saveProgressBar();
    bar->setRange(0, 100);
    bar->setFormat(tr("Configuration saving..."));
    bar->setValue(value);
    bar->setVisible(value < 100);
}

// The writes of a new device (or of a stream added to a stored one), in one
// transaction, which gives the objects their new identifiers; the live lists
// and the tree take the new objects only once it is committed. In a user session nothing is written and the new objects
// take the next identifiers of their lists.
bool QConfigDevicesController::storeNewDevice(DatabaseInstance &instance, QSharedPointer<NamedDevice> &device,
                                              QSharedPointer<NamedStreamDevice> &stream, bool addingStream,
                                              bool userSession, QError *error)
{
    bool stored = false;
    DatabaseController *database = instance.getController();
    // Decided once, from the category and from whether the device is already stored. A null
    // stream, as with a new category 1 device, means that no stream row is written.
    const bool streamRow = stream && storesStreamRow(device->getCategory(), addingStream);
    if (!database->open()) {
        *error = tr("Cannot open the database.");
    } else {
        // A user session goes through this transaction too, with no statement in it, so a database
        // that cannot be opened or committed fails the save in both modes.
        if (!database->transaction()) {
            *error = tr("Cannot update database.");
        } else {
            bool result = true;
            if (userSession) {
                if (!addingStream) {
                    const QSharedPointer<NamedDeviceList> &devices = getNamedDeviceList();
                    // With 12 as the largest identifier in the list the new device takes 13;
                    // without a list it takes 1.
                    device->setId(devices ? devices->getMaxId() + 1 : 1);
                }
                // 0 marks a stream that has no identifier yet; one already set is kept.
                if (stream && stream->getId() == 0)
                    stream->setId(largestStreamIdPlusOne());
                setSaveProgress(userSession, 30);
            } else {
                if (!addingStream) {
                    // The order matters: the properties, and the stream row below, are written
                    // under the identifier the device has once saveDevice has run. A failure there
                    // skips both of them.
                    result = database->saveDevice(device, false) &&
                             database->saveDeviceProperties(device->getId(), device->getDeviceProperties());
                    if (!result)
                        *error = tr("Cannot add device in database.");
                }
                if (result && streamRow) {
                    result = database->saveStream(device->getId(), stream, false);
                    if (!result)
                        *error = tr("Cannot add stream device in database.");
                }
            }
            // commit() is called after a failed statement as well, with false, to end the
            // transaction without its writes. The second test keeps that statement's message: a
            // commit error is reported only when the writes themselves had succeeded.
            if (!database->commit(result) && result) {
                *error = tr("Cannot update database.");
                result = false;
            }
            stored = result;
        }
        database->close();
    }
    return stored;
}

// The committed objects join the program-wide list, the device's streams and
// the media model; deviceItem and streamItem are set to their rows (null when none).
void QConfigDevicesController::insertNewDeviceRows(const QSharedPointer<NamedDevice> &device,
                                                   const QSharedPointer<NamedStreamDevice> &stream, bool addingStream,
                                                   const QPersistentModelIndex &deviceIndex,
                                                   QMediaStreamItem *&deviceItem, QMediaStreamItem *&streamItem)
{
    deviceItem = nullptr;
    streamItem = nullptr;
    if (!addingStream) {
        ApplicationController::appendProgramDevice(device);
        deviceItem = new QMediaStreamItem(device);
        // The model owns the item from here on and deletes it with its row.
        m_guiModels->getMediaModel()->appendRow(QList<QStandardItem *>{deviceItem});
    } else {
        // The index was taken before the save and follows the row if it has moved. If the row is
        // gone, itemFromIndex() gives null, and then neither the tree nor the device's list takes
        // the stream.
        deviceItem = dynamic_cast<QMediaStreamItem *>(m_guiModels->getMediaModel()->itemFromIndex(deviceIndex));
    }
    if (stream && deviceItem) {
        streamItem = new QMediaStreamItem(stream);
        deviceItem->insertRow(deviceItem->rowCount(), streamItem);
        // The device's stream list is changed under the model lock, as in deleteStreamItem. The
        // guard starts after insertRow(), whose signals can run view code, and is held just for
        // the list change.
        ModelLockGuard guard;
        device->addStream(stream);
    }
}

// Reads and checks the form, stores the objects through storeNewDevice, and shows them with
// insertNewDeviceRows. A new device then has its information loaded and, for category 1, may get a
// mosaic. A failure up to the commit leaves the lists and the tree untouched; a later one is
// reported, but the stored device stays.
void QConfigDevicesController::saveNewDeviceForm()
{
    if (!m_view || !m_guiModels)
        return;
    QError error;
    const bool userSession = !getUserSessionServiceController().isNull();
    setSaveProgress(userSession, 10);
    const bool addingStream = m_view->isAddingStream();
    m_view->setAddEnabled(false);
    DatabaseInstance instance(QStringLiteral("config_savenewdevice"));
    QStandardItemModel *media = m_guiModels->getMediaModel();

    QSharedPointer<NamedDevice> device;
    QPersistentModelIndex deviceIndex;
    if (addingStream) {
        device = currentTreeDevice();
        if (!device) {
            setSaveProgress(userSession, 100);
            return;
        }
        // The tree shows the proxy model while rows are inserted in the source model, and the item
        // sits in column 0 whichever column is current.
        deviceIndex = m_devicesProxyModel->mapToSource(m_view->devicesView()->currentIndex().siblingAtColumn(0));
    } else {
        device = NamedDevice::create();
    }

    bool valid = true;
    QSharedPointer<NamedStreamDevice> stream;
    if (!addingStream) {
        valid = validateDeviceForm(device, &error);
        // The stream form offers what the wizard downloaded for this device
        // (its profiles, say): the stream is read against the same information.
        if (valid && m_formPropertiesKey == formPropertiesKeyOf(device))
            device->setDeviceProperties(m_formProperties);
    }
    // The stream page is read unless the device is a new one of category 1. After a failed device
    // check it is skipped, which keeps the error of that check.
    if (valid && (addingStream || device->getCategory() != 1)) {
        stream = NamedStreamDevice::create(device);
        stream->setType(streamTypeOfChoice(m_view));
        valid = validateStreamForm(stream, &error);
    }
    setSaveProgress(userSession, 20);
    if (!valid) {
        setSaveProgress(userSession, 100);
        showErrorBox(error);
        return;
    }
    if (!addingStream)
        giveFormProperties(device);

    // The writes, in one transaction; the live lists and the tree take the
    // new objects only once it is committed.
    const bool stored = storeNewDevice(instance, device, stream, addingStream, userSession, &error);
    setSaveProgress(userSession, 50);

    if (!stored) {
        // Nothing of the rolled-back insert stays behind: the database gives its identifiers again.
        if (!addingStream)
            device->setId(0);
        if (stream && !userSession)
            stream->setId(0);
        setSaveProgress(userSession, 100);
        showErrorBox(error);
        return;
    }

    QMediaStreamItem *deviceItem = nullptr;
    QMediaStreamItem *streamItem = nullptr;
    insertNewDeviceRows(device, stream, addingStream, deviceIndex, deviceItem, streamItem);

    bool result = true;
    // This has to follow the commit and the insertion: the load works on a row of the model and
    // saves the properties under the device's stored identifier.
    if (!addingStream && deviceItem) {
        const QModelIndex modelIndex = deviceItem->index();
        result = loadDeviceInformations(&instance, deviceItem, m_devicesProxyModel->mapFromSource(modelIndex),
                                        modelIndex, 0, m_view->isImportServerStreamsChecked(), &error);
    }

    QStandardItem *selected = streamItem ? static_cast<QStandardItem *>(streamItem) : deviceItem;
    if (selected) {
        // Mapped only now, because the load sorts the device's children and an index taken at
        // insertion could point to another row.
        const QModelIndex treeIndex = m_devicesProxyModel->mapFromSource(selected->index());
        m_view->devicesView()->setCurrentIndex(treeIndex);
    }
    setSaveProgress(userSession, 60);

    // The mosaic is built from the streams the device holds at this point, so it comes after the
    // import and is left out when the load failed.
    if (result && !addingStream && device->getCategory() == 1 && m_view->isCreateImportMosaicChecked())
        result = createServerMosaic(instance, device, userSession, &error);
    setSaveProgress(userSession, 70);

    if (result) {
        resetFormCache();
        // One upload at the end carries the device, its streams and the mosaic together; before it
        // they exist only in memory.
        if (userSession)
            uploadUserSessionConfiguration(&error);
    }
    setSaveProgress(userSession, 100);

    if (error.hasError()) {
        showErrorBox(error);
        return;
    }
    m_view->setFormModified(false);
    // Sorting waits until the rows are in, since appendRow() put the device and the mosaic at the
    // end.
    media->sort(0, Qt::AscendingOrder);
}

// Makes one mosaic of the device's video streams, or an empty one if the device has no stream
// list. The list in memory, the media model and the dialog's selection change only after the
// commit, so a false result leaves them as they were.
bool QConfigDevicesController::createServerMosaic(DatabaseInstance &instance, const QSharedPointer<NamedDevice> &device,
                                                  bool userSession, QError *error)
{
    QSharedPointer<MosaicMedia> mosaic = MosaicMedia::create();
    mosaic->setName(TsHelper::getDeviceTitle(device, 4));
    mosaic->setStreams(device->getStreams() ? device->getStreams()->getByType(NamedStreamDevice::TypeVideo)
                                            : NamedStreamDeviceList::create());

    DatabaseController *database = instance.getController();
    if (!database->open()) {
        *error = tr("Cannot open the database.");
        return false;
    }
    if (!database->transaction()) {
        database->close();
        *error = tr("Cannot update database.");
        return false;
    }
    bool result = true;
    // Held by reference because the list may be created further down: the assignment must reach
    // the program-wide pointer and not a local copy.
    QSharedPointer<MosaicMediaList> &mosaics = getMosaicMediaList();
    if (userSession) {
        mosaic->setId(mosaics ? mosaics->getMaxId() + 1 : 1);
    } else {
        // The mosaic row goes first, as its items belong to it; if it fails, the items are not
        // tried.
        result = database->saveMosaic(mosaic, false) && database->saveMosaicItems(mosaic);
        if (!result)
            *error = tr("Cannot add mosaic in database.");
    }
    if (!database->commit(result) && result) {
        *error = tr("Cannot update database.");
        result = false;
    }
    database->close();
    if (!result)
        return false;

    if (!mosaics)
        mosaics = MosaicMediaList::create();
    mosaics->append(mosaic);
    QStandardItemModel *media = m_guiModels->getMediaModel();
    auto *item = new QMediaStreamItem(mosaic);
    media->appendRow(QList<QStandardItem *>{item});
    if (m_dialogController)
        m_dialogController->selectMosaic(item->index());
    return true;
}

// Updates the device's properties, saves them, imports streams and programs if asked, and
// refreshes the row. A failed update or save returns before anything is imported. The save is left
// out in a user session or when instance is null.
bool QConfigDevicesController::loadDeviceInformations(DatabaseInstance *instance, QMediaStreamItem *item,
                                                      const QModelIndex &treeIndex, const QModelIndex &modelIndex,
                                                      int loadFlags, bool import, QError *error)
{
    // Qt 6 has no flush of pending window-system requests: nothing to process here.
    if (!item) {
        *error = tr("Problem to find the current item.");
        return false;
    }
    const QSharedPointer<NamedDevice> device = item->getNamedDevice();
    if (!device) {
        *error = tr("Invalid selected item.");
        return false;
    }
    const QList<QUrl> peers =
        device->getDevice() ? QPeerTrustQuestion::deviceUrls(*device->getDevice()) : QList<QUrl>();
    if (!QPeerTrustQuestion::runTrustedStep(m_view, peers, error, [&] {
            return ApplicationController::updateDeviceProperties(
                device, TkDevice::DevicePropertiesLoadOptions(AllPropertiesSections, loadFlags), *error);
        }))
        return false;
    if (getUserSessionServiceController().isNull() && instance &&
        !ApplicationController::saveDeviceProperties(*instance, device, *error))
        return false;
    bool result = true;
    if (import) {
        // A deleted stream may take a mosaic, cycle or window group row with it,
        // and those rows sort above the devices: each step reads the row again.
        const QPersistentModelIndex heldTree(treeIndex);
        const QPersistentModelIndex heldRow(modelIndex);
        // Only category 1 has something to import here, and the programs are tried only after the
        // streams came in. For another category the flag just expands the row.
        if (device->getCategory() == 1) {
            result = importDeviceStreams(instance, item, heldRow, error) &&
                     importDevicePrograms(instance, item, heldRow, error);
        }
        if (heldTree.isValid())
            m_view->devicesView()->expand(heldTree);
    }
    // Also reached after a failed import, so that the row and its children reflect what the device
    // holds by then.
    item->updateItemDisplay();
    item->sortChildren(0, Qt::AscendingOrder);
    return result;
}
