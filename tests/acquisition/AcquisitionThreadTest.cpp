// The acquisition thread's attempts, loopback retry, pause, control frames and
// delivery, driven by an in-test access module; the pool's operations; the
// frame filter path and the event dispatcher.
#include "support/acquisition/AcquisitionTestSupport.h"

#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/ThreadKeeper.h"
#include "toolkit/core/DateTime.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>

#include <sys/resource.h>
#include <unistd.h>

using namespace AcqTest;

namespace
{

// The array names only its first two bytes, so the other fourteen are zero and the frame is always
// 16 bytes long. Nothing here deletes the raw buffer and meta: they go into the Frame, and the
// Frame into the FrameObject that is returned.
QSharedPointer<FrameObject> jpegFrame(int sequence)
{
    auto *buffer = new FrameBuffer(DataType::video(DataType::VideoJPEG), 16);
    const uint8_t bytes[16] = {0xFF, 0xD8};
    buffer->append(bytes, sizeof bytes);
    auto *meta = new FrameMeta();
    meta->setSequence(sequence);
    meta->setTimestamp(TkCore::Timeval::now());
    meta->setFrameSize(TkCore::Size(640, 360));
    return FrameObject::create(new Frame(Frame::TypeMedia, buffer, meta));
}

// An H.264 picture; the queue looks only at its key flag and time.
QSharedPointer<FrameObject> h264Frame(bool key, const TkCore::Timeval &time)
{
    auto *buffer = new FrameBuffer(DataType::video(DataType::VideoH264), 8);
    // The fifth byte changes with key, so the payload agrees with the flag set below; the flag
    // itself is set by hand and not read from these bytes.
    const uint8_t bytes[8] = {0, 0, 0, 1, uint8_t(key ? 0x65 : 0x41), 0x88, 0x84, 0};
    buffer->append(bytes, sizeof bytes);
    buffer->setKeyFrame(key);
    auto *meta = new FrameMeta();
    meta->setTimestamp(time);
    meta->setFrameSize(TkCore::Size(640, 360));
    return FrameObject::create(new Frame(Frame::TypeMedia, buffer, meta));
}

// A G.711 frame of 20 ms: the mark of a stream that carries audio.
constexpr int32_t AudioFrameBytes = 160;
// G.711 has 8000 one-byte samples a second, so 160 bytes last 160 / 8000 s = 20 ms. The size also
// serves as a mark: the pictures built above are 16 or 8 bytes long, so the tests tell audio from
// pictures by comparing a received size with AudioFrameBytes. There is no meta here, so the time
// is set on the frame itself.
QSharedPointer<FrameObject> audioFrame(const TkCore::Timeval &time)
{
    auto *buffer = new FrameBuffer(DataType::audio(DataType::AudioPCMU), AudioFrameBytes);
    const uint8_t silence[AudioFrameBytes] = {};
    buffer->append(silence, sizeof silence);
    auto *frame = new Frame(Frame::TypeMedia, buffer, nullptr);
    frame->setFrameTime(time);
    return FrameObject::create(frame);
}

// Pushes count frames into the context's handler, as a module chain would.
void pushFrames(ScriptedAccessContext *context, int count, int intervalMs)
{
    auto *handler = dynamic_cast<AcquisitionStreamHandler *>(context->handler());
    // The abort is looked at once per frame, so the loop ends at most about one interval after it
    // is raised. Callers pass 1000000 frames at 20 ms, which is 20000 s or over five hours: in
    // practice they push until aborted.
    for (int i = 0; i < count && !context->aborted; ++i) {
        auto object = jpegFrame(i + 1);
        // The identifier comes from the handler, as listeners and tests tell streams apart by it;
        // a second context of the same stream has its own handler and so its own identifier.
        object->frame()->setStreamIdentifier(handler->streamIdentifier());
        handler->pushFrame(object);
        QThread::msleep(static_cast<unsigned long>(intervalMs));
    }
}

// One acquisition thread with a single stream, whose access is the given script, and one recording
// listener. The handler's factory holds a pointer to this object, so a Rig has to stay where it
// was built.
struct Rig {
    // The script runs once for each access started, so a test counts attempts through
    // module.starts or the handler's urls. The streamId shows up both in the frame identifiers, as
    // (12, 1) by default, and in the log as "Stream #12".
    explicit Rig(ScriptedAccessModule::Script script, int loopbackPort = 0, int streamId = 12)
        : module(std::move(script))
    {
        handler = QSharedPointer<TestStreamHandler>::create();
        handler->setStreamIdentifier(StreamIdentifier(streamId, 1));
        handler->setFactory([this](const TkCore::Url &) { return module.createContext(0); });
        params = AcquisitionParams::create(3, streamId, QStringLiteral("stream"));
        params->setDevice(makeCamera("/video.mjpg", 50001, loopbackPort));
        params->setContext(QSharedPointer<TkDevice::DeviceContext>::create());
        params->setStreamHandler(handler);
        thread = AcquisitionThread::create(params);
        listener = QSharedPointer<RecordingListener>::create();
    }
    // Also runs when an ASSERT leaves a test early. The stop has to come before the wait, because
    // scripts that end in waitForAbort return only once they are aborted. The pointer is null when
    // the test has let go of the thread itself, and then there is nothing to stop here.
    ~Rig()
    {
        if (thread) {
            thread->stop();
            thread->wait(10000);
            thread->dispose();
        }
    }
    // The listener is added before the start, so it sees the very first frame. If prepare() fails
    // the thread is not started and has no listener, and the destructor still disposes of it.
    bool startPrepared()
    {
        if (!thread->prepare())
            return false;
        thread->addListener(listener);
        thread->start();
        return true;
    }
    // Declared first and therefore destroyed last: the handler's factory creates its contexts from
    // this module, so it has to outlive the handler, the params and the thread.
    ScriptedAccessModule module;
    QSharedPointer<TestStreamHandler> handler;
    QSharedPointer<AcquisitionParams> params;
    QSharedPointer<AcquisitionThread> thread;
    QSharedPointer<RecordingListener> listener;
};

// Looks at the last frame only and is false for an empty list, so callers need not check the size
// first.
bool endsWith(const std::vector<Received> &frames, int32_t status)
{
    return !frames.empty() && frames.back().status == status;
}

// Restart on end is left off, so the thread finishes by itself and the test waits for it without
// calling stop(). The two failed starts, on port 50001 and then on 50002, give one error frame
// together, not one each.
TEST(AcquisitionThread, FailureRetriesOnceOnLoopbackThenSendsErrorAndEndFrames)
{
    QtLogCapture log;
    Rig rig([](ScriptedAccessContext *, const TkCore::Url &) { return int(IAccessModule::StartFailed); }, 50002);
    ASSERT_TRUE(rig.startPrepared());
    ASSERT_TRUE(rig.thread->wait(5000));
    const auto urls = rig.handler->urls();
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_NE(urls[0].find("127.0.0.1:50001/video.mjpg"), std::string::npos) << urls[0];
    EXPECT_NE(urls[1].find("127.0.0.1:50002/video.mjpg"), std::string::npos) << urls[1];
    const auto frames = rig.listener->frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].status, Frame::StatusError);
    EXPECT_EQ(frames[0].identifier, StreamIdentifier(12, 1));
    EXPECT_EQ(frames[1].status, Frame::StatusEnd);
    EXPECT_EQ(log.count("we will retry with loopback address"), 1);
    // Going by the expectations in these tests, the first figure is 1 with restart on end set, the
    // second after a stop, the third after a restart request and the fourth when the loopback
    // address was tried.
    EXPECT_EQ(log.count("Attempt finished (0,0,0,1)"), 1);
    const auto lines = log.lines();
    // std::count compares whole lines, so the message must stand in the log exactly like this,
    // with nothing before or after it, and only once although two starts failed.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("[Acquisition] Stream #12: Acquisition error")), 1);
}

