// Devices, their property sets and their streams through the statement layer.

#include "ConfigurationFixture.h"
#include "DatabaseTestFixtures.h"
#include "ModelComparators.h"
#include "database/DatabaseController.h"
#include "devices/axis/AxisIONetworkModule.h"
#include "devices/model/DeviceFactory.h"
#include "devices/registry/RegisterDeviceClasses.h"
#include "devices/server/ModelController.h"
#include "support/QStringCipher.h"
#include "support/QtMessageCapture.h"
#include "support/RequestUrlSecrets.h"
#include "support/TestSecrets.h"
#include "toolkit/system/HttpConnector.h"

#include <gtest/gtest.h>

using namespace DbTest;

// A device without a driver is refused before any row is written, and its identifier stays 0, the
// value of a device that was never stored.
TEST(DeviceTable, SaveWithoutDriverWritesNothing)
{
    DeviceDatabase db;
    auto device = NamedDevice::create();
    device->setCategory(2);
    EXPECT_FALSE(db.controller->saveDevice(device, false));
    EXPECT_EQ(db.text(QStringLiteral("SELECT count(*) FROM device")), QStringLiteral("0"));
    EXPECT_EQ(device->getId(), 0u);
}

TEST(DeviceTable, NewDeviceGetsItsRowAndForcedInsertKeepsItsIdentifier)
{
    DeviceDatabase db;
    auto device = makeDevice(2, cameraProduct(), QStringLiteral("one"));
    ASSERT_TRUE(db.controller->saveDevice(device, false));
    const uint32_t id = device->getId();
    // The first save writes the new row's identifier back into the device. The second save finds
    // it non-zero and updates that row, so the query below returns one row with the new name.
    ASSERT_NE(id, 0u);
    device->setName(QStringLiteral("renamed"));
    ASSERT_TRUE(db.controller->saveDevice(device, false));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT id, name FROM device")),
              QStringList{QStringLiteral("%1|renamed").arg(id)});

    auto forced = makeDevice(2, cameraProduct(), QStringLiteral("five"));
    forced->setId(5);
    // With true the row is inserted under the identifier already set. With false a non-zero
    // identifier stands for an existing row, as in the next save, which only renames row 5.
    ASSERT_TRUE(db.controller->saveDevice(forced, true));
    forced->setName(QStringLiteral("five again"));
    ASSERT_TRUE(db.controller->saveDevice(forced, false));
    EXPECT_EQ(db.text(QStringLiteral("SELECT name FROM device WHERE id=5")), QStringLiteral("five again"));
    EXPECT_EQ(forced->getId(), 5u);
}

TEST(DeviceTable, EmptyTextsZeroServiceAndNoPositionStoreNull)
{
    DeviceDatabase db;
    auto device = makeDevice(2, cameraProduct(), QString());
    ASSERT_TRUE(db.controller->saveDevice(device, false));
    // IS NULL gives 1 for each column that holds NULL, so nine times 1 means that neither an empty
    // text nor a 0 was written in place of NULL.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT name IS NULL, device_uuid IS NULL, access_input IS NULL, "
                                     "access_username IS NULL, access_password IS NULL, service_id IS NULL, "
                                     "service_remote_id IS NULL, pos_latitude IS NULL, pos_longitude IS NULL "
                                     "FROM device")),
              QStringList{QStringLiteral("1|1|1|1|1|1|1|1|1")});
    auto list = db.newList();
    ASSERT_TRUE(db.controller->loadDevices(list));
    ASSERT_EQ(list->size(), 1);
    // Loading turns the NULLs back into the values the device started with: 0 for the services, no
    // position and a latitude of 0.
    EXPECT_EQ(list->at(0)->getServiceId(), 0u);
    EXPECT_EQ(list->at(0)->getServiceRemoteId(), 0u);
    EXPECT_FALSE(list->at(0)->hasPosition());
    EXPECT_EQ(list->at(0)->getLatitude(), 0.0);
}

