// The image map: picture placement at each zoom factor and the conversions.
#include "MapTestSupport.h"

#include "gui/widgets/maps/QImageMapStyle.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace MapTest;
using namespace TvWidgetTest;

namespace
{

const QColor Red(220, 0, 0);
const QColor Green(0, 200, 0);

class ImageMap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        widget.resize(400, 300);
        widget.setMapStyle(&style);
        // 1000x500, its top-left quadrant green.
        QImage picture(1000, 500, QImage::Format_RGB32);
        picture.fill(Red);
        // The painter is a temporary and ends with this statement, so the picture is no longer
        // being painted on when it is converted below.
        QPainter(&picture).fillRect(0, 0, 500, 250, Green);
        style.setImage("plan.png", QPixmap::fromImage(picture));
        item = makeItem(8, 0.5, 0.25);
        style.addItem(item);
        // Parks the pointer in a corner, away from the item, so that hovering does not affect the
        // pixels checked.
        move(&widget, QPoint(399, 0), Qt::NoButton);
    }

    QMapWidget widget;
    // Takes the widget's address, so it is declared after the widget; it is also destroyed before
    // it.
    QImageMapStyle style{&widget};
    QMapImageItem item;
};

// 1000x500 fitted into 400x300 gives 400x200, with 50 empty rows above and below: rows 50 to 249.
// The green quadrant then ends at (200, 150).
TEST_F(ImageMap, FactorOneFitsThePictureCentred)
{
    const QImage image = render(&widget);
    EXPECT_TRUE(isEmpty(image, 200, 49));
    EXPECT_TRUE(isColour(image, 0, 50, Green));
    EXPECT_TRUE(isColour(image, 199, 120, Green));
    EXPECT_TRUE(isColour(image, 200, 120, Red));
    EXPECT_TRUE(isColour(image, 180, 149, Green));
    EXPECT_TRUE(isColour(image, 180, 150, Red));
    EXPECT_TRUE(isColour(image, 399, 249, Red));
    EXPECT_TRUE(isEmpty(image, 200, 250));
    EXPECT_EQ(style.getRadiusScale(), 400);
    // Both coordinates are fractions of the picture's width: x is 0.5 * 400 = 200, y is 50 + 0.25
    // * 400 = 150. With the height as the unit, y would be 100.
    EXPECT_EQ(style.mapToWidget(0.5, 0.25), QPoint(200, 150));
    EXPECT_EQ(style.widgetToMap(200, 150), QPointF(0.5, 0.25));
    EXPECT_TRUE(isColour(image, 200, 150, ItemColour));
}

TEST_F(ImageMap, FactorTwoDoublesAroundTheCentre)
{
    wheel(&widget, 1);
    const QImage image = render(&widget);
    // 800x400 at (-200, -50): the green quadrant ends at (200, 150).
    EXPECT_TRUE(isColour(image, 0, 0, Green));
    EXPECT_TRUE(isColour(image, 199, 120, Green));
    EXPECT_TRUE(isColour(image, 200, 120, Red));
    EXPECT_TRUE(isColour(image, 180, 149, Green));
    EXPECT_TRUE(isColour(image, 180, 150, Red));
    EXPECT_TRUE(isColour(image, 399, 299, Red));
    EXPECT_EQ(style.getRadiusScale(), 800);
    EXPECT_EQ(style.mapToWidget(0.5, 0.25), QPoint(200, 150));

    // Dragging by (20, 10) shifts the picture by the same amount, so the item goes from (200, 150)
    // to (220, 160).
    press(&widget, QPoint(10, 10));
    move(&widget, QPoint(30, 20));
    release(&widget, QPoint(30, 20));
    render(&widget);
    EXPECT_EQ(style.mapToWidget(0.5, 0.25), QPoint(220, 160));
    EXPECT_EQ(style.widgetToMap(220, 160), QPointF(0.5, 0.25));
}

// Whether there is a map depends on the path alone: a picture without a path is drawn but is no
// map, and a path with a null pixmap is one.
TEST_F(ImageMap, EmptyPathDrawsThePictureWithoutAMap)
{
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Green);
    style.setImage(QString(), QPixmap::fromImage(picture));
    EXPECT_FALSE(style.hasMap());
    EXPECT_TRUE(isColour(render(&widget), 200, 150, Green));
    style.setImage("x.png", QPixmap());
    EXPECT_TRUE(style.hasMap());
}

TEST_F(ImageMap, ResetDrawsNothingAtAll)
{
    style.reset();
    EXPECT_FALSE(style.hasMap());
    // The path survives the reset, so it cannot serve as a sign that a map is shown.
    EXPECT_EQ(style.getImagePath(), "plan.png");
    const QImage image = render(&widget);
    QImage empty(image.size(), image.format());
    empty.fill(Qt::transparent);
    EXPECT_EQ(image, empty);
}

TEST(ImageMapBeforePaint, WidgetToMapAnswersOriginWithoutScale)
{
    QMapWidget widget;
    QImageMapStyle style(&widget);
    // Nothing has been painted yet, so there is no scale to divide by.
    EXPECT_EQ(style.widgetToMap(10, 10), QPointF(0, 0));
}

TEST_F(ImageMap, AssignmentCarriesPictureAndState)
{
    wheel(&widget, 1);
    render(&widget);
    QMapWidget other;
    other.resize(400, 300);
    QImageMapStyle copy(&other);
    copy = style;
    EXPECT_EQ(copy.getImagePath(), "plan.png");
    EXPECT_TRUE(copy.hasMap());
    EXPECT_EQ(copy.getZoomFactor(), 2);
    EXPECT_EQ(copy.getItems().size(), 1);
    // The copy keeps its own widget; taking over the source's would leave two styles on one
    // widget.
    EXPECT_EQ(copy.getWidget(), &other);
}

} // namespace
