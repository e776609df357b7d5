#pragma once
// Overlays of a stream cell's render. Nothing is drawn here: every mark is a box
// or a text appended to the render's one filter request, which the filter then
// writes into the picture in list order. Boxes are in pixels of the picture the
// render produces (outSize); holds count frame time, never wall-clock time.
//
// The renderer calls addZoomText while it builds the zoom window, then, with
// the final outSize, addRenderOverlays (or the single steps in the same order:
// motion blocks, block grid, veil, plates, objects, indicator, motion time).
// flags is the display flag word as the renderer read it (videoOutputFlags()).
// Boxes without area are never appended (the drawing filter would read a zero side as
// the whole picture's); plates and objects without a frame size to map from are kept and
// listed but not boxed; grids whose rows and columns do not tile their bits are not drawn.

#include "acquisition/render/VideoOutputContext.h"
#include "acquisition/render/VideoOutputParams.h"
#include "media/filters/IVideoFilterParams.h"
#include "media/types/FrameMeta.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/String.h"
#include "toolkit/core/Timeval.h"

#include <cstdint>

namespace RenderOverlays
{
// FFmpeg colour texts.
inline constexpr const char *MotionBlockColor = "0xCCA80040";
inline constexpr const char *BlockGridColor = "0xEA7D3D24";
inline constexpr const char *VeilColor = "0xFFFFFF90";
inline constexpr const char *PlateBoxColor = "0xFF000090";
inline constexpr const char *ObjectBoxColor = "0xFF000090";
inline constexpr const char *IndicatorColor = "0xBDBDBD";
inline constexpr const char *IndicatorLineColor = "0x000000";
inline constexpr const char *TextColor = "yellow@0xC8";
inline constexpr const char *TextShadowColor = "black";
inline constexpr const char *PlateTextBoxColor = "black";

// Text positions (filter position flags) and sizes.
constexpr int32_t ZoomTextPosition = 65; // bottom, left
constexpr int32_t ZoomTextFontSize = 20;
constexpr int32_t PlateTextPosition = 96; // bottom, centred across
constexpr int32_t PlateTextFontSize = 24;

// Holds in frame time.
constexpr int64_t MotionHoldUsecs = 1000000;
constexpr int64_t VeilAfterUsecs = 1000000;
constexpr int64_t PlateHoldMsecs = 500;
constexpr int64_t ObjectHoldMsecs = 500;

// Plate readings within this edit distance are the same plate; a new plate needs a longer number.
constexpr unsigned PlateMatchDistance = 3;
constexpr int PlateMinNewLength = 7;
// Numbers named in the plates text; further plates are written as "...".
constexpr int PlateTextNumbers = 3;
} // namespace RenderOverlays

// Motion state of one frame, computed before any overlay.
struct RenderMotionState {
    TkCore::Timeval frameTime;
    // The frame carries a grid with at least one block set.
    bool active = false;
    // Frame time minus the context's last motion time (may be negative); unset while the
    // cell has seen no motion.
    bool hasSince = false;
    TkCore::Timeval since;
};

RenderMotionState renderMotionState(const VideoOutputContext &context, const FrameMeta &meta);

// Difference a - b in milliseconds, seconds and microseconds taken apart (null flags ignored).
int64_t overlayDiffMsecs(const TkCore::Timeval &a, const TkCore::Timeval &b);

// "Zoom 1.50x" at the bottom left; adds feature 8.
void addZoomText(IVideoFilterParams &request, int32_t zoom);
// The translated, formatted zoom text (UTF-8).
TkCore::String zoomText(int32_t zoom);

// Motion blocks of the frame, or those held for one second of frame time. With zoom the
// request's zoomRect (in srcSize pixels) places them.
void addMotionBlocks(IVideoFilterParams &request, VideoOutputContext &context, const VideoOutputParams &params,
                     const FrameMeta &meta, const RenderMotionState &motion, const TkCore::Size &srcSize,
                     const TkCore::Size &outSize, uint32_t flags);
void addBlockGrid(IVideoFilterParams &request, const VideoOutputParams &params, const TkCore::Size &outSize);
void addDoubtRemovalVeil(IVideoFilterParams &request, const VideoOutputParams &params, const RenderMotionState &motion,
                         const TkCore::Size &outSize, uint32_t flags);
// Merges the frame's plates into the held ones (stored unless context.holdPlates), draws
// their areas and the plates text. Untouched while zoomed.
void addLicensePlates(IVideoFilterParams &request, VideoOutputContext &context, const VideoOutputParams &params,
                      const FrameMeta &meta, const TkCore::Size &outSize, uint32_t flags);
void addRecognizedObjects(IVideoFilterParams &request, VideoOutputContext &context, const VideoOutputParams &params,
                          const FrameMeta &meta, const TkCore::Size &srcSize, const TkCore::Size &outSize,
                          uint32_t flags);
// Five boxes in the top-right corner.
void addIndicator(IVideoFilterParams &request, const VideoOutputParams &params, const TkCore::Size &outSize);
void updateMotionTime(VideoOutputContext &context, const RenderMotionState &motion);

// All of the above but the zoom text, in order.
void addRenderOverlays(IVideoFilterParams &request, VideoOutputContext &context, const VideoOutputParams &params,
                       const FrameMeta &meta, const TkCore::Size &srcSize, const TkCore::Size &outSize, uint32_t flags);
