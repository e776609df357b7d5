/*
 * Sends audio samples through a volume filter and checks what comes back: the format, rate,
 * channels and values, and when the filter graph is kept or built again. The fixture makes one
 * context per test, and its run() helper wraps a volume request around a sample and takes over the
 * output. The context holds its graph between calls, so tests that call run() more than once
 * depend on the order of those calls. The last test checks the static text and format helpers,
 * which need no context.
 */
#include "media/filters/AVFilterAudioModule.h"
#include "support/media/AudioSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

using AudioTest::toneS16;
using AudioTest::VectorSample;

// Reads the data as one interleaved run of 16-bit values, so the sample must be packed S16. Values
// become double before fabs, so -32768 gives 32768 without overflow; an empty sample gives 0.
double peakS16(TkAudio::AudioSample *sample)
{
    const auto *values = reinterpret_cast<const int16_t *>(sample->data());
    double peak = 0;
    for (int i = 0; i < sample->sampleCount() * sample->channelCount(); ++i)
        peak = std::max(peak, std::fabs(double(values[i])));
    return peak;
}

class AudioVolumeFilter : public ::testing::Test
{
protected:
    AudioVolumeFilter() : module(nullptr), context(static_cast<AVAudioFilterModuleContext *>(module.createContext())) {}
    // The caller owns the result. A null result alone does not say whether the filter refused the
    // input, since it may accept a sample and give no output; accepted tells the two apart.
    std::unique_ptr<TkAudio::AudioSample> run(TkAudio::AudioSample *input, uint16_t volume, bool *accepted = nullptr)
    {
        IAudioFilterParams params(AudioFilterFeature::Volume);
        params.setVolume(volume);
        TkAudio::AudioSample *out = nullptr;
        const bool ok = context->filter(input, params, &out);
        if (accepted)
            *accepted = ok;
        return std::unique_ptr<TkAudio::AudioSample>(out);
    }

    // Must stay declared before context: members are built in this order, and context is created
    // from module.
    AVFilterAudioModule module;
    std::unique_ptr<AVAudioFilterModuleContext> context;
};

} // namespace

TEST_F(AudioVolumeFilter, FullVolumeGivesTheInputBackInItsFormat)
{
    auto input = toneS16(160, 8000, 8000);
    auto out = run(input.get(), 100);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->format(), TkAudio::SampleFormatS16);
    EXPECT_EQ(out->sampleRate(), 8000);
    EXPECT_EQ(out->channelCount(), 1);
    ASSERT_EQ(out->sampleCount(), 160);
    EXPECT_EQ(out->byteSize(), 320);
    EXPECT_EQ(std::memcmp(out->data(), input->data(), 320), 0);
}

TEST_F(AudioVolumeFilter, VolumeScalesTheLevel)
{
    struct Row {
        uint16_t volume;
        double factor;
    };
    for (const Row &row : {Row{50, 0.5}, Row{150, 1.5}, Row{0, 0.0}}) {
        SCOPED_TRACE(row.volume);
        auto input = toneS16(800, 8000, 10000);
        auto out = run(input.get(), row.volume);
        ASSERT_TRUE(out);
        // Halving an odd peak has no exact 16-bit result (9999 gives 4999.5), so a difference of 2
        // is allowed. Volume 0 must still give a sample, a silent one.
        EXPECT_NEAR(peakS16(out.get()), peakS16(input.get()) * row.factor, 2.0);
    }
}

TEST_F(AudioVolumeFilter, GraphIsKeptForOneVolumeAndRebuiltForAnother)
{
    auto input = toneS16(160, 8000, 1000);
    ASSERT_TRUE(run(input.get(), 80));
    AVFilterGraph *first = context->graph;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(context->graphVolume, 80);
    ASSERT_TRUE(run(input.get(), 80));
    EXPECT_EQ(context->graph, first);
    ASSERT_TRUE(run(input.get(), 40));
    // Only the volume is compared here, because a new graph could be given the address of a freed
    // one.
    EXPECT_EQ(context->graphVolume, 40);
}

