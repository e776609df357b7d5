// Tile arithmetic of the slippy map and the slippy-map style's gestures,
// without a tile server (requests go to a closed port and come back grey).
#include "MapTestSupport.h"

#include "gui/widgets/maps/MapConstants.h"
#include "gui/widgets/maps/QOSMMapStyle.h"
#include "gui/widgets/maps/QOpenStreetMapSlippyMap.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace MapTest;
using namespace TvWidgetTest;

namespace
{

// A port nothing listens on: every tile fails fast.
const QString ClosedServer = QStringLiteral("127.0.0.1:9");

// Uses the tile map alone, without widget or style. The setters are followed by invalidate, and
// tests that change the zoom through setZoom do the same before they read positions.
class SlippyArithmetic : public ::testing::Test
{
protected:
    void SetUp() override
    {
        map.setScheme("http");
        map.setHost(ClosedServer);
        map.setLatitude(47);
        map.setLongitude(2);
        map.setZoom(5);
        map.setSize(400, 300);
        map.invalidate();
    }
    QOpenStreetMapSlippyMap map{nullptr};
};

// Column: (2 + 180) / 360 * 32 = 16.1778, so the centre lies 0.1778 * 256 = 45 pixels into tile
// 16. That tile starts at x 154, and tile 15 at 154 - 256 = -102, the origin's x. Rows work alike
// and give -172. Mind the argument order: tileNumbers takes latitude first, pointOf longitude
// first.
TEST_F(SlippyArithmetic, TileViewOfTheReferencePosition)
{
    const QPointF t = QOpenStreetMapSlippyMap::tileNumbers(47, 2, 5);
    EXPECT_NEAR(t.x(), 16.1778, 0.00005);
    EXPECT_NEAR(t.y(), 11.2552, 0.00005);
    EXPECT_EQ(map.getTileRange(), QRect(QPoint(15, 10), QPoint(16, 11)));
    EXPECT_EQ(map.getTileOrigin(), QPoint(-102, -172));
    // The first request is for column 17, one to the right of the visible range, at its top row.
    // The address is set by invalidate itself, before the event loop runs.
    EXPECT_EQ(map.getUrl().toString(), "http://127.0.0.1:9/service/tiles/default/5/17/10.png");
    EXPECT_EQ(map.pointOf(2, 47), QPoint(200, 150));
}

TEST_F(SlippyArithmetic, ConversionsRoundTripWithinAPixel)
{
    // The points include one well outside the 400 by 300 area, because conversions must also hold
    // off screen.
    const QPoint points[] = {{0, 0}, {399, 299}, {123, 45}, {-300, 700}, {200, 150}};
    for (int zoom : {3, 5, 12, 19}) {
        map.setZoom(zoom);
        map.invalidate();
        for (const QPoint &p : points) {
            const QPointF c = map.coordinateAt(p);
            const QPoint back = map.pointOf(c.x(), c.y());
            // A pixel at zoom 19 is only 360 / (2^19 * 256), about 0.0000027 degrees of longitude,
            // so rounding a coordinate costs more pixels there. The limit is 4 at that zoom and 1
            // at the others.
            EXPECT_LE(std::abs(back.x() - p.x()), 1 + (zoom >= 19 ? 3 : 0)) << zoom << " " << p.x();
            EXPECT_LE(std::abs(back.y() - p.y()), 1 + (zoom >= 19 ? 3 : 0)) << zoom << " " << p.y();
        }
    }
}

// Zooms in and out around a point away from the centre, where a zoom about the centre would shift
// it. The position is sampled again before each step, so the one pixel limit applies to a single
// step and errors do not add up.
TEST_F(SlippyArithmetic, ZoomAtKeepsThePositionUnderThePointer)
{
    const QPoint pointer(310, 60);
    for (int newZoom : {6, 7, 6, 5, 4}) {
        const QPointF under = map.coordinateAt(pointer);
        map.zoomAt(pointer, newZoom);
        ASSERT_EQ(map.getZoom(), newZoom);
        const QPoint now = map.pointOf(under.x(), under.y());
        EXPECT_LE(std::abs(now.x() - pointer.x()), 1) << newZoom;
        EXPECT_LE(std::abs(now.y() - pointer.y()), 1) << newZoom;
    }
}

// A pan moves the picture, not the view: the old centre goes from (200, 150) to (200 - 100, 150 +
// 40).
TEST_F(SlippyArithmetic, PanMovesTheContentByTheDelta)
{
    map.pan(QPoint(-100, 40));
    const QPoint old = map.pointOf(2, 47);
    EXPECT_LE(std::abs(old.x() - 100), 1);
    EXPECT_LE(std::abs(old.y() - 190), 1);
}

// The fixture's map supplies the metres per pixel, while the radius scale comes from a separate
// style at the same position, read once it has been rendered. The scale doubles from 46 to 92 with
// one zoom step, but the metres do not halve exactly: 6.40613 / 2 is 3.203, not 3.23046.
TEST_F(SlippyArithmetic, MetresPerPixelAndRadiusScaleAtZooms14And15)
{
    const struct {
        int zoom;
        double metresPerPixel;
        int radiusScale;
    } cases[] = {{14, 6.40613, 46}, {15, 3.23046, 92}};
    for (const auto &c : cases) {
        map.setZoom(c.zoom);
        map.invalidate();
        EXPECT_NEAR(map.getMetersPerPixel(), c.metresPerPixel, 0.0001);
        QMapWidget widget;
        widget.resize(400, 300);
        QOSMMapStyle style(&widget);
        style.setPosition(47, 2, c.zoom);
        style.updateSize();
        widget.setMapStyle(&style);
        render(&widget);
        EXPECT_EQ(style.getRadiusScale(), c.radiusScale);
    }
}

TEST_F(SlippyArithmetic, NegativeTilesAreNotRequestedAndTheScanGoesOn)
{
    // At zoom 3 this position falls in tile (0, 0), close to its top left corner, so the 400 by
    // 300 view reaches up and left into row and column -1.
    map.setLatitude(85);
    map.setLongitude(-179);
    map.setZoom(3);
    map.reload();
    // The first column scanned starts at a negative row: stored blank, the next row is asked for.
    const QRect range = map.getTileRange();
    ASSERT_LT(range.top(), 0);
    // The scan begins one column right of the range, here column 1 at row -1. That tile gets the
    // blank picture without a request, and the next one, column 1 at row 0, is what getUrl shows.
    const QPoint declined(range.right() + 1, range.top());
    EXPECT_TRUE(map.hasTile(declined));
    EXPECT_EQ(map.getTile(declined).toImage(), map.getBlankTile().toImage());
    EXPECT_TRUE(map.getUrl().toString().startsWith("http://127.0.0.1:9/service/tiles/default/3/"));
    EXPECT_FALSE(map.getUrl().toString().contains("/-"));
}

// ---- position safety ----

class SlippyStyle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        widget.resize(400, 300);
        style.setServer(ClosedServer, "http");
        style.setPosition(47, 2, 5);
        style.updateSize();
        widget.setMapStyle(&style);
    }
    QPoint centreOfOld(double lon, double lat) const { return style.mapToWidget(lon, lat); }

    QMapWidget widget;
    QOSMMapStyle style{&widget};
};

