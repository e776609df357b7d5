// The configuration writer against texts written out here: sections, every
// optional attribute, number and protocol forms, passwords, pictures, the
// preferences text and its lock, and characters XML cannot carry.

#include "ConfigTestFixtures.h"

#include "config/ConfigXmlText.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <thread>

using namespace CfgTest;

namespace
{

constexpr char EmptySections[] = " <services/>\n"
                                 " <devices/>\n"
                                 " <mosaics/>\n"
                                 " <cycles/>\n"
                                 " <window_groups/>\n"
                                 " <device_actions/>\n"
                                 " <map_images/>\n";

class ConfigWriterTest : public ConfigTest
{
};

} // namespace

TEST_F(ConfigWriterTest, EmptyConfigurationGivesDeclarationVersionAndEmptySections)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<config version=\"5\">\n"
                            " <preferences>\n"
                            "  <properties/>\n"
                            " </preferences>\n";
    EXPECT_EQ(write(false, false), head + EmptySections + "</config>\n");
    EXPECT_EQ(write(true, true), head + EmptySections + " <recording_exports/>\n</config>\n");
    EXPECT_EQ(write(true, false), head + EmptySections + "</config>\n");
}

TEST_F(ConfigWriterTest, PreferencesTextIsEscapedInKeyOrderAsUtf8)
{
    auto preferences = Preferences::create();
    preferences->setValue(QStringLiteral("settings.z"), QStringLiteral("last"));
    preferences->setValue(QStringLiteral("settings.startup.items"), QStringLiteral("a=1;b=2"));
    preferences->setValue(QStringLiteral("settings.b"), QStringLiteral("line\nbreak\rreturn"));
    preferences->setValue(QStringLiteral("settings.a"), QStringLiteral("100%"));
    preferences->setValue(QStringLiteral("modules.x"), QString::fromUtf8("é"));
    preferences->setValue(QStringLiteral("settings.empty"), QString());
    auto set = TvTest::ConfigurationSet::empty();
    set.preferences = preferences;
    install(set);
    const QByteArray text = write();
    EXPECT_EQ(preferencesText(text), QByteArray("modules.x=\xC3\xA9\n"
                                                "settings.a=100%25\n"
                                                "settings.b=line%0Abreak%0Dreturn\n"
                                                "settings.empty=\n"
                                                "settings.startup.items=a%3D1;b%3D2\n"
                                                "settings.z=last\n"));
    EXPECT_TRUE(text.contains("  <properties>bW9kdWxlcy54PcOpCnNldHRpbmdz"));
}

namespace
{

struct OptionalFixture {
    TvTest::ConfigurationSet set = TvTest::ConfigurationSet::empty();
    QSharedPointer<NamedStreamDevice> bare, main, odd;

