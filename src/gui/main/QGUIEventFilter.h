#pragma once
// The application-wide event filter of the GUI thread. Through it pass the
// custom events posted to the application object (preferences changed, plate
// picture, stream restart, play an identifier, start-up full screen,
// configuration loaded, tray message, identifier call, device action), every
// key press and release (the hot-key detector) and the application's
// deactivation. It also holds the hot-key handler: a key combination or a
// joystick button is looked up in the device actions, and the action found
// is posted back to the application (1801) and runs from there.

#include "gui/main/ActionsConstants.h"
#include "gui/main/views/GUIEventFilterFunctions.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/widgets/QKeySequenceDetector.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>

class DeviceAction;
class QMediaItemsIdentifier;
class QDatabaseDataLoadEvent;
class QServerPlateFrameEvent;
class QStreamPlayEvent;

class QGUIEventFilter : public QObject, public QKeySequenceDetectorHandler
{
    Q_OBJECT

public:
    explicit QGUIEventFilter(QObject *parent = nullptr);
    ~QGUIEventFilter() override;

    void setWindowMain(QWindowMain *window) { m_window = window; }
    QWindowMain *windowMain() const { return m_window; }

    bool keySequenceDetected(int key1, int key2, int key3, int key4, bool fromKeyboard,
                             const char *deviceIdentifier) override;
    void keySequenceRejected(bool invalidMixture) override;

    // Runs one device action; a null action does nothing.
    void executeDeviceAction(const QSharedPointer<DeviceAction> &action);
    // Plays what a 1201 event names.
    void playMediaItemsIdentifier(QStreamPlayEvent *event);

    // The start-up full screen's delay (tests shorten it).
    void setFullscreenDelayMs(int ms) { m_fullscreenDelayMs = ms; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void triggerStartupFullscreen();
    void applyPreferences();
    void addLoadedData(const QDatabaseDataLoadEvent *event);
    void showPlatePicture(const QServerPlateFrameEvent *event);
    // Checks the video view action and shows the video view.
    void checkVideo();
    // What a device action does to the stored start-up items; NotMedia: the action plays nothing.
    enum StartupItemsChange { Store, StoreEmpty, Unchanged, NotMedia };
    // Plays the mosaic, window group, device, stream, map or cycle the action names.
    StartupItemsChange playActionMedia(int type, int id, QMediaItemsIdentifier &identifier);
    // The actions that play nothing: category, stop, identifier call, bookmark, play or pause, search mode, snapshot.
    StartupItemsChange runActionCommand(const DeviceAction &action);

    QPointer<QWindowMain> m_window;
    QKeySequenceDetector m_detector;
    int m_fullscreenDelayMs = EventFilterConstants::StartupFullscreenDelayMs;
};
