#include "media/types/PixmapFormat.h"

#include <limits>

namespace TkImage
{

namespace
{

struct FormatRow {
    const char *name;
    int32_t family;
    int32_t planes;
    int32_t bytesPerPixel;
    bool alpha;
    int32_t subsampling;
    int32_t widthDivisor;
    int32_t heightDivisor;
};

const FormatRow unknownRow = {"?", PixmapFormat::FamilyNone, 0, 0, false, 0, 1, 1};

// Indexed by format value 1..14.
const FormatRow formatRows[] = {
    {"GRAY", PixmapFormat::FamilyGrey, 1, 1, false, 0, 1, 1},
    {"BGRA", PixmapFormat::FamilyRGB, 1, 4, true, 0, 1, 1},
    {"ARGB", PixmapFormat::FamilyRGB, 1, 4, true, 0, 1, 1},
    {"RGBA", PixmapFormat::FamilyRGB, 1, 4, true, 0, 1, 1},
    {"ABGR", PixmapFormat::FamilyRGB, 1, 4, true, 0, 1, 1},
    {"RGB24", PixmapFormat::FamilyRGB, 1, 3, false, 0, 1, 1},
    {"BGR24", PixmapFormat::FamilyRGB, 1, 3, false, 0, 1, 1},
    {"YUV420P", PixmapFormat::FamilyYUV, 3, 0, false, 3, 2, 2},
    {"YUV422P", PixmapFormat::FamilyYUV, 3, 0, false, 2, 2, 1},
    {"YUV444P", PixmapFormat::FamilyYUV, 3, 0, false, 1, 1, 1},
    {"YUVJ420", PixmapFormat::FamilyYUV, 3, 0, false, 3, 2, 2},
    {"YUVJ422", PixmapFormat::FamilyYUV, 3, 0, false, 2, 2, 1},
    {"YUVJ444", PixmapFormat::FamilyYUV, 3, 0, false, 1, 1, 1},
    {"NV12", PixmapFormat::FamilyYUV, 2, 0, false, 3, 1, 2},
};

const FormatRow &rowOf(int32_t format)
{
    if (format < PixmapFormat::GRAY || format > PixmapFormat::NV12)
        return unknownRow;
    return formatRows[format - 1];
}

int32_t clampToInt32(int64_t v)
{
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

int64_t half(int64_t v)
{
    return (v + 1) / 2;
}
int64_t roundUpToEven(int64_t v)
{
    return v + v % 2;
}

} // namespace

int32_t PixmapFormat::family() const
{
    return rowOf(m_value).family;
}
bool PixmapFormat::hasAlpha() const
{
    return rowOf(m_value).alpha;
}
int32_t PixmapFormat::subsampling() const
{
    return rowOf(m_value).subsampling;
}
int32_t PixmapFormat::chromaWidthDivisor() const
{
    return rowOf(m_value).widthDivisor;
}
int32_t PixmapFormat::chromaHeightDivisor() const
{
    return rowOf(m_value).heightDivisor;
}

int32_t PixmapFormat::planeCount(int32_t format)
{
    return rowOf(format).planes;
}
int32_t PixmapFormat::bytesPerPixel(int32_t format)
{
    return rowOf(format).bytesPerPixel;
}
const char *PixmapFormat::name(int32_t format)
{
    return rowOf(format).name;
}

int32_t PixmapFormat::planeLineSize(int32_t format, int plane, int32_t width)
{
    const FormatRow &row = rowOf(format);
    if (plane < 0 || plane >= row.planes)
        return 0;
    const int64_t w = width;
    switch (format) {
    case YUV420P:
    case YUVJ420:
    case YUV422P:
    case YUVJ422:
        return clampToInt32(plane == 0 ? w : half(w));
    case YUV444P:
    case YUVJ444:
    case NV12:
        return clampToInt32(w);
    default:
        return clampToInt32(w * row.bytesPerPixel);
    }
}

int32_t PixmapFormat::planeLineCount(int32_t format, int plane, int32_t height)
{
    const FormatRow &row = rowOf(format);
    const int64_t h = height;
    if (row.planes == 0)
        return height;
    if (plane < 0 || plane >= row.planes)
        return 0;
    switch (format) {
    case YUV420P:
    case YUVJ420:
    case NV12:
        return clampToInt32(plane == 0 ? roundUpToEven(h) : half(h));
    case YUV422P:
    case YUVJ422:
    case YUV444P:
    case YUVJ444:
        return clampToInt32(roundUpToEven(h));
    default:
        return height;
    }
}

} // namespace TkImage
