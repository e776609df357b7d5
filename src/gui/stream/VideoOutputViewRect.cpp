/*
 * Keeps the scaled picture's rectangle in view coordinates and converts points between view and
 * picture. Zooming, panning and resizing change the offset and size that the mapping methods then
 * use. Only pan and moveBy can clamp, and only on request; the other changes leave the offset as
 * computed.
 */
#include "gui/stream/VideoOutputViewRect.h"

#include <cmath>

namespace
{
// Nearest whole number, halves away from zero.
float roundAway(float v)
{
    return std::round(v);
}
} // namespace

// Scales the offset with the view so that the same part of the picture stays visible: at zoom 2,
// going from 400 to 800 wide turns an offset of -100 into -200.
void VideoOutputViewRect::resize(int oldWidth, int oldHeight, int width, int height)
{
    m_viewSize = TkCore::Size(width, height);
    m_rect.width = float(width) * m_zoom;
    m_rect.height = float(height) * m_zoom;
    if (m_zoom == 1.0f) {
        m_rect.x = 0;
        m_rect.y = 0;
        return;
    }
    // A previous side of zero has no proportion to keep: the offset stays.
    if (oldWidth > 0)
        m_rect.x = float(width) * m_rect.x / float(oldWidth);
    if (oldHeight > 0)
        m_rect.y = float(height) * m_rect.y / float(oldHeight);
}

void VideoOutputViewRect::resize(const QSize &oldSize, const QSize &size)
{
    resize(oldSize.width(), oldSize.height(), size.width(), size.height());
}

void VideoOutputViewRect::setZoom(float zoom)
{
    m_zoom = zoom;
    m_rect.width = float(m_viewSize.width) * zoom;
    m_rect.height = float(m_viewSize.height) * zoom;
}

// Keeps the picture point under (x, y) in place. From zoom 1 and offset 0 to zoom 2 at x = 100,
// the offset becomes 100 - 200 = -100, and (100 + 100) / 2 is 100 again.
void VideoOutputViewRect::zoomAt(float zoom, int x, int y)
{
    const float ox = m_rect.x;
    const float oy = m_rect.y;
    // Must be computed before setZoom replaces the old zoom, which must not be zero.
    const float px = (float(x) - ox) / m_zoom;
    const float py = (float(y) - oy) / m_zoom;
    setZoom(zoom);
    const float qx = roundAway((zoom * px + ox) * 100.0f) / 100.0f;
    const float qy = roundAway((zoom * py + oy) * 100.0f) / 100.0f;
    m_rect.x = float(x) + (ox - qx);
    m_rect.y = float(y) + (oy - qy);
}

void VideoOutputViewRect::pan(bool begin, const QPoint &pressPos, const QPoint &pos, bool clamp)
{
    const TkCore::PointF c = mapToPicture(pos.x(), pos.y());
    // The anchor is kept between calls, so a drag has to start with begin set. With zoom 2, offset
    // -100, press at 50 and mouse at 60, the anchor is 75, c is 80 and the offset becomes -95.
    if (begin)
        m_anchor = mapToPicture(pressPos.x(), pressPos.y());
    m_rect.x = m_rect.x - m_anchor.x + c.x;
    m_rect.y = m_rect.y - m_anchor.y + c.y;
    if (clamp)
        clampTo(c.x, c.y);
}

void VideoOutputViewRect::setOffset(float x, float y)
{
    m_rect.x = x;
    m_rect.y = y;
}

void VideoOutputViewRect::moveBy(float fromX, float fromY, float toX, float toY, bool clamp)
{
    m_rect.x += toX - fromX;
    m_rect.y += toY - fromY;
    if (clamp)
        clampTo(toX, toY);
}

void VideoOutputViewRect::moveBy(const TkCore::PointF &from, const TkCore::PointF &to, bool clamp)
{
    moveBy(from.x, from.y, to.x, to.y, clamp);
}

void VideoOutputViewRect::moveBy(int fromX, int fromY, int toX, int toY)
{
    moveBy(float(fromX), float(fromY), float(toX), float(toY), false);
}

TkCore::PointF VideoOutputViewRect::mapToPicture(int x, int y) const
{
    return TkCore::PointF((float(x) - m_rect.x) / m_zoom, (float(y) - m_rect.y) / m_zoom);
}

TkCore::PointF VideoOutputViewRect::mapToViewF(float x, float y) const
{
    return TkCore::PointF(m_zoom * x + m_rect.x, m_zoom * y + m_rect.y);
}

TkCore::Point VideoOutputViewRect::mapToView(float x, float y) const
{
    // Only the scaled part is rounded; the sum with the offset is then cut toward zero. mapToViewF
    // keeps the fractions.
    return TkCore::Point(int(roundAway(m_zoom * x) + m_rect.x), int(roundAway(m_zoom * y) + m_rect.y));
}

// Expects a zoom of at least 1, so that the picture can cover the view. A view 400 wide with a
// picture 800 wide allows offsets from -400 to 0, so -450 becomes -400. An axis stopped at an edge
// takes a new anchor, from which a continued drag is measured.
void VideoOutputViewRect::clampTo(float anchorX, float anchorY)
{
    if (m_rect.x > 0) {
        m_rect.x = 0;
        m_anchor.x = anchorX;
    } else if (float(m_viewSize.width) > m_rect.x + m_rect.width) {
        m_rect.x = float(m_viewSize.width) - m_rect.width;
        m_anchor.x = anchorX;
    }
    if (m_rect.y > 0) {
        m_rect.y = 0;
        m_anchor.y = anchorY;
    } else if (float(m_viewSize.height) > m_rect.y + m_rect.height) {
        m_rect.y = float(m_viewSize.height) - m_rect.height;
        m_anchor.y = anchorY;
    }
}
