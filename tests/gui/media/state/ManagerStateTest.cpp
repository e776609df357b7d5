// The media item manager's play state and grid services: speed and direction,
// the control bar's looks, the error label, the plate lock, lookups by grid
// number, the current grid, time-bar exclusions, the destination chooser and
// the content information of played files (from any thread).

#include "StateTestSupport.h"

#include "acquisition/StreamViewControllerHooks.h"
#include "devices/io/GenericStream.h"
#include "gui/media/QMediaViewHelper.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QStreamCtrlActionsView.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "gui/widgets/timebar/QTimeBar.h"
#include "model/MapImage.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/Preferences.h"
#include "services/threads/ServerSyncThread.h"
#include "services/threads/TaskThread.h"
#include "services/workers/ServiceHooks.h"
#include "support/TkQtConversions.h"

#include <QLabel>
#include <QListWidget>
#include <QToolButton>

#include <atomic>
#include <thread>
#include <vector>

using StateTest::ManagerFixture;

namespace
{
// A camera whose device lists the variants it is given.
class VariantStream : public TkDevice::GenericStream
{
public:
    // Inside the parentheses the name means the by-value parameter, outside them the member, so
    // the caller's list is moved into the member without a second copy.
    explicit VariantStream(TkDevice::StreamVariantList variants) : variants(std::move(variants)) {}
    // The copy constructor carries the variant list along, so a cloned device still answers with
    // the same variants. The object comes from new, and the caller has to take ownership of it.
    Device *clone() const override { return new VariantStream(*this); }
    // The context is ignored: the answer is the stored list whatever the caller passes, so no
    // device has to be reached to learn the variants.
    TkDevice::StreamVariantList streamVariants(const TkDevice::DeviceContext *) const override { return variants; }

    TkDevice::StreamVariantList variants;
};
} // namespace
using StateTest::waitFor;

namespace
{

// Base of the tests below. It adds cells that exist without a running stream, and reads the state
// back from the control bar's tooltips, which is where a user would see it.
class ManagerState : public ManagerFixture
{
protected:
    // A stream cell at the position of a grid, bound without acquisition.
    QSharedPointer<QAbstractMediaViewController> addStreamCell(int gridId, int position,
                                                               const QSharedPointer<NamedStreamDevice> &stream)
    {
        // The result is used unchecked, so gridId has to name a grid that exists; the callers pass
        // 0 or 1. The order below matters: the view joins the grid before its controller is
        // created on it, the item is bound next, and only the finished cell is entered at its
        // position.
        QMediaGridViewController *controller = grid(gridId);
        auto item = MediaItemAtomic::create(stream);
        QAbstractMediaView *view = QMediaViewHelper::createMediaView(item, controller->getMediaGridView());
        controller->addMediaView(view);
        auto cell = QMediaViewHelper::createMediaViewController(item, view, controller, window.get(), false);
        QMediaViewHelper::bindStreamViewController(cell, item, {}, QString());
        controller->setMediaViewController(position, cell);
        return cell;
    }
    // The tooltip names what a click would do, not the present state: "Play the stream(s)" is read
    // while the manager is paused.
    QString playToolTip() const { return controlView()->getPlayButton()->toolTip(); }
    QString volumeToolTip() const { return controlView()->getVolumeButton()->toolTip(); }
};

// Preferences asking for the lowest quality before the manager starts.
class ManagerStateLowestProfile : public ManagerState
{
protected:
    // Both settings have to be in place before the manager is initialised, because the test checks
    // what initialisation makes of them.
    void beforeInit() override
    {
        environment.preferences->setStreamProfileMode(3);
        // Switched off here so that finding it on after the start proves that the manager turned
        // it on.
        controlView()->getTimeBar()->setAutoFollowCursor(false);
    }
};

// Streams, each on a recording server of its own.
QSharedPointer<NamedStreamDevice> serverStream(uint32_t id)
{
    // The synchronisation test later looks for the device of such a stream in the sync thread's
    // server list, so the category is set before the stream is played.
    auto stream = StateTest::deadStream(id);
    stream->getNamedDevice()->setCategory(NamedDevice::CategoryRecordingServer);
    return stream;
}

// A null list gives an empty result. An item without a stream gives 0 instead of being skipped, so
// the result has as many entries as the list and a wrong kind of item shows up in a comparison.
QList<uint32_t> streamIds(const QSharedPointer<MediaItemAtomicList> &items)
{
    QList<uint32_t> ids;
    if (items) {
        for (const QSharedPointer<MediaItemAtomic> &item : *items)
            ids << (item->stream ? item->stream->getId() : 0u);
    }
    return ids;
}

} // namespace

// ---- set-up

TEST_F(ManagerStateLowestProfile, InitTakesTheProfileModeAndShowsTheStateOnTheControlBar)
{
    EXPECT_EQ(manager->getStreamProfileMode(), 3);
    // Nobody sets 15 here: it follows from profile mode 3. ProfileModeQualityAndSmartStream shows
    // the same step from a quality of 7.
    EXPECT_EQ(manager->getImageQuality(), 15);
    EXPECT_EQ(volumeToolTip(), QStringLiteral("Enable volume"));
    EXPECT_TRUE(controlView()->getTimeBar()->isAutoFollowCursor());
    ASSERT_TRUE(grid(0));
    ASSERT_TRUE(grid(1));
    EXPECT_EQ(grid(0)->getMediaGridView(), window->getMediaGridView());
    EXPECT_EQ(grid(1)->getMediaGridView()->getGridIndex(), 1);
    EXPECT_EQ(manager->getGrids().size(), 2);
    // Code that asks the holder for the playback services has to reach this very manager, not a
    // second object.
    EXPECT_EQ(QApplicationGUIManagers::getMediaPlaybackServices(), manager.get());
    // Detached windows take 10, 11, 12 ... for the life of the manager.
    for (int expected : {10, 11, 12})
        EXPECT_EQ(manager->takeNextWindowIndex(), expected);
    // Flags as a run starts.
    EXPECT_TRUE(manager->isLiveMode());
    EXPECT_TRUE(manager->isPlaying());
    EXPECT_FALSE(manager->isBackward());
    // Factor 0 stands for normal speed, not for standing still: the manager reports that it is
    // playing at the same time.
    EXPECT_EQ(manager->getSpeedFactor(), 0);
    EXPECT_FALSE(manager->isCycleRunning());
    EXPECT_FALSE(manager->isFilePlayback());
    EXPECT_FALSE(manager->isSoundEnabled());
}

