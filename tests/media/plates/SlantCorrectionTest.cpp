// Slant correction: the projection counts, the scores, the trials and the
// final shear, and rows of characters sheared by ffmpeg.
#include "media/plates/ANPR2Module.h"

#include "support/TempDir.h"
#include "support/media/PlateScenes.h"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace TvPlates;

namespace
{

// Makes a one-row image with a value per column, the form in which countSlantShape takes a
// projection. Values must lie in 0 to 255, as the cast would wrap others.
cv::Mat projectionOf(std::initializer_list<int> values)
{
    cv::Mat m(1, int(values.size()), CV_8UC1);
    int i = 0;
    for (int v : values)
        m.at<uint8_t>(0, i++) = uint8_t(v);
    return m;
}

TEST(SlantShape, HollowFloorAndPeakCounts)
{
    struct Case {
        const char *name;
        cv::Mat projection;
        int hollow, floor, peak;
    };
    // The expected hollow count is one more than the number of changes from ink to gap: the first
    // case has two changes and gives 3, a row without ink has none and gives 1. The floor count is
    // the number of zero columns. In the second case 226 is a peak and 225 is not.
    const Case cases[] = {
        {"ink gap ink gap", projectionOf({255, 0, 0, 100, 0}), 3, 3, 1},
        {"gap ink gap", projectionOf({0, 226, 225, 0}), 2, 2, 1},
        {"ink only", projectionOf({30, 255, 255}), 1, 0, 2},
        {"no ink", projectionOf({0, 0, 0, 0, 0, 0}), 1, 6, 0},
    };
    for (const Case &c : cases) {
        SlantAngle a;
        countSlantShape(c.projection, a);
        EXPECT_EQ(a.hollowCount, c.hollow) << c.name;
        EXPECT_EQ(a.floorCount, c.floor) << c.name;
        EXPECT_EQ(a.peakCount, c.peak) << c.name;
    }
}

// With a maximum of zero, the peak term would be 0 / 0, and the resulting NaN would spoil the
// whole score. Without that term the two scores are 0.25 + 0.25 = 0.5 and 0.5 + 0.125 = 0.625.
TEST(SlantShape, ATermWhoseMaximumIsZeroIsLeftOut)
{
    SlantAngleList list;
    SlantAngle a;
    a.hollowCount = 2;
    a.floorCount = 10;
    SlantAngle b;
    b.hollowCount = 4;
    b.floorCount = 5;
    list.add(a);
    list.add(b);
    ASSERT_EQ(list.maxPeakCount, 0);
    scoreSlantAngles(list);
    EXPECT_FLOAT_EQ(list.at(0).score, 0.5f * 2 / 4 + 0.25f * 10 / 10);
    EXPECT_FLOAT_EQ(list.at(1).score, 0.5f * 4 / 4 + 0.25f * 5 / 10);
    // The count is written straight into a stored element, so the list's maximum has to be set by
    // hand as well. The peak term is then 3 / 3 and adds its full weight of 0.125.
    list.at(1).peakCount = 3;
    list.maxPeakCount = 3;
    scoreSlantAngles(list);
    EXPECT_FLOAT_EQ(list.at(1).score, 0.5f + 0.125f + 0.125f);
}

TEST(SlantShape, ShearFactorIsTheAngleInRadiansAndRowHalfOfHStays)
{
    const cv::Mat m = slantShearMatrix(10, 40);
    ASSERT_EQ(m.type(), CV_32FC1);
    const float s = 10 * 0.017453292f;
    EXPECT_FLOAT_EQ(m.at<float>(0, 1), s);
    // The offset cancels the shear at y = 20: with s about 0.1745, 20 * s is 3.49 and the offset
    // is -3.49.
    EXPECT_FLOAT_EQ(m.at<float>(0, 2), -0.5f * 40 * s);
    EXPECT_FLOAT_EQ(m.at<float>(0, 0) + m.at<float>(1, 1), 2.f);
    // A vertical line: row 20 stays in place, rows above and below move apart.
    cv::Mat image(40, 60, CV_8UC1, cv::Scalar(0));
    image.col(30).setTo(255);
    cv::Mat out;
    // With WARP_INVERSE_MAP the matrix leads from an output pixel to its source. Row 0 reads about
    // 3.5 columns to the left and row 39 about 3.3 to the right, so both miss the one-column line
    // at x = 30.
    cv::warpAffine(image, out, m, image.size(), cv::INTER_NEAREST | cv::WARP_INVERSE_MAP);
    EXPECT_EQ(out.at<uint8_t>(20, 30), 255);
    EXPECT_EQ(out.at<uint8_t>(0, 30), 0);
    EXPECT_EQ(out.at<uint8_t>(39, 30), 0);
}

// Slant correction is tested here without training the classifier, which keeps the set-up to
// finding the font. As the module creates the context, it is declared first and destroyed last.
class SlantCorrection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        face = TvTest::heldOutPlateFace();
        ASSERT_FALSE(face.empty()) << "fonts-urw-base35 is needed (scripts/install-deps.sh)";
    }
    // "AB123CD" black on white, sheared by ffmpeg.
    cv::Mat shearedRow(double shear)
    {
        const std::string bytes = TvTest::makeWithFfmpeg(
            "-f lavfi -i color=c=white:s=300x80 -frames:v 1 -vf \"format=gray,drawtext=fontfile='" + face +
                "':text='AB123CD':fontsize=44:fontcolor=black:x=(w-text_w)/2:y=(h-text_h)/2,shear=shx=" +
                std::to_string(shear) + ":fillcolor=white\" -pix_fmt gray -f rawvideo",
            "gray");
        if (bytes.size() != 300u * 80u)
            return {};
        return cv::Mat(80, 300, CV_8UC1, const_cast<char *>(bytes.data())).clone();
    }
    // The characters' union, as plate recognition passes it.
    static cv::Rect charsArea(const cv::Mat &grey)
    {
        cv::Mat binary;
        // The inverse threshold turns dark characters white, because boundingRect encloses the
        // non-zero pixels. An image without ink gives an empty rectangle.
        cv::threshold(grey, binary, 128, 255, cv::THRESH_BINARY_INV);
        return cv::boundingRect(binary);
    }
    // correctSlant does not hand out the angle it used, so the search is run a second time on the
    // band it reports. The band is relative to the area, hence the nested cut-outs. The start
    // value 99 lies outside the trials and shows up if no angle is written.
    int angleOf(const cv::Mat &grey)
    {
        const cv::Rect area = charsArea(grey);
        cv::Mat corrected;
        cv::Rect band;
        context->correctSlant(grey, area, corrected, band);
        float score = 0.f;
        int angle = 99;
        context->findSlantAngle(grey(area)(band), area.height, ANPR2::kSlantRange, score, angle);
        return angle;
    }

    std::string face;
    ANPR2Module module{nullptr};
    std::unique_ptr<ANPR2ModuleContext> context{static_cast<ANPR2ModuleContext *>(module.createContext())};
};

