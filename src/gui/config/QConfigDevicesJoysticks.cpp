#include "gui/config/QConfigDevicesController.h"

#include "app/controller/ApplicationController.h"
#include "app/events/JoystickEvents.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/model/Device.h"
#include "devices/server/ModelController.h"
#include "gui/config/views/QConfigDevices.h"
#include "gui/main/views/GUIEventFilterFunctions.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/QDeviceSortFilterProxyModel.h"
#include "gui/models/QHotKeyModel.h"
#include "gui/models/QJoystickListProxyModel.h"
#include "gui/models/QMediaStreamItem.h"
#include "gui/models/QNamedDeviceItem.h"
#include "model/DeviceAction.h"
#include "model/NamedDevice.h"
#include "services/workers/DeviceWorkers.h"
#include "services/workers/SessionWorkers.h"
#include "support/QError.h"
#include "support/QWorkerThread.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QTreeView>

// Joysticks: the discovered list, the button hot keys and their capture.

namespace
{

// A selected joystick's properties: the general section, read again from the device.
constexpr int32_t JoystickPropertiesSections = 1;

// The action of a hot-key row; null when the row holds none.
QSharedPointer<DeviceAction> joystickRowAction(QHotKeyModel *model, int row)
{
    auto *cell = row >= 0 ? dynamic_cast<QHotKeyItem *>(model->item(row, 0)) : nullptr;
    return cell ? cell->getDeviceAction() : QSharedPointer<DeviceAction>();
}

int largestDeviceActionId()
{
    int largest = 0;
    if (const QSharedPointer<DeviceActionList> &actions = getDeviceActionList()) {
        for (const QSharedPointer<DeviceAction> &action : *actions)
            if (action)
                largest = qMax(largest, action->getId());
    }
    return largest;
}

} // namespace

bool QConfigDevicesController::eventFilter(QObject *watched, QEvent *event)
{
    // Every event of the program passes here: the type is tested first.
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
        if (m_view && watched == m_view->joystickHotKeysView()->viewport())
            hotKeysViewMouseEvent(event);
    } else if (type == QEvent::Type(QUserEvent::Joystick)) {
        const auto *joystick = dynamic_cast<const QJoystickEvent *>(event);
        if (m_joystickCaptureActive && m_view && joystick && joystick->kind == QJoystickEvent::Button &&
            !joystick->pressed)
            joystickButtonReleased(*joystick);
    }
    return false;
}

void QConfigDevicesController::endJoystickHighlight()
{
    m_deviceActionsHold.release();
    m_hotKeysModel->clearHighlights();
    if (QItemSelectionModel *selection = m_view->joystickHotKeysView()->selectionModel())
        selection->clearSelection();
}

void QConfigDevicesController::hotKeysViewMouseEvent(QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        m_joystickCaptureActive = false;
        endJoystickHighlight();
        return;
    }
    m_joystickCaptureActive = true;
    QTreeView *view = m_view->joystickHotKeysView();
    const QModelIndex index = view->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
    if (index.isValid() && index.column() == m_hotKeysProxyModel->getKeyColumn()) {
        m_deviceActionsHold.hold();
        m_hotKeysModel->highlightCell(m_hotKeysProxyModel->mapToSource(index));
    } else {
        endJoystickHighlight();
    }
}

// A button released during a capture goes into the current row, when it is of
// the selected joystick and no other row uses it; the capture stays on.
void QConfigDevicesController::joystickButtonReleased(const QJoystickEvent &event)
{
    const QModelIndex current = m_view->joystickHotKeysView()->currentIndex();
    const int row = current.isValid() ? m_hotKeysProxyModel->mapToSource(current).row() : -1;
    const QString button = QString::number(event.button);
    if (m_hotKeysModel->isEventIdUsed(button, row))
        return;

    const QSharedPointer<NamedDevice> joystick = getSelectedJoystick();
    const QSharedPointer<DeviceAction> action = joystickRowAction(m_hotKeysModel, row);
    if (action && joystick && joystick->getDevice() && joystick->getDevice()->accessInput() == event.deviceName) {
        action->setEventType(DeviceAction::EventTypeTrigger);
        action->setEventId(button);
        action->updateKeySequence();
        emit m_hotKeysModel->dataChanged(m_hotKeysModel->index(row, 0),
                                         m_hotKeysModel->index(row, m_hotKeysModel->columnCount() - 1));
    }
    endJoystickHighlight();
}

QSharedPointer<NamedDevice> QConfigDevicesController::getSelectedJoystick() const
{
    if (!m_view)
        return {};
    const QModelIndex current = m_view->joystickListView()->currentIndex();
    if (!current.isValid())
        return {};
    const QModelIndex source = m_joysticksProxyModel->mapToSource(current);
    auto *item = dynamic_cast<QNamedDeviceItem *>(m_joysticksModel.item(source.row(), 0));
    return item ? item->getNamedDevice() : QSharedPointer<NamedDevice>();
}

