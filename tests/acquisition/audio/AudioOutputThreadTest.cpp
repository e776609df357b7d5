/*
 * Drives a real AudioOutputThread with a-law frames and checks volume, buffering, catch-up,
 * release and undecodable input. Frames go in through postFrame(), and the results are read from
 * the thread's counters, its log lines, the recorded sink and the playback contexts it creates.
 * Those contexts come from ObservedPlayback, which the fixture puts in the module table before the
 * thread is created. The contexts are created and deleted by the thread while the tests look at
 * them, so that state is shared under one mutex. Some tests post before start() on purpose, to fix
 * what is waiting when the first event is handled.
 */
#include "AudioTestSupport.h"

#include "acquisition/audio/AudioEvents.h"
#include "acquisition/audio/AudioOutputThread.h"
#include "app/paths/ProgramObjects.h"
#include "media/output/audio/QtAudioOutputModule.h"
#include "model/Preferences.h"
#include "support/LogCapture.h"
#include "support/acquisition/LivePeers.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

using namespace AudioThreadTest;

namespace
{

constexpr const char *SkipWarning = "[AudioThread] Skip an frame audio due to big amount of data";

// The program's local playback module, whose contexts tell this suite what the
// thread made of them: read under the lock their destructor takes, so a
// context the thread deletes is never looked at.
class ObservedPlayback : public QtAudioOutputModule
{
public:
    using QtAudioOutputModule::QtAudioOutputModule;

    // A snapshot copied out under the lock, so the tests never hold a pointer to a context. A
    // value of -1 means there was no context, or for bufferSize that it had no renderer yet.
    struct Seen {
        bool live = false;
        int32_t bufferingTime = -1;
        int32_t bufferSize = -1;
        bool started = false;
    };
    static Seen seen()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        Seen s;
        if (s_live) {
            s.live = true;
            s.bufferingTime = s_live->bufferingTime();
            s.bufferSize = s_live->renderer ? s_live->renderer->bufferSize() : -1;
            s.started = s_live->renderer && s_live->renderer->isStarted();
        }
        return s;
    }
    static int made()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_made;
    }

    IAudioOutputModuleContext *createContext(IAudioOutputModuleParams *params) override
    {
        // The context is built before the lock is taken, so the lock covers just the bookkeeping.
        // The newest context replaces the earlier one in s_live.
        auto *context = new Context(this, params);
        std::lock_guard<std::mutex> lock(s_mutex);
        s_live = context;
        ++s_made;
        return context;
    }

private:
    class Context : public QtAudioOutputModuleContext
    {
    public:
        using QtAudioOutputModuleContext::QtAudioOutputModuleContext;
        // This body runs before the base class is torn down, so seen() finds either a whole
        // context or none. The comparison keeps the deletion of an older context from clearing a
        // newer one.
        ~Context() override
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            if (s_live == this)
                s_live = nullptr;
        }
    };
    static inline std::mutex s_mutex;
    static inline Context *s_live = nullptr;
    static inline int s_made = 0;
};

const AcqTest::ModuleReplacement Observed[] = {{"QtAudioOutputModule", &createModule<ObservedPlayback>}};

class AudioOutputThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(audioEnvironment(&why)) << why;
        ASSERT_TRUE(AcqTest::replaceModules(Observed));
        thread.reset(new AudioOutputThread());
        setAudioOutputThread(thread);
        savedPreferences = getPreferences();
    }
    // The thread is told to exit and waited for before its last reference here is dropped, and the
    // real modules come back after that, so a running thread never meets the exchange.
    void TearDown() override
    {
        setPreferences(savedPreferences);
        setAudioOutputThread({});
        if (thread->isRunning()) {
            thread->exit(-1);
            thread->wait();
        }
        thread.reset();
        AcqTest::restoreModules(Observed);
    }
    void start()
    {
        thread->start();
        ASSERT_TRUE(waitFor([&] { return thread->isRunning(); }, 5000));
    }
    void post(const std::vector<std::string> &frames, size_t begin, size_t end)
    {
        // An end beyond the last frame is cut off, so callers may pass a round number.
        for (size_t i = begin; i < end && i < frames.size(); ++i)
            thread->postFrame(audioFrame(DataType::AudioPCMA, frames[i]));
    }
    // Zero pending frames means they were taken off the queue, not that they were heard; tests
    // that need the sound also wait for samplesPlayed() or quiet().
    bool handled()
    {
        return waitFor([&] { return thread->pendingFrames() == 0; }, 10000);
    }
    // As a stream delivers them: never so many waiting that the thread catches up.
    void postPaced(const std::vector<std::string> &frames, size_t begin, size_t end)
    {
        // Batches of ten stay below the catch-up threshold: postPaced(frames, 50, 100) posts 50 to
        // 59, waits until they are handled, then goes on with 60 to 69.
        for (size_t at = begin; at < end; at += 10) {
            post(frames, at, std::min(end, at + 10));
            ASSERT_TRUE(handled());
        }
    }
    // The live and bufferSize checks matter: without them a thread that has not yet made its
    // renderer would already count as quiet.
    bool quiet()
    {
        return waitFor(
            [&] {
                const ObservedPlayback::Seen seen = ObservedPlayback::seen();
                return seen.live && seen.bufferSize >= 0 && !seen.started;
            },
            10000);
    }

    QSharedPointer<AudioOutputThread> thread;
    QSharedPointer<Preferences> savedPreferences;
};

