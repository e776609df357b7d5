/*
 * Pins down the arithmetic of the integer and floating-point points, sizes and rectangles. An
 * integer rectangle covers pixels, so its last column is x + width - 1, and the corner,
 * containment, growing and restricting expectations rest on that. Many tests are tables whose rows
 * start from a fresh value, apply one operation and compare the result. Others chain operations on
 * one rectangle, so there each expectation depends on the step before it.
 */
#include "toolkit/core/Geometry.h"
#include "toolkit/core/GeometryF.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace TkCore;

namespace
{

void expectRect(const Rect &r, int x, int y, int w, int h)
{
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, w);
    EXPECT_EQ(r.height, h);
}

} // namespace

TEST(IntegerGeometry, SetCoordsNormalisesCornersAndEdgesAreInclusive)
{
    Rect r;
    // The corners come in reversed order and are swapped. Columns 2 to 5 make a width of 4 and
    // rows 3 to 7 a height of 5, as both ends count.
    r.setCoords(5, 7, 2, 3);
    expectRect(r, 2, 3, 4, 5);
    EXPECT_EQ(r.right(), 5);
    EXPECT_EQ(r.bottom(), 7);
}

TEST(IntegerGeometry, ContainsAndIntersectsTreatRightAndBottomAsLastPixel)
{
    const Rect r(0, 0, 10, 10);
    struct Case {
        int px, py;
        bool inside;
    };
    for (const Case &c :
         {Case{9, 9, true}, Case{10, 0, false}, Case{0, 10, false}, Case{-1, 0, false}, Case{0, 0, true}}) {
        EXPECT_EQ(r.contains(c.px, c.py), c.inside) << c.px << "," << c.py;
        EXPECT_EQ(r.contains(Point(c.px, c.py)), c.inside);
    }
    // Pixel (9, 9) is shared, so these overlap. In the next two checks the rectangles only touch:
    // one ends at 9 and the other begins at 10.
    EXPECT_TRUE(r.intersects(Rect(9, 9, 5, 5)));
    EXPECT_FALSE(r.intersects(Rect(10, 0, 5, 5)));
    EXPECT_FALSE(r.intersects(Rect(0, 10, 5, 5)));
    EXPECT_TRUE(Rect(9, 9, 5, 5).intersects(r));
}

TEST(IntegerGeometry, IncludeAndUniteGrowJustEnough)
{
    struct Case {
        int px, py;
        int x, y, w, h;
    };
    // Including x = -3 stretches columns -3 to 9, so the width is 13; x = 12 gives columns 0 to
    // 12, also 13. A point already inside changes nothing.
    for (const Case &c : {Case{-3, 4, -3, 0, 13, 10}, Case{12, 4, 0, 0, 13, 10}, Case{5, 5, 0, 0, 10, 10},
                          Case{4, -2, 0, -2, 10, 12}}) {
        Rect r(0, 0, 10, 10);
        r.include(c.px, c.py);
        expectRect(r, c.x, c.y, c.w, c.h);
    }
    Rect u(0, 0, 10, 10);
    // The second rectangle ends at column 24 and row 14, so the union from 0 is 25 by 15 and
    // covers the gap between the two as well.
    u.unite(Rect(20, 5, 5, 10));
    expectRect(u, 0, 0, 25, 15);
}

TEST(IntegerGeometry, CentreNullAndSmallOperations)
{
    EXPECT_EQ(Rect(0, 0, 5, 5).center(), Point(2, 2));
    // Null means that width and height are both zero, whatever the position; one non-zero side is
    // enough to make it not null.
    EXPECT_TRUE(Rect(0, 0, 0, 0).isNull());
    EXPECT_TRUE(Rect(3, 4, 0, 0).isNull());
    EXPECT_FALSE(Rect(0, 0, 1, 0).isNull());
    Rect r(0, 0, 10, 6);
    // Half the size is taken off the target: 50 - 10 / 2 = 45 and 50 - 6 / 2 = 47. The following
    // steps work on this result.
    r.translateCentered(50, 50);
    expectRect(r, 45, 47, 10, 6);
    // The centre stays at (50, 50), so the corner moves to 50 - 4 / 2 = 48 and 50 - 2 / 2 = 49.
    r.resizeCentered(4, 2);
    expectRect(r, 48, 49, 4, 2);
    // The margin is added on both sides: x drops by 1 while the width gains 2, and y drops by 2
    // while the height gains 4.
    r.grow(1, 2);
    expectRect(r, 47, 47, 6, 6);
    EXPECT_DOUBLE_EQ(Point(0, 0).distanceTo(Point(3, 4)), 5.0);
    EXPECT_TRUE(Size(640, 480).isDivisibleBy(16));
    EXPECT_FALSE(Size(642, 480).isDivisibleBy(16));
    // A divisor of zero answers false instead of dividing.
    EXPECT_FALSE(Size(640, 480).isDivisibleBy(0));
    EXPECT_TRUE(Rect(1, 2, 3, 4).isEqual(Rect(1, 2, 3, 4)));
    EXPECT_NE(Rect(1, 2, 3, 4), Rect(1, 2, 3, 5));
}