// ---- play state

TEST_F(ManagerState, SpeedUpDoublesUpToSixtyFourAndRestartsOnADirectionChange)
{
    // Each row is one press and builds on the state the previous one left. Forward doubles 2, 4, 8
    // up to 64 and stays there. The first backward press drops from 64 to 1, then doubles to 2 and
    // 4; the first forward press after that starts at 2, not at 1.
    const struct {
        bool backward;
        int factor;
        bool backwardAfter;
    } presses[] = {{false, 2, false},  {false, 4, false},  {false, 8, false},  {false, 16, false},
                   {false, 32, false}, {false, 64, false}, {false, 64, false}, {false, 64, false},
                   {true, 1, true},    {true, 2, true},    {true, 4, true},    {false, 2, false}};
    int press = 0;
    // The presses have to run in table order on one manager. The number in a failure message
    // counts from 0, so "press 8" is the first backward one.
    for (const auto &p : presses) {
        manager->speedUp(p.backward);
        EXPECT_EQ(manager->getSpeedFactor(), p.factor) << "press " << press;
        EXPECT_EQ(manager->isBackward(), p.backwardAfter) << "press " << press;
        ++press;
    }
    // Plain play, live and stop return to the normal speed.
    manager->setDirection(true);
    // The last press left factor 2 forward. Setting a direction both turns the play round and
    // drops the factor to 0, and the control bar's direction display follows.
    EXPECT_EQ(manager->getSpeedFactor(), 0);
    EXPECT_TRUE(manager->isBackward());
    EXPECT_FALSE(controlView()->isPlayForward());
    manager->setDirection(false);
    EXPECT_TRUE(controlView()->isPlayForward());
}

TEST_F(ManagerState, ProfileModeQualityAndSmartStream)
{
    // The quality depends on the order of calls. Mode 1 leaves the 7 set here alone, mode 3
    // replaces it with 15, and going on to mode 2 does not bring the 7 back.
    manager->setImageQuality(7);
    manager->setStreamProfileMode(1);
    EXPECT_EQ(manager->getImageQuality(), 7);
    manager->setStreamProfileMode(3);
    EXPECT_EQ(manager->getImageQuality(), 15);
    manager->setStreamProfileMode(2);
    EXPECT_EQ(manager->getImageQuality(), 15);

    // The request may follow the cell size: a recording server's stream as
    // the mode says, a camera only with the adaptive preference on and more
    // than one variant.
    const auto camera = StateTest::deadStream(5);
    const auto server = StateTest::deadStream(6);
    server->getNamedDevice()->setCategory(1);
    const auto variants = StateTest::deadStream(7);
    TkDevice::StreamVariant main;
    main.selector = "101";
    TkDevice::StreamVariant sub;
    sub.selector = "102";
    auto driver = QSharedPointer<TkDevice::Device>(new VariantStream({main, sub}));
    // The loopback host keeps the device on this machine. It is set before the driver is handed to
    // the named device.
    driver->setAccessHostname("127.0.0.1");
    variants->getNamedDevice()->setDevice(driver);
    // The preferences are reached through a global accessor, so the former object is kept and a
    // fresh one is put in its place. The adaptive flag switched in the loop then never touches the
    // saved object.
    const QSharedPointer<Preferences> saved = getPreferences();
    setPreferences(Preferences::create());
    const struct {
        int mode;
        bool file;
        QSharedPointer<NamedStreamDevice> stream;
        bool adaptive;
        bool smart;
    } cases[] = {
        {0, false, server, false, true},   {1, false, server, false, true},  {3, false, server, false, true},
        {2, false, server, false, false},  {4, false, server, false, false}, {1, true, server, false, false},
        {0, false, nullptr, false, false}, {0, false, camera, false, false}, {1, false, camera, false, false},
        {3, false, camera, false, false},  {0, false, camera, true, false},  {0, false, variants, false, false},
        {0, false, variants, true, true},  {3, false, variants, true, true}, {0, true, variants, true, false},
    };
    // Some rows traced: the server stream gives true in modes 0, 1 and 3 without the adaptive
    // flag, and false in modes 2 and 4. The stream with two variants needs the flag. File playback
    // turns both to false, even with the flag on. A null stream is accepted and gives false.
    for (const auto &c : cases) {
        getPreferences()->setStreamProfileAdaptive(c.adaptive);
        manager->setStreamProfileMode(c.mode);
        manager->setFilePlayback(c.file);
        EXPECT_EQ(manager->isSmartStreamEnabled(c.stream), c.smart)
            << c.mode << " " << c.file << " " << (c.stream ? c.stream->getId() : 0) << " " << c.adaptive;
    }
    manager->setFilePlayback(false);
    // A failed EXPECT does not leave the test, so the former preferences come back even when a row
    // above fails.
    setPreferences(saved);
}

TEST_F(ManagerState, PlayingAndVolumeLooksFollowTheFlags)
{
    // Setting the flag is enough: the button's tooltip changes with it, and no stream has to be
    // present in the grid.
    manager->setPlaying(false);
    EXPECT_FALSE(manager->isPlaying());
    EXPECT_EQ(playToolTip(), QStringLiteral("Play the stream(s)"));
    manager->setPlaying(true);
    EXPECT_EQ(playToolTip(), QStringLiteral("Pause the playing stream(s)"));

    // One call flips both the flag and the tooltip, so two calls lead back to the start.
    manager->toggleVolume();
    EXPECT_TRUE(manager->isSoundEnabled());
    EXPECT_EQ(volumeToolTip(), QStringLiteral("Disable volume"));
    manager->toggleVolume();
    EXPECT_FALSE(manager->isSoundEnabled());
    EXPECT_EQ(volumeToolTip(), QStringLiteral("Enable volume"));
}

