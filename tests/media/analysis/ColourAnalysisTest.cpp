/*
 * Tests the two colour modules on synthetic pictures: recognition names one colour per area,
 * thresholding answers yes or no for each requested colour. The helpers build a BGRA picture,
 * create a module and its context, run compute() once and return the results as plain vectors.
 * They treat bad areas differently: recognition leaves them out of its results, while thresholding
 * keeps an entry filled with false. Some tests call the contexts' own functions to reach ties and
 * limits exactly.
 */
#include "media/analysis/ColorRecognitionModule.h"

#include "media/types/PicturePixmap.h"
#include "support/LogCapture.h"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using Picture = std::unique_ptr<TkImage::PicturePixmapDefault>;

Picture bgraOf(const cv::Mat &bgr)
{
    Picture p(
        new TkImage::PicturePixmapDefault(TkImage::PixmapFormat(TkImage::PixmapFormat::BGRA), bgr.cols, bgr.rows));
    // The header wraps the picture's own memory and uses its stride as row step. Size and type
    // already match what cvtColor produces, so OpenCV writes in place; with a mismatch it would
    // allocate a new buffer and the picture would stay unfilled.
    cv::Mat wrapped(bgr.rows, bgr.cols, CV_8UC4, p->data(), size_t(p->stride(0)));
    cv::cvtColor(bgr, wrapped, cv::COLOR_BGR2BGRA);
    return p;
}

Picture filled(int b, int g, int r, int w = 640, int h = 480)
{
    // cv::Mat takes rows before columns, hence h before w, and the scalar is in BGR order.
    return bgraOf(cv::Mat(h, w, CV_8UC3, cv::Scalar(b, g, r)));
}

// A picture of one HSV colour (OpenCV's 8-bit HSV).
Picture ofHue(int hue, int w = 64, int h = 64)
{
    cv::Mat hsv(h, w, CV_8UC3, cv::Scalar(hue, 255, 255)), bgr;
    cv::cvtColor(hsv, bgr, cv::COLOR_HSV2BGR);
    return bgraOf(bgr);
}

// Without areas the whole picture is judged. compute() is expected to return true even when areas
// are bad; they show up only as missing results and log lines.
std::vector<int> recognise(TkImage::PicturePixmap *picture, std::vector<TkCore::Rect> areas = {})
{
    ColorRecognitionModule module(nullptr);
    std::unique_ptr<IVideoAnalyserModuleContext> ctx(module.createContext());
    IVideoAnalyserModuleComputeParams p;
    for (const auto &a : areas)
        p.areas.append(a);
    EXPECT_TRUE(ctx->compute(picture, p));
    return std::vector<int>(p.recognizedColors.begin(), p.recognizedColors.end());
}

std::vector<std::vector<bool>> threshold(TkImage::PicturePixmap *picture, std::vector<int> colours = {},
                                         std::vector<TkCore::Rect> areas = {})
{
    ColorRecognitionThresholdingModule module(nullptr);
    std::unique_ptr<IVideoAnalyserModuleContext> ctx(module.createContext());
    IVideoAnalyserModuleComputeParams p;
    for (int c : colours)
        p.requestedColors.append(c);
    for (const auto &a : areas)
        p.areas.append(a);
    EXPECT_TRUE(ctx->compute(picture, p));
    // The module may fall back to its own colour list when none is given, but it must not write
    // that list into the caller's parameters.
    EXPECT_EQ(p.requestedColors.count(), int(colours.size()));
    std::vector<std::vector<bool>> out;
    for (const auto &v : p.colorMatches)
        out.emplace_back(v.begin(), v.end());
    return out;
}

} // namespace

