// The media item manager's play and stop paths on the real main window, grids
// and acquisition pool: a live play of the RTSP and MJPEG bars into grid 0,
// the layout cases, the stop flags, the shutdown's stop of every grid, plays
// and stops arriving during a play's event passes, and "Always fit window".

#include "ManagerFixture.h"
#include "e2e/FirstLivePicture.h"

#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/media/QMediaItemWindowController.h"
#include "gui/media/QMediaViewHelper.h"
#include "gui/stream/QImageCanvas.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/ISearchEventServices.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/CycleStreamDevice.h"
#include "model/MosaicMedia.h"
#include "model/WindowGroup.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/TempDir.h"
#include "support/gui/ShownPictures.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>

namespace
{

using MediaTest::deadStream;
using MediaTest::deadStreams;
using MediaTest::newPlay;

// Each test runs on a main window opened in SetUp and closed in TearDown, with the manager, its
// pool and its grids reached through the ManagerWindow base. Tests drive the manager with play and
// stop requests, then read the result back from the grid's cells, the acquisition pool, the
// stream's device context or the recorded search calls. The helpers here list a grid's views and
// acquisitions by cell index, so that lists taken before and after a request can be compared
// position by position.
class Manager : public ::testing::Test, protected MediaTest::ManagerWindow
{
protected:
    // The modules are registered before the window opens. If that fails, the assertion leaves
    // SetUp and no window is opened, yet GoogleTest still calls TearDown, so closeManagerWindow
    // also runs in that state.
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        openManagerWindow();
    }
    void TearDown() override { closeManagerWindow(); }

    // The views are returned as raw pointers in cell order. Tests compare them to tell a kept cell
    // from a rebuilt one; a pointer taken before a play must not be followed afterwards, because
    // its cell may be gone.
    QList<QAbstractMediaView *> views(int id) const
    {
        QList<QAbstractMediaView *> list;
        for (int i = 0; i < cells(id); ++i)
            list.append(cell(id, i)->getMediaView());
        return list;
    }
    // Held weakly by tests that replay: a stopped acquisition must go with
    // its stop, as it does in the program, before the cell's next one runs.
    QList<QWeakPointer<AcquisitionThread>> weakAcquisitions(int id) const
    {
        // The strong list from acquisitions() lives only for the loop, so nothing returned here
        // keeps a thread alive. A cell that never had an acquisition also gives a null entry,
        // which looks the same as one that has ended; a test that reads null as "ended" needs to
        // know that the entry was set before.
        QList<QWeakPointer<AcquisitionThread>> list;
        for (const QSharedPointer<AcquisitionThread> &thread : acquisitions(id))
            list.append(thread);
        return list;
    }
    // The result owns its threads: while a test holds it, a stopped acquisition stays alive. It
    // suits checks that acquisitions are left alone; for those expected to end, use
    // weakAcquisitions().
    QList<QSharedPointer<AcquisitionThread>> acquisitions(int id) const
    {
        QList<QSharedPointer<AcquisitionThread>> list;
        // A cell without an acquisition still adds a null entry, so index i of the list stays cell
        // i.
        for (int i = 0; i < cells(id); ++i)
            list.append(cell(id, i)->hasAcquisition() ? cell(id, i)->getAcquisition() : nullptr);
        return list;
    }

    // The two references below are shorthands into this object: setting searchMode.mode changes
    // what the play path is told, and searchEvents.calls collects the calls made to the search as
    // text. TearDown closes the window before these members are destroyed.
    MediaTest::SearchServicesFake search;
    MediaTest::SearchModeFake &searchMode = search.mode;
    MediaTest::SearchEventsFake &searchEvents = search.events;
};

// ---- a live play end to end

class ManagerLivePlay : public Manager, public ::testing::WithParamInterface<FirstPicture::Source>
{
};