TEST_F(ManagerState, FilePlaybackEndsWithItsPasswordAndSignature)
{
    manager->setFilePlayback(true);
    manager->setFilePassword(QStringLiteral("secret"));
    // The seventh argument is the file's reference and the eighth its signature, which is left at
    // its default here. getFileSignature returns the seventh, so the name "export.avi" comes back
    // and not a checksum.
    manager->updateContentInfos(nullptr, {}, {}, {}, {}, {}, TkCore::String("export.avi"), {}, -1);
    EXPECT_EQ(manager->getFileSignature(), TkCore::String("export.avi"));
    manager->setFilePlayback(false);
    EXPECT_FALSE(manager->isFilePlayback());
    EXPECT_TRUE(manager->getFilePassword().isEmpty());
    // Null is more than empty here: ending file playback puts the value back to "no file told
    // yet". After a file with an empty reference it would be empty but not null, as the content
    // tests show.
    EXPECT_TRUE(manager->getFileSignature().isNull());
}

TEST_F(ManagerState, ApplyPlayStateTakesTheImageTimePauseAndDirection)
{
    // A fixed time in UTC with a separate part in microseconds, so that both halves of the start
    // time can be checked: 1700000000 seconds and 250000 microseconds.
    const QDateTime shown = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    controlView()->setCurrentImageTime(shown, 250000);
    const struct {
        bool live;
        bool playing;
        bool backward;
    } cases[] = {{true, true, false}, {false, true, false}, {true, false, false}, {false, false, true}};
    for (const auto &c : cases) {
        manager->setLiveMode(c.live);
        manager->setPlaying(c.playing);
        manager->setDirection(c.backward);
        // A new request in each round, so a start time written for a recorded case cannot show up
        // in the live case that follows.
        QPlayStreamsParams request(true, false);
        manager->applyPlayState(request);
        // A live play carries no start time. Otherwise the play resumes at the image shown last on
        // the control bar, to the microsecond.
        EXPECT_EQ(request.hasStartTime(), !c.live);
        if (!c.live) {
            EXPECT_EQ(request.getStartTime().seconds, shown.toSecsSinceEpoch());
            EXPECT_EQ(request.getStartTime().microseconds, 250000);
        }
        // The request counts the other way round from the flag: play mode 0 means playing, 1 means
        // paused.
        EXPECT_EQ(request.getPlayMode(), c.playing ? 0 : 1);
        EXPECT_EQ(request.isBackward(), c.backward);
    }
}

TEST_F(ManagerState, TogglePauseShowsThePausedStateAndResumesAtNormalSpeed)
{
    // Gives the manager a factor of 2 first; without it the 0 after the pause would prove nothing.
    manager->speedUp(false);
    manager->togglePause();
    EXPECT_FALSE(manager->isPlaying());
    EXPECT_EQ(manager->getSpeedFactor(), 0);
    EXPECT_EQ(window->getPlayState(), 2);
    EXPECT_EQ(playToolTip(), QStringLiteral("Play the stream(s)"));
    // Pressed again while paused, so that the 0 after resuming comes from the resume itself and is
    // not just left over from the pause.
    manager->speedUp(false);
    manager->togglePause();
    EXPECT_TRUE(manager->isPlaying());
    EXPECT_EQ(manager->getSpeedFactor(), 0);
    EXPECT_EQ(playToolTip(), QStringLiteral("Pause the playing stream(s)"));
}

// ---- messages and locks

TEST_F(ManagerState, OnlyTheFirstOfTwoErrorTextsIsShownAndTheLabelEmptiesAfterIt)
{
    QLabel *label = controlView()->errorLabel();
    // A reference to the manager's own timer, so each later read sees its state at that moment.
    const QTimer &timer = manager->getErrorMessageTimer();
    manager->showErrorInfoMessage(QStringLiteral("You can use PTZ control only in live mode."));
    EXPECT_EQ(label->text(), QStringLiteral("You can use PTZ control only in live mode."));
    EXPECT_TRUE(manager->isErrorMessageShown());
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(timer.isSingleShot());
    EXPECT_EQ(timer.interval(), 3000);
    // Starting a running QTimer again stops it and gives it a new id. An unchanged id after the
    // second message therefore shows that the first countdown simply went on.
    const int firstTimer = timer.timerId();

    // Dropped, and the first text's time is not extended.
    manager->showErrorInfoMessage(QStringLiteral("You can use speakers only in live mode."));
    EXPECT_EQ(label->text(), QStringLiteral("You can use PTZ control only in live mode."));
    EXPECT_EQ(timer.timerId(), firstTimer);

    // The timer's own end empties the label (shortened for the test).
    manager->clearErrorInfoMessage();
    // The message has to be cleared first, since a text sent while another is shown is dropped and
    // "A" would never appear. The shorter time counts from the next message on, as its interval of
    // 30 ms shows.
    manager->setMessageIntervals(30, 1000);
    manager->showErrorInfoMessage(QStringLiteral("A"));
    EXPECT_EQ(timer.interval(), 30);
    EXPECT_TRUE(waitFor([&] { return label->text().isEmpty(); }, 3000));
    EXPECT_FALSE(manager->isErrorMessageShown());
    // The timer's end has to free the label as well as empty it, otherwise "B" would be dropped
    // like the second text above.
    manager->showErrorInfoMessage(QStringLiteral("B"));
    EXPECT_EQ(label->text(), QStringLiteral("B"));
}

