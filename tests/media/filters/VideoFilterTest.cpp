/*
 * Runs pictures through the swscale and avfilter modules and checks the resulting pixels, strides,
 * log lines and rebuild counts. A test fills an IVideoFilterParams request, gets a context from a
 * module, and passes both the input and the request to filter, which writes into a given picture,
 * or to filterToNew, which hands out a new one that the caller must delete. Expected pixels come
 * from direct libswscale calls, from the ffmpeg program, or from flat pictures whose result is
 * known beforehand. A context keeps its scaler or graph between calls, so several tests reuse one
 * context on purpose and count how often it builds. The table tests on scale filter choice and
 * graph text need no module and check the decisions behind those results.
 */
#include "media/filters/AVFilterModule.h"
#include "media/filters/ScaleFilterChoice.h"
#include "media/filters/SwScaleModule.h"
#include "media/modules/FFmpegGlue.h"
#include "media/modules/codecs/AVCodecPicture.h"

#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

extern "C" {
#include <libavfilter/buffersrc.h>
#include <libavutil/cpu.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

using TkImage::PicturePixmap;
using TkImage::PicturePixmapDefault;
using TkImage::PixmapFormat;

namespace
{

// The tests that draw text need this font installed on the machine.
const char *const Font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A YUV 4:2:0 picture of one luma value with neutral chroma.
std::unique_ptr<PicturePixmapDefault> flatPicture(int width, int height, uint8_t luma)
{
    auto picture = std::make_unique<PicturePixmapDefault>(PixmapFormat(PixmapFormat::YUV420P), width, height);
    // Chroma 128 means no colour, so after conversion to BGRA the picture is a plain grey whose
    // brightness follows the luma. The loop bound relies on the three planes of YUV420P.
    for (int plane = 0; plane < 3; ++plane)
        std::memset(picture->planes()[plane], plane == 0 ? luma : 128, picture->planeSize(plane));
    return picture;
}

// One frame of ffmpeg's test pattern as raw YUV 4:2:0.
std::unique_ptr<PicturePixmapDefault> patternPicture(const TvTest::TempDir &dir, int width, int height)
{
    // The file name is fixed because CropAndScaleMatchFfmpeg gives the same file to ffmpeg as its
    // input. A second call with the same directory overwrites it.
    const std::string path = dir.file("pattern.yuv");
    const std::string command = "ffmpeg -v error -y -f lavfi -i testsrc2=size=" + std::to_string(width) + "x" +
                                std::to_string(height) + " -frames:v 1 -pix_fmt yuv420p -f rawvideo " + path;
    EXPECT_EQ(TvTest::runCommand(command), 0);
    const std::string bytes = TvTest::readFile(path);
    // A luma byte per pixel plus two chroma planes of a quarter each: 1280x720 gives 1382400
    // bytes. The checks here are EXPECT because gtest's ASSERT macros need a function that returns
    // void.
    EXPECT_EQ(bytes.size(), size_t(width * height * 3 / 2));
    return std::make_unique<PicturePixmapDefault>(PixmapFormat(PixmapFormat::YUV420P), width, height,
                                                  reinterpret_cast<const uint8_t *>(bytes.data()));
}

// One frame of ffmpeg's test pattern in any of our formats, read from ffmpeg's raw output.
std::unique_ptr<PicturePixmapDefault> patternIn(const TvTest::TempDir &dir, int format, int width, int height)
{
    // The name carries the pixel format, so patterns of several formats can lie in one directory.
    // FilterGraphInputFormatsMatchFfmpeg builds the same name to hand the file to ffmpeg.
    const std::string path = dir.file(std::string("pattern-") + avPixelFormatName(format) + ".raw");
    const std::string command = "ffmpeg -v error -y -f lavfi -i testsrc2=size=" + std::to_string(width) + "x" +
                                std::to_string(height) + " -frames:v 1 -pix_fmt " + avPixelFormatName(format) +
                                " -f rawvideo " + path;
    EXPECT_EQ(TvTest::runCommand(command), 0);
    const std::string bytes = TvTest::readFile(path);
    // This picture just supplies the plane layout. The sum below uses line sizes without padding,
    // as ffmpeg writes raw video: NV12 at 640x360 gives 640 * 360 + 640 * 180 = 345600 bytes.
    PicturePixmapDefault probe{PixmapFormat(format), width, height};
    size_t total = 0;
    for (int plane = 0; plane < probe.planeCount(); ++plane)
        total += size_t(probe.format().planeLineSize(plane, width)) * probe.format().planeLineCount(plane, height);
    EXPECT_EQ(bytes.size(), total) << avPixelFormatName(format);
    // With too few bytes the picture would be built from memory beyond the string's end, so the
    // caller gets null and has to test for it.
    if (bytes.size() != total)
        return nullptr;
    return std::make_unique<PicturePixmapDefault>(PixmapFormat(format), width, height,
                                                  reinterpret_cast<const uint8_t *>(bytes.data()));
}

// Peak signal-to-noise ratio in decibels over blue, green and red; alpha is left out. The expected
// bytes must be tightly packed BGRA of the picture's size, which callers check first, while the
// picture is read through its own stride. A result above 40 means a mean squared error below about
// 6.5, since 65025 / 6.5 is roughly 10000.
double bgraPsnr(const PicturePixmap &picture, const std::string &expected)
{
    const int w = picture.width();
    const int h = picture.height();
    double squares = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c) {
                const uint8_t *pixel = picture.planeData(0) + size_t(y) * picture.stride(0) + size_t(x) * 4;
                // A plain char may be signed, so the expected byte is cast first; otherwise 200
                // would be read as -56.
                const double d = double(pixel[c]) - uint8_t(expected[(size_t(y) * w + x) * 4 + c]);
                squares += d * d;
            }
        }
    }
    const double mse = squares / (double(w) * h * 3);
    // Identical pictures would divide by zero, so they get 100, which passes the limits used here.
    return mse == 0 ? 100 : 10 * std::log10(255.0 * 255.0 / mse);
}

// Points at the blue byte of a pixel; green, red and alpha follow, so index 1 is green and 2 is
// red. The picture must be BGRA and the coordinates inside it, as nothing is checked. With x = 0
// it gives the start of a line, which the line comparisons use.
const uint8_t *bgraAt(const PicturePixmap &picture, int x, int y)
{
    return picture.planeData(0) + size_t(y) * picture.stride(0) + size_t(x) * 4;
}

// Luma 16 is black in limited-range video and comes out near 0 in BGRA. The margin up to 40
// absorbs rounding and slight blending next to drawn edges.
bool isDark(const uint8_t *pixel)
{
    return pixel[0] < 40 && pixel[1] < 40 && pixel[2] < 40;
}

// Gives each test freshly initialized modules. Contexts are locals of the test bodies, so they are
// destroyed before TearDown disposes the modules they came from.
class FilterFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT here makes gtest skip the test body, but TearDown still runs.
        ASSERT_TRUE(avfilter.initialize());
        ASSERT_TRUE(swscale.initialize());
    }
    void TearDown() override
    {
        avfilter.dispose();
        swscale.dispose();
    }
    // Declared ahead of the modules, so it is constructed before them and destroyed after them.
    TvTest::LogCapture log;
    AVFilterModule avfilter;
    SwScaleModule swscale;
};