void QConfigDevicesController::loadJoystickHotKeys(bool load)
{
    m_hotKeysModel->removeRows(0, m_hotKeysModel->rowCount());
    if (!load)
        return;
    const QSharedPointer<NamedDevice> device = currentTreeDevice();
    const QSharedPointer<DeviceActionList> &actions = getDeviceActionList();
    if (!device || !actions)
        return;
    for (const QSharedPointer<DeviceAction> &action : *actions) {
        if (action && action->getDeviceId() == int(device->getId()))
            m_hotKeysModel->appendHotKeyRow(new QHotKeyItem(action->clone()));
    }
}

void QConfigDevicesController::discoveredJoystickSelected(const QModelIndex &, const QModelIndex &)
{
    const QSharedPointer<NamedDevice> joystick = getSelectedJoystick();
    if (!joystick)
        return;
    resetFormCache();
    // A failed read is silent: the cache holds what the driver then holds.
    QError ignored;
    ApplicationController::updateDeviceProperties(
        joystick,
        TkDevice::DevicePropertiesLoadOptions(JoystickPropertiesSections,
                                              TkDevice::DevicePropertiesLoadOptions::FlagReload),
        ignored);
    m_formProperties = joystick->getDeviceProperties();
    m_formPropertiesKey = formPropertiesKeyOf(joystick);
    loadJoystickHotKeys(true);
    m_view->setAddHotKeyEnabled(true);
    m_view->notifyFormChanged();
}