// Acquisition threads read the lock for every plate; once it is taken no
// reader sees it free before its timer ends, however many read.
TEST_F(ManagerState, ThePlateLockHoldsUntilItsTimerWhateverTheNumberOfReaders)
{
    EXPECT_FALSE(manager->isPlateOverviewLocked());
    manager->lockPlateOverview();
    const QTimer &timer = manager->getPlateLockTimer();
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 1000);
    // The second lock call must not start the timer again, or plates arriving in quick succession
    // would extend the lock each time. The unchanged id shows that it went on.
    const int firstTimer = timer.timerId();
    manager->lockPlateOverview();
    EXPECT_EQ(timer.timerId(), firstTimer);

    // The counters are shared between the eight readers and this thread, hence atomic. The readers
    // start only after the lock is taken, so a single free reading before the timer ends is
    // already an error.
    std::atomic<bool> stop{false};
    std::atomic<int> seenFree{0};
    std::atomic<int> reads{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 8; ++i) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                if (!manager->isPlateOverviewLocked())
                    seenFree.fetch_add(1);
                reads.fetch_add(1);
            }
        });
    }
    // The threads together have to pass 1000 readings while the lock's 1000 ms are still running,
    // since the two checks below expect it to be held.
    EXPECT_TRUE(waitFor([&] { return reads.load() > 1000; }, 3000));
    EXPECT_EQ(seenFree.load(), 0);
    EXPECT_TRUE(manager->isPlateOverviewLocked());
    // Its timer frees it.
    EXPECT_TRUE(waitFor([&] { return !manager->isPlateOverviewLocked(); }, 3000));
    EXPECT_TRUE(waitFor([&] { return seenFree.load() > 0; }, 3000));
    // The readers loop until they see this flag, so it has to be set before the joins, which would
    // otherwise never return. They also use this function's variables by reference and have to end
    // before it does.
    stop.store(true);
    for (std::thread &reader : readers)
        reader.join();
}

// ---- lookups by grid number

TEST_F(ManagerState, AbsentGridsGiveNullFalseOrZeroAndCreateNothing)
{
    auto stream = StateTest::deadStream(40);
    auto cell = addStreamCell(1, 2, stream);
    // A cell that is entered in no grid; it stands for the unknown cell in the second half.
    MediaTest::PlainCell outsiderView(2);
    MediaTest::JournalCell outsider(&outsiderView, QStringLiteral("outsider"), nullptr);
    // The numbers probe the edges: one below zero, the first after the two fixed grids, 9 just
    // before the detached windows' range, 10 and 11 inside it without a window being open, and one
    // far above.
    for (int id : {-1, 2, 9, 10, 11, 255}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(manager->getGridController(id), nullptr);
        EXPECT_FALSE(manager->getCurrentViewController(id));
        EXPECT_FALSE(manager->getCurrentNamedStreamDevice(id));
        EXPECT_FALSE(manager->getMediaItems(id));
        EXPECT_FALSE(manager->getDisplayedMediaItems(id));
        EXPECT_FALSE(manager->copyMediaItems(id));
        EXPECT_FALSE(manager->areAllCellsVisible(id));
        EXPECT_TRUE(manager->getMediaViewControllers(id).isEmpty());
        // The commands are tried as well as the questions, because a lookup that inserts a missing
        // key would add a null grid. The two checks on the map would notice that.
        manager->setGridPatternId(id, 4);
        manager->refreshGrid(id);
        manager->toggleExcludeCurrentFromTimeBar(id);
        EXPECT_EQ(manager->getGrids().size(), 2);
        EXPECT_FALSE(manager->getGrids().contains(id));
    }
    // An unknown cell: grid 0 at position 0.
    int position = -1;
    // The position starts at -1, so reading 0 afterwards proves that the call wrote it even though
    // the cell was not found.
    EXPECT_EQ(manager->findGridOfViewController(&outsider, &position), grid(0));
    EXPECT_EQ(position, 0);
    EXPECT_EQ(manager->getMediaItemCountOfView(&outsider), 0);
    // A known one: its grid and place.
    EXPECT_EQ(manager->findGridOfViewController(cell.data(), &position), grid(1));
    EXPECT_EQ(position, 2);
    // The count is taken from the grid's list of displayed items, which addStreamCell does not
    // fill, so the list is set by hand.
    grid(1)->setDisplayedMediaItems(MediaItemAtomicList::create());
    grid(1)->getDisplayedMediaItems()->addStream(stream);
    EXPECT_EQ(manager->getMediaItemCountOfView(cell.data()), 1);
    // The search commands did nothing for the unknown grids.
    EXPECT_TRUE(searchEvents.calls.isEmpty());
}

TEST_F(ManagerState, TheCurrentGridFollowsTheFocus)
{
    QMediaGridView windowGridView(12);
    QMediaGridViewController windowGrid(&windowGridView, window.get());
    const struct {
        int focus;
        bool withWindow;
        int expected;
    } cases[] = {{0, false, 0}, {-1, false, 0}, {1, false, 1}, {12, false, 0}, {12, true, 12}, {0, true, 0}};
    // The focus number alone does not decide: 12 leads to grid 12 while that window is in the map
    // and back to grid 0 once it is gone. A focus of -1 also ends at grid 0, so the caller gets a
    // controller in each of these cases.
    for (const auto &c : cases) {
        if (c.withWindow)
            manager->getGrids().insert(12, &windowGrid);
        else
            manager->getGrids().remove(12);
        // What the main window's and a detached window's focus handlers set.
        manager->setCurrentGridId(c.focus);
        QMediaGridViewController *current = manager->getCurrentGridController();
        ASSERT_TRUE(current) << c.focus;
        EXPECT_EQ(current->getGridIndex(), c.expected) << c.focus << " " << c.withWindow;
    }
    // Taken out before the local controller is destroyed, because the map would otherwise keep a
    // pointer to a dead object.
    manager->getGrids().remove(12);
}

// ---- cell commands