// The deaf access of the test below: it stays in its start, whatever the
// abort, until the test lets it end.
std::atomic<bool> g_deafAccessEntered{false};
// Both flags are globals because deafAccess is a plain function without captures. The test clears
// them before it builds its rig, so that a repeated run in the same process does not start with
// them already set.
std::atomic<bool> g_deafAccessLetGo{false};

int deafAccess(ScriptedAccessContext *, const TkCore::Url &)
{
    g_deafAccessEntered = true;
    // A cap of 1000 steps of 10 ms, about 10 s, lets the access end even if the test fails before
    // it sets the flag. That is longer than the 5 s allowed for the release and shorter than the
    // 15 s allowed for the keeper, so neither check depends on the cap being hit.
    for (int i = 0; i < 1000 && !g_deafAccessLetGo; ++i)
        QThread::msleep(10);
    return int(IAccessModule::StartEnded);
}

// The last holder lets go of a thread whose access ignores the abort: the
// release waits its bound, then ThreadKeeper keeps the thread until it ends.
TEST(AcquisitionThread, ReleasedWhileRunningIsKeptUntilItEnds)
{
    QtLogCapture log;
    // The bound belongs to the class and not to one thread, so it would also hold for the tests
    // that follow; the last line of this test sets it to 0 again.
    AcquisitionThread::setReleaseWaitMs(100);
    // The keeper's count is shared by the whole process, so the test compares with the value found
    // here instead of with zero.
    const int pendingBefore = ThreadKeeper::pendingCount();
    g_deafAccessEntered = false;
    g_deafAccessLetGo = false;
    // The rig, with the access module, outlives the kept thread: it still runs
    // the module's access after the release, and deleting the module under it
    // was a use after destruction.
    Rig rig(&deafAccess);
    ASSERT_TRUE(rig.startPrepared());
    // Released only once inside the access, however late the thread gets there.
    ASSERT_TRUE(waitUntil([] { return g_deafAccessEntered.load(); }, 10000));
    QElapsedTimer timer;
    timer.start();
    // The rig holds the test's only pointer to the thread, so this drops the last reference on the
    // test's side. It also leaves the rig with a null pointer, which its destructor skips.
    rig.thread.reset();
    // The access never returns by itself: a release that waited for it would not come back at all.
    EXPECT_LT(timer.elapsed(), 5000) << "the release does not wait for the access";
    EXPECT_EQ(log.count("Released acquisition thread did not end within 100 ms, kept until it ends"), 1);
    EXPECT_GT(ThreadKeeper::pendingCount(), pendingBefore);
    // Only now may the access return; the loop below then polls until the keeper's count is back
    // at its starting value.
    g_deafAccessLetGo = true;
    timer.restart();
    while (ThreadKeeper::pendingCount() > pendingBefore && timer.elapsed() < 15000)
        QThread::msleep(20);
    EXPECT_EQ(ThreadKeeper::pendingCount(), pendingBefore) << "released once it ended";
    AcquisitionThread::setReleaseWaitMs(0);
}

