#pragma once
// Integer sizes, points and rectangles of frames (origin top-left, y downwards).
// A rectangle covers columns x .. x + width - 1 and rows y .. y + height - 1.

#include <cstdint>

namespace TkCore
{

// Float to 32-bit integer conversions that never overflow: values outside the
// range clamp to it and NaN gives 0, so shapes read from devices stay defined.
namespace GeometryMath
{
int32_t toIntTrunc(double v);
int32_t toIntFloor(double v);
int32_t toIntCeil(double v);
// Half away from zero: 2.5 gives 3, -2.5 gives -3.
int32_t toIntRound(double v);
// Narrowing that saturates to +-infinity instead of leaving the float range.
float toFloat(double v);
// Sums and differences in 64 bits, wrapped back to 32 bits as the platform's
// int arithmetic would, without signed overflow.
inline int32_t add(int64_t a, int64_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)));
}
} // namespace GeometryMath

class Size
{
public:
    Size() = default;
    Size(int width, int height) : width(width), height(height) {}
    Size(const Size &) = default;
    Size &operator=(const Size &) = default;
    virtual ~Size() = default;

    void setSize(int w, int h)
    {
        width = w;
        height = h;
    }
    bool isNull() const { return width == 0 && height == 0; }
    bool isEqual(const Size &o) const { return width == o.width && height == o.height; }
    bool operator==(const Size &o) const { return isEqual(o); }
    bool operator!=(const Size &o) const { return !isEqual(o); }

    Size &operator*=(float factor);
    void scaleWidth(float factor);
    void scaleHeight(float factor);
    // Keeps the aspect ratio; a size with a zero side becomes 0x0.
    void scaleToFit(const Size &bounds);
    bool isDivisibleBy(int n) const;

    int32_t width = 0;
    int32_t height = 0;
};

class Point
{
public:
    Point() = default;
    Point(int x, int y) : x(x), y(y) {}
    Point(const Point &) = default;
    Point &operator=(const Point &) = default;
    virtual ~Point() = default;

    void setPoint(int px, int py)
    {
        x = px;
        y = py;
    }
    bool isNull() const { return x == 0 && y == 0; }
    bool equals(int px, int py) const { return x == px && y == py; }
    bool isEqual(const Point &o) const { return x == o.x && y == o.y; }
    bool operator==(const Point &o) const { return isEqual(o); }
    bool operator!=(const Point &o) const { return !isEqual(o); }
    double distanceTo(const Point &other) const;

    int32_t x = 0;
    int32_t y = 0;
};

class Rect
{
public:
    Rect() = default;
    Rect(int x, int y, int width, int height) : x(x), y(y), width(width), height(height) {}
    explicit Rect(const Size &size) : width(size.width), height(size.height) {}
    Rect(const Rect &) = default;
    Rect &operator=(const Rect &) = default;
    virtual ~Rect() = default;

    void setRect(int nx, int ny, int w, int h);
    void setRect(const Rect &r) { *this = r; }
    void setCoords(int x1, int y1, int x2, int y2);
    void moveTo(int nx, int ny)
    {
        x = nx;
        y = ny;
    }
    void moveTo(const Point &p) { moveTo(p.x, p.y); }
    void moveToDifference(const Point &a, const Point &b);
    void moveToOffset(const Point &p, int dx, int dy);
    void setSize(int w, int h)
    {
        width = w;
        height = h;
    }
    void setSize(const Size &s) { setSize(s.width, s.height); }

    int left() const { return x; }
    int top() const { return y; }
    int right() const { return GeometryMath::add(x, int64_t(width) - 1); }
    int bottom() const { return GeometryMath::add(y, int64_t(height) - 1); }
    Size size() const { return Size(width, height); }
    Point center() const;
    Point pointAt(int dx, int dy) const;

    void translate(int dx, int dy);
    void translateX(int dx);
    void translateY(int dy);
    void translateBySize(float fx, float fy);
    void translateCentered(int dx, int dy);
    void translateCentered(const Point &p) { translateCentered(p.x, p.y); }
    void moveInside(const Size &bounds);
    void restrictTo(int l, int t, int r, int b);
    void adjust(int dx, int dy, int dw, int dh);
    void grow(int dx, int dy);
    void include(int px, int py);
    void include(const Point &p) { include(p.x, p.y); }
    void unite(int ox, int oy, int ow, int oh);
    void unite(const Rect &o) { unite(o.x, o.y, o.width, o.height); }
    void resizeCentered(int w, int h);
    void scaleSize(float f) { scaleSize(f, f); }
    void scaleSize(float fx, float fy);
    void scaleCentered(float f) { scaleCentered(f, f); }
    void scaleCentered(float fx, float fy);
    // From a size with a zero side the rectangle collapses to an empty one.
    void scaleCentered(const Size &from, const Size &to);
    void scaleCenteredKeepAspect(const Size &from, const Size &to);
    Point edgePointToward(const Point &p) const;
    // A null rectangle when from has a zero side.
    static Rect mapped(const Size &from, const Rect &r, const Size &to);

    bool isNull() const { return width == 0 && height == 0; }
    bool equals(int ox, int oy, int ow, int oh) const { return x == ox && y == oy && width == ow && height == oh; }
    bool isEqual(const Rect &o) const { return equals(o.x, o.y, o.width, o.height); }
    bool operator==(const Rect &o) const { return isEqual(o); }
    bool operator!=(const Rect &o) const { return !isEqual(o); }
    bool contains(int px, int py) const;
    bool contains(const Point &p) const { return contains(p.x, p.y); }
    bool intersects(const Rect &o) const;

    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

} // namespace TkCore