TEST(DeviceTable, PasswordIsStoredCipheredOnly)
{
    DeviceDatabase db;
    // The added characters are ones that URL escaping or a conversion to Latin-1 or ASCII would
    // change, so the round trip also covers the encoding of the text.
    const QString password = QString::fromUtf8(TvTest::Secrets::DevicePassword) + QString::fromUtf8(" @ : / % é");
    auto device = makeDevice(2, cameraProduct(), QStringLiteral("cam"));
    device->getDevice()->setAccessPassword(tkStringFromUtf8(password));
    ASSERT_TRUE(db.controller->saveDevice(device, false));
    const QString stored = db.text(QStringLiteral("SELECT access_password FROM device"));
    EXPECT_NE(stored, password);
    // With AbortOnBase64DecodingErrors a single invalid character gives an empty result, so a
    // non-empty one shows that the whole column is Base64.
    EXPECT_FALSE(QByteArray::fromBase64(stored.toLatin1(), QByteArray::AbortOnBase64DecodingErrors).isEmpty());
    EXPECT_EQ(QStringCipher(DatabaseController::storedPasswordKey()).decryptToString(stored), password);
    // The file is read as raw bytes below, so the connection that wrote it is closed first.
    db.connection->close();
    QFile file(db.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Looks beyond the column: the clear password must not be anywhere in the file, in another
    // table or in a freed page either.
    EXPECT_FALSE(file.readAll().contains(password.toUtf8()));
}

TEST(DeviceTable, NonAsciiAccessTextsComeBackUnchanged)
{
    DeviceDatabase db;
    auto device = makeDevice(2, cameraProduct(), QString::fromUtf8("Caméra Ünïcode"));
    // A borrowed pointer: the device owns the driver, so it is valid until setDevice() replaces it
    // at the end of the test.
    auto *driver = device->getDevice().data();
    driver->setAccessHostname(tkStringFromUtf8(QString::fromUtf8("caméra.local")));
    driver->setAccessHostnameLoopback(tkStringFromUtf8(QString::fromUtf8("bouclé.local")));
    driver->setAccessInputText(tkStringFromUtf8(QString::fromUtf8("entrée/1")));
    // The direct and the loopback access get different protocols and ports, so two columns
    // exchanged on saving or loading would show in the comparison.
    driver->setAccessProtocol(IAccessProtocol::Https);
    driver->setAccessPort(8443);
    driver->setAccessProtocolLoopback(IAccessProtocol::Rtsp);
    driver->setAccessPortLoopback(554);
    driver->setAccessUsername(tkStringFromUtf8(QString::fromUtf8("opérateur")));
    device->setUuid(QStringLiteral("6f1c2d3e-0000-4000-8000-00000000abcd"));
    device->setHasPosition(true);
    // Nine decimals here and a negative longitude below show a coordinate that is rounded or loses
    // its sign on the way through the database.
    device->setLatitude(45.123456789);
    device->setLongitude(-3.5);
    device->setServiceId(3);
    device->setServiceRemoteId(17);
    ASSERT_TRUE(db.controller->saveDevice(device, false));
    auto list = db.newList();
    ASSERT_TRUE(db.controller->loadDevices(list));
    ASSERT_EQ(list->size(), 1);
    DbTest::expectSameDevice(*device, *list->at(0));
    device->setDevice({});
}

TEST(DeviceTable, KindWithoutAccessSettingsStoresNull)
{
    // No category the factory makes lacks access settings; an IO module driver does.
    DeviceDatabase db;
    auto device = NamedDevice::create();
    device->setCategory(5);
    device->setDevice(QSharedPointer<TkDevice::Device>(new TkDevice::AxisIONetworkModule()));
    // Guards the premise: with a driver that has access settings, the check below would test
    // something else.
    ASSERT_FALSE(device->getDevice()->hasAccessSettings());
    // The host name and password are set on purpose, so the NULLs in the row come from the kind of
    // the driver and not from empty values.
    device->getDevice()->setAccessHostname("10.0.0.1");
    device->getDevice()->setAccessPassword(TvTest::Secrets::DevicePassword);
    ASSERT_TRUE(db.controller->saveDevice(device, false));
    EXPECT_EQ(db.text(QStringLiteral("SELECT count(*) FROM device WHERE access_hostname IS NULL AND access_protocol "
                                     "IS NULL AND access_port IS NULL AND access_hostname_loopback IS NULL AND "
                                     "access_protocol_loopback IS NULL AND access_port_loopback IS NULL AND "
                                     "access_input IS NULL AND access_username IS NULL AND access_password IS NULL")),
              QStringLiteral("1"));
}

TEST(DeviceTable, NullProtocolLoadsAsFile)
{
    DeviceDatabase db;
    auto device = makeDevice(2, cameraProduct(), QStringLiteral("cam"));
    ASSERT_TRUE(db.controller->saveDevice(device, false));
    // Written with SQL, because the save above stored the driver's own protocol in this column.
    db.exec(QStringLiteral("UPDATE device SET access_protocol=NULL"));
    auto list = db.newList();
    ASSERT_TRUE(db.controller->loadDevices(list));
    ASSERT_EQ(list->size(), 1);
    EXPECT_EQ(list->at(0)->getDevice()->accessProtocol(), IAccessProtocol::File);
}

TEST(DeviceTable, LoadersAndTheirResults)
{
    DeviceDatabase db;
    auto list = db.newList();
    EXPECT_TRUE(db.controller->loadDevices(list));
    EXPECT_TRUE(list->isEmpty());

    auto a = makeDevice(2, cameraProduct(), QStringLiteral("a"));
    auto b = makeDevice(1, 0, QStringLiteral("server"));
    ASSERT_TRUE(db.controller->saveDevice(a, false));
    ASSERT_TRUE(db.controller->saveDevice(b, false));

    QSharedPointer<NamedDeviceList> replaced = db.newList();
    // Keeps a second reference to the first list. It is needed for the comparison below, and it
    // keeps that list alive so a new one cannot be given the same address.
    const auto given = replaced;
    // An unknown identifier gives false, yet the caller's pointer is still replaced, by an empty
    // list. What the caller had in its list before is not kept on failure.
    EXPECT_FALSE(db.controller->loadDevice(999, replaced));
    EXPECT_NE(replaced, given);
    EXPECT_TRUE(replaced->isEmpty());
    db.lists.append(replaced);
    // Identifier 0 selects every device, here a and b, and loading them succeeds.
    EXPECT_TRUE(db.controller->loadDevice(0, replaced));
    EXPECT_EQ(replaced->size(), 2);
    db.lists.append(replaced);
    EXPECT_TRUE(db.controller->loadDevice(a->getId(), replaced));
    ASSERT_EQ(replaced->size(), 1);
    EXPECT_EQ(replaced->at(0)->getId(), a->getId());
    db.lists.append(replaced);

    // Two streams of a and one of b in mosaic 1, plus a program and a map cell.
    auto s1 = makeStream(a, QStringLiteral("s1"));
    auto s2 = makeStream(a, QStringLiteral("s2"));
    auto s3 = makeStream(b, QStringLiteral("s3"));
    ASSERT_TRUE(db.controller->saveStream(a->getId(), s1, false));
    ASSERT_TRUE(db.controller->saveStream(a->getId(), s2, false));
    ASSERT_TRUE(db.controller->saveStream(b->getId(), s3, false));
    db.exec(QStringLiteral("INSERT INTO mosaic (id, name) VALUES (1, 'm')"));
    db.exec(QStringLiteral("INSERT INTO mosaic_item (mosaic_id, item_id, item_type, `rank`) VALUES (1, %1, 1, 0), "
                           "(1, %2, 1, 1)")
                .arg(s1->getId())
                .arg(s2->getId()));
    // Both cells carry the identifier of s3 but other item types than 1. A query that compared
    // identifiers alone would take them for streams and add device b to the result.
    db.exec(QStringLiteral("INSERT INTO mosaic_item (mosaic_id, item_id, item_type, `rank`) VALUES (1, %1, 3, 2), "
                           "(1, %1, 2, 3)")
                .arg(s3->getId()));
    auto ofMosaic = db.newList();
    ASSERT_TRUE(db.controller->loadDevicesOfMosaic(1, ofMosaic));
    // Two cells show streams of a, but the device must be listed once.
    ASSERT_EQ(ofMosaic->size(), 1);
    EXPECT_EQ(ofMosaic->at(0)->getId(), a->getId());
    auto all = db.newList();
    // Mosaic 0 sets no restriction, so both devices come back, including b, which has no stream
    // cell.
    ASSERT_TRUE(db.controller->loadDevicesOfMosaic(0, all));
    EXPECT_EQ(all->size(), 2);
    a->clearStreams();
    b->clearStreams();
}

TEST(DeviceTable, UnknownCameraProductStopsTheLoad)
{
    DeviceDatabase db;
    QtMessageCapture capture;
    // Ordered by category, product, name: the unknown camera comes third.
    db.exec(
        QStringLiteral("INSERT INTO device (id, name, category_id, product_id) VALUES (1, 'server', 1, 2147483647), "
                       "(2, 'camera', 2, %1), (3, 'unknown', 2, 2146435072), (4, 'generic', 3, 2147483647)")
            .arg(cameraProduct()));
    auto list = db.newList();
    // The load fails at the third row but keeps what it read before it: the server and the known
    // camera are in the list, while the generic device after the unknown one is never reached.
    EXPECT_FALSE(db.controller->loadDevices(list));
    ASSERT_EQ(list->size(), 2);
    EXPECT_EQ(list->at(0)->getName(), QStringLiteral("server"));
    EXPECT_EQ(list->at(1)->getName(), QStringLiteral("camera"));
    EXPECT_EQ(capture.count(QtDebugMsg, QStringLiteral("[Database] Cannot instantiate device for #3")), 1);
}

TEST(DevicePropertiesTable, SaveReplacesTheSetAndKeepsEmptyAndNullApart)
{
    DeviceDatabase db;
    // Device 4 starts with one key that the new set lacks and one that it changes, so both removal
    // and replacement are tested. The row of device 5 must survive both saves.
    db.exec(QStringLiteral("INSERT INTO device_properties (device_id, `key`, value) VALUES (4, 'device.old', 'x'), "
                           "(4, 'device.a', 'old'), (5, 'device.other', 'y')"));
    TkDevice::DeviceProperties set;
    set.setString("device.a", TkCore::String("1"));
    // An empty string and a null string are different values here: the first is stored as an empty
    // text, the second as NULL.
    set.setString("device.empty", TkCore::String(""));
    set.setString("device.none", TkCore::String());
    ASSERT_TRUE(db.controller->saveDeviceProperties(4, set));
    // coalesce makes NULL visible, as a row of joined text could not show it otherwise:
    // "device.empty|" is the empty value and "device.none|<null>" the null one.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT `key`, coalesce(value, '<null>') FROM device_properties WHERE "
                                     "device_id=4 ORDER BY `key`")),
              (QStringList{QStringLiteral("device.a|1"), QStringLiteral("device.empty|"),
                           QStringLiteral("device.none|<null>")}));
    // An empty set is a valid set: the old rows are deleted, nothing is inserted and the save
    // succeeds.
    ASSERT_TRUE(db.controller->saveDeviceProperties(4, TkDevice::DeviceProperties()));
    EXPECT_EQ(db.text(QStringLiteral("SELECT count(*) FROM device_properties WHERE device_id=4")), QStringLiteral("0"));
    EXPECT_EQ(db.text(QStringLiteral("SELECT count(*) FROM device_properties WHERE device_id=5")), QStringLiteral("1"));
}