TEST_F(FilterFixture, SwScaleStridesOfNewPictures)
{
    // The expected strides fit a width rounded up to 64 pixels and then multiplied by the bytes
    // per pixel: 100 becomes 128, so BGRA has 128 * 4 = 512, and 33 becomes 64, so RGB24 has 64 *
    // 3 = 192. Rounding the byte count instead would give 448 and 128.
    const struct {
        int format;
        int width;
        int height;
        std::vector<int> strides;
    } cases[] = {
        {PixmapFormat::YUV420P, 100, 50, {128, 64, 64}},
        {PixmapFormat::BGRA, 100, 50, {512}},
        {PixmapFormat::RGB24, 33, 10, {192}},
        {PixmapFormat::GRAY, 64, 10, {64}},
    };
    auto input = flatPicture(64, 48, 100);
    std::unique_ptr<IVideoFilterModuleContext> context(swscale.createContext());
    for (const auto &c : cases) {
        IVideoFilterParams request(3);
        request.format = c.format;
        request.size = TkCore::Size(c.width, c.height);
        PicturePixmap *made = nullptr;
        EXPECT_TRUE(context->filterToNew(input.get(), request, &made));
        ASSERT_NE(made, nullptr);
        // The new picture belongs to the caller. Wrapping it right after the null check frees it
        // even when a later ASSERT leaves the test.
        std::unique_ptr<PicturePixmap> owned(made);
        ASSERT_EQ(made->planeCount(), int(c.strides.size()));
        for (size_t plane = 0; plane < c.strides.size(); ++plane)
            EXPECT_EQ(made->stride(int(plane)), c.strides[plane]) << c.format << " plane " << plane;
        // Asking for a plane after the last one gives 0.
        EXPECT_EQ(made->stride(int(c.strides.size())), 0);
    }
}

TEST_F(FilterFixture, SwScaleMatchesDirectScale)
{
    TvTest::TempDir dir;
    auto input = patternPicture(dir, 1280, 720);
    // Down, up and the same size: each the bytes of sws_scale with the filter chosen for its scale.
    for (const TkCore::Size &size : {TkCore::Size(960, 540), TkCore::Size(1920, 1080), TkCore::Size(1280, 720)}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        IVideoFilterParams request(3);
        request.format = PixmapFormat::BGRA;
        request.size = size;
        PicturePixmap *made = nullptr;
        std::unique_ptr<IVideoFilterModuleContext> context(swscale.createContext());
        ASSERT_TRUE(context->filterToNew(input.get(), request, &made));
        std::unique_ptr<PicturePixmap> owned(made);

        const int lineBytes = size.width * 4;
        std::vector<uint8_t> direct(size_t(lineBytes) * size.height);
        // The reference takes its flags from the same choice function as the module is expected to
        // use. Another filter would give different bytes, so equality also proves which filter was
        // chosen.
        SwsContext *sws = sws_getContext(1280, 720, AV_PIX_FMT_YUV420P, size.width, size.height, AV_PIX_FMT_BGRA,
                                         scaleFilterFor(input->size(), size).flags, nullptr, nullptr, nullptr);
        ASSERT_NE(sws, nullptr);
        uint8_t *planes[4] = {direct.data()};
        int strides[4] = {lineBytes};
        sws_scale(sws, input->planes(), input->strides(), 0, 720, planes, strides);
        sws_freeContext(sws);
        // Compared line by line because the reference is tightly packed while the made picture has
        // its own stride; the padding between lines is not part of the result.
        for (int y = 0; y < size.height; ++y)
            ASSERT_EQ(std::memcmp(bgraAt(*made, 0, y), direct.data() + size_t(y) * lineBytes, lineBytes), 0)
                << "line " << y;
    }
}

// A picture larger than 1920x1080 is scaled in as many slices as its decoder has threads, into the bytes of
// one thread's scale.
TEST_F(FilterFixture, SlicedScaleOfALargePictureMakesTheBytesOfOneThread)
{
    TvTest::TempDir dir;
    auto pattern = patternPicture(dir, 3840, 2160);
    ASSERT_TRUE(pattern);
    PicturePixmapAVCodec input(PixmapFormat::YUV420P, 3840, 2160);
    for (int p = 0; p < 3; ++p)
        ASSERT_TRUE(input.setPlane(p, pattern->planes()[p], pattern->strides()[p], pattern->planeLineCount(p)));
    input.setDecoderThreads(4);
    // Half size, equal size and an awkward one: 901 lines do not divide by 4, so the slices cannot
    // all have the same height and a wrong slice border would show up in the bytes.
    for (const TkCore::Size &size : {TkCore::Size(1920, 1080), TkCore::Size(3840, 2160), TkCore::Size(1820, 901)}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // Cleared so that the slice message has to come from this size and not from the previous
        // one.
        log.clear();
        IVideoFilterParams request(3);
        request.format = PixmapFormat::BGRA;
        request.size = size;
        PicturePixmap *made = nullptr;
        std::unique_ptr<IVideoFilterModuleContext> context(swscale.createContext());
        ASSERT_TRUE(context->filterToNew(&input, request, &made));
        std::unique_ptr<PicturePixmap> owned(made);
        EXPECT_TRUE(log.contains("[VideoFilter::swscale] Scaling in 4 slices"));

        const int lineBytes = size.width * 4;
        std::vector<uint8_t> direct(size_t(lineBytes) * size.height);
        // One context scales all 2160 lines in a single call, which gives the reference that the
        // sliced result must equal byte for byte.
        SwsContext *sws = sws_getContext(3840, 2160, AV_PIX_FMT_YUV420P, size.width, size.height, AV_PIX_FMT_BGRA,
                                         scaleFilterFor(input.size(), size).flags, nullptr, nullptr, nullptr);
        ASSERT_NE(sws, nullptr);
        uint8_t *planes[4] = {direct.data()};
        int strides[4] = {lineBytes};
        sws_scale(sws, input.planes(), input.strides(), 0, 2160, planes, strides);
        sws_freeContext(sws);
        for (int y = 0; y < size.height; ++y)
            ASSERT_EQ(std::memcmp(bgraAt(*made, 0, y), direct.data() + size_t(y) * lineBytes, lineBytes), 0)
                << "line " << y;
    }
    // A 1080p picture keeps one slice whatever its decoder.
    log.clear();
    PicturePixmapAVCodec small(PixmapFormat::YUV420P, 1920, 1080);
    // Keeps the strides of the 3840-wide pattern but halves the line counts, from 2160 to 1080 for
    // luma and from 1080 to 540 for chroma. The small picture is therefore the top left quarter of
    // the pattern, and no second pattern has to be made.
    for (int p = 0; p < 3; ++p)
        ASSERT_TRUE(small.setPlane(p, pattern->planes()[p], pattern->strides()[p], pattern->planeLineCount(p) / 2));
    small.setDecoderThreads(4);
    IVideoFilterParams request(3);
    request.format = PixmapFormat::BGRA;
    request.size = TkCore::Size(960, 540);
    std::unique_ptr<IVideoFilterModuleContext> context(swscale.createContext());
    PicturePixmap *made = nullptr;
    ASSERT_TRUE(context->filterToNew(&small, request, &made));
    delete made;
    // Four decoder threads are set here as well, so a missing message shows that the picture's
    // size decides about slicing and not the thread count alone.
    EXPECT_FALSE(log.contains("slices"));
}

// libswscale's gathering horizontal filters make the same bytes slower: both
// scalers are made with the CPU flagged as slow to gather, all else as detected.
TEST_F(FilterFixture, ScalersAreMadeWithoutGatheringFilters)
{
    const struct {
        const char *name;
        IVideoFilterModule *module;
    } cases[] = {{"swscale", &swscale}, {"avfilter", &avfilter}};
    auto input = flatPicture(1920, 1080, 100);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The flags are global to the process, and -1 returns FFmpeg to its own detection. Without
        // the reset the flag set in the first round would already be in the detected value of the
        // second, which would then pass whatever the avfilter module did.
        av_force_cpu_flags(-1);
        const int detected = av_get_cpu_flags();
        IVideoFilterParams request(3);
        request.format = PixmapFormat::BGRA;
        request.size = TkCore::Size(480, 270);
        PicturePixmap *made = nullptr;
        std::unique_ptr<IVideoFilterModuleContext> context(c.module->createContext());
        ASSERT_TRUE(context->filterToNew(input.get(), request, &made));
        std::unique_ptr<PicturePixmap> owned(made);
        // Comparing the whole set shows that the slow-gather flag was added and that no other CPU
        // feature was switched off.
        EXPECT_EQ(av_get_cpu_flags(), detected | AV_CPU_FLAG_SLOW_GATHER);
    }
}

