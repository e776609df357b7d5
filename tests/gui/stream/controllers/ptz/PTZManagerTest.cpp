// The PTZ manager against the fake recording server: its request log is what
// reached the camera. The throttle, resend and fisheye refresh steps run on a
// clock the tests step; one test per step keeps real time.

#include "PTZTestSupport.h"

#include "gui/stream/controllers/QPTZManager.h"
#include "support/QtMessageCapture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QTest>
#include <QThread>

#include <algorithm>

using namespace PTZTest;

namespace
{
const std::vector<std::string> Continuous = {"pan.continuous", "tilt.continuous", "zoom.continuous"};
// The added continuous.mode=timer entry is what makes the manager repeat the speeds; with the
// three axis entries alone each new speed goes out once.
const std::vector<std::string> ContinuousTimer = {"pan.continuous", "tilt.continuous", "zoom.continuous",
                                                  "continuous.mode=timer"};

// Builds the expected log line of a start: start(30, 5, 0) gives
// id=11&action=move_continuous_start&p_speed=30&t_speed=5&z_speed=0. Whole strings are compared,
// so the order of the parameters counts too.
std::string start(int p, int t, int z, const char *id = "11")
{
    return std::string("id=") + id + "&action=move_continuous_start&p_speed=" + std::to_string(p) +
           "&t_speed=" + std::to_string(t) + "&z_speed=" + std::to_string(z);
}

// A stop carries no speeds, just the device's id, which is how the tests tell which camera was
// stopped.
std::string stop(const char *id = "11")
{
    return std::string("id=") + id + "&action=move_continuous_stop";
}

using Lines = std::vector<std::string>;

// Gives each test a fresh manager driven by the fixture's clock. Unless a test calls
// startTaskThread(), a request is made inside the manager call itself, so the log can be compared
// right after it.
class PTZManagerTest : public PTZFixture
{
protected:
    void SetUp() override
    {
        PTZFixture::SetUp();
        manager = std::make_unique<QPTZManager>();
        manager->setScheduler(&clock);
    }
    void TearDown() override
    {
        // The manager goes before the base fixture is torn down, because it still holds a pointer
        // to the clock.
        manager.reset();
        PTZFixture::TearDown();
    }
    std::unique_ptr<QPTZManager> manager;
};

// The window is 200 ms long and opens with the first send. Speed 10 goes out at 0 ms, 20 is
// replaced by 30/5 while both wait, and the end of the window sends what is newest then.
TEST_F(PTZManagerTest, ThrottleSendsTheFirstAtOnceAndTheNewestAfterTheWindowNeverTheMiddleOne)
{
    setCapabilities(Continuous);
    manager->moveContinuous(10, 0, 0);
    manager->moveContinuous(20, 0, 0);
    manager->moveContinuous(30, 5, 0);
    EXPECT_EQ(ptzRequests(), Lines({start(10, 0, 0)}));
    // 199 ms and one more millisecond test both sides of the window's end.
    clock.advance(199);
    EXPECT_EQ(ptzRequests(), Lines({start(10, 0, 0)}));
    clock.advance(1);
    EXPECT_EQ(ptzRequests(), Lines({start(10, 0, 0), start(30, 5, 0)}));
    clock.advance(1000);
    EXPECT_EQ(ptzRequests().size(), 2u) << "no repeats for a device without the timer mode";
}

// All speeds zero means stop, and a stop does not wait for the window. Held back like a speed, it
// would leave the camera moving for another 150 ms here.
TEST_F(PTZManagerTest, StopInsideTheWindowGoesAtOnce)
{
    setCapabilities(Continuous);
    manager->moveContinuous(10, 0, 0);
    clock.advance(50);
    manager->moveContinuous(0, 0, 0);
    EXPECT_EQ(ptzRequests(), Lines({start(10, 0, 0), stop()}));
    // Runs past the window's end at 200 ms, where a start left pending would restart the stopped
    // camera and show up as a third request.
    clock.advance(500);
    EXPECT_EQ(ptzRequests().size(), 2u) << "the window's end has nothing new to send";
}

TEST_F(PTZManagerTest, TimerModeDeviceGetsTheSpeedsEvery100MsUntilAStop)
{
    // The first list describes channel 11, the second channel 12, so only channel 11 has the timer
    // mode.
    setCapabilities(ContinuousTimer, Continuous);
    manager->moveContinuous(0, 40, 0);
    clock.advance(350);
    // Four starts in 350 ms: the push at 0 ms, then repeats at 100, 200 and 300 ms. The end of the
    // throttle window at 200 ms adds none, since the speeds did not change.
    EXPECT_EQ(ptzRequests(), Lines(4, start(0, 40, 0)));
    EXPECT_TRUE(manager->isResendActive());
    manager->moveContinuous(0, 0, 0);
    EXPECT_FALSE(manager->isResendActive());
    clock.advance(1000);
    // Four starts and one stop. A resend still running would have added about ten more in this
    // second.
    EXPECT_EQ(ptzRequests().size(), 5u);
    EXPECT_EQ(ptzRequests().back(), stop());

    // The other channel has no timer mode: no repeats.
    ASSERT_TRUE(peer->reset());
    // The reset emptied the log, so the comparison below sees channel 12's requests alone.
    ASSERT_TRUE(peer->answer("/service/ptz_control", 200, "ok"));
    media.stream = camera12;
    manager->moveContinuous(0, 40, 0);
    clock.advance(1000);
    EXPECT_EQ(ptzRequests(), Lines({start(0, 40, 0, "12")}));
    EXPECT_FALSE(manager->isResendActive());
}

// The tilt sign must be turned exactly once on each way to the camera: push, resend and window's
// end. A resend that turned an already turned value again would send -60 after 60 and make the
// camera swing back and forth.
TEST_F(PTZManagerTest, AxisInversionGivesThePushAndItsResendTheSameTiltSign)
{
    setCapabilities(ContinuousTimer);
    setInverted(true);
    manager->moveByJoystick(0, -60, 0);
    EXPECT_TRUE(ptzRequests().empty()) << "the joystick needs a stream cell";
    manager->moveContinuous(0, -60, 0);
    clock.advance(100);
    // The first entry is the push at 0 ms, the second its resend at 100 ms.
    EXPECT_EQ(ptzRequests(), Lines({start(0, 60, 0), start(0, 60, 0)}));
    // A changed speed sent by the window's end is inverted too.
    manager->moveContinuous(0, -30, 0);
    // The new speed is pushed at 100 ms, inside the window opened at 0 ms, so it waits until 200
    // ms. A resend can fall due at that moment too, which is why just the third entry is compared.
    clock.advance(100);
    EXPECT_EQ(ptzRequests().at(2), start(0, 30, 0));
}

// A camera moving until stopped must get its stop even when the grids switch
// to recorded play or another cell is selected while the joystick is held.
TEST_F(PTZManagerTest, RunawayCameraStopReachesTheMovingDeviceAfterASwitchToReplay)
{
    setCapabilities(Continuous, Continuous);
    manager->moveContinuous(25, 0, 0);
    // From here a new move would be refused with a message, but the stop of a running move must
    // still pass.
    media.live = false;
    manager->moveContinuous(0, 0, 0);
    EXPECT_EQ(ptzRequests(), Lines({start(25, 0, 0), stop()}));
    // A stop in recorded play goes through silently, unlike a refused move, which shows the live
    // mode message.
    EXPECT_TRUE(media.messages.isEmpty());
}

TEST_F(PTZManagerTest, RunawayCameraStopReachesTheMovingDeviceAfterASelectionChange)
{
    setCapabilities(Continuous, Continuous);
    manager->moveContinuous(25, 0, 0);
    media.stream = camera12;
    // Lets the throttle window run out first, so nothing from the first move is pending when the
    // stop comes.
    clock.advance(300);
    manager->moveContinuous(0, 0, 0);
    // The stop names 11 although 12 is now the current device: it follows the device that was
    // started, not the selection.
    EXPECT_EQ(ptzRequests(), Lines({start(25, 0, 0), stop("11")}));
}

TEST_F(PTZManagerTest, RunawayCameraAMoveOfAnotherDeviceFirstStopsThePreviousOne)
{
    setCapabilities(Continuous, Continuous);
    manager->moveContinuous(25, 0, 0);
    media.stream = camera12;
    clock.advance(300);
    // This one call makes two requests, the stop for 11 and then the start for 12. Without the
    // stop, camera 11 would keep moving with nobody left to end it.
    manager->moveContinuous(0, 15, 0);
    // Now 12 is the moving device, so the stop goes there and 11 is not stopped a second time.
    manager->moveContinuous(0, 0, 0);
    EXPECT_EQ(ptzRequests(), Lines({start(25, 0, 0), stop("11"), start(0, 15, 0, "12"), stop("12")}));
}

TEST_F(PTZManagerTest, RunawayCameraStopOfThePreviousDeviceIsNeverDroppedByTheTaskThread)
{
    setCapabilities(Continuous, Continuous);
    startTaskThread();
    manager->moveContinuous(25, 0, 0);
    // Makes sure the first start has reached the camera; still queued, it could be replaced by the
    // newer move and there would be nothing to stop.
    syncTaskThread();
    media.stream = camera12;
    clock.advance(300);
    // Both posted before the thread runs them: only the newest counts, but the stop is kept.
    manager->moveContinuous(0, 15, 0);
    syncTaskThread();
    EXPECT_EQ(ptzRequests(), Lines({start(25, 0, 0), stop("11"), start(0, 15, 0, "12")}));
    // The count must come back to zero whether a posted request was performed or dropped; one left
    // over would distort which request counts as the newest.
    EXPECT_EQ(PtzPendingRequests::instance()->count(), 0);
}

// Relative moves queued for a slow camera are not added up. Steps 2, 3 and 4 are dropped as soon
// as a newer one is posted, so the camera makes steps 1 and 5.
TEST_F(PTZManagerTest, FourMovesQueuedBehindASlowDeviceAnswerPerformOnlyTheLast)
{
    setCapabilities({"pan.relative", "tilt.relative", "zoom.relative"});
    // The 400 ms delay keeps the first move busy in the task thread while the other four are
    // posted behind it.
    ASSERT_TRUE(peer->route(R"({"path":"/service/ptz_control","status":200,"body":"ok","delay_ms":400})"));
    startTaskThread();
    manager->moveRelative(0, 0, 1);
    // The first is in the device call once the fake has logged it.
    QElapsedTimer waited;
    // syncTaskThread() would wait until the first move is finished, so the log is polled instead,
    // for at most ten seconds.
    waited.start();
    while (ptzRequests().empty() && waited.elapsed() < 10000)
        QTest::qWait(5);
    ASSERT_EQ(ptzRequests().size(), 1u);
    for (int zoom = 2; zoom <= 5; ++zoom)
        manager->moveRelative(0, 0, zoom);
    syncTaskThread();
    EXPECT_EQ(ptzRequests(), Lines({"id=11&action=move_rel&p=0&t=0&z=1", "id=11&action=move_rel&p=0&t=0&z=5"}));
    EXPECT_EQ(PtzPendingRequests::instance()->count(), 0);
}

namespace
{
// Passes every request on to the connector installed before it, noting the
// thread that made it.
class ThreadRecordingConnector : public TkCore::IHttpConnector
{
public:
    // The initializer reads the old connector before the body replaces it. The replacement holds
    // for the whole process, and the destructor puts the old one back, so no request may still be
    // running when this object goes out of scope.
    ThreadRecordingConnector() : m_inner(TkCore::IHttpConnector::defaultConnector())
    {
        TkCore::IHttpConnector::setDefaultConnector(this);
    }
    ~ThreadRecordingConnector() override { TkCore::IHttpConnector::setDefaultConnector(m_inner); }
    int perform(TkCore::HttpRequest *request, TkCore::HttpResponse *response) override
    {
        {
            // The lock covers the list alone. Held during the forwarded call too, it would make
            // threads() wait for the camera's answer.
            QMutexLocker locker(&m_mutex);
            m_threads.push_back(QThread::currentThread());
        }
        return m_inner->perform(request, response);
    }
    // Returns a copy taken under the lock, as the task thread may append while the GUI thread
    // reads.
    std::vector<QThread *> threads() const
    {
        QMutexLocker locker(&m_mutex);
        return m_threads;
    }

private:
    TkCore::IHttpConnector *m_inner;
    // Mutable so that the const threads() can lock it.
    mutable QMutex m_mutex;
    std::vector<QThread *> m_threads;
};
} // namespace

// The window must not wait on the camera's answer: a preset go or save is
// handed to the task thread as a move is, and a save reports back in the GUI
// thread once the camera stored it.
TEST_F(PTZManagerTest, PresetGoAndSaveRunInTheTaskThreadAndTheSaveReportsBack)
{
    setCapabilities({"presets"});
    startTaskThread();
    ThreadRecordingConnector connector;
    // The callback captures both locals by reference and runs later in the GUI thread, so the test
    // waits for it before going on.
    int saved = 0;
    QThread *savedIn = nullptr;
    // With the task thread running, true means that the request was handed over, not that the
    // camera carried it out.
    EXPECT_TRUE(manager->gotoPreset(QStringLiteral("3")));
    EXPECT_TRUE(manager->savePreset(QStringLiteral("Gate"), [&]() {
        ++saved;
        savedIn = QThread::currentThread();
    }));
    syncTaskThread();
    EXPECT_EQ(ptzRequests(), Lines({"id=11&action=move_preset&name=3", "id=11&action=save_preset&name=Gate"}));
    const std::vector<QThread *> threads = connector.threads();
    ASSERT_EQ(threads.size(), 2u);
    for (QThread *thread : threads)
        EXPECT_NE(thread, QThread::currentThread()) << "a device request made in the GUI thread";
    // syncTaskThread() waits for the device call, but the callback is an event for the GUI thread
    // and has not been delivered yet.
    EXPECT_EQ(saved, 0) << "reported before the GUI thread ran its events";
    // This wait runs the event loop, which delivers the callback.
    QTRY_COMPARE_WITH_TIMEOUT(saved, 1, 10000);
    EXPECT_EQ(savedIn, QThread::currentThread());

    // A refused save reports nothing back, only its warning.
    ASSERT_TRUE(peer->answer("/service/ptz_control", 500, "down"));
    QtMessageCapture messages;
    // True even though the camera answers 500, because the answer is not known yet. Without the
    // task thread the same refusal makes savePreset() return false.
    EXPECT_TRUE(manager->savePreset(QStringLiteral("Yard"), [&]() { ++saved; }));
    syncTaskThread();
    // Delivers anything posted to the GUI thread, so a callback made by mistake would raise the
    // count to 2 before the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(messages.count(QtWarningMsg, QStringLiteral("[TaskThread] Cannot save the PTZ preset of stream #11")), 1);
    EXPECT_EQ(PtzPendingRequests::instance()->count(), 0);
}

// Moves posted before a save reach the camera first, whatever came after
// them: the save stores the position they left.
TEST_F(PTZManagerTest, MovesPostedBeforeASaveAreNotDroppedForIt)
{
    setCapabilities({"presets", "pan.relative", "tilt.relative", "zoom.relative"});
    // The delay gives the second move and the save time to queue up behind the first move.
    ASSERT_TRUE(peer->route(R"({"path":"/service/ptz_control","status":200,"body":"ok","delay_ms":200})"));
    startTaskThread();
    manager->moveRelative(0, 0, 1);
    manager->moveRelative(0, 0, 2);
    manager->savePreset(QStringLiteral("Gate"));
    syncTaskThread();
    const Lines requests = ptzRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back(), "id=11&action=save_preset&name=Gate");
    // Step 1 is left unchecked: it is sent or dropped depending on whether the thread took it
    // before step 2 was posted. Step 2 must be sent, since the request after it is a save and not
    // a newer move.
    EXPECT_NE(std::find(requests.begin(), requests.end(), "id=11&action=move_rel&p=0&t=0&z=2"), requests.end());
    EXPECT_EQ(PtzPendingRequests::instance()->count(), 0);
}

