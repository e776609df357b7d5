// The media item manager's update of the control bar and PTZ panel from the
// main grid's current cell, and the device operations addressed by stream.

#include "gui/media/QMediaItemManager.h"

#include "app/controller/ApplicationController.h"
#include "app/events/StreamEvents.h"
#include "app/paths/ProgramObjects.h"
#include "devices/model/DeviceProperties.h"
#include "devices/server/ModelController.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/stream/QAbstractMediaView.h"
#include "gui/stream/QAbstractMediaViewController.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QStreamCtrlActionsView.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/controllers/ISearchEventServices.h"
#include "gui/stream/controllers/ISearchModeServices.h"
#include "gui/stream/controllers/QPTZManager.h"
#include "gui/stream/controllers/QStreamCtrlActionsViewController.h"
#include "gui/stream/controllers/QStreamCtrlMediaViewController.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/AwaitedProfile.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "services/threads/TaskThread.h"

#include "support/QError.h"
#include "support/QEventHandOver.h"
#include <algorithm>

#include <QDebug>

namespace
{
// Transformation menus: crop only, or crop with the fisheye views and the fisheye PTZ view.
constexpr int TransformationsCrop = 1;
constexpr int TransformationsFisheye = 7;
// Sections of the device properties loaded for the selected stream.
constexpr int32_t SelectionSections = 0x7ff7;
// Door modes of TkDevice::IDeviceContextWrapper::doorModes.
constexpr int DoorModeAccess = 1;
constexpr int DoorModeLock = 4;
constexpr int DoorModeUnlock = 5;
// Video capability of a stream that offers PTZ.
constexpr int VideoCapabilityPTZ = 4;
} // namespace

void QMediaItemManager::updateFromSelectedView()
{
    QMediaGridViewController *grid = getGridController(MainGrid);
    if (grid && grid->getMediaGridView())
        grid->getMediaGridView()->selectSingleMediaView();
    const QSharedPointer<NamedStreamDevice> stream = grid ? grid->getCurrentNamedStreamDevice() : nullptr;
    QStreamCtrlViewController *controlBar = QApplicationGUIControllers::getStreamCtrlViewController();
    if (stream) {
        const bool fisheye = stream->getImageMode() == StreamCell::FisheyeImageMode;
        if (controlBar)
            controlBar->updateVideoTransformationMenu(fisheye ? TransformationsFisheye : TransformationsCrop);
        const QSharedPointer<QAbstractMediaViewController> cell = grid->getCurrentViewController();
        if (qobject_cast<QStreamViewController *>(cell.data()) && grid->getMediaGridView()) {
            ISearchModeServices *search = searchMode();
            const int mode = search && search->getSearchMode() == 1 ? 1 : 0;
            grid->getMediaGridView()->setActiveCell(cell->getMediaView(), mode);
        }
    } else if (controlBar) {
        controlBar->updateVideoTransformationMenu(TransformationsCrop);
    }
    updatePTZControls(stream);
}

void QMediaItemManager::replayCellsOfAwaitedProfiles(uint32_t deviceId)
{
    QList<int> ids = grids.keys();
    std::sort(ids.begin(), ids.end());
    for (int id : std::as_const(ids)) {
        CellList cells;
        for (const QSharedPointer<QAbstractMediaViewController> &cell : grids.value(id)->getMediaViewControllers()) {
            const auto *view = qobject_cast<QStreamViewController *>(cell.data());
            const QSharedPointer<MediaItemAtomic> item = view ? cell->getMediaItem() : nullptr;
            const QSharedPointer<NamedStreamDevice> stream = item ? item->stream : nullptr;
            if (view && view->playsAwaitedProfile() && view->hasAcquisition() && stream && stream->getNamedDevice() &&
                stream->getNamedDevice()->getId() == deviceId && awaitedProfileOf(stream).isEmpty())
                cells.append(cell.data());
        }
        if (cells.isEmpty())
            continue;
        QPlayStreamsParams request(false, false);
        request.setNewStreams(false);
        request.setGridIdentifier(id);
        applyPlayState(request);
        stopCells(cells, id, true);
        replayGrid(request);
    }
}