TEST_F(FilterFixture, SwScaleRebuildsOnlyOnChange)
{
    auto small = flatPicture(64, 48, 100);
    // Has the size of the NV12 picture below, so that the step from one to the other changes the
    // input format alone.
    auto other = flatPicture(32, 48, 100);
    PicturePixmapDefault nv12(PixmapFormat(PixmapFormat::NV12), 32, 48);
    std::memset(nv12.planes()[0], 100, nv12.planeSize(0));
    std::memset(nv12.planes()[1], 128, nv12.planeSize(1));
    IVideoFilterParams request(3);
    request.format = PixmapFormat::BGRA;
    request.size = TkCore::Size(32, 24);
    // Larger than the requested 32x24 and 16x12, so the same output serves all steps.
    PicturePixmapDefault output(PixmapFormat(PixmapFormat::BGRA), 64, 48);
    std::unique_ptr<IVideoFilterModuleContext> context(swscale.createContext());

    using Step = void (*)(IVideoFilterParams &);
    // The steps build on each other: a change to the request stays for the following rows, and
    // builds is the running total, not the number for that step. Inserting a row that rebuilds
    // means raising the numbers after it. The last row shows that a new box counts as a change for
    // swscale, unlike for the avfilter context.
    const struct {
        const char *name;
        PicturePixmap *input;
        Step step;
        int builds;
    } steps[] = {
        {"first", small.get(), [](IVideoFilterParams &) {}, 1},
        {"same", small.get(), [](IVideoFilterParams &) {}, 1},
        {"polygon only", small.get(), [](IVideoFilterParams &r) { r.polygon.width = 4; }, 1},
        {"size", small.get(), [](IVideoFilterParams &r) { r.size = TkCore::Size(16, 12); }, 2},
        {"input size", other.get(), [](IVideoFilterParams &) {}, 3},
        {"input format", &nv12, [](IVideoFilterParams &) {}, 4},
        {"same format again", &nv12, [](IVideoFilterParams &) {}, 4},
        {"new box", &nv12,
         [](IVideoFilterParams &r) { r.addBox(IVideoFilterParamsBox(TkCore::Rect(1, 1, 2, 2), false, "red")); }, 5},
    };
    for (const auto &s : steps) {
        s.step(request);
        EXPECT_TRUE(context->filter(s.input, request, &output)) << s.name;
        EXPECT_EQ(log.count("Creating swscale filter"), s.builds) << s.name;
        // The first build has nothing to delete and each later one drops its predecessor, hence
        // one less.
        EXPECT_EQ(log.count("Deleting previous context that is no more usable"), s.builds - 1) << s.name;
    }
    EXPECT_TRUE(log.contains("[VideoFilter::swscale] Creating swscale filter (32x48:NV12) => (16x12:BGRA)"));
}

TEST_F(FilterFixture, SwScaleFormatErrors)
{
    // Every format of ours but "none" has an FFmpeg counterpart (NV12 included).
    PicturePixmapDefault none(PixmapFormat(PixmapFormat::None), 16, 16);
    auto yuv = flatPicture(16, 16, 0);
    PicturePixmapDefault output(PixmapFormat(PixmapFormat::BGRA), 16, 16);
    // A marker value: if it is still there after a failed call, the call has not written to the
    // output.
    std::memset(output.planes()[0], 0xAB, output.planeSize(0));
    std::unique_ptr<IVideoFilterModuleContext> context(swscale.createContext());
    // Both formats are checked before the call gives up, so the row with None on both sides
    // expects two messages in this order. The exact count also rules out further messages.
    const struct {
        PicturePixmap *input;
        int outputFormat;
        std::vector<std::string> lines;
    } cases[] = {
        {&none, PixmapFormat::BGRA, {"[VideoFilter::swscale] Cannot convert from input format: "}},
        {&none,
         PixmapFormat::None,
         {"[VideoFilter::swscale] Cannot convert from input format: ",
          "[VideoFilter::swscale] Cannot convert to output format"}},
        {yuv.get(), PixmapFormat::None, {"[VideoFilter::swscale] Cannot convert to output format"}},
    };
    for (const auto &c : cases) {
        log.clear();
        IVideoFilterParams request(3);
        request.format = c.outputFormat;
        request.size = TkCore::Size(16, 16);
        EXPECT_FALSE(context->filter(c.input, request, &output));
        const auto texts = log.texts();
        ASSERT_EQ(texts.size(), c.lines.size());
        for (size_t i = 0; i < texts.size(); ++i)
            EXPECT_NE(texts[i].find(c.lines[i]), std::string::npos) << texts[i];
        EXPECT_EQ(output.planes()[0][0], 0xAB);
    }
    // Both formats are valid here, so the call gets past the format checks and fails when the
    // scaler for an empty target size is to be created.
    IVideoFilterParams noSize(3);
    noSize.format = PixmapFormat::BGRA;
    EXPECT_FALSE(context->filter(yuv.get(), noSize, &output));
    EXPECT_TRUE(log.contains("[VideoFilter::swscale] Cannot create SwScale context"));
}

TEST(ScaleFilterChoice, Table)
{
    // The factor is the larger of the two axis ratios: 1920x1080 to 2000x500 has 2000 / 1920 =
    // 1.04 and 500 / 1080 = 0.46, so 1.04 counts. Neighbor depends on equal sizes and not on a
    // factor of 1: 1920x1080 to 1920x1000 also has factor 1.0 but is bilinear. An empty source
    // gives 0.
    const struct {
        const char *name;
        TkCore::Size source;
        TkCore::Size target;
        double factor;
        const char *filter;
    } cases[] = {
        {"same size is only converted", {1920, 1080}, {1920, 1080}, 1.0, "neighbor"},
        {"1:8", {1920, 1080}, {240, 135}, 0.125, "bilinear"},
        {"1:4", {1920, 1080}, {480, 270}, 0.25, "bilinear"},
        {"1:2", {1920, 1080}, {960, 540}, 0.5, "bilinear"},
        {"a cell a little smaller", {1920, 1080}, {1904, 1071}, 1071.0 / 1080, "bilinear"},
        {"one axis kept, the other smaller", {1920, 1080}, {1920, 1000}, 1.0, "bilinear"},
        {"1.5", {1280, 720}, {1920, 1080}, 1.5, "bilinear"},
        {"a zoomed crop", {480, 270}, {1920, 1080}, 4.0, "bilinear"},
        {"unequal axes take the larger", {1920, 1080}, {2000, 500}, 2000.0 / 1920, "bilinear"},
        {"a little larger", {1904, 1071}, {1920, 1080}, 1080.0 / 1071, "bilinear"},
        {"no source", {0, 0}, {640, 360}, 0.0, "bilinear"},
    };
    // Serves as a translator: libswscale parses the filter name and the resulting number is read
    // back. The name goes into the filter graph text and the flags go to sws_getContext, so if
    // they differed the two modules would scale differently.
    SwsContext *options = sws_alloc_context();
    ASSERT_NE(options, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(scaleFactorOf(c.source, c.target), c.factor);
        const ScaleFilterChoice choice = scaleFilterFor(c.source, c.target);
        EXPECT_STREQ(choice.name, c.filter);
        // The filter graph's name and the flags are the same filter.
        int64_t flags = 0;
        ASSERT_GE(av_opt_set(options, "sws_flags", choice.name, 0), 0);
        ASSERT_GE(av_opt_get_int(options, "sws_flags", 0, &flags), 0);
        EXPECT_EQ(flags, choice.flags);
    }
    sws_freeContext(options);
}

