// The control bar's commands, time bar picks and date jumps end to end: the
// bar made by the start-up drives the real media item manager, whose recorded
// plays reach the recording-server fake; the fake's replay log is the evidence
// of what each command asked for. Data frames sent by the fake within a
// recorded stream reach the manager's data frame handling.

#include "../ControlBarTestSupport.h"

#include "acquisition/AcquisitionThreadPool.h"
#include "app/events/SearchEvents.h"
#include "app/paths/ProgramObjects.h"
#include "devices/io/GenericStream.h"
#include "devices/server/client/ModelControllerFixture.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/media/QMediaItemManagerCellServices.h"
#include "gui/media/QMediaItemManagerControl.h"
#include "gui/stream/QAbstractMediaViewController.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/controllers/ISearchEventServices.h"
#include "gui/stream/controllers/ISearchModeServices.h"
#include "gui/stream/controllers/IStreamCellServices.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "gui/stream/grid/GridTestSupport.h"
#include "gui/widgets/QSplitDateTimeEdit.h"
#include "gui/widgets/timebar/QTimeBar.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/Preferences.h"
#include "records/CashEvent.h"
#include "records/SearchEvent.h"
#include "services/threads/ServiceIntervals.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/TempDir.h"
#include "support/acquisition/LivePeers.h"
#include "support/media/MediaClips.h"
#include "toolkit/system/HttpConnector.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>

#include <fstream>