// Runs once for each source. The state of the grid, window and pool is checked as soon as
// playMediaItems returns; only the pictures are waited for, since they depend on the peer.
TEST_P(ManagerLivePlay, PlaysTheBarsIntoGridZeroAndStopsEverything)
{
    FirstPicture::Peers peers;
    ASSERT_TRUE(peers.start(GetParam()));
    QSharedPointer<NamedStreamDevice> stream = peers.barsStream(GetParam());
    stream->setType(NamedStreamDevice::TypeVideo);
    auto items = MediaItemAtomicList::create();
    items->addStream(stream);
    QPlayStreamsParams params = newPlay();
    // The identifier has the form S, stream id, semicolon, so a stream with id 70 would give
    // "S70;". The same text is expected back as the grid's only history entry.
    params.setMediaItemsIdentifier(QMediaItemsIdentifier::fromString(QStringLiteral("S%1;").arg(stream->getId())));
    const int threadsBefore = pool.count();
    manager->playMediaItems(items, params);

    ASSERT_EQ(cells(0), 1);
    auto *streamCell = qobject_cast<QStreamViewController *>(cell(0, 0).data());
    ASSERT_NE(streamCell, nullptr);
    auto *view = qobject_cast<QStreamView *>(streamCell->getMediaView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(pool.count(), threadsBefore + 1);
    // Reading entry 0 of the pool supposes that no other acquisition ran before this play.
    EXPECT_EQ(streamCell->getAcquisition(), pool.threads().value(0));
    EXPECT_TRUE(window->getApplicationActions()->getActionViewVideo()->isChecked());
    EXPECT_EQ(window->getViewMode(), ViewMode::Video);
    EXPECT_EQ(window->getPlayState(), PlayState::Playing);
    EXPECT_TRUE(manager->isPlaying());
    ASSERT_EQ(grid(0)->getHistory().size(), 1);
    EXPECT_EQ(grid(0)->getHistory().last().toString(), QStringLiteral("S%1;").arg(stream->getId()));
    EXPECT_TRUE(manager->getMediaItemInfosTimer().isActive());
    // The counter is created after the play and asked again on each pass of the wait, which ends
    // once enough pictures were shown or the time limit is reached.
    TvTest::ShownPictures shown;
    EXPECT_TRUE(FirstPicture::waitFor([&] { return shown.of(view) >= FirstPicture::PicturesToPaint; },
                                      FirstPicture::FirstPicturesMs))
        << shown.of(view) << " pictures";

    // The stop is complete when it returns: the pool, cells, play state, history and timer are
    // checked at once, with no wait in between.
    manager->stopStreams(0);
    EXPECT_EQ(pool.count(), 0);
    EXPECT_EQ(cells(0), 0);
    EXPECT_EQ(window->getPlayState(), PlayState::Stopped);
    EXPECT_TRUE(grid(0)->getHistory().isEmpty());
    EXPECT_FALSE(manager->getMediaItemInfosTimer().isActive());
}

// Makes one test of each entry of FirstPicture::sources(), named by sourceName, so a failure tells
// which source broke.
INSTANTIATE_TEST_SUITE_P(Sources, ManagerLivePlay, FirstPicture::sources(), FirstPicture::sourceName);

// ---- the play path

// What reaches the stream's device context, case by case.
TEST_F(Manager, RequestValuesReachTheStreamContexts)
{
    // prepare changes the default live request before the play, and check reads the outcome while
    // the stream still plays. An ASSERT inside a check leaves only that lambda, so the loop still
    // stops the grid afterwards.
    struct Case {
        const char *name;
        std::function<void(QPlayStreamsParams &)> prepare;
        std::function<void(const TkDevice::DeviceContext &, const QSharedPointer<AcquisitionThread> &)> check;
    };
    const Case cases[] = {
        {"live", [](QPlayStreamsParams &) {},
         [](const TkDevice::DeviceContext &c, const QSharedPointer<AcquisitionThread> &thread) {
             // Null start and end times are what make the request live; together with a frame
             // count of 0 they go with an acquisition that is restarted when its stream ends.
             EXPECT_TRUE(c.startTime().isNull());
             EXPECT_TRUE(c.endTime().isNull());
             EXPECT_EQ(c.frameCount(), 0);
             EXPECT_EQ(c.playbackFlags(), 0);
             EXPECT_TRUE(c.includeEvents());
             EXPECT_FALSE(c.cashEvent());
             EXPECT_EQ(c.analyzeType(), 0);
             ASSERT_TRUE(thread);
             EXPECT_TRUE(thread->restartOnEnd());
         }},
        {"recorded with end, key frames, first closest",
         [](QPlayStreamsParams &r) {
             // The range starts 250000 microseconds after second 1600000000 and ends 600 seconds
             // later. The microseconds are checked on their own below, so a start cut to whole
             // seconds would fail.
             r.setStartTime(QPlayStreamsTime{1600000000, 250000});
             r.setEndTime(QPlayStreamsTime{1600000600, 0});
             r.setKeyFrameOnly(true);
             r.setFirstClosest(true);
         },
         [](const TkDevice::DeviceContext &c, const QSharedPointer<AcquisitionThread> &thread) {
             EXPECT_EQ(c.startTime().seconds(), 1600000000);
             EXPECT_EQ(c.startTime().microseconds(), 250000);
             EXPECT_EQ(c.endTime().seconds(), 1600000600);
             EXPECT_TRUE(c.keyframe());
             EXPECT_EQ(c.playbackFlags(), 4);
             ASSERT_TRUE(thread);
             // Unlike the live case, the end of a recorded range is a real end, so the acquisition
             // must not start over.
             EXPECT_FALSE(thread->restartOnEnd());
         }},
        {"one image", [](QPlayStreamsParams &r) { r.setPlayMode(QPlayStreamsParams::PlayModeOneImage); },
         [](const TkDevice::DeviceContext &c, const QSharedPointer<AcquisitionThread> &) {
             EXPECT_EQ(c.frameCount(), 1);
         }},
        {"search player grid", [](QPlayStreamsParams &r) { r.setGridIdentifier(1); },
         [](const TkDevice::DeviceContext &c, const QSharedPointer<AcquisitionThread> &) {
             EXPECT_EQ(c.analyzeType(), 2);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded case takes the manager out of live mode. Without this reset the cases after
        // it would begin as replays of recordings and no longer test the request alone.
        manager->setLiveMode(true);
        auto stream = deadStream(70, 7);
        auto items = MediaItemAtomicList::create();
        items->addStream(stream);
        QPlayStreamsParams params = newPlay();
        c.prepare(params);
        manager->playMediaItems(items, params);
        // Taken from the request after prepare ran: the last case moves to grid 1, and both the
        // checks and the stop must follow it there.
        const int id = params.getGridIdentifier();
        ASSERT_EQ(cells(id), 1);
        c.check(*stream->getDeviceContext(), cell(id, 0)->getAcquisition());
        manager->stopStreams(id);
    }
}

TEST_F(Manager, SearchModesChooseTheEventOptionsAndTheHeatMapAnalysis)
{
    struct Case {
        int mode;
        bool cash;
        bool events;
        int analyze;
        int frameCount;
    };
    // Each row gives the mode, then the expected cash event flag, event flag, analysis type and
    // frame count. The cash register swaps ordinary events for cash events; the heat map keeps the
    // events but sets analysis 1 and limits the play to one frame.
    const Case cases[] = {{ISearchModeServices::ModeNone, false, true, 0, 0},
                          {ISearchModeServices::ModeCashRegister, true, false, 0, 0},
                          {ISearchModeServices::ModeHeatMap, false, true, 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        // Set before the play, because the context is filled from the search mode during
        // playMediaItems.
        searchMode.mode = c.mode;
        auto stream = deadStream(70, 7);
        auto items = MediaItemAtomicList::create();
        items->addStream(stream);
        manager->playMediaItems(items, newPlay());
        const TkDevice::DeviceContext &context = *stream->getDeviceContext();
        EXPECT_EQ(context.cashEvent(), c.cash);
        EXPECT_EQ(context.includeEvents(), c.events);
        EXPECT_EQ(context.analyzeType(), c.analyze);
        EXPECT_EQ(context.frameCount(), c.frameCount);
        // A live heat map is one analysed picture, never restarted.
        ASSERT_TRUE(cell(0, 0)->getAcquisition());
        EXPECT_EQ(cell(0, 0)->getAcquisition()->restartOnEnd(), c.mode != ISearchModeServices::ModeHeatMap);
        manager->stopStreams(0);
    }
    searchMode.mode = ISearchModeServices::ModeNone;
}

TEST_F(Manager, ARecordingServerIsAskedForTheCellSizeExceptInTheHighestProfile)
{
    auto server = NamedDevice::create();
    server->setId(5);
    // The category on the device is what sets this stream apart from the plain cameras that
    // deadStream gives; the paused replay test builds its recorder with the same value.
    server->setCategory(1);
    server->setDevice(QSharedPointer<TkDevice::Device>(new TkDevice::GenericStream()));
    auto stream = NamedStreamDevice::create(server);
    stream->setId(51);
    stream->setType(NamedStreamDevice::TypeVideo);
    auto context = QSharedPointer<TkDevice::DeviceContext>::create();
    context->setAccessProtocol(IAccessProtocol::Rtsp);
    context->setAccessPort(1);
    stream->setDeviceContext(context);
    // Read while the grid is still empty. Each play below shows one stream, and its context must
    // end up with exactly this size.
    const QSize cellSize = grid(0)->getMediaGridView()->getCellSize(0, 1, false);
    // Profile 2 is the exception the test is about and comes last, after the three that must all
    // ask for the cell size.
    for (int profile : {0, 1, 3, 2}) {
        SCOPED_TRACE(profile);
        manager->setStreamProfileMode(profile);
        // The same context serves all four passes, so it is set to 1x1 first. That is neither 0x0
        // nor the cell size, so either expected result proves that this play wrote the resolution
        // and did not inherit it from the pass before.
        context->setResolution(TkDevice::IVideoResolution(1, 1));
        auto items = MediaItemAtomicList::create();
        items->addStream(stream);
        manager->playMediaItems(items, newPlay());
        // A size of 0x0 means that no particular size is asked for.
        if (profile == 2) {
            EXPECT_EQ(context->resolution().width(), 0);
            EXPECT_EQ(context->resolution().height(), 0);
        } else {
            EXPECT_EQ(context->resolution().width(), cellSize.width());
            EXPECT_EQ(context->resolution().height(), cellSize.height());
        }
        EXPECT_EQ(context->profileMode(), profile);
        if (profile == 3) {
            EXPECT_EQ(context->quality(), 15);
        }
        manager->stopStreams(0);
    }
    // Puts back the default profile, which the loop left at 2.
    manager->setStreamProfileMode(0);
}

TEST_F(Manager, AnUnknownResolutionNameLeavesTheContextsResolution)
{
    auto stream = deadStream(70, 7);
    // Starts from a size that nothing else in the test uses, so a lookup that failed but still
    // wrote a fallback would show up as a change from 320x240.
    stream->getDeviceContext()->setResolution(TkDevice::IVideoResolution(320, 240));
    auto items = MediaItemAtomicList::create();
    items->addStream(stream);
    QPlayStreamsParams params = newPlay();
    params.setResolutionName(QStringLiteral("no such resolution"));
    manager->playMediaItems(items, params);
    EXPECT_EQ(stream->getDeviceContext()->resolution().width(), 320);
    EXPECT_EQ(stream->getDeviceContext()->resolution().height(), 240);
}

TEST_F(Manager, PausedOnRecordingsARequestStartsAtTheImageTimeAndACameraGoesLiveAgain)
{
    auto recorder = NamedDevice::create();
    recorder->setId(5);
    recorder->setCategory(1);
    recorder->setDevice(QSharedPointer<TkDevice::Device>(new TkDevice::GenericStream()));
    auto recorded = NamedStreamDevice::create(recorder);
    recorded->setId(51);
    recorded->setType(NamedStreamDevice::TypeVideo);
    auto context = QSharedPointer<TkDevice::DeviceContext>::create();
    context->setAccessPort(1);
    recorded->setDeviceContext(context);
    QStreamCtrlView *bar = window->getStreamCtrlView();
    ASSERT_NE(bar, nullptr);

    // Live mode off together with playing off is the "paused on recordings" state. Both are
    // needed: the first makes the request take its start from the control bar, the second reduces
    // it to one image.
    manager->setLiveMode(false);
    manager->setPlaying(false);
    bar->setCurrentImageTime(QDateTime::fromSecsSinceEpoch(1600000300, Qt::UTC), 500);
    auto items = MediaItemAtomicList::create();
    items->addStream(recorded);
    manager->playMediaItems(items, newPlay());
    EXPECT_FALSE(manager->isLiveMode());
    EXPECT_FALSE(manager->isPlaying());
    // The request itself carries no start time, so this value can only have come from the control
    // bar's image time.
    EXPECT_EQ(context->startTime().seconds(), 1600000300);
    // One frame is how a paused play shows its picture: the image at that time is fetched and
    // nothing runs on.
    EXPECT_EQ(context->frameCount(), 1);

    // A camera among the streams: live again, still one image, so the play button shows.
    bar->setCurrentImageTime(QDateTime::fromSecsSinceEpoch(1600000300, Qt::UTC), 500);
    // The recorder's stream stays in the list, so the request mixes both kinds. One camera is
    // enough to turn the whole play live, and its context must not receive the time just set on
    // the bar.
    auto camera = deadStream(80, 8);
    items->addStream(camera);
    manager->playMediaItems(items, newPlay());
    EXPECT_TRUE(manager->isLiveMode());
    EXPECT_FALSE(manager->isPlaying());
    EXPECT_TRUE(camera->getDeviceContext()->startTime().isNull());
    EXPECT_EQ(window->getPlayState(), PlayState::Paused);
}

// The image time a replay of recordings would start at is not asked of a
// camera: once a camera makes the play live, it plays live and is restarted
// when its stream ends, as any live play.
TEST_F(Manager, ACameraThatTurnsARecordedPlayLivePlaysWithoutStartTimeAndRestartsOnAbort)
{
    QStreamCtrlView *bar = window->getStreamCtrlView();
    ASSERT_NE(bar, nullptr);
    manager->setLiveMode(false);
    // Playing is on here, unlike in the paused test above, so the play is continuous and its
    // restart flag can be checked.
    manager->setPlaying(true);
    bar->setCurrentImageTime(QDateTime::fromSecsSinceEpoch(1600000300, Qt::UTC), 500);
    auto camera = deadStream(80, 8);
    auto items = MediaItemAtomicList::create();
    items->addStream(camera);
    manager->playMediaItems(items, newPlay());
    EXPECT_TRUE(manager->isLiveMode());
    EXPECT_TRUE(manager->isPlaying());
    EXPECT_TRUE(camera->getDeviceContext()->startTime().isNull());
    ASSERT_EQ(cells(0), 1);
    ASSERT_TRUE(cell(0, 0)->getAcquisition());
    // The flag shows whether the acquisition was built as live or as recorded. An image time used
    // early in the play and dropped later could leave it false even though the start time is null.
    EXPECT_TRUE(cell(0, 0)->getAcquisition()->restartOnEnd());
}

TEST_F(Manager, ASearchPlayerRequestLeavesTheMainWindowAlone)
{
    // The state is set to Stopped beforehand because a play in grid 0 would turn it to Playing;
    // finding it still Stopped shows that grid 1 did not touch the window.
    window->setViewModeAndPlayState(ViewMode::Video, PlayState::Stopped);
    manager->playMediaItems(deadStreams(1, 100), newPlay(1));
    EXPECT_EQ(cells(1), 1);
    EXPECT_EQ(window->getPlayState(), PlayState::Stopped);
}

TEST_F(Manager, PlayStreamsReplaysOnlyItsGrid)
{
    manager->playMediaItems(deadStreams(2, 100), newPlay(0));
    manager->playMediaItems(deadStreams(1, 700), newPlay(1));
    // The search player's acquisitions are held strongly because they must survive, the main
    // grid's weakly because they must end. A strong hold on the latter would keep the old threads
    // alive and make the null checks below fail.
    const auto searchPlayer = acquisitions(1);
    const auto main = weakAcquisitions(0);
    manager->playStreams(newPlay(0, false));
    EXPECT_EQ(acquisitions(1), searchPlayer);
    // The main grid's old acquisitions ended with the replay's stop; new ones run.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(main[i].isNull()) << "cell " << i;
        EXPECT_TRUE(cell(0, i)->hasAcquisition()) << "cell " << i;
    }
    EXPECT_EQ(cells(0), 2);
}

TEST_F(Manager, PlayFileWithoutAPathPlaysNothing)
{
    TvTest::LogCapture capture;
    // An empty path is refused before any cell or acquisition is made. The log line is checked
    // too, so that the refusal is reported and not silent.
    manager->playFile(QString(), QString());
    EXPECT_EQ(cells(0), 0);
    EXPECT_EQ(pool.count(), 0);
    EXPECT_TRUE(capture.contains("nothing played"));
}

TEST_F(Manager, TheMainGridResetsAndRestartsTheEventSearchAndTheSearchPlayerDoesNot)
{
    // The search player goes first, while the call list holds nothing from a play of the main
    // grid, so the absence of these calls can be laid to grid 1 alone.
    manager->playMediaItems(deadStreams(1, 100), newPlay(1));
    EXPECT_FALSE(searchEvents.calls.contains(QStringLiteral("resetSearch")))
        << searchEvents.calls.join(' ').toStdString();
    EXPECT_FALSE(searchEvents.calls.contains(QStringLiteral("restartEventSearch(1)")));
    EXPECT_FALSE(searchEvents.calls.contains(QStringLiteral("startPlayTimer")));
    searchEvents.calls.clear();
    manager->playMediaItems(deadStreams(1, 100), newPlay(0));
    for (const char *call : {"startPlayTimer", "resetSearch", "refreshSearchStreams", "restartEventSearch(1)"})
        EXPECT_TRUE(searchEvents.calls.contains(QLatin1String(call))) << call;
    // A replay of the same streams leaves the search alone.
    searchEvents.calls.clear();
    // Only the reset is ruled out here; the test leaves open which other search calls a replay may
    // make.
    manager->playStreams(newPlay(0, false));
    EXPECT_FALSE(searchEvents.calls.contains(QStringLiteral("resetSearch")));
}

// ---- layout cases

TEST_F(Manager, FourNewStreamsGiveFourNewCellsAndATimeChangeKeepsTheViewsWithNewAcquisitions)
{
    auto items = deadStreams(4, 100);
    manager->playMediaItems(items, newPlay());
    ASSERT_EQ(cells(0), 4);
    const QList<QAbstractMediaView *> firstViews = views(0);
    // Weak on purpose: the replay below must end these threads, and a strong list would hold them
    // past it.
    const QList<QWeakPointer<AcquisitionThread>> firstThreads = weakAcquisitions(0);
    // Confirms that all four were running, since a null entry after the replay is taken to mean
    // that the thread ended.
    for (const auto &thread : firstThreads)
        EXPECT_FALSE(thread.isNull());
    EXPECT_EQ(pool.count(), 4);

    QPlayStreamsParams timeChange = newPlay(0, false);
    // The start time is the only change to the request. It turns the replay into a recorded one,
    // which is why live mode is expected to be off at the end.
    timeChange.setStartTime(QPlayStreamsTime{1700000000, 0});
    manager->playStreams(timeChange);
    ASSERT_EQ(cells(0), 4);
    // The same view pointers in the same order: the cells are kept, and only what feeds them is
    // replaced.
    EXPECT_EQ(views(0), firstViews);
    const QList<QSharedPointer<AcquisitionThread>> secondThreads = acquisitions(0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(secondThreads[i]);
        EXPECT_TRUE(firstThreads[i].isNull()) << "cell " << i;
    }
    EXPECT_EQ(pool.count(), 4);
    EXPECT_FALSE(manager->isLiveMode());
}

TEST_F(Manager, TwoItemsIntoAFiveCellGridRemoveCellsTwoToFour)
{
    manager->playMediaItems(deadStreams(5, 100), newPlay());
    ASSERT_EQ(cells(0), 5);
    const QList<QAbstractMediaView *> before = views(0);
    // Marked as a cycle step, the play reuses the cells that still fit in place of rebuilding the
    // grid.
    QPlayStreamsParams step(false, true);
    step.setCycleStep(true);
    manager->playMediaItems(deadStreams(2, 200), step);
    ASSERT_EQ(cells(0), 2);
    // Of the five old views only the first two must remain, in place. The list for cells two to
    // four now holds stale pointers, which are never followed.
    EXPECT_EQ(views(0), before.mid(0, 2));
    EXPECT_EQ(pool.count(), 2);
}

TEST_F(Manager, ACycleStepPuttingAMapWhereACameraWasReplacesThatCell)
{
    manager->playMediaItems(deadStreams(2, 100), newPlay());
    ASSERT_EQ(cells(0), 2);
    // Cell 1 shows a camera both before and after the step, so its view must survive while cell 0
    // changes type. Keeping this pointer tells the two outcomes apart.
    QAbstractMediaView *second = cell(0, 1)->getMediaView();
    auto items = MediaItemAtomicList::create();
    items->addMapImage(MediaTest::makeMap(3, 0, QStringLiteral("Site")));
    items->addStream(deadStream(201, 201));
    QPlayStreamsParams step(false, true);
    step.setCycleStep(true);
    manager->playMediaItems(items, step);
    ASSERT_EQ(cells(0), 2);
    EXPECT_EQ(cell(0, 0)->getViewType(), QMediaViewHelper::MediaTypeMap);
    EXPECT_FALSE(cell(0, 0)->hasAcquisition());
    EXPECT_EQ(cell(0, 1)->getMediaView(), second);
    EXPECT_TRUE(cell(0, 1)->hasAcquisition());
    // Two cells but one acquisition: the map needs none, and the one of the camera it replaced
    // must be gone.
    EXPECT_EQ(pool.count(), 1);
}

// The pixels of a cell's picture that are not black.
int litPixels(QStreamView *view)
{
    // Grabs the canvas widget as it is painted, so the count reflects what a user would see and
    // not what the stream last delivered.
    const QImage shot = view->getImageCanvas()->canvasWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int lit = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            // A pixel counts when any one channel is above 16: (17, 0, 0) is lit, (16, 16, 16) is
            // not. The margin lets near black pass as black.
            if (qRed(pixel) > 16 || qGreen(pixel) > 16 || qBlue(pixel) > 16)
                ++lit;
        }
    return lit;
}

// A cycle step keeps the grid's cells. Caught: a cell whose camera changed
// went on showing the outgoing camera's picture, size and rates under the
// incoming camera's name until the incoming stream's first picture. The
// camera both entries share keeps its cell's picture and plays on; the main
// cycle and a detached window's cycle step alike.
TEST_F(Manager, ACycleStepBlanksTheCellWhoseCameraChangesAndTheSharedCameraPlaysOn)
{
    // Both peers are started outside the loop and serve the main grid pass as well as the detached
    // window pass.
    FirstPicture::Peers peers;
    ASSERT_TRUE(peers.startRtsp());
    // The incoming camera takes the request and sends nothing for a minute.
    TvTest::TempDir dir;
    TvTest::PeerProcess silent;
    ASSERT_TRUE(silent.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/http_peer.py", "--fixture",
                              dir.write("routes.json", "[]")}));
    // Waits until the peer has its port, since the incoming stream's address is built from it.
    const int silentPort = silent.waitForPort();
    ASSERT_GT(silentPort, 0);
    // Held: the tests step the cycles themselves.
    manager->setWindowIntervals(3600000, 3600000);

    for (const bool detached : {false, true}) {
        SCOPED_TRACE(detached ? "detached window" : "main grid");
        // The very same stream object goes into both mosaics below; that is what makes it the
        // shared camera when the cycle steps from one to the other.
        auto shared = MediaTest::makeStream(7, 71, QStringLiteral("Shared bars"), peers.rtspPort);
        auto outgoing = MediaTest::makeStream(8, 81, QStringLiteral("Outgoing bars"), peers.rtspPort);
        auto incoming = MediaTest::makeStream(9, 91, QStringLiteral("Incoming camera"), silentPort,
                                              QStringLiteral("/silent?ms=60000"));
        incoming->getDeviceContext()->setAccessProtocol(IAccessProtocol::Http);
        for (const auto &stream : {shared, outgoing, incoming})
            stream->setType(NamedStreamDevice::TypeVideo);
        auto first = MosaicMedia::create();
        first->setId(1);
        // The shared camera holds the same place in both mosaics and the other place changes from
        // outgoing to incoming, so a step should alter exactly one cell.
        first->addStream(1, shared);
        first->addStream(2, outgoing);
        auto second = MosaicMedia::create();
        second->setId(2);
        second->addStream(1, shared);
        second->addStream(2, incoming);
        auto cycle = CycleStreamDevice::create();
        cycle->setId(3);
        cycle->setDelay(3600);
        cycle->addItem(CycleStreamDeviceItem(1, first));
        cycle->addItem(CycleStreamDeviceItem(2, second));

        int id = 0;
        // Hides the fixture's main window inside the loop: here the name means the detached
        // window's controller, and it stays null in the main grid pass.
        QSharedPointer<QMediaItemWindowController> window;
        if (detached) {
            auto group = WindowGroup::create();
            group->setId(1);
            group->addItem(QSharedPointer<WindowGroupItem>::create(cycle, WindowGroupItem::ScreenNormal, 100, 100, 640,
                                                                   480, 0, 1));
            manager->playWindowGroup(group);
            // The group has one entry, so exactly one window must open. Its grid index, not 0, is
            // then used for every cell lookup in this pass.
            ASSERT_EQ(manager->getWindowControllers().size(), 1);
            window = manager->getWindowControllers().begin().value();
            id = window->getGridIndex();
        } else {
            manager->startCycle(cycle);
        }
        ASSERT_EQ(cells(id), 2);
        auto *sharedView = qobject_cast<QStreamView *>(cell(id, 0)->getMediaView());
        auto *changedView = qobject_cast<QStreamView *>(cell(id, 1)->getMediaView());
        ASSERT_TRUE(sharedView && changedView);
        ASSERT_TRUE(changedView->hasMediaInfosView());
        // Waits until both cells show a picture and the second one's text names the outgoing size.
        // Without this the checks after the step would pass on a cell that had never shown
        // anything.
        ASSERT_TRUE(FirstPicture::waitFor(
            [&] {
                return litPixels(sharedView) > 0 && litPixels(changedView) > 0 &&
                       changedView->getMediaInfosView()->text().contains(QStringLiteral("640x360"));
            },
            FirstPicture::FirstPicturesMs))
            << changedView->getMediaInfosView()->text().toStdString();

        if (detached)
            manager->playNextCycleItem(window.data());
        else
            manager->playNextCycleItem();
        ASSERT_EQ(cells(id), 2);
        // Both views must be the ones from before the step. Because the changed cell reuses its
        // view, whatever the outgoing camera left in it has to be cleared explicitly.
        ASSERT_EQ(cell(id, 0)->getMediaView(), sharedView);
        ASSERT_EQ(cell(id, 1)->getMediaView(), changedView);
        // Checks the three places where the old camera could linger: the painted picture, the
        // information text and the rates. It runs twice, right after the step and again once the
        // shared camera has delivered more frames.
        auto expectNothingOfTheOutgoingCamera = [&](const char *when) {
            EXPECT_EQ(litPixels(changedView), 0) << when;
            const QString infos = changedView->getMediaInfosView()->text();
            EXPECT_TRUE(infos.contains(QStringLiteral("Incoming camera"))) << when << ": " << infos.toStdString();
            EXPECT_FALSE(infos.contains(QStringLiteral("640x360"))) << when << ": " << infos.toStdString();
            const StreamViewRates rates = changedView->rates();
            EXPECT_EQ(rates.videoFrameRate, 0) << when;
            EXPECT_EQ(rates.videoDataRate, 0) << when;
            EXPECT_EQ(rates.displayedRate, 0) << when;
        };
        expectNothingOfTheOutgoingCamera("at the step");
        // Guards the other side of the blanking: clearing every cell at the step would satisfy the
        // checks above and fail here.
        EXPECT_GT(litPixels(sharedView), 0) << "the shared camera's picture went";

        // The shared camera plays on; the changed cell still shows nothing of the outgoing one.
        int frames = 0;
        // Serves as the connection's context. It is declared after frames and so destroyed before
        // it, which cuts the connection before the counter goes out of scope.
        QObject counter;
        QObject::connect(sharedView, &QStreamView::frameInfosReceived, &counter, [&] { ++frames; });
        EXPECT_TRUE(FirstPicture::waitFor([&] { return frames >= FirstPicture::PicturesToPaint; },
                                          FirstPicture::FirstPicturesMs))
            << frames << " frames";
        EXPECT_GT(litPixels(sharedView), 0);
        expectNothingOfTheOutgoingCamera("while the shared camera plays");

        if (detached)
            manager->stopWindowGroup();
        else
            manager->stopStreams(0);
        // Lets objects queued for deletion go now, so that the next pass does not begin with views
        // of this one still around.
        MediaTest::flushDeferredDeletes();
    }
}

