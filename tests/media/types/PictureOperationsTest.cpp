/*
 * Checks the picture operations byte by byte on small pictures whose expected offsets can be
 * worked out by hand. The larger tests run a table of cases: a zeroed or numbered picture is
 * built, one operation runs on it, and the result is compared with offsets written for that
 * format's plane layout. For drawing, the non-zero bytes left in a zeroed picture tell what was
 * written; for copying, the byte values tell where they came from. No state passes from one test
 * to the next.
 */
#include "media/types/PictureOperations.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using TkImage::PicturePixmap;
using TkImage::PicturePixmapDefault;
using TkImage::PixmapFormat;

namespace
{

using Picture = std::unique_ptr<PicturePixmapDefault>;

// The zero fill lets nonZero() report just the bytes that the operation under test wrote. Unless
// align is set, lines carry no padding, so in a one-byte format pixel (x, y) is at y * width + x.
Picture blank(int32_t format, int w, int h, bool align = false)
{
    Picture p(new PicturePixmapDefault(PixmapFormat(format), w, h, align));
    TkImage::fill(*p, 0);
    return p;
}

// Every byte numbered by its plane and offset, so copies show where they came from.
void number(PicturePixmap &p)
{
    // Values wrap at 256. An 8x8 BGRA picture takes exactly 0 to 255, and the planes of an 8x8
    // YUV422P picture hold 0 to 63, 100 to 131 and 200 to 231, so no two bytes of a picture
    // numbered here are equal.
    for (int i = 0; i < p.planeCount(); ++i) {
        for (size_t k = 0; k < p.planeSize(i); ++k)
            p.planeData(i)[k] = uint8_t(i * 100 + k);
    }
}

struct Write {
    int plane;
    size_t offset;
    int value;
};

// Results come by plane and then by rising offset, so the case tables must list their writes in
// that order. A written zero can't be seen, so an expected write needs a colour that gives a
// non-zero byte there.
std::vector<Write> nonZero(const PicturePixmap &p)
{
    std::vector<Write> out;
    for (int i = 0; i < p.planeCount(); ++i) {
        for (size_t k = 0; k < p.planeSize(i); ++k) {
            if (p.planeData(i)[k] != 0)
                out.push_back({i, k, p.planeData(i)[k]});
        }
    }
    return out;
}

// In the four-byte RGB formats red leaves a single non-zero byte, and its offset pins down the
// channel order.
const Color Red(255, 0, 0);
const Color White(255, 255, 255);

struct PixelCase {
    const char *name;
    int32_t format;
    int x, y;
    std::vector<Write> writes;
};

TEST(PictureDrawing, SetPixelWritesTheFormatsBytes)
{
    const int Y = Red.y(), U = Red.u(), V = Red.v();
    // Luma of (3, 3) is at 3 * 8 + 3 = 27. Chroma follows the subsampling: YUV420P has 1 * 4 + 1 =
    // 5, YUV422P keeps the line and has 3 * 4 + 1 = 13, NV12 has U at 1 * 8 + 2 = 10 with V right
    // after it. Pixel 1 of a four-byte format starts at byte 4, so red lands on 6 in BGRA but on 4
    // in RGBA.
    const PixelCase cases[] = {
        {"GRAY", PixmapFormat::GRAY, 3, 3, {{0, 27, Y}}},
        {"YUV420P", PixmapFormat::YUV420P, 3, 3, {{0, 27, Y}, {1, 5, U}, {2, 5, V}}},
        {"YUVJ420", PixmapFormat::YUVJ420, 3, 3, {{0, 27, Y}, {1, 5, U}, {2, 5, V}}},
        {"YUV422P", PixmapFormat::YUV422P, 3, 3, {{0, 27, Y}, {1, 13, U}, {2, 13, V}}},
        {"YUV444P", PixmapFormat::YUV444P, 3, 3, {{0, 27, Y}, {1, 27, U}, {2, 27, V}}},
        {"NV12", PixmapFormat::NV12, 3, 3, {{0, 27, Y}, {1, 10, U}, {1, 11, V}}},
        {"BGRA", PixmapFormat::BGRA, 1, 0, {{0, 6, 255}}},
        {"ARGB", PixmapFormat::ARGB, 1, 0, {{0, 5, 255}}},
        {"RGBA", PixmapFormat::RGBA, 1, 0, {{0, 4, 255}}},
        {"ABGR", PixmapFormat::ABGR, 1, 0, {{0, 7, 255}}},
        {"RGB24Unchanged", PixmapFormat::RGB24, 1, 0, {}},
        {"OutsideRight", PixmapFormat::GRAY, 8, 0, {}},
        {"OutsideAbove", PixmapFormat::YUV420P, 0, -1, {}},
    };
    for (const PixelCase &c : cases) {
        SCOPED_TRACE(c.name);
        Picture p = blank(c.format, 8, 8);
        TkImage::setPixel(*p, c.x, c.y, Red);
        const std::vector<Write> got = nonZero(*p);
        // A differing count has to end the test here, because the loop below indexes both lists
        // with the same i.
        ASSERT_EQ(got.size(), c.writes.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].plane, c.writes[i].plane);
            EXPECT_EQ(got[i].offset, c.writes[i].offset);
            EXPECT_EQ(got[i].value, c.writes[i].value);
        }
    }
}

