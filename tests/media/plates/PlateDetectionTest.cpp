// Plate candidates cut from an area, and the per-area analysis that reports
// the plates read.
#include "media/plates/ANPR2Module.h"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <set>
#include <string>

using namespace TvPlates;

namespace
{

constexpr int kInk = 40;
// Ink and paper lie on either side of the threshold of 128, and neither is 0 or 255, so a crop of
// the grey picture can be told from one of the binary picture.
constexpr int kPaper = 230;

// Dark character-like bars (12 x 24) on white, left to right, each dy lower than the one before.
void drawRow(cv::Mat &grey, int x, int y, int count, int dy = 0, int width = 12, int height = 24, int gap = 8)
{
    // The step is width + gap, 20 px by default, so five bars span 5 x 20 - 8 = 92 columns.
    for (int i = 0; i < count; ++i)
        cv::rectangle(grey, cv::Rect(x + i * (width + gap), y + i * dy, width, height), cv::Scalar(kInk), cv::FILLED);
}

cv::Mat binaryOf(const cv::Mat &grey)
{
    cv::Mat binary;
    // Inverted so that ink becomes 255: findContours() traces non-zero pixels and would otherwise
    // outline the paper.
    cv::threshold(grey, binary, 128, 255, cv::THRESH_BINARY_INV);
    return binary;
}

class PlateDetection : public ::testing::Test
{
protected:
    // Declared before the context: members are destroyed in reverse order, so the context goes
    // before the module that created it.
    ANPR2Module module{nullptr};
    std::unique_ptr<ANPR2ModuleContext> context{static_cast<ANPR2ModuleContext *>(module.createContext())};
};

TEST_F(PlateDetection, AreaWithoutContoursOrWithOnlyRejectedOnesGivesNoCandidate)
{
    cv::Mat grey(120, 200, CV_8UC1, cv::Scalar(kPaper));
    TkCore::Vector<PossiblePlate> plates;
    context->detectPlates(grey, binaryOf(grey), plates);
    EXPECT_TRUE(plates.isEmpty());
    // Specks and a wide bar fail the size and ratio tests.
    for (int i = 0; i < 6; ++i)
        cv::rectangle(grey, cv::Rect(10 + 12 * i, 10, 4, 4), cv::Scalar(kInk), cv::FILLED);
    // 150 / 20 = 7.5 is far above the ratio limit of 1.25, whereas the 4 px specks already fail on
    // height.
    cv::rectangle(grey, cv::Rect(10, 60, 150, 20), cv::Scalar(kInk), cv::FILLED);
    context->detectPlates(grey, binaryOf(grey), plates);
    EXPECT_TRUE(plates.isEmpty());
}

TEST_F(PlateDetection, GroupsNeedFiveCharactersInAll)
{
    struct Case {
        const char *name;
        std::vector<std::pair<int, int>> rows; // characters per row, row top
        size_t groups;
    };
    // Four characters are too few both in one line and spread over two, so the count that matters
    // is that of the whole group, not of a line.
    const Case cases[] = {
        {"one character", {{1, 20}}, 0},
        {"two lines of two", {{2, 20}, {2, 60}}, 0},
        {"one line of five", {{5, 20}}, 1},
        {"one line of four", {{4, 20}}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        cv::Mat grey(120, 240, CV_8UC1, cv::Scalar(kPaper));
        for (const auto &[count, top] : c.rows)
            drawRow(grey, 20, top, count);
        std::vector<Contour> contours;
        cv::findContours(binaryOf(grey), contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
        TkCore::Vector<PossibleChar> chars;
        findPossibleChars(contours, chars);
        TkCore::Vector<PossibleCharVectorGroup> groups;
        // Grouping is first run step by step; the same picture then goes through detectPlates(),
        // which must give one plate per group.
        context->groupCharVectors(chars, groups);
        EXPECT_EQ(groups.size(), c.groups);
        TkCore::Vector<PossiblePlate> plates;
        context->detectPlates(grey, binaryOf(grey), plates);
        EXPECT_EQ(plates.size(), c.groups);
    }
}

TEST_F(PlateDetection, CharactersDescendingToTheRightGiveAPositiveAngleAndALevelledCrop)
{
    cv::Mat grey(160, 260, CV_8UC1, cv::Scalar(kPaper));
    // Six bars, each 3 px lower than the last: atan(3 / 20) is about 8.5 degrees, positive because
    // y grows downwards. Without levelling, the tops in the crop would differ by 5 x 3 = 15 px.
    drawRow(grey, 30, 40, 6, 3);
    TkCore::Vector<PossiblePlate> plates;
    context->detectPlates(grey, binaryOf(grey), plates);
    ASSERT_EQ(plates.size(), 1u);
    const PossiblePlate &plate = plates.at(0);
    // Centres 20 px apart, 3 px lower each.
    EXPECT_NEAR(plate.rotatedRect.angle, std::atan2(3.0, 20.0) * 180.0 / M_PI, 0.2);
    EXPECT_EQ(plate.charHeight, 24);
    // Levelled: the bars' tops in the crop lie within a pixel of each other.
    std::vector<Contour> contours;
    cv::findContours(binaryOf(plate.plateImage), contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    // Starting from the opposite extremes lets the first bar set both values.
    int top = INT32_MAX, bottom = INT32_MIN, bars = 0;
    for (const Contour &c : contours) {
        const cv::Rect b = cv::boundingRect(c);
        // Bars are about 24 px high; shorter contours must affect neither the count nor the
        // extremes.
        if (b.height < 15)
            continue;
        ++bars;
        top = std::min(top, b.y);
        bottom = std::max(bottom, b.y);
    }
    EXPECT_EQ(bars, 6);
    EXPECT_LE(bottom - top, 1);
}

TEST_F(PlateDetection, TwoRowPlateCropIsOneAndAHalfTimesTheUnionAndTheLongestLine)
{
    cv::Mat grey(200, 260, CV_8UC1, cv::Scalar(kPaper));
    drawRow(grey, 40, 40, 5); // extent 5 x 12 + 4 x 8 = 92
    // Starting one step in, at x = 60, this row ends at 112 and stays inside the first row's 40 ..
    // 132. The longest line thus sets the width, while the height needs both rows.
    drawRow(grey, 60, 72, 3); // union of both rows: y 40 .. 96, height 56
    TkCore::Vector<PossiblePlate> plates;
    context->detectPlates(grey, binaryOf(grey), plates);
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_EQ(plates.at(0).plateImage.cols, 138); // 92 x 1.5
    EXPECT_EQ(plates.at(0).plateImage.rows, 84);  // 56 x 1.5
    EXPECT_FLOAT_EQ(plates.at(0).rotatedRect.size.width, 138.f);
    EXPECT_FLOAT_EQ(plates.at(0).rotatedRect.size.height, 84.f);
}

TEST(PlateDetectionFaults, CharactersSharingOneCentreGiveAngleZeroNotNaN)
{
    // Box b lies one pixel inside box a on each side, so both centres come out as (15, 20) and the
    // distance is zero in x and in y, leaving no direction to measure.
    PossibleChar a(0, Contour{{10, 10}, {20, 10}, {20, 30}, {10, 30}});
    PossibleChar b(1, Contour{{11, 11}, {19, 11}, {19, 29}, {11, 29}});
    ASSERT_EQ(a.centerX, b.centerX);
    ASSERT_EQ(a.centerY, b.centerY);
    const double angle = levelAngle(a, b);
    EXPECT_FALSE(std::isnan(angle));
    EXPECT_EQ(angle, 0.0);
    PossibleChar c(2, Contour{{30, 20}, {40, 20}, {40, 40}, {30, 40}});
    // The centres are 20 apart in x and 10 in y: atan(10 / 20) = 26.565 degrees. Swapping the
    // arguments only flips the sign instead of adding a half turn, so the sign tells whether the
    // second character lies lower than the first.
    EXPECT_NEAR(levelAngle(a, c), 26.565, 0.01);
    EXPECT_NEAR(levelAngle(c, a), -26.565, 0.01);
}

TEST(PlateDetectionFaults, CropSmallerThanOnePixelIsSkipped)
{
    const cv::Mat rotated(40, 40, CV_8UC1, cv::Scalar(100));
    cv::Mat out;
    // Each side is zero in turn, since either one alone leaves nothing to cut. The refusal must
    // also leave the output empty; 1 x 1 below is the smallest crop accepted.
    EXPECT_FALSE(cutLevelledPlate(rotated, cv::Size(0, 10), cv::Point2f(20, 20), out));
    EXPECT_FALSE(cutLevelledPlate(rotated, cv::Size(10, 0), cv::Point2f(20, 20), out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(cutLevelledPlate(rotated, cv::Size(1, 1), cv::Point2f(20, 20), out));
    EXPECT_EQ(out.size(), cv::Size(1, 1));
}

// Gives each candidate the next number of a list and keeps the crops.
class NumberingContext : public ANPR2ModuleContext
{
public:
    explicit NumberingContext(ANPR2Module *module) : ANPR2ModuleContext(module) {}
    // Takes the place of the real reading, so the rules on number length can be tested whatever
    // the drawn bars look like. Numbers go out in call order, and once the list is used up a plate
    // gets an empty one.
    void recognizePlate(PossiblePlate &plate) override
    {
        // The crops are examined after compute() has returned; a plain cv::Mat copy would share
        // its pixels with the plate instead of keeping its own.
        crops.push_back(plate.plateImage.clone());
        plate.plateNumber = TkCore::String(numbers.empty() ? "" : numbers.front().c_str());
        if (!numbers.empty())
            numbers.pop_front();
    }
    std::deque<std::string> numbers;
    std::vector<cv::Mat> crops;
};

TEST(PlateAreaAnalysis, NumbersOfFourToNineCharactersAreReportedInPictureCoordinates)
{
    ANPR2Module module(nullptr);
    NumberingContext context(&module);
    cv::Mat frame(400, 600, CV_8UC1, cv::Scalar(kPaper));
    // Four candidates inside the area (100, 50, 400, 300), far apart.
    for (int i = 0; i < 4; ++i)
        drawRow(frame, 120 + (i % 2) * 200, 80 + (i / 2) * 150, 5);
    // Lengths 3, 4, 9 and 10 sit just outside and just inside both limits.
    context.numbers = {"ABC", "ABCD", "ABCDEFGHI", "ABCDEFGHIJ"};
    auto picture = std::make_unique<TkImage::PicturePixmapGrey>(600, 400);
    // Copied row by row because the picture's stride may be larger than its 600 columns.
    for (int y = 0; y < 400; ++y)
        std::memcpy(picture->data() + size_t(y) * size_t(picture->stride(0)), frame.ptr(y), 600);
    IVideoAnalyserModuleComputeParams params;
    params.areas.append(TkCore::Rect(100, 50, 400, 300));
    ASSERT_TRUE(context.compute(picture.get(), params));
    // All four candidates reach recognizePlate(), as a number can only be judged by length once it
    // has been read.
    ASSERT_EQ(context.crops.size(), 4u);
    // A set, because the order in which candidates are found decides which row gets which number.
    std::set<std::string> reported;
    for (const TkCore::LicensePlate &plate : params.plates) {
        reported.insert(plate.plateNumber().c_str());
        EXPECT_EQ(plate.analyzedFrameSize(), TkCore::Size(600, 400));
        EXPECT_EQ(plate.analyzedArea(), TkCore::Rect(100, 50, 400, 300));
        // Around one of the drawn rows (each 92 x 24) in picture coordinates.
        const TkCore::Rect &r = plate.plateArea();
        // A row of 92 x 24 gives a crop of about 138 x 36, so the limits of 160 and 60 leave some
        // slack. A box still relative to the area would miss: the row at (120, 80) is at (20, 30)
        // there.
        bool around = false;
        for (int i = 0; i < 4; ++i) {
            const int x = 120 + (i % 2) * 200, y = 80 + (i / 2) * 150;
            around = around || (r.x <= x && r.y <= y && r.x + r.width >= x + 92 && r.y + r.height >= y + 24 &&
                                r.width < 160 && r.height < 60);
        }
        EXPECT_TRUE(around) << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
    EXPECT_EQ(reported, (std::set<std::string>{"ABCD", "ABCDEFGHI"}));
    // Cut from the grey view itself: the bars keep their grey level, the paper its own.
    for (const cv::Mat &crop : context.crops) {
        // A crop of the thresholded picture would show 0 and 255 here.
        double low = 0, high = 0;
        cv::minMaxLoc(crop, &low, &high);
        EXPECT_NEAR(low, kInk, 2);
        EXPECT_NEAR(high, kPaper, 2);
    }
}

} // namespace
