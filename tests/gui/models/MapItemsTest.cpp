// Map items built from placed items and dropped objects, written back and
// found again.
#include "gui/models/QMapImageItemDataModel.h"

#include "MediaFixture.h"
#include "app/controller/ApplicationController.h"
#include "app/texts/TsHelper.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <cmath>

#include <functional>

using namespace ModelsTest;

namespace
{

// A driver whose IO contexts say by their request path what they are; one
// port may be a door and an input at once.
class MapPortCamera : public TableCamera
{
public:
    // The copy has the same subclass, so a cloned device still answers the three port questions
    // below from the request path.
    Device *clone() const override { return new MapPortCamera(*this); }
    bool isIOInput(const TkDevice::DeviceContext *context) const override { return has(context, "in"); }
    bool isIOOutput(const TkDevice::DeviceContext *context) const override { return has(context, "out"); }
    bool isDoor(const TkDevice::DeviceContext *context) const override { return has(context, "door"); }

private:
    // Looks for the word anywhere in the path, so "door in" answers yes to both door and input,
    // while "x" answers no to all three. A null context answers no.
    static bool has(const TkDevice::DeviceContext *context, const char *word)
    {
        return context && context->requestUri().contains(TkCore::String(word));
    }
};

// Some other payload a map item may carry.
class ForeignData : public QMapImageItemData
{
public:
    // There is no state to carry over, so a fresh object serves as the copy.
    QMapImageItemData *clone() const override { return new ForeignData(); }
};

// Adds one device with five IO ports to the base configuration. The ports differ only in name, id
// and request path, so a difference in the map item's type can come only from what the driver says
// about the path.
class MapItemsTest : public MediaFixture
{
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        // This device is never appended to the base's device list. The base TearDown therefore
        // does not reach it, and this class has to clear its streams itself.
        ports = namedDevice("Ports", 2, QSharedPointer<TkDevice::Device>(new MapPortCamera()), 60);
        door = addStream(ports, 601, {"door", 3, false, "door"});
        // The path holds two words on purpose: the driver calls this port a door and an input, and
        // the type table below expects the door to win with type 5.
        doorInput = addStream(ports, 602, {"door input", 3, false, "door in"});
        input = addStream(ports, 603, {"input", 3, false, "in"});
        output = addStream(ports, 604, {"output", 3, false, "out"});
        otherPort = addStream(ports, 605, {"other", 3, false, "x"});
    }
    void TearDown() override
    {
        // Runs before the base TearDown, while the base configuration is still whole.
        ports->clearStreams();
        MediaFixture::TearDown();
    }

    QSharedPointer<NamedDevice> ports;
    QSharedPointer<NamedStreamDevice> door, doorInput, input, output, otherPort;
};

// Builds a placed item with id 7. The link callback runs first and the geometry is set after it,
// so the items share the same geometry whatever they point to. A test that needs another position
// mode sets it on the result.
QSharedPointer<MapImageItem> placed(const std::function<void(MapImageItem &)> &link)
{
    QSharedPointer<MapImageItem> item = MapImageItem::create(7);
    link(*item);
    item->setPosMode(2);
    // X is the longitude and Y the latitude. Neither number fits a float exactly, which makes the
    // rounding in the map item visible; 45.5, 0.25 and 30 below do fit, so they can be compared as
    // they are.
    item->setPosition(2.3522219, 48.856614);
    item->setDirection(45.5f);
    item->setRadius(0.25f);
    item->setAngle(30.0f);
    return item;
}