TEST_F(SlippyStyle, ConfigurationPositionsAreMadeSafeOnEntry)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Values that are not finite leave latitude 47 and longitude 2 in place, the position from
    // SetUp. The zoom is handled separately: 30 is still cut to the maximum although both
    // coordinates were unusable.
    style.setPosition(nan, inf, 30);
    EXPECT_EQ(style.getLatitude(), 47.0);
    EXPECT_EQ(style.getLongitude(), 2.0);
    EXPECT_EQ(style.getZoom(), MapConstants::MaxZoom);
    style.setPosition(95, 2, -4);
    // 85.0511287798 is the latitude where the Web Mercator projection ends and the world becomes a
    // square; beyond it the row numbers would run off towards infinity.
    EXPECT_NEAR(style.getLatitude(), 85.0511287798, 1e-9);
    EXPECT_EQ(style.getZoom(), 0);
    style.setPosition(-1000, 2, 5);
    EXPECT_NEAR(style.getLatitude(), -85.0511287798, 1e-9);
    const QPoint p = style.mapToWidget(2, -85);
    // With the centre held at -85.0511, latitude -85 is about 13 pixels above it at zoom 5, so the
    // result is a small number near 137.
    EXPECT_LT(std::abs(p.y()), 1000);
}

TEST_F(SlippyStyle, FarLongitudeWrapsInsteadOfOverflowingTheTileNumbers)
{
    // 3.6e12 is a whole number of turns, so the longitude comes down to about 20. Unwrapped at
    // zoom 22, the column would be near 4 * 10^16, far beyond a 32-bit int.
    style.setPosition(10, 3.6e12 + 20, 22);
    const QRect range = style.tileMap()->getTileRange();
    EXPECT_GE(style.getLongitude(), -180.0);
    EXPECT_LE(style.getLongitude(), 180.0);
    EXPECT_GE(range.left(), 0);
    EXPECT_LE(range.width(), 4);
    // Moderate values outside -180..180 stay as they are.
    style.setPosition(10, 200, 5);
    EXPECT_EQ(style.getLongitude(), 200.0);
}