namespace
{

bool waitUntil(const std::function<bool()> &condition, int ms = 20000)
{
    // The condition is tested before the deadline, so one that already holds passes without a
    // wait, and one met during the last slice still counts. Events are handled between the tests
    // because images and replies arrive through the event loop; a plain sleep would hold them
    // back.
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

using namespace ControlBarTest;

// "Now" for the bar: an hour after the recordings.
constexpr qint64 Now = Ten + 3600;

// The fixture owns the window, the manager and the two service objects, while the bar belongs to
// QApplicationGUIControllers. The bar and the manager know each other by plain pointers, so the
// order of set-up and the reverse order of tear-down both matter.
class ControlBarReplay : public ModelTest::ModelControllerTest
{
protected:
    void SetUp() override
    {
        ModelTest::ModelControllerTest::SetUp();
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        // Preferences and the sync interval are shared by the whole process, so their values are
        // kept here and put back in TearDown.
        savedPreferences = getPreferences();
        setPreferences(Preferences::create());
        previousInterval = ServiceIntervals::serverSyncMs();
        // One hour in milliseconds, longer than a test runs, so that no periodic sync mixes its
        // requests with those under test.
        ServiceIntervals::setServerSyncMs(3600000);
        ASSERT_TRUE(peer->answer("/service/list_recordings", 200, "<?xml version=\"1.0\"?><recordings/>"));
        stream = NamedStreamDevice::create(server);
        // The stream's own id, 111, differs from its channel on the server, 11. Replay requests
        // carry the channel, which is what the tests compare.
        stream->setId(111);
        stream->setName(QStringLiteral("Gate"));
        stream->setType(NamedStreamDevice::TypeVideo);
        auto context = QSharedPointer<TkDevice::DeviceContext>::create();
        context->setChannelId(TkCore::String("11"));
        context->setAccessProtocol(1);
        // The access port is that of the fake, so the recorded plays connect to it.
        context->setAccessPort(peer->port());
        stream->setDeviceContext(context);
        stream->setImported(true);
        server->addStream(stream);

        window = std::make_unique<QWindowMain>(&models, QStringLiteral("Talvenor-viewer"), false);
        window->resize(1024, 768);
        window->show();
        window->setViewMode(ViewMode::Video);
        window->getApplicationActions()->getActionViewMediaList()->setChecked(false);
        // The bar is made by this call, so it can be fetched only afterwards. It needs the window
        // and its views to exist.
        ASSERT_TRUE(QApplicationGUIControllers::init(window.get(), &models));
        bar = QApplicationGUIControllers::getStreamCtrlViewController();
        ASSERT_NE(bar, nullptr);
        manager = std::make_unique<QMediaItemManager>();
        // The manager works with the fixture's pool rather than one of its own, so tests can count
        // the acquisitions and TearDown can stop them.
        manager->setAcquisitionPool(&pool);
        manager->init(window.get());
        // The two directions of the link: the manager reports to the bar through this receiver,
        // and the bar commands the manager through the media control set below.
        manager->setStreamCtrlEventReceiver(bar);
        control = std::make_unique<QMediaItemManagerControl>(manager.get());
        bar->setMediaControl(control.get());
        cellServices = std::make_unique<QMediaItemManagerCellServices>(manager.get());
        // Registered as a plain pointer for the whole process, so it has to be withdrawn before
        // cellServices is destroyed.
        IStreamCellServices::set(cellServices.get());
        // The clock is fixed, so that "the current second" and "after now" have exact values in
        // the tests.
        bar->setNowFunction([] { return Now; });
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp failed, so the manager, the bar and the
        // server may not exist yet.
        if (manager)
            manager->stopAllGrids();
        // The bar outlives the control, so its pointer is cleared before the control is destroyed.
        if (bar)
            bar->setMediaControl(nullptr);
        IStreamCellServices::set(nullptr);
        cellServices.reset();
        control.reset();
        manager.reset();
        // The pool is emptied once the manager is gone, so that nothing can start a new
        // acquisition after the stop. The lock is held over stopping and clearing together.
        pool.lock(QStringLiteral("Main"));
        pool.stopAll();
        pool.clear();
        pool.unlock(QStringLiteral("Main"));
        // The controllers were built on the window and go before it. From here on the bar pointer
        // must not be used.
        QApplicationGUIControllers::dispose();
        window.reset();
        // Objects given to deleteLater are destroyed now, while the preferences and the server of
        // the test are still in place.
        GridTest::flushDeferredDeletes();
        ServiceIntervals::setServerSyncMs(previousInterval);
        if (server)
            server->getStreams()->clear();
        setPreferences(savedPreferences);
        ModelTest::ModelControllerTest::TearDown();
    }

    // Recorded video whose every frame carries the time asked for (a still
    // image time, so the bar's image time is the request's start), with data
    // parts after the first frame when given.
    void serveReplay(const std::string &dataParts = std::string())
    {
        // Three small pictures are written as files because the fake is given paths, not image
        // bytes. They must still exist while it streams, which the directory held by the fixture
        // ensures.
        const std::vector<FhTest::Bytes> pictures = FhTest::splitJpegs(FhTest::makeMjpeg("160x120", 3));
        ASSERT_GE(pictures.size(), 3u);
        std::string frames;
        for (size_t i = 0; i < pictures.size(); ++i) {
            const std::string file = dir.file("frame" + std::to_string(i) + ".jpg");
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char *>(pictures[i].data()), std::streamsize(pictures[i].size()));
            frames += std::string(i ? "," : "") + DeviceTest::DevicePeer::quoted(file);
        }
        // A frame every 40 ms, with a time step of 0 between frames: a play asked for at Ten + 100
        // shows Ten + 100 on all its pictures. The exact comparisons of image times and of the
        // starts computed from them depend on this.
        std::string replay = "{\"frames\":[" + frames + "],\"frame_ms\":40,\"step_us\":0";
        // The data parts are inserted as raw JSON, so the caller has to pass a complete array.
        if (!dataParts.empty())
            replay += ",\"data\":" + dataParts;
        ASSERT_TRUE(peer->route("{\"path\":\"/stream/video.mjpeg\",\"replay\":" + replay + "}}"));
    }

    std::vector<DeviceTest::ReplayRequest> replays() const { return peer->replays(); }
    // The next replay request after the count given, once the fake has it.
    bool nextReplay(size_t before, DeviceTest::ReplayRequest *out)
    {
        // The caller takes the count before it acts, so a request that arrives at once is not
        // missed. The newest request is returned, which is the next one as long as the action
        // sends just one.
        if (!waitUntil([&] { return replays().size() > before; }))
            return false;
        *out = replays().back();
        return true;
    }
    // A recorded play of the stream at a time (live without one), as the
    // media list starts it, once its first image reached the bar.
    bool play(qint64 seconds, int microseconds, bool live = false)
    {
        const size_t before = replays().size();
        auto items = MediaItemAtomicList::create();
        items->addStream(stream);
        QPlayStreamsParams request(true, false);
        // A request without a start time is what makes the play live.
        if (!live)
            request.setStartTime(QPlayStreamsTime{seconds, microseconds});
        manager->playMediaItems(items, request);
        DeviceTest::ReplayRequest asked;
        if (!nextReplay(before, &asked))
            return false;
        // A live image has no time known beforehand, so a time later than the start of the
        // recordings is enough.
        if (live)
            return waitUntil([&] { return bar->getCurrentImageTime().seconds() > Ten; });
        // Waits for the image and not just for the request: commands compute their start from the
        // bar's image time, so a command sent earlier would start from an old one.
        return waitUntil([&] {
            return bar->getCurrentImageTime().seconds() == seconds &&
                   int(bar->getCurrentImageTime().microseconds()) == microseconds;
        });
    }
    // The status text for the manager's play state now. The layout of a play
    // does not write it yet (it only writes the stopped form), so it is asked
    // for here as the layout will.
    QString status() const
    {
        bar->updatePlayStatus(false);
        return window->getStreamCtrlView()->statusLabel()->text();
    }
    QTimeBar *timeBar() const { return window->getStreamCtrlView()->getTimeBar(); }

    TvTest::TempDir dir;
    QSharedPointer<Preferences> savedPreferences;
    int previousInterval = 0;
    QSharedPointer<NamedStreamDevice> stream;
    QApplicationGUIModels models;
    std::unique_ptr<QWindowMain> window;
    QStreamCtrlViewController *bar = nullptr;
    // Declared before the manager, so it is destroyed after it; the manager keeps a pointer to it.
    AcquisitionThreadPool pool;
    std::unique_ptr<QMediaItemManager> manager;
    std::unique_ptr<QMediaItemManagerControl> control;
    std::unique_ptr<QMediaItemManagerCellServices> cellServices;
};

// ---- commands

struct CommandCase {
    // Also used as the name of the test instance, so it has to be unique and made of letters,
    // digits or underscores.
    const char *name;
    Command command;
    bool live; // the play before the command
    // Not used by rows that play live first; those leave both image fields at 0.
    qint64 imageSeconds;
    int imageMicroseconds;
    // Expected request; sends false: none.
    bool sends;
    bool liveRequest;
    // Compared only for recorded requests; a live request has no start, and its rows hold 0.
    qint64 startSeconds;
    int startMicroseconds;
    // 1 for commands that pause on a single image, 0 for those that play on.
    int frameCount;
    bool backward;
    const char *statusAfter;
};

// Starts are one microsecond beside the image, with carry and borrow between the fields. Ten + 100
// s and 999999 us plus one gives Ten + 101 s and 0 us; Ten + 100 s and 0 us minus one gives Ten +
// 99 s and 999999 us. Play takes the image time unchanged, and the previous image while live takes
// the current second itself.
const CommandCase CommandCases[] = {
    {"PlayWhileNotLiveStartsAtTheImageTime", Command::Play, false, Ten + 100, 250000, true, false, Ten + 100, 250000, 0,
     false, "Replay"},
    {"LivePlaysLive", Command::Live, false, Ten + 100, 0, true, true, 0, 0, 0, false, "Live play"},
    {"NextImageWhileLiveSendsNothing", Command::NextImage, true, 0, 0, false, false, 0, 0, 0, false, "Live play"},
    {"NextImageAddsOneMicrosecond", Command::NextImage, false, Ten + 100, 999999, true, false, Ten + 101, 0, 1, false,
     "Pause"},
    {"PreviousImageWhileLiveAsksForTheCurrentSecondPausedAndBackward", Command::PreviousImage, true, 0, 0, true, false,
     Now, 0, 1, true, "Pause"},
    {"PreviousImageFromAWholeSecondGoesToTheLastMicrosecondBefore", Command::PreviousImage, false, Ten + 100, 0, true,
     false, Ten + 99, 999999, 1, true, "Pause"},
    {"GoForwardFromTheLastMicrosecondStartsAtTheNextSecond", Command::GoForward, false, Ten + 100, 999999, true, false,
     Ten + 101, 0, 0, false, "Replay (2x)"},
    {"GoBackwardAddsOneMicrosecondAndGoesBackward", Command::GoBackward, false, Ten + 100, 5, true, false, Ten + 100, 6,
     0, true, "Backward replay"},
};

class ReplayCommands : public ControlBarReplay, public ::testing::WithParamInterface<CommandCase>
{
};

TEST_P(ReplayCommands, ReachTheRecordingServerAsTheirRequest)
{
    const CommandCase &c = GetParam();
    serveReplay();
    ASSERT_TRUE(play(c.imageSeconds, c.imageMicroseconds, c.live));
    const size_t before = replays().size();
    // After play() the replay is running, so it is marked as paused first, the state in which an
    // operator presses Play.
    if (c.command == Command::Play)
        manager->setPlaying(false);
    runCommand(*bar, c.command);
    if (!c.sends) {
        // Nothing asked: the running play goes on (its frames keep coming).
        const int acquisitions = pool.count();
        // Absence cannot be waited for, so events are handled for half a second to let a wrong
        // request come out before the counts are compared.
        QDeadlineTimer settle(500);
        while (!settle.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(replays().size(), before);
        // An unchanged number of acquisitions shows that the running play was not stopped either.
        EXPECT_EQ(pool.count(), acquisitions);
        EXPECT_EQ(status(), QString::fromLatin1(c.statusAfter));
        return;
    }
    DeviceTest::ReplayRequest asked;
    ASSERT_TRUE(nextReplay(before, &asked));
    EXPECT_EQ(asked.id, "11");
    EXPECT_EQ(asked.live, c.liveRequest);
    if (!c.liveRequest) {
        EXPECT_EQ(asked.seconds, c.startSeconds);
        EXPECT_EQ(asked.microseconds, c.startMicroseconds);
    }
    EXPECT_EQ(asked.frameCount, c.frameCount);
    EXPECT_EQ(asked.backward, c.backward);
    EXPECT_FALSE(asked.firstClosest);
    // The live mode of the manager has to agree with the request that the server received.
    EXPECT_EQ(manager->isLiveMode(), c.liveRequest);
    EXPECT_EQ(status(), QString::fromLatin1(c.statusAfter));
}

INSTANTIATE_TEST_SUITE_P(Table, ReplayCommands, ::testing::ValuesIn(CommandCases),
                         [](const ::testing::TestParamInfo<CommandCase> &info) { return info.param.name; });

TEST_F(ControlBarReplay, LiveFollowsTheCursorAndClearsTheSelectedSearchResult)
{
    // Created before the play so that it is in place when the command reaches the search side;
    // cleared counts the calls that drop the selected result.
    SearchServices search;
    serveReplay();
    ASSERT_TRUE(play(Ten + 100, 0));
    // Switched off first, so that finding it on afterwards can only be the work of the live
    // command.
    timeBar()->setAutoFollowCursor(false);
    const size_t before = replays().size();
    bar->playLiveStreams();
    DeviceTest::ReplayRequest asked;
    ASSERT_TRUE(nextReplay(before, &asked));
    EXPECT_TRUE(asked.live);
    EXPECT_FALSE(asked.backward);
    EXPECT_TRUE(timeBar()->isAutoFollowCursor());
    EXPECT_EQ(search.cleared, 1);
}

TEST_F(ControlBarReplay, SpeedsDoubleForwardUpToSixtyFourAndBackwardRestartsAtOne)
{
    serveReplay();
    ASSERT_TRUE(play(Ten + 100, 0));
    struct Step {
        bool forward;
        int speed;
        bool backward;
        const char *status;
    };
    // Going back after 8x starts again at 1x and does not carry the 8 over; the next press doubles
    // it to 2x.
    const Step steps[] = {{true, 2, false, "Replay (2x)"},
                          {true, 4, false, "Replay (4x)"},
                          {true, 8, false, "Replay (8x)"},
                          {false, 1, true, "Backward replay"},
                          {false, 2, true, "Backward replay (2x)"}};
    for (const Step &step : steps) {
        // Each start is one microsecond after the image shown when the command came.
        const TkCore::Timeval image = bar->getCurrentImageTime();
        // Taken anew on every step, since each step adds a request to the same log.
        const size_t before = replays().size();
        if (step.forward)
            bar->playForward();
        else
            bar->playBackward();
        DeviceTest::ReplayRequest asked;
        ASSERT_TRUE(nextReplay(before, &asked)) << step.status;
        // The size of the speed is compared without its sign, as the direction has its own field.
        EXPECT_EQ(std::abs(asked.speed), step.speed) << step.status;
        EXPECT_EQ(asked.backward, step.backward) << step.status;
        EXPECT_EQ(asked.frameCount, 0) << step.status;
        // Both fields are put into one number of microseconds, so that the plus one also holds
        // over a second's end: 5 s and 999999 us is followed by 6 s and 0 us, that is 5999999 and
        // 6000000.
        const qint64 startMicroseconds = qint64(asked.seconds) * 1000000 + asked.microseconds;
        EXPECT_EQ(startMicroseconds, qint64(image.seconds()) * 1000000 + qint64(image.microseconds()) + 1)
            << step.status;
        EXPECT_EQ(status(), QString::fromLatin1(step.status));
    }
    // Never above 64.
    for (int i = 0; i < 8; ++i)
        bar->playForward();
    // Six doublings take 1x to 64x, so eight presses also try to go past it. They come without
    // waits between them, so the whole log is searched for a request at 64 and not just its newest
    // entry.
    ASSERT_TRUE(waitUntil([&] {
        for (const DeviceTest::ReplayRequest &asked : replays())
            if (asked.speed == 64)
                return true;
        return false;
    }));
    for (const DeviceTest::ReplayRequest &asked : replays())
        EXPECT_LE(asked.speed, 64);
    EXPECT_EQ(status(), QStringLiteral("Replay (64x)"));
}

// The bar leaves the live flag alone: the manager's play of a request with a
// start clears it.
TEST_F(ControlBarReplay, GoForwardWhileLiveReplaysFromTheEditedDateAndTheManagerLeavesLive)
{
    serveReplay();
    ASSERT_TRUE(play(0, 0, true));
    // Set once the live play is running. While live, the edited date is the start, exactly as
    // given: Ten + 600 and 0 us, without the extra microsecond used from a recorded image.
    window->getStreamCtrlView()->dateTimeEdit()->setDateTime(QDateTime::fromSecsSinceEpoch(Ten + 600));
    const size_t before = replays().size();
    bar->playForward();
    DeviceTest::ReplayRequest asked;
    ASSERT_TRUE(nextReplay(before, &asked));
    EXPECT_FALSE(asked.live);
    EXPECT_EQ(asked.seconds, Ten + 600);
    EXPECT_EQ(asked.microseconds, 0);
    EXPECT_FALSE(asked.backward);
    EXPECT_FALSE(manager->isLiveMode());
    // The first press already doubles the speed, also when it comes from live.
    EXPECT_EQ(status(), QStringLiteral("Replay (2x)"));
}

// ---- time bar picks and date jumps

TEST_F(ControlBarReplay, APickInThePastReplaysOneImagePausedAndAPickAfterNowPlaysLive)
{
    serveReplay();
    ASSERT_TRUE(play(Ten + 100, 0));
    size_t before = replays().size();
    // The signal is emitted by hand in place of a click on the bar. The second argument arrives at
    // the server as the microseconds of the start.
    emit timeBar()->dateSelected(QDateTime::fromSecsSinceEpoch(Ten + 300, Qt::UTC), 250, false, false);
    DeviceTest::ReplayRequest asked;
    ASSERT_TRUE(nextReplay(before, &asked));
    EXPECT_FALSE(asked.live);
    EXPECT_EQ(asked.seconds, Ten + 300);
    EXPECT_EQ(asked.microseconds, 250);
    // One frame is asked for, which is how a pick shows its image and stays paused.
    EXPECT_EQ(asked.frameCount, 1);
    EXPECT_FALSE(asked.backward);
    EXPECT_FALSE(manager->isPlaying());
    EXPECT_EQ(status(), QStringLiteral("Pause"));

    before = replays().size();
    // 30 s after the fixed clock of the bar, so there is nothing recorded to show yet and the pick
    // turns into a live play.
    emit timeBar()->dateSelected(QDateTime::fromSecsSinceEpoch(Now + 30, Qt::UTC), 0, false, false);
    ASSERT_TRUE(nextReplay(before, &asked));
    EXPECT_TRUE(asked.live);
    EXPECT_TRUE(manager->isLiveMode());
    EXPECT_TRUE(timeBar()->isAutoFollowCursor());
}

TEST_F(ControlBarReplay, GoJumpsToTheEditedDate)
{
    serveReplay();
    ASSERT_TRUE(play(Ten + 100, 0));
    const size_t before = replays().size();
    // The jump goes to the edited second itself, so the request is expected with 0 us.
    window->getStreamCtrlView()->dateTimeEdit()->setDateTime(QDateTime::fromSecsSinceEpoch(Ten + 1800));
    window->getStreamCtrlView()->getGoButton()->click();
    DeviceTest::ReplayRequest asked;
    ASSERT_TRUE(nextReplay(before, &asked));
    EXPECT_FALSE(asked.live);
    EXPECT_EQ(asked.seconds, Ten + 1800);
    EXPECT_EQ(asked.microseconds, 0);
    // The cursor is checked after the image has come, because the request alone does not show that
    // the bar has moved.
    ASSERT_TRUE(waitUntil([&] { return bar->getCurrentImageTime().seconds() == Ten + 1800; }));
    EXPECT_EQ(timeBar()->getCursorDateTime().toSecsSinceEpoch(), Ten + 1800);
}

// ---- an event replayed in a mosaic

// A camera that cannot replay: a generic MJPEG stream of an ffmpeg server.
QSharedPointer<NamedStreamDevice> cameraStream(int port)
{
    auto device = NamedDevice::create();
    device->setId(7);
    device->setName(QStringLiteral("Hall"));
    device->setCategory(NamedDevice::CategoryGenericStream);
    // Held as its base type by a shared pointer that owns it. The device receives it before the
    // stream is created from that device.
    auto driver = QSharedPointer<TkDevice::Device>(new TkDevice::GenericStream());
    driver->setAccessHostname("127.0.0.1");
    device->setDevice(driver);
    auto camera = NamedStreamDevice::create(device);
    camera->setId(71);
    camera->setName(QStringLiteral("Hall"));
    camera->setType(NamedStreamDevice::TypeVideo);
    auto context = QSharedPointer<TkDevice::DeviceContext>::create();
    context->setType("video");
    context->setAccessProtocol(IAccessProtocol::Http);
    context->setAccessPort(port);
    context->setRequestUri("/hall.mjpg");
    camera->setDeviceContext(context);
    return camera;
}

// A mosaic of a camera and the recorded stream, live, then a search result of
// the recorded stream replayed as the search panel replays it (paused on its
// image, at its time): the camera goes on live meanwhile, and its pictures'
// times must not carry the bar away from the result, where Play starts.
TEST_F(ControlBarReplay, PlayAfterAnEventReplayedInAMosaicWithACameraStartsAtTheEvent)
{
    serveReplay();
    // A relay: the replay plays the camera again, and ffmpeg's own server serves one client.
    TvTest::PeerProcess relay;
    ASSERT_TRUE(relay.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/mjpeg_relay.py", "--path",
                             "/hall.mjpg", "--fps", "10", "--source", "testsrc2=size=320x240"}));
    const int cameraPort = relay.waitForPort();
    ASSERT_GT(cameraPort, 0);
    auto items = MediaItemAtomicList::create();
    // The camera is added first, so it takes the first cell; the view controller fetched at index
    // 0 below relies on this order.
    items->addStream(cameraStream(cameraPort));
    items->addStream(stream);
    size_t before = replays().size();
    manager->playMediaItems(items, QPlayStreamsParams(true, false));
    DeviceTest::ReplayRequest asked;
    // The camera plays from the relay, so the fake's log grows by the recorded stream's request
    // alone.
    ASSERT_TRUE(nextReplay(before, &asked));
    EXPECT_TRUE(asked.live);
    QMediaGridViewController *grid = manager->getGridController(0);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->getMediaViewControllers().size(), 2);
    auto *camera = qobject_cast<QStreamViewController *>(grid->getMediaViewController(0).data());
    ASSERT_NE(camera, nullptr);
    // The camera's next pictures, however slowly a loaded machine decodes them.
    const auto cameraPictures = [&](int count) {
        // The picture already on show is not counted. Keeping a shared pointer to it also keeps
        // its memory in use, so a new picture cannot have the same address and be taken for the
        // old one.
        QSharedPointer<VideoFrame> last = camera->getLastVideoFrame();
        int seen = 0;
        return waitUntil(
            [&] {
                const QSharedPointer<VideoFrame> shown = camera->getLastVideoFrame();
                // Counts changes of the picture and not frames sent: pictures replaced between two
                // checks count as one, which can only make the wait longer.
                if (shown && shown != last) {
                    last = shown;
                    ++seen;
                }
                return seen >= count;
            },
            60000);
    };

    // Live, every cell moves the bar: it shows the present.
    ASSERT_TRUE(cameraPictures(3));
    // Compared with the real clock and not the fixed Now, because the camera's pictures carry
    // present times. The 5 s leave room for delay.
    const qint64 started = QDateTime::currentSecsSinceEpoch();
    ASSERT_TRUE(waitUntil([&] { return bar->getCurrentImageTime().seconds() >= started - 5; }))
        << bar->getCurrentImageTime().seconds();

    const qint64 event = Ten + 200;
    QPlayStreamsParams result(false, false);
    // One image, so the result stays paused on its time while the camera goes on.
    result.setPlayMode(QPlayStreamsParams::PlayModeOneImage);
    result.setStartTime(QPlayStreamsTime{event, 0});
    before = replays().size();
    manager->replayStream(stream, result);
    ASSERT_TRUE(nextReplay(before, &asked));
    EXPECT_FALSE(asked.live);
    EXPECT_EQ(asked.seconds, event);
    // The manager has left live mode although the camera's cell still plays live.
    EXPECT_FALSE(manager->isLiveMode());
    // Five further camera pictures give the camera its chance to move the bar; only after them
    // does the check of the bar's time below mean something.
    ASSERT_TRUE(cameraPictures(5)) << "the camera plays on live";
    EXPECT_TRUE(waitUntil([&] { return bar->getCurrentImageTime().seconds() == event; }, 5000))
        << bar->getCurrentImageTime().seconds();

    before = replays().size();
    runCommand(*bar, Command::Play);
    ASSERT_TRUE(nextReplay(before, &asked));
    EXPECT_FALSE(asked.live);
    // Had the bar taken its time from the camera, Play would have asked for the present instead of
    // the event.
    EXPECT_EQ(asked.seconds, event);
    // Play goes on from the event without a frame limit, unlike the single image before it.
    EXPECT_EQ(asked.frameCount, 0);
}