using Pixels = std::set<std::pair<int, int>>;

struct ShapeCase {
    const char *name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*draw)(PicturePixmap &);
    Pixels expected;
};

TEST(PictureDrawing, RectanglesAreClippedAndLinesInclusive)
{
    // The line functions take the fixed coordinate first and then both ends, inclusive: 5, 2, 4 is
    // row 5, columns 2 to 4. The 5x5 outline at (8, 8) is first cut to the 2x2 pixels inside the
    // picture and then drawn, which is why (9, 9) is set although the uncut outline doesn't pass
    // through it.
    const ShapeCase cases[] = {
        {"FillPastTopLeft",
         [](PicturePixmap &p) { TkImage::fillRect(p, TkCore::Rect(-2, -2, 4, 4), White); },
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"OutlinePastBottomRightIsClosed",
         [](PicturePixmap &p) { TkImage::drawRect(p, 8, 8, 5, 5, White); },
         {{8, 8}, {9, 8}, {8, 9}, {9, 9}}},
        {"FillOutside", [](PicturePixmap &p) { TkImage::fillRect(p, 12, 0, 3, 3, White); }, {}},
        {"FillEmpty", [](PicturePixmap &p) { TkImage::fillRect(p, 1, 1, 0, 3, White); }, {}},
        {"Outline",
         [](PicturePixmap &p) { TkImage::drawRect(p, TkCore::Rect(1, 1, 4, 3), White); },
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {4, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}},
        {"HorizontalLine",
         [](PicturePixmap &p) { TkImage::drawHorizontalLine(p, 5, 2, 4, White); },
         {{2, 5}, {3, 5}, {4, 5}}},
        {"VerticalLine",
         [](PicturePixmap &p) { TkImage::drawVerticalLine(p, 0, 7, 9, White); },
         {{0, 7}, {0, 8}, {0, 9}}},
    };
    for (const ShapeCase &c : cases) {
        SCOPED_TRACE(c.name);
        Picture p = blank(PixmapFormat::GRAY, 10, 10);
        c.draw(*p);
        Pixels got;
        // With one byte per pixel and a stride of 10, offset 98 is column 8 of row 9.
        for (const Write &write : nonZero(*p))
            got.insert({int(write.offset % 10), int(write.offset / 10)});
        EXPECT_EQ(got, c.expected);
    }
}

TEST(PictureBytes, FillSetsEveryByteOfEveryPlane)
{
    // Alignment pads the 6-byte luma lines and planeSize() counts that padding, so the loop
    // expects the fill value there too.
    Picture p = blank(PixmapFormat::YUV420P, 6, 5, true);
    TkImage::fill(*p, 0xAB);
    for (int i = 0; i < 3; ++i) {
        for (size_t k = 0; k < p->planeSize(i); ++k)
            ASSERT_EQ(p->planeData(i)[k], 0xAB) << i << " " << k;
    }
}

struct CropLine {
    int plane;
    int line;
    // Offset within the source plane of the first byte of this output line. The count beside it is
    // in bytes, so 4 BGRA pixels are 16.
    size_t sourceOffset;
    int count;
};

struct CropCase {
    const char *name;
    int32_t format;
    TkCore::Rect rect;
    TkCore::Size size;
    std::vector<CropLine> lines;
};

