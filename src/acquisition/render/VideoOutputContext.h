#pragma once
// What a stream cell's renders keep from one frame to the next: the zoom
// window, the motion blocks still held, the licence plates and recognised
// objects still shown. Only the renderer changes it, under the cell's frame
// lock, except for holdPlates and the clearing of plates by the cell.

#include "toolkit/core/Block8.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/GeometryF.h"
#include "toolkit/core/LicensePlate.h"
#include "toolkit/core/RecognizedObject.h"
#include "toolkit/core/Timeval.h"
#include "toolkit/core/Vector.h"

#include <cstdint>

// One licence plate held by a cell, with the frame time it was last seen.
class VideoOutputContextLicensePlateList
{
public:
    VideoOutputContextLicensePlateList() = default;
    VideoOutputContextLicensePlateList(const TkCore::LicensePlate &plate, const TkCore::Timeval &lastSeen);
    VideoOutputContextLicensePlateList(const VideoOutputContextLicensePlateList &) = default;
    VideoOutputContextLicensePlateList &operator=(const VideoOutputContextLicensePlateList &) = default;
    virtual ~VideoOutputContextLicensePlateList() = default;

    // Number and analysed frame size as first seen; the two areas follow later readings.
    TkCore::LicensePlate plate;
    TkCore::Timeval lastSeen;
};

class VideoOutputContext
{
public:
    // A context never rendered carries this zoom, so that its first render resets the zoom state.
    static constexpr int32_t NeverRenderedZoom = 800;

    VideoOutputContext();
    VideoOutputContext(const VideoOutputContext &) = default;
    VideoOutputContext &operator=(const VideoOutputContext &) = default;
    virtual ~VideoOutputContext() = default;

    int32_t zoom = NeverRenderedZoom;
    // Fractions of the picture width and height.
    TkCore::PointF zoomCenter;
    TkCore::Size frameSize;
    int32_t dragOriginX = 0;
    int32_t dragOriginY = 0;
    int32_t pointerX = 0;
    int32_t pointerY = 0;
    // Set by the cell while it holds its plates (after a decoder reset, until a real frame
    // arrives); false until then, so a cell whose first frame is a ghost still keeps its plates.
    bool holdPlates = false;
    TkCore::Timeval lastMotionTime;
    TkCore::Block8 lastMotionBlocks;
    TkCore::Vector<VideoOutputContextLicensePlateList> plates;
    TkCore::Timeval lastObjectsTime;
    TkCore::Vector<TkCore::RecognizedObject> objects;
};