TEST_F(ManagerState, ReleaseCellTakesTheCellOutOfItsGridAndDeletesItsView)
{
    QStringList journal;
    // The two rounds differ in who cleans up the position. With a grid controller the entry at 3
    // disappears; with null the item is released and the view deleted, but the entry stays in grid
    // 0.
    for (bool withGrid : {true, false}) {
        SCOPED_TRACE(withGrid);
        journal.clear();
        // Without a grid controller the view is in no grid widget.
        auto *view = new MediaTest::PlainCell(2);
        if (withGrid)
            grid(0)->addMediaView(view);
        // Turns null by itself when the view is destroyed, so the deletion can be checked without
        // touching freed memory.
        QPointer<QAbstractMediaView> watched(view);
        QSharedPointer<QAbstractMediaViewController> cell =
            QSharedPointer<MediaTest::JournalCell>::create(view, QStringLiteral("c"), &journal);
        grid(0)->setMediaViewController(3, cell);
        manager->releaseCell(withGrid ? grid(0) : nullptr, 3, cell);
        // The cell is passed by reference and reset by the call, so the caller's pointer is null
        // afterwards.
        EXPECT_FALSE(cell);
        EXPECT_TRUE(journal.contains(QStringLiteral("c:releaseMediaItem")));
        EXPECT_EQ(grid(0)->getMediaViewControllers().contains(3), !withGrid);
        // The view is deleted later through the event loop, not inside the call, so the pending
        // deletions have to be carried out before looking.
        MediaTest::flushDeferredDeletes();
        EXPECT_FALSE(watched);
        // Removes the entry that the round without a grid controller leaves behind.
        grid(0)->getMediaViewControllers().clear();
    }
    // Nothing to release.
    QSharedPointer<QAbstractMediaViewController> none;
    manager->releaseCell(grid(0), 0, none);
    EXPECT_FALSE(none);
}

TEST_F(ManagerState, TheItemInformationTimerRefreshesEveryGrid)
{
    auto *main = new MediaTest::PlainCell(2);
    auto *player = new MediaTest::PlainCell(2);
    grid(0)->addMediaView(main);
    grid(1)->addMediaView(player);
    EXPECT_EQ(manager->getMediaItemInfosTimer().interval(), 1000);
    // The timeout slot is called by name instead of waiting a second. Each view is told the
    // timer's interval as the time passed, hence 1000 in both grids.
    QMetaObject::invokeMethod(manager.get(), "onTimerMediaItemInfosTimeout");
    EXPECT_EQ(main->lastElapsed, 1000);
    EXPECT_EQ(player->lastElapsed, 1000);
    manager->startMediaInfosTimer();
    EXPECT_TRUE(manager->getMediaItemInfosTimer().isActive());
    manager->stopMediaInfosTimer();
    EXPECT_FALSE(manager->getMediaItemInfosTimer().isActive());
}

// ---- time bar

TEST_F(ManagerState, HiddenAndExcludedCellsLeaveTheTimeBarForTheSearchAndTheSynchronisation)
{
    // A recorded play starts the synchronisation thread over the three streams.
    auto items = MediaItemAtomicList::create();
    for (uint32_t id : {61u, 62u, 63u})
        items->addStream(serverStream(id));
    QPlayStreamsParams request(true, false);
    request.setFileMode(true);
    manager->playMediaItems(items, request);
    // An ASSERT, because the lines below index the three cells and would work on null pointers if
    // one were absent.
    ASSERT_TRUE(waitFor([&] { return grid(0)->getMediaViewControllers().size() == 3; }));
    ASSERT_TRUE(manager->getSyncThread());
    ASSERT_TRUE(manager->isSyncThreadStarted());
    QApplication::processEvents();

    auto cellAt = [&](int i) { return grid(0)->getMediaViewController(i); };
    // The operator excludes the first cell; the second is hidden (another one maximised).
    window->getMediaGridView()->selectMediaView(cellAt(0)->getMediaView());
    searchEvents.calls.clear();
    manager->toggleExcludeCurrentFromTimeBar();
    EXPECT_TRUE(cellAt(0)->isExcludedFromTimeBar());
    cellAt(1)->getMediaView()->hide();
    // The toggle itself sends new lists and schedules a search, so its calls are dropped here.
    // What is checked below then comes from updateTimeBarExclusions alone.
    searchEvents.calls.clear();
    manager->updateTimeBarExclusions(0);

    // Stream 61 is out by its flag and 62 because its view is hidden. That leaves 63, so the
    // synchronisation's list shrinks to the one server of the third cell.
    EXPECT_EQ(streamIds(searchEvents.excluded), (QList<uint32_t>{61, 62}));
    EXPECT_EQ(searchEvents.calls,
              (QStringList{QStringLiteral("setExcludedStreams"), QStringLiteral("scheduleStartEventSearch(0)")}));
    const QSharedPointer<NamedDeviceList> servers = manager->getSyncThread()->getServers();
    ASSERT_EQ(servers->size(), 1);
    EXPECT_EQ(servers->at(0), cellAt(2).dynamicCast<QStreamViewController>()->getNamedStreamDevice()->getNamedDevice());

    // The dock's visibility switches the synchronisation's update.
    manager->setSynchronizationUpdateEnabled(false);
    EXPECT_FALSE(manager->getSyncThread()->isEnabled());
    manager->setSynchronizationUpdateEnabled(true);
    EXPECT_TRUE(manager->getSyncThread()->isEnabled());
}

// With no selected cell the flags stay, but the search still gets new lists
// and starts at once.
TEST_F(ManagerState, ToggleWithoutSelectionStillHandsNewListsToTheSearch)
{
    auto first = addStreamCell(0, 0, StateTest::deadStream(71));
    auto second = addStreamCell(0, 1, StateTest::deadStream(72));
    // Adding cells may leave one selected, so whichever it is gets unselected first.
    window->getMediaGridView()->unselectMediaView(window->getMediaGridView()->getSelectedMediaView());
    manager->toggleExcludeCurrentFromTimeBar();
    EXPECT_FALSE(first->isExcludedFromTimeBar());
    EXPECT_FALSE(second->isExcludedFromTimeBar());
    // Holding the first list keeps it alive, so the second one cannot be created at the same
    // address. Only then does comparing the two pointers prove that a new list was made.
    const QSharedPointer<MediaItemAtomicList> handed = searchEvents.excluded;
    ASSERT_TRUE(handed);
    EXPECT_EQ(searchEvents.calls,
              (QStringList{QStringLiteral("setExcludedStreams"), QStringLiteral("scheduleStartEventSearch(0)")}));
    manager->toggleExcludeCurrentFromTimeBar();
    EXPECT_NE(searchEvents.excluded, handed);
    // Two calls for each toggle, so four after the second.
    EXPECT_EQ(searchEvents.calls.size(), 4);
}

