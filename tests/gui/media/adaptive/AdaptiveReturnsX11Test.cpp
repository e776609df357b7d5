// The wall's returns on a real X server, against the fake HikVision device and
// the RTSP peer: a cell that fell back to the camera's main stream reconnects,
// once its sub-stream's mark is over, to the sub-stream after a lost stream,
// and never before the acquisition's retry pause; a restore replays a hidden
// cell on what it played while a variant whose mark ended waits for a new
// layout; a restored cell whose camera hangs says so before its error. The
// switches run on a clock the test moves by hand.

#include "AdaptiveX11Fixture.h"

#include "gui/media/AdaptiveStreamSelection.h"
#include "gui/media/CellStreamSwitch.h"
#include "support/LogCapture.h"

#include <QTest>

#include <atomic>
#include <csignal>

namespace AdaptiveReturnsX11
{

using namespace AdaptiveX11;

// The camera's cell in the 2x2; the other three are of input 2, on /h264hd and /h264sub.
constexpr int Switched = 1;
// A retry pause long enough that a play sooner than it shows among the peer's requests.
constexpr int PauseStepMs = 200;
constexpr int PauseMs = AcquisitionThread::PauseSteps * PauseStepMs;

// The path of a DESCRIBE line of the peer's ("REQUEST DESCRIBE " read off).
std::string describedPath(const std::string &rest)
{
    return TvTest::parseRtspRequestLine("DESCRIBE " + rest).path;
}

class AdaptiveReturns : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        if (HasFatalFailure())
            return;
        clock = QSharedPointer<HandClock>::create();
        setVideoOutputFlags(VideoOutputFlag::Center | VideoOutputFlag::FitWindow);
    }
    void TearDown() override
    {
        // A hung peer answers again: the cells' TEARDOWNs go out at once.
        if (ownPeer.running())
            ::kill(ownPeer.pid(), SIGCONT);
        if (manager)
            manager->setSwitchClock(nullptr);
        Fixture::TearDown();
    }

    // The peer with these paths of input 1 (input 2's on /h264hd and /h264sub) and options, the manager on
    // the hand clock.
    void start(const std::vector<std::string> &input1, const std::vector<std::string> &peerOptions = {})
    {
        DeviceTest::HikVisionCameraShape shape;
        shape.inputs = 2;
        std::vector<std::string> options = {"--alias", std::string(Main2) + "=/h264hd", "--alias",
                                            std::string(Sub2) + "=/h264sub"};
        for (const std::string &alias : input1)
            options.insert(options.end(), {"--alias", alias});
        options.insert(options.end(), peerOptions.begin(), peerOptions.end());
        startPeers(shape, options);
        if (HasFatalFailure())
            return;
        openManagerWindow();
        manager->setSwitchClock(clock);
        device = camera(1);
        getPreferences()->setStreamProfileAdaptive(true);
    }
    // The 2x2, input 1 in cell 1 (on port when given), as a new layout.
    void playGrid(int port = 0)
    {
        if (!items) {
            items = MediaItemAtomicList::create();
            for (int i = 0; i < 4; ++i) {
                QSharedPointer<NamedStreamDevice> s =
                    i == Switched ? stream(10, 1, "101") : stream(uint32_t(20 + i), 2, "201");
                if (i == Switched && port > 0)
                    s->getDeviceContext()->setAccessPort(port);
                items->addStream(s);
            }
        }
        manager->playMediaItems(items, MediaTest::newPlay());
        ASSERT_EQ(cells(0), 4);
    }
    const CellStreamSwitch *unitOf(int i) const { return manager->cellSwitch(streamCell(i)); }
    void toggleMaximised(int i)
    {
        manager->toggleMaximizedCell(cell(0, i).data(), true, QPlayStreamsParams(false, false));
    }
    bool allShow(const QString &size)
    {
        bool ok = true;
        for (int i = 0; i < cells(0); ++i)
            ok = showsPictures(i, i == Switched ? size : QStringLiteral("640x360"), PicturesToShow) && ok;
        return ok;
    }
    // Cell i's play started (its session answered, or its first picture came).
    bool started(int i)
    {
        return waitFor(
            [&] {
                const CellStreamSwitch *unit = unitOf(i);
                return unit && unit->state() == CellStreamSwitch::State::Switching && unit->hasStarted();
            },
            EventWithinMs);
    }
    // The peer (the fixture's unless given) printed a line that begins with text; the program's events go on.
    bool says(const std::string &text, TvTest::PeerProcess *peer = nullptr)
    {
        TvTest::PeerProcess &from = peer ? *peer : rtsp;
        return waitFor([&] { return from.waitForLine("", 10).compare(0, text.size(), text) == 0 || !from.running(); },
                       EventWithinMs) &&
               from.running();
    }
    // The switch clock's turns seen by the wall.
    static void turns() { QTest::qWait(3 * QMediaItemManager::SwitchCheckMs); }

    QSharedPointer<HandClock> clock;
    QSharedPointer<MediaItemAtomicList> items;
    TvTest::PeerProcess ownPeer;
};