TEST(FilterGraphText, Table)
{
    auto text = [](int position) {
        IVideoFilterParamsText t;
        t.setText("T");
        t.setFontFile("f");
        t.setPosition(position);
        return t;
    };
    // The request is made by a function so that each row can describe its own in place. Judging by
    // the expected texts, bit 4 belongs to the crop, 8 to texts, 16 to boxes, 32 to the logo and
    // 256 to the overview.
    const struct {
        const char *name;
        IVideoFilterParams (*request)();
        // Tells whether drawbox may be written with t=fill. Without it a filled box gets the same
        // short form as an outlined one.
        bool thickness;
        bool formatFilter;
        const char *expected;
    } cases[] = {
        {"scale",
         [] {
             IVideoFilterParams r(3);
             r.size = TkCore::Size(640, 480);
             return r;
         },
         true, true, "[in] scale=640:480:sws_flags=bilinear, format=pix_fmts=bgra [out]"},
        {"overview",
         [] {
             // The inset is a fifth of the 640x360 output, 128x72, and lies 10 pixels from the
             // right and bottom edges: 640 - 128 - 10 = 502 and 360 - 72 - 10 = 278. The zoom
             // rectangle shrinks by 128 / 1280 = 0.1, so 100, 50, 320, 240 becomes 10, 5, 32, 24.
             IVideoFilterParams r(3 | 4 | 256);
             r.zoomRect = TkCore::Rect(100, 50, 320, 240);
             r.size = TkCore::Size(640, 360);
             return r;
         },
         true, true,
         "[in] split [split], crop=320:240:100:50 , scale=640:360:sws_flags=bilinear[main],[main] [overlay] "
         "overlay=502:278 , format=pix_fmts=bgra [out];[split] scale=128:72, drawbox=0:0:128:72:black@0xBF, "
         "drawbox=10:5:32:24:red@0x7F [overlay]"},
        {"overview needs a zoom",
         [] {
             // A view rectangle crops but does not count as a zoom, so the overview bit has no
             // effect and the graph stays a simple chain.
             IVideoFilterParams r(2 | 4 | 256);
             r.viewRect = TkCore::Rect(640, 0, 640, 720);
             r.size = TkCore::Size(640, 360);
             return r;
         },
         true, true, "[in] crop=640:720:640:0 , scale=640:360:sws_flags=bilinear, format=pix_fmts=bgra [out]"},
        {"a view half at its own size is only converted",
         [] {
             // The filter is chosen from the cropped size, not from the 1280x720 source: 640x720
             // to 640x720 needs no scaling, hence neighbor.
             IVideoFilterParams r(3 | 4);
             r.viewRect = TkCore::Rect(640, 0, 640, 720);
             r.size = TkCore::Size(640, 720);
             return r;
         },
         true, true, "[in] crop=640:720:640:0 , scale=640:720:sws_flags=neighbor, format=pix_fmts=bgra [out]"},
        {"small output drops texts and logo",
         [] {
             IVideoFilterParams r(2 | 8 | 32);
             r.size = TkCore::Size(160, 120);
             IVideoFilterParamsText t;
             t.setText("x");
             r.addText(t);
             r.setLogoFile("/tmp/logo.png");
             return r;
         },
         true, true, "[in] scale=160:120:sws_flags=bilinear, format=pix_fmts=bgra [out]"},
        {"boxes",
         [] {
             IVideoFilterParams r(16);
             r.addBox(IVideoFilterParamsBox(TkCore::Rect(1, 2, 3, 4), true, "red"));
             r.addBox(IVideoFilterParamsBox(TkCore::Rect(5, 6, 7, 8), false, "yellow@0xC8"));
             return r;
         },
         true, true,
         "[in] drawbox=x=1:y=2:w=3:h=4:t=fill:color=red , drawbox=5:6:7:8:yellow@0xC8 , format=pix_fmts=bgra [out]"},
        {"filled box without thickness",
         [] {
             IVideoFilterParams r(16);
             r.addBox(IVideoFilterParamsBox(TkCore::Rect(1, 2, 3, 4), true, "red"));
             return r;
         },
         false, true, "[in] drawbox=1:2:3:4:red , format=pix_fmts=bgra [out]"},
        {"null", [] { return IVideoFilterParams(); }, true, false, "null"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(
            buildFilterGraphText(TkCore::Size(1280, 720), c.request(), PixmapFormat::BGRA, c.thickness, c.formatFilter),
            c.expected)
            << c.name;
    }

    // The position is a set of bits: 65 is 64 + 1 for bottom left, and 20 is 16 + 4 for top right.
    // With no bit for an axis the text is centred on it, as 0 shows for both and 66 for the
    // horizontal one. Edges keep a margin of 20 pixels.
    const struct {
        int position;
        const char *x;
        const char *y;
    } places[] = {
        {65, "x=20", "y=main_h-20-text_h"},
        {20, "x=main_w-20-text_w", "y=20"},
        {0, "x=(main_w-text_w)/2", "y=(main_h-text_h)/2"},
        {66, "x=(main_w-text_w)/2", "y=main_h-20-text_h"},
    };
    for (const auto &p : places) {
        IVideoFilterParams r(8);
        // Large enough for the text to be kept; the small output in the table above loses its
        // texts.
        r.size = TkCore::Size(640, 480);
        r.addText(text(p.position));
        const std::string graph = buildFilterGraphText(TkCore::Size(640, 480), r, PixmapFormat::BGRA, true);
        // The colons around the pair make sure that whole options are matched and that y follows
        // x. Without the last one y=20 would also be found in y=200.
        EXPECT_NE(graph.find(std::string(":") + p.x + ":" + p.y + ":"), std::string::npos) << graph;
        // Keeps drawtext from expanding sequences such as %{pts} in a text that is to be shown as
        // it stands.
        EXPECT_NE(graph.find("expansion=none"), std::string::npos);
    }
}

TEST(FilterGraphText, ValuesAreEscapedForBothLevels)
{
    // A value is read twice, first by the graph parser and then by the filter's option parser. A
    // colon is special to the options alone: it gets one backslash, which is doubled for the
    // graph, so two stand before it. A backslash doubles twice and becomes four, and a quote ends
    // up behind three. Comma, semicolon and brackets matter to the graph alone and get one. The
    // C++ literals double all of these again.
    const struct {
        const char *value;
        const char *expected;
    } cases[] = {
        {"C:\\fonts\\a.ttf", "C\\\\:\\\\\\\\fonts\\\\\\\\a.ttf"},
        {"AB-123", "AB-123"},
        {"a'b", "a\\\\\\'b"},
        {"x,y;z[w]", "x\\,y\\;z\\[w\\]"},
        {nullptr, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(escapeFilterGraphValue(c.value), c.expected) << (c.value ? c.value : "null");
}

TEST_F(FilterFixture, CropAndScaleMatchFfmpeg)
{
    TvTest::TempDir dir;
    auto input = patternPicture(dir, 1280, 720);
    const std::string reference = dir.file("reference.bgra");
    // Reads the file that patternPicture has just written, so the input must be made first. The
    // crop filter takes width, height, x, y, while the rectangle below takes x, y, width, height;
    // both describe the same area.
    ASSERT_EQ(TvTest::runFfmpeg("-f rawvideo -pix_fmt yuv420p -s 1280x720 -i " + dir.file("pattern.yuv") +
                                " -vf crop=640:360:100:50,scale=320:180:flags=bilinear,format=bgra -f rawvideo " +
                                reference),
              0);
    const std::string expected = TvTest::readFile(reference);
    // Asserted before the loop, which indexes the string without further checks.
    ASSERT_EQ(expected.size(), size_t(320 * 180 * 4));

    IVideoFilterParams request(1 | 2 | 4);
    request.viewRect = TkCore::Rect(100, 50, 640, 360);
    request.size = TkCore::Size(320, 180);
    request.format = PixmapFormat::BGRA;
    PicturePixmap *made = nullptr;
    std::unique_ptr<IVideoFilterModuleContext> context(avfilter.createContext());
    ASSERT_TRUE(context->filterToNew(input.get(), request, &made));
    std::unique_ptr<PicturePixmap> owned(made);
    double squares = 0;
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 320; ++x) {
            for (int c = 0; c < 3; ++c) {
                const double d = double(bgraAt(*made, x, y)[c]) - uint8_t(expected[(size_t(y) * 320 + x) * 4 + c]);
                squares += d * d;
            }
        }
    }
    const double mse = squares / (320.0 * 180 * 3);
    const double psnr = mse == 0 ? 100 : 10 * std::log10(255.0 * 255.0 / mse);
    // A tolerance instead of equal bytes: small rounding differences against the ffmpeg program
    // are accepted, while a crop shifted by a few pixels would cost far more than 40 dB allows.
    EXPECT_GT(psnr, 40.0);
}

TEST_F(FilterFixture, CropKeepsTheViewArea)
{
    // Left half black, right half white: the right view is all white.
    auto input = flatPicture(1280, 720, 16);
    // Overwrites the right 640 luma bytes of each line with 235, the white of limited-range video.
    // The stride is used because lines may be padded.
    for (int y = 0; y < 720; ++y)
        std::memset(input->planes()[0] + size_t(y) * input->stride(0) + 640, 235, 640);
    IVideoFilterParams request(1 | 4);
    request.viewRect = TkCore::Rect(640, 0, 640, 720);
    request.size = TkCore::Size(640, 720);
    request.format = PixmapFormat::BGRA;
    PicturePixmap *made = nullptr;
    std::unique_ptr<IVideoFilterModuleContext> context(avfilter.createContext());
    ASSERT_TRUE(context->filterToNew(input.get(), request, &made));
    std::unique_ptr<PicturePixmap> owned(made);
    // The steps 37 and 29 spread 20 rows by 23 columns over the picture. Column 0 is among them,
    // so a crop that starts too far left would meet the black half.
    for (int y = 0; y < 720; y += 37)
        for (int x = 0; x < 640; x += 29)
            ASSERT_GT(bgraAt(*made, x, y)[1], 240) << x << "," << y;
}

TEST_F(FilterFixture, BoxAtItsPlaceAndColour)
{
    auto input = flatPicture(320, 240, 16);
    IVideoFilterParams request(1 | 16);
    request.size = TkCore::Size(320, 240);
    request.format = PixmapFormat::BGRA;
    request.addBox(IVideoFilterParamsBox(TkCore::Rect(40, 30, 100, 60), true, "0xFF0000"));
    PicturePixmap *made = nullptr;
    std::unique_ptr<IVideoFilterModuleContext> context(avfilter.createContext());
    ASSERT_TRUE(context->filterToNew(input.get(), request, &made));
    std::unique_ptr<PicturePixmap> owned(made);
    // The box covers columns 40 to 139 and rows 30 to 89. The first and third points lie two
    // pixels inside opposite corners, so they catch a wrong size as well as a wrong place; the
    // dark points lie before, beside and below the box.
    const struct {
        int x;
        int y;
        bool red;
    } points[] = {{42, 32, true}, {90, 60, true}, {137, 87, true}, {20, 20, false}, {200, 60, false}, {90, 120, false}};
    for (const auto &p : points) {
        const uint8_t *pixel = bgraAt(*made, p.x, p.y);
        if (p.red) {
            EXPECT_GT(pixel[2], 200) << p.x << "," << p.y;
            EXPECT_LT(pixel[1], 60) << p.x << "," << p.y;
        } else {
            EXPECT_TRUE(isDark(pixel)) << p.x << "," << p.y;
        }
    }
}

// Counts the light pixels in rows [top, bottom).
int lightPixels(const PicturePixmap &picture, int top, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += bgraAt(picture, x, y)[1] > 128 ? 1 : 0;
    return count;
}

TEST_F(FilterFixture, TextsRenderInTheirBandAndCannotChangeTheGraph)
{
    auto input = flatPicture(320, 240, 16);
    std::unique_ptr<IVideoFilterModuleContext> context(avfilter.createContext());
    // The cast gives access to buildCount and is valid because the context comes from the avfilter
    // module.
    auto *avContext = static_cast<AVFilterModuleContext *>(context.get());
    // The bands follow from the 20-pixel margin and a font size of 20: text at the top begins near
    // row 20, and at the bottom it ends near row 220. Five rows on either side leave room for the
    // shape of the font.
    const struct {
        const char *text;
        int position;
        int top;
        int bottom;
    } cases[] = {
        {"Hello 12:30", 16 | 1, 15, 45},
        {"AB-123", 64, 195, 225},
        // Quotes, separators and labels stay letters; a second drawbox would paint the picture red.
        {"x':drawbox=0:0:320:240:red:t=fill,[a];\\%{pts}", 16, 15, 45},
    };
    int builds = 0;
    for (const auto &c : cases) {
        IVideoFilterParams request(1 | 8);
        request.size = TkCore::Size(320, 240);
        request.format = PixmapFormat::BGRA;
        IVideoFilterParamsText text;
        text.setText(c.text);
        text.setFontFile(Font);
        text.setFontSize(20);
        text.setPosition(c.position);
        request.addText(text);
        PicturePixmapAvFilterScale output(PixmapFormat::BGRA, 320, 240);
        // Two frames per text: the first builds a new graph because the text changed, the second
        // must reuse it. The shared context therefore counts one build per row.
        for (int frame = 0; frame < 2; ++frame)
            ASSERT_TRUE(context->filter(input.get(), request, &output)) << c.text;
        EXPECT_EQ(avContext->buildCount, ++builds) << c.text;
        const int inside = lightPixels(output, c.top, c.bottom);
        EXPECT_GT(inside, 20) << c.text;
        // The whole picture has no more light pixels than the band, so nothing was drawn outside
        // it.
        EXPECT_EQ(lightPixels(output, 0, 240), inside) << c.text;
        EXPECT_TRUE(isDark(bgraAt(output, 160, 120))) << c.text;
        // This point lies outside the text. If the drawbox in the last text were taken as a
        // filter, it would be filled with red here.
        EXPECT_LT(bgraAt(output, 300, 120)[2], 60) << c.text;
    }
}

TEST_F(FilterFixture, FilterToNewWithoutPointerStillReportsTheResult)
{
    auto input = flatPicture(64, 48, 16);
    IVideoFilterParams request(3);
    request.size = TkCore::Size(32, 24);
    request.format = PixmapFormat::BGRA;
    std::unique_ptr<IVideoFilterModuleContext> scale(swscale.createContext());
    std::unique_ptr<IVideoFilterModuleContext> graph(avfilter.createContext());
    // With a null pointer there is nowhere to put a picture, but the return value must still tell
    // whether filtering worked, which makes such a call usable as a trial.
    EXPECT_TRUE(scale->filterToNew(input.get(), request, nullptr));
    EXPECT_TRUE(graph->filterToNew(input.get(), request, nullptr));
    request.format = PixmapFormat::None;
    EXPECT_FALSE(scale->filterToNew(input.get(), request, nullptr));
}

} // namespace