void QMediaItemManager::updatePTZControls(const QSharedPointer<NamedStreamDevice> &stream)
{
    bool usable = false, pan = false, tilt = false, zoom = false, presets = false, tours = false;
    bool joystick = false;
    QStreamCtrlActionsViewController *panel = QApplicationGUIControllers::getStreamCtrlActionsViewController();
    if (stream) {
        QError error;
        TkDevice::DevicePropertiesLoadOptions options(SelectionSections, 0);
        if (const QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext())
            options.setStreamId(context->channelId());
        const bool loaded = stream->getNamedDevice() &&
                            ApplicationController::updateDeviceProperties(stream->getNamedDevice(), options, error);
        const bool fisheye = stream->getImageMode() == StreamCell::FisheyeImageMode;
        if (loaded && (fisheye || stream->hasVideoCapability(VideoCapabilityPTZ))) {
            usable = true;
            pan = stream->ptzCapabilities(PTZ::CapabilityPan);
            tilt = stream->ptzCapabilities(PTZ::CapabilityTilt);
            zoom = stream->ptzCapabilities(PTZ::CapabilityZoom) && (stream->ptzCapabilities(PTZ::CapabilityRelative) ||
                                                                    stream->ptzCapabilities(PTZ::CapabilityMovePoint));
            presets = stream->ptzCapabilities(PTZ::CapabilityPresets);
            tours = stream->ptzCapabilities(PTZ::CapabilityGuardTours);
            if (QPTZManager *ptz = QApplicationGUIManagers::getPTZManager())
                ptz->refreshPTZInformation(PTZ::LoadOnSelection);
            joystick = stream->ptzCapabilities(PTZ::CapabilityContinuous);
        } else if (loaded) {
            if (panel)
                panel->clearPTZLists();
        } else {
            qWarning() << "[QMediaItemManager] Cannot load the properties of the selected stream:" << error.message();
        }
    }
    if (streamCtrlView)
        streamCtrlView->setPageVisible(QStreamCtrlView::PtzPage, usable);
    QStreamCtrlActionsView *actions = panel ? panel->getView() : nullptr;
    if (!actions && streamCtrlView)
        actions = streamCtrlView->getActionsView();
    if (!actions)
        return;
    if (joystick)
        actions->useJoystickLayout();
    else
        actions->useArrowsLayout();
    actions->setPTZEnabled(usable);
    actions->setPanEnabled(pan);
    actions->setTiltEnabled(tilt);
    actions->setZoomEnabled(zoom);
    actions->setPresetsEnabled(presets);
    actions->setGuardToursEnabled(tours);
    actions->setDigitalZoomEnabled(bool(stream));
}

void QMediaItemManager::selectStream(int streamId)
{
    const QSharedPointer<NamedStreamDevice> stream = findStream(streamId);
    QMediaGridViewController *grid = getGridController(MainGrid);
    if (grid && grid->getMediaGridView()) {
        QAbstractMediaView *found = nullptr;
        for (const QSharedPointer<QAbstractMediaViewController> &cell : grid->getMediaViewControllers()) {
            const QSharedPointer<MediaItemAtomic> &item = cell ? cell->getMediaItem() : nullptr;
            if (stream && item && item->stream && int(item->stream->getId()) == streamId)
                found = cell->getMediaView();
        }
        if (found)
            grid->getMediaGridView()->selectMediaView(found);
        else
            grid->getMediaGridView()->unselectSelectedMediaView();
    }
    if (ISearchEventServices *events = QApplicationGUIManagers::getSearchEventServices()) {
        bool changed = false;
        events->selectStream(stream, &changed);
        if (changed)
            events->scheduleStartEventSearch(0);
    }
}

