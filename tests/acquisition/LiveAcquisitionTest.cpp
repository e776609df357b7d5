// End to end on 127.0.0.1: ffmpeg's live MJPEG multipart stream acquired
// through the libcurl access module and the multipart demultiplexer.
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"

#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "devices/model/DeviceContext.h"
#include "media/access/LibCURLModule.h"
#include "media/modules/ModulesController.h"
#include "media/types/FrameMemory.h"
#include "support/QtMessageCapture.h"
#include "support/TempDir.h"
#include "toolkit/core/DateTime.h"
#include "toolkit/system/HttpConnector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace AcqTest;

namespace
{

// Holds the pool, the threads and the current handler as members, so that TearDown() can stop the
// acquisition even when an ASSERT has left the test early.
class LiveAcquisition : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(registerRealModules(&why)) << why;
    }

    // Each call puts a new handler into the fixture. Tests read it afterwards, for the queue
    // length for example, so it describes the latest thread only.
    QSharedPointer<AcquisitionThread> makeThread(int streamId, int port, int loopbackPort, bool restartOnEnd)
    {
        handler = QSharedPointer<TestStreamHandler>::create();
        auto thread = makeAcquisitionThread(makeCamera("/video.mjpg", port, loopbackPort),
                                            QSharedPointer<TkDevice::DeviceContext>::create(), streamId,
                                            QStringLiteral("live"), handler);
        thread->setRestartOnEnd(restartOnEnd);
        return thread;
    }

    // The threads are stopped before anything is taken apart. The separate list still refers to
    // them once the pool is cleared, so each can be disposed. Tests that have already called
    // stopAll() come through here too.
    void TearDown() override
    {
        pool.stopAll();
        pool.clear();
        for (const auto &t : threads)
            t->dispose();
    }

    // The listener is added before the thread starts, so it cannot miss the first frames or an
    // early error. A failing prepare() leaves only this helper, not the test that called it.
    void play(const QSharedPointer<AcquisitionThread> &thread, const QSharedPointer<FrameListener> &listener)
    {
        ASSERT_TRUE(thread->prepare());
        thread->addListener(listener);
        pool.addThread(thread);
        threads.append(thread);
        pool.startAll(QThread::LowestPriority);
    }

    AcquisitionThreadPool pool;
    QList<QSharedPointer<AcquisitionThread>> threads;
    QSharedPointer<TestStreamHandler> handler;
};

TEST_F(LiveAcquisition, MjpegStreamReachesTheListenerInTheAcquisitionThreadAndStopsCleanly)
{
    int port = 0;
    auto server = startMjpegServer(port);
    ASSERT_TRUE(server);
    auto listener = QSharedPointer<RecordingListener>::create();
    auto thread = makeThread(21, port, 0, false);
    play(thread, listener);
    const int64_t start = TkCore::monotonicMsecs();
    // At 25 fps thirty frames take about 1.2 s, so the limit leaves several seconds for connecting
    // and for a busy machine.
    ASSERT_TRUE(listener->waitFor([&](const auto &) { return listener->mediaCount() >= 30; }, 5000))
        << listener->mediaCount() << " frames";
    EXPECT_LE(TkCore::monotonicMsecs() - start, 5000);
    const auto frames = listener->frames();
    // Frames all come from one thread with strictly growing times: a repeated or reordered frame
    // fails here. Comparing with the first frame's thread is enough, as that one is then checked
    // against the test's own thread.
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].status, Frame::StatusValid);
        EXPECT_EQ(frames[i].identifier, StreamIdentifier(21, 1));
        EXPECT_EQ(frames[i].thread, frames[0].thread);
        if (i > 0) {
            EXPECT_TRUE(frames[i].frameTime > frames[i - 1].frameTime) << i;
        }
    }
    EXPECT_NE(frames[0].thread, QThread::currentThreadId());

    // Stopping has to interrupt a read on a live connection, hence the time limit. The listener's
    // last frame must still be the end status and not a picture.
    const int64_t stopAt = TkCore::monotonicMsecs();
    pool.stopAll();
    EXPECT_LT(TkCore::monotonicMsecs() - stopAt, 2000);
    EXPECT_TRUE(thread->isFinished());
    EXPECT_EQ(listener->frames().back().status, Frame::StatusEnd);
}

// A listening socket of the test's own on 127.0.0.1, as another process holding a port.
struct HeldPort {
    // Port 0 in the zeroed address lets the kernel choose a free one, which getsockname() then
    // reports. If a step fails, port keeps its -1, so the test has to check it before use. Both
    // members have their initial values before this body runs, wherever they are declared.
    HeldPort()
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && ::listen(fd, 4) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) == 0)
            port = ntohs(a.sin_port);
    }
    ~HeldPort() { ::close(fd); }
    // A client connected (it waits in the accept queue).
    bool connectionCame() const
    {
        // The kernel completes connections up to the backlog without accept(), and a waiting one
        // makes the listening socket readable. The zero timeout makes this a look at the present
        // state, not a wait.
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int port = -1;
};