// Median of the 20 ms window levels of the sound between from and to (shares of the non-silent part).
double levelOf(const std::vector<int16_t> &samples, double from, double to)
{
    // A fiftieth of the sink rate is the number of samples in 20 ms.
    const size_t window = TvTest::PulsePeer::SinkRate / 50;
    std::vector<double> levels;
    for (size_t at = 0; at + window <= samples.size(); at += window) {
        const double level = TvTest::rms(samples, at, at + window);
        // Near-silent windows are left out, so the lead-in and gaps in the recording do not move
        // the positions that from and to select.
        if (level > 200)
            levels.push_back(level);
    }
    if (levels.empty())
        return 0;
    // With 100 loud windows, 0.05 and 0.4 select indexes 5 to 39.
    std::vector<double> part(levels.begin() + long(levels.size() * from), levels.begin() + long(levels.size() * to));
    if (part.empty())
        return 0;
    // nth_element puts just the middle value in place, which is enough here; for an even count it
    // is the upper of the two middle ones.
    std::nth_element(part.begin(), part.begin() + long(part.size() / 2), part.end());
    return part[part.size() / 2];
}

} // namespace

TEST_F(AudioOutputThreadTest, AlawToneIsHeardAndHalfVolumeLowersItBySixDecibels)
{
    const std::vector<std::string> frames = alawToneFrames(2.0);
    // Two seconds at 8000 bytes per second are 16000 bytes, or 100 frames of 160.
    ASSERT_EQ(frames.size(), 100u);
    start();
    ASSERT_TRUE(pulse().startRecording());
    postPaced(frames, 0, 50);
    // The loud half plays out before the volume changes: on a loaded machine the
    // device could still hold it and play it at the new volume.
    ASSERT_TRUE(quiet()) << "the loud half never played out";
    // The new parameters are set between lockParams() and unlockParams() because the thread is
    // running at this point.
    thread->lockParams();
    AudioOutputParams params;
    params.setVolume(50);
    thread->setParams(params);
    thread->unlockParams();
    postPaced(frames, 50, 100);
    ASSERT_TRUE(quiet()) << "the device never ran dry";
    pulse().stopRecording();
    const std::vector<int16_t> recorded = pulse().recorded();
    EXPECT_GT(TvTest::toneShare(recorded, TvTest::PulsePeer::SinkRate, 1000.0), 0.4);
    // Both halves last equally long, so the change lies near 0.5; the two ranges stay clear of it
    // and of the ends.
    const double loud = levelOf(recorded, 0.05, 0.4);
    const double soft = levelOf(recorded, 0.6, 0.95);
    ASSERT_GT(soft, 0);
    // Half the amplitude is 20 * log10(2) = 6.02 dB; the tolerance of 1 dB allows for the sink's
    // processing.
    EXPECT_NEAR(20 * std::log10(loud / soft), 6.02, 1.0);
    EXPECT_EQ(thread->samplesPlayed(), 100 * 160);
}

