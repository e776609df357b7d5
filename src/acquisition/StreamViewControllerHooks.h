#pragma once
// What the stream-view stream handler shares with its stream cell controller:
// the content information of a recorded file, and the controller's hooks. The
// controller lives above this library, so the handler reaches it through
// StreamViewControllerHooks, which the cell controller implements.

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
    // An access module's error; the controller may hold it back (a cell switching streams keeps its picture).
    virtual void onStreamError(int code) { errorStateChanged(true, code); }
    // The media item manager's updateContentInfos with the cell's view; the
    // manager posts to the GUI thread itself, so any thread may call it.
    virtual void updateContentInfos(const StreamViewContentInfos &infos) = 0;
};
