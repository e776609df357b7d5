#include "media/filters/BoxDrawing.h"

#include "toolkit/core/Log.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

extern "C" {
#include <libavutil/parseutils.h>
}

namespace BoxDrawing
{
namespace
{

// BT.601 limited-range conversion in 10-bit fixed point, the one drawbox uses for every YUV picture
// (full-range ones included).
constexpr int ScaleBits = 10;
constexpr int OneHalf = 1 << (ScaleBits - 1);
constexpr int fix(double x)
{
    return int(x * (1 << ScaleBits) + 0.5);
}

uint8_t lumaOf(const Color &c)
{
    return uint8_t((fix(0.29900 * 219.0 / 255.0) * c.r + fix(0.58700 * 219.0 / 255.0) * c.g +
                    fix(0.11400 * 219.0 / 255.0) * c.b + (OneHalf + (16 << ScaleBits))) >>
                   ScaleBits);
}

uint8_t blueDifferenceOf(const Color &c)
{
    return uint8_t(((-fix(0.16874 * 224.0 / 255.0) * c.r - fix(0.33126 * 224.0 / 255.0) * c.g +
                     fix(0.50000 * 224.0 / 255.0) * c.b + OneHalf - 1) >>
                    ScaleBits) +
                   128);
}

uint8_t redDifferenceOf(const Color &c)
{
    return uint8_t(((fix(0.50000 * 224.0 / 255.0) * c.r - fix(0.41869 * 224.0 / 255.0) * c.g -
                     fix(0.08131 * 224.0 / 255.0) * c.b + OneHalf - 1) >>
                    ScaleBits) +
                   128);
}

// One channel's blend of every possible old value with the colour, as drawbox computes it: in double
// precision for YUV and in single precision for RGB, truncated. The products go through volatile
// so that no fused multiply-add changes the last bit.
struct Blend {
    uint8_t table[256];
    void set(uint8_t value, uint8_t alpha, bool single)
    {
        if (single) {
            const float a = float(alpha) / 255;
            for (int old = 0; old < 256; ++old) {
                volatile float kept = (1 - a) * float(old);
                volatile float added = a * float(value);
                table[old] = uint8_t(kept + added);
            }
        } else {
            const double a = double(alpha) / 255;
            for (int old = 0; old < 256; ++old) {
                volatile double kept = (1 - a) * old;
                volatile double added = a * value;
                table[old] = uint8_t(kept + added);
            }
        }
    }
    void apply(uint8_t &pixel) const { pixel = table[pixel]; }
};

struct Layout {
    bool planar = false;
    int step = 0;        // bytes per pixel of a packed format
    int offsets[3] = {}; // byte of R, G, B in a packed pixel
    int hsub = 0;        // chroma shifts of a planar format
    int vsub = 0;
    bool chroma = false;
};

bool layoutOf(const TkImage::PixmapFormat &format, Layout &layout)
{
    using F = TkImage::PixmapFormat;
    auto packed = [&layout](int step, int r, int g, int b) {
        layout.step = step;
        layout.offsets[0] = r;
        layout.offsets[1] = g;
        layout.offsets[2] = b;
        return true;
    };
    auto planar = [&layout](bool chroma, int hsub, int vsub) {
        layout.planar = true;
        layout.chroma = chroma;
        layout.hsub = hsub;
        layout.vsub = vsub;
        return true;
    };
    switch (format.value()) {
    case F::BGRA:
        return packed(4, 2, 1, 0);
    case F::ARGB:
        return packed(4, 1, 2, 3);
    case F::RGBA:
        return packed(4, 0, 1, 2);
    case F::ABGR:
        return packed(4, 3, 2, 1);
    case F::RGB24:
        return packed(3, 0, 1, 2);
    case F::BGR24:
        return packed(3, 2, 1, 0);
    case F::GRAY:
        return planar(false, 0, 0);
    case F::YUV420P:
    case F::YUVJ420:
        return planar(true, 1, 1);
    case F::YUV422P:
    case F::YUVJ422:
        return planar(true, 1, 0);
    case F::YUV444P:
    case F::YUVJ444:
        return planar(true, 0, 0);
    default:
        return false;
    }
}

// A horizontal run [begin, end) of pixels on one line.
struct Span {
    int64_t begin;
    int64_t end;
};

// A colour made ready for one layout: the channel values and, when not opaque, their blend tables.
struct Ink {
    bool opaque = true;
    uint8_t values[3] = {};
    Blend blends[3];

