#pragma once
// How many threads a video decoder gets. Pictures up to 1920x1080 decode in
// one thread: a wall of small cells gains nothing from more and frame threads
// would delay every picture. A larger picture gets slice threads where its
// stream is coded so that slices can run side by side (no added delay), else
// as few frame threads as keep its decode within 70 % of the picture interval
// (N frame threads show each picture N-1 intervals later).

#include <cstddef>
#include <cstdint>

namespace DecoderThreads
{

// Largest picture that keeps one decoder thread.
constexpr int64_t SingleThreadPixels = int64_t(1920) * 1080;
constexpr int MaxThreads = 4;
// Share of the picture interval the decode may take; the rest is the scale's and the display's.
constexpr double DecodeShare = 0.7;

enum class Kind { Single, Frame, Slice };

struct Plan {
    int count = 1;
    Kind kind = Kind::Single;
};

// What the parameter sets of a key picture tell before it is decoded; zeros where they are silent.
struct StreamShape {
    int width = 0;
    int height = 0;
    double fps = 0;
    // The pictures are coded in rows or tiles (H.265) or several slices (H.264) that decode apart.
    bool slicesAllowed = false;

    bool known() const { return width > 0 && height > 0 && fps > 0; }
};

bool isLarge(int width, int height);
// At most MaxThreads and at most half the cores this process may run on.
int threadBudget();
// Frame threads needed for a decode of decodeMs per picture at fps; 1 when fps or the time is unknown.
int threadsNeeded(double decodeMs, double fps, int budget);
// A one-thread decode time to plan with before anything was measured: a busy scene's cost per pixel.
double estimatedDecodeMs(int avCodecId, int width, int height);
// The plan for a stream of that shape with the one-thread decode time given (or estimated when <= 0).
Plan choose(int avCodecId, const StreamShape &shape, double decodeMs, int budget);

// Reads the size, the rate and the slice layout from the parameter sets and slices of one access unit in
// Annex B form (start codes), through libavcodec's parser for the codec.
StreamShape probe(int avCodecId, const uint8_t *data, size_t size);

} // namespace DecoderThreads
