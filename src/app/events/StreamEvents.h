#pragma once
// Events about streams and stream cells: plays, overview pictures, PTZ moves,
// overlay lines, content information, signatures, fisheye refresh and IO
// ports. View pointers are plain guarded QObjects: this library knows no widgets.

#include "app/events/IFisheyeViewController.h"
#include "model/QMediaItemsIdentifier.h"
#include "support/QUserEvent.h"
#include "toolkit/core/String.h"
#include "toolkit/core/Timeval.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

#include <cstdint>
#include <functional>

class Frame;
class IVideoAnalyserLine;
class MediaItemAtomicList;
class MosaicMedia;
class NamedStreamDevice;
class WindowGroup;

class QStreamEvent : public QUserEvent
{
public:
    explicit QStreamEvent(int type);
    ~QStreamEvent() override = 0;
};

class QStreamRestartEvent : public QStreamEvent
{
public:
    QStreamRestartEvent();
    ~QStreamRestartEvent() override;
};

// Plays one source; the handler plays the identifier's items when there are
// any, otherwise the first non-null of stream, mosaic, window group and media list.
class QStreamPlayEvent : public QStreamEvent
{
public:
    explicit QStreamPlayEvent(const QMediaItemsIdentifier &items);
    explicit QStreamPlayEvent(const QSharedPointer<NamedStreamDevice> &stream);
    // Takes the mosaic's pattern id.
    explicit QStreamPlayEvent(const QSharedPointer<MosaicMedia> &mosaic);
    explicit QStreamPlayEvent(const QSharedPointer<WindowGroup> &windowGroup);
    explicit QStreamPlayEvent(const QSharedPointer<MediaItemAtomicList> &mediaList);
    ~QStreamPlayEvent() override;

    QMediaItemsIdentifier items;
    QSharedPointer<NamedStreamDevice> stream;
    QSharedPointer<MosaicMedia> mosaic;
    QSharedPointer<WindowGroup> windowGroup;
    QSharedPointer<MediaItemAtomicList> mediaList;
    // The media grid to play into; -1 is the handler's default grid.
    int32_t gridId = -1;
    bool mapViewFlag = false;
    int32_t patternId = 0;
};

class QStreamOverviewEvent : public QStreamEvent
{
public:
    QStreamOverviewEvent(const QSharedPointer<NamedStreamDevice> &stream, const QSharedPointer<Frame> &frame,
                         bool overwrite);
    ~QStreamOverviewEvent() override;

    QSharedPointer<NamedStreamDevice> stream;
    QSharedPointer<Frame> frame;
    // Write the picture even when a non-empty one exists already.
    bool overwrite = false;
};

class QStreamStartupFullscreenEvent : public QStreamEvent
{
public:
    QStreamStartupFullscreenEvent();
    ~QStreamStartupFullscreenEvent() override;
};

// Counting lines computed from a frame. Each line is deleted when the last
// list holding it is released, so copies made on either side stay valid.
using StreamLineList = QList<QSharedPointer<IVideoAnalyserLine>>;

class QStreamLinesComputedEvent : public QStreamEvent
{
public:
    QStreamLinesComputedEvent(QObject *view, const StreamLineList &lines);
    ~QStreamLinesComputedEvent() override;

    // The stream view whose overlay receives the lines (not owned).
    QPointer<QObject> view;
    StreamLineList lines;
};

// The PTZ moves hand their values unchanged to the device.
class QStreamMovePTZContinuousEvent : public QStreamEvent
{
public:
    QStreamMovePTZContinuousEvent(const QSharedPointer<NamedStreamDevice> &stream, int32_t panSpeed, int32_t tiltSpeed,
                                  int32_t zoomSpeed);
    ~QStreamMovePTZContinuousEvent() override;

    // All three 0 stop the move.
    bool isStop() const { return panSpeed == 0 && tiltSpeed == 0 && zoomSpeed == 0; }

    QSharedPointer<NamedStreamDevice> stream;
    int32_t panSpeed = 0;
    int32_t tiltSpeed = 0;
    int32_t zoomSpeed = 0;
    // Performed even when newer moves are queued: the stop that ends a
    // camera's move before another camera is driven.
    bool neverDropped = false;
};

class QStreamMovePTZRelEvent : public QStreamEvent
{
public:
    QStreamMovePTZRelEvent(const QSharedPointer<NamedStreamDevice> &stream, int32_t pan, int32_t tilt, int32_t zoom);
    ~QStreamMovePTZRelEvent() override;

