#include "gui/stream/controllers/QPTZManager.h"

#include "app/controller/ApplicationController.h"
#include "app/events/IFisheyeViewController.h"
#include "app/events/StreamEvents.h"
#include "app/paths/ProgramObjects.h"
#include "devices/model/DeviceContext.h"
#include "devices/model/DeviceProperties.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/controllers/IMediaDeviceServices.h"
#include "gui/stream/controllers/PTZScheduler.h"
#include "gui/stream/controllers/QStreamCtrlActionsViewController.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "services/threads/PtzPendingRequests.h"
#include "services/threads/TaskThread.h"
#include "support/QError.h"
#include "support/QEventHandOver.h"
#include "support/TkQtConversions.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>

#include <functional>
#include <utility>

namespace
{
// Sections of the device properties that a PTZ refresh reloads.
constexpr int32_t PTZRefreshSections = 0x7ff7;

TkCore::String deviceText(const NamedStreamDevice &stream, const QString &text)
{
    return tkStringFromQString(text, stream.presetNameEncoding());
}
} // namespace

QPTZManager::QPTZManager() : m_defaultScheduler(new PTZScheduler)
{
    m_scheduler = m_defaultScheduler;
}

QPTZManager::~QPTZManager()
{
    if (QApplicationGUIManagers::getFisheyeViewServices() == this)
        QApplicationGUIManagers::setFisheyeViewServices(nullptr);
    setFisheyeRefreshActive(false);
    delete m_defaultScheduler;
}

void QPTZManager::init(QWindowMain *mainWindow)
{
    m_mainWindow = mainWindow;
}

void QPTZManager::setScheduler(PTZScheduler *scheduler)
{
    m_scheduler = scheduler ? scheduler : m_defaultScheduler;
}

IMediaDeviceServices *QPTZManager::services() const
{
    return QApplicationGUIManagers::getMediaDeviceServices();
}

PTZScheduler *QPTZManager::scheduler() const
{
    return m_scheduler;
}

void QPTZManager::setPTZByMouseEnabled(bool enabled)
{
    m_mouseControl = enabled;
    QWidget *grid = nullptr;
    if (IMediaDeviceServices *media = services())
        grid = media->getMainGridWidget();
    if (!grid && m_mainWindow)
        grid = m_mainWindow->getMediaGridView();
    QMediaGridView::setCellCursor(grid, enabled);
}

bool QPTZManager::isControlAvailable() const
{
    IMediaDeviceServices *media = services();
    return media && media->isLiveMode() && media->isPlaying();
}

QSharedPointer<NamedStreamDevice> QPTZManager::currentDevice() const
{
    IMediaDeviceServices *media = services();
    return media ? media->getCurrentNamedStreamDevice(PTZ::TargetGrid) : QSharedPointer<NamedStreamDevice>();
}

QSharedPointer<QStreamViewController> QPTZManager::currentStreamCell() const
{
    IMediaDeviceServices *media = services();
    if (!media)
        return {};
    return qSharedPointerObjectCast<QStreamViewController>(media->getCurrentViewController(PTZ::TargetGrid));
}

bool QPTZManager::hasCurrentCapability(int capability) const
{
    const QSharedPointer<NamedStreamDevice> device = currentDevice();
    return device && device->ptzCapabilities(capability);
}

bool QPTZManager::checkLive()
{
    IMediaDeviceServices *media = services();
    if (!media)
        return false;
    if (media->isLiveMode())
        return true;
    media->showErrorInfoMessage(tr("You can use PTZ control only in live mode."));
    setPTZByMouseEnabled(false);
    return false;
}

bool QPTZManager::isAxisInverted() const
{
    const QSharedPointer<Preferences> preferences = getPreferences();
    if (!preferences)
        return false;
    preferences->lockForRead();
    const bool inverted = preferences->isJoystickAxisInverted();
    preferences->unlock();
    return inverted;
}

namespace
{
// Counts the move before it is posted, so the task thread can tell the newest.
template <typename Event> bool postMove(Event *event)
{
    const QSharedPointer<TaskThread> fast = getFastTaskThread();
    if (!fast) {
        delete event;
        return false;
    }
    PtzPendingRequests::instance()->requestPosted();
    postHandedOverEvent(fast.data(), event);
    return true;
}
} // namespace

