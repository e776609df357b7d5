#pragma once
// What the fast task thread asks of a fisheye stream cell's view controller.
// The controller lives in the GUI and may be destroyed while a refresh event
// naming it is queued, so events carry it as a FisheyeViewControllerPointer,
// which reads null once the controller's object is gone; the task thread never
// holds a reference that keeps a GUI object alive.

#include <QObject>
#include <QPointer>

class IFisheyeViewController
{
public:
    virtual ~IFisheyeViewController() = default;

    // The object whose destruction ends the controller (normally itself).
    virtual QObject *fisheyeControllerObject() = 0;
    // render true re-applies the cell's current virtual PTZ position to its
    // dewarping; the three numbers then play no part.
    virtual void updateFisheyePTZ(bool render, float pan, float tilt, float zoom, bool absolute) = 0;
};

class FisheyeViewControllerPointer
{
public:
    FisheyeViewControllerPointer() = default;
    explicit FisheyeViewControllerPointer(IFisheyeViewController *controller)
        : m_object(controller ? controller->fisheyeControllerObject() : nullptr), m_controller(controller)
    {
    }

    // Null when no controller was named or its object has been destroyed.
    IFisheyeViewController *get() const { return m_object ? m_controller : nullptr; }
    bool isNull() const { return get() == nullptr; }

private:
    QPointer<QObject> m_object;
    IFisheyeViewController *m_controller = nullptr;
};
