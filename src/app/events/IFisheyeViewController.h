#pragma once
// What the fast task thread asks of a fisheye stream cell's view controller.
// The controller lives in the GUI and its last owner may let it go while a
// refresh event naming it is queued or running, so events carry it as a
// FisheyeViewControllerPointer: a weak handle on the shared pointer that owns
// the controller, locked for the length of each call. The task thread never
// calls a controller it does not hold a strong reference to.

#include <QSharedPointer>
#include <QWeakPointer>

class IFisheyeViewController
{
public:
    virtual ~IFisheyeViewController() = default;

    // A weak handle on the shared pointer that owns the controller; null
    // when none does (such a controller is never called from another thread).
    virtual QWeakPointer<IFisheyeViewController> fisheyeControllerHandle() = 0;
    // render true re-applies the cell's current virtual PTZ position to its
    // dewarping; the three numbers then play no part.
    virtual void updateFisheyePTZ(bool render, float pan, float tilt, float zoom, bool absolute) = 0;
};

class FisheyeViewControllerPointer
{
public:
    FisheyeViewControllerPointer() = default;
    explicit FisheyeViewControllerPointer(IFisheyeViewController *controller)
        : m_controller(controller ? controller->fisheyeControllerHandle() : QWeakPointer<IFisheyeViewController>())
    {
    }

    // A strong reference kept for the call; null when no controller was
    // named or its last owner has let it go.
    QSharedPointer<IFisheyeViewController> lock() const { return m_controller.toStrongRef(); }
    bool isNull() const { return m_controller.isNull(); }

private:
    QWeakPointer<IFisheyeViewController> m_controller;
};