TEST_F(AudioOutputThreadTest, BufferingTimeGivesTheDeviceBufferSize)
{
    // The preference is in place before the thread starts, so the first context is already made
    // with 500 ms.
    auto preferences = Preferences::create();
    preferences->setAudioOutputBufferingTime(500);
    setPreferences(preferences);
    const std::vector<std::string> frames = alawToneFrames(0.2);
    start();
    post(frames, 0, frames.size());
    ASSERT_TRUE(handled());
    ASSERT_TRUE(waitFor([&] { return ObservedPlayback::seen().bufferSize >= 0; }, 5000));
    const ObservedPlayback::Seen seen = ObservedPlayback::seen();
    EXPECT_EQ(seen.bufferingTime, 500);
    EXPECT_EQ(seen.bufferSize, 8000) << "half a second of 16-bit mono at 8 kHz";
}

TEST_F(AudioOutputThreadTest, BurstIsThinnedWithWarningsAndPlaybackResumes)
{
    TvTest::LogCapture log;
    const std::vector<std::string> frames = alawToneFrames(2.4);
    ASSERT_GE(frames.size(), 120u);
    // Queued before the thread runs: the first frame it handles sees 99 behind it.
    post(frames, 0, 100);
    start();
    ASSERT_TRUE(handled());
    // 99 down to 11 waiting are dropped; the one with 10 waiting plays again.
    EXPECT_EQ(log.count(SkipWarning), 89);
    EXPECT_TRUE(waitFor([&] { return thread->isPlaying(); }, 5000));
    // Of 100 frames 89 were skipped, which leaves the 11 that had 10 to 0 waiting behind them. The
    // 20 frames posted next bring the total to 31 without another warning.
    EXPECT_TRUE(waitFor([&] { return thread->samplesPlayed() == 11 * 160; }, 5000)) << thread->samplesPlayed();
    post(frames, 100, 120);
    ASSERT_TRUE(handled());
    EXPECT_TRUE(waitFor([&] { return thread->samplesPlayed() == 31 * 160; }, 5000));
    EXPECT_EQ(log.count(SkipWarning), 89);
}

TEST_F(AudioOutputThreadTest, ReleasePendingCountNeverGoesNegativeAndDrainsBeforeTheContextsGo)
{
    TvTest::LogCapture log;
    const std::vector<std::string> frames = alawToneFrames(0.2);
    ASSERT_EQ(frames.size(), 10u);
    // The end is queued first; the frames posted behind it are handed on by the release.
    QCoreApplication::postEvent(thread.data(), new QAudioEndEvent());
    post(frames, 0, 10);
    start();
    ASSERT_TRUE(waitFor([&] { return log.contains("[AudioThread] Release audio modules"); }, 5000));
    EXPECT_TRUE(log.contains("[AudioThread] Flush pending audio frame: 10"));
    EXPECT_EQ(thread->pendingFrames(), 0);
    EXPECT_EQ(thread->samplesPlayed(), 10 * 160) << "every queued frame is played before the release";
    EXPECT_TRUE(waitFor([&] { return !ObservedPlayback::seen().live; }, 5000)) << "the release deletes the contexts";
    // s_made is static and keeps counting over the tests of the program, so just the difference
    // from this value means anything.
    const int made = ObservedPlayback::made();
    // The count stays true afterwards: 31 new frames start the catch-up, 30 do not.
    post(frames, 0, 10);
    ASSERT_TRUE(handled());
    EXPECT_EQ(log.count(SkipWarning), 0);
    EXPECT_TRUE(waitFor([&] { return thread->samplesPlayed() == 20 * 160; }, 5000)) << thread->samplesPlayed();
    EXPECT_EQ(ObservedPlayback::made(), made + 1) << "the next frames play on a new context";
}

TEST_F(AudioOutputThreadTest, FramesWithoutDecoderAreDroppedAndTheNextTypePlays)
{
    start();
    // These 100 equal bytes are tagged as AAC, for which the thread finds no decoder. handled()
    // shows that a dropped frame still leaves the pending count.
    thread->postFrame(audioFrame(DataType::AudioAAC, std::string(100, '\x11')));
    ASSERT_TRUE(handled());
    EXPECT_EQ(thread->samplesPlayed(), 0);
    const std::vector<std::string> frames = alawToneFrames(0.1);
    post(frames, 0, frames.size());
    ASSERT_TRUE(handled());
    EXPECT_TRUE(waitFor([&] { return thread->samplesPlayed() == int64_t(frames.size()) * 160; }, 5000));
}
