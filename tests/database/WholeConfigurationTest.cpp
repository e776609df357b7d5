// A whole configuration saved as the configuration pages save it and loaded
// on a new instance in the start-up order; the import's delete-and-insert
// sequence; a migrated plain password.

#include "ConfigurationFixture.h"
#include "model/CycleStreamDevice.h"
#include "model/DeviceAction.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedProgramDevice.h"
#include "model/ServiceInfos.h"
#include "model/WindowGroup.h"
#include "records/RecordingExport.h"
#include "support/QtMessageCapture.h"
#include "support/TestSecrets.h"
#include "toolkit/system/HttpConnector.h"

#include <QKeySequence>

#include <gtest/gtest.h>

using namespace DbTest;

namespace
{

// Every list the start-up fills, loaded in its order.
struct LoadedConfiguration {
    // The lists exist from construction, because load hands them to the controller to be filled.
    // SavedConfiguration uses the same set as its source, so both sides of a round trip have the
    // same shape.
    QSharedPointer<NamedDeviceList> devices = NamedDeviceList::create();
    QSharedPointer<NamedProgramDeviceList> programs = NamedProgramDeviceList::create();
    QSharedPointer<MapImageList> maps = MapImageList::create();
    QSharedPointer<MosaicMediaList> mosaics = MosaicMediaList::create();
    QSharedPointer<RecordingExportList> exports = RecordingExportList::create();
    // Exports that still have to be downloaded are put here as well as in exports: the round trip
    // expects two in exports and one of them here.
    QSharedPointer<RecordingExportList> waiting = RecordingExportList::create();
    QSharedPointer<CycleStreamDeviceList> cycles = CycleStreamDeviceList::create();
    QSharedPointer<WindowGroupList> groups = WindowGroupList::create();
    QSharedPointer<ServiceInfosList> services = ServiceInfosList::create();
    QSharedPointer<DeviceActionList> actions = DeviceActionList::create();

    bool load(DatabaseController &c)
    {
        // The order matters, because later calls look up their targets in lists filled by earlier
        // ones. Mosaics can show maps and maps can carry mosaics, so both are first loaded without
        // items. Mosaic items follow as soon as devices, maps and programs are there, and map
        // items come after the mosaics. The && chain stops at the first failure, leaving the
        // remaining lists unfilled.
        return c.loadDevices(devices) && c.loadDeviceProperties(devices) && c.loadStreams(devices, true) &&
               c.loadPrograms(devices, programs) && c.loadMapImages(maps) && c.loadMosaics(mosaics) &&
               c.loadMosaicItems(devices, maps, programs, mosaics) &&
               c.loadRecordingExports(devices, exports, waiting) && c.loadCycles(cycles) &&
               c.loadCycleItems(devices, mosaics, cycles) && c.loadWindowGroups(groups) &&
               c.loadWindowGroupItems(devices, mosaics, cycles, maps, groups) && c.loadServices(devices, services) &&
               c.loadMapImageItems(devices, mosaics, maps) && c.loadDeviceActions(actions);
    }
    ~LoadedConfiguration()
    {
        // The objects can refer to each other in a ring: in build the mosaic shows the plan, and
        // the plan has an item for the mosaic. The links are cut here by hand instead of being
        // left to the destruction of the lists.
        for (auto &m : *mosaics)
            m->clearItems();
        for (auto &c : *cycles)
            c->setItems({});
        for (auto &g : *groups)
            g->getItems().clear();
        for (auto &m : *maps)
            m->setItems(MapImageItemList());
        for (auto &s : *services)
            s->clearDevices();
        // Devices are cleared last, once the items that referred to them or to their streams are
        // gone.
        devices->clearAll();
    }
};

QSharedPointer<NamedStreamDevice> addStream(const QSharedPointer<NamedDevice> &device, const QString &name)
{
    auto stream = makeStream(device, name);
    // The stream has to be in the device's own list, because save reaches streams by walking
    // getStreams() and has no separate list of them.
    device->addStream(stream);
    return stream;
}

// Saves a configuration in the callers' order, each object then its items inside a transaction.
struct SavedConfiguration {
    // As this is a LoadedConfiguration, its destructor also cuts the links between the objects
    // made by build.
    LoadedConfiguration in;

