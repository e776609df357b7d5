/*
 * Checks audio playback from the size of the device buffer to the sound recorded back from the
 * sound server. The size and format tests call static functions of the module and need no device.
 * The fixture tests share one sound server peer and give samples to a fresh context, whose
 * renderer is opened by the first sample and stops once its sound has run out. Those stops arrive
 * through the thread's events, so the tests spin the event loop instead of sleeping.
 */
#include "media/output/audio/QtAudioOutputModule.h"
#include "media/types/FrameBuffer.h"
#include "support/LogCapture.h"
#include "support/PulsePeer.h"
#include "support/media/AudioSamples.h"

#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>

namespace
{

using AudioTest::toneS16;
using AudioTest::VectorSample;

// Runs the thread's events (the sink's state changes) until the condition
// holds or the time is over.
bool spinUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked again after the loop, so a condition met by the last events counts although the time
    // is over.
    return condition();
}

void spin(int ms)
{
    // The condition is never true, so this lasts the full time while events are still handled.
    spinUntil([] { return false; }, ms);
}

class QtAudioOutput : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { pulse = TvTest::sharedPulse(&why); }
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so the tests can use the context
        // without checking it. TearDown still runs, and resetting an empty pointer does nothing.
        ASSERT_TRUE(pulse) << why;
        module.initialize();
        context.reset(static_cast<QtAudioOutputModuleContext *>(module.createContext(nullptr)));
    }
    void TearDown() override
    {
        // The context goes before its module is disposed. The member order gives the same sequence
        // on destruction, module declared first and context after it.
        context.reset();
        module.dispose();
    }
    // Plays ms of a 1 kHz tone at 8 kHz in blocks of 20 ms.
    void playTone(int ms, double amplitude, int64_t *position)
    {
        // 160 samples at 8000 Hz are 20 ms, so 1000 ms gives 50 blocks; a rest under 20 ms is
        // dropped. The position moves on with each block and is kept by the caller, so a later
        // call continues the tone where this one ended.
        for (int i = 0; i < ms / 20; ++i) {
            auto block = toneS16(160, 8000, amplitude, 1000.0, *position);
            *position += 160;
            ASSERT_TRUE(context->playSample(block.get()));
        }
    }

    static TvTest::PulsePeer *pulse;
    static std::string why;
    QtAudioOutputModule module{nullptr};
    std::unique_ptr<QtAudioOutputModuleContext> context;
};

TvTest::PulsePeer *QtAudioOutput::pulse = nullptr;
std::string QtAudioOutput::why;

} // namespace

TEST(QtAudioOutputSizes, DeviceBufferFollowsTheBufferingTimeOrTwoSamples)
{
    struct Row {
        int32_t format;
        int32_t count;
        int32_t rate;
        int32_t channels;
        int32_t bufferingTime;
        int32_t expected;
    };
    // Worked for the last two rows: 48000 x 2 channels x 4 bytes is 384000 bytes a second, a tenth
    // of it 38400; without a time, 1024 x 2 x 4 = 8192 bytes a sample, twice that 16384.
    const Row rows[] = {
        {TkAudio::SampleFormatS16, 160, 8000, 1, 0, 640},         // two samples of 320 bytes
        {TkAudio::SampleFormatS16, 160, 8000, 1, -5, 640},        // none set: the default
        {TkAudio::SampleFormatS16, 160, 8000, 1, 500, 8000},      // 16000 bytes a second, half of it
        {TkAudio::SampleFormatFloat, 1024, 48000, 2, 100, 38400}, // every channel counts
        {TkAudio::SampleFormatFloat, 1024, 48000, 2, 0, 16384},   // two stereo samples
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.bufferingTime);
        // The last argument stays 4 in every row while the expected size varies, so the size has
        // to come from format, count, rate and channels.
        VectorSample sample(row.format, row.count, row.rate, row.channels, 1, 4);
        EXPECT_EQ(QtAudioOutputModule::bufferSizeFor(&sample, row.bufferingTime), row.expected);
    }
}

TEST(QtAudioOutputSizes, FormatOfASampleAndTheModuleAnswers)
{
    VectorSample s16(TkAudio::SampleFormatS16, 10, 8000, 1, 1, 20);
    const QAudioFormat format = QtAudioOutputModule::formatOf(&s16);
    EXPECT_EQ(format.sampleFormat(), QAudioFormat::Int16);
    EXPECT_EQ(format.sampleRate(), 8000);
    EXPECT_EQ(format.channelCount(), 1);
    // Even with a single channel, where planar and interleaved data look alike, the planar format
    // is not mapped to UInt8.
    VectorSample planarU8(TkAudio::SampleFormatU8Planar, 10, 8000, 1, 1, 20);
    EXPECT_EQ(QtAudioOutputModule::formatOf(&planarU8).sampleFormat(), QAudioFormat::Unknown);
    QtAudioOutputModule module(nullptr);
    EXPECT_TRUE(module.supports(AudioOutputKind::LocalPlayback));
    EXPECT_FALSE(module.supports(AudioOutputKind::SendToDevice));
    EXPECT_TRUE(module.isAvailable());
    std::unique_ptr<IAudioOutputModuleContext> context(module.createContext(nullptr));
    FrameBuffer buffer(DataType::audio(DataType::AudioPCMA), 0, nullptr);
    EXPECT_FALSE(context->sendBuffer(&buffer));
}