TEST_F(Manager, ReplayGridKeepsRunningAcquisitionsAndBindsAFreshOneWhereItWasLost)
{
    manager->playMediaItems(deadStreams(3, 100), newPlay());
    const QList<QWeakPointer<AcquisitionThread>> before = weakAcquisitions(0);
    // Takes the acquisition from the middle cell only, leaving a gap between two running ones. The
    // replay then has to treat neighbouring cells differently.
    manager->stopForCellRestart(cell(0, 1).data());
    EXPECT_FALSE(cell(0, 1)->hasAcquisition());
    EXPECT_TRUE(before[1].isNull());
    // The weak entries still resolve to the very threads the cells hold, so the neighbours were
    // not restarted by the stop.
    EXPECT_EQ(acquisitions(0)[0], before[0].toStrongRef());
    EXPECT_EQ(acquisitions(0)[2], before[2].toStrongRef());
    EXPECT_EQ(pool.count(), 2);

    manager->replayGrid(newPlay(0, false));
    const QList<QSharedPointer<AcquisitionThread>> after = acquisitions(0);
    EXPECT_EQ(after[0], before[0].toStrongRef());
    EXPECT_EQ(after[2], before[2].toStrongRef());
    EXPECT_TRUE(after[1]);
    // Two kept and one new make three. A replay that started all cells afresh without ending the
    // old ones would give more.
    EXPECT_EQ(pool.count(), 3);
}

