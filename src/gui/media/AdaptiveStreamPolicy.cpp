/*
 * Decides which stream variant a cell plays as a pure function of its inputs, with no state kept
 * between calls. choose() first looks for a rule that pins the configured stream, then serves the
 * lowest-quality setting, then picks by cell count and tile size, and last damps automatic
 * triggers so that resizing does not make a cell flip between variants. Index 0 is the configured
 * stream and higher indexes are smaller variants, so loops from the end meet the smallest first.
 */
#include "gui/media/AdaptiveStreamPolicy.h"

#include <algorithm>
#include <cmath>

using namespace AdaptiveStream;

namespace
{

Choice configured(const char *reason)
{
    return Choice{0, 0, reason};
}

// The rules that pin a cell to its configured stream, first match; null when none does.
const char *pinnedReason(const Inputs &in)
{
    if (!in.preference)
        return "preference off";
    if (!in.live)
        return "not live";
    if (in.fileMode)
        return "file mode";
    if (in.source == Source::RecordingServer)
        return "recording server";
    if (in.source != Source::Camera)
        return "not a camera";
    // Past this rule the list holds at least two variants, which the front() calls in the later
    // steps rely on.
    if (in.variants.size() < 2)
        return "no variants";
    if (in.quality == QualityHighest)
        return "highest quality";
    if (in.fisheye)
        return "fisheye lens";
    if (in.analysisFlags & AnalysisFlags)
        return "analysis";
    if (in.zoomPercent > FullZoomPercent)
        return "zoomed";
    return nullptr;
}

// Unknown sizes, frame rates or sound do not rule a variant out; only known values that conflict
// do. The configured stream at index 0 passes even when marked failed, so choose() handles that
// case itself.
bool isEligible(const Inputs &in, int index)
{
    if (index == 0)
        return true;
    const Candidate &candidate = in.variants[size_t(index)];
    const Candidate &top = in.variants.front();
    if (candidate.failed || candidate.aspectDiffers)
        return false;
    const TkDevice::StreamVariant &v = candidate.variant;
    if (v.sizeKnown() && top.variant.sizeKnown() &&
        !AdaptiveStreamPolicy::sameAspect(v.width, v.height, top.variant.width, top.variant.height))
        return false;
    // With a configured stream of 25 pictures a second, a variant at 12 is out (12 < 12.5) and one
    // at 13 stays.
    if (candidate.frameRate > 0 && top.frameRate > 0 && candidate.frameRate < top.frameRate * MinFrameRateShare)
        return false;
    // Sound that the configured stream may carry is not given up for a smaller picture.
    if (in.soundWanted && v.audio == TkDevice::StreamVariant::AudioNone &&
        top.variant.audio != TkDevice::StreamVariant::AudioNone)
        return false;
    return true;
}

double upscaleOf(const Inputs &in, int index)
{
    const TkDevice::StreamVariant &v = in.variants[size_t(index)].variant;
    return AdaptiveStreamPolicy::upscale(v.width, v.height, in.tileWidth, in.tileHeight, in.keepAspectRatio);
}

// What the cell should play by its size and the number of cells, before the
// damping of automatic triggers.
Choice bySize(const Inputs &in)
{
    const int count = int(in.variants.size());
    int smallest = 0;
    for (int i = count - 1; i > 0 && smallest == 0; --i)
        if (isEligible(in, i))
            smallest = i;
    // 17 cells trigger this and 16 do not. With no eligible variant, smallest is still 0 and the
    // configured stream plays.
    if (in.cellsShown > ManyCells && !in.shownAlone)
        return Choice{smallest, 0, "many cells"};
    bool sized = false;
    // Walks from the smallest up and takes the first that fits. For a 480x270 tile, 320x180 is
    // upscaled 1.5 times and is passed over, while 640x360 gives 0.75 and is taken.
    for (int i = count - 1; i > 0; --i) {
        if (!isEligible(in, i) || !in.variants[size_t(i)].variant.sizeKnown())
            continue;
        sized = true;
        const double scale = upscaleOf(in, i);
        if (scale > 0 && scale <= MaxUpscale)
            return Choice{i, 0, "fits the cell"};
    }
    if (sized)
        return configured("no variant fits");
    int next = 0;
    for (int i = 1; i < count && next == 0; ++i)
        if (isEligible(in, i))
            next = i;
    // Both tile sides have to be under their limits. Here next is the largest eligible variant
    // after the configured one, a cautious step down while sizes are unknown.
    if (next > 0 && in.tileWidth < SmallTileWidth && in.tileHeight < SmallTileHeight)
        return Choice{next, 0, "small cell, sizes unknown"};
    return configured("sizes unknown");
}

} // namespace