    OptionalFixture()
    {
        auto service = ServiceInfos::create();
        service->setId(1);
        service->setCategory(1);
        service->setHostPort(8080);
        service->setHostname(QStringLiteral("srv.local"));
        set.services->append(service);

        auto device = makeDevice(3, NamedDevice::CategoryGenericStream, 0);
        auto *driver = device->getDevice().data();
        driver->setAccessProtocol(3);
        driver->setAccessPort(554);
        driver->setAccessHostname(TkCore::String("cam.local"));
        driver->setAccessProtocolLoopback(1);
        driver->setAccessPortLoopback(8080);
        driver->setAccessHostnameLoopback(TkCore::String("127.0.0.1"));
        driver->setAccessUsername(TkCore::String(""));
        driver->setAccessPassword(TkCore::String(""));
        driver->setAccessInputText(TkCore::String(""));
        bare = addStream(device, 10);
        auto clear = [](const QSharedPointer<NamedStreamDevice> &s) {
            auto c = s->getDeviceContext();
            c->setChannelIds({});
            c->setFrameRate(TkDevice::IVideoFrameRate());
            c->setRotation(0);
            c->setResolution(TkDevice::IVideoResolution());
            c->setRequestUri(TkCore::String(""));
            c->setAccessProtocol(-1);
            c->setAccessPort(0);
        };
        clear(bare);
        main = addStream(device, 11);
        clear(main);
        main->setName(QStringLiteral("Main"));
        main->setImported(true);
        main->setType(NamedStreamDevice::TypeIOPort);
        main->setCapacityPtz(1);
        auto c = main->getDeviceContext();
        c->setFrameRate(25, TkCore::Period::UnitSecond);
        c->setRotation(90);
        c->setResolution(TkDevice::IVideoResolution("D1"));
        c->setChannelId(TkCore::String("2"));
        c->setRequestUri(TkCore::String("/live?x=1&y=2"));
        c->setAccessProtocol(3);
        c->setAccessPort(8554);
        odd = addStream(device, 12);
        clear(odd);
        odd->getDeviceContext()->setFrameRate(5, 9);
        odd->getDeviceContext()->setChannelId(TkCore::String("7"));
        odd->getDeviceContext()->setAccessProtocol(42);
        // The profile, transport, crop, lens and position a stream is played and shown with.
        auto chosen = addStream(device, 13);
        clear(chosen);
        auto k = chosen->getDeviceContext();
        k->setCodec(TkCore::String("102"));
        k->setAccessOptions(TkDevice::DeviceContext::AccessOptionRtpOverTcp);
        k->setVideoCrop(TkCore::String("fisheye_to_quadview"));
        chosen->setImageParams(QStringLiteral("mode=fisheye;location=top;"));
        chosen->setHasPosition(true);
        chosen->setLatitude(-33.8688);
        chosen->setLongitude(151.2093);
        auto program = NamedProgramDevice::create(device);
        program->setId(20);
        program->setRemoteId(QStringLiteral("r1"));
        program->setEnabled(true);
        program->setEventType(4);
        program->setActivateStateChangeable(true);
        device->addProgram(program);
        set.devices->append(device);

        auto ghost = makeDevice(4, 5, 77, QStringLiteral("Ghost"));
        ghost->setServiceId(1);
        ghost->setServiceRemoteId(9);
        // A device's position is its own, written with or without a driver.
        ghost->setHasPosition(true);
        ghost->setLatitude(48.8566);
        ghost->setLongitude(-2.5e-05);
        set.devices->append(ghost);

        auto map = MapImage::create();
        map->setId(40);
        auto geo = MapImage::create();
        geo->setId(41);
        geo->setName(QStringLiteral("Geo"));
        geo->setType(MapImage::TypeGeographic);
        geo->setLatitude(48.856614);
        geo->setLongitude(2.352222);
        geo->setZoom(12);
        auto other = MapImage::create();
        other->setId(42);
        other->setName(QStringLiteral("other"));
        other->setType(2);

        auto mosaic = MosaicMedia::create();
        mosaic->setId(30);
        mosaic->setPatternId(2001);
        mosaic->addStream(1, main);
        mosaic->addMapImage(2, map);
        mosaic->addProgram(3, program);
        mosaic->getItems().prepend(MosaicMediaItem());
        set.mosaics->append(mosaic);

        auto cycle = CycleStreamDevice::create();
        cycle->setId(50);
        cycle->setDelay(30);
        cycle->addItem(CycleStreamDeviceItem(1, mosaic));
        cycle->addItem(CycleStreamDeviceItem(2, bare));
        cycle->getItems().prepend(CycleStreamDeviceItem());
        set.cycles->append(cycle);

        auto group = WindowGroup::create();
        group->setId(60);
        group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(bare, 1, 10, 20, 300, 200, 10, 1)));
        group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(mosaic, 0, 0, 0, 0, 0, 30, 2)));
        group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(cycle, 2, 0, 0, 0, 0, 50, 3)));
        group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(map, 0, 5, 5, 50, 50, 40, 4)));
        auto empty = WindowGroupItem::create();
        empty->setRank(5);
        group->addItem(empty);
        set.windowGroups->append(group);

        auto action = DeviceAction::create();
        action->setId(70);
        action->setCustomIdentifier(QStringLiteral("k&y"));
        action->setEventType(2);
        action->setEventId(QStringLiteral("Ctrl+F5"));
        action->setActionType(1);
        action->setActionId(30);
        set.deviceActions->append(action);

        auto item = [&](int id) {
            auto i = MapImageItem::create(id);
            i->setPosition(0.5, 0.25);
            i->setDirection(90.0f);
            i->setRadius(3.0f);
            i->setAngle(30.0f);
            map->addItem(i);
            return i;
        };
        auto first = item(1);
        first->setStream(main);
        first->setDevice(device);
        item(2)->setDevice(device);
        item(3)->setMosaic(mosaic);
        item(4)->setProgram(program);
        item(5)->setMapImage(geo);
        {
            auto deleted = MapImage::create();
            deleted->setId(99);
            item(6)->setMapImage(deleted);
        }
        set.mapImages->append(map);
        set.mapImages->append(geo);
        set.mapImages->append(other);

        auto linked = RecordingExport::create();
        linked->setId(80);
        linked->setDateAdded(3000000000LL);
        linked->setLabel(QStringLiteral("L"));
        linked->setBeginTime(100);
        linked->setEndTime(200);
        linked->setDateDone(300);
        linked->setStatus(3);
        linked->setFileSize(5000000000LL);
        linked->setRemoteId(7);
        linked->setRemoteStreamId(8);
        linked->setSecurityLevel(1);
        linked->setRemoteStreamName(QStringLiteral("cam"));
        linked->setDownloadStatus(3);
        linked->setDownloadedFileSize(4294967297LL);
        linked->setDownloadFilePath(QStringLiteral("/tmp/x.avi"));
        linked->setProgress(12.5);
        linked->setDownloadStopped(true);
        linked->setDeviceUuid(QStringLiteral("u-1"));
        linked->setDevice(device);
        linked->setStream(main);
        auto unlinked = RecordingExport::create();
        unlinked->setId(81);
        set.recordingExports->append(linked);
        set.recordingExports->append(unlinked);
    }
};

} // namespace