TEST(AcquisitionThread, RestartOnEndPausesInStepsBetweenFailedAttempts)
{
    QtLogCapture log;
    Rig rig([](ScriptedAccessContext *, const TkCore::Url &) { return int(IAccessModule::StartFailed); });
    rig.thread->setRestartOnEnd(true);
    // Ten steps of 10 ms make a pause of about 100 ms, short enough to see several failed attempts
    // in one test. The check below accepts 90 ms to allow for clock rounding.
    rig.thread->setPauseStepMs(10);
    ASSERT_TRUE(rig.startPrepared());
    ASSERT_TRUE(rig.listener->waitFor([](const auto &f) { return f.size() >= 3; }, 5000));
    rig.thread->stop();
    ASSERT_TRUE(rig.thread->wait(2000));
    const auto frames = rig.listener->frames();
    // Written as i + 1 < size() because size() - 1 would wrap around for an empty list. The last
    // frame is left out: it is the end frame, checked on its own below.
    for (size_t i = 0; i + 1 < frames.size(); ++i)
        EXPECT_EQ(frames[i].status, Frame::StatusError);
    EXPECT_TRUE(endsWith(frames, Frame::StatusEnd));
    // Each pause is ten steps: at least 100 ms between two error frames.
    EXPECT_GE(frames[1].monotonicMs - frames[0].monotonicMs, 90);
    // At least two and not an exact number: how many attempts fit in before the stop depends on
    // timing, and the one that the stop cuts short is logged with other figures.
    EXPECT_GE(log.count("Attempt finished (1,0,0,0)"), 2);
}

// The pause step keeps its default here, unlike in the test above, so the time taken to notice a
// stop is the one that users get.
TEST(AcquisitionThread, StopDuringTheRealPauseEndsWithinASecond)
{
    QtLogCapture log;
    Rig rig([](ScriptedAccessContext *, const TkCore::Url &) { return int(IAccessModule::StartFailed); });
    rig.thread->setRestartOnEnd(true);
    ASSERT_TRUE(rig.startPrepared());
    ASSERT_TRUE(rig.listener->waitFor([](const auto &f) { return !f.empty(); }, 5000));
    // The first error frame has arrived by now; 300 ms more puts the stop inside the pause that
    // follows it and not in the attempt itself.
    QThread::msleep(300);
    const int64_t stopAt = TkCore::monotonicMsecs();
    rig.thread->stop();
    ASSERT_TRUE(rig.thread->wait(3000));
    // One second, as the test's name says, plus 100 ms of slack for scheduling.
    EXPECT_LT(TkCore::monotonicMsecs() - stopAt, 1100);
    EXPECT_EQ(log.count("Attempt finished (1,1,0,0)"), 1);
    EXPECT_TRUE(endsWith(rig.listener->frames(), Frame::StatusEnd));
}

TEST(AcquisitionThread, DeliversQueuedFramesInItsOwnThreadAndRestartsWithoutPause)
{
    QtLogCapture log;
    Rig rig([](ScriptedAccessContext *context, const TkCore::Url &) {
        pushFrames(context, 1000000, 20);
        return waitForAbort(context);
    });
    ASSERT_TRUE(rig.startPrepared());
    ASSERT_TRUE(rig.listener->waitFor([](const auto &f) { return f.size() >= 5; }, 5000));
    // A restart aborts the running access without ending the thread: the script returns from its
    // wait and is called again, which the second start below shows.
    rig.thread->restart();
    ASSERT_TRUE(waitUntil([&]() { return log.contains("terminated with aborting but will be restarted"); }, 5000));
    ASSERT_TRUE(waitUntil([&]() { return rig.module.starts.load() >= 2; }, 3000));
    EXPECT_EQ(log.count("Attempt finished (0,0,1,0)"), 1);
    rig.thread->stop();
    ASSERT_TRUE(rig.thread->wait(3000));
    const auto frames = rig.listener->frames();
    // Five frames were seen before the restart, and the stop adds the end frame.
    ASSERT_GE(frames.size(), 6u);
    // Every frame but the last must be valid, so the restart in between leaves neither an error
    // frame nor an end frame with the listener. All of them must also arrive in one thread, before
    // and after the restart, and that thread is not the test's.
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
        EXPECT_EQ(frames[i].status, Frame::StatusValid);
        EXPECT_EQ(frames[i].thread, frames[0].thread);
        EXPECT_EQ(frames[i].identifier, StreamIdentifier(12, 1));
    }
    EXPECT_NE(frames[0].thread, QThread::currentThreadId());
    EXPECT_TRUE(endsWith(frames, Frame::StatusEnd));
}

// The nice of the thread that calls it, as Linux gives it per thread.
int ownNice()
{
    // On Linux PRIO_PROCESS also accepts a thread id, and the answer is then for that thread
    // alone. With getpid(), as in the test below, it is the nice of the main thread.
    return getpriority(PRIO_PROCESS, id_t(gettid()));
}