double AdaptiveStreamPolicy::upscale(int width, int height, int tileWidth, int tileHeight, bool keepAspectRatio)
{
    if (width <= 0 || height <= 0 || tileWidth <= 0 || tileHeight <= 0)
        return 0;
    const double sx = double(tileWidth) / width;
    const double sy = double(tileHeight) / height;
    // A picture that keeps its aspect is limited by the tighter side; a stretched one is judged by
    // the side that is enlarged more. 640x360 in a 1280x360 tile gives 1 and 2.
    return keepAspectRatio ? std::min(sx, sy) : std::max(sx, sy);
}

bool AdaptiveStreamPolicy::sameAspect(int width1, int height1, int width2, int height2)
{
    if (width1 <= 0 || height1 <= 0 || width2 <= 0 || height2 <= 0)
        return false;
    const double r1 = double(width1) / height1;
    const double r2 = double(width2) / height2;
    // The tolerance is a share of the second ratio: 640x352 (1.818) against 1280x720 (1.778)
    // differs by 0.040, within 0.053, so they match.
    return std::fabs(r1 - r2) <= r2 * AspectTolerance;
}

Choice AdaptiveStreamPolicy::choose(const Inputs &in)
{
    if (const char *reason = pinnedReason(in))
        return configured(reason);
    const int count = int(in.variants.size());
    if (in.quality == QualityLowest) {
        for (int i = count - 1; i > 0; --i)
            if (isEligible(in, i))
                return Choice{i, 0, "lowest quality"};
        return configured("lowest quality");
    }
    Choice choice = bySize(in);
    if (choice.index == 0 && in.variants.front().failed) {
        // The configured stream failed lately: the largest variant that did not stands in for it.
        for (int i = 1; i < count; ++i)
            if (isEligible(in, i))
                return Choice{i, 0, "configured stream failed"};
    }
    const int current = in.current;
    // Damping needs a current variant that is still eligible; a cell playing one that is not moves
    // to the new choice at once.
    if (in.trigger != Trigger::Automatic || current < 0 || current >= count || choice.index == current ||
        !isEligible(in, current))
        return choice;
    // A switch 2000 ms ago keeps the current variant and asks for another look in 3000 ms.
    if (in.msSinceLastSwitch >= 0 && in.msSinceLastSwitch < AutomaticDwellMs)
        return Choice{current, AutomaticDwellMs - in.msSinceLastSwitch, "switched lately"};
    // A lower index is a larger variant, so this is an upgrade. 640x360 in a 768x432 tile is
    // upscaled 1.2 times: too much for a new play, yet not enough to leave it automatically. An
    // unknown size gives 0 and does not hold the upgrade back.
    if (choice.index < current) {
        const double scale = upscaleOf(in, current);
        if (scale > 0 && scale <= AutomaticUpgradeUpscale)
            return Choice{current, 0, "upscaled too little to upgrade"};
    } else {
        const double scale = upscaleOf(in, choice.index);
        if (scale > AutomaticDowngradeUpscale)
            return Choice{current, 0, "smaller one would be upscaled"};
    }
    return choice;
}