namespace
{

TEST_F(FilterFixture, SwScaleInputFormatsMatchDirectScale)
{
    TvTest::TempDir dir;
    // One context serves all formats and sizes, so the test also covers replacing a scaler when
    // the input format or the target size changes.
    std::unique_ptr<IVideoFilterModuleContext> context(swscale.createContext());
    for (int format :
         {PixmapFormat::NV12, PixmapFormat::GRAY, PixmapFormat::RGB24, PixmapFormat::YUVJ422, PixmapFormat::BGRA}) {
        auto input = patternIn(dir, format, 640, 360);
        ASSERT_TRUE(input);
        // Half size leads to bilinear and the same size to neighbor, so both filters run for each
        // input format.
        for (const TkCore::Size &size : {TkCore::Size(320, 180), TkCore::Size(640, 360)}) {
            IVideoFilterParams request(3);
            request.format = PixmapFormat::BGRA;
            request.size = size;
            PicturePixmap *made = nullptr;
            ASSERT_TRUE(context->filterToNew(input.get(), request, &made)) << avPixelFormatName(format);
            std::unique_ptr<PicturePixmap> owned(made);

            const int lineBytes = size.width * 4;
            std::vector<uint8_t> direct(size_t(lineBytes) * size.height);
            // The reference looks up the input format by the name that also went to ffmpeg, which
            // ties the module's own mapping of formats to that name.
            SwsContext *sws =
                sws_getContext(640, 360, av_get_pix_fmt(avPixelFormatName(format)), size.width, size.height,
                               AV_PIX_FMT_BGRA, scaleFilterFor(input->size(), size).flags, nullptr, nullptr, nullptr);
            ASSERT_NE(sws, nullptr);
            uint8_t *planes[4] = {direct.data()};
            int strides[4] = {lineBytes};
            sws_scale(sws, input->planes(), input->strides(), 0, 360, planes, strides);
            sws_freeContext(sws);
            for (int y = 0; y < size.height; ++y)
                ASSERT_EQ(std::memcmp(bgraAt(*made, 0, y), direct.data() + size_t(y) * lineBytes, lineBytes), 0)
                    << avPixelFormatName(format) << " " << size.width << "x" << size.height << " line " << y;
        }
    }
}

TEST_F(FilterFixture, FilterGraphInputFormatsMatchFfmpeg)
{
    TvTest::TempDir dir;
    for (int format : {PixmapFormat::NV12, PixmapFormat::GRAY, PixmapFormat::RGB24}) {
        const char *name = avPixelFormatName(format);
        // Has to come before the ffmpeg call below, which reads the raw file written here.
        auto input = patternIn(dir, format, 640, 360);
        ASSERT_TRUE(input);
        const std::string reference = dir.file(std::string("reference-") + name + ".bgra");
        ASSERT_EQ(TvTest::runFfmpeg(std::string("-f rawvideo -pix_fmt ") + name + " -s 640x360 -i " +
                                    dir.file(std::string("pattern-") + name + ".raw") +
                                    " -vf scale=320:180:flags=bilinear,format=bgra -f rawvideo " + reference),
                  0);
        const std::string expected = TvTest::readFile(reference);
        // 320 * 180 * 4 = 230400 bytes; bgraPsnr reads that many without checking.
        ASSERT_EQ(expected.size(), size_t(320 * 180 * 4));
        IVideoFilterParams request(1 | 2);
        request.size = TkCore::Size(320, 180);
        request.format = PixmapFormat::BGRA;
        PicturePixmap *made = nullptr;
        std::unique_ptr<IVideoFilterModuleContext> context(avfilter.createContext());
        ASSERT_TRUE(context->filterToNew(input.get(), request, &made)) << name;
        std::unique_ptr<PicturePixmap> owned(made);
        EXPECT_GT(bgraPsnr(*made, expected), 40.0) << name;
    }
}

TEST_F(FilterFixture, FilterGraphRebuildsOnlyOnChange)
{
    auto small = flatPicture(320, 240, 100);
    auto wide = flatPicture(640, 240, 100);
    // The same size as the first input, so that later steps change the input format along with the
    // return from 640 to 320 columns.
    PicturePixmapDefault grey(PixmapFormat(PixmapFormat::GRAY), 320, 240);
    std::memset(grey.planes()[0], 100, grey.planeSize(0));
    IVideoFilterParams request(1 | 2 | 8 | 16);
    request.format = PixmapFormat::BGRA;
    request.size = TkCore::Size(320, 240);
    request.addBox(IVideoFilterParamsBox(TkCore::Rect(4, 4, 20, 20), false, "red"));
    PicturePixmapAvFilterScale output(PixmapFormat::BGRA, 320, 240);
    std::unique_ptr<IVideoFilterModuleContext> context(avfilter.createContext());
    context->setOption(1);
    auto *graph = static_cast<AVFilterModuleContext *>(context.get());

    using Step = void (*)(IVideoFilterParams &);
    // The request and the context carry over from row to row, and builds is a running total. Box
    // rows repeat the previous number, while a new text, another input size or another input
    // format raises it by one.
    const struct {
        const char *name;
        PicturePixmap *input;
        Step step;
        int builds;
    } steps[] = {
        {"first", small.get(), [](IVideoFilterParams &) {}, 1},
        {"same", small.get(), [](IVideoFilterParams &) {}, 1},
        {"polygon only", small.get(), [](IVideoFilterParams &r) { r.polygon.width = 4; }, 1},
        // Boxes are drawn into the result, not by the graph: changing them never rebuilds it.
        {"box filled", small.get(), [](IVideoFilterParams &r) { r.boxes.first()->value().filled = true; }, 1},
        {"box moved", small.get(), [](IVideoFilterParams &r) { r.boxes.first()->value().rect.x = 40; }, 1},
        {"boxes added", small.get(),
         [](IVideoFilterParams &r) {
             // The last box starts at 39 * 8 = 312 and is 6 wide, so all 40 stay inside the 320
             // columns.
             for (int i = 0; i < 40; ++i)
                 r.addBox(IVideoFilterParamsBox(TkCore::Rect(i * 8, 100, 6, 6), true, "0xCCA80040"));
         },
         1},
        {"boxes removed", small.get(),
         [](IVideoFilterParams &r) {
             // The list and its feature bit go together, and neither may cause a rebuild.
             r.boxes.clear();
             r.removeFeatures(16);
         },
         1},
        {"new text", small.get(),
         [](IVideoFilterParams &r) {
             IVideoFilterParamsText text;
             text.setText("cam 1");
             text.setFontFile(Font);
             // The text feature was on from the start, but the request had no text until now. This
             // one is part of the graph's own description, so a new graph is needed.
             r.addText(text);
         },
         2},
        {"box again", small.get(),
         [](IVideoFilterParams &r) {
             // Bringing the boxes back after the text has caused a rebuild must leave the new
             // graph in place.
             r.addFeatures(16);
             r.addBox(IVideoFilterParamsBox(TkCore::Rect(4, 4, 20, 20), false, "red"));
         },
         2},
        {"input size", wide.get(), [](IVideoFilterParams &) {}, 3},
        {"input format", &grey, [](IVideoFilterParams &) {}, 4},
        {"same again", &grey, [](IVideoFilterParams &) {}, 4},
    };
    for (const auto &s : steps) {
        s.step(request);
        EXPECT_TRUE(context->filter(s.input, request, &output)) << s.name;
        // The counter and the log lines are checked against the same number, so that neither can
        // drift from what the context really does.
        EXPECT_EQ(graph->buildCount, s.builds) << s.name;
        EXPECT_EQ(log.count("[Codec::avfilter] Creating filter chain: "), s.builds) << s.name;
        EXPECT_EQ(log.count("[Codec::avfilter] Deleting previous context that is no more usable"), s.builds - 1)
            << s.name;
    }
    EXPECT_TRUE(log.contains("[Codec::avfilter] Creating avfilter filter (320x240:GRAY) => (320x240:BGRA)"));
}

TEST_F(FilterFixture, FilterGraphWithoutFrameReportsFailure)
{
    auto input = flatPicture(64, 48, 100);
    IVideoFilterParams request(1 | 2);
    request.format = PixmapFormat::BGRA;
    request.size = TkCore::Size(32, 24);
    PicturePixmapDefault output(PixmapFormat(PixmapFormat::BGRA), 32, 24);
    std::unique_ptr<IVideoFilterModuleContext> context(avfilter.createContext());
    // The first call has to succeed because it builds the graph whose source is closed next.
    ASSERT_TRUE(context->filter(input.get(), request, &output));
    // A graph whose input has ended gives no more frames.
    auto *graph = static_cast<AVFilterModuleContext *>(context.get());
    ASSERT_GE(av_buffersrc_close(graph->bufferSource, 0, 0), 0);
    // Set after the good call, which has filled the output with real pixels; the marker then shows
    // whether the failing call wrote anything.
    std::memset(output.planes()[0], 0xAB, output.planeSize(0));
    EXPECT_FALSE(context->filter(input.get(), request, &output));
    EXPECT_EQ(output.planes()[0][0], 0xAB);
    PicturePixmap *made = nullptr;
    EXPECT_FALSE(context->filterToNew(input.get(), request, &made));
    // Frees a picture if one was handed out in spite of the failure; deleting null does nothing.
    delete made;
}

TEST_F(FilterFixture, NullTextFieldsAreEmpty)
{
    // Starts with the text feature alone, which is enough to build the graph text. The conversion
    // settings are added further down, before real frames are filtered.
    IVideoFilterParams request(8);
    request.size = TkCore::Size(320, 240);
    IVideoFilterParamsText text;
    text.setFontFile(Font);
    request.addText(text);
    const std::string graph = buildFilterGraphText(TkCore::Size(320, 240), request, PixmapFormat::BGRA, true);
    // An empty value between the colons shows that the null text became an empty option and not
    // the word null.
    EXPECT_NE(graph.find(":text=:"), std::string::npos) << graph;

    // A null text writes nothing; null colours cannot be drawn and fail the build, without a crash.
    auto input = flatPicture(320, 240, 16);
    PicturePixmapAvFilterScale output(PixmapFormat::BGRA, 320, 240);
    std::unique_ptr<IVideoFilterModuleContext> context(avfilter.createContext());
    request.addFeatures(1);
    request.format = PixmapFormat::BGRA;
    ASSERT_TRUE(context->filter(input.get(), request, &output));
    EXPECT_EQ(lightPixels(output, 0, 240), 0);
    // Changes the text inside the same request, so the context that has just worked must rebuild.
    // The failure is then down to the null colours, as the size, format and font have already
    // proved good.
    request.texts.first()->value().setText("x");
    request.texts.first()->value().setColors(TkCore::String(), TkCore::String());
    EXPECT_FALSE(context->filter(input.get(), request, &output));
    EXPECT_TRUE(log.contains("[Codec::avfilter] Unable to get avfilter context", TkCore::LogLevelError));
}

TEST_F(FilterFixture, LogoPathCannotChangeTheGraph)
{
    TvTest::TempDir dir;
    // Separators and quotes of both levels in the file name.
    const std::string logo = dir.file("lo,go's:[x];1.png");
    // The path is in double quotes for the shell, since the semicolon and the single quote in the
    // name would otherwise break the command.
    ASSERT_EQ(TvTest::runFfmpeg("-f lavfi -i color=c=red:size=240x110 -frames:v 1 \"" + logo + "\""), 0);
    auto input = flatPicture(640, 360, 16);
    // The logo chain follows another filter, as in every request of the renderer.
    IVideoFilterParams request(1 | 2 | 32);
    request.size = TkCore::Size(640, 360);
    request.format = PixmapFormat::BGRA;
    request.setLogoFile(logo.c_str());
    PicturePixmap *made = nullptr;
    std::unique_ptr<IVideoFilterModuleContext> context(avfilter.createContext());
    ASSERT_TRUE(context->filterToNew(input.get(), request, &made));
    std::unique_ptr<PicturePixmap> owned(made);
    // The logo lies 30 pixels from the top and right edges.
    const uint8_t *inside = bgraAt(*made, 640 - 30 - 120, 30 + 55);
    EXPECT_GT(inside[2], 200);
    EXPECT_LT(inside[1], 60);
    EXPECT_TRUE(isDark(bgraAt(*made, 640 - 20, 30 + 55)));
    EXPECT_TRUE(isDark(bgraAt(*made, 100, 300)));
}

} // namespace

