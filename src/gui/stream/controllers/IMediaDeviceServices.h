#pragma once
// What the PTZ manager and the PTZ and media panels ask of the media item
// manager, which lives in a higher library: the play state, the current cell
// and stream of a grid, the error line, the cycle stop and the device
// operations addressed by stream. An adapter beside the manager implements
// this and the start-up registers it
// (QApplicationGUIManagers::getMediaDeviceServices); tests register fakes.
// GUI thread only.

#include <QSharedPointer>

class NamedStreamDevice;
class NamedProgramDevice;
class QAbstractMediaViewController;
class QString;
class QWidget;

class IMediaDeviceServices
{
public:
    virtual ~IMediaDeviceServices() = default;

    virtual bool isLiveMode() const = 0;
    virtual bool isPlaying() const = 0;
    // The cell of the grid that PTZ and the panels address: the only cell of
    // a one-cell grid, else the selected one; null when there is none.
    virtual QSharedPointer<QAbstractMediaViewController> getCurrentViewController(int grid) const = 0;
    virtual QSharedPointer<NamedStreamDevice> getCurrentNamedStreamDevice(int grid) const = 0;
    // Shown in the main window's error line for a few seconds.
    virtual void showErrorInfoMessage(const QString &text) = 0;
    // The main grid's widget, whose cursor tells that PTZ by mouse is on.
    virtual QWidget *getMainGridWidget() const = 0;
    virtual void stopCycle() = 0;

    // Device operations by stream identifier. The doors answer false when
    // the stream is not found, lacks the door mode or the device refuses; the
    // ports post to the fast task thread (a direct call and its error box
    // without one).
    virtual bool accessDoor(int streamId) = 0;
    virtual bool lockDoor(int streamId) = 0;
    virtual bool unlockDoor(int streamId) = 0;
    // The door's control mode and physical door and lock states as the
    // device reports them; false when the stream is not found or the device
    // does not answer.
    virtual bool queryDoorState(int, int *, int *, int *) { return false; }
    virtual void activateOutputPort(int streamId, int duration) = 0;
    virtual void deactivateOutputPort(int streamId, int duration) = 0;
};