// How the camera is lost: the signal sent to the peer, and the line that says it is back.
struct Loss {
    const char *name;
    int signal;
    const char *back;
};
void PrintTo(const Loss &loss, std::ostream *os)
{
    *os << loss.name;
}

class AReconnection : public AdaptiveReturns, public ::testing::WithParamInterface<Loss>
{
};

// A cell whose sub-stream stopped decoding plays the camera's main stream; the mark ends and nothing moves. The
// camera is lost and comes back: the first DESCRIBE of the cell's input after the return is the sub-stream's, a
// new play that comes no sooner than the acquisition's retry pause would have; the cells that never fell back
// reconnect in their own acquisitions to their own sub-stream.
TEST_P(AReconnection, OfACellThatFellBackPlaysWhatItsSizeChoosesOnceTheMarkIsOver)
{
    const Loss &loss = GetParam();
    start({std::string(Main1) + "=/h264hd", std::string(Sub1) + "=/h264stopsdecoding"}, {"--down-seconds", "3"});
    ASSERT_FALSE(HasFatalFailure());
    TvTest::LogCapture capture;
    retryPauseStepMs = PauseStepMs;
    playGrid();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(allShow(QStringLiteral("640x360")));
    ASSERT_TRUE(waitFor(
        [&] {
            const CellStreamSwitch *unit = unitOf(Switched);
            return unit && unit->state() == CellStreamSwitch::State::Playing;
        },
        EventWithinMs));
    ASSERT_EQ(::kill(rtsp.pid(), SIGHUP), 0);
    ASSERT_EQ(rtsp.waitForLine("STOPS DECODING ", EventWithinMs), "/h264stopsdecoding") << rtsp.lastLines();
    const std::string mark = "[GUI] Device #1, channel 1: profile 102 sends pictures that do not decode; not chosen "
                             "again for 5 minutes";
    ASSERT_TRUE(waitFor([&] { return capture.contains(mark); }, EventWithinMs)) << capture.linesWith("not chosen");
    ASSERT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow));
    ASSERT_TRUE(othersSettled(-1));
    // The mark ends: the cell plays on.
    const QSharedPointer<AcquisitionThread> fellBack = streamCell(Switched)->getAcquisition();
    clock->now += AdaptiveStream::FailedVariantMs + 1;
    turns();
    ASSERT_EQ(streamCell(Switched)->getAcquisition(), fellBack);
    ASSERT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow));
    QList<QSharedPointer<AcquisitionThread>> others;
    for (int i : {0, 2, 3})
        others << streamCell(i)->getAcquisition();

    QElapsedTimer lost;
    lost.start();
    ASSERT_EQ(::kill(rtsp.pid(), loss.signal), 0);
    ASSERT_TRUE(says(loss.back)) << rtsp.lastLines();
    // The DESCRIBEs from the loss on, in order, until input 1's first and the three cells of input 2.
    std::vector<std::string> input2;
    std::string first;
    int64_t firstAtMs = -1;
    // The program's events go on meanwhile: the wall hears of the loss from them.
    waitFor(
        [&] {
            const std::string line = rtsp.waitForLine("REQUEST DESCRIBE ", 10);
            const std::string path = line.empty() ? std::string() : describedPath(line);
            if ((path == Main1 || path == Sub1) && first.empty()) {
                first = path;
                firstAtMs = lost.elapsed();
            } else if (path == Main2 || path == Sub2) {
                input2.push_back(path);
            }
            return !first.empty() && input2.size() >= 3;
        },
        EventWithinMs);
    EXPECT_EQ(first, Sub1) << capture.linesWith("[GUI] Device");
    EXPECT_GE(firstAtMs, PauseMs) << "a play sooner than the retry's pause";
    EXPECT_EQ(input2, (std::vector<std::string>{Sub2, Sub2, Sub2}));
    for (int i = 0; i < 3; ++i) {
        const int c = i == 0 ? 0 : i + 1;
        EXPECT_EQ(streamCell(c)->getAcquisition(), others[i]) << "cell " << c << " played anew";
        EXPECT_TRUE(showsPictures(c, QStringLiteral("640x360"), PicturesToShow));
    }
}