TEST_F(PTZManagerTest, MovesNeedTheirCapabilityAndSendThePartsCoordinates)
{
    // Neither areazoom nor a continuous entry is given, so moveArea and moveContinuous send
    // nothing. pan.relative alone lets the zoom step of 20 through: one relative axis is enough.
    setCapabilities({"movepoint", "pan.relative"});
    // These fractions are exact in binary, so they are printed without rounding digits and can be
    // compared as text.
    manager->movePoint(0.5f, 0.0f);
    manager->moveArea(-0.25f, -0.25f, 0.25f, 0.125f);
    manager->moveRelative(0, 0, 20);
    manager->moveContinuous(5, 0, 0);
    EXPECT_EQ(ptzRequests(), Lines({"id=11&action=move&x=0.5&y=0", "id=11&action=move_rel&p=0&t=0&z=20"}));
    // The new list replaces the old one; the area move that was ignored above is now sent.
    setCapabilities({"areazoom"});
    manager->moveArea(-0.25f, -0.25f, 0.25f, 0.125f);
    EXPECT_EQ(ptzRequests().back(), "id=11&action=move_area&x1=-0.25&y1=-0.25&x2=0.25&y2=0.125");
    media.stream.reset();
    manager->moveArea(-0.25f, -0.25f, 0.25f, 0.125f);
    EXPECT_EQ(ptzRequests().size(), 3u) << "no current device, nothing sent";
}