TEST(ColourRecognition, AreasAndTheirChecks)
{
    TvTest::LogCapture log;
    auto blue = filled(255, 0, 0);
    EXPECT_EQ(recognise(blue.get()), std::vector<int>{RecognizedColorBlue});
    // One pixel too wide is enough: the area is refused and not clipped to the picture. The exact
    // full size is accepted two checks below.
    EXPECT_TRUE(recognise(blue.get(), {TkCore::Rect(0, 0, 641, 480)}).empty());
    EXPECT_TRUE(log.contains("bad area: 0,0 641x480 <> 640x480", TkCore::LogLevelError));
    EXPECT_EQ(recognise(blue.get(), {TkCore::Rect(0, 0, 640, 480)}).size(), 1u);
    // The first area ends at 600 + 50 = 650, beyond 640, and is skipped while the second is still
    // judged. The single result therefore belongs to the second area, so results cannot be matched
    // to areas by index.
    EXPECT_EQ(recognise(blue.get(), {TkCore::Rect(600, 0, 50, 50), TkCore::Rect(0, 0, 50, 50)}),
              std::vector<int>{RecognizedColorBlue});
    for (const TkCore::Rect &bad :
         {TkCore::Rect(-1, 0, 5, 5), TkCore::Rect(0, -1, 5, 5), TkCore::Rect(0, 0, -5, 5), TkCore::Rect(0, 0, 5, 0)})
        EXPECT_TRUE(recognise(blue.get(), {bad}).empty())
            << bad.x << "," << bad.y << " " << bad.width << "x" << bad.height;
}

TEST(ColourRecognition, PartsDecisionsAsGiven)
{
    // Achromatic pictures are "red": every hue is 0.
    for (int level : {0, 128, 255}) {
        auto grey = filled(level, level, level, 64, 64);
        EXPECT_EQ(recognise(grey.get()), std::vector<int>{RecognizedColorRed}) << level;
    }
    // Hue 165 belongs to no colour: white wins on the value bin 255.
    auto hue165 = ofHue(165);
    EXPECT_EQ(recognise(hue165.get()), std::vector<int>{RecognizedColorWhite});
    // Hues 2 and 172 share code 3, because OpenCV's 8-bit hue runs from 0 to 179 and red lies on
    // both sides of the wrap.
    const struct {
        int hue, code;
    } hues[] = {{2, 3}, {10, 4}, {27, 5}, {60, 6}, {105, 7}, {132, 8}, {152, 9}, {172, 3}};
    for (const auto &h : hues) {
        auto p = ofHue(h.hue);
        EXPECT_EQ(recognise(p.get()), std::vector<int>{h.code}) << "hue " << h.hue;
    }
}

TEST(ColourRecognition, TiesGoToTheLowerCode)
{
    // Hue: a fifth at 0, the rest in an unused bin (red 100 / 20 = 5); value all 0 (black 400 / 80 = 5).
    cv::Mat hsv(10, 10, CV_8UC3, cv::Scalar(200, 255, 0));
    // rowRange() is a view, so this writes into hsv itself: 2 of 10 rows, 20 of 100 pixels.
    hsv.rowRange(0, 2).setTo(cv::Scalar(0, 255, 0));
    EXPECT_EQ(ColorRecognitionModuleContext::classifyArea(hsv), RecognizedColorBlack);
}

TEST(ColourRecognition, RepeatedCallsAppendAndBadPicturesAreRefused)
{
    TvTest::LogCapture log;
    ColorRecognitionModule module(nullptr);
    std::unique_ptr<IVideoAnalyserModuleContext> ctx(module.createContext());
    IVideoAnalyserModuleComputeParams p;
    auto blue = filled(255, 0, 0, 32, 32);
    ASSERT_TRUE(ctx->compute(blue.get(), p));
    ASSERT_TRUE(ctx->compute(blue.get(), p));
    // compute() appends to the results and does not clear them, so a caller reusing its parameters
    // gets one more entry per call.
    EXPECT_EQ(p.recognizedColors.count(), 2);
    TkImage::PicturePixmapGrey grey(32, 32);
    EXPECT_FALSE(ctx->compute(&grey, p));
    EXPECT_TRUE(log.contains("[ColorRecognition] Invalid picture", TkCore::LogLevelError));
    EXPECT_FALSE(module.compute(nullptr, blue.get(), p));
    ColorRecognitionThresholdingModule other(nullptr);
    std::unique_ptr<IVideoAnalyserModuleContext> foreign(other.createContext());
    EXPECT_FALSE(module.compute(foreign.get(), blue.get(), p));
    EXPECT_FALSE(other.compute(ctx.get(), blue.get(), p));
    // Null, the thresholding context given to recognition, and the reverse. Both modules log under
    // the same tag, so all three are counted here.
    EXPECT_EQ(log.count("[ColorRecognition] Invalid context", TkCore::LogLevelError), 3);
    // The refused calls must not have added any result.
    EXPECT_EQ(p.recognizedColors.count(), 2);
}