void QPTZManager::movePoint(float x, float y)
{
    if (!checkLive())
        return;
    const QSharedPointer<NamedStreamDevice> device = currentDevice();
    if (!device || !device->ptzCapabilities(PTZ::CapabilityMovePoint))
        return;
    if (!postMove(new QStreamMovePTZPointEvent(device, x, y)))
        device->ptzMove(x, y);
}

void QPTZManager::moveArea(float x1, float y1, float x2, float y2)
{
    if (!checkLive())
        return;
    const QSharedPointer<NamedStreamDevice> device = currentDevice();
    if (!device || !device->ptzCapabilities(PTZ::CapabilityAreaZoom))
        return;
    if (!postMove(new QStreamMovePTZAreaEvent(device, x1, y1, x2, y2)))
        device->ptzAreaZoom(x1, y1, x2, y2);
}

void QPTZManager::moveRelative(int pan, int tilt, int zoom)
{
    if (!checkLive())
        return;
    const QSharedPointer<NamedStreamDevice> device = currentDevice();
    if (!device || !device->ptzCapabilities(PTZ::CapabilityRelative))
        return;
    if (!postMove(new QStreamMovePTZRelEvent(device, pan, tilt, zoom)))
        device->ptzMoveRelative(pan, tilt, zoom);
}

void QPTZManager::sendContinuous(const QSharedPointer<NamedStreamDevice> &device, int pan, int tilt, int zoom,
                                 bool neverDropped)
{
    if (!device)
        return;
    const bool stop = pan == 0 && tilt == 0 && zoom == 0;
    if (!stop && isAxisInverted())
        tilt = -tilt;
    auto *event = new QStreamMovePTZContinuousEvent(device, pan, tilt, zoom);
    event->neverDropped = neverDropped;
    if (!postMove(event)) {
        if (stop)
            device->ptzContinuousStop();
        else
            device->ptzContinuousStart(pan, tilt, zoom);
    }
    if (!stop)
        m_movingDevice = device;
    else if (m_movingDevice == device)
        m_movingDevice.reset();
}

void QPTZManager::startResend()
{
    stopResend();
    m_resendShot = scheduler()->singleShot(PTZ::ResendMs, this, [this]() {
        m_resendShot = 0;
        resendQueryPtz();
        if (!m_resendShot)
            startResend();
    });
}

void QPTZManager::stopResend()
{
    if (m_resendShot)
        scheduler()->cancel(m_resendShot);
    m_resendShot = 0;
}

void QPTZManager::moveContinuous(int pan, int tilt, int zoom)
{
    const bool stop = pan == 0 && tilt == 0 && zoom == 0;
    QSharedPointer<NamedStreamDevice> device;
    if (stop && m_movingDevice) {
        // A camera that moves until stopped always gets its stop, whatever
        // the play mode or the selected cell became meanwhile.
        device = m_movingDevice;
    } else {
        if (!checkLive())
            return;
        device = currentDevice();
        if (!device || !device->ptzCapabilities(PTZ::CapabilityContinuous))
            return;
        if (!stop && m_movingDevice && m_movingDevice != device) {
            stopResend();
            sendContinuous(m_movingDevice, 0, 0, 0, true);
            m_sentPan = m_sentTilt = m_sentZoom = 0;
        }
    }
    m_continuousDevice = device;
    m_requestedPan = pan;
    m_requestedTilt = tilt;
    m_requestedZoom = zoom;
    if (m_canSend) {
        m_canSend = false;
        m_throttleShot = scheduler()->singleShot(PTZ::ThrottleMs, this, [this]() {
            m_throttleShot = 0;
            canSendPTZQuery();
        });
    } else if (!stop) {
        return;
    }
    m_sentPan = pan;
    m_sentTilt = tilt;
    m_sentZoom = zoom;
    stopResend();
    if (!stop && device->ptzCapabilities(PTZ::CapabilityContinuousTimer))
        startResend();
    sendContinuous(device, pan, tilt, zoom);
}

void QPTZManager::canSendPTZQuery()
{
    m_canSend = true;
    if (m_requestedPan == m_sentPan && m_requestedTilt == m_sentTilt && m_requestedZoom == m_sentZoom)
        return;
    m_sentPan = m_requestedPan;
    m_sentTilt = m_requestedTilt;
    m_sentZoom = m_requestedZoom;
    sendContinuous(m_continuousDevice, m_sentPan, m_sentTilt, m_sentZoom);
}

