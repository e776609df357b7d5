// Listeners and notifier, stream infos, and the buffering and replay pacing.
#include "support/acquisition/AcquisitionTestSupport.h"

#include "acquisition/frames/FrameBuffering.h"
#include "acquisition/frames/FrameListener.h"
#include "acquisition/frames/StreamInfos.h"
#include "media/types/FrameMemory.h"

#include <gtest/gtest.h>

namespace
{

// Builds an H.264 frame of the given size with a fixed identifier and picture size. Milliseconds
// are split into seconds and microseconds: 1040 becomes 1 s and 40000 us. The buffer and the meta
// data are handed to the frame, and the frame to the shared object, so callers free nothing.
QSharedPointer<FrameObject> videoFrame(bool key, int64_t ms, int size = 100)
{
    auto *buffer = new FrameBuffer(DataType::video(DataType::VideoH264), size);
    std::vector<uint8_t> bytes(static_cast<size_t>(size), 1);
    buffer->append(bytes.data(), bytes.size());
    buffer->setKeyFrame(key);
    auto *meta = new FrameMeta();
    meta->setTimestamp(TkCore::Timeval(ms / 1000, (ms % 1000) * 1000));
    meta->setFrameSize(TkCore::Size(640, 360));
    auto *frame = new Frame(Frame::TypeMedia, buffer, meta);
    frame->setStreamIdentifier(StreamIdentifier(7, 1));
    return FrameObject::create(frame);
}

// The buffer gets room for 8 bytes but no data, and the frame gets no stream identifier. The
// buffering tests need just its type and time.
QSharedPointer<FrameObject> audioFrame(int64_t ms)
{
    auto *buffer = new FrameBuffer(DataType::audio(DataType::AudioPCMU), 8);
    auto *meta = new FrameMeta();
    meta->setTimestamp(TkCore::Timeval(ms / 1000, (ms % 1000) * 1000));
    return FrameObject::create(new Frame(Frame::TypeMedia, buffer, meta));
}

// Counts its calls and can ask to be removed from within onFrame, that is, while the notifier is
// still walking its list.
class CountingListener : public FrameListener
{
public:
    CountingListener(const QString &name, bool keepsAlive = true) : FrameListener(name), m_keepsAlive(keepsAlive) {}
    void onFrame(StreamInfos *, QSharedPointer<FrameObject> &, TkCore::PerfMeasure *) override
    {
        ++calls;
        if (leaveOnFrame)
            markForRemoval();
    }
    bool keepsStreamAlive() override { return m_keepsAlive; }
    int calls = 0;
    bool leaveOnFrame = false;

private:
    bool m_keepsAlive;
};

TEST(FrameNotifier, CountsListenersThatKeepTheStreamAliveThroughEveryRemovalPath)
{
    FrameNotifier notifier;
    auto a = QSharedPointer<CountingListener>::create("a");
    auto b = QSharedPointer<CountingListener>::create("b", false);
    auto c = QSharedPointer<CountingListener>::create("a");
    // The same listener is registered twice on purpose: duplicates are kept as separate entries.
    // With b not keeping the stream alive, four entries give a keep-alive count of three.
    notifier.addListener(a);
    notifier.addListener(a);
    notifier.addListener(b);
    notifier.addListener(c);
    EXPECT_EQ(notifier.listenerCount(), 4);
    EXPECT_EQ(notifier.keepAliveCount(), 3);
    // Two listeners share this name, and the lookup returns the one added first.
    EXPECT_EQ(notifier.listener("a").data(), a.data());

    QSharedPointer<FrameObject> frame = videoFrame(true, 0);
    notifier.notify(nullptr, frame, nullptr);
    // One frame reaches a double registration twice.
    EXPECT_EQ(a->calls, 2);

    notifier.removeListener(QStringLiteral("nobody"));
    EXPECT_EQ(notifier.listenerCount(), 4);
    // Removal by pointer takes out both entries of a but leaves c, although it has the same name.
    // Four entries become two, and only c still keeps the stream alive.
    notifier.removeListener(a.staticCast<FrameListener>());
    EXPECT_EQ(notifier.listenerCount(), 2);
    EXPECT_EQ(notifier.keepAliveCount(), 1);

    // A listener leaves during distribution and is dropped at the next frame.
    c->leaveOnFrame = true;
    notifier.notify(nullptr, frame, nullptr);
    notifier.notify(nullptr, frame, nullptr);
    // The first frame of the test and the one on which it leaves make two calls. The third frame
    // drops it before it is called again.
    EXPECT_EQ(c->calls, 2);
    EXPECT_EQ(notifier.keepAliveCount(), 0);
    EXPECT_EQ(notifier.listenerCount(), 1);

    // Added again so that clearing has a keep-alive listener to take off the count, not just b.
    notifier.addListener(a);
    notifier.clearListeners();
    EXPECT_EQ(notifier.listenerCount(), 0);
    EXPECT_EQ(notifier.keepAliveCount(), 0);
    // A notifier without listeners must accept a frame.
    notifier.notify(nullptr, frame, nullptr);
}

TEST(FrameListener, IntervalToleranceIsATenthAtMostFifteenMilliseconds)
{
    struct Case {
        int64_t interval;
        int64_t elapsed;
        bool expected;
    };
    // At 40 ms the tolerance is 4 ms, so 36 is enough and 35 is not. A tenth of 400 would be 40
    // ms, but the limit of 15 puts the border at 385. An interval of zero has elapsed at once.
    const Case cases[] = {{40, 35, false}, {40, 36, true}, {400, 384, false}, {400, 385, true}, {0, 0, true}};
    const TkCore::Timeval last(100, 0);
    for (const Case &c : cases) {
        TkCore::Timeval now = last;
        now.addMsecs(c.elapsed);
        EXPECT_EQ(FrameListener::isIntervalElapsed(last, now, c.interval), c.expected)
            << c.interval << " " << c.elapsed;
    }
}

TEST(StreamInfos, KeepsOneProfilePerIdentifierInOrderOfArrival)
{
    StreamInfos infos;
    infos.update(StreamIdentifier(7, 1), TkCore::Size(640, 360));
    infos.update(StreamIdentifier(7, 2), TkCore::Size(320, 180));
    // A known identifier gets its new size in place. The list stays at two entries, and the first
    // arrival stays in front.
    infos.update(StreamIdentifier(7, 1), TkCore::Size(1280, 720));
    ASSERT_EQ(infos.profiles().size(), 2);
    EXPECT_TRUE(infos.profiles().at(0)->isContext(1));
    EXPECT_EQ(infos.profile(StreamIdentifier(7, 1))->size(), TkCore::Size(1280, 720));
    // Looking up an unknown identifier gives a null pointer and creates no profile.
    EXPECT_TRUE(infos.profile(StreamIdentifier(8, 1)).isNull());
}

// One step of a buffering scenario: push or take a frame at a time.
struct BufferingStep {
    char op;      // 'p' push, 't' take
    char kind;    // 'K' key, 'P' predicted, 'A' audio
    int64_t time; // frame time, ms
    int64_t now;  // clock, ms
    bool expected;
    int32_t expectedWait; // checked for takes when not INT32_MIN
};

struct BufferingCase {
    const char *name;
    // Milliseconds added to the due time of the frames.
    int32_t delay;
    // How many key frames may be queued at once; with 0 the cases push several and none is
    // refused.
    int32_t maxKeyFrames;
    std::vector<BufferingStep> steps;
};

class FrameBufferingScenario : public ::testing::TestWithParam<BufferingCase>
{
};

// Plays a case's steps against one buffering object. Admission goes by groups: a predicted frame
// needs an admitted key frame before it. With a limit of one, the key frame at 80 is refused while
// the one at 0 is queued, and the predicted frame at 120 falls with it. Taking the first key frame
// makes room for the one at 160.
TEST_P(FrameBufferingScenario, AdmitsAndPacesByGroupOfPictures)
{
    const BufferingCase &c = GetParam();
    FrameBuffering buffering;
    buffering.setDelay(c.delay);
    int index = 0;
    for (const BufferingStep &step : c.steps) {
        // Each step builds a new frame, even to take one that was pushed earlier, and it is gone
        // when the step ends. The buffering must therefore match frames by kind and time and must
        // not hold on to the pointer.
        auto object = step.kind == 'A' ? audioFrame(step.time) : videoFrame(step.kind == 'K', step.time);
        const TkCore::Timeval now(step.now / 1000, (step.now % 1000) * 1000);
        if (step.op == 'p') {
            EXPECT_EQ(buffering.pushAt(object->frame().data(), now, c.maxKeyFrames), step.expected) << "step " << index;
        } else {
            // Starts at zero, which is also what the case with a skipped predicted frame expects
            // to find after the take.
            int32_t wait = 0;
            EXPECT_EQ(buffering.takeAt(object->frame().data(), now, &wait), step.expected) << "step " << index;
            if (step.expectedWait != INT32_MIN) {
                EXPECT_EQ(wait, step.expectedWait) << "step " << index;
            }
        }
        ++index;
    }
}

constexpr int32_t AnyWait = INT32_MIN;

// The wait is the delay plus the frame's distance from the first one, minus the clock time passed:
// 1000 + 40 - 100 = 940. A negative wait means late. A late group is skipped only if the next key
// frame is late too: at clock 500 the one at 100 is (-400), the one at 1000 is not. The last group
// is delivered however late, and so is audio. After a jump of the source clock the wait is the
// plain delay again, here 500.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameBufferingScenario,
    ::testing::Values(
        BufferingCase{"LeadingPredictedFramesAreDiscarded",
                      0,
                      1,
                      {{'p', 'P', 0, 0, false, 0}, {'p', 'K', 40, 40, true, 0}, {'p', 'P', 80, 80, true, 0}}},
        BufferingCase{"LiveQueueHoldsOneGroup",
                      0,
                      1,
                      {{'p', 'K', 0, 0, true, 0},
                       {'p', 'P', 40, 40, true, 0},
                       {'p', 'K', 80, 80, false, 0},
                       {'p', 'P', 120, 120, false, 0},
                       {'t', 'K', 0, 130, true, AnyWait},
                       {'p', 'K', 160, 160, true, 0}}},
        BufferingCase{"DelayedQueueNeverRefusesKeyFrames",
                      1000,
                      0,
                      {{'p', 'K', 0, 0, true, 0},
                       {'p', 'K', 40, 40, true, 0},
                       {'p', 'K', 80, 80, true, 0},
                       {'t', 'K', 0, 100, true, 900},
                       {'t', 'K', 40, 100, true, 940}}},
        BufferingCase{"LateFrameKeptWhileNextGroupIsOnTime",
                      0,
                      0,
                      {{'p', 'K', 0, 0, true, 0},
                       {'p', 'P', 40, 40, true, 0},
                       {'p', 'K', 1000, 1000, true, 0},
                       {'t', 'K', 0, 500, true, -500},
                       {'t', 'P', 40, 500, true, -460}}},
        BufferingCase{"LateGroupSkippedWhenNextGroupIsLateToo",
                      0,
                      0,
                      {{'p', 'K', 0, 0, true, 0},
                       {'p', 'P', 40, 40, true, 0},
                       {'p', 'K', 100, 100, true, 0},
                       {'t', 'K', 0, 500, false, -500},
                       {'t', 'P', 40, 500, false, 0},
                       {'t', 'K', 100, 500, true, -400}}},
        BufferingCase{"LateAudioIsDelivered",
                      0,
                      0,
                      {{'p', 'K', 0, 0, true, 0}, {'p', 'A', 10, 10, true, 0}, {'t', 'A', 10, 900, true, -890}}},
        BufferingCase{"SourceClockJumpReanchorsTheOrigin",
                      500,
                      0,
                      {{'p', 'K', 0, 0, true, 0},
                       {'t', 'K', 0, 0, true, 500},
                       {'p', 'K', 3600000, 1000, true, 0},
                       {'t', 'K', 3600000, 1000, true, 500}}}),
    [](const ::testing::TestParamInfo<BufferingCase> &info) { return std::string(info.param.name); });