    bool save(DatabaseController &c)
    {
        // ok carries the first failure through the whole method: once it is false, the && in each
        // loop skips every further write, while the loops themselves run on to the commit.
        bool ok = c.transaction();
        for (auto device : *in.devices) {
            // The device is saved before its properties and streams because those are stored under
            // its identifier, which a new device does not have until then.
            ok = ok && c.saveDevice(device, false) &&
                 c.saveDeviceProperties(device->getId(), device->getDeviceProperties());
            for (auto stream : *device->getStreams())
                ok = ok && c.saveStream(device->getId(), stream, false);
        }
        for (auto program : *in.programs)
            ok = ok && c.saveProgram(program, false);
        // Only the maps themselves are saved here. Their items wait until the mosaics are stored,
        // because a map item can point at a mosaic and a mosaic item at a map, and both
        // identifiers must exist first.
        for (auto map : *in.maps)
            ok = ok && c.saveMapImage(map, false);
        for (auto mosaic : *in.mosaics)
            ok = ok && c.saveMosaic(mosaic, false) && c.saveMosaicItems(mosaic);
        for (auto map : *in.maps)
            ok = ok && c.saveMapImageItems(map);
        // Cycles can contain mosaics, and window groups can contain mosaics and cycles, so the
        // groups follow the cycles and the cycles follow the mosaics.
        for (auto cycle : *in.cycles)
            ok = ok && c.saveCycle(cycle, false) && c.saveCycleItems(cycle);
        for (auto group : *in.groups)
            ok = ok && c.saveWindowGroup(group, false) && c.saveWindowGroupItems(group);
        for (auto action : *in.actions)
            ok = ok && c.saveDeviceAction(action, false);
        for (auto service : *in.services)
            ok = ok && c.saveService(service, false);
        for (auto e : *in.exports)
            ok = ok && c.saveRecordingExport(e);
        // commit stands first so that it also runs after a failed save, where commit(false) rolls
        // back and ends the transaction. A successful rollback returns true as well, so ok is
        // still needed to report the failure.
        return c.commit(ok) && ok;
    }

