#pragma once
// The one GUI-side gateway of pan-tilt-zoom: the PTZ panel, the cells' PTZ by
// mouse, the joystick and the control bar's fisheye joystick call it. It
// checks live play and the device's capability, then hands moves and preset
// goes and saves to the fast task thread (directly to the device when there
// is none) and calls preset deletion and guard tours synchronously. Every
// command addresses the current cell of the main grid (0). A stream shown as
// a dewarped fisheye view is driven inside its cell instead of moving a camera.
//
// GUI thread, except isLastPendingCommand, commandDone and
// isFisheyeRefreshActive, which the fast task thread calls.

#include "gui/stream/controllers/IFisheyeViewServices.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <functional>

class IMediaDeviceServices;
class NamedStreamDevice;
class PTZScheduler;
class QStreamViewController;
class QWindowMain;

namespace PTZ
{
// Capability codes of TkDevice::IDeviceContextWrapper::ptzCapabilities.
constexpr int CapabilityPan = 1;
constexpr int CapabilityTilt = 2;
constexpr int CapabilityZoom = 4;
constexpr int CapabilityPresets = 8;
constexpr int CapabilityGuardTours = 16;
constexpr int CapabilityRelative = 4096;
constexpr int CapabilityMovePoint = 8192;
constexpr int CapabilityAreaZoom = 16384;
constexpr int CapabilityContinuous = 32768;
constexpr int CapabilityContinuousTimer = 98304;
// At most one non-zero continuous request per window reaches the device.
constexpr int ThrottleMs = 200;
// A "timer" device stops a continuous move unless it is repeated this often.
constexpr int ResendMs = 100;
// Re-render step of a paused fisheye view held by the joystick.
constexpr int FisheyeRefreshMs = 40;
// Joystick units per unit of the fisheye virtual PTZ speed.
constexpr float FisheyeJoystickDivisor = 20.0f;
// Cells of this grid (the main window's) are the only PTZ targets.
constexpr int TargetGrid = 0;
// Load strategies of refreshPTZInformation.
constexpr int LoadOnSelection = 0;
constexpr int LoadFromCamera = 3;
} // namespace PTZ

class QPTZManager : public QObject, public IFisheyeViewServices
{
    Q_OBJECT

public:
    QPTZManager();
    ~QPTZManager() override;

    void init(QWindowMain *mainWindow);
    // Tests replace the clock (the manager does not own it; null restores real time).
    void setScheduler(PTZScheduler *scheduler);

    bool isPTZByMouseEnabled() const { return m_mouseControl; }
    void setPTZByMouseEnabled(bool enabled);
    // Live and playing: the cells ask this before PTZ by mouse.
    bool isControlAvailable() const;
    bool hasCurrentCapability(int capability) const;

    // Moves. Point and area in picture coordinates relative to the centre
    // (-0.5 to 0.5); relative and continuous in device steps and speeds.
    void movePoint(float x, float y);
    void moveArea(float x1, float y1, float x2, float y2);
    void moveRelative(int pan, int tilt, int zoom);
    void moveContinuous(int pan, int tilt, int zoom);
    void moveByJoystick(int x, int y, int z);
    // IFisheyeViewServices: the fisheye virtual PTZ of the current cell.
    void updateFisheyeView(double pan, double tilt, double zoom, bool absolute, bool refreshOnce) override;

    // Presets and guard tours; an empty preset identifier is the home
    // position. True without device or capability. Going to and saving a
    // preset are handed to the fast task thread as moves are (true once
    // posted), and run here only without one; the rest is synchronous.
    // onSaved runs in the GUI thread once the device stored the preset (at
    // once without device or capability), never after a failed save.
    bool gotoPreset(const QString &preset);
    bool savePreset(const QString &name, std::function<void()> onSaved = {});
    bool deletePreset(const QString &preset);
    bool startGuardTour(const QString &tour);
    bool stopGuardTour(const QString &tour);

    // Reloads the current device's properties and refills the panel's lists.
    bool refreshPTZInformation(int loadStrategy);

    // Fast task thread.
    bool isLastPendingCommand() const;
    void commandDone();
    bool isFisheyeRefreshActive() const;

    // What tests read.
    bool isResendActive() const { return m_resendShot != 0; }
    bool canSendNow() const { return m_canSend; }
    QSharedPointer<NamedStreamDevice> getContinuousDevice() const { return m_continuousDevice; }

private Q_SLOTS:
    void canSendPTZQuery();
    void resendQueryPtz();
    void currentFisheyeStreamsRefreshPTZ(bool refreshOnce);
    void currentFisheyeStreamsRefreshPTZ();

private:
    IMediaDeviceServices *services() const;
    PTZScheduler *scheduler() const;
    QSharedPointer<NamedStreamDevice> currentDevice() const;
    QSharedPointer<QStreamViewController> currentStreamCell() const;
    bool checkLive();
    bool isAxisInverted() const;
    void sendContinuous(const QSharedPointer<NamedStreamDevice> &device, int pan, int tilt, int zoom,
                        bool neverDropped = false);
    void startResend();
    void stopResend();
    void setFisheyeRefreshActive(bool active);

    QWindowMain *m_mainWindow = nullptr;
    bool m_mouseControl = false;
    bool m_fisheyeAbsolute = false;
    bool m_canSend = true;
    int m_resendShot = 0;
    int m_throttleShot = 0;
    QSharedPointer<NamedStreamDevice> m_continuousDevice;
    // The device that last received non-zero speeds and has not been stopped yet.
    QSharedPointer<NamedStreamDevice> m_movingDevice;
    int m_requestedPan = 0;
    int m_requestedTilt = 0;
    int m_requestedZoom = 0;
    int m_sentPan = 0;
    int m_sentTilt = 0;
    int m_sentZoom = 0;
    PTZScheduler *m_scheduler = nullptr;
    PTZScheduler *m_defaultScheduler = nullptr;
};