// Takes the nice inside attemptStarted() because the value belongs to the calling thread; reading
// it from the test would give the test's own.
class NiceObserver : public AcquisitionAttemptObserver
{
public:
    void attemptStarted() override { started = ownNice(); }
    void attemptFinished() override {}
    // A nice lies between -20 and 19, so -100 can only mean that no value was stored yet. It is
    // atomic since one thread writes it and the test reads it.
    std::atomic<int> started{-100};
};

// Decoding for the cells runs below the GUI: the acquisition thread takes the process's nice plus 10, at most
// 19, and the stream threads it starts inherit it; the thread that started it keeps its own.
TEST(AcquisitionThread, RunsTenNiceLevelsBelowTheProcessAndItsStreamThreadsToo)
{
    const int base = getpriority(PRIO_PROCESS, id_t(getpid()));
    const int before = ownNice();
    std::atomic<int> streamThread{-100};
    Rig rig([&](ScriptedAccessContext *context, const TkCore::Url &) {
        streamThread = ownNice();
        return waitForAbort(context);
    });
    auto observer = QSharedPointer<NiceObserver>::create();
    rig.thread->setAttemptObserver(observer);
    ASSERT_TRUE(rig.startPrepared());
    ASSERT_TRUE(waitUntil([&]() { return streamThread.load() != -100; }, 5000));
    // With a base of 0 this gives 10; with a base of 12 the sum is 22 and the limit of 19 applies.
    // The line below repeats the sum with plain numbers, so changing either constant makes the
    // test fail.
    const int expected = std::min(AcquisitionThread::LowestNice, base + AcquisitionThread::NiceAboveProcess);
    EXPECT_EQ(expected, std::min(19, base + 10));
    EXPECT_EQ(observer->started.load(), expected) << "base " << base;
    EXPECT_EQ(streamThread.load(), expected) << "base " << base;
    // Lowering the acquisition thread must not spill over to the thread that started it.
    EXPECT_EQ(ownNice(), before);
}

// With the sound on (a buffering delay asked for), a stream that carries audio is delayed by one second to keep
// its sound in step; one without audio is shown live, its pictures as soon as they come.
TEST(AcquisitionThread, BufferingDelayHoldsBackOnlyAStreamThatCarriesAudio)
{
    for (const bool withAudio : {true, false}) {
        SCOPED_TRACE(withAudio ? "with audio" : "without audio");
        std::mutex mutex;
        // Written by the script in a stream thread and read by the test, hence the mutex. Both are
        // declared before the rig, so they still exist while its destructor waits for that thread.
        std::vector<int64_t> pushed;
        Rig rig([&](ScriptedAccessContext *context, const TkCore::Url &) {
            auto *handler = dynamic_cast<AcquisitionStreamHandler *>(context->handler());
            if (withAudio)
                handler->pushFrame(audioFrame(TkCore::Timeval(1000, 0)));
            for (int i = 0; i < 10 && !context->aborted; ++i) {
                auto object = jpegFrame(i + 1);
                // Media times start at 1000 s and go up by 100 ms: picture 3 has 1000 s and 300000
                // us. The audio frame carries the same 1000 s, and it is pushed first so that the
                // stream counts as carrying audio before its first picture comes.
                object->frame()->setFrameTime(TkCore::Timeval(1000 + i / 10, (i % 10) * 100000));
                {
                    // The time is noted before the push, so a frame cannot reach the listener
                    // earlier than its entry, and the lock is released before the handler is
                    // called.
                    std::lock_guard<std::mutex> lock(mutex);
                    pushed.push_back(TkCore::monotonicMsecs());
                }
                handler->pushFrame(object);
                QThread::msleep(100);
            }
            return waitForAbort(context);
        });
        // The same delay is asked for in both rounds; only the audio frame makes the difference.
        rig.thread->setBufferingDelay(1000);
        ASSERT_TRUE(rig.startPrepared());
        auto pictures = [](const std::vector<Received> &all) {
            std::vector<Received> out;
            for (const Received &f : all)
                if (f.size != AudioFrameBytes)
                    out.push_back(f);
            return out;
        };
        // Eight of the ten pictures are enough, so the test need not wait for the tail of the
        // stream.
        ASSERT_TRUE(rig.listener->waitFor([&](const auto &f) { return pictures(f).size() >= 8; }, 6000));
        const auto frames = pictures(rig.listener->frames());
        // Declared after the rig and so released before the rig's destructor runs. Otherwise a
        // script still waiting for this mutex could not return, and the destructor would wait for
        // it in vain.
        std::lock_guard<std::mutex> lock(mutex);
        // Buffered frames are due one second after the first frame's arrival plus their time-stamp offset (100 ms
        // apart): a producer that a loaded machine wakes late pushes a frame closer to its due time, never past
        // it. Live frames are due when they are pushed.
        for (size_t i = 0; i < 8; ++i) {
            // Example: the first push at 5000 and picture 3 pushed at 5400. Buffered, it is due at
            // 5000 + 300 + 1000 = 6300, still later than its push; live, it is due at 5400. The
            // checks accept 100 ms early and 300 ms late.
            const int64_t due =
                withAudio ? std::max<int64_t>(pushed[0] + 100 * int64_t(i) + 1000, pushed[i]) : pushed[i];
            EXPECT_GE(frames[i].monotonicMs, due - 100) << i;
            EXPECT_LE(frames[i].monotonicMs, due + 300) << i;
        }
    }
}