TEST_F(ManagerState, DeselectingACellDisablesTheZoomFormAndDropsTheSearchStream)
{
    QWidget *zoom = controlView()->getActionsView()->digitalZoomPanel();
    // One item: the form stays.
    grid(0)->setMediaItems(MediaItemAtomicList::create());
    // With one item and no stream chosen in the search, deselecting leaves the zoom form enabled
    // and schedules no new search.
    grid(0)->getMediaItems()->addStream(StateTest::deadStream(81));
    QMetaObject::invokeMethod(manager.get(), "onDeselectMediaItemView");
    EXPECT_TRUE(zoom->isEnabled());
    EXPECT_EQ(searchEvents.calls, QStringList{QStringLiteral("deselectStream")});

    grid(0)->getMediaItems()->addStream(StateTest::deadStream(82));
    // Two things differ from the first half: the grid now has two items, which disables the zoom
    // form, and the search has a selected stream, which makes the manager start a search again
    // after dropping it.
    searchEvents.selected = StateTest::deadStream(81);
    searchEvents.calls.clear();
    QMetaObject::invokeMethod(manager.get(), "onDeselectMediaItemView");
    EXPECT_FALSE(zoom->isEnabled());
    EXPECT_EQ(searchEvents.calls,
              (QStringList{QStringLiteral("deselectStream"), QStringLiteral("scheduleStartEventSearch(0)")}));
}

TEST_F(ManagerState, SelectSearchEventAtDateAsksTheSearchOnlyInEventListModes)
{
    const QDateTime date = QDateTime::fromSecsSinceEpoch(1700000100, Qt::UTC);
    // Goes through the modes 0 to 8; the search is left alone in 0 and 7 and asked in the other
    // seven.
    for (int mode = 0; mode <= 8; ++mode) {
        searchMode.mode = mode;
        searchEvents.calls.clear();
        bool found = false;
        manager->selectSearchEventAtDate(date, 0, true, &found);
        const bool asks = mode != 0 && mode != 7;
        EXPECT_EQ(found, asks) << mode;
        EXPECT_EQ(searchEvents.calls.contains(QStringLiteral("selectEventAt")), asks) << mode;
    }
    // Mode 1 did ask in the loop above, so the silence here is due to the third argument being
    // false.
    searchMode.mode = 1;
    searchEvents.calls.clear();
    bool found = false;
    manager->selectSearchEventAtDate(date, 0, false, &found);
    EXPECT_FALSE(found);
    EXPECT_TRUE(searchEvents.calls.isEmpty());
}

TEST_F(ManagerState, AppendToIdentifierTakesStreamsAndMapsOnly)
{
    // Four items are offered and two are kept, in the order they came: stream 9, then map 4. The
    // null item and the one built on a null program device are passed over without an error.
    QMediaItemsIdentifier identifier;
    QMediaItemManager::appendToIdentifier(identifier, nullptr);
    QMediaItemManager::appendToIdentifier(identifier, MediaItemAtomic::create(StateTest::deadStream(9)));
    auto map = MediaTest::makeMap(4, 0);
    QMediaItemManager::appendToIdentifier(identifier, MediaItemAtomic::create(map));
    QMediaItemManager::appendToIdentifier(identifier, MediaItemAtomic::create(QSharedPointer<NamedProgramDevice>()));
    ASSERT_EQ(identifier.getItems().size(), 2);
    EXPECT_EQ(identifier.getItems().at(0).type, QMediaItemsIdentifierEntry::TypeStream);
    EXPECT_EQ(identifier.getItems().at(0).id, 9);
    EXPECT_EQ(identifier.getItems().at(1).type, QMediaItemsIdentifierEntry::TypeMapImage);
    EXPECT_EQ(identifier.getItems().at(1).id, 4);
}

// ---- destination of a map's item

TEST_F(ManagerState, ChooseDestinationGridWithoutWindowsAsksNothing)
{
    // With no detached window there is nothing to choose from: the number comes back unchanged and
    // no dialog is opened.
    EXPECT_EQ(manager->chooseDestinationGrid(0, window.get()), 0);
    EXPECT_EQ(manager->chooseDestinationGrid(1, window.get()), 1);
    EXPECT_EQ(presenter.selections, 0);
    EXPECT_TRUE(presenter.criticals.isEmpty());
}

