#pragma once
// A block of decoded or captured audio; each producer exposes its own bytes.

#include "media/types/AudioParameters.h"

#include <cstdint>

namespace TkAudio
{

class AudioSample
{
public:
    AudioSample(int32_t sampleFormat, int32_t sampleCount);
    AudioSample(const AudioSample &) = delete;
    AudioSample &operator=(const AudioSample &) = delete;
    virtual ~AudioSample();
    // First byte of the samples (of the first plane for planar formats).
    virtual uint8_t *data() = 0;
    // Bytes of one plane: plane 0 is data(); a planar producer gives its
    // other planes, one per channel. Null past the last plane.
    virtual uint8_t *plane(int index);

    const AudioParameters &parameters() const { return m_parameters; }
    AudioParameters &parameters() { return m_parameters; }
    // Copies the four values; the byte size stays.
    void setParameters(const AudioParameters &parameters);

    int32_t format() const { return m_parameters.format(); }
    int32_t sampleRate() const { return m_parameters.sampleRate(); }
    void setSampleRate(int32_t rate) { m_parameters.setSampleRate(rate); }
    int32_t channelCount() const { return m_parameters.channelCount(); }
    void setChannelCount(int32_t count) { m_parameters.setChannelCount(count); }

    int32_t sampleCount() const { return m_sampleCount; }
    void setSampleCount(int32_t count);
    // One channel's bytes (sample count times bytes per sample).
    int32_t byteSize() const { return m_byteSize; }
    // Bytes of every channel of a packed sample (what a device plays);
    // 0 when that does not fit 32 bits.
    int32_t packedByteSize() const;

    int32_t bitsPerSample() const { return TkAudio::bitsPerSample(format()); }
    // Bits per sample times the sample rate; the channel count does not enter.
    int32_t computedBitRate() const;
    // Stores the computed bit rate when the format and a sample rate are known.
    bool updateBitRate();

private:
    AudioParameters m_parameters;
    int32_t m_sampleCount = 0;
    int32_t m_byteSize = 0;
};

} // namespace TkAudio