// Another process may take the port offered before ffmpeg binds it: ffmpeg then exits, and its peer is started on
// a fresh port that it hands back. The stream is read from there; the other process's listener gets no client.
TEST_F(LiveAcquisition, MjpegPeerTakenPortIsLeftForAFreshOneThatTheClientReads)
{
    HeldPort held;
    ASSERT_GT(held.port, 0);
    std::vector<int> offered;
    int port = 0;
    // The callback offers the occupied port first and a free one on each later call, and notes
    // them all. The port handed back must be the last one offered, which shows that it belongs to
    // the ffmpeg that stayed up.
    auto server =
        startMjpegInputServer(port, {"-f", "lavfi", "-i", "testsrc2=size=640x360:rate=15"}, "/video.mjpg", 3, [&] {
            offered.push_back(offered.empty() ? held.port : TvTest::freeTcpPort());
            return offered.back();
        });
    ASSERT_TRUE(server);
    EXPECT_GE(offered.size(), 2u);
    EXPECT_EQ(offered.front(), held.port);
    EXPECT_NE(port, held.port);
    EXPECT_EQ(port, offered.back());
    auto listener = QSharedPointer<RecordingListener>::create();
    auto thread = makeThread(27, port, 0, false);
    play(thread, listener);
    EXPECT_TRUE(listener->waitFor([&](const auto &) { return listener->mediaCount() >= 10; }, 8000))
        << listener->mediaCount() << " frames";
    // Checked after frames have come, when the client has certainly connected somewhere.
    EXPECT_FALSE(held.connectionCame());
}

TEST_F(LiveAcquisition, SlowListenerOnLiveStreamKeepsOneFrameQueuedAndMemoryFlat)
{
    // Static, because the callback captures nothing and stays installed if an ASSERT leaves the
    // test early: locals would be gone by then.
    static std::atomic<int64_t> liveFrames{0};
    static std::atomic<int64_t> peakFrames{0};
    setMemoryAccountingCallback([](int32_t kind, int32_t delta, int64_t) {
        if (kind != FrameMemoryAcquisition)
            return;
        const int64_t now = liveFrames += delta;
        int64_t peak = peakFrames.load();
        // Raises the peak without a lock. With now at 5 and peak at 3, another thread may store 4
        // first: the exchange fails, reloads 4 and tries again. Had it stored 6, the loop would
        // end and leave 6 in place.
        while (now > peak && !peakFrames.compare_exchange_weak(peak, now)) {
        }
    });
    int port = 0;
    auto server = startMjpegServer(port, 25);
    ASSERT_TRUE(server);
    // At 200 ms a frame the listener handles 5 frames a second while the server sends 25. Twelve
    // frames take about 2.4 s, in which some 60 arrive: without dropping, nearly 50 would be
    // waiting.
    auto listener = QSharedPointer<RecordingListener>::create(QString(), 200);
    auto thread = makeThread(22, port, 0, false);
    play(thread, listener);
    ASSERT_TRUE(listener->waitFor([&](const auto &) { return listener->mediaCount() >= 12; }, 8000));
    EXPECT_LE(handler->maxQueuedFrameCount(), 1);
    // Queue, listener and the frame in the chain: a handful, never the backlog of 3 s at 25 fps.
    EXPECT_LE(peakFrames.load(), 6);
    // The thread is stopped first, so the frames it lets go of are still counted while the
    // callback is installed.
    pool.stopAll();
    setMemoryAccountingCallback(nullptr);
}

TEST_F(LiveAcquisition, ServerKilledMidStreamIsResumedWithRestartOnEnd)
{
    int port = 0;
    auto server = startMjpegServer(port);
    ASSERT_TRUE(server);
    auto listener = QSharedPointer<RecordingListener>::create();
    auto thread = makeThread(23, port, 0, true);
    play(thread, listener);
    ASSERT_TRUE(listener->waitFor([&](const auto &) { return listener->mediaCount() >= 10; }, 5000));
    server->stop();
    // The old server has to be gone before the new one can take its port. The pause after it lets
    // frames already under way arrive, so that those counted beyond "before" come from the new
    // server.
    ASSERT_TRUE(waitUntil([&]() { return !isListening(port); }, 5000));
    QThread::msleep(300);
    const int before = listener->mediaCount();
    // The acquisition thread keeps the camera it was created with, so the stream resumes only if
    // the new server listens on the same port.
    server = startMjpegServer(port);
    ASSERT_TRUE(server);
    EXPECT_TRUE(listener->waitFor([&](const auto &) { return listener->mediaCount() >= before + 10; }, 10000))
        << listener->mediaCount() << " frames";
    EXPECT_TRUE(thread->isRunning());
}