    // Builds the objects in memory without touching the database; they have no stored identifiers
    // until save. exportFile becomes the path of the finished export and may be empty when the
    // test does not look at the file.
    void build(const QString &exportFile)
    {
        auto cam1 = makeDevice(2, cameraProduct(), QString::fromUtf8("Caméra entrée"));
        auto *d1 = cam1->getDevice().data();
        // The accented letters take more than one byte in UTF-8, so a wrong conversion on the way
        // in or out changes the text and is noticed.
        d1->setAccessHostname(tkStringFromUtf8(QString::fromUtf8("hôte.local")));
        d1->setAccessHostnameLoopback(tkStringFromUtf8(QString::fromUtf8("boucle-é.local")));
        d1->setAccessInputText(tkStringFromUtf8(QString::fromUtf8("entrée")));
        d1->setAccessProtocol(IAccessProtocol::Https);
        d1->setAccessUsername("admin");
        // The added characters @ : / % have a meaning of their own in URLs, and é is outside
        // ASCII. A password that is escaped, split or converted wrongly would not come back the
        // same.
        d1->setAccessPassword(
            tkStringFromUtf8(QString::fromUtf8(TvTest::Secrets::DevicePassword) + QString::fromUtf8("@ : / % é")));
        cam1->setUuid(QStringLiteral("0b7e1f1a-0000-4000-8000-000000000001"));
        cam1->setHasPosition(true);
        cam1->setLatitude(43.6);
        cam1->setLongitude(1.44);
        cam1->setProperty(QStringLiteral("device.global.product.brand"), QString::fromUtf8("Marqué"));
        auto cam2 = makeDevice(2, cameraProduct(), QStringLiteral("second"));
        auto server = makeDevice(1, 0, QStringLiteral("server"));
        // The order is relied on later: the round trip takes index 0 for the camera with the brand
        // property and index 2 for the server.
        in.devices->append(cam1);
        in.devices->append(cam2);
        in.devices->append(server);

        // No frame rate is set on this stream, unlike the next one with 12 per second, so an unset
        // rate has to survive the round trip too.
        auto s1 = addStream(cam1, QStringLiteral("null rate"));
        s1->getDeviceContext()->setCodec("101");
        s1->getDeviceContext()->setChannelId("3");
        s1->setImageParams(QStringLiteral("mode=fisheye;location=top;"));
        s1->setHasPosition(true);
        s1->setLatitude(1.5);
        s1->setLongitude(2.5);
        auto s2 = addStream(cam1, QStringLiteral("twelve"));
        s2->getDeviceContext()->setFrameRate(12, TkCore::Period::UnitSecond);
        s2->getDeviceContext()->setRotation(180);
        s2->getDeviceContext()->setResolution(TkDevice::IVideoResolution("D1"));
        s2->getDeviceContext()->setCodec("s2-4");
        s2->getDeviceContext()->setAccessProtocolName("rtsp");
        s2->getDeviceContext()->setAccessPort(554);
        s2->getDeviceContext()->setAccessOptions(1);
        s2->getDeviceContext()->setVideoCrop("0,0,10,10");
        s2->setImageParams(QStringLiteral("mode=fisheye;"));
        s2->setCapacityPtz(1);
        auto s3 = addStream(cam2, QStringLiteral("sub"));
        s3->getDeviceContext()->setCodec("Sub");
        s3->setCapacityPtz(2);
        auto s4 = addStream(server, QStringLiteral("imported"));
        // This stream belongs to the server and is the one the waiting export points at further
        // down.
        s4->setImported(true);

        auto program = NamedProgramDevice::create(server);
        program->setName(QStringLiteral("prog"));
        program->setRemoteId(QStringLiteral("7"));
        program->setTriggerable(true);
        // The program is known to its server and is also listed in programs. save walks the second
        // list, so leaving out the append would lose the program.
        server->addProgram(program);
        in.programs->append(program);

        auto geo = MapImage::create();
        geo->setName(QStringLiteral("geo"));
        geo->setType(1);
        geo->setLatitude(48.5);
        geo->setLongitude(2.25);
        geo->setZoom(10);
        geo->setBackground(3);
        auto image = MapImage::create();
        image->setName(QStringLiteral("plan"));
        // geo gets index 0 and the plan index 1, which is how the tests pick them. Only geo has
        // coordinates, a zoom and a background; the plan keeps its defaults and carries the items.
        in.maps->append(geo);
        in.maps->append(image);

        auto mosaic = MosaicMedia::create();
        mosaic->setName(QStringLiteral("mosaic"));
        mosaic->setPatternId(4);
        // One cell for each kind of content: stream, map and program. The numbers 1 to 3 set the
        // order in which the round trip expects to read them back.
        mosaic->addStream(1, s1);
        mosaic->addMapImage(2, image);
        mosaic->addProgram(3, program);
        in.mosaics->append(mosaic);

        // Each item gets the same geometry, and the callable passed in sets its one target. The
        // values, such as 0.5, 0.25 and 90, are exact in binary floating point, so they can be
        // compared for equality after the round trip.
        auto item = [](auto attach) {
            auto i = MapImageItem::create();
            i->setPosition(0.5, 0.25);
            i->setDirection(90.0f);
            i->setRadius(3.0f);
            i->setAngle(30.0f);
            attach(*i);
            return i;
        };
        // Five items cover the five kinds of target: stream, device, map, mosaic and program. The
        // one for the mosaic closes the ring, since that mosaic already shows this plan.
        image->addItem(item([&](MapImageItem &i) { i.setStream(s2); }));
        image->addItem(item([&](MapImageItem &i) { i.setDevice(cam2); }));
        image->addItem(item([&](MapImageItem &i) { i.setMapImage(geo); }));
        image->addItem(item([&](MapImageItem &i) { i.setMosaic(mosaic); }));
        image->addItem(item([&](MapImageItem &i) { i.setProgram(program); }));

        auto cycle = CycleStreamDevice::create();
        cycle->setName(QStringLiteral("cycle"));
        cycle->setDelay(7);
        // The cycle mixes a stream and a mosaic, so loading its items needs both the devices and
        // the mosaics.
        cycle->addItem(CycleStreamDeviceItem(1, s3));
        cycle->addItem(CycleStreamDeviceItem(2, mosaic));
        in.cycles->append(cycle);

        auto group = WindowGroup::create();
        group->setName(QStringLiteral("group"));
        // The group has one window for each kind of content: stream, mosaic, cycle and map. This
        // is why groups are saved after all the others.
        group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(s1, 0, 10, 20, 300, 200, 0, 1)));
        group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(mosaic, 1, 0, 0, 0, 0, 0, 2)));
        group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(cycle, 2, 0, 0, 0, 0, 0, 3)));
        group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(geo, 0, 5, 5, 50, 50, 0, 4)));
        in.groups->append(group);

        // The hot key has no device, while the joystick action names device 1. Both forms of
        // action have to be stored.
        auto hotKey = DeviceAction::create();
        hotKey->setEventType(2);
        hotKey->setEventId(QStringLiteral("F5"));
        hotKey->setActionType(1);
        hotKey->setActionId(1);
        auto joystick = DeviceAction::create();
        joystick->setDeviceId(1);
        joystick->setEventType(3);
        joystick->setEventId(QStringLiteral("button.2"));
        joystick->setActionType(4);
        in.actions->append(hotKey);
        in.actions->append(joystick);

        auto one = ServiceInfos::create();
        one->setCategory(1);
        one->setHostname(QStringLiteral("server.local"));
        one->setHostPort(8080);
        auto two = ServiceInfos::create();
        two->setCategory(2);
        two->setHostname(QStringLiteral("other"));
        // 65535 is the highest port number there is; it would not fit a signed 16-bit value.
        two->setHostPort(65535);
        two->setAuthPassword(QString::fromUtf8(TvTest::Secrets::DevicePassword));
        in.services->append(one);
        in.services->append(two);

        // The two exports differ in how they name their source: the waiting one points at a device
        // and a stream, the finished one has just a device identifier text and a file. The dates
        // 100 and 200 put the finished one second.
        auto waitingExport = RecordingExport::create();
        waitingExport->setDateAdded(100);
        waitingExport->setDownloadStatus(RecordingExport::DownloadWaiting);
        waitingExport->setDevice(server);
        waitingExport->setStream(s4);
        waitingExport->setRemoteStreamName(QStringLiteral("imported"));
        auto doneExport = RecordingExport::create();
        doneExport->setDateAdded(200);
        doneExport->setDownloadStatus(RecordingExport::DownloadDone);
        doneExport->setDownloadFilePath(exportFile);
        doneExport->setDeviceUuid(QStringLiteral("uuid"));
        in.exports->append(waitingExport);
        in.exports->append(doneExport);
    }
};

} // namespace