    QSharedPointer<NamedStreamDevice> stream;
    int32_t pan = 0;
    int32_t tilt = 0;
    int32_t zoom = 0;
};

class QStreamMovePTZPointEvent : public QStreamEvent
{
public:
    QStreamMovePTZPointEvent(const QSharedPointer<NamedStreamDevice> &stream, float x, float y);
    ~QStreamMovePTZPointEvent() override;

    QSharedPointer<NamedStreamDevice> stream;
    // Picture coordinates relative to the centre (-0.5 to 0.5).
    float x = 0;
    float y = 0;
};

class QStreamMovePTZAreaEvent : public QStreamEvent
{
public:
    QStreamMovePTZAreaEvent(const QSharedPointer<NamedStreamDevice> &stream, float x1, float y1, float x2, float y2);
    ~QStreamMovePTZAreaEvent() override;

    QSharedPointer<NamedStreamDevice> stream;
    // Two corners, in the point move's coordinates.
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
};

// Content information of a played stream; the poster fills the fields.
class QStreamUpdateContentInfosEvent : public QStreamEvent
{
public:
    QStreamUpdateContentInfosEvent();
    ~QStreamUpdateContentInfosEvent() override;

    // The stream view (not owned).
    QPointer<QObject> view;
    TkCore::Timeval begin;
    // May be null; the duration's seconds then give the content's length.
    TkCore::Timeval end;
    TkCore::Timeval duration;
    TkCore::String name;
    // Shown after the name in parentheses when not empty.
    TkCore::String detail;
    // The played file differs from the one of the previous content information.
    bool contentChanged = false;
    // 1 selects the second presentation of the control bar.
    int32_t mode = -1;
};

class QStreamCheckSignatureEvent : public QStreamEvent
{
public:
    QStreamCheckSignatureEvent(const TkCore::String &file, const TkCore::String &signature);
    ~QStreamCheckSignatureEvent() override;

    TkCore::String file;
    TkCore::String signature;
};

class QStreamUpdateSignatureStateEvent : public QStreamEvent
{
public:
    enum State { NoSignature = 0, Checking = 1, Valid = 2, Invalid = 3 };

    explicit QStreamUpdateSignatureStateEvent(int state);
    ~QStreamUpdateSignatureStateEvent() override;

    int32_t state = 0;
};

class QStreamUpdateFisheyePTZEvent : public QStreamEvent
{
public:
    QStreamUpdateFisheyePTZEvent(IFisheyeViewController *viewController, bool showPosition, bool force);
    ~QStreamUpdateFisheyePTZEvent() override;

    // Reads null once the controller is destroyed.
    FisheyeViewControllerPointer viewController;
    // Handed to the controller's fisheye update.
    bool showPosition = false;
    // Update even when the PTZ manager reports no pending refresh.
    bool force = false;
};

class QStreamIOPortActivateEvent : public QStreamEvent
{
public:
    QStreamIOPortActivateEvent(const QSharedPointer<NamedStreamDevice> &stream, int32_t value);
    ~QStreamIOPortActivateEvent() override;

    QSharedPointer<NamedStreamDevice> stream;
    int32_t value = 0;
};

class QStreamIOPortDeactivateEvent : public QStreamEvent
{
public:
    QStreamIOPortDeactivateEvent(const QSharedPointer<NamedStreamDevice> &stream, int32_t value);
    ~QStreamIOPortDeactivateEvent() override;

    QSharedPointer<NamedStreamDevice> stream;
    int32_t value = 0;
};

// Going to or saving a PTZ preset, run by the fast task thread as the moves
// are, so that the GUI thread never waits on the device's answer. Never
// dropped for a newer move: a save stores where the moves posted before it
// left the camera.
class QStreamPTZPresetEvent : public QStreamEvent
{
public:
    enum Action { Goto, Save };
    QStreamPTZPresetEvent(const QSharedPointer<NamedStreamDevice> &stream, Action action, const TkCore::String &preset);
    ~QStreamPTZPresetEvent() override;

    QSharedPointer<NamedStreamDevice> stream;
    Action action = Goto;
    // In the device's encoding; empty is the home position.
    TkCore::String preset;
    // Called in the task thread with the device's result, when set.
    std::function<void(bool)> done;
};
