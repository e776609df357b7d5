#pragma once
// The configuration of the round trip, shared by its tests and by the helper
// program that writes it in a process of its own.

#include "ConfigTestFixtures.h"

namespace CfgTest
{

// A free text with letters outside Latin-1 and Latin-1 ones, a blank, '%' and
// "%20", and the characters XML escapes: a text read or stored in another
// encoding, or decoded or escaped once too often, no longer reads the same.
inline QString withTexts(const QString &text)
{
    return text + QString::fromUtf8(" видео 東京 café %20 % & < \" '");
}

// The fixture: every attribute the format carries, inside what the reader and
// the database keep, in the order in which the database loads the lists
// (devices by category, product and name; mosaics, window groups and maps by
// name; streams by device and channel id; the others by id).
struct RoundTripFixture {
    static constexpr char GenericUrlWithCredentials[] =
        "rtsp://admïn:p%40ss&w@gen.local:8554/live?token=t0k&a=1&Password=s%26cret";

    TvTest::ConfigurationSet set = TvTest::ConfigurationSet::empty();
    QSharedPointer<NamedDevice> server, camera, generic, encoder, joystick;

    void addAccess(const QSharedPointer<NamedDevice> &device, const QString &host, const QString &user, int seed)
    {
        auto *driver = device->getDevice().data();
        if (!driver || !driver->hasAccessSettings())
            return;
        driver->setAccessProtocol(seed % 8);
        driver->setAccessPort(8000 + seed);
        driver->setAccessHostname(tkStringFromUtf8(withTexts(host)));
        driver->setAccessProtocolLoopback((seed + 3) % 8);
        driver->setAccessPortLoopback(9000 + seed);
        driver->setAccessHostnameLoopback(tkStringFromUtf8(withTexts(QStringLiteral("127.0.0.%1").arg(seed))));
        driver->setAccessUsername(tkStringFromUtf8(withTexts(user)));
        driver->setAccessPassword(tkStringFromUtf8(QString::fromUtf8("pässwörd-%1").arg(seed)));
        driver->setAccessInputText(tkStringFromUtf8(withTexts(QString::fromUtf8("entrée-%1").arg(seed))));
    }

    // Streams with channel ids 1..n in order, types 1 to 3, rotations 0/90/180/270 and every frame-rate unit;
    // profiles (numbers and a name), transports, crops, lenses, mountings and positions, each set on some
    // streams and left out on others.
    void addStreams(const QSharedPointer<NamedDevice> &device, uint32_t firstId, int count)
    {
        static const int rotations[] = {0, 90, 180, 270};
        static const char *const profiles[] = {"", "102", "Quality", "1"};
        static const char *const crops[] = {"", "crop_left", "fisheye_to_persp2"};
        static const double positions[][2] = {{-33.8688, 151.2093}, {59.3293, -18.0686125}};
        for (int i = 0; i < count; ++i) {
            const uint32_t id = firstId + uint32_t(i);
            auto stream = NamedStreamDevice::create(device);
            stream->setId(id);
            stream->setName(withTexts(QString::fromUtf8("flux %1 é").arg(id)));
            stream->setType(1 + int(id % 3));
            stream->setImported(id % 2 == 0);
            stream->setCapacityPtz(int(id % 3));
            auto c = stream->getDeviceContext();
            c->setChannelId(TkCore::String::number(i + 1));
            c->setRotation(rotations[id % 4]);
            c->setFrameRate(int(id % 30) + 1, 1 + int(id % 6));
            c->setResolution(TkDevice::IVideoResolution(i % 2 ? "D1" : "1280x720"));
            c->setRequestUri(
                tkStringFromUtf8(withTexts(QStringLiteral("/stream/%1/").arg(id)) + QStringLiteral("?a=1&b=2")));
            c->setAccessProtocol(i % 2 ? 3 : -1);
            c->setAccessPort(i % 2 ? int(550 + id) : 0);
            c->setCodec(TkCore::String(profiles[id % 4]));
            c->setAccessOptions(id % 2 ? TkDevice::DeviceContext::AccessOptionRtpOverTcp : 0);
            c->setVideoCrop(TkCore::String(crops[id % 3]));
            stream->setImageMode(int(id % 3) - 1);
            stream->setImageLocation(int(id % 4) - 1);
            if (id % 3 != 0) {
                stream->setHasPosition(true);
                stream->setLatitude(positions[id % 3 - 1][0]);
                stream->setLongitude(positions[id % 3 - 1][1]);
            }
            device->addStream(stream);
        }
    }