namespace
{

TEST_F(FilterFixture, FilterGraphCopiesIntoAnyStride)
{
    // Odd widths give the caller's picture strides below and above the graph's own line sizes.
    auto input = flatPicture(66, 18, 16);
    for (int width : {33, 17, 61}) {
        IVideoFilterParams request(1 | 2 | 16);
        request.size = TkCore::Size(width, 9);
        request.format = PixmapFormat::BGRA;
        // Five columns wide and flush with the right edge, so that the last pixel of a line is red
        // and a copy that stops short is noticed.
        request.addBox(IVideoFilterParamsBox(TkCore::Rect(width - 5, 2, 5, 5), true, "0xFF0000"));
        std::unique_ptr<IVideoFilterModuleContext> context(avfilter.createContext());
        PicturePixmap *reference = nullptr;
        ASSERT_TRUE(context->filterToNew(input.get(), request, &reference));
        std::unique_ptr<PicturePixmap> owned(reference);
        PicturePixmapDefault tight(PixmapFormat(PixmapFormat::BGRA), width, 9);
        // The swscale picture rounds its width up to 64 pixels, so at width 33 its stride is 256
        // bytes where the pixels take 132.
        PicturePixmapSwScale wide(PixmapFormat(PixmapFormat::BGRA), width, 9);
        // The casts give both pointers one type, which the braced list needs.
        for (PicturePixmap *output : {static_cast<PicturePixmap *>(&tight), static_cast<PicturePixmap *>(&wide)}) {
            ASSERT_TRUE(context->filter(input.get(), request, output)) << width;
            for (int y = 0; y < 9; ++y)
                EXPECT_EQ(std::memcmp(bgraAt(*output, 0, y), bgraAt(*reference, 0, y), size_t(width) * 4), 0)
                    << width << " stride " << output->stride(0) << " line " << y;
            EXPECT_GT(bgraAt(*output, width - 1, 4)[2], 200) << width;
        }
    }
}

} // namespace

