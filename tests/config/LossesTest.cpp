// What the export-import loses on purpose, one row per field, each from a
// configuration that holds the field, naming where the loss comes from;
// and files of older forms loaded and written in the current form.

#include "ConfigTestFixtures.h"

#include "database/DatabaseConnection.h"
#include "database/DatabaseConstants.h"
#include "database/DatabaseController.h"
#include "database/DatabaseManager.h"

#include <functional>

using namespace CfgTest;

namespace
{

// A database file in a temporary directory of its own, with the manager, connection and controller
// that reach it. Members are destroyed in reverse order of declaration, so the directory goes
// last, after the objects that use the file in it. Keep `dir` the first member if the struct
// grows.
struct ScratchDatabase {
    TvTest::TempDir dir;
    std::unique_ptr<DatabaseManager> manager = std::make_unique<DatabaseManager>();
    std::unique_ptr<DatabaseConnection> connection;
    std::unique_ptr<DatabaseController> controller;

    // Runs the schema script through init() under the name with "_init" added, then opens the
    // working connection under the plain name. The checks are EXPECT because a fatal gtest
    // assertion returns from its function and cannot be used in a constructor; a failure here is
    // recorded and construction goes on, so the row's own ASSERTs are what stop the test.
    explicit ScratchDatabase(const QString &name)
    {
        DatabaseManagerInitParams params;
        params.driverName = QLatin1String(DatabaseConstants::SqliteDriver);
        params.connectionName = name + QStringLiteral("_init");
        params.scriptPath = QLatin1String(DatabaseConstants::SchemaScriptPath);
        params.connectionParams.databaseName = QString::fromStdString(dir.file("db.sqlite"));
        EXPECT_TRUE(manager->init(params));
        connection.reset(manager->createConnection(name));
        EXPECT_TRUE(connection && connection->open());
        controller = std::make_unique<DatabaseController>(connection.get());
    }
    ~ScratchDatabase()
    {
        // The controller was built on the raw pointer of the connection, so it goes before the
        // connection is closed. The test of the pointer covers a constructor that got no
        // connection from the manager.
        controller.reset();
        if (connection)
            connection->close();
    }
};

// A configuration of one generic-stream device with one stream and one
// program, one mosaic and one map, which each row changes.
struct Small {
    // The pointers below refer to the same objects that the constructor puts in these lists, so a
    // row may change a field through either way and the written configuration shows it.
    TvTest::ConfigurationSet set = TvTest::ConfigurationSet::empty();
    QSharedPointer<NamedDevice> device;
    QSharedPointer<NamedStreamDevice> stream;
    QSharedPointer<NamedProgramDevice> program;
    QSharedPointer<MosaicMedia> mosaic;
    QSharedPointer<MapImage> map;

