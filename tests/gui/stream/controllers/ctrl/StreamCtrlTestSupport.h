/*
 * Lets a test run the bar's controller against fakes and then read from plain public members what
 * it asked of them. Fixture builds the window and the controller and hands the controller the
 * Manager, the Presenter and a clock that returns Fixture::now. Play requests end in
 * Manager::plays, mode changes in the Manager's flags and dialogs in Presenter::shown. An image
 * time given to Fixture::showImage also becomes the second at which the Manager starts a replay.
 */
#pragma once
// The stream control bar's controller on a real main window (offscreen),
// with a manager that keeps the play state as the media item manager does and
// records every play request, and recorders of the media list's replay, the
// search event services and the presenter's dialogs.

#include "app/paths/ProgramObjects.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/controllers/IMediaControlServices.h"
#include "gui/stream/controllers/IMediaListServices.h"
#include "gui/stream/controllers/ISearchEventServices.h"
#include "gui/stream/controllers/QPlayStreamsParams.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "gui/stream/controllers/QStreamCtrlViewPresenter.h"
#include "model/MediaItemAtomic.h"
#include "model/Preferences.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace CtrlTest
{

// One recorded play request, with the state the manager had when it came.
struct Play {
    // playStreams fills all seven fields from the request itself. The manager's own state shows
    // here only as far as applyPlayState wrote it into that request beforehand.
    qint64 seconds = 0;
    int microseconds = 0;
    bool hasStart = false;
    int playMode = 0;
    bool backward = false;
    bool firstClosest = false;
    bool newStreams = true;
};

class Manager : public IMediaControlServices
{
public:
    bool isLiveMode() const override { return live; }
    void setLiveMode(bool value) override { live = value; }
    bool isPlaying() const override { return playing; }
    void setPlaying(bool value) override { playing = value; }
    bool isBackward() const override { return backward; }
    void setDirection(bool value) override
    {
        backward = value;
        // The speed falls back to 0 even when the direction given is the one already set.
        speedFactor = 0;
    }
    void speedUp(bool towardsBackward) override
    {
        if (towardsBackward == backward) {
            // Repeated calls in one direction double the factor up to MaxSpeedFactor: going
            // forward from 0 it runs 2, 4, 8. The test for <= 0 is needed because doubling 0 would
            // stay at 0.
            speedFactor = speedFactor <= 0 ? 2 : qMin(speedFactor * 2, StreamCtrl::MaxSpeedFactor);
            return;
        }
        backward = towardsBackward;
        // A change of direction drops the old factor: backward starts at 1, so the next call gives
        // 2, while forward starts at 2 at once.
        speedFactor = towardsBackward ? 1 : 2;
    }
    int getSpeedFactor() const override { return speedFactor; }
    bool isFilePlayback() const override { return filePlayback; }
    bool isSoundEnabled() const override { return sound; }
    void toggleVolume() override
    {
        sound = !sound;
        ++volumeToggles;
    }
    void togglePause() override { ++pauseToggles; }
    void applyPlayState(QPlayStreamsParams &request) override
    {
        // In live mode the request keeps the start time it came with. In replay it starts at the
        // whole second of the image, with the microseconds set to 0.
        if (!live)
            request.setStartTime(QPlayStreamsTime{imageSeconds, 0});
        if (!playing)
            request.setPlayMode(QPlayStreamsParams::PlayModeOneImage);
        request.setBackward(backward);
    }
    int getStreamProfileMode() const override { return profileMode; }
    void setStreamProfileMode(int mode) override
    {
        // Mode 3 also overwrites the quality with 15. Going to another mode afterwards leaves that
        // 15 in place.
        profileMode = mode;
        if (mode == 3)
            quality = 15;
    }
    int getImageQuality() const override { return quality; }
    void setImageQuality(int value) override { quality = value; }
    void playStreams(const QPlayStreamsParams &request) override
    {
        Play play;
        play.seconds = request.getStartTime().seconds;
        play.microseconds = request.getStartTime().microseconds;
        // Tells a live request from a replay; read it before relying on the seconds and
        // microseconds copied above.
        play.hasStart = request.hasStartTime();
        play.playMode = request.getPlayMode();
        play.backward = request.isBackward();
        play.firstClosest = request.isFirstClosest();
        play.newStreams = request.isNewStreams();
        plays.append(play);
    }
    void stopCycle() override { ++cycleStops; }
    void forceVideoTransformation(int mode) override { transformations.append(mode); }
    void selectSearchEventAtDate(const QDateTime &date, int microseconds, bool select, bool *found) override
    {
        Q_UNUSED(microseconds);
        // Counted ahead of the checks below, so the count rises even when nothing is to be
        // selected or no event service is set.
        ++cycleStops;
        // As the manager does in the search modes that select a result.
        if (select && searchEvents)
            searchEvents->selectEventAt(date, found);
    }
    void toggleExcludeCurrentFromTimeBar(int grid) override { exclusions.append(grid); }
    QSharedPointer<MediaItemAtomicList> getDisplayedMediaItems(int grid) const override
    {
        // Items exist for grid 0 alone; other grids give null, as does grid 0 until a test sets
        // the items.
        return grid == 0 ? items : nullptr;
    }
    QSharedPointer<MediaItemAtomicList> copyMediaItems(int grid) const override
    {
        return grid == 0 && items ? items->clone() : nullptr;
    }

    bool live = true;
    bool playing = true;
    bool backward = false;
    int speedFactor = 0;
    bool filePlayback = false;
    bool sound = false;
    int profileMode = 0;
    int quality = 0;
    qint64 imageSeconds = 0;
    int volumeToggles = 0;
    int pauseToggles = 0;
    int cycleStops = 0;
    QList<Play> plays;
    QList<int> transformations;
    QList<int> exclusions;
    QSharedPointer<MediaItemAtomicList> items;
    // Not owned, and null unless a test sets it; a date selection then just adds to cycleStops and
    // leaves found untouched.
    ISearchEventServices *searchEvents = nullptr;
};

class MediaList : public IMediaListServices
{
public:
    void playItems(QPlayStreamsParams &params) override
    {
        ++plays;
        // A request without a start time counts as live.
        lastLive = !params.hasStartTime();
    }
    int plays = 0;
    bool lastLive = false;
};

class Presenter : public QStreamCtrlViewPresenter
{
public:
    void showCritical(QWidget *, const QString &title, const QString &text) override
    {
        shown << QStringLiteral("critical:%1:%2").arg(title, text);
    }
    void showInformation(QWidget *, const QString &title, const QString &text) override
    {
        shown << QStringLiteral("information:%1:%2").arg(title, text);
    }
    bool askQuestion(QWidget *, const QString &, const QString &text) override
    {
        // The title is left out here, so an entry reads "question:" and the text, with one part
        // fewer than the other two dialogs.
        shown << QStringLiteral("question:%1").arg(text);
        return answer;
    }
    bool openUrl(const QUrl &url) override
    {
        opened << url.toString();
        return true;
    }
    QStringList shown;
    QStringList opened;
    bool answer = true;
};

// A main window in the video view with the controller set up on its bar.
class Fixture
{
public:
    Fixture()
    {
        // Kept before the global preferences are replaced, so that the destructor can put them
        // back and a test's changes stay in the fresh object.
        savedPreferences = getPreferences();
        setPreferences(Preferences::create());
        window = std::make_unique<QWindowMain>(&models, QStringLiteral("Talvenor-viewer"), false);
        window->resize(1024, 768);
        window->show();
        window->setViewMode(ViewMode::Video);
        controller = std::make_unique<QStreamCtrlViewController>();
        controller->setMediaControl(&manager);
        controller->setPresenter(&presenter);
        // The lambda reads the member at each call, so a test can move the time after the
        // controller is set up.
        controller->setNowFunction([this] { return now; });
        controller->init(window->getStreamCtrlView(), window.get());
        // As a recorded play leaves them.
        window->getStreamCtrlView()->setControlsEnabled(true);
        QApplication::processEvents();
    }
    ~Fixture()
    {
        // The controller was given the window and its bar, so it goes first. The earlier
        // preferences return once both are gone.
        controller.reset();
        window.reset();
        setPreferences(savedPreferences);
    }

    QStreamCtrlView *view() const { return window->getStreamCtrlView(); }
    QTimeBar *timeBar() const { return view()->getTimeBar(); }
    QString status() const { return view()->statusLabel()->text(); }
    // The view's image time, as a cell would report it.
    void showImage(qint64 seconds, int microseconds)
    {
        // The old time is cleared before the new one is reported, so a test can start from an
        // earlier image than the one shown before.
        view()->resetCurrentImageTime();
        controller->updateCurrentTime(seconds, quint32(microseconds));
        manager.imageSeconds = seconds;
    }

    QSharedPointer<Preferences> savedPreferences;
    QApplicationGUIModels models;
    std::unique_ptr<QWindowMain> window;
    Manager manager;
    Presenter presenter;
    std::unique_ptr<QStreamCtrlViewController> controller;
    qint64 now = 1700000000;
};

} // namespace CtrlTest