namespace
{

TEST_F(FilterFixture, OverviewMarksTheZoomInTheCorner)
{
    auto input = flatPicture(1280, 720, 200);
    IVideoFilterParams request(1 | 2 | 4 | 256);
    // With these values the graph is the one traced in the overview row of the graph text table,
    // which gives the places used below.
    request.zoomRect = TkCore::Rect(100, 50, 320, 240);
    request.size = TkCore::Size(640, 360);
    request.format = PixmapFormat::BGRA;
    PicturePixmapAvFilterScale output(PixmapFormat::BGRA, 640, 360);
    std::unique_ptr<IVideoFilterModuleContext> context(avfilter.createContext());
    // Every frame comes with time stamp 0: the overlay must still give each one.
    for (int frame = 0; frame < 3; ++frame)
        ASSERT_TRUE(context->filter(input.get(), request, &output)) << frame;
    EXPECT_EQ(static_cast<AVFilterModuleContext *>(context.get())->buildCount, 1);
    // Inset of 128 x 72 at (502, 278), framed in dark, the zoom area (10, 5, 32, 24) framed in red.
    const uint8_t *mark = bgraAt(output, 502 + 11, 278 + 15);
    EXPECT_GT(int(mark[2]) - int(mark[1]), 60);
    const uint8_t *frame = bgraAt(output, 502 + 1, 278 + 50);
    EXPECT_LT(frame[1], 100);
    // Green and red nearly equal means a darkened grey, so this is the inset's own frame and not
    // the red one.
    EXPECT_NEAR(frame[1], frame[2], 4);
    // Four pixels left of the inset the main picture must be as bright as elsewhere, which fixes
    // the inset's left edge.
    const uint8_t *beside = bgraAt(output, 502 - 4, 278 + 50);
    EXPECT_GT(beside[1], 180);
    const uint8_t *main = bgraAt(output, 100, 100);
    EXPECT_GT(main[1], 180);
}

} // namespace

