#pragma once
// The digital zoom of one stream cell: where the picture, scaled by the zoom,
// lies relative to the view. View point p is picture point (p - offset) / zoom.
// Its one rule is the clamp, which keeps a zoomed picture covering the view.
// Its user keeps it under the user's own lock.

#include "toolkit/core/Geometry.h"
#include "toolkit/core/GeometryF.h"

#include <QPoint>
#include <QSize>

class VideoOutputViewRect
{
public:
    VideoOutputViewRect() = default;
    virtual ~VideoOutputViewRect() = default;

    void resize(int oldWidth, int oldHeight, int width, int height);
    void resize(const QSize &oldSize, const QSize &size);
    int width() const { return m_viewSize.width; }
    int height() const { return m_viewSize.height; }
    float zoom() const { return m_zoom; }
    void setZoom(float zoom);
    void zoomAt(float zoom, int x, int y);
    void zoomAt(float zoom, const QPoint &point) { zoomAt(zoom, point.x(), point.y()); }
    void pan(bool begin, const QPoint &pressPos, const QPoint &pos, bool clamp);
    TkCore::PointF offset() const { return TkCore::PointF(m_rect.x, m_rect.y); }
    void setOffset(float x, float y);
    void moveBy(float fromX, float fromY, float toX, float toY, bool clamp);
    void moveBy(const TkCore::PointF &from, const TkCore::PointF &to, bool clamp);
    void moveBy(int fromX, int fromY, int toX, int toY);
    TkCore::PointF mapToPicture(int x, int y) const;
    TkCore::PointF mapToViewF(float x, float y) const;
    TkCore::Point mapToView(float x, float y) const;
    const TkCore::RectF &rect() const { return m_rect; }
    const TkCore::PointF &anchor() const { return m_anchor; }

private:
    void clampTo(float anchorX, float anchorY);

    TkCore::Size m_viewSize;
    TkCore::RectF m_rect;
    float m_zoom = 1.0f;
    TkCore::PointF m_anchor;
};