// A live stream and a stream buffered by one second whose last picture of each group reaches the queue only with
// the next key picture (a sender holding its last small write): every picture is shown, in order.
TEST(AcquisitionThread, PictureQueuedWithTheNextKeyPictureIsShownLiveAndBuffered)
{
    // Wide enough that a loaded machine's scheduling never makes the key picture later than that.
    constexpr int IntervalMs = 200;
    // With groups of three the key pictures are 0, 3 and 6, and the pictures held back are 2 and
    // 5. Ending on key picture 6 means that each held one has a successor to release it.
    constexpr int Pictures = 7;
    constexpr int Group = 3;
    // Both the sender and the expectation take their times from here, so a received picture is
    // recognised by its exact frame time.
    auto timeOf = [](int i) {
        TkCore::Timeval time(1000, 0);
        time.addMsecs(int64_t(i) * IntervalMs);
        return time;
    };
    for (const int delay : {0, 1000}) {
        SCOPED_TRACE(delay);
        Rig rig([&](ScriptedAccessContext *context, const TkCore::Url &) {
            auto *handler = dynamic_cast<AcquisitionStreamHandler *>(context->handler());
            QSharedPointer<FrameObject> held;
            // Only a stream that carries audio is buffered.
            if (delay != 0)
                handler->pushFrame(audioFrame(timeOf(0)));
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < Pictures && !context->aborted; ++i) {
                // Each picture at its own time from the start, so that sleeps that overrun do not add up.
                const qint64 ahead = int64_t(i) * IntervalMs - clock.elapsed();
                if (ahead > 0)
                    QThread::msleep(static_cast<unsigned long>(ahead));
                auto object = h264Frame(i % Group == 0, timeOf(i));
                object->frame()->setStreamIdentifier(handler->streamIdentifier());
                // Picture 2 belongs at 400 ms but is kept until picture 3 is sent at 600 ms, one
                // whole interval late. The second condition keeps the very last picture from being
                // held, as nothing would follow to send it.
                if ((i + 1) % Group == 0 && i + 1 < Pictures) {
                    held = object;
                    continue;
                }
                // The held picture goes in ahead of the key picture, so the queue still receives
                // them in the order of their times.
                if (held)
                    handler->pushFrame(held);
                held.reset();
                handler->pushFrame(object);
            }
            return waitForAbort(context);
        });
        rig.thread->setBufferingDelay(delay);
        ASSERT_TRUE(rig.startPrepared());
        // Pictures are shown in order: when the last one is, every earlier one was shown or dropped.
        ASSERT_TRUE(rig.listener->waitFor(
            [&](const auto &frames) {
                return std::any_of(frames.begin(), frames.end(),
                                   [&](const Received &f) { return f.frameTime == timeOf(Pictures - 1); });
            },
            10000));
        // The thread is ended before the frames are read, so the list no longer grows. The end
        // frame this adds is not a valid media frame and drops out in the loop below.
        rig.thread->stop();
        ASSERT_TRUE(rig.thread->wait(5000));
        std::vector<TkCore::Timeval> shown;
        for (const Received &f : rig.listener->frames()) {
            if (f.type == Frame::TypeMedia && f.status == Frame::StatusValid && f.size != AudioFrameBytes)
                shown.push_back(f.frameTime);
        }
        std::vector<TkCore::Timeval> expected;
        for (int i = 0; i < Pictures; ++i)
            expected.push_back(timeOf(i));
        // Comparing the whole lists catches a dropped picture, a doubled one and a wrong order
        // alike.
        EXPECT_EQ(shown, expected);
    }
}

// Returning false drops the media frame, while the event types put into the output are still used.
// With two types the test can see that they travel together in one event frame.
class EventFilter : public AcquisitionFrameFilter
{
public:
    bool filter(const QSharedPointer<FrameObject> &, const QSharedPointer<AcquisitionFrameFilterContext> &,
                AcquisitionFrameFilterOutput &output) override
    {
        output.eventTypes.append(TkDevice::DeviceEventType::Type(3));
        output.eventTypes.append(TkDevice::DeviceEventType::Type(5));
        return false;
    }
};

TEST(AcquisitionStreamHandler, FilterQueuesAnEventFrameAndDropsTheMediaFrame)
{
    TestStreamHandler handler;
    handler.setStreamIdentifier(StreamIdentifier(4, 1));
    handler.setFrameFilter(QSharedPointer<EventFilter>::create());
    handler.prepare();
    auto media = jpegFrame(1);
    media->frame()->setStreamIdentifier(StreamIdentifier(4, 1));
    // The push reports success although the filter drops the media frame.
    EXPECT_TRUE(handler.pushFrame(media));
    QSharedPointer<FrameObject> out;
    // Both start with values other than the ones a live queue should give, so the check on
    // buffered below proves that takeFrame() wrote it.
    bool buffered = true;
    int wait = -1;
    EXPECT_TRUE(handler.takeFrame(out, &buffered, &wait));
    ASSERT_TRUE(out);
    const Frame *event = out->frame().data();
    EXPECT_EQ(event->type(), Frame::TypeEvent);
    EXPECT_EQ(event->dataType().code(), DataType::DataXML);
    EXPECT_EQ(event->size(), 0);
    EXPECT_EQ(event->streamIdentifier(), StreamIdentifier(4, 1));
    // The event takes over the time and the identifier of the media frame that caused it, but none
    // of its data.
    EXPECT_EQ(event->frameTime(), media->frame()->frameTime());
    EXPECT_EQ(event->eventTypes().size(), 2u);
    EXPECT_FALSE(buffered);
    // One take has emptied the queue: the media frame was not queued behind the event, and the two
    // types did not make two frames.
    EXPECT_EQ(handler.queuedFrameCount(), 0);
}