    void prepare(const Color &color, const Layout &layout)
    {
        opaque = color.a == 255;
        if (layout.planar) {
            values[0] = lumaOf(color);
            values[1] = blueDifferenceOf(color);
            values[2] = redDifferenceOf(color);
        } else {
            values[0] = color.r;
            values[1] = color.g;
            values[2] = color.b;
        }
        if (!opaque) {
            for (int c = 0; c < 3; ++c)
                blends[c].set(values[c], color.a, !layout.planar);
        }
    }
};

// "random" (and its alias) gives a new colour at every parse: such a text is never reused.
bool isRandomColor(const char *text)
{
    const char *at = std::strchr(text, '@');
    const size_t length = at ? size_t(at - text) : std::strlen(text);
    return (length == 6 && strncasecmp(text, "random", 6) == 0) ||
           (length == 8 && strncasecmp(text, "bikeshed", 8) == 0);
}

bool drawWithInk(TkImage::PicturePixmap &picture, const Layout &layout, const TkCore::Rect &box, int32_t thickness,
                 const Ink &ink, const TkCore::Size &area, const TkCore::Rect &exclude);

} // namespace

bool parseColor(const char *text, Color &color)
{
    uint8_t rgba[4] = {};
    if (!text || av_parse_color(rgba, text, -1, nullptr) < 0)
        return false;
    color.r = rgba[0];
    color.g = rgba[1];
    color.b = rgba[2];
    color.a = rgba[3];
    return true;
}

bool supportsFormat(const TkImage::PixmapFormat &format)
{
    Layout layout;
    return layoutOf(format, layout);
}

bool drawBox(TkImage::PicturePixmap &picture, const TkCore::Rect &box, int32_t thickness, const Color &color,
             const TkCore::Size &area, const TkCore::Rect &exclude)
{
    Layout layout;
    if (!layoutOf(picture.format(), layout))
        return false;
    Ink ink;
    ink.prepare(color, layout);
    return drawWithInk(picture, layout, box, thickness, ink, area, exclude);
}

namespace
{
bool drawWithInk(TkImage::PicturePixmap &picture, const Layout &layout, const TkCore::Rect &box, int32_t thickness,
                 const Ink &ink, const TkCore::Size &area, const TkCore::Rect &exclude)
{
    const int planes = layout.planar ? (layout.chroma ? 3 : 1) : 1;
    for (int plane = 0; plane < planes; ++plane) {
        if (!picture.planes()[plane] || picture.stride(plane) <= 0)
            return false;
    }
    if (box.width <= 0 || box.height <= 0 || thickness <= 0)
        return true;

    // Everything in 64 bits: a fill thickness added to a coordinate must not overflow.
    const int64_t width = std::min<int64_t>(picture.width(), area.width);
    const int64_t height = std::min<int64_t>(picture.height(), area.height);
    const int64_t x = box.x;
    const int64_t y = box.y;
    const int64_t t = thickness;
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(x + box.width, width);
    const int64_t bottom = std::min<int64_t>(y + box.height, height);
    if (left >= right || top >= bottom)
        return true;

    auto paint = [&ink](uint8_t &pixel, int channel) {
        if (ink.opaque)
            pixel = ink.values[channel];
        else
            ink.blends[channel].apply(pixel);
    };

    const bool excluding = !exclude.isNull() && exclude.width > 0 && exclude.height > 0;
    uint8_t *const *data = picture.planes();
    auto drawSpan = [&](int64_t row, int64_t begin, int64_t end) {
        if (begin >= end)
            return;
        if (layout.planar) {
            uint8_t *luma = data[0] + size_t(row) * size_t(picture.stride(0));
            for (int64_t px = begin; px < end; ++px)
                paint(luma[px], 0);
            if (!layout.chroma)
                return;
            // Like drawbox, the chroma sample is blended once for every luma pixel that covers it.
            const size_t chromaRow = size_t(row >> layout.vsub);
            uint8_t *u = data[1] + chromaRow * size_t(picture.stride(1));
            uint8_t *v = data[2] + chromaRow * size_t(picture.stride(2));
            for (int64_t px = begin; px < end; ++px) {
                paint(u[px >> layout.hsub], 1);
                paint(v[px >> layout.hsub], 2);
            }
        } else {
            uint8_t *line = data[0] + size_t(row) * size_t(picture.stride(0));
            for (int64_t px = begin; px < end; ++px) {
                uint8_t *pixel = line + px * layout.step;
                for (int c = 0; c < 3; ++c)
                    paint(pixel[layout.offsets[c]], c);
            }
        }
    };
    // Leaves out the excluded columns on the excluded rows.
    auto drawClipped = [&](int64_t row, Span span) {
        if (excluding && row >= exclude.y && row < int64_t(exclude.y) + exclude.height) {
            const int64_t ex0 = exclude.x;
            const int64_t ex1 = int64_t(exclude.x) + exclude.width;
            drawSpan(row, span.begin, std::min(span.end, ex0));
            drawSpan(row, std::max(span.begin, ex1), span.end);
        } else {
            drawSpan(row, span.begin, span.end);
        }
    };

    for (int64_t row = top; row < bottom; ++row) {
        // A pixel belongs to the box when it lies within the thickness of any of its four edges.
        const bool edgeRow = row - y < t || y + box.height - 1 - row < t;
        if (edgeRow) {
            drawClipped(row, {left, right});
            continue;
        }
        const int64_t leftEnd = std::min(right, x + t);
        drawClipped(row, {left, leftEnd});
        drawClipped(row, {std::max({left, leftEnd, x + box.width - t}), right});
    }
    return true;
}
} // namespace

int drawBoxes(TkImage::PicturePixmap &picture, const TkCore::LinkedList<IVideoFilterParamsBox> &boxes, bool fillFilled,
              const TkCore::Size &area, const TkCore::Rect &exclude)
{
    Layout layout;
    const bool supported = layoutOf(picture.format(), layout);
    // Boxes mostly share one colour: it is parsed and its tables made once per run of equal texts.
    Ink ink;
    std::string inkText;
    bool haveInk = false;
    std::vector<std::string> badTexts;
    int drawn = 0;
    for (const IVideoFilterParamsBox &box : boxes) {
        const char *text = box.color.isNull() ? "0xFFFFFF" : box.color.c_str();
        if (!haveInk || inkText != text || isRandomColor(text)) {
            Color color;
            if (!parseColor(text, color)) {
                if (std::find(badTexts.begin(), badTexts.end(), text) == badTexts.end()) {
                    TkCore::logWarning("[Codec::avfilter] Cannot read box colour: %s", text);
                    badTexts.emplace_back(text);
                }
                continue;
            }
            if (!supported)
                return drawn;
            ink.prepare(color, layout);
            inkText = text;
            haveInk = true;
        }
        const int32_t thickness = box.filled && fillFilled ? FillThickness : OutlineThickness;
        if (!drawWithInk(picture, layout, box.rect, thickness, ink, area, exclude))
            return drawn;
        if (box.rect.width > 0 && box.rect.height > 0)
            ++drawn;
    }
    return drawn;
}

} // namespace BoxDrawing