// A resize replays without a stop first: running acquisitions stay, none runs twice.
TEST_F(Manager, ReplayAfterResizeKeepsRunningAcquisitionsAndStartsNoSecondOne)
{
    manager->playMediaItems(deadStreams(3, 100), newPlay());
    // A strong list is fine here: no acquisition is meant to end, and the pool count below shows a
    // second one started beside it.
    const QList<QSharedPointer<AcquisitionThread>> before = acquisitions(0);
    manager->replayGridAfterResize(newPlay(0, false));
    EXPECT_EQ(acquisitions(0), before);
    EXPECT_EQ(pool.count(), 3);
}

// Outside the video view a recorded play of grid 0 skips the stop: the cells'
// running acquisitions end before new ones are bound, none is left running unseen.
TEST_F(Manager, APlayOutsideTheVideoViewLeavesNoAcquisitionRunningUnseen)
{
    auto items = deadStreams(2, 100);
    manager->playMediaItems(items, newPlay());
    ASSERT_EQ(pool.count(), 2);
    // Leaving the video view is what makes the following play take the path without a stop; the
    // two acquisitions from the first play are still running at this point.
    window->setViewMode(ViewMode::MediaList);
    QPlayStreamsParams recorded = newPlay(0, false);
    recorded.setStartTime(QPlayStreamsTime{1600000000, 0});
    manager->playMediaItems(items, recorded);
    // The grid is not shown: its cells are bound without acquisitions, and the old ones ended.
    int bound = 0;
    for (int i = 0; i < 2; ++i)
        if (cell(0, i)->hasAcquisition()) {
            ++bound;
            EXPECT_TRUE(pool.threads().contains(cell(0, i)->getAcquisition())) << "cell " << i;
        }
    // Holds whatever number of cells were bound: with none bound the pool must be empty, and with
    // two it must hold just those two. A leftover from the first play would make the pool larger
    // than bound.
    EXPECT_EQ(pool.count(), bound);
}