    // Ids run from 1 to 6 over device, stream, program, mosaic, map and map item. No two objects
    // share one, so a reference looked up in the wrong list finds nothing instead of passing by
    // chance.
    Small()
    {
        device = makeDevice(1, NamedDevice::CategoryGenericStream, 0, QStringLiteral("d"));
        stream = addStream(device, 2, "1");
        program = NamedProgramDevice::create(device);
        program->setId(3);
        program->setRemoteId(QStringLiteral("r"));
        device->addProgram(program);
        set.devices->append(device);
        mosaic = MosaicMedia::create();
        mosaic->setId(4);
        mosaic->setName(QStringLiteral("m"));
        // The mosaic cell and the map item below both point at the device's stream, so even an
        // unchanged Small makes the file carry references that the loader must settle again.
        mosaic->addStream(1, stream);
        set.mosaics->append(mosaic);
        map = MapImage::create();
        map->setId(5);
        map->setName(QStringLiteral("geo"));
        map->setType(MapImage::TypeGeographic);
        auto item = MapImageItem::create(6);
        item->setStream(stream);
        map->addItem(item);
        set.mapImages->append(map);
    }
};

// One loss: `hold` gives the field a value that would be noticed if it survived, and `lost` looks
// at what came back. The texts `field` and `cause` only feed the failure messages.
struct LossRow {
    const char *field;
    // Where the loss comes from.
    const char *cause;
    // False judges the set loaded from the file. True goes one step further: that loaded set is
    // imported into a scratch database, and `lost` gets the set read back from there.
    bool throughDatabase;
    // Called on a fresh Small before it is installed and written, so the change is part of the
    // written file.
    std::function<void(Small &)> hold;
    // True when the field came back as dropped or normalised (read from the loaded configuration).
    std::function<bool(const TvTest::ConfigurationSet &)> lost;
};

// Null when the list is empty. The rows call through the result without testing it, so they need a
// configuration whose device came back.
QSharedPointer<NamedDevice> firstDevice(const TvTest::ConfigurationSet &s)
{
    return s.devices->isEmpty() ? QSharedPointer<NamedDevice>() : s.devices->at(0);
}

// Null when there is no device or the device has no stream; the device is tested first because its
// stream list is reached through it.
QSharedPointer<NamedStreamDevice> firstStream(const TvTest::ConfigurationSet &s)
{
    const auto device = firstDevice(s);
    return device && !device->getStreams()->isEmpty() ? device->getStreams()->at(0)
                                                      : QSharedPointer<NamedStreamDevice>();
}

// Adds nothing to ConfigTest; it exists so that the cases here get a suite name of their own.
class ConfigLossesTest : public ConfigTest
{
};

} // namespace

