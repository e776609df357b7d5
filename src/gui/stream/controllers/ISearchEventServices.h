#pragma once
// What the media item manager and the stream cells ask of the search event
// manager, which lives in a higher library and implements this itself
// (reached through QApplicationGUIManagers::getSearchEventServices). GUI
// thread only. Each setter reports through 'changed' whether anything
// changed (it never writes false); the caller then schedules a search.

#include <QSharedPointer>

class MediaItemAtomicList;
class NamedStreamDevice;
class QDateTime;
class QObject;
namespace TkCore
{
class Block8;
}

class ISearchEventServices
{
public:
    virtual ~ISearchEventServices() = default;

    // New streams are played: the forced delay of the next search counts from here.
    virtual void startPlayTimer() = 0;
    // Forgets the selected stream and area and empties the results.
    virtual void resetSearch() = 0;
    // The played streams changed: the search panel's choices follow.
    virtual void refreshSearchStreams() = 0;
    virtual void scheduleStartEventSearch(int delayMs) = 0;
    virtual void restartEventSearch(bool immediately) = 0;
    virtual void updateSearchEventAutoUpdate(bool forceStop) = 0;

    virtual void selectStream(const QSharedPointer<NamedStreamDevice> &stream, bool *changed) = 0;
    virtual void deselectStream(bool *changed) = 0;
    virtual void setArea(const TkCore::Block8 &area, bool *changed) = 0;
    virtual void setExcludedStreams(const QSharedPointer<MediaItemAtomicList> &streams, bool *changed) = 0;
    // Selects the first result whose time span holds the date; 'found' may be null.
    virtual void selectEventAt(const QDateTime &date, bool *found) = 0;
    virtual void clearSelectedEvent() = 0;

    // The receiver of the live search events (1903) the manager posts.
    virtual QObject *searchEventLiveReceiver() = 0;
};
