#pragma once
// What the stream control bar asks of the media item manager, which lives in
// a higher library: its play state, the plays, the cycle stop and the lists
// of the main grid. An adapter beside the manager implements this and the
// start-up registers it (QApplicationGUIManagers::getMediaControlServices);
// tests register fakes. GUI thread only.

#include <QList>
#include <QSharedPointer>

class MediaItemAtomicList;
class QAbstractMediaViewController;
class QDateTime;
class QPlayStreamsParams;

class IMediaControlServices
{
public:
    virtual ~IMediaControlServices() = default;

    virtual bool isLiveMode() const = 0;
    virtual void setLiveMode(bool live) = 0;
    virtual bool isPlaying() const = 0;
    virtual void setPlaying(bool playing) = 0;
    virtual bool isBackward() const = 0;
    // Resets the speed factor to normal speed.
    virtual void setDirection(bool backward) = 0;
    // The same direction again doubles the factor (64 at most).
    virtual void speedUp(bool backward) = 0;
    virtual int getSpeedFactor() const = 0;
    virtual bool isFilePlayback() const = 0;
    virtual bool isSoundEnabled() const = 0;
    // Flips the sound flag and replays.
    virtual void toggleVolume() = 0;
    virtual void togglePause() = 0;
    // Completes a request with the play state (start time, paused, backward).
    virtual void applyPlayState(QPlayStreamsParams &request) = 0;
    virtual int getStreamProfileMode() const = 0;
    virtual void setStreamProfileMode(int mode) = 0;
    virtual int getImageQuality() const = 0;
    virtual void setImageQuality(int quality) = 0;
    virtual void playStreams(const QPlayStreamsParams &request) = 0;
    virtual void stopCycle() = 0;
    virtual void forceVideoTransformation(int mode) = 0;
    // Stops the cycle; may select the search result at that date ('found').
    virtual void selectSearchEventAtDate(const QDateTime &date, int microseconds, bool select, bool *found) = 0;
    virtual void toggleExcludeCurrentFromTimeBar(int grid) = 0;
    // The grid's own list (null when the grid does not exist).
    virtual QSharedPointer<MediaItemAtomicList> getDisplayedMediaItems(int grid) const = 0;
    // A new list of the grid's items (null when the grid does not exist).
    virtual QSharedPointer<MediaItemAtomicList> copyMediaItems(int grid) const = 0;

    // The grid's cells by ascending position (empty when the grid does not
    // exist); the snapshots capture the main grid's.
    virtual QList<QSharedPointer<QAbstractMediaViewController>> getMediaViewControllers(int grid) const
    {
        Q_UNUSED(grid);
        return {};
    }
};
