#pragma once
// Point lists: 16-bit integer points with a compact hex text form, double
// points with a decimal text form, and named polygons (regions) in the pixel
// space of a reference frame.

#include "toolkit/core/Geometry.h"
#include "toolkit/core/GeometryF.h"
#include "toolkit/core/List.h"
#include "toolkit/core/String.h"

#include <cstdint>

namespace TkCore
{

// Points of two unsigned 16-bit coordinates; values outside 0..65535 keep their low 16 bits.
class StaticPointList
{
public:
    StaticPointList() = default;
    explicit StaticPointList(int count);
    // Copies count points (4 bytes each); a null source gives points (0, 0).
    StaticPointList(int count, const void *source);
    StaticPointList(const StaticPointList &other);
    StaticPointList &operator=(const StaticPointList &other);
    virtual ~StaticPointList();

    int count() const { return m_count; }
    // Takes over a malloc'd array of 2 x count values.
    void setData(int count, unsigned short *points);
    void setPoint(int index, int x, int y);
    int x(int index) const;
    int y(int index) const;
    Point point(int index) const;
    // From a size with a zero side the list is emptied.
    void scale(const Size &from, const Size &to);
    // Four upper-case hex digits per coordinate, x then y; malloc'd, null when empty.
    char *toString() const;
    void fromString(const char *text);
    const unsigned short *data() const { return m_points; }

    bool operator==(const StaticPointList &other) const;
    bool operator!=(const StaticPointList &other) const { return !(*this == other); }

private:
    bool validIndex(int index) const { return m_points && index >= 0 && index < m_count; }

    int32_t m_count = 0;
    unsigned short *m_points = nullptr;
};

class StaticPointFList
{
public:
    StaticPointFList() = default;
    explicit StaticPointFList(int count);
    // Copies count points (16 bytes each); a null source gives points (0, 0).
    StaticPointFList(int count, const void *source);
    StaticPointFList(const StaticPointFList &other);
    StaticPointFList &operator=(const StaticPointFList &other);
    virtual ~StaticPointFList();

    int count() const { return m_count; }
    // Takes over a malloc'd array of 2 x count values.
    void setData(int count, double *points);
    void append(double x, double y);
    void append(const StaticPointFList &other);
    void setPoint(int index, double x, double y);
    double x(int index) const;
    double y(int index) const;
    PointF point(int index) const;
    // From a size with a zero side the list is emptied.
    void scale(const Size &from, const Size &to);
    // "%.6f" coordinates in the C locale, e.g. "10.000000,20.000000;30.500000,40.000000".
    String toString(char pointSeparator, char coordinateSeparator) const;
    // An empty list when any coordinate is not a number.
    void fromString(const String &text, char pointSeparator, char coordinateSeparator);
    const double *data() const { return m_points; }

    bool operator==(const StaticPointFList &other) const;
    bool operator!=(const StaticPointFList &other) const { return !(*this == other); }

private:
    bool validIndex(int index) const { return m_points && index >= 0 && index < m_count; }
    void release();

    int32_t m_count = 0;
    double *m_points = nullptr;
};

class PointList : public List<Point>
{
public:
    PointList() = default;
    ~PointList() override = default;
};

class Region
{
public:
    Region() = default;
    Region(const Region &) = default;
    Region &operator=(const Region &) = default;
    virtual ~Region() = default;

    void setName(const String &name) { m_name = name; }
    const String &name() const { return m_name; }
    const PointList &points() const { return m_points; }
    PointList &points() { return m_points; }
    void setPoints(const PointList &points) { m_points = points; }
    const Size &frameSize() const { return m_frameSize; }
    void setFrameSize(const Size &size) { m_frameSize = size; }

private:
    String m_name;
    PointList m_points;
    Size m_frameSize;
};

class RegionList : public List<Region>
{
public:
    RegionList() = default;
    ~RegionList() override = default;
};

} // namespace TkCore