// ---- data frames

const char ThreeCashEvents[] = "<frame>"
                               "<cash_event type_event=\\\"3\\\" id=\\\"71\\\"><title>first</title></cash_event>"
                               "<cash_event type_event=\\\"3\\\" id=\\\"72\\\"><title>second</title></cash_event>"
                               "<cash_event type_event=\\\"5\\\" id=\\\"73\\\"/>"
                               "</frame>";

// Each frame of three cash events after every picture.
std::string cashFrames()
{
    // The XML becomes a string inside JSON, so its quotes carry a backslash that the JSON reader
    // removes. The part is sent again after later pictures, so a test can wait for several frames.
    return std::string("[{\"after\":0,\"repeat\":true,\"content_type\":\"application/xml\",\"body\":\"") +
           ThreeCashEvents + "\"}]";
}

TEST_F(ControlBarReplay, CashRegisterFramesOfARecordedStreamPostOneLiveResultEach)
{
    SearchServices search;
    // Set before the play, as the first data frame can arrive with the first pictures.
    search.mode = ISearchModeServices::ModeCashRegister;
    serveReplay(cashFrames());
    ASSERT_TRUE(play(Ten + 100, 0));
    ASSERT_TRUE(waitUntil([&] { return search.live.size() >= 3; }));
    for (const SearchEventSharedList &results : search.live) {
        // Each frame holds three events, 71, 72 and 73, yet one result is posted for it, with the
        // first event, 71.
        ASSERT_EQ(results->size(), 1);
        ASSERT_TRUE(results->first()->getCashEvent());
        EXPECT_EQ(results->first()->getCashEvent()->getId(), 71);
    }
}

