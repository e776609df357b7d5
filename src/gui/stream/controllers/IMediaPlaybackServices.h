#pragma once
// What a stream cell asks of the media item manager, which lives in a higher
// library and implements this itself (reached through
// QApplicationGUIManagers::getMediaPlaybackServices). Acquisition threads
// call the flag readers for every frame: an implementation keeps those flags
// in atomics (or under its own short lock) and never waits on the GUI thread.

#include <QtGlobal>

class QObject;
class StreamViewContentInfos;

class IMediaPlaybackServices
{
public:
    virtual ~IMediaPlaybackServices() = default;

    // Any thread.
    virtual bool isPlaying() const = 0;
    virtual bool isSoundEnabled() const = 0;
    // The one-second lock that throttles plate thumbnails.
    virtual bool isPlateOverviewLocked() const = 0;
    // A file stream's own description, with the view of the cell that plays
    // it; the implementation posts to the GUI thread itself.
    virtual void updateContentInfos(QObject *view, const StreamViewContentInfos &infos) = 0;
    // The receiver of the cells' data frame events (1123), in the GUI thread.
    virtual QObject *dataFrameReceiver() = 0;

    // GUI thread: the time of the picture a cell of that grid shows, for the
    // stream control bar.
    virtual void updateCurrentTime(int gridIndex, qint64 seconds, quint32 microseconds) = 0;
};