TEST_F(ConfigWriterTest, EveryOptionalAttributeIsWrittenOrAbsentAsItsConditionSays)
{
    OptionalFixture fixture;
    install(fixture.set);
    // Streams 10 to 12 have no profile, transport, crop, lens or position: their lines are those of the files
    // written before these were carried, which older readers read as they always did.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<config version=\"5\">\n"
        " <preferences>\n"
        "  <properties/>\n"
        " </preferences>\n"
        " <services>\n"
        "  <service id=\"1\" category=\"1\" hostport=\"8080\" hostname=\"srv.local\"/>\n"
        " </services>\n"
        " <devices>\n"
        "  <device id=\"3\" service_id=\"0\" service_remote_id=\"0\" category=\"3\" product_code=\"0\" "
        "access_protocol=\"rtsp\" access_port=\"554\" access_hostname=\"cam.local\" access_protocol_loopback=\"http\" "
        "access_hostname_loopback=\"8080\" access_port_loopback=\"127.0.0.1\">\n"
        "   <stream id=\"10\" imported=\"0\" type=\"1\" capacity_ptz=\"0\"/>\n"
        "   <stream id=\"11\" name=\"Main\" imported=\"1\" type=\"3\" stream_framerate=\"25/s\" stream_rotation=\"90\" "
        "stream_resolution=\"D1\" stream_channelid=\"2\" stream_requesturl=\"/live?x=1&amp;y=2\" capacity_ptz=\"1\" "
        "access_protocol=\"rtsp\" access_port=\"8554\"/>\n"
        "   <stream id=\"12\" imported=\"0\" type=\"1\" stream_framerate=\"\" stream_channelid=\"7\" "
        "capacity_ptz=\"0\" "
        "access_protocol=\"\"/>\n"
        "   <stream id=\"13\" imported=\"0\" type=\"1\" capacity_ptz=\"0\" stream_codec=\"102\" "
        "access_options=\"1\" video_crop=\"fisheye_to_quadview\" image_params=\"mode=fisheye;location=top;\" "
        "pos_latitude=\"-33.8688\" pos_longitude=\"151.2093\"/>\n"
        "   <program id=\"20\" remote_id=\"r1\" enabled=\"1\" event_type=\"4\" triggerable=\"0\" "
        "activate_state_changeable=\"1\" imported=\"0\"/>\n"
        "  </device>\n"
        "  <device id=\"4\" name=\"Ghost\" service_id=\"1\" service_remote_id=\"9\" category=\"5\" product_code=\"77\" "
        "access_protocol=\"\" access_port=\"0\" access_hostname=\"\" access_protocol_loopback=\"\" "
        "access_hostname_loopback=\"0\" access_port_loopback=\"\" pos_latitude=\"48.8566\" "
        "pos_longitude=\"-2.5e-05\"/>\n"
        " </devices>\n"
        " <mosaics>\n"
        "  <mosaic id=\"30\" name=\"\" pattern_id=\"2001\">\n"
        "   <stream rank=\"0\"/>\n"
        "   <stream id=\"11\" rank=\"1\"/>\n"
        "   <stream map_id=\"40\" rank=\"2\"/>\n"
        "   <stream program_id=\"20\" rank=\"3\"/>\n"
        "  </mosaic>\n"
        " </mosaics>\n"
        " <cycles>\n"
        "  <cycle id=\"50\" name=\"\" delay=\"30\">\n"
        "   <item rank=\"0\"/>\n"
        "   <item id=\"30\" type=\"2\" rank=\"1\"/>\n"
        "   <item id=\"10\" type=\"1\" rank=\"2\"/>\n"
        "  </cycle>\n"
        " </cycles>\n"
        " <window_groups>\n"
        "  <window_group id=\"60\" name=\"\">\n"
        "   <item id=\"10\" type=\"1\" x=\"10\" y=\"20\" width=\"300\" height=\"200\" fullscreen=\"1\" rank=\"1\"/>\n"
        "   <item id=\"30\" type=\"2\" x=\"0\" y=\"0\" width=\"0\" height=\"0\" fullscreen=\"0\" rank=\"2\"/>\n"
        "   <item id=\"50\" type=\"3\" x=\"0\" y=\"0\" width=\"0\" height=\"0\" fullscreen=\"2\" rank=\"3\"/>\n"
        "   <item id=\"40\" type=\"4\" x=\"5\" y=\"5\" width=\"50\" height=\"50\" fullscreen=\"0\" rank=\"4\"/>\n"
        "   <item x=\"0\" y=\"0\" width=\"0\" height=\"0\" fullscreen=\"0\" rank=\"5\"/>\n"
        "  </window_group>\n"
        " </window_groups>\n"
        " <device_actions>\n"
        "  <device_action id=\"70\" custom_identifier=\"k&amp;y\" device_id=\"-1\" event_type=\"2\" "
        "event_id=\"Ctrl+F5\" action_type=\"1\" action_id=\"30\"/>\n"
        " </device_actions>\n"
        " <map_images>\n"
        "  <map_image id=\"40\" name=\"\" type=\"0\">\n"
        "   <map_image_item id=\"1\" item_type=\"1\" item_id=\"11\" pos_x=\"0.5\" pos_y=\"0.25\" direction=\"90\" "
        "radius=\"3\" angle=\"30\" pos_mode=\"1\"/>\n"
        "   <map_image_item id=\"2\" item_type=\"2\" item_id=\"3\" pos_x=\"0.5\" pos_y=\"0.25\" direction=\"90\" "
        "radius=\"3\" angle=\"30\" pos_mode=\"1\"/>\n"
        "   <map_image_item id=\"3\" item_type=\"4\" item_id=\"30\" pos_x=\"0.5\" pos_y=\"0.25\" direction=\"90\" "
        "radius=\"3\" angle=\"30\" pos_mode=\"1\"/>\n"
        "   <map_image_item id=\"4\" item_type=\"5\" item_id=\"20\" pos_x=\"0.5\" pos_y=\"0.25\" direction=\"90\" "
        "radius=\"3\" angle=\"30\" pos_mode=\"1\"/>\n"
        "   <map_image_item id=\"5\" item_type=\"3\" item_id=\"41\" pos_x=\"0.5\" pos_y=\"0.25\" direction=\"90\" "
        "radius=\"3\" angle=\"30\" pos_mode=\"1\"/>\n"
        "   <map_image_item id=\"6\" pos_x=\"0.5\" pos_y=\"0.25\" direction=\"90\" radius=\"3\" angle=\"30\" "
        "pos_mode=\"1\"/>\n"
        "  </map_image>\n"
        "  <map_image id=\"41\" name=\"Geo\" type=\"1\" latitude=\"48.856614\" longitude=\"2.352222\" zoom=\"12\"/>\n"
        "  <map_image id=\"42\" name=\"other\" type=\"2\"/>\n"
        " </map_images>\n"
        " <recording_exports>\n"
        "  <recording_export id=\"80\" datetime_added=\"3000000000\" label=\"L\" datetime_begin=\"100\" "
        "datetime_end=\"200\" datetime_done=\"300\" status=\"3\" filesize=\"5000000000\" remote_id=\"7\" "
        "remote_stream_id=\"8\" security_level=\"1\" remote_stream_name=\"cam\" download_status=\"3\" "
        "download_filesize=\"4294967297\" download_filepath=\"/tmp/x.avi\" download_progress=\"12.5\" "
        "download_stopped=\"1\" device_uuid=\"u-1\" device_id=\"3\" stream_id=\"11\"/>\n"
        "  <recording_export id=\"81\" datetime_added=\"0\" label=\"\" datetime_begin=\"0\" datetime_end=\"0\" "
        "datetime_done=\"0\" status=\"0\" filesize=\"0\" remote_id=\"0\" remote_stream_id=\"0\" security_level=\"0\" "
        "remote_stream_name=\"\" download_status=\"0\" download_filesize=\"0\" download_filepath=\"\" "
        "download_progress=\"0\" download_stopped=\"0\" device_uuid=\"\"/>\n"
        " </recording_exports>\n"
        "</config>\n";
    EXPECT_EQ(QString::fromUtf8(write(false, true)), QString::fromUtf8(expected));
    // Without pictures asked for, an image map has no "imagedata"; with them, a missing file gives it empty.
    EXPECT_TRUE(write(true, false).contains("<map_image id=\"40\" name=\"\" type=\"0\" imagedata=\"\">"));
}