TEST(AcquisitionStreamHandler, DelayTakesEffectAtPrepareAndStopReturnsToLive)
{
    TestStreamHandler handler;
    handler.setBufferingDelay(1000);
    QSharedPointer<FrameObject> out;
    bool buffered = false;
    int wait = 0;
    // The queue is empty and prepare() has not been called, yet takeFrame() already reports the
    // stream as buffered because a delay was set.
    handler.takeFrame(out, &buffered, &wait);
    EXPECT_TRUE(buffered);
    handler.prepare();
    // The stop clears the delay, and the next prepare() does not bring the 1000 ms back; whoever
    // wants buffering again has to ask for it again.
    handler.stop();
    handler.prepare();
    EXPECT_EQ(handler.bufferingDelay(), 0);
}

// Counts calls in a plain int: dispatch() calls the handler before it returns, in the test's own
// thread, so the count can be read right after it.
class RecordingEventHandler : public IDeviceEventDispatcherHandler
{
public:
    void handleEvent(TkDevice::DeviceEvent *, int) override { ++received; }
    int received = 0;
};

TEST(IDeviceEventDispatcher, HandlersSelectEventsBySourceAndType)
{
    // Only the addresses of these two matter, as identities of event sources; their values are not
    // read.
    int sourceS = 0;
    int sourceT = 0;
    struct Case {
        const char *name;
        std::function<void(IDeviceEventDispatcherHandler &)> setup;
        const void *source;
        int type;
        bool accepted;
    };
    // A filter without a source matches any source, and one without types, like the next, matches
    // every type.
    IDeviceEventDispatcherHandlerFilter anyType3;
    anyType3.addEventType(TkDevice::DeviceEventType::Type(3));
    IDeviceEventDispatcherHandlerFilter allOfS;
    allOfS.setSource(&sourceS);
    const Case cases[] = {
        {"no filters refuses", [](auto &) {}, &sourceS, 3, false},
        {"no filters with flag accepts", [](auto &h) { h.setAcceptWithoutFilters(true); }, &sourceT, 1, true},
        {"excluded source refused",
         [&](auto &h) {
             // The flag alone would let the event in, so the refusal expected here shows that the
             // exclusion goes first.
             h.setAcceptWithoutFilters(true);
             h.setExcludedSource(&sourceS);
         },
         &sourceS, 1, false},
        {"type filter any source", [&](auto &h) { h.addFilter(anyType3); }, &sourceT, 3, true},
        {"type filter other type", [&](auto &h) { h.addFilter(anyType3); }, &sourceT, 4, false},
        {"source filter every type", [&](auto &h) { h.addFilter(allOfS); }, &sourceS, 9, true},
        {"source filter other source", [&](auto &h) { h.addFilter(allOfS); }, &sourceT, 9, false},
        {"two filters either",
         [&](auto &h) {
             // An event of type 3 from the other source matches the first filter and fails the
             // second; it is accepted, so one matching filter is enough.
             h.addFilter(anyType3);
             h.addFilter(allOfS);
         },
         &sourceT, 3, true},
    };
    for (const Case &c : cases) {
        IDeviceEventDispatcher dispatcher;
        auto handler = QSharedPointer<RecordingEventHandler>::create();
        c.setup(*handler);
        dispatcher.addHandler(handler);
        TkDevice::DeviceEvent event{TkDevice::DeviceEventType::Type(c.type)};
        dispatcher.dispatch(c.source, &event, 0);
        // Compared with exactly one, so an event delivered twice to an accepting handler fails as
        // well.
        EXPECT_EQ(handler->received == 1, c.accepted) << c.name;
    }
    IDeviceEventDispatcher dispatcher;
    auto twice = QSharedPointer<RecordingEventHandler>::create();
    twice->setAcceptWithoutFilters(true);
    dispatcher.addHandler(twice);
    // Adding the same handler again makes a second entry, and a removal takes out one entry only,
    // which leaves one of the two. The thread pool differs: there a single removal takes out every
    // entry.
    dispatcher.addHandler(twice);
    dispatcher.removeHandler(twice);
    EXPECT_EQ(dispatcher.handlerCount(), 1);
}

// The media item manager's pool steps, as the stream cells will drive them.
struct PoolDriver {
    // The delay and the restart flag are set before prepare(), and the listener is added before
    // the start so that no frame is missed. If prepare() fails, the thread is returned without a
    // listener and outside the pool, so startAll() does not reach it.
    static QSharedPointer<AcquisitionThread> play(AcquisitionThreadPool &pool,
                                                  const QSharedPointer<AcquisitionParams> &params,
                                                  const QSharedPointer<FrameListener> &listener, bool buffering,
                                                  bool restartOnEnd)
    {
        pool.lock(QStringLiteral("PlayStreamList"));
        auto thread = AcquisitionThread::create(params);
        if (buffering)
            thread->setBufferingDelay(1000);
        thread->setRestartOnEnd(restartOnEnd);
        if (thread->prepare()) {
            thread->addListener(listener);
            pool.addThread(thread);
        }
        // Goes over the whole pool and not just the new thread; threads that were started earlier
        // are left as they are, even when they have finished.
        pool.startAll(QThread::LowestPriority);
        pool.unlock(QStringLiteral("PlayStreamList"));
        return thread;
    }
    // Stops first and releases second, under one lock, so that nobody else who takes the lock
    // finds stopped threads still in the pool.
    static void stopExcept(AcquisitionThreadPool &pool, const QList<QSharedPointer<AcquisitionThread>> &keep)
    {
        pool.lock(QStringLiteral("StopStreamList"));
        pool.stopThreads(keep, true);
        pool.releaseThreads(keep, true);
        pool.unlock(QStringLiteral("StopStreamList"));
    }
};

