/*
 * Compares box drawing with ffmpeg's own drawbox filter byte for byte, then checks how boxes pass
 * through the filter module. Boxes are written once as plain rows and turned two ways: into a
 * filter chain for the ffmpeg program, and into parameter boxes for the code under test. Both
 * sides start from the same raw test pattern, so equal bytes mean equal drawing. These comparisons
 * need ffmpeg to be runnable and exchange frames through a temporary directory. The other tests
 * use small or flat pictures to check colour parsing, unreadable and random colours, the choice
 * between drawing inside and outside the graph, and an inset that must stay above the boxes.
 */
#include "media/filters/BoxDrawing.h"
#include "media/modules/FFmpegGlue.h"
#include "media/filters/AVFilterModule.h"

#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using TkImage::PicturePixmap;
using TkImage::PicturePixmapDefault;
using TkImage::PixmapFormat;

namespace
{

// Raw video carries no size, so the ffmpeg commands and the pictures built from their output must
// both use these two values. Both are even, which gives YUV420P whole chroma planes of 48 by 32.
constexpr int Width = 96;
constexpr int Height = 64;

// The colour text goes unchanged to both ffmpeg and our parser, so it must be in a form both can
// read. The pointer is not owned; the rows here use string literals.
struct BoxSpec {
    int x, y, w, h;
    bool filled;
    const char *color;
};

// The size of a frame without line padding. YUV420P at 96 by 64 gives 96 * 64 + 2 * 48 * 32 = 9216
// bytes, BGRA 96 * 64 * 4 = 24576.
size_t rawSize(int format, int width, int height)
{
    const PixmapFormat f(format);
    size_t total = 0;
    for (int plane = 0; plane < f.planeCount(); ++plane)
        total += size_t(f.planeLineSize(plane, width)) * size_t(f.planeLineCount(plane, height));
    return total;
}

// One frame of ffmpeg's test pattern, raw, in the given format.
std::string patternBytes(const TvTest::TempDir &dir, int format)
{
    const std::string path = dir.file(std::string("pattern-") + avPixelFormatName(format) + ".raw");
    const std::string command = "ffmpeg -v error -y -f lavfi -i testsrc2=size=" + std::to_string(Width) + "x" +
                                std::to_string(Height) + " -frames:v 1 -pix_fmt " + avPixelFormatName(format) +
                                " -f rawvideo " + path;
    // A failed run is only recorded, as a fatal assertion cannot be used in a function that
    // returns a value. Callers stop on the size of the result instead.
    EXPECT_EQ(TvTest::runCommand(command), 0);
    return TvTest::readFile(path);
}

// The filters are joined by commas, so each box is drawn over the result of those before it, in
// list order. A filled box at 10,8 of 31 by 21 becomes
// drawbox=x=10:y=8:w=31:h=21:color=0x00FF00:t=fill. Without t=fill, drawbox uses its default
// border thickness, which our outlines then have to match.
std::string drawboxChain(const std::vector<BoxSpec> &boxes)
{
    std::string filters;
    for (const BoxSpec &b : boxes) {
        if (!filters.empty())
            filters += ",";
        filters += "drawbox=x=" + std::to_string(b.x) + ":y=" + std::to_string(b.y) + ":w=" + std::to_string(b.w) +
                   ":h=" + std::to_string(b.h) + ":color=" + b.color + (b.filled ? ":t=fill" : "");
    }
    // The graph needs some filter between its two labels, so an empty list becomes ffmpeg's
    // pass-through filter.
    return filters.empty() ? "null" : filters;
}

// The raw frame after ffmpeg's drawbox filters (one per box, run in the frame's own format), once for
// every list of boxes, all in one ffmpeg run.
std::vector<std::string> ffmpegBoxes(const TvTest::TempDir &dir, int format, const std::string &input,
                                     const std::vector<std::vector<BoxSpec>> &lists)
{
    const char *name = avPixelFormatName(format);
    const std::string in = dir.write("in.raw", input);
    // split gives every list its own copy of the input, so one list's boxes cannot show in
    // another's output. Two lists give [0:v]split=2[s0][s1];[s0]...[o0];[s1]...[o1].
    std::string graph = "[0:v]split=" + std::to_string(lists.size());
    for (size_t i = 0; i < lists.size(); ++i)
        graph += "[s" + std::to_string(i) + "]";
    std::string maps;
    for (size_t i = 0; i < lists.size(); ++i) {
        graph += ";[s" + std::to_string(i) + "]" + drawboxChain(lists[i]) + "[o" + std::to_string(i) + "]";
        // ffmpeg applies output options only to the next file named, so the frame limit and both
        // formats are repeated for each output.
        maps += " -map '[o" + std::to_string(i) + "]' -frames:v 1 -f rawvideo -pix_fmt " + name + " " +
                dir.file("out" + std::to_string(i) + ".raw");
    }
    const std::string command = std::string("ffmpeg -v error -y -f rawvideo -pix_fmt ") + name + " -s " +
                                std::to_string(Width) + "x" + std::to_string(Height) + " -i " + in +
                                " -filter_complex '" + graph + "'" + maps;
    EXPECT_EQ(TvTest::runCommand(command), 0) << command;
    std::vector<std::string> outputs;
    // Read back in the order of the lists, so that outputs[i] belongs to lists[i].
    for (size_t i = 0; i < lists.size(); ++i)
        outputs.push_back(TvTest::readFile(dir.file("out" + std::to_string(i) + ".raw")));
    return outputs;
}

std::unique_ptr<PicturePixmapDefault> pictureOf(int format, const std::string &bytes)
{
    return std::make_unique<PicturePixmapDefault>(PixmapFormat(format), Width, Height,
                                                  reinterpret_cast<const uint8_t *>(bytes.data()));
}

// The picture's planes laid out tightly, as ffmpeg writes raw video.
std::string bytesOf(const PicturePixmap &picture)
{
    std::string bytes;
    for (int plane = 0; plane < picture.planeCount(); ++plane) {
        const int line = picture.format().planeLineSize(plane, picture.width());
        // Lines are copied one at a time because the stride may be longer than the visible line;
        // padding taken along would shift every byte after it.
        for (int y = 0; y < picture.format().planeLineCount(plane, picture.height()); ++y)
            bytes.append(reinterpret_cast<const char *>(picture.planeData(plane)) + size_t(y) * picture.stride(plane),
                         size_t(line));
    }
    return bytes;
}

// The number of bytes that differ by more than the tolerance, with the first one described.
int differences(const std::string &ours, const std::string &theirs, int tolerance, std::string *first)
{
    // A size mismatch gives -1, so it cannot pass for the 0 of two equal frames.
    if (ours.size() != theirs.size())
        return -1;
    int count = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
        // char may be signed, so the bytes go through uint8_t first: 200 against 100 would
        // otherwise be read as -56 against 100 and give 156.
        const int d = std::abs(int(uint8_t(ours[i])) - int(uint8_t(theirs[i])));
        if (d > tolerance) {
            if (count++ == 0 && first)
                *first = "byte " + std::to_string(i) + ": ours " + std::to_string(uint8_t(ours[i])) + ", ffmpeg " +
                         std::to_string(uint8_t(theirs[i]));
        }
    }
    return count;
}