TEST(PictureCrop, CopiesEachPlanesLinesFromTheRectangle)
{
    const CropCase cases[] = {
        {"GRAY", PixmapFormat::GRAY, {2, 2, 4, 4}, {4, 4}, {{0, 0, 18, 4}, {0, 3, 42, 4}}},
        {"BGRA", PixmapFormat::BGRA, {2, 2, 4, 4}, {4, 4}, {{0, 0, 72, 16}, {0, 3, 168, 16}}},
        {"YUV420P",
         PixmapFormat::YUV420P,
         {2, 2, 4, 4},
         {4, 4},
         {{0, 0, 18, 4}, {1, 0, 5, 2}, {1, 1, 9, 2}, {2, 1, 9, 2}}},
        {"YUV422P", PixmapFormat::YUV422P, {2, 2, 4, 4}, {4, 4}, {{1, 0, 9, 2}, {1, 3, 21, 2}}},
        {"NV12", PixmapFormat::NV12, {2, 2, 4, 4}, {4, 4}, {{0, 1, 26, 4}, {1, 0, 10, 4}, {1, 1, 18, 4}}},
        // An odd left edge must not swap U and V.
        {"NV12OddLeft", PixmapFormat::NV12, {3, 2, 4, 4}, {4, 4}, {{0, 0, 19, 4}, {1, 0, 10, 4}}},
        {"ClippedAtBottomRight", PixmapFormat::GRAY, {6, 6, 4, 4}, {2, 2}, {{0, 0, 54, 2}, {0, 1, 62, 2}}},
        {"ClippedAtTopLeft", PixmapFormat::GRAY, {-2, -2, 4, 4}, {2, 2}, {{0, 0, 0, 2}, {0, 1, 8, 2}}},
    };
    for (const CropCase &c : cases) {
        SCOPED_TRACE(c.name);
        Picture source = blank(c.format, 8, 8);
        number(*source);
        // The caller owns the picture that crop() returns.
        Picture out(TkImage::crop(*source, c.rect));
        ASSERT_TRUE(out);
        EXPECT_EQ(out->size(), c.size);
        EXPECT_EQ(out->format(), source->format());
        for (const CropLine &l : c.lines) {
            const uint8_t *got = out->planeData(l.plane) + l.line * out->stride(l.plane);
            const uint8_t *want = source->planeData(l.plane) + l.sourceOffset;
            EXPECT_EQ(std::vector<uint8_t>(got, got + l.count), std::vector<uint8_t>(want, want + l.count))
                << "plane " << l.plane << " line " << l.line;
        }
    }
    Picture source = blank(PixmapFormat::GRAY, 8, 8);
    // Column 8 is just past the last one and a width of 0 holds no pixel; both give null, not an
    // empty picture.
    EXPECT_EQ(TkImage::crop(*source, TkCore::Rect(8, 0, 2, 2)), nullptr);
    EXPECT_EQ(TkImage::crop(*source, TkCore::Rect(0, 0, 0, 2)), nullptr);
}

TEST(PictureScale, RepeatsBytesByTheFactor)
{
    Picture grey = blank(PixmapFormat::GRAY, 2, 2);
    const uint8_t abcd[4] = {0xA, 0xB, 0xC, 0xD};
    std::memcpy(grey->planeData(0), abcd, 4);
    Picture twice(TkImage::scaled(*grey, 2));
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->size(), TkCore::Size(4, 4));
    const std::vector<uint8_t> expected = {0xA, 0xA, 0xB, 0xB, 0xA, 0xA, 0xB, 0xB,
                                           0xC, 0xC, 0xD, 0xD, 0xC, 0xC, 0xD, 0xD};
    EXPECT_EQ(std::vector<uint8_t>(twice->planeData(0), twice->planeData(0) + 16), expected);

    Picture three(TkImage::scaled(*grey, 3));
    ASSERT_TRUE(three);
    EXPECT_EQ(three->planeData(0)[8], 0xA);
    EXPECT_EQ(three->planeData(0)[21], 0xD);
    EXPECT_EQ(TkImage::scaled(*grey, 0), nullptr);

    Picture big = blank(PixmapFormat::GRAY, 8, 8);
    number(*big);
    // The rectangle counts source pixels, before scaling: the first byte comes from 2 * 8 + 2 = 18
    // and the last from 3 * 8 + 3 = 27.
    Picture part(TkImage::cropScaled(*big, TkCore::Rect(2, 2, 2, 2), 2));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->size(), TkCore::Size(4, 4));
    EXPECT_EQ(part->planeData(0)[0], 18);
    EXPECT_EQ(part->planeData(0)[15], 27);
}