TEST_F(MapItemsTest, TypesNamesAndPicturesOfPlacedItems)
{
    const QString overview = ApplicationController::getPictureOverviewSizedPath(camAVideo, 184, 115);
    ASSERT_FALSE(overview.isEmpty());
    // Opening a QFile for writing creates the file but not its folders, so the folder of the sized
    // overview has to be made first.
    QDir().mkpath(QFileInfo(overview).absolutePath());
    QFile file(overview);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(makeJpeg("red"));
    file.close();

    // The link is set while the map exists, then the test's own pointer is dropped. The table
    // expects type 0 and an empty name afterwards, which holds only if the placed item does not
    // keep the map alive.
    QSharedPointer<MapImage> deleted = MapImage::create();
    deleted->setName(QStringLiteral("Gone"));
    const QSharedPointer<MapImageItem> deletedLink = placed([&](MapImageItem &i) { i.setMapImage(deleted); });
    deleted.reset();

    struct Case {
        const char *what;
        QSharedPointer<MapImageItem> item;
        int type;
        QString name;
        QString picture;
    };
    // Each row gives the placed item and the type, name and picture expected of its map item. Only
    // the video stream has a picture, because only its overview was written above; an empty
    // picture means that no path may be reported.
    const QList<Case> cases = {
        {"video", placed([&](MapImageItem &i) { i.setStream(camAVideo); }), 1, QStringLiteral("video"), overview},
        {"audio", placed([&](MapImageItem &i) { i.setStream(camAAudio); }), 2, QStringLiteral("audio"), {}},
        {"door", placed([&](MapImageItem &i) { i.setStream(door); }), 5, QStringLiteral("door"), {}},
        {"door and input",
         placed([&](MapImageItem &i) { i.setStream(doorInput); }),
         5,
         QStringLiteral("door input"),
         {}},
        {"input", placed([&](MapImageItem &i) { i.setStream(input); }), 6, QStringLiteral("input"), {}},
        {"output", placed([&](MapImageItem &i) { i.setStream(output); }), 7, QStringLiteral("output"), {}},
        {"other IO", placed([&](MapImageItem &i) { i.setStream(otherPort); }), 0, QStringLiteral("other"), {}},
        {"stream without type",
         placed([&](MapImageItem &i) { i.setStream(genericStream); }),
         0,
         QStringLiteral("generic"),
         {}},
        {"device", placed([&](MapImageItem &i) { i.setDevice(cameraA); }), 3, QStringLiteral("CamA (TableBrand)"), {}},
        {"link", placed([&](MapImageItem &i) { i.setMapImage(mapOther); }), 4, QStringLiteral("Empty"), {}},
        {"deleted link", deletedLink, 0, QString(), {}},
        {"mosaic", placed([&](MapImageItem &i) { i.setMosaic(mosaicWithA); }), 8, QStringLiteral("Hall"), {}},
        {"program",
         placed([&](MapImageItem &i) { i.setProgram(camAProgram); }),
         9,
         TsHelper::getProgramTitle(camAProgram),
         {}},
        {"stream before device",
         placed([&](MapImageItem &i) {
             // Both links are set, the device first. The expected type 2 and the name "audio" show
             // that the stream takes precedence over the device.
             i.setDevice(cameraA);
             i.setStream(camAAudio);
         }),
         2,
         QStringLiteral("audio"),
         {}},
    };
    // Ties the literal used in the device row to the title helper, so a change of title format
    // fails here with a clear cause.
    EXPECT_EQ(TsHelper::getDeviceTitle(cameraA, 6), "CamA (TableBrand)");
    for (const Case &c : cases) {
        const QMapImageItem item = QMapImageItemDataModel::createMapImageItem(c.item);
        EXPECT_EQ(item.getType(), c.type) << c.what;
        EXPECT_EQ(item.getName(), c.name) << c.what;
        EXPECT_EQ(item.getImagePath(), c.picture) << c.what;
        EXPECT_EQ(item.getPositionMode(), 2) << c.what;
        // The map item holds its position as float. Near 2.35 floats lie about 2.4e-7 apart, so a
        // comparison with the plain double 2.3522219 would fail; the expected value has to take
        // the same way through float.
        EXPECT_EQ(item.getX(), double(2.3522219f)) << c.what;
        EXPECT_EQ(item.getY(), double(48.856614f)) << c.what;
        EXPECT_EQ(item.getDirection(), 45.5f) << c.what;
        EXPECT_EQ(item.getRadius(), 0.25f) << c.what;
        EXPECT_EQ(item.getAngle(), 30.0f) << c.what;
        // Shared pointers compare by address, so this asks for the very same placed item and not
        // for one with equal values.
        EXPECT_EQ(QMapImageItemDataModel::getMapImageItem(item), c.item) << c.what;
    }
    // The placed item keeps its doubles until a write-back.
    EXPECT_EQ(cases[0].item->getPosX(), 2.3522219);
}

TEST_F(MapItemsTest, PositionModeOtherThanOneOrTwoGivesOne)
{
    const QSharedPointer<MapImageItem> item = placed([&](MapImageItem &i) { i.setStream(camAVideo); });
    // The helper has already set mode 2, so this replaces a valid mode by one outside 1 and 2, and
    // the map item falls back to 1 instead of keeping 5.
    item->setPosMode(5);
    EXPECT_EQ(QMapImageItemDataModel::createMapImageItem(item).getPositionMode(), 1);
    item->setPosMode(1);
    EXPECT_EQ(QMapImageItemDataModel::createMapImageItem(item).getPositionMode(), 1);
    // A null placed item still gives a usable map item, only without data.
    EXPECT_EQ(QMapImageItemDataModel::createMapImageItem(QSharedPointer<MapImageItem>()).getData(), nullptr);
}