TEST(WholeConfiguration, RoundTripOnANewInstance)
{
    DeviceDatabase db;
    // The file really exists and is 321 bytes long. build sets no size on the export, so the 321
    // expected at the end has to come from the file.
    const QString file = QString::fromStdString(db.dir.write("done.mkv", std::string(321, 'e')));
    SavedConfiguration saved;
    saved.build(file);
    ASSERT_TRUE(saved.save(*db.controller));
    // The service identifiers the devices point at.
    saved.in.devices->at(2)->setServiceId(saved.in.services->at(0)->getId());
    // Services are saved after the devices, so the identifier of the service is not known during
    // the first save. The server is saved a second time to store it; the later count of 3 shows
    // that this updates the row instead of adding one.
    ASSERT_TRUE(db.controller->saveDevice(saved.in.devices->operator[](2), false));

    // A second connection with its own controller reads everything back, so the result comes from
    // the database and not from objects the first controller may still hold.
    auto other = db.connect(QStringLiteral("qt_test_whole_reader"));
    ASSERT_TRUE(other);
    DatabaseController reader(other.get());
    LoadedConfiguration out;
    QtMessageCapture capture;
    ASSERT_TRUE(out.load(reader));
    // A load that succeeds could still have complained about a row, so no warning may have been
    // logged either. The capture starts just before the load and sees nothing of the save.
    for (const auto &m : capture.messages())
        EXPECT_NE(m.first, QtWarningMsg) << m.second.toStdString();

    ASSERT_EQ(out.devices->size(), 3);
    // Devices are matched by identifier, not by position, so the order in which they are loaded
    // does not matter here.
    for (const auto &device : *saved.in.devices) {
        const auto loaded = out.devices->getById(device->getId());
        ASSERT_TRUE(loaded);
        expectSameDevice(*device, *loaded);
    }
    // The property is compared apart from the device, as UTF-8 text, to check that the accent
    // survived as well.
    EXPECT_EQ(QString::fromUtf8(out.devices->getById(saved.in.devices->at(0)->getId())
                                    ->getDeviceProperties()
                                    .getString("device.global.product.brand")
                                    .c_str()),
              QString::fromUtf8("Marqué"));

    ASSERT_EQ(out.programs->size(), 1);
    EXPECT_EQ(out.programs->first()->getRemoteId(), QStringLiteral("7"));
    EXPECT_TRUE(out.programs->first()->isTriggerable());

    ASSERT_EQ(out.mosaics->size(), 1);
    const auto &cells = out.mosaics->first()->getItems();
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells[0].getStream()->getName(), QStringLiteral("null rate"));
    EXPECT_EQ(cells[1].getMapImage()->getName(), QStringLiteral("plan"));
    EXPECT_EQ(cells[2].getProgram()->getName(), QStringLiteral("prog"));
    EXPECT_EQ(out.mosaics->first()->getPatternId(), 4);

    ASSERT_EQ(out.cycles->size(), 1);
    EXPECT_EQ(out.cycles->first()->getDelay(), 7);
    ASSERT_EQ(out.cycles->first()->getItems().size(), 2);
    // This compares pointers: the cycle must refer to the very mosaic object in the loaded list,
    // not to a second copy of it.
    EXPECT_EQ(out.cycles->first()->getItems()[1].getMosaic(), out.mosaics->first());

    ASSERT_EQ(out.groups->size(), 1);
    const auto &windows = out.groups->first()->getItems();
    ASSERT_EQ(windows.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const auto &a = saved.in.groups->first()->getItems()[i];
        EXPECT_EQ(windows[i]->getItemType(), a->getItemType());
        EXPECT_EQ(windows[i]->getScreen(), a->getScreen());
        EXPECT_EQ(windows[i]->getPosition(), a->getPosition());
        EXPECT_EQ(windows[i]->getSize(), a->getSize());
        // save wrote the new identifiers into the source objects, so they can be compared directly
        // with the loaded ones.
        EXPECT_EQ(windows[i]->getId(), a->getId());
    }

    const auto plan = out.maps->getById(saved.in.maps->at(1)->getId());
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->getItems()->size(), 5);
    for (int i = 0; i < 5; ++i) {
        const auto &a = saved.in.maps->at(1)->getItems()->at(i);
        const auto &b = plan->getItems()->at(i);
        EXPECT_EQ(b->getId(), a->getId());
        EXPECT_EQ(b->getPosX(), a->getPosX());
        EXPECT_EQ(b->getAngle(), a->getAngle());
        // Every item must have found its target again. This covers the mosaic in particular, which
        // is available only because map items are loaded late.
        EXPECT_EQ(b->hasTarget(), true);
    }
    const auto geo = out.maps->getById(saved.in.maps->at(0)->getId());
    EXPECT_EQ(geo->getZoom(), 10);
    EXPECT_EQ(geo->getBackground(), 3);
    EXPECT_EQ(geo->getLatitude(), 48.5);

    int found = 0;
    // The two actions are looked up by event and the total number is not checked, so other actions
    // in the table would not disturb the test.
    for (const auto &a : *out.actions) {
        if (a->getEventId() == QLatin1String("F5")) {
            // The event was stored as the text F5 and must come back as a real key sequence.
            EXPECT_EQ(a->getKeySequence(), QKeySequence(Qt::Key_F5));
            ++found;
        }
        if (a->getEventId() == QLatin1String("button.2")) {
            EXPECT_EQ(a->getDeviceId(), 1);
            ++found;
        }
    }
    EXPECT_EQ(found, 2);

    ASSERT_EQ(out.services->size(), 2);
    // The password must come back as the same readable text that was set, whatever form it has in
    // the table.
    EXPECT_EQ(out.services->getById(saved.in.services->at(1)->getId())->getAuthPassword(),
              QString::fromUtf8(TvTest::Secrets::DevicePassword));
    // The first service gets its device through the identifier stored by the second save of the
    // server above.
    EXPECT_EQ(out.services->getById(saved.in.services->at(0)->getId())->getDevices()->size(), 1);

    ASSERT_EQ(out.exports->size(), 2);
    ASSERT_EQ(out.waiting->size(), 1);
    EXPECT_EQ(out.waiting->first()->getStream()->getName(), QStringLiteral("imported"));
    EXPECT_EQ(out.exports->at(1)->getDownloadedFileSize(), 321);

    // The reader works on the other connection, so it is closed first.
    reader.close();
    other->close();
    for (auto &m : *saved.in.mosaics)
        m->clearItems();
    for (auto &c : *saved.in.cycles)
        c->setItems({});
    for (auto &g : *saved.in.groups)
        g->getItems().clear();
    for (auto &m : *saved.in.maps)
        m->setItems(MapImageItemList());
}