void QConfigDevicesController::updateJoystickList()
{
    if (!m_view)
        return;
    m_joysticksModel.removeRows(0, m_joysticksModel.rowCount());
    m_view->setAddHotKeyEnabled(false);

    auto *progress = new QProgressDialog(tr("Retrieving connected joysticks..."), QString(), 0, 0, m_view);
    progress->setCancelButton(nullptr);
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(0);
    progress->setValue(0);
    progress->show();
    const QSharedPointer<NamedDeviceList> joysticks = NamedDeviceList::create();
    QError error;
    JoystickDeviceDiscoveryWorker worker(&error, joysticks);
    QWorkerThread::execWorker(&worker, true);
    progress->close();
    delete progress;

    if (worker.status()) {
        for (const QSharedPointer<NamedDevice> &joystick : *joysticks)
            m_joysticksModel.appendRow(new QNamedDeviceItem(joystick));
    } else if (error.hasError()) {
        QMessageBox box(QMessageBox::Critical, tr("Error!"), error.message(), QMessageBox::Ok, m_view);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

// Every matching row is made current in turn: the last one stays.
void QConfigDevicesController::selectDiscoveredJoystick(const QSharedPointer<NamedDevice> &device)
{
    if (!m_view || !device || !device->getDevice())
        return;
    const TkDevice::Device &wanted = *device->getDevice();
    for (int row = 0; row < m_joysticksModel.rowCount(); ++row) {
        auto *item = dynamic_cast<QNamedDeviceItem *>(m_joysticksModel.item(row, 0));
        const QSharedPointer<TkDevice::Device> driver =
            item && item->getNamedDevice() ? item->getNamedDevice()->getDevice() : nullptr;
        if (!driver || driver->accessInput() != wanted.accessInput() ||
            qstrcmp(driver->brandName(), wanted.brandName()) != 0)
            continue;
        m_view->joystickListView()->setCurrentIndex(m_joysticksProxyModel->mapFromSource(item->index()));
        m_view->setAddHotKeyEnabled(true);
    }
}

void QConfigDevicesController::addJoystickHotKey()
{
    m_hotKeysModel->appendHotKeyRow(new QHotKeyItem(DeviceAction::create()));
    m_view->notifyFormChanged();
}

void QConfigDevicesController::removeJoystickHotKey()
{
    const QModelIndex source = m_hotKeysProxyModel->mapToSource(m_view->joystickHotKeysView()->currentIndex());
    if (source.isValid())
        m_hotKeysModel->removeRow(source.row(), source.parent());
    if (m_hotKeysModel->rowCount() == 0)
        m_view->setRemoveHotKeyEnabled(false);
    m_view->notifyFormChanged();
}

void QConfigDevicesController::joystickHotKeyTreeViewClicked(const QModelIndex &index)
{
    QTreeView *view = m_view->joystickHotKeysView();
    if (index.column() != m_hotKeysProxyModel->getKeyColumn())
        view->edit(index);
    if (view->currentIndex().isValid())
        m_view->setRemoveHotKeyEnabled(true);
    m_view->notifyFormChanged();
}

// The joystick's row, properties and hot keys in one transaction; *actions
// receives the program-wide action list as it is once committed. In a user
// session nothing is written and new objects take the next identifiers of
// their lists. The device and the table's actions are the caller's copies.
bool QConfigDevicesController::storeJoystick(const QSharedPointer<NamedDevice> &device, bool isNew, bool userSession,
                                             QSharedPointer<DeviceActionList> *actions, QError *error)
{
    DatabaseInstance instance(QStringLiteral("config_savenewjoystick"));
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
    if (userSession) {
        if (isNew) {
            const QSharedPointer<NamedDeviceList> &devices = getNamedDeviceList();
            device->setId(devices ? devices->getMaxId() + 1 : 1);
        }
    } else {
        QSharedPointer<NamedDevice> row = device;
        result = database->saveDevice(row, false) &&
                 database->saveDeviceProperties(device->getId(), device->getDeviceProperties());
        if (!result)
            *error = tr("Cannot add device in database.");
    }
    setSaveProgress(userSession, 30);

    const QSharedPointer<DeviceActionList> updated = DeviceActionList::create();
    int nextActionId = largestDeviceActionId() + 1;
    for (int row = 0; result && row < m_hotKeysModel->rowCount(); ++row) {
        QSharedPointer<DeviceAction> action = joystickRowAction(m_hotKeysModel, row);
        if (!action)
            continue;
        action = action->clone();
        action->setDeviceId(int(device->getId()));
        if (userSession) {
            if (action->getId() == DeviceAction::NoId)
                action->setId(nextActionId++);
        } else if (!database->saveDeviceAction(action, false)) {
            *error = tr("Cannot update hot keys in database.");
            result = false;
            break;
        }
        updated->append(action);
    }
    if (result) {
        if (const QSharedPointer<DeviceActionList> &live = getDeviceActionList()) {
            for (const QSharedPointer<DeviceAction> &action : *live) {
                if (!action)
                    continue;
                if (action->getDeviceId() != int(device->getId()) || updated->containsId(action->getId())) {
                    if (!updated->containsId(action->getId()))
                        updated->append(action);
                } else if (!userSession && !database->deleteDeviceAction(action->getId())) {
                    *error = tr("Cannot update hot keys in database.");
                    result = false;
                    break;
                }
            }
        }
    }
    if (!database->commit(result) && result) {
        *error = tr("Cannot update database.");
        result = false;
    }
    database->close();
    if (result)
        *actions = updated;
    return result;
}

void QConfigDevicesController::saveJoystickForm(bool isNew)
{
    if (!m_view || !m_guiModels)
        return;
    QError error;
    const bool userSession = !getUserSessionServiceController().isNull();
    const QSharedPointer<NamedDevice> selected = getSelectedJoystick();
    QSharedPointer<NamedDevice> stored = isNew ? QSharedPointer<NamedDevice>() : currentTreeDevice();
    QModelIndex storedRow;
    if (stored)
        storedRow = m_devicesProxyModel->mapToSource(m_view->devicesView()->currentIndex().siblingAtColumn(0));

    const QString name = m_view->joystickName().trimmed();
    if (name.isEmpty()) {
        error = tr("The field name is mandatory");
    } else if (!m_view->joystickListView()->currentIndex().isValid()) {
        error = tr("You must select a joystick in a list");
    } else {
        for (int row = 0; row < m_hotKeysModel->rowCount(); ++row) {
            if (!DeviceAction::isComplete(joystickRowAction(m_hotKeysModel, row))) {
                error = tr("Error on hot keys: some values are incomplete or incorrect.");
                break;
            }
        }
    }
    if (error.hasError()) {
        showErrorBox(error);
        return;
    }

    // The device as it is to be stored: a copy, so that the live object takes
    // the new driver and name only once they are committed.
    QSharedPointer<NamedDevice> device;
    if (isNew)
        device = selected ? selected->clone() : QSharedPointer<NamedDevice>();
    else if (stored)
        device = stored->clone();
    if (device && !isNew && selected && selected->getDevice())
        device->setDevice(selected->getDevice());
    if (!device || !device->getDevice())
        return;
    device->setName(name);

    setSaveProgress(userSession, 10);
    QSharedPointer<DeviceActionList> actions;
    bool result = storeJoystick(device, isNew, userSession, &actions, &error);
    setSaveProgress(userSession, 50);

    QStandardItemModel *media = m_guiModels->getMediaModel();
    if (result) {
        if (isNew) {
            ApplicationController::appendProgramDevice(device);
        } else {
            stored->copyFrom(device);
            device = stored;
            emit device->dataChanged();
        }
        setDeviceActionList(actions);
        // The table's rows are the stored actions now: a later save updates them.
        for (int row = 0; row < m_hotKeysModel->rowCount() && row < actions->size(); ++row) {
            if (const QSharedPointer<DeviceAction> action = joystickRowAction(m_hotKeysModel, row)) {
                action->setId(actions->at(row)->getId());
                action->setDeviceId(actions->at(row)->getDeviceId());
            }
        }

        if (storedRow.isValid())
            media->removeRow(storedRow.row(), storedRow.parent());
        auto *item = new QMediaStreamItem(device);
        media->appendRow(QList<QStandardItem *>{item});
        m_view->devicesView()->setCurrentIndex(m_devicesProxyModel->mapFromSource(item->index()));

        if (userSession)
            uploadUserSessionConfiguration(&error);
    }
    setSaveProgress(userSession, 100);

    if (error.hasError()) {
        showErrorBox(error);
        return;
    }
    if (!isNew)
        m_view->setFormModified(false);
    media->sort(0, Qt::AscendingOrder);
}

void QConfigDevicesController::saveJoystickForm()
{
    saveJoystickForm(true);
}
