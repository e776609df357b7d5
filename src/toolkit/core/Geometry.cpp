#include "toolkit/core/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace TkCore
{

namespace GeometryMath
{

static int32_t clampToInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return INT32_MAX;
    if (v <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

int32_t toIntTrunc(double v)
{
    return clampToInt(std::trunc(v));
}
int32_t toIntFloor(double v)
{
    return clampToInt(std::floor(v));
}
int32_t toIntCeil(double v)
{
    return clampToInt(std::ceil(v));
}
int32_t toIntRound(double v)
{
    return clampToInt(std::round(v));
}

float toFloat(double v)
{
    if (v > double(std::numeric_limits<float>::max()))
        return std::numeric_limits<float>::infinity();
    if (v < -double(std::numeric_limits<float>::max()))
        return -std::numeric_limits<float>::infinity();
    return float(v);
}

} // namespace GeometryMath

using GeometryMath::add;
using GeometryMath::toIntTrunc;

// Edge-point angles, kept as the literal values the overlays were tuned with.
static constexpr double TwoPi = 6.2831853;
static constexpr double Pi = 3.14159265;
static constexpr double HalfPi = 1.570796325;
static constexpr double ThreeHalfPi = 4.7123889750000005;
static constexpr double Angle45 = 0.7853981625;
static constexpr double Angle135 = 2.3561944875000003;
static constexpr double Angle225 = 3.9269908125;
static constexpr double Angle315 = 5.4977871375000005;

// ---- Size

Size &Size::operator*=(float factor)
{
    scaleWidth(factor);
    scaleHeight(factor);
    return *this;
}

void Size::scaleWidth(float factor)
{
    width = toIntTrunc(double(width) * double(factor));
}

void Size::scaleHeight(float factor)
{
    height = toIntTrunc(double(height) * double(factor));
}

void Size::scaleToFit(const Size &bounds)
{
    if (width == 0 || height == 0) {
        setSize(0, 0);
        return;
    }
    double rh = double(bounds.height) / double(height);
    double rw = double(bounds.width) / double(width);
    double f = (rh > rw) ? rw : rh;
    width = GeometryMath::toIntFloor(double(width) * f);
    height = GeometryMath::toIntFloor(double(height) * f);
}

bool Size::isDivisibleBy(int n) const
{
    if (n == 0 || n == -1)
        return n == -1;
    return width % n == 0 && height % n == 0;
}

// ---- Point

double Point::distanceTo(const Point &other) const
{
    // Squares summed in 32 bits (wrapping), as the stored distances were computed.
    int32_t dx = add(x, -int64_t(other.x));
    int32_t dy = add(y, -int64_t(other.y));
    uint32_t sum = uint32_t(int64_t(dx) * dx) + uint32_t(int64_t(dy) * dy);
    return std::sqrt(double(static_cast<int32_t>(sum)));
}

// ---- Rect

void Rect::setRect(int nx, int ny, int w, int h)
{
    x = nx;
    y = ny;
    width = w;
    height = h;
}

void Rect::setCoords(int x1, int y1, int x2, int y2)
{
    x = std::min(x1, x2);
    width = add(int64_t(std::max(x1, x2)) - x, 1);
    y = std::min(y1, y2);
    height = add(int64_t(std::max(y1, y2)) - y, 1);
}

void Rect::moveToDifference(const Point &a, const Point &b)
{
    x = add(a.x, -int64_t(b.x));
    y = add(a.y, -int64_t(b.y));
}

void Rect::moveToOffset(const Point &p, int dx, int dy)
{
    x = add(p.x, -int64_t(dx));
    y = add(p.y, -int64_t(dy));
}

Point Rect::center() const
{
    return Point(add(x, width / 2), add(y, height / 2));
}

Point Rect::pointAt(int dx, int dy) const
{
    return Point(add(x, dx), add(y, dy));
}

void Rect::translate(int dx, int dy)
{
    translateX(dx);
    translateY(dy);
}

void Rect::translateX(int dx)
{
    x = add(x, dx);
}

void Rect::translateY(int dy)
{
    y = add(y, dy);
}

void Rect::translateBySize(float fx, float fy)
{
    x = add(x, toIntTrunc(double(width) * double(fx)));
    y = add(y, toIntTrunc(double(height) * double(fy)));
}

void Rect::translateCentered(int dx, int dy)
{
    x = add(x, int64_t(dx) - width / 2);
    y = add(y, int64_t(dy) - height / 2);
}

void Rect::moveInside(const Size &bounds)
{
    if (width > bounds.width || height > bounds.height)
        return;
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    if (int64_t(x) + width > bounds.width)
        x = add(bounds.width, -int64_t(width));
    if (int64_t(y) + height > bounds.height)
        y = add(bounds.height, -int64_t(height));
}

void Rect::restrictTo(int l, int t, int r, int b)
{
    x = std::max(x, l);
    y = std::max(y, t);
    width = int32_t(std::min<int64_t>(width, int64_t(r) - x + 1));
    height = int32_t(std::min<int64_t>(height, int64_t(b) - y + 1));
}

void Rect::adjust(int dx, int dy, int dw, int dh)
{
    x = add(x, dx);
    y = add(y, dy);
    width = add(width, dw);
    height = add(height, dh);
}

void Rect::grow(int dx, int dy)
{
    x = add(x, -int64_t(dx));
    y = add(y, -int64_t(dy));
    width = add(width, 2 * int64_t(dx));
    height = add(height, 2 * int64_t(dy));
}

void Rect::include(int px, int py)
{
    if (px < x) {
        width = add(width, int64_t(x) - px);
        x = px;
    } else if (int64_t(px) >= int64_t(x) + width) {
        width = add(int64_t(px) - x, 1);
    }
    if (py < y) {
        height = add(height, int64_t(y) - py);
        y = py;
    } else if (int64_t(py) >= int64_t(y) + height) {
        height = add(int64_t(py) - y, 1);
    }
}

void Rect::unite(int ox, int oy, int ow, int oh)
{
    include(ox, oy);
    include(add(ox, int64_t(ow) - 1), add(oy, int64_t(oh) - 1));
}

void Rect::resizeCentered(int w, int h)
{
    x = add(x, (int64_t(width) - w) / 2);
    y = add(y, (int64_t(height) - h) / 2);
    width = w;
    height = h;
}

void Rect::scaleSize(float fx, float fy)
{
    width = toIntTrunc(double(width) * double(fx));
    height = toIntTrunc(double(height) * double(fy));
}

void Rect::scaleCentered(float fx, float fy)
{
    int32_t w = toIntTrunc(double(width) * double(fx));
    int32_t h = toIntTrunc(double(height) * double(fy));
    resizeCentered(w, h);
}

void Rect::scaleCentered(const Size &from, const Size &to)
{
    float fx = from.width != 0 ? float(to.width) / float(from.width) : 0.0f;
    float fy = from.height != 0 ? float(to.height) / float(from.height) : 0.0f;
    scaleCentered(fx, fy);
}

void Rect::scaleCenteredKeepAspect(const Size &from, const Size &to)
{
    float f = 0.0f;
    if (from.width != 0 && from.height != 0)
        f = std::min(float(to.height) / float(from.height), float(to.width) / float(from.width));
    scaleCentered(f, f);
}

Point Rect::edgePointToward(const Point &p) const
{
    const int hw = width / 2;
    const int hh = height / 2;
    const double dx = double(p.x) - hw;
    const double dy = double(hh) - p.y;
    // At the centre there is no direction: the centre itself is the answer.
    if (dx == 0 && dy == 0)
        return Point(hw, hh);
    const double len = std::sqrt(dx * dx + dy * dy);
    double a;
    if (dx > 0) {
        a = std::atan(dy / dx);
        if (dy < 0)
            a += TwoPi;
    } else if (dx < 0) {
        a = std::atan(dy / dx) + Pi;
    } else {
        a = dy > 0 ? HalfPi : ThreeHalfPi;
    }
    int ex, ey;
    if (a > Angle315 || a <= Angle45) {
        ex = hw - 1;
        ey = GeometryMath::toIntFloor(len * std::fabs(hw / dx) * std::sin(a));
    } else if (a <= Angle135) {
        ex = GeometryMath::toIntFloor(len * std::fabs(hh / dy) * std::cos(a));
        ey = hh - 1;
    } else if (a <= Angle225) {
        ex = 1 - hw;
        ey = GeometryMath::toIntFloor(len * std::fabs(hw / dx) * std::sin(a));
    } else {
        ex = GeometryMath::toIntFloor(len * std::fabs(hh / dy) * std::cos(a));
        ey = 1 - hh;
    }
    return Point(add(hw, ex), add(hh, -int64_t(ey)));
}

Rect Rect::mapped(const Size &from, const Rect &r, const Size &to)
{
    if (from.width == 0 || from.height == 0)
        return Rect();
    const float sx = float(to.width) / float(from.width);
    const float sy = float(to.height) / float(from.height);
    auto scaled = [](int v, float s) { return GeometryMath::toIntRound(double(float(double(v) * double(s)))); };
    return Rect(scaled(r.x, sx), scaled(r.y, sy), scaled(r.width, sx), scaled(r.height, sy));
}

bool Rect::contains(int px, int py) const
{
    return x <= px && int64_t(px) < int64_t(x) + width && y <= py && int64_t(py) < int64_t(y) + height;
}

bool Rect::intersects(const Rect &o) const
{
    return int64_t(y) + height - 1 >= o.y && int64_t(o.y) + o.height - 1 >= y && int64_t(x) + width - 1 >= o.x &&
           int64_t(o.x) + o.width - 1 >= x;
}

} // namespace TkCore
