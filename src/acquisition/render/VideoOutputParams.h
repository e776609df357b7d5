#pragma once
// The render request of a stream cell and the program-wide display flag word.
// The cell controller fills one request per cell and hands the renderer a copy
// taken under the cell mutex, so a render never sees a half-changed request.

#include "toolkit/core/Block8.h"

#include <QRect>
#include <QString>

#include <cstdint>

// Bits of the display flag word, named by their values.
namespace VideoOutputFlag
{
constexpr uint32_t Center = 1;
constexpr uint32_t FitWindow = 2;
constexpr uint32_t KeepAspectRatio = 4;
constexpr uint32_t MotionBlocks = 8;
constexpr uint32_t DoubtRemoval = 16;
constexpr uint32_t LineCrossing = 32;
constexpr uint32_t LicensePlates = 64;
constexpr uint32_t AnalysisReports = 128;
constexpr uint32_t RecognizedObjects = 256;
} // namespace VideoOutputFlag

// The GUI thread writes the word, renders in any thread read it; 0 before start-up.
void setVideoOutputFlags(uint32_t flags);
uint32_t videoOutputFlags();

class VideoOutputParams
{
public:
    VideoOutputParams() = default;
    VideoOutputParams(const VideoOutputParams &) = default;
    VideoOutputParams &operator=(const VideoOutputParams &) = default;
    virtual ~VideoOutputParams() = default;

    // A null selection is left 0, top 0, right -1, bottom -1.
    bool hasSelection() const { return !selection.isNull(); }
    bool isZoomed() const { return zoom > 100; }

    int32_t dragOriginX = 0;
    int32_t dragOriginY = 0;
    int32_t pointerX = 0;
    int32_t pointerY = 0;
    // Percent; 100 is no zoom.
    int32_t zoom = 100;
    bool showZoomOverview = true;
    // "crop_left", "left", "crop_right", "right" or a name beginning "fisheye".
    QString transformation;
    // In pixels of the produced picture, inclusive corners.
    QRect selection;
    bool showIndicator = false;
    bool hideDoubtRemoval = false;
    bool hideFlagBlocks = false;
    bool showBlocks = false;
    bool showBlockGrid = false;
    int32_t fisheyePointerX = 0;
    int32_t fisheyePointerY = 0;
    int32_t fisheyeZoom = 0;
    // "bottom", "side" or "top".
    QString viewPoint;
    bool fisheyeDragging = false;
    // The fisheye pointer holds angle speeds (joystick, PTZ pad) rather than a position.
    bool fisheyeJoystick = false;
    TkCore::Block8 blockGrid;
};
