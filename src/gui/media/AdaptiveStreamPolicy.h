#pragma once
// Which variant of its configured stream a camera cell plays: a pure decision
// over what the caller knows of the cell and of the stream's variants. It has
// no widgets and no clock of its own: the caller passes the time since the
// cell last switched.

#include "devices/model/StreamVariants.h"

#include <cstdint>
#include <vector>

namespace AdaptiveStream
{
// Two sizes have the same aspect when their ratios differ by at most this share.
constexpr double AspectTolerance = 0.03;
// A variant fits a tile when the tile upscales it at most this much.
constexpr double MaxUpscale = 1.10;
// Without known sizes, only tiles under this size (device pixels) take the
// next-ranked variant.
constexpr int SmallTileWidth = 230;
constexpr int SmallTileHeight = 170;
// More cells than this, none shown alone: every cell on its smallest variant.
constexpr int ManyCells = 16;
// A variant with a known frame rate keeps at least this share of the
// configured stream's.
constexpr double MinFrameRateShare = 0.5;
// Automatic triggers: at most one switch in this time, upgrades only past
// this upscale of the current variant, downgrades only to a variant the tile
// does not upscale at all.
constexpr int64_t AutomaticDwellMs = 5000;
constexpr double AutomaticUpgradeUpscale = 1.25;
constexpr double AutomaticDowngradeUpscale = 1.0;
// Zoom in percent above which the configured stream plays.
constexpr int FullZoomPercent = 100;
// Display flags that analyse the picture: motion blocks, line crossing, the
// plate reading and its reports.
constexpr uint32_t AnalysisFlags = 8 | 32 | 64 | 128;

// The quality list of the control bar (the manager's profile mode).
constexpr int QualityUnset = 0;
constexpr int QualityAuto = 1;
constexpr int QualityHighest = 2;
constexpr int QualityLowest = 3;

enum class Source {
    Camera,
    RecordingServer,
    // The generic stream, a stream capture or a played file.
    Other,
};

enum class Trigger {
    NewPlay,
    // Maximise, restore, a settled zoom, the quality list, the preference,
    // an analysis flag, a selection change, the sound toggled.
    OperatorAction,
    // A window or splitter resize, the tiny mode.
    Automatic,
};

struct Candidate {
    // Its size is the known or learned one (0x0 when neither).
    TkDevice::StreamVariant variant;
    // Pictures a second, 0 when unknown.
    double frameRate = 0;
    bool failed = false;
    bool aspectDiffers = false;
};

struct Inputs {
    // Largest first; the first is the configured stream.
    std::vector<Candidate> variants;
    // Device pixels.
    int tileWidth = 0;
    int tileHeight = 0;
    int zoomPercent = FullZoomPercent;
    int cellsShown = 1;
    bool shownAlone = false;
    bool fisheye = false;
    uint32_t analysisFlags = 0;
    bool soundWanted = false;
    int quality = QualityUnset;
    bool preference = false;
    bool live = true;
    bool fileMode = false;
    Source source = Source::Camera;
    bool keepAspectRatio = true;
    // Index into variants of what the cell plays now; -1 when nothing.
    int current = -1;
    // Since the cell last switched; -1 when it never did.
    int64_t msSinceLastSwitch = -1;
    Trigger trigger = Trigger::NewPlay;
};

struct Choice {
    // Index into the inputs' variants; 0 is the configured stream.
    int index = 0;
    // Look again in this many milliseconds; 0 for no hint.
    int64_t lookAgainMs = 0;
    // For the debug log.
    const char *reason = "";
};

} // namespace AdaptiveStream

class AdaptiveStreamPolicy
{
public:
    static AdaptiveStream::Choice choose(const AdaptiveStream::Inputs &inputs);
    // How much the tile upscales a size (above 1 it is upscaled); 0 when
    // either size is unknown.
    static double upscale(int width, int height, int tileWidth, int tileHeight, bool keepAspectRatio);
    static bool sameAspect(int width1, int height1, int width2, int height2);
};
