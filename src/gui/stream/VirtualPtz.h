#pragma once
// The perspective view cut out of a fisheye picture: its angles, how pointer,
// joystick and PTZ-pad input turn and zoom it, and how large a picture is
// worth decoding for it. Pure, so it runs without a display.

#include "toolkit/core/Geometry.h"

namespace VirtualPtzLimits
{
constexpr float MinViewAngle = 30.0f;
constexpr float MaxViewAngle = 90.0f;
constexpr float DefaultViewAngle = 90.0f;
// The zoom value of a drag is mapped linearly: 100 gives 90 degrees, 400 gives 30.
constexpr float ZoomAtWidest = 100.0f;
constexpr float ZoomRange = 300.0f;
// Degrees of turn for a drag across the whole cell at a view angle of 90.
constexpr float DragDegreesAtWidest = 120.0f;
} // namespace VirtualPtzLimits

enum VirtualPtzViewPoint : int { ViewPointBottom = 0, ViewPointSide = 1, ViewPointTop = 2 };

struct VirtualPtz {
    int viewPoint = ViewPointTop;
    // Degrees: tilt, turn about the lens axis, turn about the camera's up axis.
    float xAngle = 0.0f;
    float yAngle = 0.0f;
    float zAngle = 0.0f;
    float viewAngle = VirtualPtzLimits::DefaultViewAngle;
    int lastPointerX = -1;
    int lastPointerY = -1;
    int lastZoomAngle = -1;

    // With joystick set, x, y and zoom are angle speeds; otherwise a drag position in a
    // widget of that size and the cell's zoom value. A pointer step in a widget without
    // area changes nothing.
    void step(float x, float y, float zoom, bool joystick, int widgetWidth, int widgetHeight);

    // Width capped by what a full turn of the view needs in a widget of that width,
    // rounded up to a multiple of 4; the height keeps the source's aspect. 0x0 when the
    // source or the widget has no extent.
    TkCore::Size pictureSize(const TkCore::Size &source, int widgetWidth) const;
};
