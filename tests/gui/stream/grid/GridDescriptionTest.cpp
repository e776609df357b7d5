// Column and row counts of every description type, the best fit's single
// precision comparison, unknown types, and the tiny-mode preferred sizes on
// the 1920 x 1080 offscreen screen.
#include "gui/stream/MediaGridConstants.h"
#include "gui/stream/QMediaGridViewDescription.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

namespace
{

struct CountCase {
    int type;
    int columns;
    int rows;
    int count;
    QSize area;
    int wantColumns;
    int wantRows;
};

QMediaGridViewDescription describe(int type, int columns = 0, int rows = 0)
{
    QMediaGridViewDescription d(type);
    d.setColumns(columns);
    d.setRows(rows);
    return d;
}

} // namespace

TEST(MediaGridDescription, ColumnAndRowCountsOfEveryType)
{
    const QSize none(-1, -1);
    const QSize wide(1600, 900);
    const CountCase cases[] = {
        {0, 0, 0, 1, none, 1, 1},  {0, 0, 0, 2, none, 2, 1},  {0, 0, 0, 3, none, 2, 2}, {0, 0, 0, 4, none, 2, 2},
        {0, 0, 0, 5, none, 3, 2},  {0, 0, 0, 10, none, 4, 3}, {0, 0, 0, 0, none, 0, 0}, {4, 0, 0, 5, none, 3, 2},
        {1, 3, 0, 2, none, 2, 1},  {1, 3, 0, 7, none, 3, 3},  {1, 0, 0, 5, none, 1, 1}, {1, -2, 0, 5, none, 1, 1},
        {2, 0, 2, 5, none, 3, 2},  {2, 0, 2, 1, none, 1, 1},  {2, 0, 0, 5, none, 1, 1}, {3, 0, 0, 2, wide, 2, 1},
        {3, 0, 0, 4, wide, 2, 2},  {3, 0, 0, 5, wide, 3, 2},  {3, 0, 0, 6, wide, 3, 2}, {3, 0, 0, 7, wide, 3, 3},
        {3, 0, 0, 9, wide, 3, 3},  {3, 0, 0, 12, wide, 4, 3}, {3, 0, 0, 1, wide, 1, 1}, {3, 0, 0, 5, none, 3, 2},
        {3, 0, 0, 10, none, 4, 3}, {5, 3, 2, 1, none, 0, 0},  {5, 3, 2, 5, wide, 0, 0}, {-1, 3, 2, 2, none, 0, 0},
        {-1, 0, 0, 5, wide, 0, 0},
    };
    for (const CountCase &c : cases) {
        const QMediaGridViewDescription d = describe(c.type, c.columns, c.rows);
        EXPECT_EQ(d.computeColumnCount(c.count, c.area), c.wantColumns)
            << "type " << c.type << " count " << c.count << " area " << c.area.width();
        EXPECT_EQ(d.computeRowCount(c.count, c.area), c.wantRows)
            << "type " << c.type << " count " << c.count << " area " << c.area.width();
    }
}

TEST(MediaGridDescription, BestFitAimsAtSixteenByNineCellsInSinglePrecision)
{
    EXPECT_EQ(MediaGridConstants::BestFitRatio, 1.78f);
    EXPECT_NE(double(MediaGridConstants::BestFitRatio), 1.78);
    // Two cells on 356 x 100: two columns give cells of exactly 1.78.
    EXPECT_EQ(describe(3).computeColumnCount(2, QSize(356, 100)), 2);
    // Two cells on 178 x 200: one column of 178 x 100 cells.
    EXPECT_EQ(describe(3).computeColumnCount(2, QSize(178, 200)), 1);
    EXPECT_EQ(describe(3).computeRowCount(2, QSize(178, 200)), 2);
    // A zero-height area gives infinite ratios: no candidate comes closer
    // than the start, one column.
    EXPECT_EQ(describe(3).computeColumnCount(4, QSize(100, 0)), 1);
    EXPECT_EQ(describe(3).computeRowCount(4, QSize(100, 0)), 4);
}

TEST(MediaGridDescription, PreferredSizesScaledIntoTheScreen)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080));
    EXPECT_EQ(describe(0).getPreferredSize(1), QSize(640, 360));
    EXPECT_EQ(describe(0).getPreferredSize(4), QSize(420, 240));
    EXPECT_EQ(describe(0).getPreferredSize(0), QSize(0, 0));
    EXPECT_EQ(describe(0).getPreferredSize(100), QSize(1890, 1080));
    // The best fit has no area here and counts as the square type.
    EXPECT_EQ(describe(3).getPreferredSize(5), QSize(630, 240));
    EXPECT_EQ(describe(1, 4).getPreferredSize(6), QSize(840, 240));
}

TEST(MediaGridDescription, CopiesShareThePatternAndUnknownTypesLayOutAsSquare)
{
    QMediaGridViewDescription d(4);
    EXPECT_EQ(d.getLayoutType(), 4);
    EXPECT_EQ(describe(5).getLayoutType(), 0);
    EXPECT_EQ(describe(-1).getLayoutType(), 0);
    EXPECT_EQ(describe(3).getLayoutType(), 3);
}