// The factory keeps a reference to module, so the module has to outlive the handler; the tests
// declare it before the pool and the threads. The device id matters only to the test that updates
// by device.
QSharedPointer<AcquisitionParams> scriptedParams(int streamId, ScriptedAccessModule &module, int deviceId = 3)
{
    auto handler = QSharedPointer<TestStreamHandler>::create();
    handler->setStreamIdentifier(StreamIdentifier(streamId, 1));
    handler->setFactory([&module](const TkCore::Url &) { return module.createContext(0); });
    auto params = AcquisitionParams::create(deviceId, streamId, QStringLiteral("s%1").arg(streamId));
    params->setDevice(makeCamera("/video.mjpg", 50001));
    params->setContext(QSharedPointer<TkDevice::DeviceContext>::create());
    params->setStreamHandler(handler);
    return params;
}

TEST(AcquisitionThreadPool, StopAndReleaseKeepTheListedThreadsInOrder)
{
    ScriptedAccessModule module([](ScriptedAccessContext *context, const TkCore::Url &) {
        pushFrames(context, 1000000, 20);
        return waitForAbort(context);
    });
    AcquisitionThreadPool pool;
    QList<QSharedPointer<RecordingListener>> listeners;
    QList<QSharedPointer<AcquisitionThread>> threads;
    for (int id = 1; id <= 3; ++id) {
        listeners.append(QSharedPointer<RecordingListener>::create());
        threads.append(PoolDriver::play(pool, scriptedParams(id, module), listeners.last(), false, false));
    }
    for (const auto &l : listeners)
        ASSERT_TRUE(l->waitFor([](const auto &f) { return !f.empty(); }, 5000));
    // The threads to keep are named in the order 3, 1, but the pool holds on to the order in which
    // they were added, as the two checks below show.
    PoolDriver::stopExcept(pool, {threads[2], threads[0]});
    ASSERT_EQ(pool.count(), 2);
    EXPECT_EQ(pool.threads()[0], threads[0]);
    EXPECT_EQ(pool.threads()[1], threads[2]);
    // The test's own pointer keeps the released thread alive, so its state can still be asked for.
    EXPECT_TRUE(threads[1]->isFinished());
    EXPECT_TRUE(endsWith(listeners[1]->frames(), Frame::StatusEnd));
    EXPECT_TRUE(pool.contains(3));
    EXPECT_FALSE(pool.contains(2));
    EXPECT_THROW(pool.thread(2), AcquisitionStreamIdInvalidException);
    // Caught by the base class to show that the message survives there; that something is thrown
    // at all is checked by the line above.
    try {
        pool.thread(2);
    } catch (const AcquisitionException &e) {
        EXPECT_STREQ(e.what(), "Stream ID is invalid");
    }

    pool.lock(QStringLiteral("Main"));
    const int64_t start = TkCore::monotonicMsecs();
    pool.stopAll();
    // The limit covers both remaining threads together.
    EXPECT_LT(TkCore::monotonicMsecs() - start, 2000);
    pool.clear();
    pool.unlock(QStringLiteral("Main"));
    EXPECT_EQ(pool.count(), 0);
    for (const auto &l : listeners)
        EXPECT_TRUE(endsWith(l->frames(), Frame::StatusEnd));
    // Clearing the pool drops its entries only, and the test still holds all three threads, so it
    // disposes of them itself.
    for (const auto &t : threads)
        t->dispose();
}

TEST(AcquisitionThreadPool, AThreadAddedTwiceIsStartedOnceAndRemovedTogether)
{
    ScriptedAccessModule module(
        [](ScriptedAccessContext *context, const TkCore::Url &) { return waitForAbort(context); });
    AcquisitionThreadPool pool;
    auto thread = AcquisitionThread::create(scriptedParams(5, module));
    ASSERT_TRUE(thread->prepare());
    pool.addThread(thread);
    pool.addThread(thread);
    pool.startAll(QThread::LowestPriority);
    ASSERT_TRUE(waitUntil([&]() { return module.starts.load() == 1; }, 3000));
    // A second entry that wrongly started the thread again would need a moment to show up in the
    // count.
    QThread::msleep(100);
    EXPECT_EQ(module.starts.load(), 1);
    pool.stopAll();
    EXPECT_TRUE(thread->isFinished());
    // A thread that has run once is not started again by the pool, so playing the stream once more
    // takes a new thread.
    pool.startAll(QThread::LowestPriority);
    EXPECT_FALSE(thread->isRunning());
    // Returns the number of entries removed, here both.
    EXPECT_EQ(pool.removeThread(thread), 2);
    thread->dispose();
}