// The button's centre is 15 pixels from the left and bottom edges. Its area is a square with
// strict bounds: the corner offset (9, -9) hits and (10, 0) misses. The credit signal comes on
// press, while dataChanged follows on release whether or not the button was hit.
TEST_F(SlippyStyle, CreditButtonPressAndRelease)
{
    QStringList order;
    QObject::connect(&style, &QOSMMapStyle::showCredit, [&] { order << "credit"; });
    QObject::connect(&style, &QAbstractMapStyle::dataChanged, [&] { order << "data"; });
    const QPoint credit = style.creditCentre();
    ASSERT_EQ(credit, QPoint(15, 285));
    press(&widget, credit + QPoint(9, -9));
    release(&widget, credit);
    EXPECT_EQ(order, (QStringList{"credit", "data"}));
    order.clear();
    press(&widget, credit + QPoint(10, 0));
    release(&widget, credit);
    EXPECT_EQ(order, QStringList{"data"});
}

TEST_F(SlippyStyle, DragPansOnlyOnceOutOfTheSnapSquare)
{
    const QPoint start(200, 150);
    press(&widget, start);
    // The distance is measured from the press point on each axis, not from the previous move: the
    // jump from (9, 0) to (-9, 9) covers 18 pixels and still does not start a pan. An offset of
    // exactly 10 is inside the square.
    for (const QPoint &d : {QPoint(9, 0), QPoint(-9, 9), QPoint(9, -9), QPoint(10, 0)}) {
        move(&widget, start + d);
        EXPECT_EQ(style.getLatitude(), 47.0);
        EXPECT_EQ(style.getLongitude(), 2.0);
    }
    move(&widget, start + QPoint(11, 0));
    release(&widget, start + QPoint(11, 0));
    const QPoint old = style.mapToWidget(2, 47);
    // Once the drag starts, the content follows the whole 11 pixels from the press point, not only
    // the part beyond the square.
    EXPECT_LE(std::abs(old.x() - 211), 1);
    EXPECT_LE(std::abs(old.y() - 150), 1);
}

TEST_F(SlippyStyle, DragStartingOnAnItemDoesNotPan)
{
    // Item coordinates are longitude, then latitude. This item sits on the map centre, which is
    // widget point (200, 150), where the drag begins.
    style.addItem(makeItem(8, 2, 47));
    press(&widget, QPoint(200, 150));
    move(&widget, QPoint(240, 190));
    move(&widget, QPoint(260, 200));
    release(&widget, QPoint(260, 200));
    EXPECT_EQ(style.getLongitude(), 2.0);
    EXPECT_EQ(style.getLatitude(), 47.0);
}