TEST(PicturePlanes, Nv12SplitsIntoThreeArrays)
{
    Picture p = blank(PixmapFormat::NV12, 4, 4);
    number(*p);
    // The chroma bytes 100 to 107 alternate U and V, so the even ones go to the second array and
    // the odd ones to the third. The caller owns the three arrays and the array that holds them,
    // and must free the inner ones first.
    uint8_t **planes = TkImage::toSeparatePlanes(*p);
    ASSERT_NE(planes, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(planes[0], planes[0] + 16),
              std::vector<uint8_t>(p->planeData(0), p->planeData(0) + 16));
    EXPECT_EQ(std::vector<uint8_t>(planes[1], planes[1] + 4), (std::vector<uint8_t>{100, 102, 104, 106}));
    EXPECT_EQ(std::vector<uint8_t>(planes[2], planes[2] + 4), (std::vector<uint8_t>{101, 103, 105, 107}));
    for (int i = 0; i < 3; ++i)
        delete[] planes[i];
    delete[] planes;

    // Null is the answer for a format other than NV12, and for NV12 whose lines are padded by
    // alignment. The temporary picture lives until the end of the statement, so the pointer passed
    // on stays valid during the call.
    EXPECT_EQ(TkImage::toSeparatePlanes(*blank(PixmapFormat::YUV420P, 4, 4)), nullptr);
    EXPECT_EQ(TkImage::toSeparatePlanes(*blank(PixmapFormat::NV12, 6, 4, true)), nullptr);
}

struct DumpCase {
    const char *name;
    int32_t format;
    int w, h;
    bool align;
    // The planes' bytes in order, padding included. The test copies planeSize() bytes for each
    // plane, so the list must hold their sum, as 4 + 2 for the 2x2 NV12 picture.
    std::vector<uint8_t> bytes;
    std::string text;
};

TEST(PictureDump, WritesSizesAndEveryByte)
{
    // Padding bytes are printed between dots, and the bytes of a four-byte pixel are grouped. The
    // printed width is that of a line in bytes, so 2 BGRA pixels give 8. NV12's interleaved plane
    // appears under the single label U.
    const DumpCase cases[] = {
        {"GreyWithPadding",
         PixmapFormat::GRAY,
         2,
         1,
         true,
         {0xaa, 0xbb, 0xcc, 0xdd},
         "Size=2x1\nGREY: width=2, height=1, linesize=4, planesize=4\n|aa|bb|.cc.|.dd.|\n"},
        {"Rgb",
         PixmapFormat::BGRA,
         2,
         1,
         false,
         {1, 2, 3, 4, 5, 6, 7, 8},
         "Size=2x1\nRGB32: width=8, height=1, linesize=8, planesize=8\n|01020304|05060708|\n"},
        {"Nv12",
         PixmapFormat::NV12,
         2,
         2,
         false,
         {1, 2, 3, 4, 5, 6},
         "Size=2x2\nY: width=2, height=2, linesize=2, planesize=4\n|01|02|\n|03|04|\n"
         "U: width=2, height=1, linesize=2, planesize=2\n|05|06|\n"},
    };
    TvTest::TempDir dir;
    for (const DumpCase &c : cases) {
        SCOPED_TRACE(c.name);
        Picture p = blank(c.format, c.w, c.h, c.align);
        size_t at = 0;
        for (int i = 0; i < p->planeCount(); ++i) {
            std::memcpy(p->planeData(i), c.bytes.data() + at, p->planeSize(i));
            at += p->planeSize(i);
        }
        const std::string path = dir.file(std::string(c.name) + ".txt");
        TkImage::dump(*p, path.c_str());
        EXPECT_EQ(TvTest::readFile(path), c.text);

        // Created afresh for each case, so it holds just the lines of this dump. A null path sends
        // the text to the log, one message per line without its newline, which the loop below puts
        // back.
        TvTest::LogCapture log;
        TkImage::dump(*p, nullptr);
        std::string logged;
        for (const std::string &line : log.texts())
            logged += line + "\n";
        EXPECT_EQ(logged, c.text);
    }
}

} // namespace
