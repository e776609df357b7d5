#include "media/types/PictureOperations.h"

#include "toolkit/core/Log.h"
#include "toolkit/core/TextFunctions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace TkImage
{

namespace
{

void putByte(PicturePixmap &picture, int plane, int64_t offset, int value)
{
    uint8_t *p = picture.planeData(plane);
    if (p && offset >= 0)
        p[offset] = uint8_t(value);
}

// The clipped span [first, last) of start + length inside 0..limit.
bool clip(int start, int length, int limit, int *first, int *last)
{
    const int64_t a = std::max<int64_t>(start, 0);
    const int64_t b = std::min<int64_t>(limit, int64_t(start) + length);
    *first = int(a);
    *last = int(b);
    return a < b;
}

bool validPlanes(const PicturePixmap &picture)
{
    for (int i = 0; i < picture.planeCount(); ++i) {
        if (!picture.planeData(i))
            return false;
    }
    return picture.planeCount() > 0;
}

} // namespace

void setPixel(PicturePixmap &picture, int x, int y, const Color &color)
{
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
        return;
    const int64_t s0 = picture.stride(0);
    const int64_t s1 = picture.stride(1);
    const int64_t s2 = picture.stride(2);
    switch (picture.format().value()) {
    case PixmapFormat::GRAY:
        putByte(picture, 0, x + y * s0, color.y());
        break;
    case PixmapFormat::BGRA:
    case PixmapFormat::ARGB:
    case PixmapFormat::RGBA:
    case PixmapFormat::ABGR: {
        uint8_t *p = picture.planeData(0);
        if (!p)
            return;
        p += int64_t(x) * 4 + y * s0;
        const int v = picture.format().value();
        const uint8_t r = uint8_t(color.r()), g = uint8_t(color.g()), b = uint8_t(color.b());
        const uint8_t bytes[4][4] = {{b, g, r, 0}, {0, r, g, b}, {r, g, b, 0}, {0, b, g, r}};
        std::memcpy(p, bytes[v - PixmapFormat::BGRA], 4);
        break;
    }
    case PixmapFormat::YUV420P:
    case PixmapFormat::YUVJ420:
        putByte(picture, 0, x + y * s0, color.y());
        putByte(picture, 1, x / 2 + (y / 2) * s1, color.u());
        putByte(picture, 2, x / 2 + (y / 2) * s2, color.v());
        break;
    case PixmapFormat::YUV422P:
    case PixmapFormat::YUVJ422:
        putByte(picture, 0, x + y * s0, color.y());
        putByte(picture, 1, x / 2 + y * s1, color.u());
        putByte(picture, 2, x / 2 + y * s2, color.v());
        break;
    case PixmapFormat::YUV444P:
    case PixmapFormat::YUVJ444:
        putByte(picture, 0, x + y * s0, color.y());
        putByte(picture, 1, x + y * s1, color.u());
        putByte(picture, 2, x + y * s2, color.v());
        break;
    case PixmapFormat::NV12:
        putByte(picture, 0, x + y * s0, color.y());
        putByte(picture, 1, 2 * (x / 2) + (y / 2) * s1, color.u());
        putByte(picture, 1, 2 * (x / 2) + (y / 2) * s1 + 1, color.v());
        break;
    default:
        break;
    }
}

void fillRect(PicturePixmap &picture, int x, int y, int width, int height, const Color &color)
{
    int r0, r1, c0, c1;
    if (!clip(y, height, picture.height(), &r0, &r1) || !clip(x, width, picture.width(), &c0, &c1))
        return;
    for (int r = r0; r < r1; ++r) {
        for (int c = c0; c < c1; ++c)
            setPixel(picture, c, r, color);
    }
}

void fillRect(PicturePixmap &picture, const TkCore::Rect &rect, const Color &color)
{
    fillRect(picture, rect.x, rect.y, rect.width, rect.height, color);
}

void drawRect(PicturePixmap &picture, int x, int y, int width, int height, const Color &color)
{
    int r0, r1, c0, c1;
    if (!clip(y, height, picture.height(), &r0, &r1) || !clip(x, width, picture.width(), &c0, &c1))
        return;
    for (int r = r0; r < r1; ++r) {
        if (r == r0 || r == r1 - 1) {
            for (int c = c0; c < c1; ++c)
                setPixel(picture, c, r, color);
        } else {
            setPixel(picture, c0, r, color);
            setPixel(picture, c1 - 1, r, color);
        }
    }
}

void drawRect(PicturePixmap &picture, const TkCore::Rect &rect, const Color &color)
{
    drawRect(picture, rect.x, rect.y, rect.width, rect.height, color);
}

void drawHorizontalLine(PicturePixmap &picture, int y, int x1, int x2, const Color &color)
{
    for (int64_t x = x1; x <= x2; ++x)
        setPixel(picture, int(x), y, color);
}

void drawVerticalLine(PicturePixmap &picture, int x, int y1, int y2, const Color &color)
{
    for (int64_t y = y1; y <= y2; ++y)
        setPixel(picture, x, int(y), color);
}

void fill(PicturePixmap &picture, uint8_t byte)
{
    for (int i = 0; i < picture.planeCount(); ++i) {
        uint8_t *p = picture.planeData(i);
        if (p)
            std::memset(p, byte, picture.planeSize(i));
    }
}

PicturePixmapDefault *crop(const PicturePixmap &picture, const TkCore::Rect &rect)
{
    // Clipped to the picture: a rectangle reaching outside must not read outside.
    int x0, x1, y0, y1;
    if (!validPlanes(picture) || !clip(rect.x, rect.width, picture.width(), &x0, &x1) ||
        !clip(rect.y, rect.height, picture.height(), &y0, &y1))
        return nullptr;
    const int w = x1 - x0;
    const int h = y1 - y0;
    const PixmapFormat &format = picture.format();
    auto *out = new PicturePixmapDefault(format, w, h);
    if (!validPlanes(*out)) {
        delete out;
        return nullptr;
    }
    fill(*out, 0);
    const bool yuv = format.isYUV();
    const int dx = format.chromaWidthDivisor();
    const int dy = format.chromaHeightDivisor();
    for (int i = 0; i < format.planeCount(); ++i) {
        const int64_t b = picture.stride(i);
        const int64_t n = out->stride(i);
        const uint8_t *from = picture.planeData(i);
        uint8_t *to = out->planeData(i);
        for (int j = 0; j < h; ++j) {
            if (i > 0 && yuv) {
                int64_t column = x0 / dx;
                // Interleaved chroma starts on a U byte, or U and V would swap.
                if (format.value() == PixmapFormat::NV12)
                    column = (x0 / 2) * 2;
                std::memcpy(to + (j / dy) * n, from + column + ((y0 + j) / dy) * b, size_t(n));
            } else {
                const int64_t p = yuv ? 1 : format.bytesPerPixel();
                std::memcpy(to + j * n, from + x0 * p + (y0 + j) * b, size_t(n));
            }
        }
    }
    return out;
}

PicturePixmapDefault *scaled(const PicturePixmap &picture, int factor)
{
    if (factor < 1 || !validPlanes(picture))
        return nullptr;
    const int64_t w = int64_t(picture.width()) * factor;
    const int64_t h = int64_t(picture.height()) * factor;
    if (w <= 0 || h <= 0 || w > INT32_MAX / 4 || h > INT32_MAX / 4)
        return nullptr;
    auto *out = new PicturePixmapDefault(picture.format(), int32_t(w), int32_t(h));
    if (!validPlanes(*out)) {
        delete out;
        return nullptr;
    }
    for (int i = 0; i < picture.planeCount(); ++i) {
        const int32_t e = picture.stride(i);
        const int32_t f = picture.planeLineCount(i);
        const int32_t n = out->stride(i);
        const int32_t m = out->planeLineCount(i);
        if (e <= 0 || f <= 0 || n <= 0 || m <= 0)
            continue;
        const float lineRatio = float(f) / float(m);
        const float byteRatio = float(e) / float(n);
        const uint8_t *from = picture.planeData(i);
        uint8_t *to = out->planeData(i);
        for (int32_t j = 0; j < m; ++j) {
            const int64_t line = std::min<int64_t>(int64_t(float(j) * lineRatio), f - 1);
            const uint8_t *src = from + line * e;
            uint8_t *dst = to + int64_t(j) * n;
            for (int32_t q = 0; q < n; ++q)
                dst[q] = src[std::min<int64_t>(int64_t(float(q) * byteRatio), e - 1)];
        }
    }
    return out;
}

PicturePixmapDefault *cropScaled(const PicturePixmap &picture, const TkCore::Rect &rect, int factor)
{
    PicturePixmapDefault *part = crop(picture, rect);
    if (!part)
        return nullptr;
    PicturePixmapDefault *out = scaled(*part, factor);
    delete part;
    return out;
}

uint8_t **toSeparatePlanes(const PicturePixmap &picture)
{
    const int w = picture.width();
    const int h = picture.height();
    if (picture.format().value() != PixmapFormat::NV12 || w <= 0 || h <= 0 || picture.stride(0) != w ||
        picture.stride(1) != w || !validPlanes(picture))
        return nullptr;
    const size_t luma = size_t(w) * size_t(h);
    const size_t chroma = luma / 4;
    auto **planes = new uint8_t *[3];
    planes[0] = new uint8_t[luma];
    planes[1] = new uint8_t[chroma];
    planes[2] = new uint8_t[chroma];
    std::memcpy(planes[0], picture.planeData(0), luma);
    const uint8_t *uv = picture.planeData(1);
    for (size_t i = 0; i < chroma; ++i) {
        planes[1][i] = uv[2 * i];
        planes[2][i] = uv[2 * i + 1];
    }
    return planes;
}

void dump(const PicturePixmap &picture, const char *path)
{
    FILE *file = nullptr;
    if (path && (TkCore::fopenWide(&file, path, "w") != 0 || !file)) {
        TkCore::logError("Unable to open picture dump file %s", path);
        return;
    }
    auto out = [file](const std::string &line) {
        if (file) {
            std::fputs(line.c_str(), file);
            std::fputs("\n", file);
        } else {
            TkCore::logDebugLong("%s", line.c_str());
        }
    };
    char text[160];
    std::snprintf(text, sizeof text, "Size=%dx%d", picture.width(), picture.height());
    out(text);
    const PixmapFormat &format = picture.format();
    static const char *const yuvNames[] = {"Y", "U", "V"};
    const int planes = format.isYUV() ? std::min(picture.planeCount(), 3) : (format.isNull() ? 0 : 1);
    for (int i = 0; i < planes; ++i) {
        const char *name = format.isGrey() ? "GREY" : format.isRGB() ? "RGB32" : yuvNames[i];
        const int32_t lineSize = picture.planeLineSize(i);
        const int32_t lines = picture.planeLineCount(i);
        const int32_t stride = picture.stride(i);
        std::snprintf(text, sizeof text, "%s: width=%d, height=%d, linesize=%d, planesize=%d", name, lineSize, lines,
                      stride, int(picture.planeSize(i)));
        out(text);
        const uint8_t *plane = picture.planeData(i);
        if (!plane || stride <= 0)
            continue;
        for (int32_t n = 0; n < lines; ++n) {
            const uint8_t *bytes = plane + int64_t(n) * stride;
            std::string line;
            line.reserve(size_t(stride) * 5 + 1);
            for (int32_t k = 0; k < stride; ++k) {
                char item[8];
                if (k >= lineSize)
                    std::snprintf(item, sizeof item, "|.%02x.", bytes[k]);
                else if (format.isRGB())
                    std::snprintf(item, sizeof item, k % 4 == 0 ? "|%02x" : "%02x", bytes[k]);
                else
                    std::snprintf(item, sizeof item, "|%02x", bytes[k]);
                line += item;
            }
            line += '|';
            out(line);
        }
    }
    if (file)
        std::fclose(file);
}

} // namespace TkImage