// The wheel keeps to 3 to 19, a narrower range than setPosition, which also accepts 0. A step
// refused at either end emits no displayChanged.
TEST_F(SlippyStyle, WheelStopsAtZoomsThreeAndNineteen)
{
    QSignalSpy display(&style, &QAbstractMapStyle::displayChanged);
    style.setPosition(47, 2, 3);
    display.clear();
    wheel(&widget, -1);
    EXPECT_EQ(style.getZoom(), 3);
    EXPECT_EQ(display.count(), 0);
    wheel(&widget, 1);
    EXPECT_EQ(style.getZoom(), 4);
    EXPECT_EQ(display.count(), 1);
    style.setPosition(47, 2, 19);
    display.clear();
    wheel(&widget, 1);
    EXPECT_EQ(style.getZoom(), 19);
    EXPECT_EQ(display.count(), 0);
}

TEST_F(SlippyStyle, FieldsOfViewOnlyAboveZoom14)
{
    QMapImageItem camera = makeItem(1, 2, 47);
    camera.setAngle(360);
    camera.setRadius(1);
    style.addItem(camera);
    move(&widget, QPoint(399, 0), Qt::NoButton);
    // Compares channels with each other because the field of view tints what lies below it. The
    // grey tiles have equal red and blue, so an untinted pixel gives a difference near 0.
    const auto blueish = [](const QImage &image, int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return c.blue() - c.red() > 20;
    };
    style.setPosition(47, 2, 14);
    QImage image = render(&widget);
    // At zoom 14 the radius scale is 46, so a field of view of radius 1 would cover a point 30
    // pixels from the camera. No tint there means that it was not drawn at all, while the symbol
    // itself still is.
    EXPECT_FALSE(blueish(image, 230, 150));
    EXPECT_TRUE(isColour(image, 200, 150, ItemColour));
    style.setPosition(47, 2, 15);
    image = render(&widget);
    // At zoom 15 the radius is 92 pixels: 80 from the centre is inside the circle, 96 is outside.
    EXPECT_TRUE(blueish(image, 280, 150));
    EXPECT_FALSE(blueish(image, 200 + 96, 150));
    EXPECT_FALSE(style.isFieldOfViewVisible() == false);
}

// SetUp has already set this position, so repeating it is no change and emits nothing.
TEST_F(SlippyStyle, SetPositionSignalsOnlyChanges)
{
    QSignalSpy display(&style, &QAbstractMapStyle::displayChanged);
    style.setPosition(47, 2, 5);
    EXPECT_EQ(display.count(), 0);
    style.setPosition(47, 2, 6);
    EXPECT_EQ(display.count(), 1);
}

TEST_F(SlippyStyle, AssignmentCarriesTypeAndPosition)
{
    style.setMapType(3);
    style.setPosition(48.5, -3.25, 9);
    QMapWidget other;
    other.resize(400, 300);
    QOSMMapStyle copy(&other);
    copy.setServer(ClosedServer, "http");
    // Assignment has to reach the tile map as well as the style's own values: the satellite path
    // in the requested address shows that the copied type is in use.
    copy = style;
    EXPECT_EQ(copy.getMapType(), 3);
    EXPECT_EQ(copy.getLatitude(), 48.5);
    EXPECT_EQ(copy.getLongitude(), -3.25);
    EXPECT_EQ(copy.getZoom(), 9);
    EXPECT_TRUE(copy.tileMap()->getUrl().toString().contains("/service/tiles/satellite/"));
}

TEST_F(SlippyStyle, TileMapBelongsToTheWidget)
{
    // A QPointer turns null when its object is destroyed, so it can show whether the map survives.
    // The map is a child of the widget, and another style created and destroyed on the same widget
    // must not take it along.
    QPointer<QOpenStreetMapSlippyMap> map = style.tileMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->parent(), &widget);
    {
        QOSMMapStyle replaced(&widget);
    }
    EXPECT_TRUE(map);
}

} // namespace
