#pragma once
// Shared by the control bar's tests: recorded periods of a synchronisation
// pass, the manager as the bar's export and bookmark code sees it, and the
// search managers and panel recording what the bar and the manager ask.

#include "app/events/SearchEvents.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/stream/controllers/IMediaControlServices.h"
#include "gui/stream/controllers/ISearchEventServices.h"
#include "gui/stream/controllers/ISearchModeServices.h"
#include "gui/stream/controllers/ISearchPanelServices.h"
#include "gui/stream/controllers/QPlayStreamsParams.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "model/MediaItemAtomic.h"
#include "records/RecordingStreamData.h"
#include "records/SearchEvent.h"

#include <QEvent>
#include <QList>
#include <QObject>
#include <QStringList>

#include <utility>

namespace ControlBarTest
{

constexpr qint64 Ten = 1599991200; // 2020-09-13 10:00:00 UTC
constexpr qint64 Minute = 60;

// The bar's playback commands, as the command tables name them.
enum class Command { Play, Live, NextImage, PreviousImage, GoForward, GoBackward };

// The slot each command's button reaches.
inline void runCommand(QStreamCtrlViewController &bar, Command command)
{
    switch (command) {
    case Command::Play:
        bar.playPauseStreams();
        break;
    case Command::Live:
        bar.playLiveStreams();
        break;
    case Command::NextImage:
        bar.nextImage();
        break;
    case Command::PreviousImage:
        bar.previousImage();
        break;
    case Command::GoForward:
        bar.playForward();
        break;
    case Command::GoBackward:
        bar.playBackward();
        break;
    }
}

// A stream's entry of a pass with these detailed ranges (seconds), its period
// from the first begin to the last end.
inline QSharedPointer<RecordingStreamData> withRanges(const QList<std::pair<qint64, qint64>> &ranges)
{
    auto entry = RecordingStreamData::create();
    QStringList parts;
    for (const auto &range : ranges)
        parts << QStringLiteral("%1,0-%2,0").arg(range.first).arg(range.second);
    entry->setTimeRanges(parts.join(QLatin1Char(';')));
    if (!ranges.isEmpty()) {
        entry->setDateTimeBegin(ranges.first().first);
        entry->setDateTimeEnd(ranges.last().second);
    }
    return entry;
}

// The manager as the export, bookmark and capture code sees it: the live
// mode, grid 0's list and cells, and the cycle stop; every play command does
// nothing.
class MediaControl : public IMediaControlServices
{
public:
    bool isLiveMode() const override { return live; }
    void setLiveMode(bool) override {}
    bool isPlaying() const override { return true; }
    void setPlaying(bool) override {}
    bool isBackward() const override { return false; }
    void setDirection(bool) override {}
    void speedUp(bool) override {}
    int getSpeedFactor() const override { return 0; }
    bool isFilePlayback() const override { return false; }
    bool isSoundEnabled() const override { return false; }
    void toggleVolume() override {}
    void togglePause() override {}
    void applyPlayState(QPlayStreamsParams &) override {}
    int getStreamProfileMode() const override { return 0; }
    void setStreamProfileMode(int) override {}
    int getImageQuality() const override { return 0; }
    void setImageQuality(int) override {}
    void playStreams(const QPlayStreamsParams &) override {}
    void stopCycle() override { ++cycleStops; }
    void forceVideoTransformation(int) override {}
    void selectSearchEventAtDate(const QDateTime &, int, bool, bool *) override {}
    void toggleExcludeCurrentFromTimeBar(int) override {}
    QSharedPointer<MediaItemAtomicList> getDisplayedMediaItems(int grid) const override
    {
        return grid == 0 ? displayed : nullptr;
    }
    QSharedPointer<MediaItemAtomicList> copyMediaItems(int grid) const override
    {
        return grid == 0 && displayed ? displayed->clone() : nullptr;
    }
    QList<QSharedPointer<QAbstractMediaViewController>> getMediaViewControllers(int grid) const override
    {
        return grid == 0 ? cells : QList<QSharedPointer<QAbstractMediaViewController>>();
    }

    bool live = false;
    QSharedPointer<MediaItemAtomicList> displayed = MediaItemAtomicList::create();
    QList<QSharedPointer<QAbstractMediaViewController>> cells;
    int cycleStops = 0;
};

// The search mode and event managers and the search panel: the mode is set
// by the test; the scheduled searches, clears, live results, bookmark button
// state and filter updates are kept. Registered in the holders while it lives.
class SearchServices : public QObject,
                       public ISearchModeServices,
                       public ISearchEventServices,
                       public ISearchPanelServices
{
public:
    SearchServices()
    {
        QApplicationGUIManagers::setSearchModeServices(this);
        QApplicationGUIManagers::setSearchEventServices(this);
        QApplicationGUIControllers::setSearchPanelServices(this);
    }
    ~SearchServices() override
    {
        QApplicationGUIManagers::setSearchModeServices(nullptr);
        QApplicationGUIManagers::setSearchEventServices(nullptr);
        QApplicationGUIControllers::setSearchPanelServices(nullptr);
    }
    SearchServices(const SearchServices &) = delete;
    SearchServices &operator=(const SearchServices &) = delete;

    int getSearchMode() const override { return mode; }
    void startPlayTimer() override {}
    void resetSearch() override {}
    void refreshSearchStreams() override {}
    void scheduleStartEventSearch(int delayMs) override { delays.append(delayMs); }
    void restartEventSearch(bool) override {}
    void updateSearchEventAutoUpdate(bool) override {}
    void selectStream(const QSharedPointer<NamedStreamDevice> &, bool *) override {}
    void deselectStream(bool *) override {}
    void setArea(const TkCore::Block8 &, bool *) override {}
    void setExcludedStreams(const QSharedPointer<MediaItemAtomicList> &, bool *) override {}
    void selectEventAt(const QDateTime &, bool *) override {}
    void clearSelectedEvent() override { ++cleared; }
    QObject *searchEventLiveReceiver() override { return this; }
    void setBookmarkButtonsEnabled(bool enabled) override { panelButtons = enabled; }
    void updateFilterChoices(const QSharedPointer<NamedStreamDeviceList> &,
                             const QSharedPointer<NamedStreamDevice> &) override
    {
        ++filterUpdates;
    }
    void customEvent(QEvent *event) override
    {
        if (int(event->type()) == QUserEvent::SearchEventLive)
            live.append(static_cast<QSearchEventLiveEvent *>(event)->getList());
    }

    int mode = ModeNone;
    int cleared = 0;
    QList<int> delays;
    QList<SearchEventSharedList> live;
    bool panelButtons = true;
    int filterUpdates = 0;
};

} // namespace ControlBarTest
