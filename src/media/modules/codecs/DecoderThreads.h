#pragma once
// How many threads a video decoder gets. Pictures up to 1920x1080 decode in
// one thread: a wall of small cells gains nothing from more and frame threads
// would delay every picture. A larger picture gets slice threads where its
// stream is coded so that slices can run side by side (no added delay), else
// as few frame threads as keep its decode within 70 % of the picture interval
// (N frame threads show each picture N-1 intervals later). Frame threads stay
// only while the decode measured on this machine needs them.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace DecoderThreads
{

// Largest picture that keeps one decoder thread.
constexpr int64_t SingleThreadPixels = int64_t(1920) * 1080;
constexpr int MaxThreads = 4;
// Share of the picture interval the decode may take; the rest is the scale's and the display's.
constexpr double DecodeShare = 0.7;
// Share a decode measured under frame threads must keep within before their count comes down: below
// DecodeShare, so that a stream near the limit keeps its count instead of reopening at every key picture.
constexpr double LowerShare = 0.6;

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

// What the plan reads of the machine it runs on. The decoder module takes one at its construction; a test
// gives its own to plan as another machine would.
class Machine
{
public:
    virtual ~Machine() = default;
    // CPUs this process may run on.
    virtual int cpuCount() const;
    // The one-picture decode time the plan goes by, given the one measured: the CPU time of the thread that
    // decoded the picture (the caller's on one thread, the frame thread's own under frame threads).
    virtual double decodeMs(double measuredMs) const { return measuredMs; }
};

// The machine this process runs on.
const Machine &thisMachine();

bool isLarge(int width, int height);
// At most MaxThreads and at most half the cpus.
int threadBudget(int cpus);
int threadBudget(const Machine &machine = thisMachine());
// Frame threads needed for a decode of decodeMs per picture at fps, within share of the interval; 1 when fps or
// the time is unknown.
int threadsNeeded(double decodeMs, double fps, int budget, double share = DecodeShare);
// The frame threads a stream running with current of them goes on with after a decode of decodeMs a picture was
// measured: more at once when it exceeds DecodeShare, fewer only when they keep it within LowerShare.
int measuredCount(double decodeMs, double fps, int current, int budget);
// A one-thread decode time to plan with before anything was measured: a busy scene's cost per pixel.
double estimatedDecodeMs(int avCodecId, int width, int height);
// The plan for a stream of that shape with the one-thread decode time given (or estimated when <= 0).
Plan choose(int avCodecId, const StreamShape &shape, double decodeMs, int budget);

// Reads the size, the rate and the slice layout from the parameter sets and slices of one access unit in
// Annex B form (start codes), through libavcodec's parser for the codec; the rate is the decoder's, a
// picture for two fields of an H.264 timing tick.
StreamShape probe(int avCodecId, const uint8_t *data, size_t size);

// The access unit (Annex B) begins a picture that a decoder opened on it decodes with all that follow: an
// IDR picture, an H.265 BLA picture (whose skipped leading pictures no decoder shows), or an H.265 CRA picture
// of a stream that does not reorder its pictures (reordered, a CRA's leading pictures are decoded only by a
// decoder that ran before it).
bool startsAfresh(int avCodecId, const uint8_t *data, size_t size, bool reordered);

// The last parameter sets a decoder was given (VPS, SPS and PPS of H.265; SPS and PPS of H.264), one of a
// kind and number, the later replacing the earlier: a decoder opened again in the middle of a stream gets
// them, for a camera that sends them only once.
class ParameterSets
{
public:
    // Larger units are not kept, nor more of them.
    static constexpr size_t MaxUnitBytes = 4096;
    static constexpr size_t MaxUnits = 64;

    explicit ParameterSets(int avCodecId = 0) : m_codecId(avCodecId) {}

    // Keeps the parameter sets of an access unit in Annex B form.
    void update(const uint8_t *data, size_t size);
    // What was kept, VPS first, then SPS, then PPS, each after a start code; empty when nothing was.
    std::vector<uint8_t> annexB() const;
    bool empty() const { return m_units.empty(); }

private:
    int m_codecId = 0;
    // By NAL unit type and parameter set number: the unit without its start code.
    std::map<std::pair<int, uint32_t>, std::string> m_units;
};

} // namespace DecoderThreads
