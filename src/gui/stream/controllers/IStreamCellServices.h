#pragma once
// What a stream cell's mouse, wheel and smart stream ask of the media item
// manager (which lives in a higher library) and of the PTZ manager. The
// manager's adapter registers the first; the second defaults to the holders'
// PTZ manager. Tests register recording fakes of both. GUI thread only.

#include <QSharedPointer>
#include <QtGlobal>

class NamedStreamDevice;
class QAbstractMediaViewController;
class QPlayStreamsParams;

class IStreamCellServices
{
public:
    virtual ~IStreamCellServices() = default;

    virtual bool isLiveMode() const = 0;
    virtual bool isPlaying() const = 0;
    virtual void stopCycle() = 0;
    virtual void updateTimeBarExclusions(int grid) = 0;
    virtual bool isSmartStreamEnabled(const QSharedPointer<NamedStreamDevice> &stream) const = 0;
    virtual void toggleMaximizedCell(QAbstractMediaViewController *cell, bool toggle,
                                     const QPlayStreamsParams &request) = 0;
    // Ends only this cell's acquisition; the grid keeps its cells.
    virtual void stopForCellRestart(QAbstractMediaViewController *cell) = 0;
    virtual void replayGrid(const QPlayStreamsParams &request) = 0;
    // Whether playing the cell again with the request would ask for another
    // stream than the one it plays (a settled zoom asks before it restarts).
    virtual bool cellStreamChanges(QAbstractMediaViewController *cell, const QPlayStreamsParams &request)
    {
        Q_UNUSED(cell);
        Q_UNUSED(request);
        return true;
    }

    // Null while none is registered.
    static IStreamCellServices *get();
    static void set(IStreamCellServices *services);
};

// The PTZ manager's operations that PTZ by mouse and the fisheye view use.
class IStreamCellPTZ
{
public:
    virtual ~IStreamCellPTZ() = default;

    virtual bool isPTZByMouseEnabled() const = 0;
    virtual void setPTZByMouseEnabled(bool enabled) = 0;
    virtual bool isControlAvailable() const = 0;
    virtual void movePoint(float x, float y) = 0;
    virtual void moveArea(float x1, float y1, float x2, float y2) = 0;
    virtual void moveRelative(int pan, int tilt, int zoom) = 0;
    virtual void updateFisheyeView(double pan, double tilt, double zoom, bool absolute, bool refreshOnce) = 0;

    // The registered one, else the holders' PTZ manager; null when neither exists.
    static IStreamCellPTZ *get();
    static void set(IStreamCellPTZ *ptz);
};