TEST_F(Manager, SoundOnBuffersOnlyAForwardContinuousLiveStream)
{
    // The four cases vary play mode, speed and direction around the one combination that buffers,
    // changing one value at a time from the first row.
    struct Case {
        const char *name;
        int playMode;
        int speed;
        bool backward;
        bool buffered;
    };
    const Case cases[] = {{"live forward", 0, 0, false, true},
                          {"one image", 1, 0, false, false},
                          {"speed", 0, 4, false, false},
                          {"backward", 0, 0, true, false}};
    manager->toggleVolume();
    ASSERT_TRUE(manager->isSoundEnabled());
    for (const Case &c : cases) {
        // A new capture for each case, so the message logged by the first one cannot count for
        // those after it.
        TvTest::LogCapture capture;
        manager->setDirection(c.backward);
        // Speed is raised in steps of two: a value of 4 makes two calls, for i = 0 and i = 2, and
        // a value of 0 makes none.
        for (int i = 0; i < c.speed; i += 2)
            manager->speedUp(false);
        QPlayStreamsParams params = newPlay();
        params.setPlayMode(c.playMode);
        manager->playMediaItems(deadStreams(1, 100), params);
        EXPECT_EQ(capture.contains("[GUI] Enable stream buffering for 1 second"), c.buffered) << c.name;
        manager->stopStreams(0);
    }
}

