#pragma once
// Draws one decoded frame of a stream cell. From the cell's render request and
// render state it builds one filter request (format, size, the crop of a
// transformation, the zoom window, the overlays), dewarps a fisheye picture
// first when asked (on the OpenGL canvas or with the fisheye filter), runs the
// filter once and presents the result in the cell's video output context or
// on the view's image canvas.

#include "acquisition/StreamViewStreamHandler.h"
#include "acquisition/render/VideoFrame.h"
#include "acquisition/render/VideoOutputContext.h"
#include "acquisition/render/VideoOutputParams.h"
#include "media/types/PixmapFormat.h"
#include "toolkit/core/Chrono.h"
#include "toolkit/core/Geometry.h"

#include <QSharedPointer>

namespace FrameRenderer
{
// Log lines of the output context path (critical).
inline constexpr const char *PrepareFailedMessage = "[VideoOutput] Cannot prepare the video output";
inline constexpr const char *LockFailedMessage = "[VideoOutput] Cannot get the video output pixmap";
// Warning when no fisheye filter module is registered.
inline constexpr const char *NoFisheyeFilterMessage = "[Modules] No filter module found for fix lens distortion";
// Performance log steps.
inline constexpr const char *StepPreTransformation = "pre_tranformation";
inline constexpr const char *StepFilter = "filter";
// Fisheye mode dewarped by the OpenGL canvas itself.
constexpr int32_t CanvasFisheyeMode = 9;
} // namespace FrameRenderer

// Renders frame into its view or output context.
//
// The caller holds the cell's frame lock for the whole call and does NOT hold
// the cell mutex: the handler's filter lookups take it. request must be a copy
// of the cell's request taken under the cell mutex before the call, so that a
// render never sees a request the GUI thread is changing. context is the
// cell's render state (changed here). outputFormat is the output context's
// preferred format once the cell has one, BGRA otherwise. videoRect receives
// the rectangle of the whole video in view pixels (for mapping the pointer).
// perf, when given, receives the steps "pre_tranformation" and "filter".
//
// The frame must carry its frame object and a decoded picture; a frame without
// them, or whose picture or target has no area, is not rendered.
void renderVideoFrame(StreamViewStreamHandler *handler, VideoOutputContext &context,
                      const TkImage::PixmapFormat &outputFormat, const QSharedPointer<VideoFrame> &frame,
                      const VideoOutputParams &request, TkCore::Rect &videoRect, TkCore::PerfMeasure *perf);
