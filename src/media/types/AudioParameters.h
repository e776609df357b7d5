/*
 * Describes an audio stream by sample format, bit rate, sample rate and channel count, each with a
 * value that means unset. The setters store whatever they are given, so callers should ask the has
 * methods before relying on a value.
 */
#pragma once
// Audio formats: sample format numbers are FFmpeg's sample formats.

#include <cstdint>

namespace TkAudio
{

// Each planar format is its interleaved counterpart plus 5, as with S16 at 1 and S16Planar at 6.
enum SampleFormat : int32_t {
    SampleFormatNone = -1,
    SampleFormatU8 = 0,
    SampleFormatS16 = 1,
    SampleFormatS32 = 2,
    SampleFormatFloat = 3,
    SampleFormatDouble = 4,
    SampleFormatU8Planar = 5,
    SampleFormatS16Planar = 6,
    SampleFormatS32Planar = 7,
    SampleFormatFloatPlanar = 8,
    SampleFormatDoublePlanar = 9,
};

// 1 for any number outside the table.
int32_t bytesPerSample(int32_t sampleFormat);
int32_t bitsPerSample(int32_t sampleFormat);

class AudioParameters
{
public:
    AudioParameters() {}
    AudioParameters(int32_t format, int32_t bitRate, int32_t sampleRate, int32_t channelCount)
        : m_format(format), m_bitRate(bitRate), m_sampleRate(sampleRate), m_channelCount(channelCount)
    {
    }
    // With three arguments the first is the bit rate, not the format, which stays
    // SampleFormatNone.
    AudioParameters(int32_t bitRate, int32_t sampleRate, int32_t channelCount)
        : m_bitRate(bitRate), m_sampleRate(sampleRate), m_channelCount(channelCount)
    {
    }
    AudioParameters(const AudioParameters &) = default;
    AudioParameters &operator=(const AudioParameters &) = default;
    virtual ~AudioParameters() = default;

    int32_t format() const { return m_format; }
    void setFormat(int32_t format) { m_format = format; }
    // Only -1 counts as unset, so a number outside the table still reports a format.
    bool hasFormat() const { return m_format != SampleFormatNone; }
    int32_t bitRate() const { return m_bitRate; }
    void setBitRate(int32_t bitRate) { m_bitRate = bitRate; }
    // Zero and negative values count as unset, here and for the sample rate and channel count.
    bool hasBitRate() const { return m_bitRate > 0; }
    int32_t sampleRate() const { return m_sampleRate; }
    void setSampleRate(int32_t sampleRate) { m_sampleRate = sampleRate; }
    bool hasSampleRate() const { return m_sampleRate > 0; }
    int32_t channelCount() const { return m_channelCount; }
    void setChannelCount(int32_t channelCount) { m_channelCount = channelCount; }
    bool hasChannelCount() const { return m_channelCount > 0; }

private:
    int32_t m_format = SampleFormatNone;
    int32_t m_bitRate = 0;
    int32_t m_sampleRate = 0;
    int32_t m_channelCount = 0;
};

} // namespace TkAudio
