/*
 * Draws polylines into a picture in place. draw walks the request's point list: a point either
 * starts an outline, ends one when a coordinate is LineBreak, or is joined to the previous point
 * by drawSegment, which stamps a filled square at each step. No state outlives a call, and the
 * context argument goes unused.
 */
#include "media/filters/VideoDrawFilterModule.h"

#include "media/types/PictureOperations.h"

#include <cstdlib>
#include <utility>

namespace
{
constexpr int LineBreak = 65535;

// Bresenham along the major axis; the second end is left for the next segment.
void drawSegment(TkImage::PicturePixmap &picture, int x0, int y0, int x1, int y1, int side, int half,
                 const Color &color)
{
    // Walking along the longer axis leaves no gaps, since the other coordinate then changes by at
    // most one per step.
    const bool steep = std::abs(x1 - x0) < std::abs(y1 - y0);
    int major0 = steep ? y0 : x0;
    int minor0 = steep ? x0 : y0;
    int major1 = steep ? y1 : x1;
    int minor1 = steep ? x1 : y1;
    if (major0 > major1) {
        std::swap(major0, major1);
        std::swap(minor0, minor1);
    }
    const int step = minor0 < minor1 ? 1 : -1;
    const int majorLength = major1 - major0;
    const int minorLength = std::abs(minor1 - minor0);
    // Starting at half the length centres the steps: from (0,0) to (4,2) err starts at 2 and the
    // squares land at (0,0), (1,0), (2,1) and (3,1). Equal ends draw nothing.
    float err = float(majorLength) * 0.5f;
    int minor = minor0;
    for (int major = major0; major < major1; ++major) {
        const int x = steep ? minor : major;
        const int y = steep ? major : minor;
        if (x < picture.width() && y < picture.height())
            TkImage::fillRect(picture, x - half, y - half, side, side, color);
        err -= float(minorLength);
        if (err < 0) {
            err += float(majorLength);
            minor += step;
        }
    }
}
} // namespace

VideoDrawFilterModule::VideoDrawFilterModule(TkThreading::IModuleThreading *threading)
    : IVideoFilterModule("videodraw", threading)
{
}

VideoDrawFilterModule::~VideoDrawFilterModule() = default;

IVideoFilterModuleContext *VideoDrawFilterModule::createContext()
{
    return new VideoDrawFilterModuleContext(this);
}

bool VideoDrawFilterModule::draw(IVideoFilterModuleContext *, TkImage::PicturePixmap *picture,
                                 const IVideoFilterParams &params)
{
    const TkCore::StaticPointList &points = params.polygon.points;
    const int count = points.count();
    if (count == 0 || !picture)
        return true;
    const int side = params.polygon.width;
    // Width 5 gives half 2 and covers x-2 to x+2, while width 4 covers x-2 to x+1.
    const int half = side / 2;
    // The polygon's colour is kept in the request, but outlines are always red.
    const Color red(255, 0, 0);
    bool newLine = true;
    int startX = 0;
    int startY = 0;
    for (int i = 0; i < count; ++i) {
        const int x = points.x(i);
        const int y = points.y(i);
        if (newLine) {
            startX = x;
            startY = y;
            newLine = false;
        } else if (x == LineBreak || y == LineBreak) {
            newLine = true;
        } else {
            // Nothing joins the last point to the first, so a closed outline has to repeat its
            // first point.
            drawSegment(*picture, startX, startY, x, y, side, half, red);
            startX = x;
            startY = y;
        }
    }
    return true;
}
