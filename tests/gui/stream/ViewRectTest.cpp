// The digital-zoom geometry of a cell: resizes, zoom about a point, drags,
// the clamp that keeps the view covered, and the mappings.
#include "gui/stream/VideoOutputViewRect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

VideoOutputViewRect viewOf(int w, int h, float zoom = 1.0f, float x = 0, float y = 0)
{
    VideoOutputViewRect r;
    r.resize(0, 0, w, h);
    r.setZoom(zoom);
    r.setOffset(x, y);
    return r;
}

TEST(DigitalZoom, Resizes)
{
    VideoOutputViewRect r = viewOf(400, 300, 1.0f, -30, -40);
    r.resize(QSize(400, 300), QSize(500, 200));
    EXPECT_EQ(r.offset(), TkCore::PointF(0, 0));
    EXPECT_EQ(r.rect(), TkCore::RectF(0, 0, 500, 200));
    EXPECT_EQ(r.width(), 500);
    EXPECT_EQ(r.height(), 200);

    r = viewOf(400, 300, 2.0f, -100, -50);
    r.resize(400, 300, 800, 600);
    EXPECT_EQ(r.rect(), TkCore::RectF(-200, -100, 1600, 1200));
    // A previous side of zero leaves the offset where it was.
    r.resize(0, 0, 100, 100);
    EXPECT_EQ(r.offset(), TkCore::PointF(-200, -100));
}

TEST(DigitalZoom, ZoomAboutAPointKeepsThePictureSpotUnderIt)
{
    VideoOutputViewRect r = viewOf(400, 300);
    r.zoomAt(2.0f, 100, 100);
    EXPECT_EQ(r.offset(), TkCore::PointF(-100, -100));
    EXPECT_EQ(r.rect(), TkCore::RectF(-100, -100, 800, 600));
    EXPECT_EQ(r.mapToPicture(100, 100), TkCore::PointF(100, 100));
    // Near the right edge a gap may stay; only a clamped move closes it.
    r = viewOf(400, 300, 2.0f, -400, 0);
    r.zoomAt(1.5f, QPoint(399, 0));
    EXPECT_GT(r.offset().x + r.rect().width, 0.0f);
    EXPECT_LT(r.offset().x + r.rect().width, 400.0f);
    r.moveBy(0.0f, 0.0f, 0.0f, 0.0f, true);
    EXPECT_FLOAT_EQ(r.offset().x, 400.0f - 600.0f);
}

TEST(DigitalZoom, TheClampKeepsTheViewCoveredAndTakesTheAnchor)
{
    const struct {
        float zoom;
        float toX;
        float x;
    } cases[] = {{2.0f, 50, 0}, {2.0f, -500, -400}, {2.0f, -200, -200}, {1.0f, -30, 0},
                 {1.0f, 30, 0}, {0.5f, 10, 0},      {0.5f, -10, 200}};
    for (const auto &c : cases) {
        VideoOutputViewRect r = viewOf(400, 300, c.zoom);
        r.moveBy(0.0f, 0.0f, c.toX, 0.0f, true);
        EXPECT_FLOAT_EQ(r.offset().x, c.x) << c.zoom << " " << c.toX;
        if (c.x != c.toX) {
            EXPECT_FLOAT_EQ(r.anchor().x, c.toX);
        }
    }
    // Without the clamp nothing is held back.
    VideoOutputViewRect r = viewOf(400, 300, 2.0f);
    r.moveBy(0, 0, 50, 60);
    EXPECT_EQ(r.offset(), TkCore::PointF(50, 60));
    r.moveBy(TkCore::PointF(0, 0), TkCore::PointF(-10, -10), false);
    EXPECT_EQ(r.offset(), TkCore::PointF(40, 50));
}

TEST(DigitalZoom, Mappings)
{
    VideoOutputViewRect r = viewOf(400, 300, 1.0f, -0.5f, 0);
    EXPECT_EQ(r.mapToView(10.5f, 0), TkCore::Point(10, 0));
    r = viewOf(400, 300, 2.0f, -100, -50);
    EXPECT_EQ(r.mapToViewF(100, 100), TkCore::PointF(100, 150));
    EXPECT_EQ(r.mapToPicture(100, 150), TkCore::PointF(100, 100));
    EXPECT_EQ(r.mapToView(100, 100), TkCore::Point(100, 150));
}

TEST(DigitalZoom, DragsConvergeOnTheAnchorUnderThePointer)
{
    VideoOutputViewRect r = viewOf(400, 300, 2.0f, -100, -100);
    r.pan(true, QPoint(100, 100), QPoint(120, 100), false);
    // The first step moves by (pos - press) / zoom.
    EXPECT_FLOAT_EQ(r.offset().x, -90.0f);
    EXPECT_FLOAT_EQ(r.offset().y, -100.0f);
    for (int i = 0; i < 40; ++i)
        r.pan(false, QPoint(100, 100), QPoint(120, 100), false);
    // Picture point 100 lies under the pointer at 120: offset 120 - 2 * 100.
    EXPECT_NEAR(r.offset().x, -80.0f, 0.01f);
    // A clamped drag past the left edge stops at 0 and takes the pointed
    // picture point as its new anchor.
    r.pan(true, QPoint(100, 100), QPoint(399, 100), true);
    EXPECT_FLOAT_EQ(r.offset().x, 0.0f);
    EXPECT_FLOAT_EQ(r.anchor().x, 239.5f);
}

} // namespace