TEST(AcquisitionThreadPool, ReleaseThreadStopsOnlyWhenNoListenerKeepsTheStreamAlive)
{
    ScriptedAccessModule module(
        [](ScriptedAccessContext *context, const TkCore::Url &) { return waitForAbort(context); });
    AcquisitionThreadPool pool;
    auto listener = QSharedPointer<RecordingListener>::create();
    auto thread = PoolDriver::play(pool, scriptedParams(6, module), listener, false, false);
    // A second pointer, because releaseThread() clears the one it is given when it succeeds; the
    // test needs the thread afterwards to check that it finished.
    QSharedPointer<AcquisitionThread> handle = thread;
    // With a listener still attached the call returns false and leaves the pool, the pointer and
    // the running thread untouched. Once the listener is removed, the same call succeeds.
    EXPECT_FALSE(pool.releaseThread(handle, true));
    EXPECT_EQ(pool.count(), 1);
    EXPECT_TRUE(handle);
    thread->removeListener(listener.staticCast<FrameListener>());
    EXPECT_TRUE(pool.releaseThread(handle, true));
    EXPECT_FALSE(handle);
    EXPECT_EQ(pool.count(), 0);
    EXPECT_TRUE(thread->isFinished());
    thread->dispose();
}

TEST(AcquisitionThreadPool, ParameterUpdatesReplaceUnderTheThreadMutexAndRestart)
{
    QtLogCapture log;
    ScriptedAccessModule module([](ScriptedAccessContext *context, const TkCore::Url &) {
        pushFrames(context, 1000000, 20);
        return waitForAbort(context);
    });
    AcquisitionThreadPool pool;
    auto listener = QSharedPointer<RecordingListener>::create();
    auto params = scriptedParams(8, module, 44);
    auto thread = PoolDriver::play(pool, params, listener, false, false);
    ASSERT_TRUE(listener->waitFor([](const auto &f) { return !f.empty(); }, 5000));

    // The first form: name, device and a new enabled context with its handler.
    auto update = params->clone();
    update->setName(QStringLiteral("renamed"));
    update->setDevice(makeCamera("/video.mjpg", 50009));
    auto subContext = QSharedPointer<TkDevice::DeviceContext>::create();
    subContext->setAccessProtocol(1);
    update->setContextFor(2, subContext);
    auto subHandler = QSharedPointer<TestStreamHandler>::create();
    subHandler->setStreamIdentifier(StreamIdentifier(8, 2));
    subHandler->setFactory([&module](const TkCore::Url &) { return module.createContext(0); });
    update->setStreamHandlerFor(2, subHandler);
    update->setContextEnabled(2, true);
    pool.lock(QStringLiteral("PlayStreamList"));
    pool.updateThreadParams(update);
    pool.unlock(QStringLiteral("PlayStreamList"));
    // The first play made one start; after the restart contexts 1 and 2 start once each, and 1 + 2
    // = 3.
    ASSERT_TRUE(waitUntil([&]() { return thread->streamThreadCount() == 2 && module.starts.load() >= 3; }, 5000));
    EXPECT_EQ(thread->params()->name(), QStringLiteral("renamed"));
    // The thread works on its own copy of the device, so changing the one in update later has no
    // effect on it.
    EXPECT_NE(thread->params()->device().data(), update->device().data());
    ASSERT_TRUE(listener->waitFor(
        [](const auto &f) {
            for (const auto &r : f)
                if (r.identifier == StreamIdentifier(8, 2))
                    return true;
            return false;
        },
        5000));

    // The second form: context 2 disabled again; the filter context replaced.
    AcquisitionContextList list;
    auto newFilter = AcquisitionFrameFilterContext::create();
    list.insert(2, AcquisitionContext::create(newFilter, subContext));
    // Read before the update, because the restart may begin before the call returns.
    const int startsBefore = module.starts.load();
    pool.updateThreadParams(8, QStringLiteral("again"), makeCamera("/video.mjpg", 50010),
                            AcquisitionContext::create(AcquisitionFrameFilterContext::create(),
                                                       QSharedPointer<TkDevice::DeviceContext>::create()),
                            list, false);
    // Checked without waiting: the new filter context is in the handler as soon as the call
    // returns, and the handler is still the one given in the first update.
    EXPECT_EQ(subHandler->filterContext().data(), newFilter.data());
    ASSERT_TRUE(waitUntil([&]() { return module.starts.load() > startsBefore; }, 5000));
    // Context 2 was not enabled in the list passed above, so only the stream thread of context 1
    // remains.
    EXPECT_EQ(thread->streamThreadCount(), 1);
    EXPECT_FALSE(thread->params()->isContextEnabled(2));

    // A device update reaches only the threads of that device.
    const int restarts = log.count("Notify acquisition thread to restart");
    // No thread has device id 45, so the number of restart messages must stay the same; the next
    // update names 44, which this test gave to its stream, and adds exactly one.
    pool.updateDevice(45, makeCamera("/other", 1));
    EXPECT_EQ(log.count("Notify acquisition thread to restart"), restarts);
    pool.updateDevice(44, makeCamera("/other", 1));
    EXPECT_EQ(log.count("Notify acquisition thread to restart"), restarts + 1);

    pool.stopAll();
    pool.clear();
    thread->dispose();
}

} // namespace