void QPTZManager::resendQueryPtz()
{
    sendContinuous(m_continuousDevice, m_requestedPan, m_requestedTilt, m_requestedZoom);
}

void QPTZManager::moveByJoystick(int x, int y, int z)
{
    const QSharedPointer<QStreamViewController> cell = currentStreamCell();
    if (!cell)
        return;
    if (cell->getVideoTransformationMode() != StreamCell::FisheyePtzMode) {
        moveContinuous(x, y, z);
        return;
    }
    m_fisheyeAbsolute = false;
    const float pan = float(x) / PTZ::FisheyeJoystickDivisor;
    float tilt = float(y) / -PTZ::FisheyeJoystickDivisor;
    const float zoom = float(z);
    IMediaDeviceServices *media = services();
    if (media && !media->isPlaying()) {
        if (x == 0 && y == 0 && z == 0) {
            setFisheyeRefreshActive(false);
        } else if (!isFisheyeRefreshActive()) {
            setFisheyeRefreshActive(true);
            currentFisheyeStreamsRefreshPTZ(false);
        }
    }
    if (isAxisInverted())
        tilt = -tilt;
    if (auto *fisheye = dynamic_cast<IFisheyeViewController *>(cell.data()))
        fisheye->updateFisheyePTZ(false, pan, tilt, zoom, false);
}

void QPTZManager::updateFisheyeView(double pan, double tilt, double zoom, bool absolute, bool refreshOnce)
{
    m_fisheyeAbsolute = absolute;
    const QSharedPointer<QStreamViewController> cell = currentStreamCell();
    if (!cell)
        return;
    if (!absolute) {
        pan /= PTZ::FisheyeJoystickDivisor;
        tilt /= -PTZ::FisheyeJoystickDivisor;
    }
    IMediaDeviceServices *media = services();
    if (media && !media->isPlaying()) {
        if (refreshOnce) {
            setFisheyeRefreshActive(true);
            currentFisheyeStreamsRefreshPTZ(true);
            setFisheyeRefreshActive(false);
        } else if (pan == 0 && tilt == 0 && zoom == 0) {
            setFisheyeRefreshActive(false);
        } else if (!isFisheyeRefreshActive()) {
            setFisheyeRefreshActive(true);
            currentFisheyeStreamsRefreshPTZ(false);
        }
    }
    if (!absolute && isAxisInverted())
        tilt = -tilt;
    if (auto *fisheye = dynamic_cast<IFisheyeViewController *>(cell.data()))
        fisheye->updateFisheyePTZ(false, float(pan), float(tilt), float(zoom), absolute);
}

void QPTZManager::currentFisheyeStreamsRefreshPTZ(bool refreshOnce)
{
    if (!isFisheyeRefreshActive())
        return;
    const QSharedPointer<QStreamViewController> cell = currentStreamCell();
    if (auto *fisheye = dynamic_cast<IFisheyeViewController *>(cell.data())) {
        const QSharedPointer<TaskThread> fast = getFastTaskThread();
        if (fast)
            postHandedOverEvent(fast.data(), new QStreamUpdateFisheyePTZEvent(fisheye, m_fisheyeAbsolute, refreshOnce));
    }
    if (!refreshOnce)
        scheduler()->singleShot(PTZ::FisheyeRefreshMs, this, [this]() { currentFisheyeStreamsRefreshPTZ(); });
}

void QPTZManager::currentFisheyeStreamsRefreshPTZ()
{
    currentFisheyeStreamsRefreshPTZ(false);
}

namespace
{
// Brings a saved preset's outcome back to the GUI thread. Each save has its
// own, shared by the task thread's event until it is done and deleted in the
// GUI thread after that outcome (deleteLater queues behind it), so the thread
// never posts to an object that went meanwhile. A child of the application
// object, which deletes it when no event loop ran the deferred deletion.
class PresetSavedReceiver : public QObject
{
public:
    explicit PresetSavedReceiver(std::function<void()> onSaved)
        : QObject(QCoreApplication::instance()), m_onSaved(std::move(onSaved))
    {
    }

    class SavedEvent : public QEvent
    {
    public:
        SavedEvent() : QEvent(QEvent::User) {}
    };

protected:
    void customEvent(QEvent *event) override
    {
        takeHandedOverEvent(event);
        if (m_onSaved)
            m_onSaved();
    }

private:
    std::function<void()> m_onSaved;
};

// False when there is no fast task thread (the event is deleted then).
bool postPreset(QStreamPTZPresetEvent *event)
{
    const QSharedPointer<TaskThread> fast = getFastTaskThread();
    if (!fast) {
        delete event;
        return false;
    }
    postHandedOverEvent(fast.data(), event);
    return true;
}
} // namespace