namespace
{

TEST_F(FilterFixture, CroppedRightHalfOfBgraIsCopiedWithoutReadingPastTheBuffer)
{
    // A height of whole 32-line blocks leaves no spare lines after the frame's buffer. Same format in and out: the
    // graph hands back a frame pointing into the middle of its own copy of the input, so copying whole strides from
    // there would run past the buffer's end (caught under ASan).
    PicturePixmapDefault input(PixmapFormat::BGRA, 1280, 480);
    for (int y = 0; y < 480; ++y) {
        // Each line is addressed through the stride; the left 640 pixels become 0 and the right
        // 640 become 0xFF, so a wrong start column shows up as black.
        uint8_t *line = input.planes()[0] + size_t(y) * input.stride(0);
        std::memset(line, 0, 640 * 4);
        std::memset(line + 640 * 4, 0xFF, 640 * 4);
    }
    IVideoFilterParams request(1 | 4);
    request.viewRect = TkCore::Rect(640, 0, 640, 480);
    request.size = TkCore::Size(640, 480);
    request.format = PixmapFormat::BGRA;
    PicturePixmap *made = nullptr;
    std::unique_ptr<IVideoFilterModuleContext> context(avfilter.createContext());
    ASSERT_TRUE(context->filterToNew(&input, request, &made));
    std::unique_ptr<PicturePixmap> owned(made);
    ASSERT_EQ(made->width(), 640);
    // First, middle and last rows and columns: the corners are where a wrong offset or a copy that
    // ends too early appears first.
    for (int y : {0, 239, 479})
        for (int x : {0, 320, 639})
            EXPECT_EQ(bgraAt(*made, x, y)[1], 0xFF) << x << "," << y;
}

} // namespace

namespace
{

TEST_F(FilterFixture, FilledBoxOfOddWidthInTheGraphHasNoGap)
{
    // "invert" boxes stay in the graph; every column of a filled one, the middle included, is drawn.
    auto input = flatPicture(64, 48, 16);
    IVideoFilterParams request(1 | 2 | 16);
    request.size = TkCore::Size(64, 48);
    request.format = PixmapFormat::BGRA;
    IVideoFilterParamsBox box;
    box.filled = true;
    // Covers columns 10 to 14, an odd number, so there is a single middle column that two halves
    // drawn from the sides could miss.
    box.rect = TkCore::Rect(10, 10, 5, 6);
    box.color = "invert";
    request.boxes.append(box);
    PicturePixmap *made = nullptr;
    std::unique_ptr<IVideoFilterModuleContext> context(avfilter.createContext());
    ASSERT_TRUE(context->filterToNew(input.get(), request, &made));
    std::unique_ptr<PicturePixmap> owned(made);
    for (int x = 10; x < 15; ++x)
        EXPECT_FALSE(isDark(bgraAt(*made, x, 12))) << x;
    // The columns directly before and after the box must be untouched.
    EXPECT_TRUE(isDark(bgraAt(*made, 9, 12)));
    EXPECT_TRUE(isDark(bgraAt(*made, 15, 12)));
}

} // namespace

namespace
{

// Luma-like brightness of a pixel of a BGRA or planar YUV picture.
int brightnessAt(const PicturePixmap &picture, int x, int y)
{
    // Green for BGRA, otherwise the first plane, which holds luma in planar YUV. Dark and light
    // inputs end up on either side of 128 in both cases, so the caller needs one threshold for the
    // two formats.
    if (picture.format() == PixmapFormat::BGRA)
        return bgraAt(picture, x, y)[1];
    return picture.planeData(0)[size_t(y) * picture.stride(0) + size_t(x)];
}

// Pictures handed out by filterToNew may be the graph's own frames or blocks recycled by the
// filter: each must keep its pixels while the next frames are filtered and after the context goes.
TEST_F(FilterFixture, PicturesHandedOutKeepTheirPixels)
{
    IVideoFilterParams scaled(1 | 2);
    scaled.size = TkCore::Size(160, 120);
    scaled.format = PixmapFormat::BGRA;
    // A graph that passes its input through: the frame it gives back is the source frame.
    IVideoFilterParams passThrough(1);
    // The same size and format as the input, so there is nothing for the graph to change.
    passThrough.size = TkCore::Size(320, 240);
    passThrough.format = PixmapFormat::YUV420P;
    // A crop gives a frame pointing into the middle of the source frame.
    IVideoFilterParams cropped(1 | 4);
    cropped.viewRect = TkCore::Rect(160, 0, 160, 240);
    cropped.size = TkCore::Size(160, 240);
    cropped.format = PixmapFormat::YUV420P;
    // The overlay of the overview keeps its last input frame.
    IVideoFilterParams overview(1 | 2 | 4 | 256);
    overview.zoomRect = TkCore::Rect(40, 30, 160, 120);
    overview.size = TkCore::Size(320, 240);
    overview.format = PixmapFormat::BGRA;
    // The requests are pointed to and not copied, so the test can later recognize the overview by
    // its address. The row's graphFrames value may be 0 or 1 just where the module is avfilter,
    // because the check casts the picture to that module's type.
    const struct {
        const char *name;
        IVideoFilterModule *module;
        const IVideoFilterParams *request;
        // Whether avfilter's pictures are its graph's frames (1) or copies (0); -1: either.
        int graphFrames;
    } cases[] = {
        {"swscale scaled", &swscale, &scaled, -1},    {"swscale same format", &swscale, &passThrough, -1},
        {"avfilter scaled", &avfilter, &scaled, 1},   {"avfilter pass-through", &avfilter, &passThrough, 0},
        {"avfilter cropped", &avfilter, &cropped, 0}, {"avfilter overview", &avfilter, &overview, -1},
    };
    // Dark and light inputs alternate, so a picture whose memory is reused for the next frame
    // changes brightness and is caught.
    const auto dark = flatPicture(320, 240, 16);
    const auto light = flatPicture(320, 240, 235);
    for (const auto &c : cases) {
        std::unique_ptr<IVideoFilterModuleContext> context(c.module->createContext());
        // Holds all four pictures until the end; freeing them earlier would hide memory that is
        // shared between them.
        std::vector<std::unique_ptr<PicturePixmap>> made;
        for (const PicturePixmapDefault *input : {dark.get(), light.get(), dark.get(), light.get()}) {
            PicturePixmap *picture = nullptr;
            // The parameter is a pointer to a non-const picture, hence the cast.
            ASSERT_TRUE(context->filterToNew(const_cast<PicturePixmapDefault *>(input), *c.request, &picture))
                << c.name;
            made.emplace_back(picture);
            if (c.graphFrames >= 0) {
                EXPECT_EQ(static_cast<PicturePixmapAvFilterScale *>(picture)->holdsFrame(), c.graphFrames == 1)
                    << c.name;
            }
        }
        // Destroyed before any pixel is read, to show that the pictures do not depend on the
        // context or its graph. Pictures in freed memory would fail here or be reported by a
        // memory checker.
        context.reset();
        for (size_t i = 0; i < made.size(); ++i) {
            const PicturePixmap &picture = *made[i];
            ASSERT_EQ(picture.size(), c.request->size) << c.name;
            // The inputs ran dark, light, dark, light, so odd indexes are the light ones.
            const bool wantLight = i % 2 == 1;
            // Two points near opposite corners and one a third of the way in, so damage to a part
            // of the picture is likely to be seen.
            for (const auto &[x, y] : {std::pair{2, 2}, std::pair{picture.width() / 3, picture.height() / 3},
                                       std::pair{picture.width() - 3, picture.height() - 3}}) {
                // The overview inset in the bottom-right corner is darkened on purpose.
                if (c.request == &overview && x > picture.width() / 2 && y > picture.height() / 2)
                    continue;
                const int value = brightnessAt(picture, x, y);
                EXPECT_EQ(value > 128, wantLight)
                    << c.name << " picture " << i << " at " << x << "," << y << ": " << value;
            }
        }
    }
}

} // namespace