TEST_F(Manager, SeveralCellsDisableAndForceAlwaysFitWindow)
{
    QAction *fit = window->getApplicationActions()->getActionVideoFitWindow();
    // The action may start out checked, so it is switched off first. Otherwise the check forced by
    // several cells could not be told from the initial state.
    if (fit->isChecked())
        fit->trigger();
    ASSERT_FALSE(fit->isChecked());
    manager->playMediaItems(deadStreams(1, 100), newPlay());
    EXPECT_TRUE(fit->isEnabled());
    EXPECT_FALSE(fit->isChecked());

    // Going from one cell to three must both check the action and disable it. Since a disabled
    // action ignores trigger(), the order in which the two happen matters.
    manager->playMediaItems(deadStreams(3, 100), newPlay());
    EXPECT_FALSE(fit->isEnabled());
    EXPECT_TRUE(fit->isChecked());
}

// Qt 6 ignores trigger() on a disabled action; the rule above enables it for the trigger.
TEST(QtAction, TriggerOnADisabledActionDoesNothing)
{
    QAction action;
    // Without this the action could never become checked, and the test would pass whatever
    // trigger() did.
    action.setCheckable(true);
    action.setEnabled(false);
    action.trigger();
    EXPECT_FALSE(action.isChecked());
}

TEST_F(Manager, MediaPanelListsHoldEachStreamOncePerList)
{
    auto device = NamedDevice::create();
    device->setId(9);
    auto driver = QSharedPointer<TkDevice::Device>(new TkDevice::GenericStream());
    device->setDevice(driver);
    auto video = NamedStreamDevice::create(device);
    video->setId(91);
    video->setType(NamedStreamDevice::TypeVideo);
    auto audio = NamedStreamDevice::create(device);
    audio->setId(92);
    audio->setType(NamedStreamDevice::TypeAudio);
    device->addStream(video);
    device->addStream(audio);
    QMediaItemManagerMediaList lists;
    auto items = MediaItemAtomicList::create();
    // The same stream is listed twice on purpose, and the audio stream of the same device follows,
    // so the three items lead to the same speaker.
    items->addStream(video);
    items->addStream(video);
    items->addStream(audio);
    for (const auto &item : *items)
        QMediaItemManager::collectMediaPanelItems(item, lists);
    manager->fillMediaPanel(lists);
    // Collecting adds one speaker entry for each of the three items, and fillMediaPanel leaves
    // that list as it is. The manager's own lists, read next, hold the speaker once.
    EXPECT_EQ(lists.speakers->size(), 3);
    EXPECT_EQ(manager->getMediaPanelLists().speakers->size(), 1);
    // The device and its streams hold each other.
    device->clearStreams();
}

// ---- stop flags

TEST_F(Manager, StoppingTheSearchPlayerLeavesTheMainGridsAcquisitionsUntouched)
{
    manager->playMediaItems(deadStreams(4, 100), newPlay(0));
    manager->playMediaItems(deadStreams(1, 300), newPlay(1));
    // Held strongly because these four must not be affected; comparing the lists afterwards proves
    // that each cell kept its own thread.
    const QList<QSharedPointer<AcquisitionThread>> main = acquisitions(0);
    ASSERT_EQ(pool.count(), 5);
    // Five acquisitions less the search player's one leaves four, and the loop below makes sure
    // that those four are the main grid's.
    manager->stopStreams(1);
    EXPECT_EQ(acquisitions(0), main);
    EXPECT_EQ(pool.count(), 4);
    EXPECT_EQ(cells(1), 0);
    for (const auto &thread : main)
        EXPECT_TRUE(pool.threads().contains(thread));
}

TEST_F(Manager, StopFlagsKeepWhatTheyName)
{
    struct Case {
        const char *name;
        int flags;
        // One entry for each cell, telling whether its acquisition should still run after the
        // stop.
        QList<bool> kept;
    };
    const Case cases[] = {
        {"KeepVisible keeps the first visible cell",
         QMediaItemManager::KeepVisible | QMediaItemManager::KeepContents,
         {true, false, false}},
        {"KeepContents alone keeps nothing", QMediaItemManager::KeepContents, {false, false, false}},
        // A camera reached directly plays one stream whatever the cell size
        // (profile mode 0, the adaptive preference off): none follows it.
        {"KeepSizeIndependent keeps the cameras",
         QMediaItemManager::KeepSizeIndependent | QMediaItemManager::KeepContents,
         {true, true, true}},
    };
    for (const Case &c : cases) {
        manager->playMediaItems(deadStreams(3, 100), newPlay());
        const QList<QWeakPointer<AcquisitionThread>> before = weakAcquisitions(0);
        // The flags alone decide the outcome: all cases play the same three cameras and stop the
        // same grid.
        manager->stopGrid(c.flags, nullptr, 0);
        // Every case includes KeepContents, so all three cells remain even where no acquisition
        // does.
        ASSERT_EQ(cells(0), 3) << c.name;
        for (int i = 0; i < 3; ++i) {
            // Checked from both sides: the cell must hold or lack its acquisition, and the pool
            // must agree. A thread dropped by its cell but left in the pool would pass the first
            // check and fail the second.
            EXPECT_EQ(cell(0, i)->hasAcquisition(), c.kept[i]) << c.name << ", cell " << i;
            EXPECT_EQ(!before[i].isNull() && pool.threads().contains(before[i].toStrongRef()), c.kept[i])
                << c.name << ", cell " << i;
        }
        manager->stopStreams(0);
    }
    // Repeats the size-independent stop in another profile mode, where both cameras must be kept
    // as well.
    manager->setStreamProfileMode(2);
    manager->playMediaItems(deadStreams(2, 100), newPlay());
    manager->stopGrid(QMediaItemManager::KeepSizeIndependent | QMediaItemManager::KeepContents, nullptr, 0);
    EXPECT_TRUE(cell(0, 0)->hasAcquisition());
    EXPECT_TRUE(cell(0, 1)->hasAcquisition());
    manager->setStreamProfileMode(0);
}