TEST_F(PTZManagerTest, ReplayRefusesMovesWithTheMessageAndSwitchesMouseControlOffButSavesPresets)
{
    setCapabilities({"movepoint", "presets", "pan.continuous"});
    QWidget grid;
    media.gridWidget = &grid;
    manager->setPTZByMouseEnabled(true);
    EXPECT_EQ(grid.cursor().shape(), Qt::CrossCursor);
    media.live = false;
    // One refused move does three things: it shows the message, switches mouse control off and
    // gives the grid its arrow cursor back.
    manager->movePoint(-0.5f, 0.0f);
    EXPECT_EQ(media.messages, QStringList{QStringLiteral("You can use PTZ control only in live mode.")});
    EXPECT_FALSE(manager->isPTZByMouseEnabled());
    EXPECT_EQ(grid.cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(manager->gotoPreset(QString()));
    manager->moveContinuous(10, 0, 0);
    // One message for each refused call: movePoint, gotoPreset and moveContinuous.
    EXPECT_EQ(media.messages.size(), 3);
    EXPECT_TRUE(ptzRequests().empty());
    // Saving does not move the camera, so it is allowed in recorded play.
    EXPECT_TRUE(manager->savePreset(QStringLiteral("Gate")));
    EXPECT_EQ(ptzRequests(), Lines({"id=11&action=save_preset&name=Gate"}));
}

// Having nothing to do counts as success, so a caller that shows an error on false stays quiet
// when there is no device or capability. False is left for a request that the camera refused.
TEST_F(PTZManagerTest, PresetsAndToursAnswerTrueWithoutDeviceOrCapabilityAndTheDevicesResultOtherwise)
{
    setCapabilities({"guardtours"});
    EXPECT_TRUE(manager->savePreset(QStringLiteral("A"))) << "no preset capability";
    ASSERT_TRUE(peer->answer("/service/guard_tour_control", 200, "ok"));
    EXPECT_TRUE(manager->startGuardTour(QStringLiteral("5")));
    EXPECT_TRUE(manager->stopGuardTour(QStringLiteral("5")));
    ASSERT_TRUE(peer->answer("/service/guard_tour_control", 500, "down"));
    EXPECT_FALSE(manager->startGuardTour(QStringLiteral("5")));
    setCapabilities({"presets"});
    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(peer->answer("/service/ptz_control", 500, "down"));
    EXPECT_FALSE(manager->savePreset(QStringLiteral("A")));
    EXPECT_FALSE(manager->deletePreset(QStringLiteral("2")));
    media.stream.reset();
    EXPECT_TRUE(manager->savePreset(QStringLiteral("A")));
    EXPECT_TRUE(manager->deletePreset(QStringLiteral("2")));
}

// An empty identifier is the home position: deleting "no current entry" must not delete it.
TEST_F(PTZManagerTest, DeletePresetWithoutCurrentEntrySendsNothing)
{
    setCapabilities({"presets"});
    // False without a request. Go and save treat an empty name as the home position, so an empty
    // name passed on here would reach the camera as home.
    EXPECT_FALSE(manager->deletePreset(QString()));
    EXPECT_TRUE(ptzRequests().empty());
    EXPECT_TRUE(manager->deletePreset(QStringLiteral("3")));
    EXPECT_EQ(ptzRequests(), Lines({"id=11&action=del_preset&name=3"}));
}

TEST_F(PTZManagerTest, RefreshWithoutDeviceAnswersTrue)
{
    media.stream.reset();
    EXPECT_TRUE(manager->refreshPTZInformation(PTZ::LoadFromCamera));
    // Checks the complete log and not just the PTZ requests, since a refresh uses other paths.
    EXPECT_TRUE(peer->log().empty());
}

TEST_F(PTZManagerTest, ControlIsAvailableOnlyLiveAndPlaying)
{
    const struct {
        bool live, playing, available;
    } rows[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const auto &row : rows) {
        media.live = row.live;
        media.playing = row.playing;
        EXPECT_EQ(manager->isControlAvailable(), row.available) << row.live << row.playing;
    }
}

// ---- real time: one test per timer

TEST_F(PTZManagerTest, RealTimeThrottleSendsTheNewestAfter200Ms)
{
    // Without a scheduler the manager runs on real timers.
    manager->setScheduler(nullptr);
    setCapabilities(Continuous);
    QElapsedTimer elapsed;
    // Started before the first move, so the measured time cannot be shorter than the window
    // itself.
    elapsed.start();
    manager->moveContinuous(10, 0, 0);
    manager->moveContinuous(30, 0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(ptzRequests().size(), size_t(2), 5000);
    // The 5 ms of slack allow for a timer that fires slightly early. There is no tight upper
    // limit, because a busy machine may be late.
    EXPECT_GE(elapsed.elapsed(), PTZ::ThrottleMs - 5);
    EXPECT_EQ(ptzRequests().back(), start(30, 0, 0));
}

TEST_F(PTZManagerTest, RealTimeResendRepeatsEvery100Ms)
{
    manager->setScheduler(nullptr);
    setCapabilities(ContinuousTimer);
    QElapsedTimer elapsed;
    elapsed.start();
    manager->moveContinuous(0, 0, 7);
    QTRY_VERIFY_WITH_TIMEOUT(ptzRequests().size() >= 3, 5000);
    // Three requests are the push and two resends, so at least two intervals must have passed.
    EXPECT_GE(elapsed.elapsed(), 2 * PTZ::ResendMs - 5);
    manager->moveContinuous(0, 0, 0);
    const size_t sent = ptzRequests().size();
    // Three intervals without a new request show that the stop ended the resend.
    QTest::qWait(3 * PTZ::ResendMs);
    EXPECT_EQ(ptzRequests().size(), sent);
    EXPECT_EQ(ptzRequests().back(), stop());
}

} // namespace
