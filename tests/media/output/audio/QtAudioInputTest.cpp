/*
 * Checks how audio capture turns a request into a device format and a chunk size, how a context
 * answers start and stop calls made out of turn, and what a running capture delivers. The capture
 * test gives the context a collector, then pumps Qt events until enough chunks have come in. It
 * checks their shape, their arrival times and the tone in the last one examined. It runs once with
 * direct capture and once with conversion from the device's format.
 */
#include "media/output/audio/QtAudioInputModule.h"
#include "support/PulsePeer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

struct Chunk {
    std::unique_ptr<TkAudio::AudioSample> sample;
    int64_t atMs;
};

// Arrival times count from the construction of the collector, so they include the time the capture
// takes to start.
class ChunkCollector : public IAudioInputModuleHandler
{
public:
    ChunkCollector() { clock.start(); }
    bool onAudioSample(TkAudio::AudioSample *sample) override
    {
        // The collector takes ownership of the sample. The braces are evaluated left to right, so
        // the pointer is owned before the clock is read.
        chunks.push_back({std::unique_ptr<TkAudio::AudioSample>(sample), clock.elapsed()});
        return true;
    }
    QElapsedTimer clock;
    std::vector<Chunk> chunks;
};

bool spinUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The condition is asked once more, so one that came true during the last round of events
    // counts even when the time is over.
    return condition();
}

class QtAudioInput : public ::testing::TestWithParam<bool>
{
protected:
    static void SetUpTestSuite() { pulse = TvTest::sharedPulse(&why); }
    static TvTest::PulsePeer *pulse;
    static std::string why;
};

TvTest::PulsePeer *QtAudioInput::pulse = nullptr;
std::string QtAudioInput::why;

} // namespace

TEST(QtAudioInputFormat, RequestGivesTheCaptureFormatAndChunkSize)
{
    struct Row {
        bool none;
        int32_t format;
        int32_t rate;
        int32_t channels;
        QAudioFormat::SampleFormat type;
        int32_t expectedRate;
        int32_t capacity;
    };
    // Above the minimum of 1024, each capacity equals rate times channels: 8000 x 1 is half a
    // second of 16-bit sound, 16000 x 2 = 32000 is a quarter second of stereo float. The last row
    // has no matching Qt format and falls back to Int16.
    const Row rows[] = {
        {false, TkAudio::SampleFormatS16, 8000, 1, QAudioFormat::Int16, 8000, 8000}, // the talk-back request
        {true, 0, 0, 0, QAudioFormat::Int16, 8000, 8000},                            // no request: the same
        {false, TkAudio::SampleFormatU8, 100, 1, QAudioFormat::UInt8, 100, 1024},    // the minimum
        {false, TkAudio::SampleFormatFloatPlanar, 16000, 2, QAudioFormat::Float, 16000, 32000},
        {false, TkAudio::SampleFormatDoublePlanar, 8000, 1, QAudioFormat::Int16, 8000, 8000},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.format);
        const TkAudio::AudioParameters parameters(row.format, 0, row.rate, row.channels);
        const QAudioFormat format = QtAudioInputModuleRecorder::captureFormatFor(row.none ? nullptr : &parameters);
        EXPECT_EQ(format.sampleFormat(), row.type);
        EXPECT_EQ(format.sampleRate(), row.expectedRate);
        EXPECT_EQ(format.channelCount(), row.none ? 1 : row.channels);
        EXPECT_EQ(QtAudioInputModuleRecorder::capacityFor(format), row.capacity);
    }
}

TEST(QtAudioInputContext, StopWithoutStartAndSecondStartAreRefused)
{
    std::string why;
    ASSERT_TRUE(TvTest::sharedPulse(&why)) << why;
    QtAudioInputModule module(nullptr);
    std::unique_ptr<IAudioInputModuleContext> context(module.createContext());
    EXPECT_FALSE(context->stop());
    auto *c = static_cast<QtAudioInputModuleContext *>(context.get());
    // The result is ignored on purpose: the refusals below must hold with or without a working
    // device.
    context->start(nullptr); // whatever the device does, the context is started
    QtAudioInputModuleRecorder *recorder = c->recorder;
    EXPECT_FALSE(context->start(nullptr));
    EXPECT_EQ(c->recorder, recorder) << "no second recorder";
    EXPECT_TRUE(context->stop());
    EXPECT_FALSE(context->stop());
}

// Direct capture, and capture in the device's own format converted to the request.
TEST_P(QtAudioInput, TalkBackRequestGivesHalfSecondChunksOf4000Samples)
{
    QtAudioInputModule module(nullptr);
    ASSERT_TRUE(module.initialize());
    ChunkCollector collector;
    std::unique_ptr<IAudioInputModuleContext> context(module.createContext());
    auto *c = static_cast<QtAudioInputModuleContext *>(context.get());
    // Set before the start, because the recorder made there is asked right afterwards whether it
    // converts.
    c->useDeviceFormat = GetParam();
    context->setHandler(&collector);
    const TkAudio::AudioParameters request(TkAudio::SampleFormatS16, 0, 8000, 1);
    ASSERT_TRUE(context->start(&request));
    EXPECT_EQ(c->recorder->isConverting(), GetParam());
    ASSERT_TRUE(spinUntil([&] { return collector.chunks.size() >= 8; }, 15000));
    EXPECT_TRUE(context->stop());
    for (const Chunk &chunk : collector.chunks) {
        EXPECT_EQ(chunk.sample->format(), TkAudio::SampleFormatS16);
        // 4000 samples of two bytes are the 8000 bytes that the format test expects as capacity
        // for this request.
        EXPECT_EQ(chunk.sample->sampleCount(), 4000);
        EXPECT_EQ(chunk.sample->byteSize(), 8000);
        EXPECT_EQ(chunk.sample->sampleRate(), 8000);
        EXPECT_EQ(chunk.sample->channelCount(), 1);
    }
    // Eight chunks hold four seconds of sound. The server hands them over in
    // bursts (a second or two at its start), but never faster than it hears them.
    EXPECT_GT(collector.chunks[7].atMs, 2000);
    EXPECT_LT(collector.chunks[7].atMs, 12000);
    auto *values = reinterpret_cast<const int16_t *>(collector.chunks[7].sample->data());
    const std::vector<int16_t> last(values, values + 4000);
    EXPECT_GT(TvTest::toneShare(last, 8000, TvTest::PulsePeer::SineFrequency), 0.5) << "the sine source is heard";
    module.dispose();
}

INSTANTIATE_TEST_SUITE_P(CaptureFormat, QtAudioInput, ::testing::Values(false, true));
