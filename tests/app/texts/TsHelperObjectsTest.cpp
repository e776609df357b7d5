// Display texts of configuration objects, common titles and the builders.
#include "app/texts/TsHelper.h"

#include "app/paths/AppPaths.h"
#include "devices/model/DeviceKinds.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/WindowGroup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

namespace
{

// Checks the texts, icons, file names and URLs built for configuration objects such as devices,
// streams, maps and programs. Small driver classes that differ in brand name and kind are attached
// to devices by a helper, so that each part of a device title can be present or missing. The icon
// test runs in a fixture that installs a temporary icon theme with one colour per icon and
// recognises an icon by its pixel. Names holding "%1" recur in the tables because titles are built
// from patterns, and a user's text must not be taken for a placeholder.
QString text(const char *latin1)
{
    return QString::fromUtf8(latin1);
}

// A camera driver with the least a title needs: a brand, which shows up as "Acme". The address is
// set later by deviceOf().
class BrandedCamera : public TkDevice::Camera
{
public:
    Device *clone() const override { return new BrandedCamera(); }
    const char *brandName() const override { return "Acme"; }
};

// Same kind of driver with a null brand name, for which the title must leave the brand out.
class UnbrandedCamera : public TkDevice::Camera
{
public:
    Device *clone() const override { return new UnbrandedCamera(); }
    const char *brandName() const override { return nullptr; }
};

// A driver without an address.
class AddresslessModule : public TkDevice::IONetworkModule
{
public:
    Device *clone() const override { return new AddresslessModule(); }
    const char *brandName() const override { return "Acme"; }
};

// Takes ownership of the driver, which must therefore be freshly allocated and not held by another
// pointer. With no driver the device has neither brand nor address. Each driver passed in gets the
// address cam.example:8080, even one whose title is expected not to show it.
QSharedPointer<NamedDevice> deviceOf(int category, uint32_t id, const QString &name, TkDevice::Device *driver = nullptr)
{
    auto device = NamedDevice::create();
    device->setCategory(category);
    device->setId(id);
    device->setName(name);
    if (driver) {
        driver->setAccessHostname(TkCore::String::fromUtf8("cam.example"));
        driver->setAccessPort(8080);
        device->setDevice(QSharedPointer<TkDevice::Device>(driver));
    }
    return device;
}

TEST(ObjectTexts, FixedTexts)
{
    EXPECT_EQ(TsHelper::getErrorDialogTitle(), text("Error dialog"));
    EXPECT_EQ(TsHelper::getPermissionDeniedText(), text("You do not have permissions to do this action."));
    EXPECT_EQ(TsHelper::getNoOverviewText(), text("No\nOverview"));
    EXPECT_EQ(TsHelper::getDateTimeFormat(), text("yyyy/MM/dd hh:mm:ss"));
}

TEST(ObjectTexts, CategoryAndSiteTypeNamesWithTheirDefaults)
{
    // One number feeds two unrelated tables, and their gaps differ: 5 is no device category but is
    // a site type, while 6 is the reverse. The values -1, 0 and 7 fall to the default in both.
    const struct {
        int value;
        const char *category;
        const char *siteType;
    } cases[] = {{-1, "Unknown", "Unknown"}, {0, "Unknown", "Unknown"},        {1, "Server", "Compagny"},
                 {2, "Camera", "Shop"},      {3, "Other", "Factory"},          {4, "Video encoder", "Home"},
                 {5, "Unknown", "Townhall"}, {6, "Virtual device", "Unknown"}, {7, "Unknown", "Unknown"}};
    for (const auto &c : cases) {
        EXPECT_EQ(TsHelper::getDeviceCategoryName(c.value), text(c.category)) << c.value;
        EXPECT_EQ(TsHelper::getSiteTypeName(c.value), text(c.siteType)) << c.value;
    }
}

// A fallback theme whose icons each have a colour of their own.
class SiteTypeIcons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before anything can fail: googletest calls TearDown() even after a failed
        // assertion in SetUp(), and it would otherwise restore an empty list.
        savedPaths = QIcon::themeSearchPaths();
        // Drops what the loader may hold from an earlier theme, so that icons are looked up in the
        // folder made here.
        QIconFallbackLoader::instance()->clear();
        QDir(temp.path()).mkpath(QStringLiteral("sites/16x16"));
        QFile index(temp.path() + QStringLiteral("/sites/index.theme"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        // The directory named here must match the one created above, and the fixed size of 16
        // matches the size colourOf() asks for, so no scaling comes between the file and the pixel
        // read.
        index.write("[Icon Theme]\nName=sites\nDirectories=16x16\n\n[16x16]\nSize=16\nType=Fixed\n");
        // Closing writes out the buffered text before the theme is loaded from disk.
        index.close();
        const std::pair<const char *, QRgb> icons[] = {{"site", 0xff100000},
                                                       {"shop", 0xff200000},
                                                       {"factory", 0xff300000},
                                                       {"home", 0xff400000},
                                                       {"townhall", 0xff500000}};
        for (const auto &[name, colour] : icons) {
            QImage image(16, 16, QImage::Format_ARGB32);
            // The colours are opaque and PNG is lossless, so the exact value comes back when the
            // icon is read.
            image.fill(colour);
            ASSERT_TRUE(image.save(temp.path() + QStringLiteral("/sites/16x16/%1.png").arg(text(name))));
        }
        QIcon::setThemeSearchPaths({temp.path()});
        QIconThemeFallback::instance()->setThemeName(QStringLiteral("sites"));
    }
    void TearDown() override
    {
        // Icons of the temporary theme are dropped while its folder still exists; the folder goes
        // with the fixture, after this method.
        QIconFallbackLoader::instance()->clear();
        QIcon::setThemeSearchPaths(savedPaths);
    }

    static QRgb colourOf(const QIcon &icon)
    {
        const QImage image = icon.pixmap(16, 16).toImage();
        // A missing icon gives 0, which equals none of the theme's colours, so the comparison
        // fails instead of reading a pixel from an empty image.
        return image.isNull() ? 0 : image.pixel(8, 8);
    }

    QTemporaryDir temp;
    QStringList savedPaths;
};

TEST_F(SiteTypeIcons, EachTypeItsIconAndSiteForOthers)
{
    // Types 0, 6 and -3 have no icon of their own and share that of type 1, the "site" one
    // (0xff100000).
    const std::pair<int, QRgb> cases[] = {{0, 0xff100000}, {1, 0xff100000}, {2, 0xff200000}, {3, 0xff300000},
                                          {4, 0xff400000}, {5, 0xff500000}, {6, 0xff100000}, {-3, 0xff100000}};
    for (const auto &[type, colour] : cases)
        EXPECT_EQ(colourOf(TsHelper::getSiteTypeIcon(type)), colour) << type;
}

TEST(ObjectTexts, SixTitlesNameOrNumberedDefault)
{
    auto device = NamedDevice::create();
    auto stream = NamedStreamDevice::create(device);
    auto mosaic = MosaicMedia::create();
    auto cycle = CycleStreamDevice::create();
    auto group = WindowGroup::create();
    auto map = MapImage::create();
    auto program = NamedProgramDevice::create(device);
    // The program's own "p" must not appear in the title: the expected texts are "Program #9"
    // without a name and "Siren" with one.
    program->setDeviceProgram(
        QSharedPointer<TkDevice::DeviceProgram>::create(TkCore::String::fromUtf8("p"), TkCore::String::fromUtf8("")));
    stream->setId(4);
    mosaic->setId(5);
    cycle->setId(6);
    group->setId(7);
    // The largest 32-bit id shows that ids are written unsigned: "#4294967295" and not "#-1".
    map->setId(uint32_t(-1));
    program->setId(9);
    EXPECT_EQ(TsHelper::getStreamTitle(stream), text("Stream #4"));
    EXPECT_EQ(TsHelper::getMosaicTitle(mosaic), text("Mosaic #5"));
    EXPECT_EQ(TsHelper::getCycleTitle(cycle), text("Cycle #6"));
    EXPECT_EQ(TsHelper::getWindowGroupTitle(group), text("Multiscreen #7"));
    EXPECT_EQ(TsHelper::getMapImageTitle(map), text("Map #4294967295"));
    EXPECT_EQ(TsHelper::getProgramTitle(program), text("Program #9"));

    // Names shown as typed, placeholders included.
    stream->setName(QStringLiteral("Hall %1"));
    mosaic->setName(QStringLiteral("Mosaic A"));
    cycle->setName(QStringLiteral("Round"));
    group->setName(QStringLiteral("Wall"));
    map->setName(QStringLiteral("Floor 2"));
    program->setName(QStringLiteral("Siren"));
    EXPECT_EQ(TsHelper::getStreamTitle(stream), text("Hall %1"));
    EXPECT_EQ(TsHelper::getMosaicTitle(mosaic), text("Mosaic A"));
    EXPECT_EQ(TsHelper::getCycleTitle(cycle), text("Round"));
    EXPECT_EQ(TsHelper::getWindowGroupTitle(group), text("Wall"));
    EXPECT_EQ(TsHelper::getMapImageTitle(map), text("Floor 2"));
    EXPECT_EQ(TsHelper::getProgramTitle(program), text("Siren"));
    device->clearStreams();
    device->clearPrograms();
}

TEST(ObjectTexts, StreamOfDeviceInsertsBothAtOnce)
{
    EXPECT_EQ(TsHelper::getStreamOfDeviceTitle(text("Main"), text("Gate")), text("Main from Gate"));
    // Both names must go in with one replacement. Filling the pattern "%0 from %1" in two steps
    // would give "Cam %1 from %1" and then "Cam Gate from Gate".
    EXPECT_EQ(TsHelper::getStreamOfDeviceTitle(text("Cam %1"), text("Gate")), text("Cam %1 from Gate"));
}

TEST(ObjectTexts, DeviceTitlePatternRows)
{
    // The flags add up: 1 asks for the category, 2 for the brand, 4 for the name. The brand stands
    // in parentheses only next to a name, so 7 gives "Camera Door (Acme)" but 3 gives "Camera
    // Acme". Parts that are asked for but empty are treated as not asked for. If nothing is left,
    // category and id are used: flags 6 with neither name nor brand give "Camera #12", the same as
    // flags 0.
    const struct {
        int flags;
        bool branded;
        const char *name;
        const char *title;
    } cases[] = {
        {7, true, "Door", "Camera Door (Acme)"},
        {3, true, "Door", "Camera Acme"},
        {5, true, "Door", "Camera Door"},
        {1, true, "Door", "Camera"},
        {6, true, "Door", "Door (Acme)"},
        {2, true, "Door", "Acme"},
        {4, true, "Door", "Door"},
        {0, true, "Door", "Camera #12"},
        // A driver without a brand name and an empty name fall to the rows without them.
        {7, false, "Door", "Camera Door"},
        {6, false, "", "Camera #12"},
        {3, false, "", "Camera"},
        {5, true, "", "Camera"},
        // Placeholders in a name stay as typed.
        {7, true, "Gate %1 %2", "Camera Gate %1 %2 (Acme)"},
    };
    for (const auto &c : cases) {
        // The casts give both branches of the conditional one common type; two unrelated camera
        // classes would not compile there. A new driver is made for each row, since the device
        // takes it over.
        auto device = deviceOf(NamedDevice::CategoryCamera, 12, text(c.name),
                               c.branded ? static_cast<TkDevice::Device *>(new BrandedCamera())
                                         : static_cast<TkDevice::Device *>(new UnbrandedCamera()));
        EXPECT_EQ(TsHelper::getDeviceTitle(device, c.flags), text(c.title)) << c.flags << " " << c.name;
    }
}

TEST(ObjectTexts, DeviceTitleHostPartOnlyWithAnAddressedDriver)
{
    auto camera = deviceOf(NamedDevice::CategoryCamera, 12, text("Door"), new BrandedCamera());
    EXPECT_EQ(TsHelper::getDeviceTitle(camera, 15), text("Camera Door (Acme) (cam.example:8080)"));
    // Flag 8 adds the host and port but does not count as a title by itself, so the numbered
    // default still comes before it.
    EXPECT_EQ(TsHelper::getDeviceTitle(camera, 8), text("Camera #12 (cam.example:8080)"));
    // 13 is 8 + 4 + 1. The host part is left out although deviceOf() set an address on this driver
    // too, so the kind of driver decides and not the stored values.
    auto module = deviceOf(NamedDevice::CategoryGenericStream, 3, text("IO"), new AddresslessModule());
    EXPECT_EQ(TsHelper::getDeviceTitle(module, 13), text("Other IO"));
    // Without a driver there is no brand and no address: flags 6 and 8 both end at the numbered
    // default.
    auto server = deviceOf(NamedDevice::CategoryRecordingServer, 30, QString());
    EXPECT_EQ(TsHelper::getDeviceTitle(server, 6), text("Server #30"));
    EXPECT_EQ(TsHelper::getDeviceTitle(server, 8), text("Server #30"));
    // 5 lies in a gap of the category table, and the default name takes the category's place in
    // the title.
    auto unknown = deviceOf(5, 2, text("X"));
    EXPECT_EQ(TsHelper::getDeviceTitle(unknown, 5), text("Unknown X"));
}

TEST(ObjectTexts, MapItemTitles)
{
    // A null item is accepted and gives a null title.
    EXPECT_TRUE(TsHelper::getMapImageItemTitle(nullptr).isNull());

    auto device = deviceOf(NamedDevice::CategoryCamera, 12, text("Door"), new BrandedCamera());
    auto stream = NamedStreamDevice::create(device);
    stream->setId(3);
    auto streamItem = MapImageItem::create(1);
    streamItem->setStream(stream);
    // The item has both a stream and a device, and the stream must win: "Stream #3", not the title
    // of the camera.
    streamItem->setDevice(device);
    EXPECT_EQ(TsHelper::getMapImageItemTitle(streamItem), text("Stream #3"));

    auto deviceItem = MapImageItem::create(2);
    deviceItem->setDevice(device);
    EXPECT_EQ(TsHelper::getMapImageItemTitle(deviceItem), text("Camera Door (Acme)"));
    auto plain = MapImageItem::create(5);
    // A device with neither name nor driver shows just its category here, without "#4", as the
    // title by flags does when the category is asked for.
    plain->setDevice(deviceOf(NamedDevice::CategoryCamera, 4, QString()));
    EXPECT_EQ(TsHelper::getMapImageItemTitle(plain), text("Camera"));

    auto linked = MapImage::create();
    linked->setId(8);
    auto linkItem = MapImageItem::create(3);
    linkItem->setMapImage(linked);
    EXPECT_EQ(TsHelper::getMapImageItemTitle(linkItem), text("Map #8"));
    // The item is expected not to keep the linked map alive. Once this last pointer is gone, the
    // title must be null and the call must not touch the deleted map.
    linked.reset();
    const QString dead = TsHelper::getMapImageItemTitle(linkItem);
    EXPECT_TRUE(dead.isNull());

    // An item with no stream, device or map has nothing to name, which also gives a null title.
    EXPECT_TRUE(TsHelper::getMapImageItemTitle(MapImageItem::create(4)).isNull());
}

TEST(ObjectTexts, MapPictureFileNamesAndPath)
{
    // The id is padded with zeros to at least four digits and never cut: 7 gives 0007, while 12345
    // keeps its five digits.
    const std::pair<uint32_t, const char *> cases[] = {
        {0, "mapimage_0000.jpg"}, {7, "mapimage_0007.jpg"}, {12345, "mapimage_12345.jpg"}};
    for (const auto &[id, name] : cases) {
        auto map = MapImage::create();
        map->setId(id);
        EXPECT_EQ(TsHelper::getMapImageFileName(map), text(name));
        EXPECT_EQ(TsHelper::getMapImageFilePath(map), getMapsDirectory().filePath(text(name)));
    }
}

TEST(ObjectTexts, UrlFromItsParts)
{
    // The password holds "@" and ":", which separate the parts of a URL, and the path holds a
    // space. Each part must therefore be set on its own; pasted into one string, the password
    // would be split in the wrong place.
    const QUrl url = TsHelper::getUrl(text("/service/a b"), text("https"), text("host.example"), 8443, text("user"),
                                      text("p@ss:word"));
    EXPECT_EQ(url.scheme(), text("https"));
    EXPECT_EQ(url.host(), text("host.example"));
    EXPECT_EQ(url.port(), 8443);
    EXPECT_EQ(url.userName(), text("user"));
    EXPECT_EQ(url.password(), text("p@ss:word"));
    EXPECT_EQ(url.path(), text("/service/a b"));
    EXPECT_EQ(url.toString(QUrl::RemoveUserInfo), text("https://host.example:8443/service/a b"));
    // Port -1 means no port to QUrl, so none is written, and empty credentials leave no "@" in
    // front of the host.
    EXPECT_EQ(TsHelper::getUrl(text("/x"), text("http"), text("h"), -1, {}, {}).toString(), text("http://h/x"));
}

} // namespace
