#pragma once
// Single-precision points, sizes, rectangles and crossing lines, mostly in
// frame-relative units (0 to 1). Comparisons are exact IEEE comparisons.

#include "toolkit/core/Geometry.h"

#include <cstdint>

namespace TkCore
{

class PointF
{
public:
    PointF() = default;
    PointF(float x, float y) : x(x), y(y) {}
    PointF(const PointF &) = default;
    PointF &operator=(const PointF &) = default;
    virtual ~PointF() = default;

    void setX(float v) { x = v; }
    void setY(float v) { y = v; }
    void setPoint(float px, float py)
    {
        x = px;
        y = py;
    }
    void translate(float dx, float dy);
    bool equals(float px, float py) const { return x == px && y == py; }
    // True when both members round (half away from zero) to the integers.
    bool equals(int px, int py) const;
    bool isNull() const { return x == 0.0f && y == 0.0f; }
    bool isEqual(const PointF &o) const { return x == o.x && y == o.y; }
    bool operator==(const PointF &o) const { return isEqual(o); }
    bool operator!=(const PointF &o) const { return !isEqual(o); }

    float x = 0.0f;
    float y = 0.0f;
};

class SizeF
{
public:
    SizeF() = default;
    SizeF(float width, float height) : width(width), height(height) {}
    explicit SizeF(const Size &s) : width(float(s.width)), height(float(s.height)) {}
    SizeF(const SizeF &) = default;
    SizeF &operator=(const SizeF &) = default;
    virtual ~SizeF() = default;

    void setWidth(float w) { width = w; }
    void setHeight(float h) { height = h; }
    void setSize(float w, float h)
    {
        width = w;
        height = h;
    }
    bool isNull() const { return width == 0.0f && height == 0.0f; }
    bool isEqual(const SizeF &o) const { return width == o.width && height == o.height; }
    bool operator==(const SizeF &o) const { return isEqual(o); }
    bool operator!=(const SizeF &o) const { return !isEqual(o); }
    SizeF &operator*=(float factor);

    float width = 0.0f;
    float height = 0.0f;
};

class RectF
{
public:
    RectF() = default;
    RectF(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    RectF(const RectF &) = default;
    RectF &operator=(const RectF &) = default;
    virtual ~RectF() = default;

    void moveTo(float nx, float ny)
    {
        x = nx;
        y = ny;
    }
    void setSize(float w, float h)
    {
        width = w;
        height = h;
    }
    PointF center() const;
    void moveCenter(const PointF &c);
    void translateCenterTo(const PointF &c);
    void translateX(float dx);
    void translateY(float dy);
    void translate(float dx, float dy);
    void translate(const PointF &from, const PointF &to);
    void translateBySize(float fx, float fy);
    PointF pointAt(float fx, float fy) const;
    void scaleCentered(float f) { scaleCentered(f, f); }
    void scaleCentered(float fx, float fy);
    void scaleFrom(float ax, float ay, float f) { scaleFrom(ax, ay, f, f); }
    void scaleFrom(float ax, float ay, float fx, float fy);
    // Right/bottom first, then left/top: an oversized rectangle sticks out past the maximum.
    void keepInside(float minX, float minY, float maxX, float maxY);

    bool isNull() const { return width == 0.0f && height == 0.0f; }
    bool equals(float ox, float oy, float ow, float oh) const
    {
        return x == ox && y == oy && width == ow && height == oh;
    }
    bool equals(int ox, int oy, int ow, int oh) const;
    bool isEqual(const RectF &o) const { return equals(o.x, o.y, o.width, o.height); }
    bool operator==(const RectF &o) const { return isEqual(o); }
    bool operator!=(const RectF &o) const { return !isEqual(o); }

    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

class CrossLineF
{
public:
    CrossLineF() = default;
    CrossLineF(float x1, float y1, float x2, float y2) : start(x1, y1), end(x2, y2) {}
    CrossLineF(const CrossLineF &) = default;
    CrossLineF &operator=(const CrossLineF &) = default;
    virtual ~CrossLineF() = default;

    bool isNull() const { return startValue == 0 && endValue == 0 && start.isNull() && end.isNull(); }

    int32_t startValue = 0;
    int32_t endValue = 0;
    PointF start;
    PointF end;
};

} // namespace TkCore