// The rows share one path: change a Small, install it, write it, load the text, take the database
// step if asked, then call `lost`. A passing row means the value is gone or reduced. When the
// format or a table starts to carry one of these fields, its row fails and has to be removed or
// rewritten together with that change.
TEST_F(ConfigLossesTest, FieldsTheFormatTheReaderOrTheDatabaseDropOnPurpose)
{
    const LossRow rows[] = {
        {"device uuid", "the file format", false, [](Small &s) { s.device->setUuid(QStringLiteral("u-1")); },
         [](const TvTest::ConfigurationSet &c) { return firstDevice(c)->getUuid().isEmpty(); }},
        {"device sub-category", "the file format", false, [](Small &s) { s.device->setSubCategory(3); },
         [](const TvTest::ConfigurationSet &c) { return firstDevice(c)->getSubCategory() == 0; }},
        // A stream's position travels, its view cone does not (the database keeps none of it either).
        {"stream view cone", "the file format", false,
         [](Small &s) {
             // The position flag is set so that the check can tell a stream whose position came
             // back from one that lost everything: hasPosition() must still be true while
             // direction, angle and radius, held as 30, 45 and 2.5, read 0.
             s.stream->setHasPosition(true);
             s.stream->setDirection(30.0f);
             s.stream->setAngle(45.0f);
             s.stream->setRadius(2.5f);
         },
         [](const TvTest::ConfigurationSet &c) {
             const auto stream = firstStream(c);
             return stream->hasPosition() && stream->getDirection() == 0.0f && stream->getAngle() == 0.0f &&
                    stream->getRadius() == 0.0f;
         }},
        {"map background", "the file format", false,
         [](Small &s) { s.map->setBackground(MapImage::BackgroundSatellite); },
         [](const TvTest::ConfigurationSet &c) { return c.mapImages->at(0)->getBackground() == 0; }},
        {"map current view", "the file format", false,
         [](Small &s) {
             // The two latitudes differ so that the outcome shows where the current view comes
             // from. The map holds 10 with a current latitude of 11, and 10 comes back for the
             // current one: it follows the map's own latitude instead of being zeroed.
             s.map->setLatitude(10.0);
             s.map->setCurrentLatitude(11.0);
         },
         [](const TvTest::ConfigurationSet &c) { return c.mapImages->at(0)->getCurrentLatitude() == 10.0; }},
        {"mosaic cell without content", "the mosaic reader", false,
         [](Small &s) { s.mosaic->getItems().prepend(MosaicMediaItem()); },
         [](const TvTest::ConfigurationSet &c) { return c.mosaics->at(0)->getItems().size() == 1; }},
        {"stream without channel id", "the device reader", false,
         [](Small &s) { s.stream->getDeviceContext()->setChannelIds({}); },
         [](const TvTest::ConfigurationSet &c) {
             // The stream held no channel id at all, yet the loaded one answers "0". The empty
             // list is replaced by a default id, not preserved.
             return firstStream(c)->getDeviceContext()->channelId() == TkCore::String("0");
         }},
        {"stream type 0 outside category 1", "the device reader", false,
         [](Small &s) { s.stream->setType(NamedStreamDevice::TypeNone); },
         [](const TvTest::ConfigurationSet &c) { return firstStream(c)->getType() == NamedStreamDevice::TypeVideo; }},
        {"program imported flag", "the program table (no column)", true, [](Small &s) { s.program->setImported(true); },
         [](const TvTest::ConfigurationSet &c) { return !firstDevice(c)->getPrograms()->at(0)->isImported(); }},
        {"device without a driver", "the device table (not saved)", true,
         [](Small &s) { s.set.devices->append(makeDevice(9, 5, 1, QStringLiteral("ghost"))); },
         [](const TvTest::ConfigurationSet &c) { return c.devices->size() == 1; }},
        {"empty access user, password and input", "the device table (stored NULL)", true,
         [](Small &s) {
             s.device->getDevice()->setAccessUsername(TkCore::String(""));
             s.device->getDevice()->setAccessPassword(TkCore::String(""));
             s.device->getDevice()->setAccessInputText(TkCore::String(""));
         },
         [](const TvTest::ConfigurationSet &c) {
             // A new device of the same category is the yardstick, because a text stored as NULL
             // comes back as whatever a new device starts with, which need not be an empty text.
             const auto fresh = ModelController::createDevice(NamedDevice::CategoryGenericStream, 0);
             const auto driver = firstDevice(c)->getDevice();
             return driver->accessUsername() == fresh->accessUsername() &&
                    driver->accessPassword() == fresh->accessPassword() &&
                    driver->accessInput() == fresh->accessInput();
         }},
        {"map coordinates and item positions", "the map tables (single precision)", true,
         [](Small &s) {
             // Neither 48.856614 nor 0.1 has an exact binary form, so passing through single
             // precision changes both. A value such as 0.5 would survive unchanged and show
             // nothing.
             s.map->setLatitude(48.856614);
             s.map->getItems()->at(0)->setPosition(0.1, 0.2);
         },
         [](const TvTest::ConfigurationSet &c) {
             const auto map = c.mapImages->at(0);
             // The expected side takes the same rounding, double to float and back, so plain
             // equality is right here and a tolerance would hide the loss.
             return map->getLatitude() == double(float(48.856614)) &&
                    map->getItems()->at(0)->getPosX() == double(float(0.1));
         }},
    };
    // Numbers the database connections. It advances only in rows that open a database, so the four
    // such rows use the names ending in _0 to _3 and none is used twice.
    int n = 0;
    for (const LossRow &row : rows) {
        // Built anew for each row, so a change made by one `hold` cannot reach the next.
        Small small;
        row.hold(small);
        install(small.set);
        ConfigLoader loader(write());
        // ASSERT ends the whole test, not just the row: the `lost` functions dereference what they
        // read and need a loaded configuration.
        ASSERT_TRUE(loader.isLoaded()) << row.field;
        TvTest::ConfigurationSet result = keep(loader);
        if (row.throughDatabase) {
            // The database lives only inside this block. The set read from it is copied to
            // `result`, which is what `lost` sees after the database has been closed.
            ScratchDatabase database(QStringLiteral("qt_config_losses_%1").arg(n++));
            ASSERT_TRUE(TvTest::importIntoDatabase(*database.controller, result)) << row.field;
            TvTest::ConfigurationSet loaded;
            ASSERT_TRUE(TvTest::loadFromDatabase(*database.controller, &loaded)) << row.field;
            // keep() was given only the set that came from the file, so the set from the database
            // is added to the fixture's list here.
            owned.push_back(loaded);
            result = loaded;
        }
        // EXPECT, so one surviving field does not stop the rows after it.
        EXPECT_TRUE(row.lost(result)) << row.field << " (lost by " << row.cause << ")";
        small.set.release();
    }
}