// Frames K0 P K2 `interval` ms apart (frame times going down when reverse) arrive at `speed` times their pace,
// but P only together with K2, `arrivalLate` ms after K2's own arrival time: a sender whose last write of a
// picture waits for the next one. At normal speed without delay, K2 is then that late.
struct BurstCase {
    const char *name;
    int64_t interval;
    int64_t arrivalLate;
    int32_t delay;
    int speed;
    bool reverse;
    // Whether the predicted frame is still handed out at the time of the burst.
    bool pictureShown;
};

class FrameBufferingBurst : public ::testing::TestWithParam<BurstCase>
{
};

TEST_P(FrameBufferingBurst, PictureQueuedWithTheNextKeyFrameIsDroppedOnlyWhenTheQueueIsBehind)
{
    const BurstCase &c = GetParam();
    const int64_t sign = c.reverse ? -1 : 1;
    // Frame time and clock start at different values, so a mix-up of the two would show. The start
    // is also high enough for reverse cases to count down without reaching zero.
    const int64_t origin = 100000;
    auto at = [](int64_t ms) { return TkCore::Timeval(ms / 1000, (ms % 1000) * 1000); };
    auto k0 = videoFrame(true, origin);
    auto p = videoFrame(false, origin + sign * c.interval);
    auto k2 = videoFrame(true, origin + sign * 2 * c.interval);
    FrameBuffering buffering;
    buffering.setDelay(c.delay);
    // No delay means a live queue with room for one key frame; with a delay there is no limit.
    const int32_t maxKeyFrames = c.delay == 0 ? 1 : 0;
    const int64_t wallOrigin = 50000;
    ASSERT_TRUE(buffering.pushAt(k0->frame().data(), at(wallOrigin), maxKeyFrames));
    ASSERT_TRUE(buffering.pushAt(p->frame().data(), at(wallOrigin + c.interval / c.speed), maxKeyFrames));
    int32_t wait = 0;
    // The first key frame has to leave the queue before the second comes in, or the limit of one
    // would refuse the second.
    ASSERT_TRUE(buffering.takeAt(k0->frame().data(), at(wallOrigin + c.interval / c.speed), &wait));
    // The second key frame's own time at this speed plus its lateness. For 40 ms at normal speed
    // and 1 ms late this is 50000 + 80 + 1 = 50081.
    const int64_t burst = wallOrigin + 2 * c.interval / c.speed + c.arrivalLate;
    ASSERT_TRUE(buffering.pushAt(k2->frame().data(), at(burst), maxKeyFrames));
    EXPECT_EQ(buffering.takeAt(p->frame().data(), at(burst), &wait), c.pictureShown);
    if (c.pictureShown) {
        // The frame time counts in full while the clock part is divided by the speed. At normal
        // speed, 1 ms late, the wait is 40 - 80 - 1 = -41; at four times the speed and 40 ms late
        // it is 40 - 20 - 40 = -20.
        EXPECT_EQ(wait, c.delay + sign * c.interval - 2 * c.interval / c.speed - c.arrivalLate);
    }
    // Whatever happened to the picture before it, the newest key frame is delivered, even seconds
    // late.
    EXPECT_TRUE(buffering.takeAt(k2->frame().data(), at(burst), &wait));
}