TEST_F(SlantCorrection, RowsShearedByAbout8DegreesAreStraightened)
{
    const cv::Mat upright = shearedRow(0.0);
    ASSERT_FALSE(upright.empty());
    EXPECT_LE(std::abs(angleOf(upright)), 2);
    for (double shear : {0.14, -0.14}) {
        SCOPED_TRACE(shear);
        const cv::Mat sheared = shearedRow(shear);
        ASSERT_FALSE(sheared.empty());
        // A factor of 0.14 is about 8.02 degrees, so the expected angles are -8.02 and 8.02, each
        // with a tolerance of 3 degrees.
        const int angle = angleOf(sheared);
        // The trial that undoes ffmpeg's shear has the opposite sign.
        EXPECT_NEAR(angle, (shear > 0 ? -1 : 1) * 0.14 * 180 / M_PI, 3.0);
    }
}

TEST_F(SlantCorrection, AngleZeroLeavesTheImageUnchanged)
{
    const cv::Mat upright = shearedRow(0.0);
    ASSERT_FALSE(upright.empty());
    ASSERT_EQ(angleOf(upright), 0);
    cv::Mat corrected;
    cv::Rect band;
    context->correctSlant(upright, charsArea(upright), corrected, band);
    ASSERT_EQ(corrected.size(), upright.size());
    // The comparison gives a mask that is non-zero where pixels differ, so a count of zero means
    // that the images are identical pixel by pixel.
    EXPECT_EQ(cv::countNonZero(corrected != upright), 0);
}

TEST_F(SlantCorrection, EmptyAreaLeavesTheImageAsItIsInsteadOfWarpingAnEmptyBand)
{
    const cv::Mat image(50, 120, CV_8UC1, cv::Scalar(200));
    // The cases are an area without any size, one without width, and one with a proper size that
    // lies wholly to the right of the 120-column image.
    for (const cv::Rect &area : {cv::Rect(0, 0, 0, 0), cv::Rect(10, 10, 0, 20), cv::Rect(200, 10, 30, 20)}) {
        cv::Mat corrected;
        // The band starts with other values, so the check below proves that it is reset and not
        // merely left alone. The equal data pointer shows that the image is passed on without a
        // copy.
        cv::Rect band(1, 2, 3, 4);
        ASSERT_NO_THROW(context->correctSlant(image, area, corrected, band));
        EXPECT_EQ(corrected.data, image.data);
        EXPECT_EQ(band, cv::Rect(0, 0, 0, 0));
    }
}