TEST_F(MapItemsTest, DroppedStreams)
{
    // Dropping a stream makes a new placed item behind the map item. It has id 0 and, as this
    // stream has no position, the defaults checked below: mode 1, the origin, direction 0, radius
    // 0.1 and angle 60.
    const QMapImageItem plain = QMapImageItemDataModel::createMapImageItem(camAVideo);
    const QSharedPointer<MapImageItem> plainPlaced = QMapImageItemDataModel::getMapImageItem(plain);
    ASSERT_TRUE(plainPlaced);
    EXPECT_EQ(plainPlaced->getId(), 0);
    EXPECT_EQ(plainPlaced->getStream(), camAVideo);
    EXPECT_EQ(plainPlaced->getPosMode(), 1);
    EXPECT_EQ(plainPlaced->getPosX(), 0.0);
    EXPECT_EQ(plainPlaced->getPosY(), 0.0);
    EXPECT_EQ(plainPlaced->getDirection(), 0.0f);
    // The literal has to be a float: 0.1f widened to double differs from 0.1, and the check would
    // fail.
    EXPECT_EQ(plainPlaced->getRadius(), 0.1f);
    EXPECT_EQ(plainPlaced->getAngle(), 60.0f);
    EXPECT_EQ(plain.getType(), 1);
    EXPECT_EQ(plain.getPositionMode(), 1);
    EXPECT_EQ(plain.getRadius(), 0.1f);
    EXPECT_EQ(plain.getAngle(), 60.0f);

    // With this flag set, the stream's own coordinates and view are taken over and the mode
    // becomes 2 instead of 1.
    camBVideo->setHasPosition(true);
    camBVideo->setLongitude(-3.7037902);
    camBVideo->setLatitude(40.4167754);
    camBVideo->setDirection(270.0f);
    camBVideo->setAngle(90.0f);
    camBVideo->setRadius(0.5f);
    const QMapImageItem geo = QMapImageItemDataModel::createMapImageItem(camBVideo);
    const QSharedPointer<MapImageItem> geoPlaced = QMapImageItemDataModel::getMapImageItem(geo);
    ASSERT_TRUE(geoPlaced);
    EXPECT_EQ(geoPlaced->getPosMode(), 2);
    // The placed item receives the full double. Only the map item, checked further down, shows the
    // value rounded to float.
    EXPECT_EQ(geoPlaced->getPosX(), -3.7037902);
    EXPECT_EQ(geoPlaced->getPosY(), 40.4167754);
    EXPECT_EQ(geoPlaced->getDirection(), 270.0f);
    EXPECT_EQ(geoPlaced->getAngle(), 90.0f);
    EXPECT_EQ(geoPlaced->getRadius(), 0.5f);
    EXPECT_EQ(geo.getPositionMode(), 2);
    EXPECT_EQ(geo.getX(), double(float(-3.7037902)));
    EXPECT_EQ(geo.getY(), double(float(40.4167754)));
    EXPECT_EQ(geo.getDirection(), 270.0f);
}

TEST_F(MapItemsTest, DroppedDevicesLinksMosaicsAndPrograms)
{
    cameraB->setHasPosition(true);
    cameraB->setLongitude(13.404954);
    cameraB->setLatitude(52.520008);
    const QMapImageItem device = QMapImageItemDataModel::createMapImageItem(cameraB);
    const QSharedPointer<MapImageItem> devicePlaced = QMapImageItemDataModel::getMapImageItem(device);
    ASSERT_TRUE(devicePlaced);
    EXPECT_EQ(devicePlaced->getDevice(), cameraB);
    EXPECT_EQ(devicePlaced->getPosMode(), 2);
    EXPECT_EQ(devicePlaced->getPosX(), 13.404954);
    EXPECT_EQ(devicePlaced->getPosY(), 52.520008);
    EXPECT_EQ(device.getType(), 3);
    EXPECT_EQ(device.getPositionMode(), 2);

    const QMapImageItem unplaced = QMapImageItemDataModel::createMapImageItem(cameraA);
    // cameraA has no position, so its item gets mode 1, in contrast to cameraB above.
    EXPECT_EQ(QMapImageItemDataModel::getMapImageItem(unplaced)->getPosMode(), 1);
    EXPECT_EQ(unplaced.getX(), 0.0);

    const QMapImageItem link = QMapImageItemDataModel::createMapImageItem(mapOther);
    EXPECT_EQ(link.getType(), 4);
    EXPECT_EQ(QMapImageItemDataModel::getMapImageItem(link)->getMapImage(), mapOther);
    const QMapImageItem mosaic = QMapImageItemDataModel::createMapImageItem(mosaicOther);
    EXPECT_EQ(mosaic.getType(), 8);
    EXPECT_EQ(mosaic.getName(), "Yard");
    EXPECT_EQ(QMapImageItemDataModel::getMapImageItem(mosaic)->getMosaic(), mosaicOther);
    const QMapImageItem program = QMapImageItemDataModel::createMapImageItem(camAProgram);
    EXPECT_EQ(program.getType(), 9);
    EXPECT_EQ(QMapImageItemDataModel::getMapImageItem(program)->getProgram(), camAProgram);
    for (const QMapImageItem *item : {&device, &link, &mosaic, &program})
        EXPECT_EQ(QMapImageItemDataModel::getMapImageItem(*item)->getId(), 0);
}