IVideoFilterParamsBox boxOf(const BoxSpec &b)
{
    return IVideoFilterParamsBox(TkCore::Rect(b.x, b.y, b.w, b.h), b.filled, b.color);
}

// The boxes list goes to both sides, the skipped list only to ours. The first entry of boxes also
// decides whether the test expects the picture to change, so a case that draws nothing must begin
// with a box wholly off the left or right side.
struct DrawCase {
    const char *name;
    std::vector<BoxSpec> boxes;
    // Boxes we are given too but which must draw nothing (ffmpeg would read a 0 size as the whole picture).
    std::vector<BoxSpec> skipped;
};

const std::vector<DrawCase> &drawCases()
{
    // The list is static, so an index names the same case each time it is used. The odd positions
    // and sizes matter for YUV420P, where one chroma sample covers 2 by 2 pixels and a box edge
    // can fall inside it. Overlapping translucent boxes give other colours if they are drawn in
    // another order.
    static const std::vector<DrawCase> cases = {
        {"outlined", {{10, 8, 30, 20, false, "0xFF0000"}}, {}},
        {"filled", {{10, 8, 31, 21, true, "0x00FF00"}}, {}},
        {"alpha colours in list order",
         {{5, 5, 40, 30, false, "yellow@0xC8"},
          {20, 10, 25, 25, true, "0xCCA80040"},
          {30, 20, 40, 30, true, "0xFFFFFF90"},
          {1, 1, 60, 40, false, "0xFF000090"}},
         {}},
        {"odd places and sizes",
         {{7, 9, 13, 11, true, "0x3366CC80"},
          {3, 3, 1, 1, true, "white"},
          {11, 30, 2, 9, false, "blue"},
          {31, 5, 5, 5, false, "red@0.5"},
          {45, 33, 7, 3, false, "0x00FFFF"}},
         {}},
        {"crossing the edges",
         {{-10, -5, 30, 20, false, "red"},
          {80, 50, 40, 40, true, "0xEA7D3D24"},
          {-5, 20, 200, 10, false, "lime"},
          {90, -3, 10, 80, false, "0x0000FFC0"},
          {0, 0, Width, Height, false, "magenta"}},
         {}},
        {"wholly outside, empty and negative",
         {{200, 10, 10, 10, false, "red"}, {-50, -50, 10, 10, true, "red"}, {Width, 0, 5, 5, true, "red"}},
         {{10, 10, 0, 10, true, "red"}, {10, 10, 10, 0, false, "red"}, {10, 10, -5, 10, true, "red"}}},
        {"veil over the whole picture", {{0, 0, Width, Height, true, "0xFFFFFF90"}}, {}},
        {"one colour shared, another between",
         {{2, 2, 20, 15, false, "0x00FF0080"},
          {10, 10, 20, 15, true, "0x00FF0080"},
          {25, 5, 20, 20, false, "red@0.5"},
          {30, 25, 30, 20, true, "0x00FF0080"},
          {50, 30, 20, 20, true, "red@0.5"}},
         {}},
    };
    return cases;
}

