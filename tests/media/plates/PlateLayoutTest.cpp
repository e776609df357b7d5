// Row cells split and dropped by the typical width, and the layout text of
// the characters read.
#include "media/plates/ANPR2Module.h"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

using namespace TvPlates;

namespace
{

// A row of two 8 x 20 characters, so that its rectangle is 20 high and
// contours above 10 rows count as tall; binary chunk and profile as given.
PossibleCharVector segmentRow(const cv::Mat &binary)
{
    PossibleCharVector row(0);
    row.append(PossibleChar(0, Contour{{0, 0}, {7, 0}, {7, 19}, {0, 19}}));
    row.append(PossibleChar(1, Contour{{10, 0}, {17, 0}, {17, 19}, {10, 19}}));
    row.update();
    row.thresholdImage = binary;
    cv::reduce(binary, row.projectionImage, 0, cv::REDUCE_AVG, CV_8U);
    return row;
}

std::vector<int> widthsOf(const PossibleCharRectList &list)
{
    std::vector<int> out;
    for (const PossibleCharRect &r : list)
        out.push_back(r.rect.width);
    return out;
}

class Segmentation : public ::testing::Test
{
protected:
    ANPR2Module module{nullptr};
    std::unique_ptr<ANPR2ModuleContext> context{static_cast<ANPR2ModuleContext *>(module.createContext())};