TEST_F(ControlBarReplay, DataFramesOfARecordedStreamScheduleASearchInThePlateMode)
{
    SearchServices search;
    // The frames are the same as in the cash register test, so the mode alone makes the difference
    // between a posted result and a scheduled search.
    search.mode = ISearchModeServices::ModePlateReading;
    serveReplay(cashFrames());
    ASSERT_TRUE(play(Ten + 100, 0));
    // A search asked for at each frame, none shown live.
    search.delays.clear();
    ASSERT_TRUE(waitUntil([&] { return search.delays.size() >= 3; }));
    // The number of delays equal to 500 matches the number of delays, so every search was asked
    // for with that delay.
    EXPECT_EQ(search.delays.count(500), search.delays.size());
    EXPECT_TRUE(search.live.isEmpty());
}

TEST_F(ControlBarReplay, AMalformedDataFrameOfARecordedStreamIsLoggedAndPostsNothing)
{
    SearchServices search;
    search.mode = ISearchModeServices::ModeCashRegister;
    TvTest::LogCapture log;
    // The body ends with both elements still open, so it cannot be parsed as XML. It has no
    // repeat, unlike the frames of the tests above.
    serveReplay("[{\"after\":0,\"content_type\":\"application/xml\",\"body\":\"<frame><cash_event id=\\\"1\\\">\"}]");
    ASSERT_TRUE(play(Ten + 100, 0));
    // Waiting for the log line proves that the frame was handled; without it the empty list below
    // could just mean that nothing had arrived yet.
    ASSERT_TRUE(waitUntil([&] { return log.contains("[QMediaItemManager:customEvent] Error to parse the content"); }));
    EXPECT_TRUE(search.live.isEmpty());
}

} // namespace