TEST_F(ConfigWriterTest, NumbersAndNamesHaveTheFileForms)
{
    struct Real {
        double value;
        const char *text;
    };
    for (const Real &r : {Real{0.1, "0.1"}, Real{1e16, "1e+16"}, Real{1e-05, "1e-05"}, Real{48.856614, "48.856614"},
                          Real{12.5, "12.5"}, Real{-3.0, "-3"}, Real{0.0, "0"}})
        EXPECT_EQ(ConfigWriter::realText(r.value), QLatin1String(r.text)) << r.text;
    EXPECT_EQ(ConfigWriter::real32Text(0.1f), QStringLiteral("0.1"));
    EXPECT_EQ(ConfigWriter::real32Text(120.125f), QStringLiteral("120.125"));
    EXPECT_EQ(ConfigWriter::real32Text(1234567.0f), QStringLiteral("1.23457e+06"));

    const char *names[] = {"file", "http", "https", "rtsp", "hikvision", "foxstream", "jpeg+http", "ipx800"};
    for (int code = 0; code < 8; ++code)
        EXPECT_EQ(ConfigWriter::protocolText(code), QLatin1String(names[code]));
    EXPECT_EQ(ConfigWriter::protocolText(8), QString());
    EXPECT_EQ(ConfigWriter::protocolText(-1), QString());

    // Frame rates by unit, through a written stream.
    const char *units[] = {"", "ms", "s", "m", "h", "d", "w", ""};
    auto set = TvTest::ConfigurationSet::empty();
    auto device = makeDevice(1, NamedDevice::CategoryGenericStream, 0);
    for (int unit = 0; unit <= 7; ++unit)
        addStream(device, uint32_t(unit + 1))->getDeviceContext()->setFrameRate(25, unit);
    set.devices->append(device);
    install(set);
    const QList<QByteArray> streams = elementLines(write(), "stream");
    ASSERT_EQ(streams.size(), 8);
    for (int unit = 0; unit <= 7; ++unit) {
        const QString expected = *units[unit] ? QStringLiteral("25/") + QLatin1String(units[unit]) : QString("");
        EXPECT_EQ(attributeOf(streams[unit], "stream_framerate"), expected) << "unit " << unit;
    }
}