// Nobody stops the pool here: the thread has to finish by itself once the connection is lost, and
// the end status is still the last thing the listener gets.
TEST_F(LiveAcquisition, ServerKilledWithoutRestartEndsWithTheEndFrame)
{
    int port = 0;
    auto server = startMjpegServer(port);
    ASSERT_TRUE(server);
    auto listener = QSharedPointer<RecordingListener>::create();
    auto thread = makeThread(24, port, 0, false);
    play(thread, listener);
    ASSERT_TRUE(listener->waitFor([&](const auto &) { return listener->mediaCount() >= 5; }, 5000));
    server->stop();
    ASSERT_TRUE(thread->wait(10000));
    EXPECT_EQ(listener->frames().back().status, Frame::StatusEnd);
}

// Exactly two frames, because without restart there is a single attempt. The error must not be
// marked as undecoded, the mark that tells a camera sending unusable data from one that never
// answered.
TEST_F(LiveAcquisition, RefusedConnectionSendsErrorThenEndFrame)
{
    const int closed = TvTest::freeTcpPort();
    auto listener = QSharedPointer<RecordingListener>::create();
    auto thread = makeThread(25, closed, 0, false);
    play(thread, listener);
    ASSERT_TRUE(thread->wait(10000));
    const auto frames = listener->frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].status, Frame::StatusError);
    EXPECT_FALSE(frames[0].undecoded) << "nothing came to decode";
    EXPECT_EQ(frames[1].status, Frame::StatusEnd);
}

// The primary port is closed and only the loopback port has a server. The second address belongs
// to the same attempt, so the listener must see no error status, and the log line must appear once
// only.
TEST_F(LiveAcquisition, RefusedPrimaryAddressIsRetriedOnTheLoopbackAddress)
{
    QtLogCapture log;
    const int closed = TvTest::freeTcpPort();
    int port = 0;
    auto server = startMjpegServer(port);
    ASSERT_TRUE(server);
    auto listener = QSharedPointer<RecordingListener>::create();
    auto thread = makeThread(26, closed, port, false);
    play(thread, listener);
    EXPECT_TRUE(listener->waitFor([&](const auto &) { return listener->mediaCount() >= 10; }, 8000));
    EXPECT_EQ(log.count("we will retry with loopback address"), 1);
    for (const auto &r : listener->frames())
        EXPECT_NE(r.status, Frame::StatusError);
}

// Garbage over HTTP with a multipart type: the access counts bytes and is content, but no part decodes. After
// the picture time-out (shortened to 2 s) the attempt fails as a lost stream does, the listeners get the error
// status and the thread starts again. One test keeps the real 10 s.
TEST_F(LiveAcquisition, MultipartStreamOfGarbageFailsAndIsRestarted)
{
    // A timeoutMs of 0 stands for the thread's own default, which the loop looks up for its
    // expected times and log text.
    struct Case {
        const char *name;
        int timeoutMs;
        int checkMs;
    } cases[] = {{"time-out shortened to 2 s", 2000, 200}, {"real time-out of 10 s", 0, 0}};
    TvTest::PeerProcess peer;
    ASSERT_TRUE(peer.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/http_peer.py", "--port", "0"}));
    const int port = peer.waitForPort();
    ASSERT_GT(port, 0);
    // Each case has its own stream number, so that the log line searched for cannot come from the
    // thread of the case before.
    int streamId = 51;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        const int timeoutMs = k.timeoutMs > 0 ? k.timeoutMs : AcquisitionThread::DefaultPictureTimeoutMs;
        QtMessageCapture messages;
        auto cell = QSharedPointer<DecodingCell>::create();
        handler = QSharedPointer<TestStreamHandler>::create();
        auto thread =
            makeAcquisitionThread(makeCamera("/garbage", port, 0), QSharedPointer<TkDevice::DeviceContext>::create(),
                                  streamId, QStringLiteral("live"), handler);
        thread->setRestartOnEnd(true);
        thread->setPictureWatchdog(k.timeoutMs, k.checkMs);
        const int64_t startedAt = TkCore::monotonicMsecs();
        play(thread, cell);
        // Two errors prove the restart, since the second can only come from another attempt. The
        // limit covers two full time-outs plus 15 s: 19 s for the short case and 35 s for the real
        // one.
        ASSERT_TRUE(waitUntil([&] { return cell->errorTimes().size() >= 2; }, 2 * timeoutMs + 15000))
            << cell->video() << " video frames, " << cell->errorTimes().size() << " errors";
        // Both counts are needed: video frames kept arriving, so the access had no reason to fail,
        // yet none of them became a picture.
        EXPECT_GT(cell->video(), 5);
        EXPECT_EQ(cell->pictures(), 0);
        const QString line = QStringLiteral("[Acquisition] Stream #%1: No decoded picture in the last %2 ms")
                                 .arg(streamId)
                                 .arg(timeoutMs);
        EXPECT_GE(messages.count(QtWarningMsg, line), 2);
        const auto errors = cell->errorTimes();
        // Errors that say the data did not decode: the camera answered.
        EXPECT_EQ(cell->undecodedErrors(), int(errors.size()));
        EXPECT_EQ(cell->unansweredErrors(), 0);
        // The first error may come neither before the time-out nor 3 s or more after it: between 2
        // and 5 s in the short case.
        EXPECT_GE(errors[0] - startedAt, timeoutMs);
        EXPECT_LT(errors[0] - startedAt, timeoutMs + 3000);
        // The cell and the message capture belong to this round, so the thread has to stop before
        // they go. With the pool emptied, the next play() starts its new thread only.
        pool.stopAll();
        pool.clear();
        ++streamId;
    }
}

