// The recognition stage of one plate candidate: scaling, the slant switch,
// the row chunks, the distance limit, the rows kept and the median height.
#include "media/plates/ANPR2Module.h"

#include "support/TempDir.h"
#include "support/media/PlateScenes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace TvPlates;

namespace
{

// A new fixture object is built for each test, so the classifier is trained again in SetUp and
// switches set on one context do not reach the next test. The module is declared before the
// context, so the context that it created is destroyed first.
class PlateRecognition : public ::testing::Test
{
protected:
    void SetUp() override
    {
        face = TvTest::heldOutPlateFace();
        ASSERT_FALSE(face.empty()) << "fonts-urw-base35 is needed (scripts/install-deps.sh)";
        context->trainClassifier();
    }
    // "AB123CD" on a white field of the given height, the text starting at x.
    cv::Mat plateImage(int height, int x = 20)
    {
        const int width = height * 5;
        const std::string bytes = TvTest::makeWithFfmpeg(
            "-f lavfi -i color=c=white:s=" + std::to_string(width) + "x" + std::to_string(height) +
                " -frames:v 1 -vf \"format=gray,drawtext=fontfile='" + face +
                "':text='AB123CD':fontsize=" + std::to_string(height * 3 / 5) +
                ":fontcolor=black:x=" + std::to_string(x) + ":y=(h-text_h)/2\" -pix_fmt gray -f rawvideo",
            "gray");
        // One grey byte per pixel is expected, for example 250 x 50 = 12500 bytes at height 50.
        // Any other size gives an empty image, which the caller has to check for.
        if (bytes.size() != size_t(width) * size_t(height))
            return {};
        // The Mat header only points into the local string, so the clone gives the image its own
        // pixels before the string goes out of scope.
        return cv::Mat(height, width, CV_8UC1, const_cast<char *>(bytes.data())).clone();
    }
    PossiblePlate candidate(const cv::Mat &image)
    {
        PossiblePlate plate;
        plate.plateImage = image;
        // Integer division: 50 rows give 21, 40 rows give 17.
        plate.charHeight = image.rows * 3 / 7;
        return plate;
    }

