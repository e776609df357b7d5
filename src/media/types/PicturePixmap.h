#pragma once
// Decoded pictures: a pixel format, a size and up to four planes of bytes,
// each addressed line by line with its own stride. Producers subclass the
// base to expose memory they manage themselves.

#include "media/types/PixmapFormat.h"
#include "toolkit/core/Geometry.h"

#include <cstddef>
#include <cstdint>

namespace TkImage
{

class PicturePixmapDefault;

class PicturePixmap
{
public:
    PicturePixmap(const PixmapFormat &format, int32_t width, int32_t height);
    PicturePixmap(const PicturePixmap &) = delete;
    PicturePixmap &operator=(const PicturePixmap &) = delete;
    virtual ~PicturePixmap();

    virtual int32_t planeCount() const;
    virtual const uint8_t *const *planes() const = 0;
    virtual uint8_t **planes() = 0;
    // First plane; null without planes.
    virtual uint8_t *data();
    // Null when plane is not below the plane count.
    virtual uint8_t *planeData(int plane);
    virtual int32_t planeLineSize(int plane) const;
    virtual int32_t planeLineCount(int plane) const;
    // Line step that sizes are computed from.
    virtual int32_t planeStride(int plane) const;
    // planeLineCount x planeStride; 0 for a negative product.
    virtual size_t planeSize(int plane) const;
    virtual const int32_t *strides() const = 0;
    // Line step used for addressing; 0 when plane is not below the plane count.
    virtual int32_t stride(int plane) const;
    virtual size_t totalSize() const;
    virtual bool isDirectlyRenderable() const;
    virtual bool reservedQuery() const;

    const PixmapFormat &format() const { return m_format; }
    const TkCore::Size &size() const { return m_size; }
    int32_t width() const { return m_size.width; }
    int32_t height() const { return m_size.height; }
    int32_t bytesPerPixel() const { return m_format.bytesPerPixel(); }
    int32_t firstPlaneStride() const { return planeStride(0); }
    const uint8_t *planeData(int plane) const { return const_cast<PicturePixmap *>(this)->planeData(plane); }

    // A copy in planes of its own; the caller deletes it.
    PicturePixmapDefault *toDefault() const;

protected:
    bool isPlane(int plane) const { return plane >= 0 && plane < planeCount(); }

    PixmapFormat m_format;
    TkCore::Size m_size;
};

// Owns up to four malloc'd planes; a plane whose allocation failed is null.
class PicturePixmapDefault : public PicturePixmap
{
public:
    static constexpr int MaxPlanes = 4;

    PicturePixmapDefault(const PixmapFormat &format, int32_t width, int32_t height);
    // With align, every stride is rounded up to a multiple of 4.
    PicturePixmapDefault(const PixmapFormat &format, int32_t width, int32_t height, bool align);
    // Planes filled one after the other from bytes, which must hold totalSize() bytes.
    PicturePixmapDefault(const PixmapFormat &format, int32_t width, int32_t height, const uint8_t *bytes);
    explicit PicturePixmapDefault(const PicturePixmap &source);
    ~PicturePixmapDefault() override;

    const uint8_t *const *planes() const override { return m_planes; }
    uint8_t **planes() override { return m_planes; }
    uint8_t *data() override { return m_planes[0]; }
    int32_t planeStride(int plane) const override;
    const int32_t *strides() const override { return m_strides; }
    int32_t stride(int plane) const override;

private:
    void allocate(bool align);

    uint8_t *m_planes[MaxPlanes] = {};
    int32_t m_strides[MaxPlanes] = {};
};

// "GRAY" picture in one byte array of height x stride bytes.
class PicturePixmapGrey : public PicturePixmap
{
public:
    PicturePixmapGrey(int32_t width, int32_t height);
    PicturePixmapGrey(int32_t width, int32_t height, int32_t stride);
    ~PicturePixmapGrey() override;

    const uint8_t *const *planes() const override { return &m_plane; }
    uint8_t **planes() override { return &m_plane; }
    uint8_t *data() override { return m_plane; }
    const int32_t *strides() const override { return &m_stride; }

private:
    uint8_t *m_plane = nullptr;
    int32_t m_stride = 0;
};

} // namespace TkImage