TEST_F(ConfigWriterTest, PasswordsDecryptWithTheFileKeyAndDifferUnlessTheRandomSourceIsFixed)
{
    auto set = TvTest::ConfigurationSet::empty();
    auto service = ServiceInfos::create();
    service->setAuthUser(QStringLiteral("u"));
    service->setAuthPassword(QString::fromUtf8("pässwörd & < \""));
    set.services->append(service);
    auto device = makeDevice(2, NamedDevice::CategoryGenericStream, 0);
    device->getDevice()->setAccessUsername(tkStringFromUtf8(QString::fromUtf8("üser")));
    device->getDevice()->setAccessPassword(tkStringFromUtf8(QString::fromUtf8("pässwörd")));
    set.devices->append(device);
    install(set);

    const QByteArray first = write();
    const QByteArray second = write();
    QStringCipher cipher(ConfigWriter::passwordKey());
    const QString servicePassword = attributeOf(elementLines(first, "service").value(0), "authpassword");
    const QString devicePassword = attributeOf(elementLines(first, "device").value(0), "access_password_crypted");
    EXPECT_EQ(cipher.decryptToString(servicePassword), QString::fromUtf8("pässwörd & < \""));
    EXPECT_EQ(cipher.decryptToString(devicePassword), QString::fromUtf8("pässwörd"));
    EXPECT_EQ(attributeOf(elementLines(first, "device").value(0), "access_username"), QString::fromUtf8("üser"));
    EXPECT_NE(first, second);

    SeededCipher seeded;
    const QByteArray fixedA = write();
    seeded.reseed();
    const QByteArray fixedB = write();
    EXPECT_EQ(fixedA, fixedB);
}

