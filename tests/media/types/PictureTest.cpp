/*
 * Checks how a pixel format and a size turn into planes, line lengths, strides and memory. The
 * first test fixes the table of format properties, and the next compares the plane geometry of
 * real pictures with numbers worked out by hand. The others cover what surrounds that layout:
 * aligned lines, a stride given by the caller, filling from a packed buffer, copying, and sizes or
 * formats that yield no memory. Each test builds its own pictures, so their order doesn't matter.
 */
#include "media/types/PicturePixmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using TkImage::PicturePixmap;
using TkImage::PicturePixmapDefault;
using TkImage::PicturePixmapGrey;
using TkImage::PixmapFormat;

namespace
{

TEST(PixmapFormatTest, FormatTableColumns)
{
    struct Row {
        int32_t value;
        const char *name;
        int32_t family, planes, bytesPerPixel;
        bool alpha;
        int32_t subsampling, widthDivisor, heightDivisor;
    };
    // NV12 has a width divisor of 1 because its chroma line holds U and V side by side: half as
    // many pairs, two bytes each. YUV formats report 0 bytes per pixel, since no single number
    // fits their planes. Values outside the table, such as 15 and -1, read like format 0, and
    // their divisors are 1, so dividing by them is defined.
    const Row rows[] = {
        {0, "?", 0, 0, 0, false, 0, 1, 1},        {1, "GRAY", 1, 1, 1, false, 0, 1, 1},
        {2, "BGRA", 2, 1, 4, true, 0, 1, 1},      {3, "ARGB", 2, 1, 4, true, 0, 1, 1},
        {4, "RGBA", 2, 1, 4, true, 0, 1, 1},      {5, "ABGR", 2, 1, 4, true, 0, 1, 1},
        {6, "RGB24", 2, 1, 3, false, 0, 1, 1},    {7, "BGR24", 2, 1, 3, false, 0, 1, 1},
        {8, "YUV420P", 3, 3, 0, false, 3, 2, 2},  {9, "YUV422P", 3, 3, 0, false, 2, 2, 1},
        {10, "YUV444P", 3, 3, 0, false, 1, 1, 1}, {11, "YUVJ420", 3, 3, 0, false, 3, 2, 2},
        {12, "YUVJ422", 3, 3, 0, false, 2, 2, 1}, {13, "YUVJ444", 3, 3, 0, false, 1, 1, 1},
        {14, "NV12", 3, 2, 0, false, 3, 1, 2},    {15, "?", 0, 0, 0, false, 0, 1, 1},
        {-1, "?", 0, 0, 0, false, 0, 1, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.value);
        const PixmapFormat f(row.value);
        EXPECT_STREQ(f.name(), row.name);
        EXPECT_EQ(f.family(), row.family);
        EXPECT_EQ(f.planeCount(), row.planes);
        EXPECT_EQ(f.bytesPerPixel(), row.bytesPerPixel);
        EXPECT_EQ(f.hasAlpha(), row.alpha);
        EXPECT_EQ(f.subsampling(), row.subsampling);
        EXPECT_EQ(f.chromaWidthDivisor(), row.widthDivisor);
        EXPECT_EQ(f.chromaHeightDivisor(), row.heightDivisor);
        EXPECT_EQ(f.isGrey(), row.family == 1);
        EXPECT_EQ(f.isRGB(), row.family == 2);
        EXPECT_EQ(f.isYUV(), row.family == 3);
        // Null means the value 0 itself: 15 and -1 have the same columns but are not null.
        EXPECT_EQ(f.isNull(), row.value == 0);
    }
}

// Line size x lines of each plane, and the total of a default picture.
TEST(PicturePixmapTest, PlaneGeometryOfEveryFormat)
{
    struct Row {
        int32_t format;
        int32_t width, height;
        std::vector<std::pair<int32_t, int32_t>> planes;
        size_t total;
    };
    // YUV pictures round the line count up to even and the chroma width up, but keep the luma
    // width. YUV420P at 5x3 is 5 * 4 + 3 * 2 + 3 * 2 = 32 bytes; YUV422P keeps 4 chroma lines and
    // needs 20 + 12 + 12 = 44. Grey and RGB keep the odd 3 lines.
    const Row rows[] = {
        {PixmapFormat::GRAY, 5, 3, {{5, 3}}, 15},
        {PixmapFormat::BGRA, 3, 3, {{12, 3}}, 36},
        {PixmapFormat::ARGB, 3, 2, {{12, 2}}, 24},
        {PixmapFormat::RGBA, 3, 2, {{12, 2}}, 24},
        {PixmapFormat::ABGR, 3, 2, {{12, 2}}, 24},
        {PixmapFormat::RGB24, 5, 3, {{15, 3}}, 45},
        {PixmapFormat::BGR24, 5, 3, {{15, 3}}, 45},
        {PixmapFormat::YUV420P, 5, 3, {{5, 4}, {3, 2}, {3, 2}}, 32},
        {PixmapFormat::YUVJ420, 6, 4, {{6, 4}, {3, 2}, {3, 2}}, 36},
        {PixmapFormat::YUV422P, 5, 3, {{5, 4}, {3, 4}, {3, 4}}, 44},
        {PixmapFormat::YUVJ422, 4, 2, {{4, 2}, {2, 2}, {2, 2}}, 16},
        {PixmapFormat::YUV444P, 5, 3, {{5, 4}, {5, 4}, {5, 4}}, 60},
        {PixmapFormat::YUVJ444, 2, 2, {{2, 2}, {2, 2}, {2, 2}}, 12},
        {PixmapFormat::NV12, 5, 3, {{5, 4}, {5, 2}}, 30},
        {PixmapFormat::NV12, 1920, 1080, {{1920, 1080}, {1920, 540}}, 1920 * 1080 * 3 / 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(PixmapFormat::name(row.format)) + " " + std::to_string(row.width) + "x" +
                     std::to_string(row.height));
        PicturePixmapDefault picture(row.format, row.width, row.height);
        ASSERT_EQ(picture.planeCount(), int32_t(row.planes.size()));
        for (size_t i = 0; i < row.planes.size(); ++i) {
            EXPECT_EQ(picture.planeLineSize(int(i)), row.planes[i].first);
            EXPECT_EQ(picture.planeLineCount(int(i)), row.planes[i].second);
            // Without alignment the stride is the line size itself.
            EXPECT_EQ(picture.stride(int(i)), row.planes[i].first);
            EXPECT_EQ(picture.planeSize(int(i)), size_t(row.planes[i].first) * size_t(row.planes[i].second));
            ASSERT_NE(picture.planeData(int(i)), nullptr);
            // Every byte of the plane is writable.
            std::memset(picture.planeData(int(i)), 0x5A, picture.planeSize(int(i)));
        }
        // The index just past the last plane gives null and a stride of 0.
        EXPECT_EQ(picture.planeData(int(row.planes.size())), nullptr);
        EXPECT_EQ(picture.stride(int(row.planes.size())), 0);
        EXPECT_EQ(picture.totalSize(), row.total);
        EXPECT_EQ(picture.data(), picture.planeData(0));
        EXPECT_FALSE(picture.isDirectlyRenderable());
    }
    // No format: no planes, line count passes the height through.
    EXPECT_EQ(PixmapFormat::planeLineSize(0, 0, 7), 0);
    EXPECT_EQ(PixmapFormat::planeLineCount(0, 0, 7), 7);
}

TEST(PicturePixmapTest, AlignedStridesAndFilledPlanes)
{
    // Alignment widens the lines from 5 to 8 and from 3 to 4 bytes. The line counts stay 4 and 2,
    // so the total grows from 32 to 48.
    PicturePixmapDefault aligned(PixmapFormat::YUV420P, 5, 3, true);
    EXPECT_EQ(aligned.stride(0), 8);
    EXPECT_EQ(aligned.stride(1), 4);
    EXPECT_EQ(aligned.totalSize(), size_t(8 * 4 + 4 * 2 + 4 * 2));

    std::vector<uint8_t> bytes(32);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i);
    // The source buffer is read as packed planes: luma at 0 to 19, U at 20 to 25 and V at 26 to
    // 31. It must therefore hold the full 32 bytes, including the luma line added by rounding 3 up
    // to 4.
    PicturePixmapDefault filled(PixmapFormat::YUV420P, 5, 3, bytes.data());
    EXPECT_EQ(filled.planeData(0)[0], 0);
    EXPECT_EQ(filled.planeData(1)[0], 20);
    EXPECT_EQ(filled.planeData(2)[5], 31);
}