class BoxDrawingMatchesDrawbox : public ::testing::TestWithParam<int>
{
};

TEST_P(BoxDrawingMatchesDrawbox, ForEveryCase)
{
    const int format = GetParam();
    TvTest::TempDir dir;
    const std::string pattern = patternBytes(dir, format);
    // pictureOf() passes on a pointer without a length, so a short pattern must stop the test
    // before a picture is made from it.
    ASSERT_EQ(pattern.size(), rawSize(format, Width, Height));
    std::vector<std::vector<BoxSpec>> lists;
    for (const DrawCase &c : drawCases())
        lists.push_back(c.boxes);
    const std::vector<std::string> expected = ffmpegBoxes(dir, format, pattern, lists);
    ASSERT_EQ(expected.size(), drawCases().size());
    for (size_t i = 0; i < drawCases().size(); ++i) {
        const DrawCase &c = drawCases()[i];
        // Boxes wholly outside or empty leave the picture as it was; all others change it.
        EXPECT_EQ(expected[i] == pattern, c.boxes.front().x >= Width || c.boxes.front().x < -c.boxes.front().w)
            << c.name;
        TkCore::LinkedList<IVideoFilterParamsBox> boxes;
        for (const BoxSpec &b : c.boxes)
            boxes.append(boxOf(b));
        // ffmpeg was never given these, so any pixel they change shows up as a difference.
        for (const BoxSpec &b : c.skipped)
            boxes.append(boxOf(b));
        // drawBoxes() changes the picture it is given, so every case starts again from the
        // pattern.
        auto picture = pictureOf(format, pattern);
        BoxDrawing::drawBoxes(*picture, boxes, true, picture->size());
        std::string first;
        EXPECT_EQ(differences(bytesOf(*picture), expected[i], 0, &first), 0)
            << avPixelFormatName(format) << ", " << c.name << ": " << first;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, BoxDrawingMatchesDrawbox,
                         ::testing::Values(int(PixmapFormat::BGRA), int(PixmapFormat::YUV420P),
                                           int(PixmapFormat::RGB24), int(PixmapFormat::BGR24),
                                           int(PixmapFormat::YUV444P), int(PixmapFormat::RGBA), int(PixmapFormat::ARGB),
                                           int(PixmapFormat::ABGR)),
                         [](const ::testing::TestParamInfo<int> &info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // which the format names listed above keep to.
                             return std::string(avPixelFormatName(info.param));
                         });

TEST(BoxDrawing, ColourSyntax)
{
    // A colour without alpha is opaque, 255. Eight digits end in the alpha, so 0xCCA80040 has 0x40
    // = 64, and a name takes it after the @, where 0xC8 is 200.
    const struct {
        const char *text;
        bool ok;
        BoxDrawing::Color color;
    } cases[] = {
        {"0xFF0000", true, {255, 0, 0, 255}},
        {"0xCCA80040", true, {0xCC, 0xA8, 0x00, 0x40}},
        {"yellow@0xC8", true, {255, 255, 0, 0xC8}},
        {"black", true, {0, 0, 0, 255}},
        {"#102030", true, {0x10, 0x20, 0x30, 255}},
        {"no such colour", false, {}},
        {"0xGG0000", false, {}},
        {"", false, {}},
        {nullptr, false, {}},
    };
    for (const auto &c : cases) {
        BoxDrawing::Color color;
        EXPECT_EQ(BoxDrawing::parseColor(c.text, color), c.ok) << (c.text ? c.text : "null");
        // Nothing is expected of the channels when the text was refused.
        if (!c.ok)
            continue;
        EXPECT_EQ(color.r, c.color.r) << c.text;
        EXPECT_EQ(color.g, c.color.g) << c.text;
        EXPECT_EQ(color.b, c.color.b) << c.text;
        EXPECT_EQ(color.a, c.color.a) << c.text;
    }
}

TEST(BoxDrawing, UnreadableColourSkipsOnlyThatBox)
{
    TvTest::LogCapture log;
    PicturePixmapDefault picture(PixmapFormat(PixmapFormat::GRAY), 16, 16);
    std::memset(picture.planes()[0], 0, picture.planeSize(0));
    TkCore::LinkedList<IVideoFilterParamsBox> boxes;
    // The repeated bad text is separated by a good colour and by another bad one, so reporting it
    // once takes more than a comparison with the box before.
    boxes.append(IVideoFilterParamsBox(TkCore::Rect(0, 0, 4, 4), true, "not a colour"));
    boxes.append(IVideoFilterParamsBox(TkCore::Rect(8, 8, 4, 4), true, "white"));
    boxes.append(IVideoFilterParamsBox(TkCore::Rect(0, 8, 4, 4), true, "not a colour"));
    boxes.append(IVideoFilterParamsBox(TkCore::Rect(8, 0, 4, 4), true, "nor this"));
    boxes.append(IVideoFilterParamsBox(TkCore::Rect(4, 4, 2, 2), true, "not a colour"));
    // The result counts the boxes that were drawn: one of five.
    EXPECT_EQ(BoxDrawing::drawBoxes(picture, boxes, true, picture.size()), 1);
    // Once per distinct text and call, however many boxes carry it.
    EXPECT_EQ(log.count("[Codec::avfilter] Cannot read box colour: not a colour"), 1);
    EXPECT_EQ(log.count("[Codec::avfilter] Cannot read box colour: nor this"), 1);
    // The first pixel of each unreadable box must still hold the 0 set above. GRAY has one byte
    // per pixel, so x needs no scaling.
    for (const auto &[x, y] : {std::pair{0, 0}, std::pair{0, 8}, std::pair{8, 0}, std::pair{4, 4}})
        EXPECT_EQ(picture.planeData(0)[y * picture.stride(0) + x], 0) << x << "," << y;
    // White in limited range, as drawbox gives it.
    EXPECT_EQ(picture.planeData(0)[9 * picture.stride(0) + 9], 235);
    // The next frame is told again.
    BoxDrawing::drawBoxes(picture, boxes, true, picture.size());
    EXPECT_EQ(log.count("[Codec::avfilter] Cannot read box colour: not a colour"), 2);
}

// "random" gives each box its own colour, as one drawbox filter per box would.
TEST(BoxDrawing, RandomColourIsPickedForEveryBox)
{
    // Eight boxes of one pixel each in a single row, so the three bytes at 3 * x show the colour
    // picked for box x.
    PicturePixmapDefault picture(PixmapFormat(PixmapFormat::RGB24), 8, 1);
    std::memset(picture.planes()[0], 0, picture.planeSize(0));
    TkCore::LinkedList<IVideoFilterParamsBox> boxes;
    for (int x = 0; x < 8; ++x)
        boxes.append(IVideoFilterParamsBox(TkCore::Rect(x, 0, 1, 1), true, "random"));
    EXPECT_EQ(BoxDrawing::drawBoxes(picture, boxes, true, picture.size()), 8);
    const uint8_t *line = picture.planeData(0);
    bool anyDiffers = false;
    for (int x = 1; x < 8; ++x)
        anyDiffers = anyDiffers || std::memcmp(line, line + 3 * x, 3) != 0;
    // One pixel that differs from the first is enough. Two boxes may get the same colour by
    // chance, so asking for eight distinct colours could fail now and then.
    EXPECT_TRUE(anyDiffers);
}

TEST(BoxDrawing, FormatsAndFallbacks)
{
    IVideoFilterParams plain(1 | 16);
    plain.size = TkCore::Size(320, 240);
    plain.addBox(IVideoFilterParamsBox(TkCore::Rect(1, 1, 10, 10), false, "red"));
    // logo and invert are copies of plain with one addition each, so a different answer for the
    // same BGRA format comes from that addition.
    IVideoFilterParams logo(plain);
    logo.addFeatures(32);
    logo.setLogoFile("/tmp/logo.png");
    IVideoFilterParams invert(plain);
    // The red box from plain is still in the list: a single invert box keeps the whole request in
    // the graph.
    invert.addBox(IVideoFilterParamsBox(TkCore::Rect(1, 1, 10, 10), false, "invert"));
    const struct {
        const char *name;
        const IVideoFilterParams *request;
        int format;
        bool outside;
    } cases[] = {
        {"bgra", &plain, PixmapFormat::BGRA, true},
        {"rgb24", &plain, PixmapFormat::RGB24, true},
        {"bgr24", &plain, PixmapFormat::BGR24, true},
        {"gray", &plain, PixmapFormat::GRAY, true},
        {"yuv420p", &plain, PixmapFormat::YUV420P, true},
        {"yuvj420p", &plain, PixmapFormat::YUVJ420, true},
        {"nv12 stays in the graph", &plain, PixmapFormat::NV12, false},
        {"a logo must cover the boxes", &logo, PixmapFormat::BGRA, false},
        {"invert stays in the graph", &invert, PixmapFormat::BGRA, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(drawsBoxesOutsideGraph(*c.request, PixmapFormat(c.format)), c.outside) << c.name;

    // The graph text leaves the boxes out only when asked to.
    const std::string full = buildFilterGraphText(TkCore::Size(320, 240), plain, PixmapFormat::BGRA, true);
    const std::string outside =
        buildFilterGraphText(TkCore::Size(320, 240), plain, PixmapFormat::BGRA, true, true, true);
    // Leaving the boxes out also drops the [in] label that stood before them, so only the format
    // step and [out] remain. The comparison includes the spaces.
    EXPECT_EQ(full, "[in] drawbox=1:1:10:10:red , format=pix_fmts=bgra [out]");
    EXPECT_EQ(outside, " format=pix_fmts=bgra [out]");
}

class BoxFilterFixture : public ::testing::Test
{
protected:
    // If this fails, gtest skips the test body but still calls TearDown(). The tests hold their
    // contexts in local variables, so those are gone before dispose() runs.
    void SetUp() override { ASSERT_TRUE(avfilter.initialize()); }
    void TearDown() override { avfilter.dispose(); }
    TvTest::LogCapture log;
    AVFilterModule avfilter;
};

// Through the filter: the same pixels as ffmpeg's drawbox, and every frame's own boxes on one graph.
TEST_F(BoxFilterFixture, FilterDrawsEachFramesBoxesOnOneGraph)
{
    TvTest::TempDir dir;
    for (int format : {int(PixmapFormat::BGRA), int(PixmapFormat::YUV420P)}) {
        const std::string pattern = patternBytes(dir, format);
        ASSERT_EQ(pattern.size(), rawSize(format, Width, Height));
        // One input serves all four frames, so boxes drawn into it by one frame would spoil the
        // comparison of the next.
        auto input = pictureOf(format, pattern);
        // A new context for each format starts its own build count, which then has to stay at 1
        // over the four frames.
        std::unique_ptr<IVideoFilterModuleContext> context(avfilter.createContext());
        auto *graph = static_cast<AVFilterModuleContext *>(context.get());
        // Motion blocks that move every frame, as the renderer gives them.
        std::vector<std::vector<BoxSpec>> frames;
        // The third box starts at x = -10, partly outside, and reaches x = 50 in the last frame.
        // Its bottom edge, 40 + 30 = 70, lies below the 64 lines throughout, so clipping is tested
        // in every frame.
        for (int frame = 0; frame < 4; ++frame)
            frames.push_back({
                {frame * 9, frame * 5, 17, 13, true, "0xCCA80040"},
                {60 - frame * 7, 20, 25, 31, false, "0xFF000090"},
                {frame * 20 - 10, 40, 30, 30, true, "yellow@0xC8"},
            });
        const std::vector<std::string> expected = ffmpegBoxes(dir, format, pattern, frames);
        ASSERT_EQ(expected.size(), frames.size());
        for (size_t frame = 0; frame < frames.size(); ++frame) {
            IVideoFilterParams request(1 | 16);
            request.format = PixmapFormat(format);
            request.size = TkCore::Size(Width, Height);
            for (const BoxSpec &b : frames[frame])
                request.addBox(boxOf(b));
            PicturePixmap *made = nullptr;
            ASSERT_TRUE(context->filterToNew(input.get(), request, &made));
            // The new picture belongs to the caller; holding it here frees it at the end of each
            // round.
            std::unique_ptr<PicturePixmap> owned(made);
            std::string first;
            EXPECT_EQ(differences(bytesOf(*made), expected[frame], 0, &first), 0)
                << avPixelFormatName(format) << " frame " << frame << ": " << first;
            // The boxes have moved since the last frame, so this shows that their positions do not
            // lead to a new graph.
            EXPECT_EQ(graph->buildCount, 1) << avPixelFormatName(format) << " frame " << frame;
        }
    }
}

// The inset lies over the boxes, as it does when the graph draws them.
TEST_F(BoxFilterFixture, OverviewInsetStaysOverTheBoxes)
{
    PicturePixmapDefault input(PixmapFormat(PixmapFormat::YUV420P), 1280, 720);
    // Luma 200 with neutral chroma 128 is an even light grey, which cannot be confused with the
    // blue of the box.
    for (int plane = 0; plane < 3; ++plane)
        std::memset(input.planes()[plane], plane == 0 ? 200 : 128, input.planeSize(plane));
    IVideoFilterParams request(1 | 2 | 4 | 256);
    request.zoomRect = TkCore::Rect(100, 50, 320, 240);
    request.size = TkCore::Size(640, 360);
    request.format = PixmapFormat::BGRA;
    std::unique_ptr<IVideoFilterModuleContext> context(avfilter.createContext());
    PicturePixmapAvFilterScale plain(PixmapFormat::BGRA, 640, 360);
    ASSERT_TRUE(context->filter(&input, request, &plain));

    // From here the request differs from the first only by the box, so plain serves as the
    // reference for the inset. The box fills the whole output, which leaves the inset as the one
    // place that may not be blue.
    request.addFeatures(16);
    request.addBox(IVideoFilterParamsBox(TkCore::Rect(0, 0, 640, 360), true, "0x0000FF"));
    PicturePixmapAvFilterScale boxed(PixmapFormat::BGRA, 640, 360);
    ASSERT_TRUE(context->filter(&input, request, &boxed));
    EXPECT_EQ(static_cast<AVFilterModuleContext *>(context.get())->buildCount, 1);

    const TkCore::Rect inset = overviewInsetRect(request);
    // The inset is a fifth of the output each way, 640 / 5 = 128 and 360 / 5 = 72, set 10 pixels
    // in from the right and bottom edges: its corner is at 502,278.
    EXPECT_EQ(inset.x, 640 - 128 - 10);
    EXPECT_EQ(inset.y, 360 - 72 - 10);
    EXPECT_EQ(inset.width, 128);
    EXPECT_EQ(inset.height, 72);
    int same = 0;
    int blue = 0;
    // Every third pixel in both directions gives 214 * 120 = 25680 points, enough to meet both
    // areas.
    for (int y = 0; y < 360; y += 3) {
        for (int x = 0; x < 640; x += 3) {
            // BGRA has four bytes per pixel with blue first, so pure blue reads 255, 0, 0.
            const uint8_t *p = plain.planeData(0) + size_t(y) * plain.stride(0) + size_t(x) * 4;
            const uint8_t *b = boxed.planeData(0) + size_t(y) * boxed.stride(0) + size_t(x) * 4;
            const bool inside = x >= inset.x && x < inset.x + inset.width && y >= inset.y && y < inset.y + inset.height;
            if (inside)
                same += std::memcmp(p, b, 4) == 0;
            else
                blue += b[0] == 255 && b[1] == 0 && b[2] == 0;
            EXPECT_EQ(inside ? std::memcmp(p, b, 4) == 0 : b[0] == 255 && b[2] == 0, true) << x << "," << y;
        }
    }
    // Both areas must have been met; with an inset of no size, the checks in the loop could pass
    // without testing it.
    EXPECT_GT(same, 0);
    EXPECT_GT(blue, 0);
}

} // namespace