TEST(ColourThresholding, ColourListsAndAnswers)
{
    auto blue = filled(255, 0, 0, 64, 64);
    // Without requested colours a built-in list of seven is tested, and only the fifth answer is
    // true for blue.
    EXPECT_EQ(threshold(blue.get()),
              (std::vector<std::vector<bool>>{{false, false, false, false, true, false, false}}));
    auto green = filled(0, 255, 0, 64, 64);
    // Answers follow the order of the request, not the order of the codes.
    EXPECT_EQ(threshold(green.get(), {6, 0}), (std::vector<std::vector<bool>>{{true, false}}));
    auto hue7 = ofHue(7);
    // The colour ranges do not divide the hue circle cleanly: hue 7 falls between codes 3 and 4
    // and matches neither, while hue 19 below lies in both 4 and 5.
    EXPECT_EQ(threshold(hue7.get(), {3, 4}), (std::vector<std::vector<bool>>{{false, false}}));
    auto hue19 = ofHue(19);
    EXPECT_EQ(threshold(hue19.get(), {4, 5}), (std::vector<std::vector<bool>>{{true, true}}));
    auto black = filled(0, 0, 0, 64, 64);
    EXPECT_EQ(threshold(black.get(), {0, 1}), (std::vector<std::vector<bool>>{{true, false}}));
    // Grey and codes outside 0..9 have no bounds: false, whatever was tested before.
    EXPECT_EQ(threshold(blue.get(), {7, 2, 12, -1}), (std::vector<std::vector<bool>>{{true, false, false, false}}));
}

TEST(ColourThresholding, AreasGiveOneEntryEachBadOnesAllFalse)
{
    TvTest::LogCapture log;
    auto blue = filled(255, 0, 0, 64, 64);
    // The areas overlap between 20 and 40; each is judged on its own.
    const auto two = threshold(blue.get(), {7}, {TkCore::Rect(0, 0, 40, 40), TkCore::Rect(20, 20, 40, 40)});
    EXPECT_EQ(two, (std::vector<std::vector<bool>>{{true}, {true}}));
    const auto bad = threshold(blue.get(), {7, 3},
                               {TkCore::Rect(50, 0, 40, 40), TkCore::Rect(0, 0, 0, 10), TkCore::Rect(0, 0, 10, 10)});
    // Unlike recognition, a bad area keeps its place with one false per requested colour, so the
    // third entry still belongs to the third area.
    EXPECT_EQ(bad, (std::vector<std::vector<bool>>{{false, false}, {false, false}, {true, false}}));
    EXPECT_TRUE(log.contains("bad area: 50,0 40x40 <> 64x64", TkCore::LogLevelError));
    EXPECT_TRUE(log.contains("bad area: 0,0 0x10 <> 64x64", TkCore::LogLevelError));
}

TEST(ColourThresholding, ShareOfRemainingMaskPixelsDecides)
{
    ColorRecognitionThresholdingModule module(nullptr);
    // createContext() returns the base type; the cast gives access to matchesColor() and the
    // channel limits.
    std::unique_ptr<ColorRecognitionThresholdingModuleContext> ctx(
        static_cast<ColorRecognitionThresholdingModuleContext *>(module.createContext()));
    // Rectangles survive the opening and closing whole: 13 x 191 = 2483, 36 x 69 = 2484.
    for (const auto &c : {std::make_pair(cv::Size(13, 191), false), std::make_pair(cv::Size(36, 69), true)}) {
        // The area has 160000 pixels, so the two rectangles cover about 1.5519 and 1.5525 percent.
        // A single pixel more turns the answer from false to true.
        cv::Mat area(400, 400, CV_8UC3, cv::Scalar(0, 0, 0));
        area(cv::Rect(cv::Point(100, 100), c.first)).setTo(cv::Scalar(255, 0, 0));
        EXPECT_EQ(ctx->matchesColor(area, RecognizedColorBlue), c.second) << c.first.area();
    }
    // The context keeps the limits of the colour tested last. Pure blue has hue 240 / 2 = 120,
    // exactly the upper limit, so that limit must count as inside.
    EXPECT_EQ(ctx->channel0Min, 86);
    EXPECT_EQ(ctx->channel0Max, 120);
}
