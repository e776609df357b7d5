#include "toolkit/core/GeometryF.h"

#include <cmath>

namespace TkCore
{

// Arithmetic in double, results stored back in single precision.

void PointF::translate(float dx, float dy)
{
    x = float(double(x) + dx);
    y = float(double(y) + dy);
}

bool PointF::equals(int px, int py) const
{
    return std::round(double(x)) == double(px) && std::round(double(y)) == double(py);
}

SizeF &SizeF::operator*=(float factor)
{
    width = float(double(width) * factor);
    height = float(double(height) * factor);
    return *this;
}

PointF RectF::center() const
{
    return PointF(float(double(width) * 0.5 + x), float(double(height) * 0.5 + y));
}

void RectF::moveCenter(const PointF &c)
{
    x = float(double(c.x) - double(width) * 0.5);
    y = float(double(c.y) - double(height) * 0.5);
}

void RectF::translateCenterTo(const PointF &c)
{
    x = float(double(x) - ((double(x) + double(width) * 0.5) - c.x));
    y = float(double(y) - ((double(y) + double(height) * 0.5) - c.y));
}

void RectF::translateX(float dx)
{
    x = float(double(x) + dx);
}

void RectF::translateY(float dy)
{
    y = float(double(y) + dy);
}

void RectF::translate(float dx, float dy)
{
    translateX(dx);
    translateY(dy);
}

void RectF::translate(const PointF &from, const PointF &to)
{
    x = float(double(x) + (double(to.x) - from.x));
    y = float(double(y) + (double(to.y) - from.y));
}

void RectF::translateBySize(float fx, float fy)
{
    x = float(double(x) + double(fx) * width);
    y = float(double(y) + double(fy) * height);
}

PointF RectF::pointAt(float fx, float fy) const
{
    return PointF(float(double(fx) * width + x), float(double(fy) * height + y));
}

void RectF::scaleCentered(float fx, float fy)
{
    const float w = float(double(fx) * width);
    const float h = float(double(fy) * height);
    x = float(double(x) + (double(width) - w) * 0.5);
    y = float(double(y) + (double(height) - h) * 0.5);
    width = w;
    height = h;
}

void RectF::scaleFrom(float ax, float ay, float fx, float fy)
{
    x = float(double(ax) - (double(width) - double(fx) * width) * 0.5);
    y = float(double(ay) - (double(height) - double(fy) * height) * 0.5);
    width = float(double(width) * fx);
    height = float(double(height) * fy);
}

void RectF::keepInside(float minX, float minY, float maxX, float maxY)
{
    if (double(x) + width > maxX)
        x = float(double(maxX) - width);
    if (double(y) + height > maxY)
        y = float(double(maxY) - height);
    if (x < minX)
        x = minX;
    if (y < minY)
        y = minY;
}

bool RectF::equals(int ox, int oy, int ow, int oh) const
{
    return std::round(double(x)) == double(ox) && std::round(double(y)) == double(oy) &&
           std::round(double(width)) == double(ow) && std::round(double(height)) == double(oh);
}

} // namespace TkCore
