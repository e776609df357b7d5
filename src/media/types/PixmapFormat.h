#pragma once
// Pixel formats of decoded pictures and the layout of their planes.

#include <cstdint>

namespace TkImage
{

class PixmapFormat
{
public:
    enum Value : int32_t {
        None = 0,
        GRAY = 1,
        BGRA = 2,
        ARGB = 3,
        RGBA = 4,
        ABGR = 5,
        RGB24 = 6,
        BGR24 = 7,
        YUV420P = 8,
        YUV422P = 9,
        YUV444P = 10,
        YUVJ420 = 11,
        YUVJ422 = 12,
        YUVJ444 = 13,
        NV12 = 14,
    };
    enum Family : int32_t { FamilyNone = 0, FamilyGrey = 1, FamilyRGB = 2, FamilyYUV = 3 };

    PixmapFormat() {}
    PixmapFormat(int32_t value) : m_value(value) {}
    PixmapFormat(const PixmapFormat &) = default;
    virtual ~PixmapFormat() = default;

    PixmapFormat &operator=(const PixmapFormat &) = default;
    bool operator==(const PixmapFormat &other) const { return m_value == other.m_value; }
    bool operator!=(const PixmapFormat &other) const { return m_value != other.m_value; }

    int32_t value() const { return m_value; }
    bool isNull() const { return m_value == None; }

    int32_t family() const;
    bool isGrey() const { return family() == FamilyGrey; }
    bool isRGB() const { return family() == FamilyRGB; }
    bool isYUV() const { return family() == FamilyYUV; }
    bool hasAlpha() const;
    // Codes of decoded frames: 0 none, 1 4:4:4, 2 4:2:2, 3 4:2:0.
    int32_t subsampling() const;
    int32_t chromaWidthDivisor() const;
    int32_t chromaHeightDivisor() const;

    int32_t planeCount() const { return planeCount(m_value); }
    int32_t bytesPerPixel() const { return bytesPerPixel(m_value); }
    const char *name() const { return name(m_value); }
    // Bytes of visible data in one line of a plane, and the number of lines.
    int32_t planeLineSize(int plane, int32_t width) const { return planeLineSize(m_value, plane, width); }
    int32_t planeLineCount(int plane, int32_t height) const { return planeLineCount(m_value, plane, height); }

    static int32_t planeCount(int32_t format);
    static int32_t bytesPerPixel(int32_t format);
    static const char *name(int32_t format);
    static int32_t planeLineSize(int32_t format, int plane, int32_t width);
    static int32_t planeLineCount(int32_t format, int plane, int32_t height);

private:
    int32_t m_value = None;
};

} // namespace TkImage