// Being late by one whole interval costs no picture at 25 or at 1 frame per second, while three
// seconds do. A delay of 1000 ms absorbs part of the lateness but not all three seconds. In
// reverse the frame times fall, so the next key frame already looks late after 1 ms and the
// picture is dropped.
INSTANTIATE_TEST_SUITE_P(Cases, FrameBufferingBurst,
                         ::testing::Values(BurstCase{"At25FpsKeyFrame1MsLate", 40, 1, 0, 1, false, true},
                                           BurstCase{"At25FpsKeyFrameOneIntervalLate", 40, 40, 0, 1, false, true},
                                           BurstCase{"At25FpsKeyFrameSecondsLate", 40, 3000, 0, 1, false, false},
                                           BurstCase{"At1FpsKeyFrame1MsLate", 1000, 1, 0, 1, false, true},
                                           BurstCase{"At1FpsKeyFrame40MsLate", 1000, 40, 0, 1, false, true},
                                           BurstCase{"At1FpsKeyFrameOneIntervalLate", 1000, 1000, 0, 1, false, true},
                                           BurstCase{"At1FpsKeyFrameSecondsLate", 1000, 3000, 0, 1, false, false},
                                           BurstCase{"BufferedLiveStreamOnTime", 40, 40, 1000, 1, false, true},
                                           BurstCase{"BufferedLiveStreamSecondsBehind", 40, 3000, 1000, 1, false,
                                                     false},
                                           BurstCase{"ReplayAtX4", 40, 40, 0, 4, false, true},
                                           BurstCase{"ReplayAtX4SecondsBehind", 40, 3000, 0, 4, false, false},
                                           BurstCase{"ReplayBackwardsKeepsTheSkip", 40, 1, 0, 1, true, false}),
                         [](const ::testing::TestParamInfo<BurstCase> &info) { return std::string(info.param.name); });