TEST_F(ConfigWriterTest, DocumentHandlesShareOneTreeThatOutlivesTheWriter)
{
    OptionalFixture fixture;
    install(fixture.set);
    QDomDocument first;
    QDomDocument second;
    QByteArray text;
    {
        ConfigWriter writer(false, true);
        first = writer.getDocument();
        second = writer.getDocument();
        text = writer.toText();
    }
    first.documentElement().setAttribute(QStringLiteral("marker"), QStringLiteral("1"));
    EXPECT_EQ(second.documentElement().attribute(QStringLiteral("marker")), QStringLiteral("1"));
    first.documentElement().removeAttribute(QStringLiteral("marker"));
    EXPECT_EQ(second.documentElement().attribute(QStringLiteral("version")), QStringLiteral("5"));
    EXPECT_EQ(second.documentElement().elementsByTagName(QStringLiteral("recording_export")).size(), 2);
    EXPECT_EQ(second.firstChild().nodeName(), QStringLiteral("xml"));
    QDomDocument reparsed;
    ASSERT_TRUE(reparsed.setContent(text));
    EXPECT_EQ(reparsed.toString(1), second.toString(1));
}

TEST_F(ConfigWriterTest, EncodeImageFileGivesAJpegOfTheSameSizeOrNothing)
{
    EXPECT_TRUE(ConfigWriter::encodeImageFile(QString::fromStdString(dir.file("missing.png"))).isEmpty());
    EXPECT_TRUE(
        ConfigWriter::encodeImageFile(QString::fromStdString(dir.write("text.png", "not a picture"))).isEmpty());
    const QString png = QString::fromStdString(dir.file("picture.png"));
    ASSERT_TRUE(makePicture(png, 160, 120));
    const QByteArray jpeg = QByteArray::fromBase64(ConfigWriter::encodeImageFile(png).toLatin1());
    QBuffer buffer;
    buffer.setData(jpeg);
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage decoded = reader.read();
    EXPECT_EQ(decoded.size(), QSize(160, 120));
    // One JPEG encoding of testsrc2, whose sharp edges cost the most.
    EXPECT_LE(meanDifference(decoded, QImage(png)), 10.0);
}

TEST_F(ConfigWriterTest, PreferencesTextWaitsForTheWriteLock)
{
    auto set = TvTest::ConfigurationSet::empty();
    set.preferences->setValue(QStringLiteral("settings.a"), QStringLiteral("before"));
    install(set);
    QSemaphore locked;
    QSemaphore release;
    std::thread holder([&] {
        set.preferences->lockForWrite();
        locked.release();
        release.acquire();
        set.preferences->setValue(QStringLiteral("settings.a"), QStringLiteral("after"));
        set.preferences->unlock();
    });
    locked.acquire();
    std::atomic<bool> written{false};
    QByteArray text;
    std::thread writer([&] {
        text = write();
        written = true;
    });
    QThread::msleep(100);
    EXPECT_FALSE(written.load()) << "the writer made the text while the write lock was held";
    release.release();
    writer.join();
    holder.join();
    EXPECT_EQ(preferencesText(text), QByteArray("settings.a=after\n"));
}

TEST_F(ConfigWriterTest, CharactersXmlCannotCarryAreDroppedWithOneWarningPerValue)
{
    auto set = TvTest::ConfigurationSet::empty();
    auto mosaic = MosaicMedia::create();
    mosaic->setName(QString::fromUtf8("a\x01"
                                      "b\x1f"
                                      "c\td\ne\rf") +
                    QChar(0xFFFF) + QChar(0xD800));
    set.mosaics->append(mosaic);
    auto group = WindowGroup::create();
    group->setName(QStringLiteral("clean"));
    set.windowGroups->append(group);
    install(set);
    QtMessageCapture messages;
    const QByteArray text = write();
    int warnings = 0;
    for (const auto &m : messages.messages())
        warnings += m.first == QtWarningMsg && m.second.contains(QLatin1String("cannot carry")) ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(text.contains("name=\"abc&#9;d&#10;e&#13;f\""));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(text));
    EXPECT_EQ(document.elementsByTagName(QStringLiteral("mosaic")).at(0).toElement().attribute(QStringLiteral("name")),
              QStringLiteral("abc\td\ne\rf"));
}