TEST(IntegerGeometry, ScaleToFitKeepsAspectAndZeroSizeGivesEmpty)
{
    struct Case {
        Size size, bounds, expected;
    };
    // The tighter side sets the scale, and small sizes are enlarged too: 100x100 in 300x200
    // becomes 200x200. A size with a zero side ends up as 0x0 rather than dividing by it.
    for (const Case &c : {Case{{640, 480}, {320, 320}, {320, 240}}, Case{{480, 640}, {320, 320}, {240, 320}},
                          Case{{100, 100}, {300, 200}, {200, 200}}, Case{{0, 0}, {320, 320}, {0, 0}},
                          Case{{0, 10}, {320, 320}, {0, 0}}}) {
        Size s = c.size;
        s.scaleToFit(c.bounds);
        EXPECT_EQ(s, c.expected) << c.size.width << "x" << c.size.height;
    }
}

TEST(IntegerGeometry, EdgePointTowardUsesTheRayFromTheCentre)
{
    const Rect r(0, 0, 100, 50);
    struct Case {
        Point toward, expected;
    };
    // The centre is (50, 25). Rays to the right stop at the last pixel, 99, while those straight
    // up or left stop at 1. Aiming at the centre itself has no direction and returns the centre.
    for (const Case &c : {Case{{100, 25}, {99, 25}}, Case{{50, 0}, {50, 1}}, Case{{0, 25}, {1, 25}},
                          // Straight down: the literal 3/2 pi lies a hair below the true angle,
                          // so the floor of the tiny cosine leans one pixel left.
                          Case{{50, 50}, {49, 49}}, Case{{100, 0}, {99, 0}}, Case{{50, 25}, {50, 25}}}) {
        EXPECT_EQ(r.edgePointToward(c.toward), c.expected) << c.toward.x << "," << c.toward.y;
    }
}

TEST(IntegerGeometry, MappedCarriesRectanglesBetweenFrameSizes)
{
    // Each value is scaled by its own axis: 100 * 1920 / 1000 = 192 across and 200 * 1080 / 1000 =
    // 216 down.
    expectRect(Rect::mapped(Size(1000, 1000), Rect(100, 200, 300, 400), Size(1920, 1080)), 192, 216, 576, 432);
    expectRect(Rect::mapped(Size(4, 4), Rect(1, 1, 1, 1), Size(10, 10)), 3, 3, 3, 3); // 2.5 rounds away from 0
    expectRect(Rect::mapped(Size(4, 4), Rect(-1, -1, 1, 1), Size(10, 10)), -3, -3, 3, 3);
    // From an empty frame: an empty result rather than a division by zero.
    EXPECT_TRUE(Rect::mapped(Size(0, 0), Rect(1, 2, 3, 4), Size(1920, 1080)).isNull());
    EXPECT_TRUE(Rect::mapped(Size(0, 1080), Rect(1, 2, 3, 4), Size(1920, 1080)).isNull());
    Rect r(10, 10, 20, 20);
    // Scaling from a frame with a zero side empties the rectangle, here and in the aspect-keeping
    // variant below.
    r.scaleCentered(Size(0, 0), Size(100, 100));
    EXPECT_TRUE(r.isNull());
    Rect k(10, 10, 20, 20);
    k.scaleCenteredKeepAspect(Size(0, 100), Size(100, 100));
    EXPECT_TRUE(k.isNull());
}

TEST(IntegerGeometry, MoveInsideAndRestrictTo)
{
    struct Case {
        Rect in, out;
    };
    // Only the position changes: 90 + 20 passes 100, so x becomes 80. A width of 120 cannot fit,
    // and such a rectangle stays at 0 with its size kept.
    for (const Case &c : {Case{{90, -5, 20, 20}, {80, 0, 20, 20}}, Case{{0, 0, 120, 10}, {0, 0, 120, 10}},
                          Case{{-10, 95, 10, 10}, {0, 90, 10, 10}}}) {
        Rect r = c.in;
        r.moveInside(Size(100, 100));
        EXPECT_EQ(r, c.out);
    }
    Rect r(10, 10, 20, 20);
    // Raising the left edge to 15 keeps the width of 20, so the right edge moves from 29 to 34.
    r.restrictTo(15, 0, 100, 100);
    expectRect(r, 15, 10, 20, 20);
    EXPECT_EQ(r.right(), 34);
    Rect s(10, 10, 200, 200);
    // The last two arguments are inclusive edges: columns 10 to 99 leave a width of 90 and rows 10
    // to 49 a height of 40.
    s.restrictTo(0, 0, 99, 49);
    expectRect(s, 10, 10, 90, 40);
}

