/*
 * Turns input into new view angles in three stages, then sizes the picture to decode from the
 * result. A step first converts joystick speeds or pointer positions into pan, tilt and zoom
 * changes in degrees, then turns the view within the limits of its view point, then zooms and
 * pulls the angles back inside the changed limits. The last pointer position and zoom angle carry
 * over between steps, with -1 meaning that none is known.
 */
#include "gui/stream/VirtualPtz.h"

#include <cstdint>

namespace
{
// Corrects by a single turn, so the angle must be less than one turn out of range: -10 gives 350
// and 370 gives 10.
float wrapDegrees(float angle)
{
    if (angle < 0.0f)
        return angle + 360.0f;
    if (angle > 360.0f)
        return angle - 360.0f;
    return angle;
}

float bounded(float value, float low, float high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

int32_t roundUpTo4(int64_t value)
{
    // The integer division drops the remainder: 5 becomes 8 / 4 * 4 = 8, while 4 stays 4.
    return int32_t((value + 3) / 4 * 4);
}
} // namespace

void VirtualPtz::step(float x, float y, float zoom, bool joystick, int widgetWidth, int widgetHeight)
{
    using namespace VirtualPtzLimits;
    float pan = 0.0f;
    float tilt = 0.0f;
    float zoomDelta = 0.0f;
    if (joystick) {
        // Forgetting the drag makes the next pointer step a new starting point instead of a jump
        // from an old position.
        lastPointerX = -1;
        lastPointerY = -1;
        lastZoomAngle = -1;
        pan = x;
        tilt = y;
        zoomDelta = zoom;
    } else {
        if (widgetWidth <= 0 || widgetHeight <= 0)
            return;
        if (x != 0.0f && y != 0.0f) {
            const int xi = int(x);
            const int yi = int(y);
            if (lastPointerX != -1 || lastPointerY != -1) {
                // Scaling by the view angle slows the drag as the view narrows: a full width turns
                // 120 degrees at 90, but 40 at 30.
                const float k = viewAngle * DragDegreesAtWidest / MaxViewAngle;
                pan = float(lastPointerX - xi) * k / float(widgetWidth);
                tilt = float(lastPointerY - yi) * k / float(widgetHeight);
            }
            lastPointerX = xi;
            lastPointerY = yi;
        } else {
            lastPointerX = -1;
            lastPointerY = -1;
            pan = x;
            tilt = y;
        }
        if (zoom != 0.0f) {
            const int angle = int(MaxViewAngle - (zoom - ZoomAtWidest) * (MaxViewAngle - MinViewAngle) / ZoomRange);
            // The first zoom value only sets the reference. Later, going from 100 to 250 takes the
            // angle from 90 to 60, a change of 30.
            zoomDelta = lastZoomAngle == -1 ? 0.0f : float(lastZoomAngle - angle);
            lastZoomAngle = angle;
        }
    }

    if (pan != 0.0f || tilt != 0.0f) {
        // Half the view angle is kept free at the limit, so the view's edge stays within 90
        // degrees: a view angle of 60 allows a tilt of 60.
        const float h = viewAngle / 2.0f;
        switch (viewPoint) {
        case ViewPointBottom:
            yAngle = wrapDegrees(yAngle - pan);
            xAngle += tilt;
            if (xAngle <= 0.0f)
                xAngle = 0.0f;
            else if (xAngle > 90.0f - h)
                xAngle = 90.0f - h;
            break;
        case ViewPointSide:
            zAngle = bounded(zAngle + pan, h - 90.0f, 90.0f - h);
            xAngle = bounded(xAngle + tilt, h - 90.0f, 90.0f - h);
            break;
        case ViewPointTop:
            yAngle = wrapDegrees(yAngle + pan);
            xAngle += tilt;
            if (xAngle < h - 90.0f)
                xAngle = h - 90.0f;
            else if (xAngle >= 0.0f)
                xAngle = 0.0f;
            break;
        default:
            break;
        }
    }

    if (zoomDelta != 0.0f) {
        // Widening the view tightens the limits, so they are applied again even without a turn: a
        // tilt of 60 becomes 45 when the view angle reaches 90.
        viewAngle = bounded(viewAngle - zoomDelta, MinViewAngle, MaxViewAngle);
        const float h = viewAngle / 2.0f;
        switch (viewPoint) {
        case ViewPointBottom:
            if (xAngle > 90.0f - h)
                xAngle = 90.0f - h;
            break;
        case ViewPointSide:
            zAngle = bounded(zAngle, h - 90.0f, 90.0f - h);
            xAngle = bounded(xAngle, h - 90.0f, 90.0f - h);
            break;
        case ViewPointTop:
            if (xAngle < h - 90.0f)
                xAngle = h - 90.0f;
            break;
        default:
            break;
        }
    }
}

TkCore::Size VirtualPtz::pictureSize(const TkCore::Size &source, int widgetWidth) const
{
    if (source.width <= 0 || source.height <= 0 || widgetWidth <= 0 || viewAngle <= 0.0f)
        return TkCore::Size(0, 0);
    // With a widget 640 wide and a view angle of 90, the cap is 2560, so a 4000x3000 source gives
    // 2560x1920.
    const double widest = double(widgetWidth) * (360.0 / double(viewAngle));
    int64_t width = double(source.width) > widest ? int64_t(widest) : int64_t(source.width);
    width = roundUpTo4(width);
    const int64_t height = roundUpTo4(width * source.height / source.width);
    return TkCore::Size(int32_t(width), int32_t(height));
}
