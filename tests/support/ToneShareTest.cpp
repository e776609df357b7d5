#include "support/PulsePeer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

std::vector<int16_t> tone(int rate, double frequency, size_t count, double phase = 0)
{
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = int16_t(10000 * std::sin(2 * M_PI * frequency * double(i) / rate + phase));
    return samples;
}

} // namespace

// The playback checks hear a tone in a capture that a loaded machine breaks
// up: gaps of silence and phase jumps must not hide it, another tone must not
// pass for it.
TEST(ToneShare, HearsATornToneAndNotAnother)
{
    const int rate = 48000;
    EXPECT_GT(TvTest::toneShare(tone(rate, 1000, rate), rate, 1000), 0.95);
    EXPECT_LT(TvTest::toneShare(tone(rate, 440, rate), rate, 1000), 0.05);
    EXPECT_EQ(TvTest::toneShare(std::vector<int16_t>(rate, 0), rate, 1000), 0);
    EXPECT_EQ(TvTest::toneShare({}, rate, 1000), 0);

    // Blocks of 10 ms with a late start each (a phase jump) and 5 ms gaps.
    std::vector<int16_t> torn;
    for (int block = 0; block < 100; ++block) {
        const std::vector<int16_t> part = tone(rate, 1000, rate / 100, block * 1.3);
        torn.insert(torn.end(), part.begin(), part.end());
        torn.insert(torn.end(), size_t(rate / 200), 0);
    }
    EXPECT_GT(TvTest::toneShare(torn, rate, 1000), 0.5);
    // At the 8 kHz of the capture chunks, with a tone between two bins.
    EXPECT_GT(TvTest::toneShare(tone(8000, 440, 4000), 8000, 440), 0.8);
}
