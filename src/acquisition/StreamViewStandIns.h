#pragma once
// Neighbours of the stream-view stream handler that do not exist yet: the
// stream cell controller's hooks. They carry only what the handler uses and
// are replaced when the cell controller is built. The controller lives
// above this library, so the handler reaches it through
// StreamViewControllerHooks, which the real controller implements.

#include "model/NamedStreamDevice.h"
#include "toolkit/core/String.h"
#include "toolkit/core/Timeval.h"

#include <QSharedPointer>
#include <QString>

#include <cstdint>

// What a recorded file says about itself, as handed to the media item manager.
class StreamViewContentInfos
{
public:
    StreamViewContentInfos() = default;
    StreamViewContentInfos(const StreamViewContentInfos &) = default;
    StreamViewContentInfos &operator=(const StreamViewContentInfos &) = default;
    virtual ~StreamViewContentInfos() = default;

    TkCore::Timeval beginTime;
    TkCore::Timeval endTime;
    TkCore::Timeval thirdTime;
    QString furtherText;
    QString location;
    QString title;
    QString signature;
    int imageMode = -1;
};

// What the stream-view stream handler needs of its cell controller. The real
// controller implements it (or hands an adapter) and gives it to the handler
// as a shared pointer; the handler keeps only a weak handle.
class StreamViewControllerHooks
{
public:
    virtual ~StreamViewControllerHooks() = default;

    virtual QSharedPointer<NamedStreamDevice> getNamedStreamDevice() = 0;
    // Emits the controller's errorStateChanged(bool, int); callable from any thread.
    virtual void errorStateChanged(bool error, int code) = 0;
    // The media item manager's updateContentInfos with the cell's view; the
    // manager posts to the GUI thread itself, so any thread may call it.
    virtual void updateContentInfos(const StreamViewContentInfos &infos) = 0;
};