TEST_F(QtAudioOutput, ToneIsHeardOnTheSink)
{
    ASSERT_TRUE(pulse->startRecording());
    // Lets the recording run before the tone begins, so that its start is not missed.
    spin(300);
    int64_t position = 0;
    playTone(1000, 12000, &position);
    ASSERT_TRUE(context->renderer);
    EXPECT_TRUE(context->renderer->isStarted());
    // Waiting for the renderer to stop means the whole tone was played before the recording ends.
    ASSERT_TRUE(spinUntil([&] { return !context->renderer->isStarted(); }, 5000)) << "the device never went idle";
    spin(200);
    pulse->stopRecording();
    const std::vector<int16_t> recorded = pulse->recorded();
    // Half a second of values is the least that makes the tone share below meaningful; an empty
    // recording stops the test here.
    ASSERT_GT(recorded.size(), size_t(TvTest::PulsePeer::SinkRate / 2));
    EXPECT_GT(TvTest::toneShare(recorded, TvTest::PulsePeer::SinkRate, 1000.0), 0.5);
}

TEST_F(QtAudioOutput, IdleDeviceEmptiesTheStreamAndTheNextSampleRestartsIt)
{
    int64_t position = 0;
    playTone(100, 5000, &position);
    ASSERT_TRUE(spinUntil([&] { return !context->renderer->isStarted(); }, 5000));
    // Kept to compare identity: after the restart the context must still hold this same object,
    // not a new one of equal format.
    QtAudioOutputModuleRenderer *renderer = context->renderer;
    playTone(40, 5000, &position);
    EXPECT_EQ(context->renderer, renderer) << "the same format keeps its renderer";
    EXPECT_TRUE(context->renderer->isStarted());
    ASSERT_TRUE(spinUntil([&] { return !context->renderer->isStarted(); }, 5000));
}

TEST_F(QtAudioOutput, TailTooShortForTheSoundServerToStartStillEndsTheStream)
{
    // 10 ms, under what the server waits for before it plays: it holds the
    // bytes and never reports idle.
    int64_t position = 0;
    auto block = toneS16(80, 8000, 5000, 1000.0, position);
    ASSERT_TRUE(context->playSample(block.get()));
    ASSERT_TRUE(context->renderer->isStarted());
    // As no idle report can be relied on for so short a sound, the renderer has to end the stream
    // by another way within the five seconds.
    EXPECT_TRUE(spinUntil([&] { return !context->renderer->isStarted(); }, 5000));
}

TEST_F(QtAudioOutput, RendererIsReopenedWhenTheSampleFormatChanges)
{
    auto mono = toneS16(160, 8000, 1000);
    ASSERT_TRUE(context->playSample(mono.get()));
    ASSERT_TRUE(context->renderer);
    EXPECT_EQ(context->renderer->format().sampleRate(), 8000);
    VectorSample stereo(TkAudio::SampleFormatFloat, 480, 48000, 2, 1, 480 * 2 * 4);
    ASSERT_TRUE(context->playSample(&stereo));
    EXPECT_EQ(context->renderer->format().sampleRate(), 48000);
    EXPECT_EQ(context->renderer->format().channelCount(), 2);
    EXPECT_EQ(context->renderer->format().sampleFormat(), QAudioFormat::Float);
    // Two samples of 480 frames, two channels and four bytes each: 7680 bytes, the default when no
    // buffering time is set.
    EXPECT_EQ(context->renderer->bufferSize(), 2 * 480 * 2 * 4);
}

TEST_F(QtAudioOutput, RefusedDeviceFormatIsReportedAsFailureAndRetried)
{
    TvTest::LogCapture log;
    VectorSample planar(TkAudio::SampleFormatS16Planar, 160, 8000, 1, 1, 320);
    EXPECT_FALSE(context->playSample(&planar));
    EXPECT_FALSE(context->playSample(&planar)) << "a refused device must not turn into silent success";
    EXPECT_EQ(log.count("Raw audio format not supported by backend"), 1);
    // A refusal must not stick to the context: the next sample in a usable format opens the
    // device.
    auto mono = toneS16(160, 8000, 1000);
    EXPECT_TRUE(context->playSample(mono.get()));
    EXPECT_TRUE(context->renderer->output());
}