TEST_F(Manager, OnlyAStopWithoutKeepContentsForcesTheSearchUpdateOff)
{
    manager->playMediaItems(deadStreams(1, 100), newPlay());
    // Drops the calls made by the play, so that what follows is due to the stops alone.
    searchEvents.calls.clear();
    // Stops the acquisitions but keeps the cells' contents. The list is not cleared before the
    // next stop, and need not be, because this step has just shown the call to be absent.
    manager->stopAcquisitions(0);
    EXPECT_FALSE(searchEvents.calls.contains(QStringLiteral("updateSearchEventAutoUpdate(1)")));
    manager->stopStreams(0);
    EXPECT_TRUE(searchEvents.calls.contains(QStringLiteral("updateSearchEventAutoUpdate(1)")));
}

TEST_F(Manager, ClearHistoryEndsFileModeAndGoesLive)
{
    manager->setFilePlayback(true);
    manager->setLiveMode(false);
    manager->playMediaItems(deadStreams(1, 100), newPlay());
    // Set again after the play so that file mode is certainly on when the stop comes; only then
    // does finding it off prove that the stop ended it.
    manager->setFilePlayback(true);
    manager->stopStreams(0);
    EXPECT_FALSE(manager->isFilePlayback());
    EXPECT_TRUE(manager->isLiveMode());
    EXPECT_TRUE(manager->getFilePassword().isEmpty());
}