TEST(WholeConfiguration, FailedImportRollsBackToThePreviousConfiguration)
{
    DeviceDatabase db;
    SavedConfiguration saved;
    saved.build(QString());
    ASSERT_TRUE(saved.save(*db.controller));
    // The dump is taken after the save has been committed, so it is the state that the failed
    // import has to return to.
    const QString before = TvTest::logicalDump(db.path);

    // The import: every delete-all, then forced inserts; its map is already stored.
    DatabaseController &c = *db.controller;
    ASSERT_TRUE(c.transaction());
    // Maps are not among the things deleted, so the identifiers of the stored maps remain taken.
    // The insert below depends on that.
    bool ok = c.deleteAllStreams() && c.deleteAllDevices() && c.deleteAllMosaics() && c.deleteAllCycles() &&
              c.deleteAllWindowGroups() && c.deleteAllDeviceActions() && c.deleteAllServices();
    EXPECT_TRUE(ok);
    auto device = makeDevice(2, cameraProduct(), QStringLiteral("imported"));
    // The identifier is chosen by hand, as an import brings its own. Passing true makes saveDevice
    // insert a row under it instead of updating one.
    device->setId(40);
    ok = ok && c.saveDevice(device, true);
    auto map = MapImage::create();
    // The first map is still stored under this identifier, so the forced insert collides with it
    // and ok becomes false after the deletes and the device insert have already run.
    map->setId(saved.in.maps->first()->getId());
    ok = ok && c.saveMapImage(map, true);
    EXPECT_FALSE(ok);
    // commit(false) returns true here because the rollback itself succeeded; the result does not
    // say that the import did.
    ASSERT_TRUE(c.commit(false));
    EXPECT_EQ(TvTest::logicalDump(db.path), before);
    LoadedConfiguration out;
    // The load uses the same controller that took part in the failed import, which shows that it
    // remains usable. The counts 3 and 1 are those of the old configuration, not the single
    // imported device.
    ASSERT_TRUE(out.load(c));
    EXPECT_EQ(out.devices->size(), 3);
    EXPECT_EQ(out.mosaics->size(), 1);
    for (auto &m : *saved.in.mosaics)
        m->clearItems();
    for (auto &cy : *saved.in.cycles)
        cy->setItems({});
    for (auto &g : *saved.in.groups)
        g->getItems().clear();
    for (auto &m : *saved.in.maps)
        m->setItems(MapImageItemList());
}

TEST(WholeConfiguration, MigratedPlainPasswordLoadsThroughLoadDevices)
{
    DeviceDatabase db;
    // The row is written with plain SQL, so the password reaches the table in clear text without
    // passing through saveDevice.
    db.exec(
        QStringLiteral("INSERT INTO device (id, name, category_id, product_id, access_password) VALUES (1, 'old', 2, "
                       "%1, '%2')")
            .arg(cameraProduct())
            .arg(QString::fromLatin1(TvTest::Secrets::DevicePassword)));
    // The fixture opened the database before this row existed, so dbupdate is set back to 0 before
    // the migration is called by hand.
    db.exec(QStringLiteral("UPDATE config_db SET dbupdate=0"));
    ASSERT_TRUE(db.controller->migrateDevicePasswords());
    auto list = db.newList();
    ASSERT_TRUE(db.controller->loadDevices(list));
    ASSERT_EQ(list->size(), 1);
    // The loaded password must equal the text inserted above, so the form the migration stores has
    // to be one that loadDevices can turn back.
    EXPECT_EQ(text(list->first()->getDevice()->accessPassword()), QString::fromLatin1(TvTest::Secrets::DevicePassword));
}
