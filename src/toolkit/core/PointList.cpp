#include "toolkit/core/PointList.h"

#include "toolkit/core/Hex.h"
#include "toolkit/core/StringList.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace TkCore
{

namespace
{

template <typename T> T *allocPoints(int count, const void *source)
{
    if (count <= 0)
        return nullptr;
    const size_t bytes = size_t(count) * 2 * sizeof(T);
    T *points = static_cast<T *>(source ? std::malloc(bytes) : std::calloc(size_t(count) * 2, sizeof(T)));
    if (points && source)
        std::memcpy(points, source, bytes);
    return points;
}

// Scales one coordinate by to / from in integer arithmetic (truncated), kept in 16 bits.
unsigned short scaled16(unsigned short v, int to, int from)
{
    return static_cast<unsigned short>(int64_t(v) * to / from);
}

} // namespace

// ---- StaticPointList

StaticPointList::StaticPointList(int count)
    : m_count(count > 0 ? count : 0), m_points(allocPoints<unsigned short>(count, nullptr))
{
}

StaticPointList::StaticPointList(int count, const void *source)
    : m_count(count > 0 ? count : 0), m_points(allocPoints<unsigned short>(count, source))
{
}

StaticPointList::StaticPointList(const StaticPointList &other)
    : m_count(other.m_count), m_points(allocPoints<unsigned short>(other.m_points ? other.m_count : 0, other.m_points))
{
    if (!m_points)
        m_count = 0;
}

StaticPointList &StaticPointList::operator=(const StaticPointList &other)
{
    if (this != &other) {
        unsigned short *copy = allocPoints<unsigned short>(other.m_points ? other.m_count : 0, other.m_points);
        std::free(m_points);
        m_points = copy;
        m_count = copy ? other.m_count : 0;
    }
    return *this;
}

StaticPointList::~StaticPointList()
{
    std::free(m_points);
}

void StaticPointList::setData(int count, unsigned short *points)
{
    if (points == m_points)
        return;
    std::free(m_points);
    m_points = points;
    m_count = points && count > 0 ? count : 0;
}

void StaticPointList::setPoint(int index, int x, int y)
{
    if (!validIndex(index))
        return;
    m_points[2 * index] = static_cast<unsigned short>(x);
    m_points[2 * index + 1] = static_cast<unsigned short>(y);
}

int StaticPointList::x(int index) const
{
    return validIndex(index) ? m_points[2 * index] : 0;
}

int StaticPointList::y(int index) const
{
    return validIndex(index) ? m_points[2 * index + 1] : 0;
}

Point StaticPointList::point(int index) const
{
    return Point(x(index), y(index));
}

void StaticPointList::scale(const Size &from, const Size &to)
{
    if (from.width == 0 || from.height == 0) {
        setData(0, nullptr);
        return;
    }
    for (int i = 0; i < m_count; ++i) {
        m_points[2 * i] = scaled16(m_points[2 * i], to.width, from.width);
        m_points[2 * i + 1] = scaled16(m_points[2 * i + 1], to.height, from.height);
    }
}

char *StaticPointList::toString() const
{
    if (!m_points || m_count <= 0)
        return nullptr;
    return hexEncodeWords(m_points, unsigned(m_count) * 2);
}

void StaticPointList::fromString(const char *text)
{
    if (!text) {
        setData(0, nullptr);
        return;
    }
    int16_t *values = nullptr;
    const unsigned n = hexDecodeWords(text, unsigned(std::strlen(text)), &values);
    if (n / 2 == 0) {
        std::free(values);
        setData(0, nullptr);
        return;
    }
    setData(int(n / 2), reinterpret_cast<unsigned short *>(values));
}

bool StaticPointList::operator==(const StaticPointList &other) const
{
    if (m_count != other.m_count)
        return false;
    if (m_count <= 0 || (!m_points && !other.m_points))
        return true;
    if (!m_points || !other.m_points)
        return false;
    return std::memcmp(m_points, other.m_points, size_t(m_count) * 4) == 0;
}

// ---- StaticPointFList

StaticPointFList::StaticPointFList(int count)
    : m_count(count > 0 ? count : 0), m_points(allocPoints<double>(count, nullptr))
{
}

StaticPointFList::StaticPointFList(int count, const void *source)
    : m_count(count > 0 ? count : 0), m_points(allocPoints<double>(count, source))
{
}

StaticPointFList::StaticPointFList(const StaticPointFList &other)
    : m_count(other.m_count), m_points(allocPoints<double>(other.m_points ? other.m_count : 0, other.m_points))
{
    if (!m_points)
        m_count = 0;
}

StaticPointFList &StaticPointFList::operator=(const StaticPointFList &other)
{
    if (this != &other) {
        double *copy = allocPoints<double>(other.m_points ? other.m_count : 0, other.m_points);
        std::free(m_points);
        m_points = copy;
        m_count = copy ? other.m_count : 0;
    }
    return *this;
}

StaticPointFList::~StaticPointFList()
{
    std::free(m_points);
}

void StaticPointFList::release()
{
    std::free(m_points);
    m_points = nullptr;
    m_count = 0;
}

void StaticPointFList::setData(int count, double *points)
{
    if (points == m_points)
        return;
    std::free(m_points);
    m_points = points;
    m_count = points && count > 0 ? count : 0;
}

void StaticPointFList::append(double px, double py)
{
    double *grown = static_cast<double *>(std::realloc(m_points, (size_t(m_count) + 1) * 2 * sizeof(double)));
    if (!grown)
        return;
    m_points = grown;
    m_points[2 * m_count] = px;
    m_points[2 * m_count + 1] = py;
    ++m_count;
}

void StaticPointFList::append(const StaticPointFList &other)
{
    if (other.m_count <= 0 || !other.m_points)
        return;
    // Appending a list to itself reads the values before they move.
    const StaticPointFList copy(other);
    const size_t total = size_t(m_count) + size_t(copy.m_count);
    double *grown = static_cast<double *>(std::realloc(m_points, total * 2 * sizeof(double)));
    if (!grown)
        return;
    m_points = grown;
    std::memcpy(m_points + 2 * size_t(m_count), copy.m_points, size_t(copy.m_count) * 2 * sizeof(double));
    m_count = int32_t(total);
}

void StaticPointFList::setPoint(int index, double px, double py)
{
    if (!validIndex(index))
        return;
    m_points[2 * index] = px;
    m_points[2 * index + 1] = py;
}

double StaticPointFList::x(int index) const
{
    return validIndex(index) ? m_points[2 * index] : 0.0;
}

double StaticPointFList::y(int index) const
{
    return validIndex(index) ? m_points[2 * index + 1] : 0.0;
}

PointF StaticPointFList::point(int index) const
{
    return PointF(GeometryMath::toFloat(x(index)), GeometryMath::toFloat(y(index)));
}

void StaticPointFList::scale(const Size &from, const Size &to)
{
    if (from.width == 0 || from.height == 0) {
        release();
        return;
    }
    const double sx = double(to.width) / double(from.width);
    const double sy = double(to.height) / double(from.height);
    for (int i = 0; i < m_count; ++i) {
        m_points[2 * i] *= sx;
        m_points[2 * i + 1] *= sy;
    }
}

String StaticPointFList::toString(char pointSeparator, char coordinateSeparator) const
{
    String text;
    // Fixed notation of the largest doubles takes 309 digits before the point.
    char buffer[2 * 330];
    for (int i = 0; i < m_count && m_points; ++i) {
        if (!text.isEmpty())
            text.append(pointSeparator);
        char *end = buffer + sizeof buffer - 1;
        auto r = std::to_chars(buffer, end, m_points[2 * i], std::chars_format::fixed, 6);
        *r.ptr++ = coordinateSeparator;
        r = std::to_chars(r.ptr, end, m_points[2 * i + 1], std::chars_format::fixed, 6);
        *r.ptr = '\0';
        text.append(buffer);
    }
    return text;
}

void StaticPointFList::fromString(const String &text, char pointSeparator, char coordinateSeparator)
{
    release();
    const StringList fields = text.split(pointSeparator);
    const int n = int(fields.size());
    if (n == 0)
        return;
    double *points = static_cast<double *>(std::calloc(size_t(n) * 2, sizeof(double)));
    if (!points)
        return;
    for (int i = 0; i < n; ++i) {
        const StringList coordinates = fields.at(i).split(coordinateSeparator);
        if (coordinates.size() != 2)
            continue;
        bool okX = false, okY = false;
        const double px = coordinates.at(0).toDoublePlain(&okX);
        const double py = coordinates.at(1).toDoublePlain(&okY);
        if (!okX || !okY) {
            std::free(points);
            return;
        }
        points[2 * i] = px;
        points[2 * i + 1] = py;
    }
    setData(n, points);
}

bool StaticPointFList::operator==(const StaticPointFList &other) const
{
    if (m_count != other.m_count)
        return false;
    if (m_count <= 0)
        return true;
    if (!m_points || !other.m_points)
        return false;
    return std::memcmp(m_points, other.m_points, size_t(m_count) * 2 * sizeof(double)) == 0;
}

} // namespace TkCore
