/*
 * Derives the sizes and bit rate of an audio block from its format, sample count and sample rate.
 * The constructor and setSampleCount take the same path: bytes per sample times count, kept in
 * m_byteSize, which packedByteSize later multiplies by the channels. The byte size is computed
 * when the count is set, so a later change of format needs another setSampleCount call to bring it
 * up to date.
 */
#include "media/types/AudioSample.h"

#include <cstdint>
#include <limits>

namespace TkAudio
{

namespace
{

int32_t clampToInt32(int64_t v)
{
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

} // namespace

int32_t bytesPerSample(int32_t sampleFormat)
{
    switch (sampleFormat) {
    case SampleFormatS16:
    case SampleFormatS16Planar:
        return 2;
    case SampleFormatS32:
    case SampleFormatFloat:
    case SampleFormatS32Planar:
    case SampleFormatFloatPlanar:
        return 4;
    case SampleFormatDouble:
    case SampleFormatDoublePlanar:
        return 8;
    default:
        // An unlisted format counts as one byte per sample; it is not reported as an error.
        return 1;
    }
}

int32_t bitsPerSample(int32_t sampleFormat)
{
    return 8 * bytesPerSample(sampleFormat);
}

AudioSample::AudioSample(int32_t sampleFormat, int32_t sampleCount) : m_parameters(sampleFormat, 0, 0, 0)
{
    setSampleCount(sampleCount);
}

AudioSample::~AudioSample() = default;

void AudioSample::setParameters(const AudioParameters &parameters)
{
    m_parameters = parameters;
}

void AudioSample::setSampleCount(int32_t count)
{
    m_sampleCount = count;
    // Widened before multiplying: 600000000 samples of 4 bytes make 2400000000, which clamps to
    // 2147483647 instead of wrapping.
    m_byteSize = clampToInt32(int64_t(count) * bytesPerSample(format()));
}

int32_t AudioSample::computedBitRate() const
{
    return clampToInt32(int64_t(bitsPerSample()) * sampleRate());
}

bool AudioSample::updateBitRate()
{
    if (!m_parameters.hasFormat() || sampleRate() <= 0)
        return false;
    m_parameters.setBitRate(computedBitRate());
    return true;
}

int32_t AudioSample::packedByteSize() const
{
    // A channel count of 0 or less counts as one channel.
    const int64_t bytes = int64_t(m_byteSize) * (channelCount() > 0 ? channelCount() : 1);
    return bytes <= INT32_MAX ? int32_t(bytes) : 0;
}

uint8_t *AudioSample::plane(int index)
{
    return index == 0 ? data() : nullptr;
}

} // namespace TkAudio