TEST(IntegerGeometry, RoundingIsHalfAwayFromZeroAndConversionsSaturate)
{
    struct Case {
        double in;
        int round, trunc;
    };
    // Values beyond the int range stop at INT_MAX or INT_MIN, and NaN becomes 0, since a plain
    // cast of either is undefined.
    for (const Case &c : {Case{2.5, 3, 2}, Case{-2.5, -3, -2}, Case{2.4, 2, 2}, Case{-0.5, -1, 0},
                          Case{1e12, INT_MAX, INT_MAX}, Case{-1e12, INT_MIN, INT_MIN}, Case{std::nan(""), 0, 0}}) {
        EXPECT_EQ(GeometryMath::toIntRound(c.in), c.round) << c.in;
        EXPECT_EQ(GeometryMath::toIntTrunc(c.in), c.trunc) << c.in;
    }
}

TEST(FloatGeometry, IntegerEqualsRoundsHalfAwayFromZero)
{
    EXPECT_TRUE(PointF(2.5f, -2.5f).equals(3, -3));
    EXPECT_TRUE(PointF(2.4f, 0.0f).equals(2, 0));
    EXPECT_FALSE(PointF(2.5f, 0.0f).equals(2, 0));
    EXPECT_TRUE(RectF(0.5f, 1.5f, 2.4f, -0.5f).equals(1, 2, 2, -1));
}

TEST(FloatGeometry, KeepInsideMovesRightBottomFirst)
{
    struct Case {
        RectF in, out;
    };
    // In the first row 0.8 + 0.4 exceeds 1, so x becomes 0.6. In the second the width of 1.4 would
    // push x to -0.4, and the left edge, handled last, brings it back to 0.
    for (const Case &c : {Case{{0.8f, 0.1f, 0.4f, 0.4f}, {0.6f, 0.1f, 0.4f, 0.4f}},
                          Case{{0.3f, 0.3f, 1.4f, 0.2f}, {0.0f, 0.3f, 1.4f, 0.2f}},
                          Case{{-0.2f, -0.1f, 0.5f, 0.5f}, {0.0f, 0.0f, 0.5f, 0.5f}}}) {
        RectF r = c.in;
        r.keepInside(0, 0, 1, 1);
        EXPECT_FLOAT_EQ(r.x, c.out.x);
        EXPECT_FLOAT_EQ(r.y, c.out.y);
        EXPECT_FLOAT_EQ(r.width, c.out.width);
        EXPECT_FLOAT_EQ(r.height, c.out.height);
    }
}

TEST(FloatGeometry, ScaleCentreAndNullStates)
{
    RectF r(0, 0, 1, 1);
    // The size halves around the centre (0.5, 0.5), so the corner moves by half of the lost 0.5,
    // to 0.25.
    r.scaleCentered(0.5f);
    EXPECT_EQ(r, RectF(0.25f, 0.25f, 0.5f, 0.5f));
    EXPECT_EQ(r.center(), PointF(0.5f, 0.5f));
    RectF m(0, 0, 0.5f, 0.5f);
    m.moveCenter(PointF(0.5f, 0.5f));
    EXPECT_EQ(m, RectF(0.25f, 0.25f, 0.5f, 0.5f));
    EXPECT_EQ(SizeF(Size(3, 4)), SizeF(3.0f, 4.0f));
    EXPECT_TRUE(SizeF().isNull());
    EXPECT_TRUE(PointF().isNull());
    EXPECT_TRUE(RectF().isNull());
    EXPECT_TRUE(CrossLineF().isNull());
    EXPECT_TRUE(CrossLineF(0, 0, 0, 0).isNull());
    CrossLineF line(0, 0, 0, 0);
    line.endValue = 1;
    EXPECT_FALSE(line.isNull());
    EXPECT_EQ(PointF(0.0f, 0.0f), PointF(-0.0f, 0.0f));
}

TEST(FloatGeometry, NaNRectanglesAreUnequalEvenToThemselves)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares unequal to everything, so one NaN field makes ==, != and isEqual all report a
    // difference. Code that looks for a changed rectangle would see a change every time.
    const RectF r(nan, 0, 1, 1);
    EXPECT_FALSE(r == r);
    EXPECT_TRUE(r != r);
    EXPECT_FALSE(r.isEqual(r));
}