TEST_F(SlantCorrection, FortyTrialsFromMinus20To19)
{
    TvTest::TempDir folder;
    context->setReport(true, folder.path().c_str());
    context->report().setDirectory(folder.path().c_str());
    context->report().beginPage("slant");
    const cv::Mat upright = shearedRow(0.0);
    ASSERT_FALSE(upright.empty());
    cv::Mat corrected;
    cv::Rect band;
    context->correctSlant(upright, charsArea(upright), corrected, band);
    context->report().endPage();
    const std::string page = TvTest::readFile(folder.file("index.html"));
    int rows = 0;
    // Each trial writes one table cell starting with this text. Going on from at + 1 avoids
    // finding the same cell again.
    for (size_t at = page.find("<td>Angle "); at != std::string::npos; at = page.find("<td>Angle ", at + 1))
        ++rows;
    EXPECT_EQ(rows, 40);
    EXPECT_NE(page.find("<td>Angle -20</td>"), std::string::npos);
    EXPECT_NE(page.find("<td>Angle 19</td>"), std::string::npos);
    // The upper end of the range is excluded: -20 to 19 makes 40 trials, including 0.
    EXPECT_EQ(page.find("<td>Angle 20</td>"), std::string::npos);
}

TEST_F(SlantCorrection, FewerThanThreeCandidatesUseTheWholeArea)
{
    for (int count : {2, 3, 5}) {
        cv::Mat grey(60, 160, CV_8UC1, cv::Scalar(230));
        // Each bar is 26 high and starts 2 rows lower than the one before, so the top row of the
        // band tells which bar was chosen.
        for (int i = 0; i < count; ++i)
            cv::rectangle(grey, cv::Rect(10 + 24 * i, 14 + 2 * i, 12, 26), cv::Scalar(30), cv::FILLED);
        const cv::Rect area(4, 6, 150, 44);
        cv::Mat corrected;
        cv::Rect band;
        context->correctSlant(grey, area, corrected, band);
        // Two bars are too few, and the band is the whole 150 x 44 area. From three on it has the
        // rows of the second bar: top 14 + 2 = 16, less the area's top of 6, gives 10. With five
        // bars the middle one would give 12, so this also rules out a choice by median.
        if (count < 3)
            EXPECT_EQ(band, cv::Rect(0, 0, 150, 44)) << count;
        else // the second bar from the left, in area coordinates
            EXPECT_EQ(band, cv::Rect(0, 16 - 6, 150, 26)) << count;
    }
}

TEST_F(SlantCorrection, TheFinalShearKeepsRowHalfTheAreaHeightOfTheWholeImage)
{
    // Sheared characters in rows 40..79 of a 120-row image, vertical
    // reference lines over the whole height.
    const cv::Mat sheared = shearedRow(0.14);
    ASSERT_FALSE(sheared.empty());
    cv::Mat image(120, 300, CV_8UC1, cv::Scalar(255));
    sheared.copyTo(image(cv::Rect(0, 40, 300, 80)));
    // The area is measured on the text alone and then moved down by 40 rows with it. The reference
    // lines are drawn later, so they do not widen it.
    const cv::Rect area = charsArea(sheared) + cv::Point(0, 40);
    for (int x : {10, 290})
        image(cv::Rect(x, 0, 1, 30)).setTo(0);
    cv::Mat corrected;
    cv::Rect band;
    context->correctSlant(image, area, corrected, band);
    const int fixedRow = area.height / 2;
    // The reference lines end at row 29. A fixed row below them would cross only white paper, and
    // the comparison would hold whatever the shear did.
    ASSERT_LT(fixedRow, 30);
    EXPECT_EQ(cv::countNonZero(corrected.row(fixedRow) != image.row(fixedRow)), 0);
    // The middle row of the characters themselves does move, because the row that stays is counted
    // from the top of the image and not from the top of the area.
    EXPECT_GT(cv::countNonZero(corrected.row(area.y + area.height / 2) != image.row(area.y + area.height / 2)), 0);
    // Uncovered corners of the final shear are black.
    EXPECT_EQ(cv::countNonZero(corrected.row(119) == 0) + cv::countNonZero(corrected.row(0) == 0) > 0, true);
}

} // namespace