// Loads a version 2 document and compares the version 5 text written from it as a whole,
// preferences apart. Attributes that the old form left out appear with their defaults, such as
// delay 10 on the cycle, pattern_id 0 on the mosaic and fullscreen 0 on the window.
TEST_F(ConfigLossesTest, OlderFormsLoadAndAreWrittenInTheCurrentForm)
{
    // The odd spellings here have counterparts in the expected text: " Cam " is trimmed to "Cam",
    // "012" becomes "12", "12/S" becomes "12/s", latitude "48,5" becomes "48.5", and the stream
    // without a type is written as type 1.
    const QByteArray older =
        "<?xml version=\"1.0\"?>\n"
        "<config version=\"2\">\n"
        " <preferences>\n"
        "  <stream_infos>2</stream_infos>\n"
        "  <common_timebar>1</common_timebar>\n"
        "  <streamlist_overview_generate>always</streamlist_overview_generate>\n"
        "  <password startup=\"1\" preferences=\"0\" exit=\"1\">s3cret</password>\n"
        "  <password type=\"preferences\">other</password>\n"
        " </preferences>\n"
        " <services><service id=\"1\" hostport=\"8080\" hostname=\"srv\"/></services>\n"
        " <devices>\n"
        "  <device id=\"2\" name=\" Cam \" category=\"3\" protocol=\"rtsp\" access_hostname=\"cam.local\">\n"
        "   <stream id=\"5\" stream_channelid=\"012\"/>\n"
        "   <stream id=\"6\" type=\"2\" stream_channelid=\"3\" stream_framerate=\"12/S\" imported=\"1\"/>\n"
        "   <program id=\"7\" remote_id=\"r\"/>\n"
        "  </device>\n"
        " </devices>\n"
        " <mosaics><mosaic id=\"8\" name=\"M\"><stream id=\"5\" rank=\"1\"/></mosaic></mosaics>\n"
        " <cycles><cycle id=\"9\" name=\"C\"><item id=\"5\" type=\"1\" rank=\"1\"/></cycle></cycles>\n"
        " <window_groups><window_group id=\"10\" name=\"W\"><item id=\"6\" type=\"1\" x=\"1\" y=\"2\" width=\"3\" "
        "height=\"4\" rank=\"1\"/></window_group></window_groups>\n"
        " <map_images><map_image id=\"11\" name=\"Geo\" type=\"1\" latitude=\"48,5\" longitude=\"2.25\" "
        "zoom=\"3\"/></map_images>\n"
        "</config>\n";
    ConfigLoader loader(older);
    ASSERT_TRUE(loader.isLoaded());
    // write() takes no argument and writes what is installed, so the loaded set has to be
    // installed first.
    keep(loader).install();
    const QByteArray current = write();
    // The old document says nothing of the loopback host and port. Their expected values come from
    // a new device of the same category, so this test does not repeat those defaults.
    const auto fresh = ModelController::createDevice(NamedDevice::CategoryGenericStream, 0);
    // The old `protocol` attribute supplies both the access protocol and its loopback counterpart,
    // so "rtsp" appears twice in the device line.
    const QByteArray loopbackProtocol = "rtsp";
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<config version=\"5\">\n"
        " <preferences>\n"
        "  <properties>PREFERENCES</properties>\n"
        " </preferences>\n"
        " <services>\n"
        "  <service id=\"1\" category=\"0\" hostport=\"8080\" hostname=\"srv\"/>\n"
        " </services>\n"
        " <devices>\n"
        "  <device id=\"2\" name=\"Cam\" service_id=\"0\" service_remote_id=\"0\" category=\"3\" product_code=\"0\" "
        "access_protocol=\"rtsp\" access_port=\"0\" access_hostname=\"cam.local\" access_protocol_loopback=\"" +
        loopbackProtocol + "\" access_hostname_loopback=\"" + QByteArray::number(fresh->accessPortLoopback()) +
        "\" access_port_loopback=\"" + QByteArray(fresh->accessHostnameLoopback().c_str()) +
        "\">\n"
        "   <stream id=\"5\" imported=\"0\" type=\"1\" stream_channelid=\"12\" capacity_ptz=\"0\"/>\n"
        "   <stream id=\"6\" imported=\"1\" type=\"2\" stream_framerate=\"12/s\" stream_channelid=\"3\" "
        "capacity_ptz=\"0\"/>\n"
        "   <program id=\"7\" remote_id=\"r\" enabled=\"0\" event_type=\"0\" triggerable=\"0\" "
        "activate_state_changeable=\"0\" imported=\"0\"/>\n"
        "  </device>\n"
        " </devices>\n"
        " <mosaics>\n"
        "  <mosaic id=\"8\" name=\"M\" pattern_id=\"0\">\n"
        "   <stream id=\"5\" rank=\"1\"/>\n"
        "  </mosaic>\n"
        " </mosaics>\n"
        " <cycles>\n"
        "  <cycle id=\"9\" name=\"C\" delay=\"10\">\n"
        "   <item id=\"5\" type=\"1\" rank=\"1\"/>\n"
        "  </cycle>\n"
        " </cycles>\n"
        " <window_groups>\n"
        "  <window_group id=\"10\" name=\"W\">\n"
        "   <item id=\"6\" type=\"1\" x=\"1\" y=\"2\" width=\"3\" height=\"4\" fullscreen=\"0\" rank=\"1\"/>\n"
        "  </window_group>\n"
        " </window_groups>\n"
        " <device_actions/>\n"
        " <map_images>\n"
        "  <map_image id=\"11\" name=\"Geo\" type=\"1\" latitude=\"48.5\" longitude=\"2.25\" zoom=\"3\"/>\n"
        " </map_images>\n"
        "</config>\n";
    // 12 is the length of "<properties>", so `start` is the first character after the tag and `end
    // - start` covers just the element's text.
    const qsizetype start = current.indexOf("<properties>") + 12;
    const qsizetype end = current.indexOf("</properties>");
    QByteArray masked = current;
    // The preferences text is swapped for the marker used in `expected`, so the rest can be
    // compared in one piece; its contents are checked line by line below.
    masked.replace(start, end - start, "PREFERENCES");
    EXPECT_EQ(QString::fromUtf8(masked), QString::fromUtf8(expected));
    const QByteArray preferences = preferencesText(current);
    // The line break at the end of each entry belongs to the check: without it "viewinfos=3" would
    // also match "viewinfos=31". The first password element sets startup and exit but not
    // preference, which the second one fills. The hwaccel line has no source in the document and
    // shows that defaults are added to older files too.
    for (const char *line : {"settings.visualization.viewinfos=3\n", "settings.visualization.timebar.common=true\n",
                             "settings.streamlist.overview.generate=always\n",
                             "settings.security.password.startup=s3cret\n", "settings.security.password.exit=s3cret\n",
                             "settings.security.password.preference=other\n", "settings.video.hwaccel.mode=auto\n"})
        EXPECT_TRUE(preferences.contains(line)) << line;
}