    std::string face;
    ANPR2Module module{nullptr};
    std::unique_ptr<ANPR2ModuleContext> context{static_cast<ANPR2ModuleContext *>(module.createContext())};
};

TEST_F(PlateRecognition, PlatesOf50PixelsAreNotResizedLowerOnesAre)
{
    for (int height : {50, 80}) {
        PossiblePlate plate = candidate(plateImage(height));
        ASSERT_FALSE(plate.plateImage.empty());
        context->recognizePlate(plate);
        // Equal data pointers mean that both images share one pixel buffer, which is a stricter
        // check than comparing sizes: a resize or a copy would have a buffer of its own.
        EXPECT_EQ(plate.scaledImage.data, plate.plateImage.data) << height;
        EXPECT_FALSE(plate.plateNumber.isEmpty()) << height;
    }
    PossiblePlate low = candidate(plateImage(40));
    context->recognizePlate(low);
    // The input is 200 x 40, so both sides grow by 50 / 40 = 1.25 and the proportions stay.
    EXPECT_EQ(low.scaledImage.rows, 50);
    EXPECT_EQ(low.scaledImage.cols, 250);
    EXPECT_STREQ(low.plateNumber.c_str(), "AB123CD");
}

TEST_F(PlateRecognition, WithoutSlantCorrectionTheScaledImageIsRead)
{
    context->setSlantCorrectionForTesting(false);
    PossiblePlate plate = candidate(plateImage(40));
    context->recognizePlate(plate);
    EXPECT_EQ(plate.charsAreaImage.data, plate.scaledImage.data);
    EXPECT_STREQ(plate.plateNumber.c_str(), "AB123CD");
    context->setSlantCorrectionForTesting(true);
    PossiblePlate corrected = candidate(plateImage(40));
    context->recognizePlate(corrected);
    // With the correction on, the characters come from a separate buffer, so this pair of checks
    // shows that the switch takes effect in both directions.
    EXPECT_NE(corrected.charsAreaImage.data, corrected.scaledImage.data);
}

TEST_F(PlateRecognition, RowStartingAtX3GetsALeftMarginOf3)
{
    context->setSlantCorrectionForTesting(false);
    TvTest::TempDir folder;
    context->setReport(true, folder.path().c_str());
    context->report().setDirectory(folder.path().c_str());
    // Recognition has to run between beginPage and endPage, and the file is read only after the
    // page has ended.
    context->report().beginPage("chunks");
    PossiblePlate plate = candidate(plateImage(60, 3));
    context->recognizePlate(plate);
    context->report().endPage();
    const std::string page = TvTest::readFile(folder.file("index.html"));
    const size_t at = page.find("Plate chunk 0 [");
    ASSERT_NE(at, std::string::npos);
    // The searched text has 15 characters, and the 17 compared here add "0,". The comma makes sure
    // that the chunk starts at exactly 0, which is the text position 3 less the margin of 3.
    EXPECT_EQ(page.substr(at, 17), "Plate chunk 0 [0,") << page.substr(at, 40);
}

TEST_F(PlateRecognition, PlateWithoutRowsKeepsAnEmptyNumber)
{
    // A field of one grey level has no outlines to find. The second plate below has no image at
    // all, and both must come back with an empty number.
    PossiblePlate plate = candidate(cv::Mat(60, 300, CV_8UC1, cv::Scalar(200)));
    context->recognizePlate(plate);
    EXPECT_TRUE(plate.plateNumber.isEmpty());
    PossiblePlate none;
    context->recognizePlate(none);
    EXPECT_TRUE(none.plateNumber.isEmpty());
}

TEST(PlateRecognitionSteps, NearestDistanceOf6000000OrMoreDropsTheCharacter)
{
    struct Case {
        std::vector<float> distances;
        bool kept;
    };
    // The limit itself is excluded. Floats of this size are 0.5 apart, so 5999999.5 is the last
    // value below 6000000 and still counts as near enough. A character without any match is
    // dropped.
    const Case cases[] = {
        {{5999999.5f, 7e6f}, true},
        {{6000000.f, 6000000.f}, false},
        {{9e6f, 6000000.5f, 12e6f}, false},
        {{8e6f, 100.f}, true}, // the nearest counts wherever it stands
        {{}, false},
    };
    for (const Case &c : cases) {
        RecognizedChar rc(0, 0, 0, 10, 20);
        for (float d : c.distances)
            rc.addMatch('A', d);
        EXPECT_EQ(isNearEnough(rc), c.kept) << (c.distances.empty() ? -1.f : c.distances[0]);
    }
}

// Builds a row of boxes 10 wide with their left edges 20 apart. Corner points are inclusive, hence
// the "- 1": top 10 and height 20 cover y 10 to 29. Ids stay distinct between rows for up to 10
// boxes each.
PossibleCharVector rowOf(int id, int top, int height, int count)
{
    PossibleCharVector row(id);
    for (int i = 0; i < count; ++i) {
        const int x = 10 + i * 20;
        row.append(PossibleChar(id * 10 + i,
                                Contour{{x, top}, {x + 9, top}, {x + 9, top + height - 1}, {x, top + height - 1}}));
    }
    row.update();
    return row;
}

TEST(PlateRecognitionSteps, RowsOverlappingOrOfOtherHeightsAreSkipped)
{
    PossibleCharVectorList lines;
    lines.append(rowOf(1, 10, 20, 5));
    lines.append(rowOf(2, 15, 20, 5)); // overlaps the first, same height
    lines.append(rowOf(3, 40, 30, 3)); // below, 1.5 times higher
    // Its height ratio to the first row is 21 / 20 = 1.05. It also overlaps row 3, but row 3 was
    // skipped, and a skipped row must not keep out a later one.
    lines.append(rowOf(4, 40, 21, 3)); // below, similar height
    const PossibleCharVectorGroup rows = selectPlateRows(lines);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at(0).id(), 1);
    EXPECT_EQ(rows.at(1).id(), 4);
}

TEST(PlateRecognitionSteps, MedianHeightTakesPositionsHalfNFromTheImageHeights)
{
    struct Case {
        std::vector<int> heights;
        float median;
    };
    // The heights are sorted first. An even count expects position n / 2, so 10, 20, 30, 40 give
    // 30. Five heights expect the mean of positions 2 and 3, here (30 + 40) / 2 = 35.
    const Case cases[] = {
        {{}, 0.f}, {{40}, 40.f}, {{30, 40}, 40.f}, {{40, 10, 30, 20}, 30.f}, {{50, 10, 40, 20, 30}, 35.f},
    };
    for (const Case &c : cases) {
        TkCore::Vector<RecognizedChar> chars;
        for (int h : c.heights) {
            // 99 and 77 occur in none of the cases, so a median taken from the wrong height field
            // would fail at once.
            RecognizedChar rc(0, 0, 0, 10, 99); // the cell's height is not the character's
            rc.refinedHeight = 77;
            rc.imageHeight = h;
            chars.append(rc);
        }
        EXPECT_FLOAT_EQ(recognizedMedianHeight(chars), c.median) << c.heights.size();
    }
}

} // namespace