TEST_F(MapItemsTest, WriteBackCopiesModeOneOrTwoAndAlwaysTheGeometry)
{
    struct Case {
        int mapMode;
        int placedBefore;
        int placedAfter;
    };
    // A map mode of 1 or 2 replaces the placed one: {1, 2, 1} turns 2 into 1. Other modes leave it
    // alone: {0, 2, 2} keeps 2 and {3, 1, 1} keeps 1. The geometry is written back in all four
    // cases.
    for (const Case &c : {Case{1, 2, 1}, Case{2, 1, 2}, Case{0, 2, 2}, Case{3, 1, 1}}) {
        const QSharedPointer<MapImageItem> item = placed([&](MapImageItem &i) { i.setStream(camAVideo); });
        item->setPosMode(c.placedBefore);
        QMapImageItem mapItem = QMapImageItemDataModel::createMapImageItem(item);
        mapItem.setPositionMode(c.mapMode);
        // Both numbers are exact in float, so the doubles read back below can be compared without
        // a tolerance.
        mapItem.setPosition(10.125f, -20.5f);
        mapItem.setDirection(90.0f);
        mapItem.setRadius(2.0f);
        mapItem.setAngle(15.0f);
        QMapImageItemDataModel::updateMapImageItem(mapItem, item);
        EXPECT_EQ(item->getPosMode(), c.placedAfter) << c.mapMode;
        EXPECT_EQ(item->getPosX(), 10.125);
        EXPECT_EQ(item->getPosY(), -20.5);
        EXPECT_EQ(item->getDirection(), 90.0f);
        EXPECT_EQ(item->getRadius(), 2.0f);
        EXPECT_EQ(item->getAngle(), 15.0f);
    }
    // There is nothing to compare here: the test passes if the call returns with a null target.
    QMapImageItem loose;
    QMapImageItemDataModel::updateMapImageItem(loose, QSharedPointer<MapImageItem>());
}

TEST_F(MapItemsTest, PositionRoundedOnceBelowAMetre)
{
    const QSharedPointer<MapImageItem> item = placed([&](MapImageItem &i) { i.setStream(camAVideo); });
    const double longitude = item->getPosX();
    const double latitude = item->getPosY();
    // The first round trip takes the doubles through float. Near 48.86 floats lie about 3.8e-6
    // apart, so the rounding error is at most about 1.9e-6 degrees, below the limit of 1e-5.
    QMapImageItemDataModel::updateMapImageItem(QMapImageItemDataModel::createMapImageItem(item), item);
    const double onceX = item->getPosX();
    const double onceY = item->getPosY();
    // About 1e-5 degrees is a metre.
    EXPECT_LT(std::abs(onceX - longitude), 1e-5);
    EXPECT_LT(std::abs(onceY - latitude), 1e-5);
    // A double that came from a float goes back to the same float, so further round trips must not
    // move the item. Without this an item would drift with each save.
    for (int i = 0; i < 3; ++i)
        QMapImageItemDataModel::updateMapImageItem(QMapImageItemDataModel::createMapImageItem(item), item);
    EXPECT_EQ(item->getPosX(), onceX);
    EXPECT_EQ(item->getPosY(), onceY);
}

TEST_F(MapItemsTest, PlacedItemFoundAgain)
{
    const QMapImageItem widgetMade;
    EXPECT_FALSE(QMapImageItemDataModel::getMapImageItem(widgetMade));

    const QSharedPointer<MapImageItem> item = placed([&](MapImageItem &i) { i.setMosaic(mosaicWithA); });
    const QMapImageItem original = QMapImageItemDataModel::createMapImageItem(item);
    const QMapImageItem copy(original);
    QMapImageItem assigned;
    // Kept apart from the declaration, so that the assignment operator runs and not the copy
    // constructor, which the line for copy covers.
    assigned = original;
    // Each map item owns its own data object, yet both copies must still lead to the one placed
    // item.
    EXPECT_NE(copy.getData(), original.getData());
    EXPECT_NE(assigned.getData(), original.getData());
    EXPECT_EQ(QMapImageItemDataModel::getMapImageItem(copy), item);
    EXPECT_EQ(QMapImageItemDataModel::getMapImageItem(assigned), item);
}

TEST_F(MapItemsTest, ForeignDataGivesNull)
{
    QMapImageItem item;
    item.setData(ForeignData());
    // Proves that a payload is present, so the null result below comes from its kind and not from
    // missing data.
    ASSERT_NE(item.getData(), nullptr);
    EXPECT_FALSE(QMapImageItemDataModel::getMapImageItem(item));
}

} // namespace