// Open... of a local file: MP4 and MOV (H.264 and H.265 behind length fields)
// show pictures; a file that cannot be played shows the cell's error state.
TEST_F(Manager, PlayedFilesShowPicturesOrTheErrorState)
{
    TvTest::TempDir dir;
    struct Case {
        const char *name;
        std::string arguments;
        bool playable;
    };
    // Fifty pictures at 25 per second make a two second clip. Each case adds only its encoder, and
    // the file name's ending picks the container.
    const std::string source = "-f lavfi -i testsrc=size=160x120:rate=25 -frames:v 50 -pix_fmt yuv420p ";
    const Case cases[] = {
        {"h264.mp4", source + "-c:v libx264", true},
        {"h265.mov", source + "-c:v libx265 -x265-params log-level=error", true},
        {"mpeg2.mp4", source + "-c:v mpeg2video", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        ASSERT_EQ(TvTest::runFfmpeg(c.arguments + " '" + path + "'"), 0);
        // Started after the file is made and renewed for each case, so the codec message found
        // below belongs to this playback.
        TvTest::LogCapture log;
        manager->playFile(QString::fromStdString(path), QString());
        ASSERT_EQ(cells(0), 1);
        auto *view = qobject_cast<QStreamView *>(cell(0, 0)->getMediaView());
        ASSERT_NE(view, nullptr);
        if (c.playable) {
            EXPECT_TRUE(MediaTest::waitUntil([&] { return view->displayedPictures() >= 1; }))
                << view->displayedPictures() << " pictures";
            EXPECT_FALSE(view->isInError());
        } else {
            // Failure is reported some time after playFile returns, so it is waited for like a
            // picture. The cell itself is there at once in both outcomes.
            EXPECT_TRUE(MediaTest::waitUntil([&] { return view->isInError(); }));
            EXPECT_EQ(view->displayedPictures(), 0);
            EXPECT_TRUE(log.contains("unsupported video codec mpeg2video"));
        }
        manager->stopStreams(0);
    }
}

// Caught: a file opened with Open... was dated 1970 in the cell and the control bar whatever date the file
// access found for it (its creation time, else its modification): the pictures carried the media time alone.
TEST_F(Manager, AnOpenedFileIsShownAtTheDateTheFileAccessGivesIt)
{
    TvTest::TempDir dir;
    // 2021-03-04 05:06:07 UTC and 2024-05-06 07:08:09 UTC.
    const qint64 modified = 1614834367;
    const qint64 created = 1714979289;
    // In the first case the file's tags are stripped, leaving only the modification time; in the
    // second a creation time is written, which must win over a modification time three years
    // older.
    const struct {
        const char *name;
        const char *metadata;
        qint64 date;
    } cases[] = {
        {"undated.mp4", "-map_metadata -1", modified},
        {"created.mp4", "-map_metadata -1 -metadata creation_time=2024-05-06T07:08:09Z", created},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        // A hundred pictures at 25 per second last four seconds, which is the span the date checks
        // below allow.
        ASSERT_EQ(TvTest::runFfmpeg(std::string("-f lavfi -i testsrc=size=160x120:rate=25 -frames:v 100 ") +
                                    "-pix_fmt yuv420p -c:v libx264 " + c.metadata + " '" + path + "'"),
                  0);
        // Sets the access and the modification time. This has to come after ffmpeg, because
        // writing the file would set the modification time to the present.
        const timespec times[2] = {{modified, 0}, {modified, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

        manager->playFile(QString::fromStdString(path), QString());
        ASSERT_EQ(cells(0), 1);
        auto *view = qobject_cast<QStreamView *>(cell(0, 0)->getMediaView());
        ASSERT_NE(view, nullptr);
        QList<qint64> seconds;
        QObject::connect(view, &QStreamView::frameInfosReceived, view,
                         [&seconds](qint64 second, quint32) { seconds.append(second); });
        // At least two pictures are needed for the order check below to compare anything.
        EXPECT_TRUE(MediaTest::waitUntil([&] { return seconds.size() >= 2; }));
        // Stopped before the list is examined, so the loop works on a finished set of times.
        manager->stopStreams(0);
        ASSERT_FALSE(seconds.isEmpty());
        // Pictures of a 4 s file, from its date on, in order.
        for (int i = 0; i < seconds.size(); ++i) {
            // For the undated file every time must lie between 1614834367 and 1614834371. Media
            // time alone would start near 0 and fail the lower bound at the first picture.
            EXPECT_GE(seconds[i], c.date);
            EXPECT_LE(seconds[i], c.date + 4);
            if (i > 0)
                EXPECT_GE(seconds[i], seconds[i - 1]);
        }
    }
}

// ---- shutdown

TEST_F(Manager, ShutdownStopsEveryGridWithGridsZeroAndOnePlaying)
{
    manager->playMediaItems(deadStreams(2, 100), newPlay(0));
    manager->playMediaItems(deadStreams(1, 400), newPlay(1));
    // A detached window playing too.
    auto group = WindowGroup::create();
    group->addItem(QSharedPointer<WindowGroupItem>::create(deadStream(600), WindowGroupItem::ScreenNormal, 100, 100,
                                                           400, 300, 0, int16_t(1)));
    manager->playWindowGroup(group);
    // The detached window's grid has the id 10, apart from the main grid 0 and the search player's
    // grid 1.
    ASSERT_EQ(manager->getWindowControllers().keys(), QList<int>{10});
    ASSERT_EQ(cells(10), 1);
    // Two in the main grid, one in the search player and one in the window.
    ASSERT_EQ(pool.count(), 4);
    manager->stopAllGrids();
    EXPECT_EQ(pool.count(), 0);
    EXPECT_EQ(cells(0), 0);
    EXPECT_EQ(cells(1), 0);
    EXPECT_TRUE(manager->getWindowControllers().isEmpty());
    // Grids 0 and 1 stay and are merely emptied, while the detached window's grid is removed along
    // with its window.
    EXPECT_EQ(grid(10), nullptr);
    EXPECT_EQ(window->getPlayState(), PlayState::Stopped);
}

// ---- re-entrant requests

TEST_F(Manager, PlaysAndStopsAskedDuringTheEventPassesRunAfterThePlayInOrder)
{
    // Records when each request was made. The cell, pool and stream checks at the end show in
    // which order they were carried out.
    QStringList order;
    // Queued before the play: delivered by its event passes, while it is not laid out yet.
    QMetaObject::invokeMethod(
        manager.get(),
        [&] {
            order << QStringLiteral("stop");
            manager->stopStreams(0);
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        manager.get(),
        [&] {
            order << QStringLiteral("play");
            manager->playMediaItems(deadStreams(1, 800), newPlay());
        },
        Qt::QueuedConnection);
    // A timer (the cycle's, a cell's restart) firing in the same pass.
    QTimer::singleShot(0, manager.get(), [&] {
        order << QStringLiteral("timer play");
        manager->playMediaItems(deadStreams(2, 500), newPlay());
    });
    // Asks for three streams. Its event passes deliver the three requests queued above, which must
    // wait until this play is laid out.
    manager->playMediaItems(deadStreams(3, 100), newPlay());
    EXPECT_EQ(order, (QStringList{QStringLiteral("stop"), QStringLiteral("play"), QStringLiteral("timer play")}));
    EXPECT_EQ(window->getPlayState(), PlayState::Playing);
    // Nothing is left waiting when the outer call returns: the postponed stop and plays have all
    // run inside it.
    EXPECT_EQ(manager->getQueuedPlayCount(), 0);
    // The outer play was laid out, then stopped, then the second play ran.
    ASSERT_EQ(cells(0), 2);
    EXPECT_EQ(pool.count(), 2);
    // Streams from 100, then none, then 800, then 500: the grid ends with the timer's two streams.
    // Finding 500 in the first cell shows that the last request asked for was also the last
    // carried out.
    EXPECT_EQ(cell(0, 0)->getMediaItem()->stream->getId(), 500u);
}

TEST_F(Manager, AStopOfAnotherGridDuringTheEventPassesRunsAtOnce)
{
    manager->playMediaItems(deadStreams(1, 600), newPlay(1));
    ASSERT_EQ(cells(1), 1);
    // Both start at -1, a count no grid can have, so a callback that never ran cannot pass for one
    // that saw an empty grid.
    int cellsOfOneDuringPlay = -1;
    int cellsOfZeroDuringPlay = -1;
    // Delivered by the event passes of the play below.
    QMetaObject::invokeMethod(
        manager.get(),
        [&] {
            // Grid 1 is not the one being played, so this stop need not wait. Reading the cell
            // count directly after it proves that it ran on the spot.
            manager->stopStreams(1);
            cellsOfOneDuringPlay = cells(1);
            cellsOfZeroDuringPlay = cells(0);
        },
        Qt::QueuedConnection);
    manager->playMediaItems(deadStreams(1, 100), newPlay(0));
    EXPECT_EQ(cellsOfOneDuringPlay, 0);
    EXPECT_EQ(cellsOfZeroDuringPlay, 0) << "ran before the play was laid out";
    EXPECT_EQ(cells(0), 1);
}

// ---- absent grids

TEST_F(Manager, AStopOfAnUnknownGridKeepsEveryOtherAcquisition)
{
    manager->playMediaItems(deadStreams(2, 100), newPlay(0));
    // Held strongly, as no acquisition may end here; the comparison below needs the same threads
    // in the same cells.
    const auto before = acquisitions(0);
    manager->stopStreams(12);
    EXPECT_EQ(acquisitions(0), before);
    // Asking for a grid that was never opened returns null. The next line makes sure that neither
    // the stop nor this lookup added it to the grids.
    EXPECT_EQ(manager->getGridController(12), nullptr);
    EXPECT_FALSE(manager->getGrids().contains(12));
}

TEST_F(Manager, ARequestMarkedToOpenAWindowWithoutEntryPlaysInItsOwnGrid)
{
    QPlayStreamsParams params = newPlay();
    // The request says that it opens a window but brings no entry describing one. It has to fall
    // back to the grid it names instead of opening a window or playing nothing.
    params.setWindowGroupItem(true, {});
    manager->playMediaItems(deadStreams(1, 100), params);
    EXPECT_EQ(cells(0), 1);
    EXPECT_EQ(pool.count(), 1);
    EXPECT_TRUE(manager->getWindowControllers().isEmpty());
    // Nothing open: the group's stop does nothing.
    manager->stopWindowGroup();
    EXPECT_EQ(pool.count(), 1);
}

TEST_F(Manager, DestroyingTheManagerEndsOnlyItsOwnAcquisitions)
{
    manager->playMediaItems(deadStreams(2, 100), newPlay());
    // Built with the helper directly and never handed to the manager, so the manager has no claim
    // on it although both share the pool.
    auto foreign = QMediaViewHelper::createAcquisitionThread(MediaItemAtomic::create(deadStream(990, 9)), {});
    ASSERT_TRUE(foreign);
    // The pool is locked around the change and unlocked under the same name.
    pool.lock(QStringLiteral("Main"));
    pool.addThread(foreign);
    pool.unlock(QStringLiteral("Main"));
    ASSERT_EQ(pool.count(), 3);
    // The manager is destroyed in the middle of the test, so TearDown later closes a window
    // without one. Its two acquisitions must leave the pool as part of the destruction.
    manager.reset();
    ASSERT_EQ(pool.count(), 1);
    // A count of one is not enough: the survivor must be the foreign thread, not one of the
    // manager's.
    EXPECT_EQ(pool.threads().value(0), foreign);
}

TEST_F(Manager, RegistersItsPlaybackServicesAndUnregistersThemWhenDestroyed)
{
    EXPECT_EQ(QApplicationGUIManagers::getMediaPlaybackServices(), manager.get());
    manager.reset();
    // The registered pointer must be cleared with the manager, otherwise later callers would get
    // the address of a destroyed object.
    EXPECT_EQ(QApplicationGUIManagers::getMediaPlaybackServices(), nullptr);
}

} // namespace