TEST_F(ManagerState, ChooseDestinationGridOffersTheWindowsAndReportsAnEmptyChoice)
{
    // Two detached windows by their grid numbers (their controllers are not needed here).
    manager->getWindowControllers().insert(11, {});
    // Entered after 11 on purpose: the dialog offers 10 first, so the order comes from the grid
    // numbers and not from the order of opening.
    manager->getWindowControllers().insert(10, {});
    QStringList offered;
    QString label;
    int preselected = -1;
    auto script = [&](int row) {
        // Plays the user's part when the presenter is asked for a selection. The row is captured
        // by value because the outer call has returned by then and its parameter is gone; the
        // other variables live in the test and are filled by reference.
        return [&, row](QItemSelectionDialog &dialog) {
            offered.clear();
            for (int i = 0; i < dialog.listWidget()->count(); ++i)
                offered << dialog.listWidget()->item(i)->text();
            label = dialog.label()->text();
            preselected = dialog.listWidget()->currentRow();
            // The dialog comes with row 0 selected. Clearing that first is what makes a row of -1
            // mean accepting with nothing chosen.
            dialog.listWidget()->clearSelection();
            if (row >= 0)
                dialog.listWidget()->setCurrentRow(row);
            return true;
        };
    };
    const struct {
        // Called from grid 5, row 0 stands for the caller's own grid and gives 5, row 1 is the
        // main window and gives 0, and rows 2 and 3 give the window numbers 10 and 11.
        int row;
        int expected;
    } cases[] = {{0, 5}, {1, 0}, {2, 10}, {3, 11}};
    for (const auto &c : cases) {
        presenter.answer = script(c.row);
        EXPECT_EQ(manager->chooseDestinationGrid(5, window.get()), c.expected) << c.row;
    }
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Current window"), QStringLiteral("Main window"),
                                    QStringLiteral("Window #10"), QStringLiteral("Window #11")}));
    EXPECT_EQ(label, QStringLiteral("Select the destination window:"));
    EXPECT_EQ(preselected, 0);
    EXPECT_TRUE(presenter.criticals.isEmpty());

    // Accepted without a choice: an error, nothing played.
    presenter.answer = script(-1);
    // An empty choice and a cancelled dialog both give -1. They differ in the message: the first
    // adds an error, the second leaves the count at 1.
    EXPECT_EQ(manager->chooseDestinationGrid(5, window.get()), -1);
    ASSERT_EQ(presenter.criticals.size(), 1);
    EXPECT_TRUE(presenter.criticals.at(0).endsWith(QStringLiteral("No destication has been selected")));
    EXPECT_EQ(presenter.parents.at(0), window.get());
    // Cancelled.
    presenter.answer = [](QItemSelectionDialog &) { return false; };
    EXPECT_EQ(manager->chooseDestinationGrid(5, window.get()), -1);
    EXPECT_EQ(presenter.criticals.size(), 1);
    // The entries carry no controller, so they are removed before the fixture takes the manager
    // down.
    manager->getWindowControllers().clear();
}

// The flags acquisition threads read and the signature a file's handler
// writes while the GUI thread changes them (for the thread checker).
TEST_F(ManagerState, FlagsAndSignatureAreSafeAcrossThreads)
{
    // Only the acquisition thread counts up, so it ends after 2000 rounds however fast the GUI
    // loop runs.
    std::atomic<int> rounds{0};
    std::thread acquisition([&] {
        while (rounds.load() < 2000) {
            (void)manager->isPlaying();
            (void)manager->isSoundEnabled();
            (void)manager->isPlateOverviewLocked();
            // The name alternates with the round, so that the manager keeps seeing a changed file
            // and writes the signature again and again instead of finding it equal.
            manager->updateContentInfos(nullptr, {}, {}, {}, {}, {},
                                        TkCore::String(rounds.load() % 2 ? "x.avi" : "y.avi"), {}, -1);
            rounds.fetch_add(1);
        }
    });
    // The values read during the loop are not compared, as they depend on timing. What counts is
    // that both threads use the same members at once.
    for (int i = 0; i < 200; ++i) {
        manager->setPlaying(i % 2 == 0);
        manager->setFilePlayback(false);
        manager->lockPlateOverview();
        manager->unlockPlateOverview();
        (void)manager->getFileSignature();
        QApplication::processEvents();
    }
    acquisition.join();
    // After the join nobody writes any more. The last call of the thread may have left a name
    // behind, so the value is cleared before it is expected to be null.
    manager->clearFileSignature();
    EXPECT_TRUE(manager->getFileSignature().isNull());
}

// ---- content information of played files

class ManagerContentInfos : public ManagerState
{
protected:
    void SetUp() override
    {
        // The manager has to exist first. The fast task thread is global, so the present one is
        // remembered and replaced by a running thread of this test's own, in which the signature
        // checks then take place.
        ManagerState::SetUp();
        savedFastTask = getFastTaskThread();
        fastTask.reset(new TaskThread());
        setFastTaskThread(fastTask);
        fastTask->start();
        // Replaces the real check. It runs in the fast task thread, hence the mutex, and its true
        // is what leads to signature state 2 in the first test.
        ServiceHooks::setCheckFileSignatureHook([this](const TkCore::String &file, const TkCore::String &signature) {
            QMutexLocker locker(&checkedMutex);
            checked << QString::fromUtf8(file.c_str()) + QLatin1Char('/') + QString::fromUtf8(signature.c_str());
            return true;
        });
    }
    void TearDown() override
    {
        // The thread is ended and waited for before the hook and the recorded list go away,
        // because a check still running would use both. The former global thread is put back
        // before this one is released.
        fastTask->quit();
        fastTask->wait();
        setFastTaskThread(savedFastTask);
        fastTask.reset();
        ServiceHooks::setCheckFileSignatureHook({});
        ManagerState::TearDown();
    }
    // One call from a thread of its own, as a file stream's handler makes it.
    void updateFromThread(QObject *view, const char *reference, const char *signature)
    {
        // The lambda may use the parameters by reference because the join below keeps them alive.
        // A null pointer becomes a null string and "" an empty one; the manager treats these as
        // different files.
        std::thread handler([&] {
            manager->updateContentInfos(view, TkCore::Timeval(100, 0), TkCore::Timeval(160, 0), TkCore::Timeval(60, 0),
                                        TkCore::String("Export"), TkCore::String("Gate"),
                                        reference ? TkCore::String(reference) : TkCore::String(),
                                        signature ? TkCore::String(signature) : TkCore::String(), 1);
        });
        handler.join();
    }
    QStringList checkedFiles()
    {
        // Returns a copy made under the lock, so the caller can compare it while the fast task
        // thread may still add entries.
        QMutexLocker locker(&checkedMutex);
        return checked;
    }

    StateTest::ControlBarRecorder controlBar;
    QSharedPointer<TaskThread> fastTask;
    QSharedPointer<TaskThread> savedFastTask;
    QMutex checkedMutex;
    // Written by the hook in the fast task thread and read by the test, so it is used only with
    // checkedMutex held.
    QStringList checked;
};