    // Segments one row of the binary picture whose cells are three of the
    // typical 10 x 20 and then the wide one.
    PossibleCharRectList segmentWithWideCell(const cv::Mat &binary, const cv::Rect &wide)
    {
        PossibleCharVectorList rows;
        rows.append(segmentRow(binary));
        PossibleCharRectList cells;
        for (int i = 0; i < 3; ++i)
            cells.add(0, cv::Rect(0, 0, 10, 20));
        cells.add(0, wide);
        PossibleCharRectList result;
        context->segmentCharRows(rows, cells, result);
        return result;
    }
};

TEST_F(Segmentation, CellsWiderThanRoundOf124TimesTheTypicalWidthAreSplit)
{
    // An empty chunk: a split cell finds no contour and no profile peak, so it vanishes.
    PossibleCharVectorList rows;
    rows.append(segmentRow(cv::Mat(20, 200, CV_8UC1, cv::Scalar(0))));
    PossibleCharRectList cells;
    for (int width : {10, 10, 10, 10, 10, 12, 13})
        cells.add(0, cv::Rect(0, 0, width, 20));
    PossibleCharRectList result;
    context->segmentCharRows(rows, cells, result);
    EXPECT_EQ(widthsOf(result), (std::vector<int>{10, 10, 10, 10, 10, 12})) << "13 > round(12.4) is split, 12 is not";
}

TEST_F(Segmentation, PiecesOfHalfTheTypicalWidthAreKept)
{
    PossibleCharVectorList rows;
    rows.append(segmentRow(cv::Mat(20, 200, CV_8UC1, cv::Scalar(0))));
    PossibleCharRectList cells;
    for (int width : {10, 10, 10, 10, 5, 4})
        cells.add(0, cv::Rect(0, 0, width, 20));
    PossibleCharRectList result;
    context->segmentCharRows(rows, cells, result);
    EXPECT_EQ(widthsOf(result), (std::vector<int>{10, 10, 10, 10, 5}));
}

TEST_F(Segmentation, OneTallContourIsSplitByTheProfile)
{
    // One blob 20 wide (a touching pair): profile peaks at both ends.
    cv::Mat binary(20, 60, CV_8UC1, cv::Scalar(0));
    cv::rectangle(binary, cv::Rect(20, 2, 20, 16), cv::Scalar(255), cv::FILLED);
    cv::rectangle(binary, cv::Rect(24, 6, 12, 8), cv::Scalar(0), cv::FILLED);
    const PossibleCharRectList result = segmentWithWideCell(binary, cv::Rect(18, 0, 24, 20));
    ASSERT_GE(result.size(), 5u) << "the wide cell gives more than one piece";
    for (unsigned i = 3; i < result.size(); ++i) {
        EXPECT_LE(result[int(i)].rect.width, 10);
        EXPECT_GE(result[int(i)].rect.x, 18);
        EXPECT_LE(result[int(i)].rect.x + result[int(i)].rect.width, 42);
    }
}

TEST_F(Segmentation, TwoTallContoursGiveTheirBoxesMovedByTheCellOrigin)
{
    cv::Mat binary(20, 80, CV_8UC1, cv::Scalar(0));
    cv::rectangle(binary, cv::Rect(32, 3, 7, 14), cv::Scalar(255), cv::FILLED);
    cv::rectangle(binary, cv::Rect(42, 2, 8, 15), cv::Scalar(255), cv::FILLED);
    cv::rectangle(binary, cv::Rect(52, 8, 3, 5), cv::Scalar(255), cv::FILLED); // short: ignored
    const PossibleCharRectList result = segmentWithWideCell(binary, cv::Rect(30, 1, 28, 18));
    ASSERT_EQ(result.size(), 5u);
    std::set<std::pair<int, int>> boxes;
    for (unsigned i = 3; i < 5; ++i) {
        const cv::Rect &r = result[int(i)].rect;
        boxes.insert({r.x, r.y});
        EXPECT_TRUE(r == cv::Rect(32, 3, 7, 14) || r == cv::Rect(42, 2, 8, 15)) << r;
    }
    EXPECT_EQ(boxes.size(), 2u);
}

// Characters for the layout: refined boxes as given, the cells spanning a
// 60-row chunk, the nearest match as given.
RecognizedChar layoutChar(int row, int x, int width, int height, char best = 'A')
{
    RecognizedChar c(row, x - 2, 0, width + 4, 60);
    c.refinedX = x;
    c.refinedY = 5;
    c.refinedWidth = width;
    c.refinedHeight = height;
    c.imageWidth = width;
    c.imageHeight = 60; // never read by the layout
    c.addMatch(best, 1000.f);
    return c;
}

class PlateLayout : public Segmentation
{
protected:
    std::string layoutOf(const TkCore::Vector<RecognizedChar> &chars, float median, size_t *kept = nullptr)
    {
        TkCore::String layout("");
        const TkCore::Vector<RecognizedChar> out = context->buildPlateLayout(chars, median, layout);
        if (kept)
            *kept = out.size();
        return layout.c_str() ? layout.c_str() : "";
    }
};

TEST_F(PlateLayout, RefinedHeightsFrom27To33AreKeptAroundMedian30)
{
    struct Case {
        int height;
        bool kept;
    };
    for (const Case &c : {Case{26, false}, Case{27, true}, Case{30, true}, Case{33, true}, Case{34, false}}) {
        TkCore::Vector<RecognizedChar> chars;
        chars.append(layoutChar(0, 10, 14, 30));
        chars.append(layoutChar(0, 30, 14, c.height));
        size_t kept = 0;
        layoutOf(chars, 30.f, &kept);
        EXPECT_EQ(kept, c.kept ? 2u : 1u) << c.height;
    }
}

TEST_F(PlateLayout, GapsBetweenRefinedBoxesAbove693StartAGroup)
{
    // The cells touch; only the refined boxes are apart.
    for (const auto &[gap, expected] : {std::pair{6, "??"}, std::pair{7, "?-?"}}) {
        TkCore::Vector<RecognizedChar> chars;
        chars.append(layoutChar(0, 10, 14, 30));
        chars.append(layoutChar(0, 24 + gap, 14, 30));
        EXPECT_EQ(layoutOf(chars, 30.f), expected) << gap;
    }
}

TEST_F(PlateLayout, LayoutTexts)
{
    struct Case {
        const char *name;
        std::vector<std::tuple<int, int, char>> chars; // row, x, best match
        const char *layout;
    };
    const Case cases[] = {
        // The expected texts are split where "??-" would read as a trigraph.
        {"seven with wide gaps after the second and fifth",
         {{0, 0, 'A'}, {0, 16, 'B'}, {0, 46, '1'}, {0, 62, '2'}, {0, 78, '3'}, {0, 108, 'C'}, {0, 124, 'D'}},
         "??"
         "-???"
         "-??"},
        {"two rows of 2 and 4",
         {{0, 20, 'A'}, {0, 36, 'B'}, {1, 0, '1'}, {1, 16, '2'}, {1, 32, '3'}, {1, 48, '4'}},
         "??"
         "-????"},
        {"left band first", {{0, 0, '{'}, {0, 16, 'A'}, {0, 32, 'B'}}, "{??"},
        {"right band last", {{0, 0, 'A'}, {0, 16, 'B'}, {0, 32, '}'}}, "??}"},
        {"empty", {}, ""},
    };
    for (const Case &c : cases) {
        TkCore::Vector<RecognizedChar> chars;
        for (const auto &[row, x, best] : c.chars)
            chars.append(layoutChar(row, x, 14, 30, best));
        size_t kept = 99;
        EXPECT_EQ(layoutOf(chars, 30.f, &kept), c.layout) << c.name;
        EXPECT_EQ(kept, c.chars.size()) << c.name;
    }
}

TEST_F(PlateLayout, CellsSpanningTheChunkAreJudgedByTheirRefinedHeight)
{
    // Every cell is 60 high (the chunk); refined heights 30 and 45.
    TkCore::Vector<RecognizedChar> chars;
    chars.append(layoutChar(0, 0, 14, 30));
    chars.append(layoutChar(0, 16, 14, 45));
    chars.append(layoutChar(0, 20, 14, 30));
    size_t kept = 0;
    EXPECT_EQ(layoutOf(chars, 30.f, &kept), "??");
    EXPECT_EQ(kept, 2u);
}

TEST_F(PlateLayout, CharacterWithoutMatchIsSkipped)
{
    TkCore::Vector<RecognizedChar> chars;
    chars.append(layoutChar(0, 0, 14, 30));
    RecognizedChar bare = layoutChar(0, 16, 14, 30);
    bare.matches.clear();
    chars.append(bare);
    size_t kept = 0;
    EXPECT_EQ(layoutOf(chars, 30.f, &kept), "?");
    EXPECT_EQ(kept, 1u);
}

} // namespace