TEST_F(AudioVolumeFilter, NullInputIsAcceptedWithoutOutput)
{
    IAudioFilterParams params(AudioFilterFeature::Volume);
    TkAudio::AudioSample *out = nullptr;
    EXPECT_TRUE(context->filter(nullptr, params, &out));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(context->graph, nullptr);
}

TEST_F(AudioVolumeFilter, PlanarStereoFloatComesOutPackedWithBothChannels)
{
    const int count = 256;
    VectorSample input(TkAudio::SampleFormatFloatPlanar, count, 48000, 2, 2, count * 4);
    auto *left = reinterpret_cast<float *>(input.plane(0));
    auto *right = reinterpret_cast<float *>(input.plane(1));
    for (int i = 0; i < count; ++i) {
        left[i] = 0.25f;
        right[i] = -0.5f;
    }
    auto out = run(&input, 100);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->format(), TkAudio::SampleFormatFloat);
    EXPECT_EQ(out->channelCount(), 2);
    ASSERT_EQ(out->sampleCount(), count);
    EXPECT_EQ(out->packedByteSize(), count * 2 * 4);
    const auto *values = reinterpret_cast<const float *>(out->data());
    // Packed output interleaves the planes: index 0 is left, 1 is right, and 2 * 256 - 1 = 511 is
    // the last right value.
    EXPECT_FLOAT_EQ(values[0], 0.25f);
    EXPECT_FLOAT_EQ(values[1], -0.5f);
    EXPECT_FLOAT_EQ(values[2 * count - 1], -0.5f);
}

TEST_F(AudioVolumeFilter, InputFormatChangeWithoutReleaseRebuildsTheGraph)
{
    auto mono = toneS16(160, 8000, 1000);
    // Leaves a mono S16 graph in the context. The next call keeps volume 100, so only the input
    // format can call for a new graph.
    ASSERT_TRUE(run(mono.get(), 100));
    VectorSample stereo(TkAudio::SampleFormatFloatPlanar, 128, 44100, 2, 2, 128 * 4);
    bool accepted = false;
    auto out = run(&stereo, 100, &accepted);
    EXPECT_TRUE(accepted) << "the source of the old graph refuses another format";
    ASSERT_TRUE(out);
    EXPECT_EQ(out->sampleRate(), 44100);
    EXPECT_EQ(out->channelCount(), 2);
}

TEST_F(AudioVolumeFilter, UnusableSamplesAreRefusedWithoutAGraph)
{
    // Each sample is spoilt in one respect; the last claims two planar channels but has one plane.
    VectorSample noRate(TkAudio::SampleFormatS16, 160, 0, 1, 1, 320);
    VectorSample noChannels(TkAudio::SampleFormatS16, 160, 8000, 0, 1, 320);
    VectorSample noFormat(TkAudio::SampleFormatNone, 160, 8000, 1, 1, 320);
    VectorSample missingPlane(TkAudio::SampleFormatS16Planar, 160, 8000, 2, 1, 320);
    for (TkAudio::AudioSample *sample :
         {static_cast<TkAudio::AudioSample *>(&noRate), (TkAudio::AudioSample *)&noChannels,
          (TkAudio::AudioSample *)&noFormat, (TkAudio::AudioSample *)&missingPlane}) {
        // Starts as true, so the false below has to come from the filter.
        bool accepted = true;
        EXPECT_FALSE(run(sample, 100, &accepted));
        EXPECT_FALSE(accepted);
    }
}

TEST(AudioVolumeFilterText, VolumeIsWrittenAsTheFilterReadsIt)
{
    // The percentage becomes a factor without trailing zeros: 150 / 100 is written as 1.5.
    EXPECT_EQ(AVFilterAudioModule::volumeText(100), "1");
    EXPECT_EQ(AVFilterAudioModule::volumeText(50), "0.5");
    EXPECT_EQ(AVFilterAudioModule::volumeText(150), "1.5");
    EXPECT_EQ(AVFilterAudioModule::outputFormatFor(TkAudio::SampleFormatU8Planar), TkAudio::SampleFormatS16);
    EXPECT_EQ(AVFilterAudioModule::outputFormatFor(TkAudio::SampleFormatS32), TkAudio::SampleFormatFloat);
}