TEST(PicturePixmapTest, GreyWithStrideSizesByWidthAndAddressesByStride)
{
    // Sizes and addresses differ here: totalSize() is 10 * 4 = 40 and planeStride() is 10, while
    // lines start 16 bytes apart. Code that walks the lines has to use stride().
    PicturePixmapGrey grey(10, 4, 16);
    EXPECT_EQ(grey.totalSize(), 40u);
    EXPECT_EQ(grey.stride(0), 16);
    EXPECT_EQ(grey.planeStride(0), 10);
    EXPECT_EQ(grey.planeData(1), nullptr);
    ASSERT_NE(grey.data(), nullptr);
    // The memory must cover 16 * 4 = 64 bytes, more than totalSize() reports.
    std::memset(grey.data(), 1, 16 * 4);

    PicturePixmapGrey plain(7, 3);
    EXPECT_EQ(plain.stride(0), 7);
    EXPECT_EQ(plain.format().value(), PixmapFormat::GRAY);
}

TEST(PicturePixmapTest, ToDefaultKeepsStridesAndBytes)
{
    // The copy takes over the stride of 16 instead of working out a new one from the width, and
    // its plane size becomes 16 * 4 = 64. The comparison covers the 6 bytes after each line's
    // pixels as well.
    PicturePixmapGrey grey(10, 4, 16);
    for (int i = 0; i < 64; ++i)
        grey.data()[i] = uint8_t(i);
    std::unique_ptr<PicturePixmapDefault> copy(grey.toDefault());
    EXPECT_EQ(copy->stride(0), 16);
    EXPECT_EQ(copy->planeSize(0), 64u);
    EXPECT_EQ(copy->size(), grey.size());
    EXPECT_EQ(std::memcmp(copy->data(), grey.data(), 64), 0);

    PicturePixmapDefault yuv(PixmapFormat::YUV422P, 9, 5, true);
    for (int p = 0; p < 3; ++p)
        std::memset(yuv.planeData(p), 10 + p, yuv.planeSize(p));
    std::unique_ptr<PicturePixmapDefault> yuvCopy(yuv.toDefault());
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(yuvCopy->stride(p), yuv.stride(p));
        // The last byte shows that the copy reaches the end of the plane, and the values 10, 11
        // and 12 would expose planes that were swapped.
        EXPECT_EQ(yuvCopy->planeData(p)[yuv.planeSize(p) - 1], 10 + p);
    }
    EXPECT_EQ(yuvCopy->totalSize(), yuv.totalSize());
}

TEST(PicturePixmapTest, DegenerateSizesAllocateNothing)
{
    // A negative width counts as empty like 0. Converted to an unsigned size it would become a
    // huge number instead.
    for (int32_t w : {0, -3}) {
        PicturePixmapDefault picture(PixmapFormat::BGRA, w, 4);
        EXPECT_EQ(picture.totalSize(), 0u);
        EXPECT_EQ(picture.data(), nullptr);
        PicturePixmapGrey grey(w, 2);
        EXPECT_EQ(grey.data(), nullptr);
    }
    // The size is valid here, but a format without planes gives no memory either.
    PicturePixmapDefault none(PixmapFormat::None, 4, 4);
    EXPECT_EQ(none.planeCount(), 0);
    EXPECT_EQ(none.data(), nullptr);
}

} // namespace