// Caught: a "jpeg+http" camera answering 503 for good after its first picture was polled at full rate for ever:
// the cell kept that picture without an error and the acquisition never tried again. The access ends once its
// polls failed for its no-data time-out (1 s here): the cell gets the error status and the camera is tried again.
TEST_F(LiveAcquisition, PolledCameraThatKeepsFailingShowsTheErrorAndIsTriedAgain)
{
    TvTest::TempDir dir;
    const std::string picture = dir.file("picture.jpg");
    ASSERT_EQ(TvTest::runCommand("ffmpeg -nostdin -v error -f lavfi -i testsrc2=size=320x240 -frames:v 1 -y '" +
                                 picture + "'"),
              0);
    // One picture, then "busy" for good.
    const std::string first = R"({"status": 200, "headers": {"Content-Type": "image/jpeg"}, "body_file": ")" + picture;
    const std::string busy = R"({"status": 503, "headers": {"Content-Type": "text/html"}, "body": "<p>busy</p>"})";
    // The first response is still open after its file name: the quote and brace that close it are
    // added here, before the comma and the busy response.
    const std::string routes =
        dir.write("routes.json", R"([{"path": "/snap.jpg", "responses": [)" + first + "\"}, " + busy + "]}]");
    TvTest::PeerProcess peer;
    ASSERT_TRUE(
        peer.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/http_peer.py", "--fixture", routes}));
    const int port = peer.waitForPort();
    ASSERT_GT(port, 0);
    auto context = QSharedPointer<TkDevice::DeviceContext>::create();
    context->setType("video");
    context->setAccessProtocol(IAccessProtocol::JpegHttp);
    context->setAccessPort(port);
    handler = QSharedPointer<TestStreamHandler>::create();
    // Wraps the usual creation of the access only to shorten its no-data time-out, so the test
    // does not wait for the full one. The cast gives null for another kind of context or for none,
    // which is then returned unchanged.
    handler->setFactory([](const TkCore::Url &url) {
        IAccessModuleContext *access = ModulesController::instance()->createAccessContext(url, 0);
        if (auto *curl = dynamic_cast<LibCURLModuleContext *>(access))
            curl->setNoDataTimeoutMs(1000);
        return access;
    });
    auto cell = QSharedPointer<DecodingCell>::create();
    auto thread = makeAcquisitionThread(makeCamera("/snap.jpg", port), context, 60, QStringLiteral("live"), handler);
    thread->setRestartOnEnd(true);
    play(thread, cell);
    // The first error shows that the failing polls ended the access, the second that the camera
    // was tried again and failed again.
    EXPECT_TRUE(waitUntil([&] { return cell->errorTimes().size() >= 2; }, 30000))
        << cell->pictures() << " pictures, " << cell->errorTimes().size() << " errors";
    // Later attempts get only the busy answer, so a second picture would mean that an old one was
    // shown again.
    EXPECT_EQ(cell->pictures(), 1);
    const auto urls = handler->urls();
    // One address per attempt, at least two in all. The first must begin with the polling scheme,
    // otherwise the test would have exercised a different kind of access.
    ASSERT_GE(urls.size(), 2u);
    EXPECT_EQ(urls[0].rfind("jpeg+http://", 0), 0u);
}

} // namespace
