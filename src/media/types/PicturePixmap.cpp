#include "media/types/PicturePixmap.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace TkImage
{

namespace
{

size_t productOrZero(int64_t a, int64_t b)
{
    if (a <= 0 || b <= 0)
        return 0;
    return static_cast<size_t>(a) * static_cast<size_t>(b);
}

int32_t roundUpTo4(int32_t v)
{
    const int64_t r = (int64_t(v) + 3) / 4 * 4;
    return r > INT32_MAX ? v : static_cast<int32_t>(r);
}

} // namespace

PicturePixmap::PicturePixmap(const PixmapFormat &format, int32_t width, int32_t height)
    : m_format(format), m_size(width, height)
{
}

PicturePixmap::~PicturePixmap() = default;

int32_t PicturePixmap::planeCount() const
{
    return m_format.planeCount();
}

uint8_t *PicturePixmap::data()
{
    if (planeCount() <= 0)
        return nullptr;
    return planes()[0];
}

uint8_t *PicturePixmap::planeData(int plane)
{
    if (!isPlane(plane))
        return nullptr;
    return planes()[plane];
}

int32_t PicturePixmap::planeLineSize(int plane) const
{
    return m_format.planeLineSize(plane, m_size.width);
}

int32_t PicturePixmap::planeLineCount(int plane) const
{
    return m_format.planeLineCount(plane, m_size.height);
}

int32_t PicturePixmap::planeStride(int plane) const
{
    return planeLineSize(plane);
}

size_t PicturePixmap::planeSize(int plane) const
{
    return productOrZero(planeLineCount(plane), planeStride(plane));
}

int32_t PicturePixmap::stride(int plane) const
{
    if (!isPlane(plane))
        return 0;
    return strides()[plane];
}

size_t PicturePixmap::totalSize() const
{
    size_t total = 0;
    for (int i = 0; i < planeCount(); ++i)
        total += planeSize(i);
    return total;
}

bool PicturePixmap::isDirectlyRenderable() const
{
    return false;
}

bool PicturePixmap::reservedQuery() const
{
    return false;
}

PicturePixmapDefault *PicturePixmap::toDefault() const
{
    return new PicturePixmapDefault(*this);
}

PicturePixmapDefault::PicturePixmapDefault(const PixmapFormat &format, int32_t width, int32_t height)
    : PicturePixmap(format, width, height)
{
    allocate(false);
}

PicturePixmapDefault::PicturePixmapDefault(const PixmapFormat &format, int32_t width, int32_t height, bool align)
    : PicturePixmap(format, width, height)
{
    allocate(align);
}

PicturePixmapDefault::PicturePixmapDefault(const PixmapFormat &format, int32_t width, int32_t height,
                                           const uint8_t *bytes)
    : PicturePixmap(format, width, height)
{
    allocate(false);
    if (!bytes)
        return;
    size_t offset = 0;
    for (int i = 0; i < planeCount(); ++i) {
        const size_t n = planeSize(i);
        if (m_planes[i] && n)
            std::memcpy(m_planes[i], bytes + offset, n);
        offset += n;
    }
}

PicturePixmapDefault::PicturePixmapDefault(const PicturePixmap &source)
    : PicturePixmap(source.format(), source.width(), source.height())
{
    const int count = planeCount() < MaxPlanes ? planeCount() : MaxPlanes;
    for (int i = 0; i < count; ++i) {
        m_strides[i] = source.stride(i);
        const size_t n = planeSize(i);
        if (!n)
            continue;
        m_planes[i] = static_cast<uint8_t *>(std::malloc(n));
        const uint8_t *from = source.planeData(i);
        if (m_planes[i] && from)
            std::memcpy(m_planes[i], from, n);
    }
}

PicturePixmapDefault::~PicturePixmapDefault()
{
    for (int i = 0; i < MaxPlanes && i < planeCount(); ++i)
        std::free(m_planes[i]);
}

void PicturePixmapDefault::allocate(bool align)
{
    const int count = planeCount() < MaxPlanes ? planeCount() : MaxPlanes;
    for (int i = 0; i < count; ++i) {
        const int32_t lineSize = planeLineSize(i);
        m_strides[i] = align ? roundUpTo4(lineSize) : lineSize;
        const size_t n = planeSize(i);
        if (n)
            m_planes[i] = static_cast<uint8_t *>(std::malloc(n));
    }
}

int32_t PicturePixmapDefault::planeStride(int plane) const
{
    return stride(plane);
}

int32_t PicturePixmapDefault::stride(int plane) const
{
    if (!isPlane(plane) || plane >= MaxPlanes)
        return 0;
    return m_strides[plane];
}

PicturePixmapGrey::PicturePixmapGrey(int32_t width, int32_t height) : PicturePixmapGrey(width, height, width) {}

PicturePixmapGrey::PicturePixmapGrey(int32_t width, int32_t height, int32_t stride)
    : PicturePixmap(PixmapFormat(PixmapFormat::GRAY), width, height), m_stride(stride)
{
    const size_t n = productOrZero(height, stride);
    if (n)
        m_plane = new (std::nothrow) uint8_t[n];
}

PicturePixmapGrey::~PicturePixmapGrey()
{
    delete[] m_plane;
}

} // namespace TkImage