// The delay belongs to the state that a reset discards, so whoever reuses the object has to set it
// again.
TEST(FrameBuffering, ResetClearsTheDelay)
{
    FrameBuffering buffering;
    buffering.setDelay(1000);
    buffering.reset();
    EXPECT_EQ(buffering.delay(), 0);
}

struct SyncCase {
    const char *name;
    // A positive value divides the frame distance, a negative one multiplies it: 4 is four times
    // faster, -2 is half speed.
    int32_t speed;
    bool reverse;
    // Distance of the second frame from the first, as a positive number in either direction.
    int64_t frameMs;
    // Clock time that passes between the two frames before the second is handed in.
    int64_t arrivalMs;
    int64_t expectedSleepMs;
};

class FrameSynchronisationPacing : public ::testing::TestWithParam<SyncCase>
{
};

TEST_P(FrameSynchronisationPacing, SleepsUntilTheFrameIsDue)
{
    const SyncCase &c = GetParam();
    int64_t clock = 50000;
    int64_t slept = 0;
    FrameSynchronisation sync;
    // Sleeping moves the fake clock forward, so a wait made of several slices sees time pass and
    // comes to an end. The test itself takes no real time.
    sync.setClock([&]() { return TkCore::Timeval(clock / 1000, (clock % 1000) * 1000); },
                  [&](int64_t ms) {
                      slept += ms;
                      clock += ms;
                  });
    sync.setSpeed(c.speed);
    sync.setReverse(c.reverse);
    const int64_t origin = 10000;
    // The first frame only sets the reference for the following ones, so it does not wait.
    sync.synchronise(TkCore::Timeval(origin / 1000, 0), false);
    EXPECT_EQ(slept, 0);
    clock += c.arrivalMs;
    const int64_t frame = c.reverse ? origin - c.frameMs : origin + c.frameMs;
    sync.synchronise(TkCore::Timeval(frame / 1000, (frame % 1000) * 1000), false);
    EXPECT_EQ(slept, c.expectedSleepMs);
}

