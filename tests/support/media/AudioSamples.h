#pragma once
// Audio samples over planes of their own, and tones to fill them, for the
// audio module and thread tests.
#include "media/types/AudioSample.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace AudioTest
{

class VectorSample : public TkAudio::AudioSample
{
public:
    VectorSample(int32_t format, int32_t count, int32_t rate, int32_t channels, int planes, int32_t planeBytes)
        : TkAudio::AudioSample(format, count), m_planes(size_t(planes), std::vector<uint8_t>(size_t(planeBytes)))
    {
        setSampleRate(rate);
        setChannelCount(channels);
    }
    uint8_t *data() override { return m_planes.empty() ? nullptr : m_planes[0].data(); }
    uint8_t *plane(int index) override
    {
        return index >= 0 && size_t(index) < m_planes.size() ? m_planes[size_t(index)].data() : nullptr;
    }

private:
    std::vector<std::vector<uint8_t>> m_planes;
};

// Signed 16-bit mono: count samples of a tone at the given amplitude,
// starting at sample number first (so consecutive blocks join up).
inline std::unique_ptr<VectorSample> toneS16(int count, int rate, double amplitude, double frequency = 1000.0,
                                             int64_t first = 0)
{
    auto sample = std::make_unique<VectorSample>(TkAudio::SampleFormatS16, count, rate, 1, 1, count * 2);
    auto *values = reinterpret_cast<int16_t *>(sample->data());
    for (int i = 0; i < count; ++i)
        values[i] = int16_t(std::lround(amplitude * std::sin(2 * M_PI * frequency * double(first + i) / rate)));
    return sample;
}

} // namespace AudioTest