TEST_F(ManagerContentInfos, AChangedFileIsCheckedOrMarkedUnsignedAndEveryCallPostsItsContent)
{
    QObject view;
    constexpr int Content = QUserEvent::StreamUpdateContentInfos;
    constexpr int State = QUserEvent::StreamUpdateSignatureState;

    // A new signed file: its signature is checked in the fast task thread.
    updateFromThread(&view, "a.avi", "0badcafe");
    // State 1 comes when the check begins and 2 when the hook has answered true. The check runs in
    // another thread, so its second event may come before or after the content; the order of the
    // types is therefore not compared here.
    ASSERT_TRUE(waitFor([&] { return controlBar.signatureStates.size() == 2 && controlBar.contents.size() == 1; }));
    EXPECT_EQ(checkedFiles(), QStringList{QStringLiteral("a.avi/0badcafe")});
    EXPECT_EQ(controlBar.signatureStates, (QList<int>{1, 2}));
    const StateTest::ControlBarRecorder::Content first = controlBar.contents.at(0);
    EXPECT_EQ(first.view, &view);
    EXPECT_TRUE(first.changed);
    EXPECT_EQ(first.begin.seconds(), 100);
    EXPECT_EQ(first.end.seconds(), 160);
    EXPECT_EQ(first.duration.seconds(), 60);
    EXPECT_EQ(first.name, TkCore::String("Export"));
    EXPECT_EQ(first.detail, TkCore::String("Gate"));
    EXPECT_EQ(first.mode, 1);

    // The same file again: content only.
    controlBar.types.clear();
    // The reference equals the stored one, so no signature event is sent and the file is not
    // checked again. Processing the events once more gives an unwanted one the chance to arrive
    // before the comparison.
    updateFromThread(&view, "a.avi", "0badcafe");
    ASSERT_TRUE(waitFor([&] { return controlBar.contents.size() == 2; }));
    QApplication::processEvents();
    EXPECT_EQ(controlBar.types, QList<int>{Content});
    EXPECT_FALSE(controlBar.contents.at(1).changed);

    // Another file without signature, then none at all (null after a text):
    // marked unsigned at once, nothing to check.
    const struct {
        // Each row has to differ from the file before it: "a.avi", then "b.avi", then null, then
        // "". Null and empty count as a change, so the last row is marked again. In the last two
        // rows a signature without a reference is not checked.
        const char *reference;
        const char *signature;
    } unsigned_[] = {{"b.avi", nullptr}, {nullptr, "0badcafe"}, {"", "0badcafe"}};
    for (const auto &c : unsigned_) {
        controlBar.types.clear();
        updateFromThread(&view, c.reference, c.signature);
        ASSERT_TRUE(waitFor([&] { return controlBar.types.size() == 2; }));
        // Here one call posts both events itself, so their order is fixed: first the state, then
        // the content.
        EXPECT_EQ(controlBar.types, (QList<int>{State, Content}));
        EXPECT_EQ(controlBar.signatureStates.last(), 0);
        EXPECT_TRUE(controlBar.contents.last().changed);
    }
    EXPECT_EQ(checkedFiles().size(), 1);
    // The last row told an empty reference, which is stored as it is: empty, but not null.
    EXPECT_TRUE(manager->getFileSignature().isEmpty());
    EXPECT_FALSE(manager->getFileSignature().isNull());
}

// The view may be gone when the control bar gets the event: it reads null then.
TEST_F(ManagerContentInfos, TheViewIsGuardedUntilTheEventArrives)
{
    // On the heap, so that it can be deleted at a chosen moment. The helper has joined its thread
    // by then and no events have been processed since, so the event is still waiting in the queue
    // when the view goes.
    auto *view = new QObject();
    updateFromThread(view, "c.avi", nullptr);
    delete view;
    ASSERT_TRUE(waitFor([&] { return controlBar.contents.size() == 1; }));
    EXPECT_FALSE(controlBar.contents.at(0).viewWasSet);
    EXPECT_EQ(controlBar.contents.at(0).view, nullptr);
}

// The stream cell hands its file's description through its hooks from the
// acquisition thread; the manager posts it with the cell's view.
TEST_F(ManagerContentInfos, TheCellsHooksReachTheControlBarWithTheCellsView)
{
    auto cell = addStreamCell(0, 0, StateTest::deadStream(91));
    auto streamCell = cell.dynamicCast<QStreamViewController>();
    ASSERT_TRUE(streamCell);
    StreamViewContentInfos infos;
    infos.beginTime = TkCore::Timeval(200, 0);
    infos.endTime = TkCore::Timeval(260, 0);
    infos.thirdTime = TkCore::Timeval(60, 0);
    infos.furtherText = QStringLiteral("Export of the gate");
    infos.location = QStringLiteral("Gate");
    // This text plays the part of the file's reference, so it decides whether a call counts as a
    // new file.
    infos.title = QStringLiteral("gate.avi");
    infos.imageMode = 0;
    // Two equal calls: the first reports a changed file, the second only its content again.
    for (int i = 0; i < 2; ++i) {
        std::thread handler([&] { streamCell->updateContentInfos(infos); });
        handler.join();
    }
    ASSERT_TRUE(waitFor([&] { return controlBar.contents.size() == 2; }));
    EXPECT_EQ(controlBar.contents.at(0).view, cell->getMediaView());
    EXPECT_TRUE(controlBar.contents.at(0).changed);
    EXPECT_FALSE(controlBar.contents.at(1).changed);
    EXPECT_EQ(controlBar.contents.at(0).begin.seconds(), 200);
    EXPECT_EQ(controlBar.contents.at(0).mode, 0);
    // The two display texts are the further text and the location; the title
    // names the file.
    EXPECT_EQ(controlBar.contents.at(0).name, TkCore::String("Export of the gate"));
    EXPECT_EQ(controlBar.contents.at(0).detail, TkCore::String("Gate"));
    // Without a signature the file is marked unsigned once.
    EXPECT_EQ(controlBar.signatureStates, QList<int>{0});
}