bool QPTZManager::gotoPreset(const QString &preset)
{
    if (!checkLive())
        return false;
    const QSharedPointer<NamedStreamDevice> device = currentDevice();
    if (!device || !device->ptzCapabilities(PTZ::CapabilityPresets))
        return true;
    const TkCore::String text = deviceText(*device, preset);
    if (postPreset(new QStreamPTZPresetEvent(device, QStreamPTZPresetEvent::Goto, text)))
        return true;
    return device->ptzGotoPreset(text);
}

bool QPTZManager::savePreset(const QString &name, std::function<void()> onSaved)
{
    const QSharedPointer<NamedStreamDevice> device = currentDevice();
    if (!device || !device->ptzCapabilities(PTZ::CapabilityPresets)) {
        if (onSaved)
            onSaved();
        return true;
    }
    const TkCore::String text = deviceText(*device, name);
    auto *event = new QStreamPTZPresetEvent(device, QStreamPTZPresetEvent::Save, text);
    if (onSaved) {
        const QSharedPointer<QObject> receiver(new PresetSavedReceiver(onSaved), &QObject::deleteLater);
        event->done = [receiver](bool saved) {
            if (saved)
                postHandedOverEvent(receiver.data(), new PresetSavedReceiver::SavedEvent);
        };
    }
    if (postPreset(event))
        return true;
    const bool saved = device->ptzSavePreset(text);
    if (saved && onSaved)
        onSaved();
    return saved;
}

bool QPTZManager::deletePreset(const QString &preset)
{
    // An empty identifier names the home position, which is never deleted.
    if (preset.isEmpty()) {
        qWarning("[QPTZManager] No preset to delete");
        return false;
    }
    const QSharedPointer<NamedStreamDevice> device = currentDevice();
    if (!device || !device->ptzCapabilities(PTZ::CapabilityPresets))
        return true;
    return device->ptzDeletePreset(deviceText(*device, preset));
}

bool QPTZManager::startGuardTour(const QString &tour)
{
    const QSharedPointer<NamedStreamDevice> device = currentDevice();
    if (!device || !device->ptzCapabilities(PTZ::CapabilityGuardTours))
        return true;
    return device->startGuardTour(deviceText(*device, tour));
}

bool QPTZManager::stopGuardTour(const QString &tour)
{
    const QSharedPointer<NamedStreamDevice> device = currentDevice();
    if (!device || !device->ptzCapabilities(PTZ::CapabilityGuardTours))
        return true;
    return device->stopGuardTour(deviceText(*device, tour));
}

bool QPTZManager::refreshPTZInformation(int loadStrategy)
{
    QStreamCtrlActionsViewController *panel = QApplicationGUIControllers::getStreamCtrlActionsViewController();
    const QSharedPointer<NamedStreamDevice> device = currentDevice();
    if (!device) {
        if (panel)
            panel->clearPTZLists();
        return true;
    }
    if (panel)
        panel->setUpdating(true);
    TkDevice::DevicePropertiesLoadOptions options(PTZRefreshSections, loadStrategy);
    if (const QSharedPointer<TkDevice::DeviceContext> context = device->getDeviceContext())
        options.setStreamId(context->channelId());
    QError error;
    const bool loaded = ApplicationController::updateDeviceProperties(device->getNamedDevice(), options, error);
    if (!loaded)
        qWarning() << "[QPTZManager] Cannot update the PTZ information:" << error.message();
    if (panel) {
        panel->updatePTZLists(device);
        panel->setUpdating(false);
    }
    return loaded;
}

bool QPTZManager::isLastPendingCommand() const
{
    return PtzPendingRequests::instance()->isLatestRequest();
}

void QPTZManager::commandDone()
{
    PtzPendingRequests::instance()->requestDone();
}

bool QPTZManager::isFisheyeRefreshActive() const
{
    return PtzPendingRequests::instance()->isFisheyeRefreshEnabled();
}

void QPTZManager::setFisheyeRefreshActive(bool active)
{
    PtzPendingRequests::instance()->setFisheyeRefreshEnabled(active);
}