// The sleep is the scaled distance minus the time already passed: 2000 / 4 - 400 = 100, and 1000 *
// 2 - 1000 = 1000. A negative result means no sleep. A gap of a minute is taken for a break in the
// times, not for a wait, and sets a new reference.
INSTANTIATE_TEST_SUITE_P(Cases, FrameSynchronisationPacing,
                         ::testing::Values(SyncCase{"FourTimesFaster", 4, false, 2000, 400, 100},
                                           SyncCase{"TwiceSlower", -2, false, 1000, 1000, 1000},
                                           SyncCase{"NormalSpeed", 1, false, 1000, 300, 700},
                                           SyncCase{"ReversePacesLikeForward", 1, true, 1000, 300, 700},
                                           SyncCase{"LateFrameDoesNotSleep", 1, false, 100, 300, 0},
                                           SyncCase{"GapAboveTheCapReanchors", 1, false, 60000, 0, 0}),
                         [](const ::testing::TestParamInfo<SyncCase> &info) { return std::string(info.param.name); });

TEST(FrameSynchronisation, StopFlagCutsTheWaitShort)
{
    std::atomic<bool> stop{false};
    int64_t clock = 0;
    int64_t slept = 0;
    FrameSynchronisation sync;
    sync.setClock([&]() { return TkCore::Timeval(clock / 1000, (clock % 1000) * 1000); },
                  [&](int64_t ms) {
                      slept += ms;
                      clock += ms;
                      // Raised during the first slice, as if another thread had asked for the stop
                      // while the frame was waiting.
                      stop = true;
                  });
    sync.setStopFlag(&stop);
    sync.synchronise(TkCore::Timeval(0, 0), false);
    // Due two seconds after the first frame. Since the flag is looked at between slices, one slice
    // is all that is slept.
    sync.synchronise(TkCore::Timeval(2, 0), false);
    EXPECT_EQ(slept, AcquisitionTiming::SleepSliceMs);
}

TEST(Frame, StatusFramesCarryNoBufferAndMemoryIsAccounted)
{
    // The callback captures nothing, so the counters have to be static to be reachable from it.
    static std::atomic<int64_t> count{0};
    static std::atomic<int64_t> bytes{0};
    setMemoryAccountingCallback([](int32_t kind, int32_t countDelta, int64_t byteDelta) {
        if (kind == FrameMemoryAcquisition) {
            count += countDelta;
            bytes += byteDelta;
        }
    });
    {
        // The inner block ends the life of this frame before the final checks, which expect its
        // buffer to be taken off the count again.
        auto media = videoFrame(true, 0, 1000);
        EXPECT_EQ(count.load(), 1);
        EXPECT_EQ(bytes.load(), 1000);
        // Declared as media but built without a buffer. The type queries must answer false instead
        // of reading through the null data, while the frame time is still set.
        Frame end(Frame::TypeMedia, Frame::StatusEnd);
        EXPECT_EQ(end.data(), nullptr);
        EXPECT_FALSE(end.isVideo() || end.isAudio() || end.isMetadata() || end.isKeyFrame());
        EXPECT_FALSE(end.frameTime().isNull());
    }
    EXPECT_EQ(count.load(), 0);
    EXPECT_EQ(bytes.load(), 0);
    // Removes the callback so that frames of later tests are not added to these counters.
    setMemoryAccountingCallback(nullptr);
}

} // namespace