TEST(DevicePropertiesTable, FailedDeleteEndsTheSaveWithFalse)
{
    DeviceDatabase db;
    TkDevice::DeviceProperties set;
    set.setString("device.a", TkCore::String("1"));
    ASSERT_TRUE(db.controller->saveDeviceProperties(4, set));
    // A trigger that refuses the delete stands in for a failing statement.
    db.exec(QStringLiteral("CREATE TRIGGER refuse_delete BEFORE DELETE ON device_properties BEGIN SELECT "
                           "RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(db.controller->saveDeviceProperties(4, set));
    // RAISE(ABORT) undoes the refused statement, so the old row is still there. A count of 2 would
    // mean that the save had gone on to insert after the failed delete.
    EXPECT_EQ(db.text(QStringLiteral("SELECT count(*) FROM device_properties WHERE device_id=4")), QStringLiteral("1"));
}

TEST(DevicePropertiesTable, LoadSetsListedDriversAndWarnsOncePerOrphanRow)
{
    DeviceDatabase db;
    auto a = makeDevice(2, cameraProduct(), QStringLiteral("a"));
    auto b = makeDevice(2, cameraProduct(), QStringLiteral("b"));
    ASSERT_TRUE(db.controller->saveDevice(a, false));
    ASSERT_TRUE(db.controller->saveDevice(b, false));
    TkDevice::DeviceProperties set;
    set[TkCore::String("device.global.product.brand")] = tkStringFromUtf8(QString::fromUtf8("Marqué"));
    ASSERT_TRUE(db.controller->saveDeviceProperties(a->getId(), set));
    ASSERT_TRUE(db.controller->saveDeviceProperties(b->getId(), set));
    // The row identifiers are given explicitly, because the expected warnings name them, and no
    // device #77 exists.
    db.exec(QStringLiteral("INSERT INTO device_properties (id, device_id, `key`, value) VALUES (100, 77, 'k', 'v'), "
                           "(101, 77, 'k2', 'v')"));
    auto list = db.newList();
    ASSERT_TRUE(db.controller->loadDevices(list));
    // A listed device without driver gets nothing, silently.
    auto bare = NamedDevice::create();
    bare->setId(b->getId());
    // The loaded device is exchanged for one with the same identifier but no driver. Its property
    // row then finds a listed device, so it is not an orphan, but there is nothing to set the
    // value on.
    list->removeById(b->getId());
    list->append(bare);
    // Starts after loadDevices, so the count below covers only messages from loading the
    // properties.
    QtMessageCapture capture;
    ASSERT_TRUE(db.controller->loadDeviceProperties(list));
    const auto loaded = list->getById(a->getId())->getDeviceProperties();
    EXPECT_EQ(QString::fromUtf8(loaded.getString("device.global.product.brand").c_str()), QString::fromUtf8("Marqué"));
    EXPECT_EQ(capture.count(QtWarningMsg, QStringLiteral("[Database] Device #77 not found for device properties #100")),
              1);
    EXPECT_EQ(capture.count(QtWarningMsg, QStringLiteral("[Database] Device #77 not found for device properties #101")),
              1);
    int warnings = 0;
    for (const auto &m : capture.messages())
        warnings += m.first == QtWarningMsg ? 1 : 0;
    // The two orphan rows account for both warnings; a third would come from the device without a
    // driver.
    EXPECT_EQ(warnings, 2);
}

TEST(StreamTable, SaveWithoutContextFailsAndSavingForAnotherDeviceMovesTheRow)
{
    DeviceDatabase db;
    auto stream = NamedStreamDevice::create({});
    stream->setDeviceContext({});
    // Most of a stream's columns are read from its device context, so a stream without one is
    // refused and no row appears.
    EXPECT_FALSE(db.controller->saveStream(7, stream, false));
    EXPECT_EQ(db.text(QStringLiteral("SELECT count(*) FROM device_stream")), QStringLiteral("0"));
    db.exec(QStringLiteral("INSERT INTO device (id, category_id, product_id) VALUES (7, 3, 0), (8, 3, 0)"));
    // This device is never saved and keeps identifier 0. The owner written to the row comes from
    // the first argument of saveStream, not from the device the stream was made for.
    auto owner = makeDevice(3, 0, QStringLiteral("generic"));
    auto moving = makeStream(owner, QStringLiteral("moving"));
    ASSERT_TRUE(db.controller->saveStream(7, moving, false));
    ASSERT_NE(moving->getId(), 0u);
    // The stream has its identifier by now, so this save updates the same row: device_id goes from
    // 7 to 8 and no second row appears.
    ASSERT_TRUE(db.controller->saveStream(8, moving, false));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT id, device_id FROM device_stream")),
              QStringList{QStringLiteral("%1|8").arg(moving->getId())});
    // A forced insert of identifier 0 still gets an assigned identifier.
    auto forced = makeStream(owner, QStringLiteral("forced"));
    ASSERT_TRUE(db.controller->saveStream(8, forced, true));
    EXPECT_NE(forced->getId(), 0u);
}

TEST(StreamTable, ContextFieldsRoundTrip)
{
    DeviceDatabase db;
    auto device = makeDevice(2, cameraProduct(), QStringLiteral("cam"));
    ASSERT_TRUE(db.controller->saveDevice(device, false));
    struct Case {
        const char *name;
        int rate;            // 0: null frame rate
        const char *codec;   // null: none
        const char *channel; // null: none
        const char *imageParams;
        int ptz;
        bool overrides;
    };
    // Between them the cases leave out the frame rate, the channel, the image parameters and the
    // access override, so each nullable column is seen both empty and filled. The codecs cover a
    // number, a mixed text and a word.
    const Case cases[] = {
        {"null rate", 0, "101", "3", "mode=fisheye;location=top;", 0, false},
        {"twelve", 12, "s2-4", nullptr, "mode=fisheye;", 1, true},
        {"sub", 25, "Sub", "3", "", 2, false},
    };
    for (const Case &c : cases) {
        auto stream = makeStream(device, QString::fromUtf8(c.name));
        auto ctx = stream->getDeviceContext();
        // With rate 0 the setter is not called, so the context keeps its null frame rate and both
        // the rate and its period are stored as NULL.
        if (c.rate)
            ctx->setFrameRate(c.rate, TkCore::Period::UnitSecond);
        ctx->setRotation(90);
        ctx->setResolution(TkDevice::IVideoResolution("D1"));
        if (c.codec)
            ctx->setCodec(c.codec);
        if (c.channel)
            ctx->setChannelId(c.channel);
        ctx->setRequestUri(tkStringFromUtf8(QString::fromUtf8("/vidéo?x=1")));
        if (c.overrides) {
            ctx->setAccessProtocolName("rtsp");
            ctx->setAccessPort(554);
        }
        ctx->setAccessOptions(1);
        ctx->setVideoCrop("10,10,100,100");
        stream->setImageParams(QString::fromLatin1(c.imageParams));
        stream->setCapacityPtz(c.ptz);
        // The coordinates below are set in any case, so the first stream has values but no
        // position, and loading must not turn them into one.
        stream->setHasPosition(c.rate != 0);
        stream->setLatitude(1.25);
        stream->setLongitude(2.5);
        ASSERT_TRUE(db.controller->saveStream(device->getId(), stream, false));
        // Added so that the device compared at the end has the same streams as the loaded one.
        device->addStream(stream);
    }
    // "-" stands for NULL. The PTZ capacity is not stored as it is: 0 becomes NULL, 1 stays 1 and
    // 2 becomes 0. Empty image parameters become NULL too, as the last row shows.
    EXPECT_EQ(
        db.rows(QStringLiteral("SELECT coalesce(stream_framerate, '-'), coalesce(stream_framerate_period, '-'), "
                               "coalesce(stream_codec, '-'), coalesce(stream_channelid, '-'), "
                               "coalesce(access_protocol, '-'), coalesce(access_port, '-'), "
                               "coalesce(image_params, '-'), coalesce(capacity_ptz, '-') FROM device_stream "
                               "ORDER BY id")),
        (QStringList{QStringLiteral("-|-|101|3|-|-|mode=fisheye;location=top;|-"),
                     QStringLiteral("12|2|s2-4|-|rtsp|554|mode=fisheye;|1"), QStringLiteral("25|2|Sub|3|-|-|-|0")}));
    auto list = db.newList();
    ASSERT_TRUE(db.controller->loadDevices(list));
    ASSERT_TRUE(db.controller->loadStreams(list, true));
    ASSERT_EQ(list->size(), 1);
    DbTest::expectSameDevice(*device, *list->at(0));
    device->clearStreams();
}

TEST(StreamTable, PositionWithOneCoordinateMissingIsNoPosition)
{
    DeviceDatabase db;
    db.exec(QStringLiteral("INSERT INTO device (id, category_id, product_id) VALUES (1, 3, 0)"));
    // Stream 1 has a latitude only and must load without a position, although half of one is
    // stored. Stream 2 has both and serves as the counterpart.
    db.exec(QStringLiteral("INSERT INTO device_stream (id, device_id, pos_latitude, pos_longitude) VALUES (1, 1, 4.5, "
                           "NULL), (2, 1, 4.5, 6.5)"));
    auto list = db.newList();
    ASSERT_TRUE(db.controller->loadDevices(list));
    ASSERT_TRUE(db.controller->loadStreams(list, true));
    const auto streams = list->at(0)->getStreams();
    ASSERT_EQ(streams->size(), 2);
    EXPECT_FALSE(streams->at(0)->hasPosition());
    EXPECT_TRUE(streams->at(1)->hasPosition());
    EXPECT_EQ(streams->at(1)->getLongitude(), 6.5);
}

TEST(StreamTable, LoadOrderAndOrphanWarnings)
{
    DeviceDatabase db;
    db.exec(QStringLiteral("INSERT INTO device (id, category_id, product_id) VALUES (1, 3, 0), (2, 3, 0), (3, 3, 0)"));
    // Neither the identifiers nor the order of insertion match the expected order, so a query
    // without the right sorting gives another result.
    db.exec(QStringLiteral("INSERT INTO device_stream (id, device_id, name, stream_channelid) VALUES (10, 2, 'b2', 2), "
                           "(11, 1, 'a5', 5), (12, 2, 'bnull', NULL), (13, 1, 'a1', 1), (14, 3, 'c', 1)"));
    // Lists the names in the order of the devices in the list, then in the order of the streams in
    // each device, so one comparison checks both.
    auto names = [](const QSharedPointer<NamedDeviceList> &list) {
        QStringList out;
        for (const auto &device : *list)
            for (const auto &stream : *device->getStreams())
                out.append(stream->getName());
        return out;
    };
    auto all = db.newList();
    ASSERT_TRUE(db.controller->loadDevices(all));
    auto two = db.newList();
    two->append(all->getById(2));
    two->append(all->getById(1));
    {
        QtMessageCapture capture;
        // Only the streams of devices 2 and 1 are queried. Stream 14 of device 3 is not read, so
        // no warning about a missing device may appear although that device is not in the list.
        ASSERT_TRUE(db.controller->queryStreams({2u, 1u}, two));
        EXPECT_TRUE(capture.messages().empty());
    }
    // Device 2 comes first because the list has it first. Within a device the streams go by
    // channel, NULL before any number: bnull, b2, then a1 and a5.
    EXPECT_EQ(names(two),
              (QStringList{QStringLiteral("bnull"), QStringLiteral("b2"), QStringLiteral("a1"), QStringLiteral("a5")}));
    auto one = db.newList();
    ASSERT_TRUE(db.controller->loadDevices(one));
    ASSERT_TRUE(db.controller->loadStreamsOfDeviceId(3, one));
    EXPECT_EQ(names(one), QStringList{QStringLiteral("c")});

    auto empty = db.newList();
    QtMessageCapture capture;
    // With no device listed, all five rows are orphans. Each gives one message, and the load still
    // succeeds.
    ASSERT_TRUE(db.controller->loadStreams(empty, false));
    EXPECT_EQ(capture.messages().size(), 5u);
    EXPECT_EQ(capture.count(QtWarningMsg, QStringLiteral("[Database] Device not found for stream #14 with device #3")),
              1);
}

TEST(StreamTable, IdentifiersAboveTheSignedRangeListUnsigned)
{
    DeviceDatabase db;
    // 3000000000 is above 2147483647, the largest signed 32-bit value, but fits an unsigned one.
    // Read as signed it would become -1294967296, and the stream would not find its device.
    db.exec(QStringLiteral("INSERT INTO device (id, category_id, product_id) VALUES (3000000000, 3, 0), (1, 3, 0)"));
    db.exec(QStringLiteral("INSERT INTO device_stream (id, device_id, name) VALUES (1, 3000000000, 'big')"));
    auto list = db.newList();
    ASSERT_TRUE(db.controller->loadDevices(list));
    ASSERT_EQ(list->size(), 2);
    ASSERT_TRUE(db.controller->loadStreams(list, false));
    ASSERT_TRUE(list->getById(3000000000u));
    EXPECT_EQ(list->getById(3000000000u)->getStreams()->size(), 1);
}

namespace
{

// A database as the program before these columns wrote it: the schema up to
// its last block then, a generic stream device on 127.0.0.1:8080 (#1) and the
// given streams, every value written as that program bound it.
std::function<void(DbTest::LocalDatabase &)> writtenByThePreviousRelease(const QStringList &streams)
{
    // The streams are copied into the function, since it runs after this call has returned and a
    // reference to the parameter might be dangling by then.
    return [streams](DbTest::LocalDatabase &db) {
        const QString script =
            DbTest::scriptUpTo(DbTest::readResource(DbTest::schemaScript()), QStringLiteral("4.3.0.0"));
        // scriptUpTo() gives an empty text when it does not find the version's marker. Stopping
        // here keeps a renamed block from giving a database without the intended schema.
        ASSERT_FALSE(script.isEmpty());
        // The cut script goes to a file because init() takes a path. The database stays at the cut
        // schema until it is opened with the full script.
        ASSERT_TRUE(db.init(DbTest::writeText(db.dir, "previous.sql", script)));
        TvTest::SqliteFile f(db.path);
        ASSERT_TRUE(f.exec(QStringLiteral("INSERT INTO device (id, name, category_id, product_id, access_hostname, "
                                          "access_protocol, access_port) VALUES (1, 'generic', 3, 0, '127.0.0.1', "
                                          "'http', 8080)")));
        // Each entry is one parenthesised tuple in the order of the columns named here, with its
        // own quotes and NULLs, and is appended to the statement as it is.
        for (const QString &values : streams)
            ASSERT_TRUE(f.exec(QStringLiteral("INSERT INTO device_stream (id, device_id, name, type, stream_codec, "
                                              "stream_requesturi) VALUES ") +
                               values));
    };
}

QSharedPointer<NamedDevice> genericDevice()
{
    auto device = makeDevice(3, 0, QStringLiteral("generic"));
    // The same identifier and address as the row that writtenByThePreviousRelease() inserts, so a
    // test can save streams for this device in either kind of database.
    device->setId(1);
    device->getDevice()->setAccessHostname("127.0.0.1");
    device->getDevice()->setAccessProtocol(IAccessProtocol::Http);
    device->getDevice()->setAccessPort(8080);
    return device;
}

// Every stream of the loaded devices: name, codec, request URI and the URL played.
QStringList loadedStreams(DeviceDatabase &db)
{
    auto list = db.newList();
    // EXPECT and not ASSERT, because ASSERT needs a function that returns nothing. A failed load
    // is reported and the rows read so far are returned.
    EXPECT_TRUE(db.controller->loadDevices(list));
    EXPECT_TRUE(db.controller->loadStreams(list, true));
    QStringList out;
    for (const auto &device : *list)
        for (const auto &stream : *device->getStreams()) {
            const QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext();
            out.append(stream->getName() + QLatin1Char('|') + qStringFromTkString(context->codec()) + QLatin1Char('|') +
                       qStringFromTkString(context->requestUri()) + QLatin1Char('|') +
                       qStringFromTkString(device->getDevice()->streamUrl(context.data()).toString()));
        }
    return out;
}

// Rows one a line, for readable failures.
std::string lines(const QStringList &rows)
{
    return rows.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// Profile names that read as numbers: the integer column alone gives "007" back as 7.
TEST(StreamTable, ProfileNamesComeBackByteForByteInAFreshAndAnUpgradedDatabase)
{
    // In an SQLite column of integer type "007" becomes 7, "1.0" becomes 1, "2e3" becomes 2000 and
    // "-01" becomes -1. "101" converts without a visible change, while "Mobile", "s2-4" and "1_0"
    // are no numbers and stay texts.
    const char *const names[] = {"007", "010", "1.0", "2e3", "-01", "Mobile", "101", "s2-4", "1_0"};
    for (const bool upgraded : {false, true}) {
        SCOPED_TRACE(upgraded ? "upgraded" : "fresh");
        DeviceDatabase db(QStringLiteral("qt_test_devices"),
                          upgraded ? writtenByThePreviousRelease({}) : std::function<void(DbTest::LocalDatabase &)>());
        auto device = genericDevice();
        // A fresh database has no device 1, so the row is inserted with the identifier that is
        // set. The upgraded one already has it, and a second insert would collide, so the row is
        // updated.
        ASSERT_TRUE(db.controller->saveDevice(device, !upgraded));
        QStringList stored;
        QStringList expected;
        for (const char *name : names) {
            auto stream = makeStream(device, QString::fromLatin1(name));
            stream->getDeviceContext()->setCodec(name);
            ASSERT_TRUE(db.controller->saveStream(device->getId(), stream, false));
            // typeof must be text: a column that converted numbers would answer integer or real
            // here, even for "101", whose value looks unchanged.
            stored.append(QStringLiteral("%1|%1|text").arg(QLatin1String(name)));
            expected.append(QStringLiteral("%1|%1").arg(QLatin1String(name)));
        }
        EXPECT_EQ(lines(db.rows(QStringLiteral("SELECT name, stream_codec_text, typeof(stream_codec_text) FROM "
                                               "device_stream ORDER BY id"))),
                  lines(stored));
        QStringList loaded;
        // Keeps the name and the codec only. Each stream is named after its profile, so both parts
        // of a row must be equal.
        for (const QString &row : loadedStreams(db))
            loaded.append(row.section(QLatin1Char('|'), 0, 1));
        EXPECT_EQ(lines(loaded), lines(expected));
        // An older program still reads the profile as it always did.
        EXPECT_EQ(db.text(QStringLiteral("SELECT stream_codec FROM device_stream WHERE name = 'Mobile'")),
                  QStringLiteral("Mobile"));
    }
}

TEST(StreamTable, AnUpgradedDatabaseKeepsItsProfilesAndAnOlderProgramsLaterChangeHolds)
{
    // The former schema turns '007' into the number 7 as it is inserted. The leading zeros are
    // gone before the upgrade, so no upgrade can bring them back.
    DeviceDatabase db(QStringLiteral("qt_test_devices"),
                      writtenByThePreviousRelease({QStringLiteral("(5, 1, 'seven', 1, '007', NULL)"),
                                                   QStringLiteral("(6, 1, 'mobile', 1, 'Mobile', NULL)")}));
    // The upgrade adds the text column and leaves it NULL, so the loader has to fall back on
    // stream_codec, which gives 7 and Mobile.
    EXPECT_EQ(
        lines(db.rows(QStringLiteral("SELECT id, stream_codec, stream_codec_text FROM device_stream ORDER BY id"))),
        lines((QStringList{QStringLiteral("5|7|<null>"), QStringLiteral("6|Mobile|<null>")})));
    EXPECT_EQ(lines(loadedStreams(db)), lines((QStringList{QStringLiteral("seven|7||http://127.0.0.1:8080/"),
                                                           QStringLiteral("mobile|Mobile||http://127.0.0.1:8080/")})));

    auto list = db.newList();
    ASSERT_TRUE(db.controller->loadDevices(list));
    ASSERT_TRUE(db.controller->loadStreams(list, true));
    for (const auto &[id, profile] : {std::pair{5u, "007"}, std::pair{6u, "Mobile"}}) {
        QSharedPointer<NamedStreamDevice> stream = list->getStreamById(id);
        ASSERT_TRUE(stream);
        // Setting the profile and saving fills both columns: stream 5 then has 7 in stream_codec
        // and '007' in the text column, and the text is what loads.
        stream->getDeviceContext()->setCodec(profile);
        ASSERT_TRUE(db.controller->saveStream(1, stream, false));
    }
    // An older program that changes a profile writes stream_codec only: its value holds.
    db.exec(QStringLiteral("UPDATE device_stream SET stream_codec = 'Sub' WHERE id = 6"));
    EXPECT_EQ(lines(loadedStreams(db)), lines((QStringList{QStringLiteral("seven|007||http://127.0.0.1:8080/"),
                                                           QStringLiteral("mobile|Sub||http://127.0.0.1:8080/")})));
}

// A request URI's secret query items (and user information) leave
// stream_requesturi and are stored ciphered beside it, as the passwords are.
TEST(StreamTable, RequestUriSecretsAreStoredCipheredApartAndTheStreamPlaysTheSameUrl)
{
    const QString secret = QString::fromLatin1(TvTest::Secrets::SecretQueryValue);
    // Each case pairs a URI with the part that may stay readable. Ordinary items, the path with
    // its escapes and the fragment stay; secret items and the user information go. A URI that is
    // nothing but a secret leaves NULL, and one without secrets gets no ciphered column.
    const struct {
        QString uri;
        QString stored; // stream_requesturi
        bool ciphered;  // stream_credentials_crypted set
    } cases[] = {
        {QStringLiteral("/video.mjpg?x=1&token=%1&y=2&pwd=%1").arg(secret), QStringLiteral("/video.mjpg?x=1&y=2"),
         true},
        {QStringLiteral("/axis-media/media.amp?resolution=640x360&fps=10"),
         QStringLiteral("/axis-media/media.amp?resolution=640x360&fps=10"), false},
        {QStringLiteral("/a%20b.mjpg?password=%1#part").arg(secret), QStringLiteral("/a%20b.mjpg#part"), true},
        {QStringLiteral("?secret=%1").arg(secret), QStringLiteral("<null>"), true},
        {QStringLiteral("rtsp://admin:%1@127.0.0.1:8554/h264?mytoken=%1").arg(secret),
         QStringLiteral("rtsp://127.0.0.1:8554/h264"), true},
    };
    DeviceDatabase db;
    auto device = genericDevice();
    ASSERT_TRUE(db.controller->saveDevice(device, true));
    QStringList expected;
    for (const auto &c : cases) {
        auto stream = makeStream(device, c.uri);
        stream->getDeviceContext()->setRequestUri(tkStringFromUtf8(c.uri));
        ASSERT_TRUE(db.controller->saveStream(device->getId(), stream, false));
        // The expected URL is built from the stream in memory, before any load, so the loaded
        // stream is measured against what would have been played without the database. The name of
        // the stream is the URI itself and the codec is empty.
        expected.append(
            c.uri + QStringLiteral("||") + c.uri + QLatin1Char('|') +
            qStringFromTkString(device->getDevice()->streamUrl(stream->getDeviceContext().data()).toString()));
        const QString id = QString::number(stream->getId());
        EXPECT_EQ(
            lines(db.rows(QStringLiteral("SELECT ifnull(stream_requesturi, '<null>'), stream_credentials_crypted IS "
                                         "NOT NULL FROM device_stream WHERE id = ") +
                          id)),
            lines(QStringList{c.stored + (c.ciphered ? QStringLiteral("|1") : QStringLiteral("|0"))}))
            << c.uri.toStdString();
        // A column that is merely filled proves little, so it must also decrypt with the key used
        // for the stored passwords.
        if (c.ciphered)
            EXPECT_FALSE(
                QStringCipher(DatabaseController::storedPasswordKey())
                    .decryptToString(db.text(QStringLiteral("SELECT stream_credentials_crypted FROM device_stream "
                                                            "WHERE id = ") +
                                             id))
                    .isEmpty());
    }
    // Searches both columns of all the rows at once. The name column is left out, since the test
    // itself put the whole URI there.
    EXPECT_EQ(db.text(QStringLiteral("SELECT count(*) FROM device_stream WHERE stream_requesturi LIKE '%") + secret +
                      QStringLiteral("%' OR stream_credentials_crypted LIKE '%") + secret + QStringLiteral("%'")),
              QStringLiteral("0"));
    // The secrets must return to their former places: in the first case token stood between x and
    // y, so putting it at the end would give a different URI and fail here.
    EXPECT_EQ(lines(loadedStreams(db)), lines(expected));
}

TEST(StreamTable, ADatabaseThePreviousReleaseWroteKeepsTheUrlsItsStreamsPlay)
{
    const QString secret = QString::fromLatin1(TvTest::Secrets::SecretQueryValue);
    const QString uri = QStringLiteral("/video.mjpg?x=1&token=%1&pwd=%1").arg(secret);
    const QString played = QStringLiteral("http://127.0.0.1:8080") + uri;
    DeviceDatabase db(QStringLiteral("qt_test_devices"),
                      writtenByThePreviousRelease({QStringLiteral("(5, 1, 'main', 1, NULL, '%1')").arg(uri)}));
    // What the database held stays until the stream is saved again.
    EXPECT_EQ(lines(db.rows(QStringLiteral("SELECT stream_requesturi, stream_credentials_crypted FROM device_stream"))),
              lines(QStringList{uri + QStringLiteral("|<null>")}));
    // A row without ciphered credentials is played from its URI as it stands, so the database
    // works before any stream is saved again.
    EXPECT_EQ(lines(loadedStreams(db)), lines(QStringList{QStringLiteral("main||") + uri + QLatin1Char('|') + played}));

    auto list = db.newList();
    ASSERT_TRUE(db.controller->loadDevices(list));
    ASSERT_TRUE(db.controller->loadStreams(list, true));
    QSharedPointer<NamedStreamDevice> stream = list->getStreamById(5);
    ASSERT_TRUE(stream);
    // Saving the unchanged stream is enough to split the URI: the readable part stays in
    // stream_requesturi and the two secrets go to the ciphered column.
    ASSERT_TRUE(db.controller->saveStream(1, stream, false));
    // An older program reads the URI without its secrets, as from an exported file.
    EXPECT_EQ(db.text(QStringLiteral("SELECT stream_requesturi FROM device_stream")),
              QStringLiteral("/video.mjpg?x=1"));
    EXPECT_EQ(lines(loadedStreams(db)), lines(QStringList{QStringLiteral("main||") + uri + QLatin1Char('|') + played}));

    // An older program that writes a URI with secrets of its own leaves the
    // ciphered ones behind: its URI holds as written.
    const QString older = QStringLiteral("/other.mjpg?token=%1x").arg(secret);
    // This token differs from the ciphered one by its final x. If the loader joined the old
    // secrets to this URI, the former value would show in the result.
    db.exec(QStringLiteral("UPDATE device_stream SET stream_requesturi = '%1'").arg(older));
    EXPECT_EQ(lines(loadedStreams(db)),
              lines(QStringList{QStringLiteral("main||") + older + QStringLiteral("|http://127.0.0.1:8080") + older}));

    // Ciphered credentials that do not read back leave the URI as written, with a warning.
    db.exec(QStringLiteral("UPDATE device_stream SET stream_requesturi = '/video.mjpg?x=1', "
                           "stream_credentials_crypted = 'AwA='"));
    // Starts after the earlier loads, so the warning is counted for this one load only.
    QtMessageCapture capture;
    EXPECT_EQ(lines(loadedStreams(db)),
              lines(QStringList{QStringLiteral("main||/video.mjpg?x=1|http://127.0.0.1:8080/video.mjpg?x=1")}));
    EXPECT_EQ(capture.count(QtWarningMsg, QStringLiteral("[Database] The credentials of the request URI of stream #5 "
                                                         "cannot be read: the URI is taken without them")),
              1);
}

namespace
{

// The previous release's streams with secrets in their request URIs (ids 5 to 7), in a database at the count of
// one-time updates that release left.
std::function<void(DbTest::LocalDatabase &)> previousReleaseStreamsWithSecrets(bool secureDelete)
{
    const QString secret = QString::fromLatin1(TvTest::Secrets::SecretQueryValue);
    const QString password = QString::fromLatin1(TvTest::Secrets::DevicePassword);
    // The three places a secret can have: the only query item, an item between ordinary ones, and
    // the user information before the host.
    const QStringList rows = {
        QStringLiteral("(5, 1, 'token', 1, NULL, '/video.mjpg?token=%1')").arg(secret),
        QStringLiteral("(6, 1, 'pwd', 1, NULL, '/snapshot.cgi?user=admin&pwd=%1&x=1')").arg(secret),
        QStringLiteral("(7, 1, 'rtsp', 1, NULL, 'rtsp://admin:%1@127.0.0.1:8554/live')").arg(password)};
    return [rows, secureDelete](DbTest::LocalDatabase &db) {
        // The inner call builds a function, which is run at once on the same database. The rows
        // must exist before the changes below.
        writtenByThePreviousRelease(rows)(db);
        TvTest::SqliteFile f(db.path);
        ASSERT_TRUE(f.exec(QStringLiteral("UPDATE config_db SET dbupdate = 2")));
        if (!secureDelete) {
            // A build that leaves freed bytes as they were: a row rewritten
            // keeps its former bytes in the file.
            ASSERT_TRUE(f.exec(QStringLiteral("PRAGMA secure_delete = 0")));
            // The longer name makes each row need more room than before, and the bytes of the
            // former version stay behind in the file.
            ASSERT_TRUE(f.exec(QStringLiteral("UPDATE device_stream SET name = name || ' stream'")));
        }
    };
}

// Reads the raw bytes, so it also finds text in freed pages and cells that no SQL query returns. A
// file that cannot be opened gives false.
bool fileHoldsASecret(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    return bytes.contains(TvTest::Secrets::SecretQueryValue) || bytes.contains(TvTest::Secrets::DevicePassword);
}

} // namespace

// Fault: the upgrade added the ciphered column and moved no row, so the
// streams nobody saved again kept their secrets in stream_requesturi and in
// the file's bytes. The loading's one-time update moves them and leaves no
// clear copy, whether the database overwrites what it frees or is rebuilt.
TEST(StreamTable, AnUpgradedDatabaseKeepsNoRequestUriSecretInItsRowsOrItsFileAndEveryStreamPlaysItsUrl)
{
    const QString secret = QString::fromLatin1(TvTest::Secrets::SecretQueryValue);
    for (const bool secureDelete : {true, false}) {
        SCOPED_TRACE(secureDelete ? "freed bytes overwritten" : "freed bytes left");
        DeviceDatabase db(QStringLiteral("qt_test_devices"), previousReleaseStreamsWithSecrets(secureDelete));
        // secure_delete belongs to a connection and is not stored in the file, so the setting made
        // while the database was prepared has no effect here and is repeated.
        if (!secureDelete)
            ASSERT_TRUE(QSqlQuery(*db.connection->getDatabase()).exec(QStringLiteral("PRAGMA secure_delete = 0")));
        // What plays before the update is the reference for what must play after it.
        const QStringList played = loadedStreams(db);
        ASSERT_EQ(played.size(), 3);
        // Guards the premise: if no secret were loaded here, its absence from the file later would
        // prove nothing.
        ASSERT_TRUE(played.join(QLatin1Char('\n')).contains(secret));
        // The upgrade's copy is the database as it stood, secrets and all.
        const QStringList copies =
            QDir(QFileInfo(db.path).path()).entryList({QStringLiteral("db.sqlite.bak-*")}, QDir::Files);
        // The upgrade leaves exactly one copy next to the database. It is looked up by pattern
        // because the end of its name is not fixed.
        ASSERT_EQ(copies.size(), 1);
        EXPECT_TRUE(fileHoldsASecret(QFileInfo(db.path).path() + QLatin1Char('/') + copies.first()));

        // Despite its name, this call also moves the secrets of the request URIs, as the rows
        // below show.
        ASSERT_TRUE(db.controller->migrateDevicePasswords());

        // Only the secret parts leave. "user=admin" is an ordinary query item and stays in stream
        // 6, while "admin:...@" is user information and leaves stream 7 as a whole.
        EXPECT_EQ(
            lines(db.rows(QStringLiteral("SELECT id, ifnull(stream_requesturi, '<null>'), "
                                         "stream_credentials_crypted IS NOT NULL FROM device_stream ORDER BY id"))),
            lines({QStringLiteral("5|/video.mjpg|1"), QStringLiteral("6|/snapshot.cgi?user=admin&x=1|1"),
                   QStringLiteral("7|rtsp://127.0.0.1:8554/live|1")}));
        EXPECT_EQ(db.text(QStringLiteral("SELECT dbupdate FROM config_db")),
                  QString::number(DatabaseConstants::DbUpdateRequestUris));
        // The rows alone are not enough: the former URIs must also be gone from the freed parts of
        // the file, in both runs of the loop.
        EXPECT_FALSE(fileHoldsASecret(db.path));
        EXPECT_EQ(lines(loadedStreams(db)), lines(played));
    }
}

TEST(StreamTable, ARequestUriWhoseSecretsCannotBeMovedStaysAsItWasIsLoggedAndIsMovedAtTheNextStart)
{
    DeviceDatabase db(QStringLiteral("qt_test_devices"), previousReleaseStreamsWithSecrets(true));
    const QStringList played = loadedStreams(db);
    const QString before = db.text(QStringLiteral("SELECT stream_requesturi FROM device_stream WHERE id = 6"));
    // The trigger refuses the update of stream 6 only, so the test can tell one failing row from a
    // failure of the whole update.
    db.exec(QStringLiteral("CREATE TRIGGER refuse_stream BEFORE UPDATE ON device_stream WHEN NEW.id = 6 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    {
        QtMessageCapture capture;
        ASSERT_TRUE(db.controller->migrateDevicePasswords()) << "the loading goes on";
        EXPECT_EQ(capture.count(QtCriticalMsg, QStringLiteral("[Database] The credentials of the request URI of "
                                                              "stream #6 cannot be stored apart: refused")),
                  1);
    }
    EXPECT_EQ(lines(db.rows(QStringLiteral("SELECT id, stream_requesturi, ifnull(stream_credentials_crypted, "
                                           "'<null>') FROM device_stream WHERE id = 6"))),
              lines({QStringLiteral("6|") + before + QStringLiteral("|<null>")}));
    // One row without ciphered credentials means that streams 5 and 7 were moved although stream 6
    // was refused: a failing row does not undo the others.
    EXPECT_EQ(db.text(QStringLiteral("SELECT count(*) FROM device_stream WHERE stream_credentials_crypted IS NULL")),
              QStringLiteral("1"));
    // The count stays at its former value as long as a row is left over, which is what makes the
    // next start try again.
    EXPECT_EQ(db.text(QStringLiteral("SELECT dbupdate FROM config_db")), QStringLiteral("2"));
    // Moved and unmoved rows load side by side, and every stream still plays the URL it played
    // before.
    EXPECT_EQ(lines(loadedStreams(db)), lines(played));

    db.exec(QStringLiteral("DROP TRIGGER refuse_stream"));
    // Stands for the next start. Streams 5 and 7 are already split, and the second run must leave
    // their URLs as they are while it moves stream 6.
    ASSERT_TRUE(db.controller->migrateDevicePasswords());
    EXPECT_EQ(db.text(QStringLiteral("SELECT stream_requesturi FROM device_stream WHERE id = 6")),
              QStringLiteral("/snapshot.cgi?user=admin&x=1"));
    EXPECT_EQ(db.text(QStringLiteral("SELECT dbupdate FROM config_db")),
              QString::number(DatabaseConstants::DbUpdateRequestUris));
    EXPECT_FALSE(fileHoldsASecret(db.path));
    EXPECT_EQ(lines(loadedStreams(db)), lines(played));
}

// Fault: the secrets were joined to whatever stream_requesturi held, so a
// stream an older program pointed at another camera sent it the first
// camera's password, in a URI nobody wrote. They are joined only to the URI
// they were split from; rows ciphered before that are bound to their URI by
// the loading's one-time update.
TEST(StreamTable, ARequestUriAnOlderProgramChangedPlaysAsWrittenWithoutTheFormerCamerasCredentials)
{
    const QString secret = QString::fromLatin1(TvTest::Secrets::SecretQueryValue);
    const QString password = QString::fromLatin1(TvTest::Secrets::DevicePassword);
    const QString camera = QStringLiteral("rtsp://admin:%1@camera-a.invalid:8554/live?token=%2").arg(password, secret);
    // Streams 5 and 6 are saved for one host and then pointed at another with SQL. Stream 7 is
    // left alone, so it must still get its credentials back.
    const struct {
        uint id;
        QString saved;
        QString older; // what an older program writes, empty: nothing
        QString played;
    } rows[] = {
        {5, camera, QStringLiteral("rtsp://camera-b.invalid:8554/live"),
         QStringLiteral("rtsp://camera-b.invalid:8554/live")},
        {6, camera + QStringLiteral("&channel=2"), QStringLiteral("rtsp://camera-b.invalid:8554/live?channel=2"),
         QStringLiteral("rtsp://camera-b.invalid:8554/live?channel=2")},
        {7, camera, QString(), camera},
    };
    DeviceDatabase db;
    // Sets the count of one-time updates back, so that the call in the second pass has an update
    // to run on this new database.
    db.exec(QStringLiteral("UPDATE config_db SET dbupdate = 2"));
    auto device = genericDevice();
    ASSERT_TRUE(db.controller->saveDevice(device, true));
    for (const auto &row : rows) {
        auto stream = makeStream(device, QString::number(row.id));
        stream->setId(row.id);
        stream->getDeviceContext()->setRequestUri(tkStringFromUtf8(row.saved));
        // A forced insert, because the identifier is chosen by the test and the row does not exist
        // yet.
        ASSERT_TRUE(db.controller->saveStream(device->getId(), stream, true));
        if (!row.older.isEmpty())
            db.exec(QStringLiteral("UPDATE device_stream SET stream_requesturi = '%1' WHERE id = %2")
                        .arg(row.older)
                        .arg(row.id));
    }
    // The same expectations hold in both passes. The update must not bind the old credentials to
    // the address that now stands in the row, or stream 5 would send them to the other host.
    for (const bool updated : {false, true}) {
        SCOPED_TRACE(updated ? "after the one-time update" : "before it");
        if (updated)
            ASSERT_TRUE(db.controller->migrateDevicePasswords());
        // A new capture for each pass, made after the update, so the warnings of one load are
        // counted and not those of both.
        QtMessageCapture capture;
        QStringList expected;
        for (const auto &row : rows)
            expected.append(QString::number(row.id) + QStringLiteral("||") + row.played);
        // Compares name, codec and request URI and leaves out the URL, the fourth part of the row.
        QStringList loaded;
        for (const QString &line : loadedStreams(db))
            loaded.append(line.section(QLatin1Char('|'), 0, 2));
        EXPECT_EQ(lines(loaded), lines(expected));
        // Stream 7 is not in this list, as its URI was not changed.
        for (const uint id : {5u, 6u})
            EXPECT_EQ(capture.count(QtWarningMsg,
                                    QStringLiteral("[Database] The request URI of stream #%1 was changed by another "
                                                   "program: it plays as written, and the credentials stored for the "
                                                   "former URI are dropped")
                                        .arg(id)),
                      1);
    }

    // Secrets ciphered before they were bound to their URI: the one-time update binds them to the URI the row holds.
    auto stream = makeStream(device, QStringLiteral("8"));
    stream->setId(8);
    stream->getDeviceContext()->setRequestUri(tkStringFromUtf8(camera));
    ASSERT_TRUE(db.controller->saveStream(device->getId(), stream, true));
    // Splitting and ciphering by hand gives the earlier form of the column, which holds the
    // secrets alone without anything that ties them to a URI.
    const RequestUrlSecrets::Split split = RequestUrlSecrets::split(camera);
    db.exec(QStringLiteral("UPDATE device_stream SET stream_credentials_crypted = '%1' WHERE id = 8")
                .arg(QStringCipher(DatabaseController::storedPasswordKey()).encryptToString(split.secrets)));
    // The update in the loop above has already raised the count, so it is set back once more;
    // otherwise this row would not be visited.
    db.exec(QStringLiteral("UPDATE config_db SET dbupdate = 2"));
    ASSERT_TRUE(db.controller->migrateDevicePasswords());
    // The complete URI comes back, so the update took the URI in the row as the one these secrets
    // belong to.
    EXPECT_EQ(loadedStreams(db).last().section(QLatin1Char('|'), 0, 2), QStringLiteral("8||") + camera);
}