    void addProgram(const QSharedPointer<NamedDevice> &device, uint32_t id, const QString &remoteId)
    {
        auto program = NamedProgramDevice::create(device);
        program->setId(id);
        program->setName(withTexts(QString::fromUtf8("programme %1").arg(id)));
        program->setRemoteId(withTexts(remoteId));
        program->setEnabled(true);
        program->setEventType(int(id));
        program->setTriggerable(true);
        program->setActivateStateChangeable(true);
        device->addProgram(program);
    }

    QSharedPointer<NamedDevice> device(uint32_t id, int category, uint32_t product, const QString &name)
    {
        auto d = makeDevice(id, category, product, name);
        d->setServiceId(1);
        d->setServiceRemoteId(100 + id);
        set.devices->append(d);
        return d;
    }

    RoundTripFixture()
    {
        // Preferences: escapes, non-ASCII, an empty value, module keys, a switch that is off unless stored, and the
        // migrated keys already present.
        auto &p = *set.preferences;
        p.setStreamProfileAdaptive(true);
        p.setValue(QStringLiteral("settings.startup.items"), QStringLiteral("mosaic=10;stream=1"));
        p.setValue(QStringLiteral("settings.test.percent"), QStringLiteral("100% sûr"));
        p.setValue(QStringLiteral("settings.test.lines"), QStringLiteral("one\ntwo\rthree"));
        p.setValue(QStringLiteral("settings.test.empty"), QString());
        p.setValue(QStringLiteral("settings.screencast.ftp.password"), QStringLiteral("ftp&pass"));
        p.setValue(QStringLiteral("modules.directx.enabled"), QStringLiteral("false"));
        p.setValue(QStringLiteral("settings.test.texts"), withTexts(QStringLiteral("value")));
        ConfigLoader::migratePreferences(set.preferences);

        auto withCredentials = ServiceInfos::create();
        withCredentials->setId(1);
        withCredentials->setCategory(1);
        withCredentials->setHostname(withTexts(QString::fromUtf8("sérveur.local")));
        withCredentials->setHostPort(8080);
        withCredentials->setAuthUser(withTexts(QString::fromUtf8("admïn")));
        withCredentials->setAuthPassword(QString::fromUtf8("& < \" é"));
        auto plain = ServiceInfos::create();
        plain->setId(2);
        plain->setCategory(2);
        plain->setHostname(QStringLiteral("other"));
        plain->setHostPort(443);
        set.services->append(withCredentials);
        set.services->append(plain);

        // By category, product id and name.
        server = device(1, NamedDevice::CategoryRecordingServer, 0, withTexts(QStringLiteral("Serveur")));
        camera = device(2, NamedDevice::CategoryCamera, firstProduct(TkDevice::cameraBrandTable),
                        withTexts(QString::fromUtf8("Caméra entrée")));
        generic = device(3, NamedDevice::CategoryGenericStream, 0, withTexts(QStringLiteral("Generic")));
        encoder = device(4, NamedDevice::CategoryVideoEncoder, firstProduct(TkDevice::videoEncoderBrandTable),
                         withTexts(QStringLiteral("Encoder")));
        joystick = device(5, NamedDevice::CategoryJoystick, firstProduct(TkDevice::joystickProductTable),
                          withTexts(QStringLiteral("Joystick")));
        addAccess(server, QStringLiteral("srv.local"), QStringLiteral("admin"), 1);
        addAccess(camera, QString::fromUtf8("caméra.local"), QString::fromUtf8("üser"), 2);
        addAccess(generic, QStringLiteral("gen.local"), QStringLiteral("g"), 3);
        addAccess(encoder, QStringLiteral("enc.local"), QStringLiteral("e"), 4);
        addAccess(joystick, QStringLiteral("joy"), QStringLiteral("j"), 5);
        addStreams(server, 11, 3);
        addStreams(camera, 21, 6);
        addStreams(generic, 31, 2);
        addStreams(encoder, 41, 2);
        // Generic streams whose URLs carry credentials: user information, and secret query items among others.
        generic->getStreams()->at(0)->getDeviceContext()->setRequestUri(
            tkStringFromUtf8(QString::fromUtf8(GenericUrlWithCredentials)));
        generic->getStreams()->at(1)->getDeviceContext()->setRequestUri(
            TkCore::String("http://viewer@gen.local/mjpg?sid=42&resolution=640x480"));
        // Positions: set on some devices, left out on others.
        camera->setHasPosition(true);
        camera->setLatitude(59.3293);
        camera->setLongitude(-18.0686125);
        encoder->setHasPosition(true);
        encoder->setLatitude(-33.8688);
        encoder->setLongitude(151.2093);
        addProgram(server, 61, QStringLiteral("a"));
        addProgram(server, 62, QStringLiteral("b"));
        addProgram(camera, 63, QStringLiteral("c"));

        auto plan = MapImage::create();
        plan->setId(50);
        plan->setName(withTexts(QStringLiteral("Plan")));
        auto geo = MapImage::create();
        geo->setId(51);
        geo->setName(withTexts(QString::fromUtf8("Géo")));
        geo->setType(MapImage::TypeGeographic);
        geo->setLatitude(48.5);
        geo->setLongitude(2.25);
        geo->setZoom(12);
        auto second = MapImage::create();
        second->setId(52);
        second->setName(withTexts(QStringLiteral("Second plan")));

        // By name.
        auto a = MosaicMedia::create();
        a->setId(10);
        a->setName(withTexts(QStringLiteral("A mosaic")));
        a->setPatternId(2001);
        a->addStream(-3, server->getStreams()->at(0));
        a->addProgram(-1, server->getPrograms()->at(0));
        a->addMapImage(2, geo);
        a->addMapImage(4, plan);
        auto b = MosaicMedia::create();
        b->setId(11);
        b->setName(withTexts(QStringLiteral("B mosaic")));
        b->setPatternId(9001);
        b->addStream(1, camera->getStreams()->at(1));
        b->addStream(2, generic->getStreams()->at(0));
        set.mosaics->append(a);
        set.mosaics->append(b);

        auto cycle = CycleStreamDevice::create();
        cycle->setId(20);
        cycle->setName(withTexts(QStringLiteral("Cycle")));
        cycle->setDelay(30);
        cycle->addItem(CycleStreamDeviceItem(1, a));
        cycle->addItem(CycleStreamDeviceItem(2, camera->getStreams()->at(2)));
        cycle->addItem(CycleStreamDeviceItem(3, b));
        set.cycles->append(cycle);

        auto group = WindowGroup::create();
        group->setId(30);
        group->setName(withTexts(QStringLiteral("Group")));
        auto stream = camera->getStreams()->at(0);
        group->addItem(
            QSharedPointer<WindowGroupItem>(new WindowGroupItem(stream, 1, 10, 20, 640, 480, int(stream->getId()), 1)));
        group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(a, 2, -5, 0, 800, 600, 10, 2)));
        group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(cycle, 0, 0, 30, 320, 240, 20, 3)));
        group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(plan, 0, 5, 5, 50, 60, 50, 4)));
        auto other = WindowGroup::create();
        other->setId(31);
        other->setName(QString());
        set.windowGroups->append(other);
        set.windowGroups->append(group);

        auto hotKey = DeviceAction::create();
        hotKey->setId(40);
        hotKey->setCustomIdentifier(withTexts(QStringLiteral("hk-1")));
        hotKey->setEventType(DeviceAction::EventTypeTrigger);
        hotKey->setEventId(QStringLiteral("Ctrl+Shift+F5"));
        hotKey->updateKeySequence();
        hotKey->setActionType(DeviceAction::ActionPlayMosaic);
        hotKey->setActionId(10);
        auto legacy = DeviceAction::create();
        legacy->setId(41);
        legacy->setCustomIdentifier(withTexts(QStringLiteral("j-2")));
        legacy->setDeviceId(5);
        legacy->setEventType(DeviceAction::EventTypeLegacy);
        legacy->setEventId(QStringLiteral("Alt+1"));
        legacy->updateKeySequence();
        legacy->setActionType(DeviceAction::ActionPlayCycle);
        legacy->setActionId(20);
        set.deviceActions->append(hotKey);
        set.deviceActions->append(legacy);

        int itemId = 1;
        auto item = [&](const QSharedPointer<MapImage> &map, double x, double y) {
            auto i = MapImageItem::create(itemId++);
            i->setPosition(x, y);
            i->setDirection(90.0f);
            i->setRadius(3.5f);
            i->setAngle(45.25f);
            i->setPosMode(itemId % 2 ? MapImageItem::PosModeManual : MapImageItem::PosModeGeographic);
            map->addItem(i);
            return i;
        };
        item(plan, 120.125, 80.5)->setStream(server->getStreams()->at(1));
        item(plan, 10.25, 20.75)->setDevice(camera);
        item(plan, 0.5, 0.25)->setMapImage(second);
        item(plan, 1.5, 2.5)->setMosaic(b);
        item(plan, 3.5, 4.5)->setProgram(camera->getPrograms()->at(0));
        item(geo, 48.5, 2.25)->setStream(camera->getStreams()->at(3));
        item(geo, 48.75, 2.125)->setMapImage(plan);
        set.mapImages->append(geo);
        set.mapImages->append(plan);
        set.mapImages->append(second);
    }

    void addRecordingExports()
    {
        auto linked = RecordingExport::create();
        linked->setId(70);
        linked->setDateAdded(4102444800LL);
        linked->setLabel(QString::fromUtf8("Export é"));
        linked->setBeginTime(1700000000);
        linked->setEndTime(1700000600);
        linked->setDateDone(1700000700);
        linked->setStatus(3);
        linked->setFileSize(5000000000LL);
        linked->setRemoteId(7);
        linked->setRemoteStreamId(8);
        linked->setSecurityLevel(2);
        linked->setRemoteStreamName(QStringLiteral("cam 8"));
        linked->setDownloadStatus(3);
        linked->setDownloadedFileSize(4294967297LL);
        linked->setDownloadFilePath(QStringLiteral("/exports/DL7_8.avi"));
        linked->setProgress(12.5);
        linked->setDownloadStopped(true);
        linked->setDeviceUuid(QStringLiteral("0b7e1f1a-0000-4000-8000-000000000001"));
        linked->setDevice(server);
        linked->setStream(server->getStreams()->at(2));
        auto unlinked = RecordingExport::create();
        unlinked->setId(71);
        unlinked->setLabel(QStringLiteral("none"));
        set.recordingExports->append(linked);
        set.recordingExports->append(unlinked);
    }
};

// The pictures of the image maps 50 and 52 in the maps folder: smooth, since
// the import encodes them again, which costs a sharp test card more.
inline bool makeFixturePictures(const QString &scratch)
{
    const QString png = scratch + QStringLiteral("/plan.png");
    return makePicture(png, 320, 240, QStringLiteral("gblur=sigma=4")) &&
           QImage(png).save(getMapImageFilePath(50), "jpg") &&
           makePicture(png, 64, 48, QStringLiteral("gblur=sigma=4")) &&
           QImage(png).save(getMapImageFilePath(52), "jpg");
}

} // namespace CfgTest