QSharedPointer<NamedStreamDevice> QMediaItemManager::findStream(int streamId)
{
    ModelController *model = ModelController::instance();
    model->lock();
    QSharedPointer<NamedStreamDevice> found;
    if (const QSharedPointer<NamedDeviceList> &devices = model->devices()) {
        for (int i = 0; i < devices->size() && !found; ++i) {
            const QSharedPointer<NamedDevice> device = devices->at(i);
            const QSharedPointer<NamedStreamDeviceList> &streams = device ? device->getStreams() : nullptr;
            for (int j = 0; streams && j < streams->size(); ++j)
                if (streams->at(j) && int(streams->at(j)->getId()) == streamId) {
                    found = streams->at(j);
                    break;
                }
        }
    }
    model->unlock();
    return found;
}

void QMediaItemManager::portOperation(int streamId, int duration, bool activate)
{
    // The switch runs in the task thread's worker while Save may replace the
    // device's driver or the port's context here: it calls a copy of both.
    const QSharedPointer<NamedStreamDevice> stream = ModelController::lockedCopy(findStream(streamId));
    if (!stream || !stream->isOutputPort())
        return;
    if (const QSharedPointer<TaskThread> fast = getFastTaskThread()) {
        if (activate)
            postHandedOverEvent(fast.data(), new QStreamIOPortActivateEvent(stream, duration));
        else
            postHandedOverEvent(fast.data(), new QStreamIOPortDeactivateEvent(stream, duration));
        return;
    }
    const bool done = activate ? stream->activateIOOutput(duration) : stream->deactivateIOOutput(duration);
    if (!done)
        presenter->showCritical(mainWindow, tr("Error"),
                                activate ? tr("Cannot activate this port.") : tr("Cannot deactivate this port."));
}

void QMediaItemManager::activateOutputPort(int streamId, int duration)
{
    portOperation(streamId, duration, true);
}

void QMediaItemManager::deactivateOutputPort(int streamId, int duration)
{
    portOperation(streamId, duration, false);
}

bool QMediaItemManager::doorOperation(int streamId, int mode)
{
    const QSharedPointer<NamedStreamDevice> stream = findStream(streamId);
    if (!stream) {
        qWarning("[QMediaItemManager] No stream %d for the door", streamId);
        return false;
    }
    if (!stream->doorModes(mode)) {
        qWarning("[QMediaItemManager] The door of stream %d does not offer mode %d", streamId, mode);
        return false;
    }
    switch (mode) {
    case DoorModeAccess:
        return stream->doorAccess();
    case DoorModeLock:
        return stream->doorLock();
    default:
        return stream->doorUnlock();
    }
}

bool QMediaItemManager::queryDoorState(int streamId, int *mode, int *door, int *lock)
{
    const QSharedPointer<NamedStreamDevice> stream = findStream(streamId);
    if (!stream) {
        qWarning("[QMediaItemManager] No stream %d for the door state", streamId);
        return false;
    }
    int32_t states[3] = {0, 0, 0};
    if (!stream->doorState(&states[0], &states[1], &states[2])) {
        qWarning("[QMediaItemManager] The door of stream %d did not report its state", streamId);
        return false;
    }
    if (mode)
        *mode = states[0];
    if (door)
        *door = states[1];
    if (lock)
        *lock = states[2];
    return true;
}

bool QMediaItemManager::updateDoorState(int streamId)
{
    if (!findStream(streamId))
        return true;
    int mode = 0;
    int door = 0;
    int lock = 0;
    if (!queryDoorState(streamId, &mode, &door, &lock))
        return false;
    if (QStreamCtrlMediaViewController *panel = QApplicationGUIControllers::getStreamCtrlMediaViewController())
        panel->updateDoorState(mode, door, lock);
    return true;
}

bool QMediaItemManager::accessDoor(int streamId)
{
    return doorOperation(streamId, DoorModeAccess);
}

bool QMediaItemManager::lockDoor(int streamId)
{
    return doorOperation(streamId, DoorModeLock);
}

bool QMediaItemManager::unlockDoor(int streamId)
{
    return doorOperation(streamId, DoorModeUnlock);
}
