/*
 * Sends one second of a 1 kHz AAC tone through the whole playback path and checks what comes out
 * of the PulseAudio sink. ffmpeg's ADTS stream is cut into frames, and each frame is decoded,
 * passed through the volume filter and played on one output context. The format is checked twice,
 * on the decoded samples and on the renderer. The recording must start before the first sample is
 * played and may stop once the renderer has gone idle.
 */
#include "AudioTestSupport.h"

#include "media/modules/codecs/AVCodecModule.h"
#include "media/filters/AVFilterAudioModule.h"
#include "media/output/audio/QtAudioOutputModule.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameDecoded.h"
#include "support/Peer.h"

#include <gtest/gtest.h>

#include <memory>

using namespace AudioThreadTest;

namespace
{

// ADTS frames as ffmpeg writes them: each header says its frame's length.
std::vector<std::string> adtsFrames(const std::string &bytes)
{
    std::vector<std::string> frames;
    size_t at = 0;
    // Seven bytes are the shortest ADTS header, so a shorter tail cannot be read as one and is
    // left out.
    while (at + 7 <= bytes.size()) {
        const auto *b = reinterpret_cast<const uint8_t *>(bytes.data() + at);
        if (b[0] != 0xFF || (b[1] & 0xF0) != 0xF0)
            break;
        // The 13-bit length is spread over three bytes: two low bits of b[3], all of b[4], three
        // high bits of b[5]. With b[3]=0x80, b[4]=0x20 and b[5]=0x7F it is 0 + 256 + 3 = 259
        // bytes, header included.
        const size_t length = (size_t(b[3] & 0x03) << 11) | (size_t(b[4]) << 3) | (b[5] >> 5);
        if (length < 7 || at + length > bytes.size())
            break;
        frames.push_back(bytes.substr(at, length));
        at += length;
    }
    return frames;
}

} // namespace

TEST(AudioChain, AacStereoFromFfmpegPlaysAsStereoThroughTheVolumeFilter)
{
    std::string why;
    ASSERT_TRUE(audioEnvironment(&why)) << why;
    const std::vector<std::string> frames = adtsFrames(TvTest::makeWithFfmpeg(
        "-f lavfi -i 'sine=frequency=1000:sample_rate=44100:duration=1' -ac 2 -c:a aac -f adts", "aac"));
    // An AAC frame holds 1024 samples, so 44100 samples make about 43 frames, well above the
    // bound.
    ASSERT_GT(frames.size(), 30u);

    AVCodecModule codecModule(nullptr);
    ASSERT_TRUE(codecModule.initialize());
    const DataType aac = DataType::audio(DataType::AudioAAC);
    std::unique_ptr<ICodecModuleContext> decoder(codecModule.createContext(aac, CodecFlags::Decode));
    ASSERT_TRUE(decoder);
    AVFilterAudioModule filterModule(nullptr);
    std::unique_ptr<IAudioFilterModuleContext> filter(filterModule.createContext());
    QtAudioOutputModule outputModule(nullptr);
    std::unique_ptr<QtAudioOutputModuleContext> output(
        static_cast<QtAudioOutputModuleContext *>(outputModule.createContext(nullptr)));

    ASSERT_TRUE(pulse().startRecording());
    int played = 0;
    for (const std::string &bytes : frames) {
        FrameBuffer buffer(aac, int32_t(bytes.size()));
        buffer.append(bytes.data(), bytes.size());
        ICodecModuleDecodeParams params;
        FrameDecoded *raw = nullptr;
        ASSERT_TRUE(decoder->decode(&buffer, &params, &raw));
        std::unique_ptr<FrameDecoded> decoded(raw);
        // A successful decode may still yield no sample; such a frame is not counted in played.
        if (!decoded || !decoded->audioSample())
            continue;
        EXPECT_EQ(decoded->audioSample()->channelCount(), 2);
        EXPECT_EQ(decoded->audioSample()->sampleRate(), 44100);
        TkAudio::AudioSample *out = nullptr;
        ASSERT_TRUE(filter->filter(decoded->audioSample(), IAudioFilterParams(AudioFilterFeature::Volume), &out));
        std::unique_ptr<TkAudio::AudioSample> filtered(out);
        ASSERT_TRUE(filtered);
        ASSERT_TRUE(output->playSample(filtered.get()));
        ++played;
    }
    ASSERT_GT(played, 30);
    ASSERT_TRUE(output->renderer);
    EXPECT_EQ(output->renderer->format().channelCount(), 2);
    EXPECT_EQ(output->renderer->format().sampleFormat(), QAudioFormat::Float);
    // Samples handed over earlier may still be sounding, and stopping the recording before the
    // renderer is idle would cut the tone short.
    ASSERT_TRUE(waitFor([&] { return !output->renderer->isStarted(); }, 10000));
    pulse().stopRecording();
    EXPECT_GT(TvTest::toneShare(pulse().recorded(), TvTest::PulsePeer::SinkRate, 1000.0), 0.4);
    output.reset();
    codecModule.dispose();
}