INSTANTIATE_TEST_SUITE_P(AdaptiveReturns, AReconnection,
                         ::testing::Values(Loss{"TheCameraDownFor3s", SIGUSR2, "UP "},
                                           Loss{"EveryConnectionDropped", SIGUSR1, "RESTARTED"}),
                         [](const ::testing::TestParamInfo<Loss> &info) { return std::string(info.param.name); });

// What marked the camera's sub-stream: its pictures without a key picture (the switch clock drives it through its
// longer waits to its mark), or pictures that do not decode.
struct Mark {
    const char *name;
    const char *mount;
    bool undecodable;
    const char *logged;
};
void PrintTo(const Mark &mark, std::ostream *os)
{
    *os << mark.name;
}

class ARestore : public AdaptiveReturns, public ::testing::WithParamInterface<Mark>
{
};

// A cell plays the camera's main stream as its sub-stream was marked, and the mark ends. A maximise and restore of
// another camera's cell replays this hidden cell on what it played: its pictures go on with no hold and no
// request of the sub-stream, which the next layout asks for.
TEST_P(ARestore, OfAnotherCellReplaysAHiddenCellOnWhatItPlayedUntilTheNextLayout)
{
    const Mark &row = GetParam();
    start({std::string(Main1) + "=/h264hd", std::string(Sub1) + "=" + row.mount});
    ASSERT_FALSE(HasFatalFailure());
    if (row.undecodable) {
        ASSERT_EQ(::kill(rtsp.pid(), SIGHUP), 0);
        ASSERT_EQ(rtsp.waitForLine("STOPS DECODING ", EventWithinMs), row.mount) << rtsp.lastLines();
    }
    TvTest::LogCapture capture;
    const std::string outcomes = "[GUI] Device #1, channel 1: profile 102 ";
    playGrid();
    ASSERT_FALSE(HasFatalFailure());
    // Each play of the sub-stream ends its wait on the switch clock, the next one waits longer, until its mark;
    // between two, a new layout once it is no more kept out.
    for (int turn = 0; !capture.contains(row.logged) && turn < 6; ++turn) {
        SCOPED_TRACE(turn);
        const int before = capture.count(outcomes);
        if (!row.undecodable) {
            ASSERT_TRUE(started(Switched)) << capture.linesWith(outcomes);
            ASSERT_TRUE(othersSettled(Switched));
            clock->now += AdaptiveStream::SwitchTimeoutMaxMs;
        }
        ASSERT_TRUE(waitFor([&] { return capture.count(outcomes) > before; }, EventWithinMs))
            << capture.linesWith(outcomes);
        if (capture.contains(row.logged))
            break;
        ASSERT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), 1));
        clock->now += AdaptiveStream::SwitchTimeoutMaxMs;
        playGrid();
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_TRUE(capture.contains(row.logged)) << capture.linesWith(outcomes);
    ASSERT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow));
    ASSERT_TRUE(othersSettled(-1));
    clock->now += AdaptiveStream::FailedVariantMs + 1;
    turns();

    Describes describes(rtsp);
    describes.readAvailable();
    describes.clear();
    constexpr int Other = 0;
    toggleMaximised(Other);
    ASSERT_FALSE(grid(0)->areAllCellsVisible());
    ASSERT_TRUE(showsPictures(Other, QStringLiteral("1920x1080"), PicturesToShow));
    ASSERT_TRUE(othersSettled(-1));
    toggleMaximised(Other);
    ASSERT_TRUE(grid(0)->areAllCellsVisible());
    bool held = false;
    EXPECT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow, [&] {
        const QStreamViewController *restored = streamCell(Switched);
        held = held || (restored && restored->isHoldingForSwitch());
    }));
    EXPECT_FALSE(held);
    EXPECT_TRUE(describes.readUntil([&] { return describes.count({Sub2}) >= 3 && describes.count({Main1}) >= 1; },
                                    EventWithinMs))
        << describes.text();
    EXPECT_EQ(describes.count({Sub1}), 0) << describes.text();
    describes.clear();
    // The next layout holds no picture: it tries the sub-stream again.
    playGrid();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(describes.readUntil([&] { return describes.count({Sub1}) >= 1; }, EventWithinMs)) << describes.text();
    EXPECT_EQ(describes.count({Main1}), 0) << describes.text();
}

INSTANTIATE_TEST_SUITE_P(
    AdaptiveReturns, ARestore,
    ::testing::Values(Mark{"PicturesWithoutAKeyPicture", "/h264ponly", false,
                           "[GUI] Device #1, channel 1: profile 102 showed no key picture in time; not chosen again "
                           "for 5 minutes"},
                      Mark{"PicturesThatDoNotDecode", "/h264stopsdecoding", true,
                           "[GUI] Device #1, channel 1: profile 102 sends pictures that do not decode; not chosen "
                           "again for 5 minutes"}),
    [](const ::testing::TestParamInfo<Mark> &info) { return std::string(info.param.name); });

// The camera of a restored cell hangs right after the restore's connection: its port listens, nothing is answered.
// The cell holds the maximised main stream's last picture; once the short wait is over with nothing of the new
// stream, its information text opens with the notice that the camera does not answer, until the error shows at
// the set-up's bound. The camera is on a peer of its own, whose answers come late enough that the hang comes
// before the session's start.
TEST_F(AdaptiveReturns, ARestoredCellWhoseCameraHangsSaysSoPastTheShortWaitThenShowsTheError)
{
    start({std::string(Main1) + "=/h264hd", std::string(Sub1) + "=/h264sub"});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ownPeer.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py", "--port", "0",
                               "--answer-delay", "0.5", "--alias", std::string(Main1) + "=/h264hd", "--alias",
                               std::string(Sub1) + "=/h264sub"}));
    const int ownPort = ownPeer.waitForPort();
    ASSERT_GT(ownPort, 0);
    playGrid(ownPort);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(allShow(QStringLiteral("640x360")));
    toggleMaximised(Switched);
    ASSERT_FALSE(grid(0)->areAllCellsVisible());
    ASSERT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow));
    ASSERT_TRUE(othersSettled(-1));
    toggleMaximised(Switched);
    ASSERT_TRUE(grid(0)->areAllCellsVisible());
    ASSERT_TRUE(says("REQUEST OPTIONS rtsp://127.0.0.1:" + std::to_string(ownPort) + Sub1, &ownPeer))
        << ownPeer.lastLines();
    ASSERT_EQ(::kill(ownPeer.pid(), SIGWINCH), 0);
    ASSERT_TRUE(says("HUNG", &ownPeer)) << ownPeer.lastLines();
    QStreamViewController *restored = streamCell(Switched);
    const CellStreamSwitch *unit = unitOf(Switched);
    ASSERT_TRUE(unit && unit->state() == CellStreamSwitch::State::Switching && unit->isHeld() && !unit->hasStarted());
    ASSERT_TRUE(othersSettled(Switched));
    const QString notice =
        QLatin1Char(' ') + QStreamView::tr("Camera not answering: last picture shown") + QLatin1String(" |");
    QString text;
    const auto says = [&] {
        QStreamView *view = viewOf(Switched);
        text = view ? shownSize(view) : QString();
        return text.startsWith(notice);
    };
    clock->now += AdaptiveStream::KeyPictureNoticeMs - 1;
    turns();
    EXPECT_FALSE(says()) << text.toStdString();
    clock->now += 1;
    waitFor([&] { return says() || restored->isErrorShown(); }, EventWithinMs);
    EXPECT_TRUE(says()) << text.toStdString();
    EXPECT_TRUE(restored->isHoldingForSwitch());
    EXPECT_FALSE(restored->isErrorShown());
    clock->now += CellStreamSwitch::SetupMaxMs - AdaptiveStream::KeyPictureNoticeMs;
    EXPECT_TRUE(waitFor([&] { return restored->isErrorShown(); }, EventWithinMs));
    EXPECT_TRUE(waitFor([&] { return !says(); }, EventWithinMs)) << text.toStdString();
}

} // namespace AdaptiveReturnsX11
