// The devices page's forms: the stream form's choices and information, the
// forms filled from a selected row, and the reading of the forms.
#include "ConfigControllersFixture.h"
#include "support/acquisition/LivePeers.h"

#include "support/QError.h"
#include "support/TkQtConversions.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace ConfigTest;

namespace
{

// A generic stream's address is checked against the access modules of the program's table.
class DevicesFormTest : public ConfigControllersTest
{
protected:
    void SetUp() override
    {
        ConfigControllersTest::SetUp();
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    }
};

// Fault: a camera that streams RTSP on another port than 554 (an Axis camera
// reports it as root.Network.RTSP.Port) had its new stream's form propose
// 554. The form proposes the port the device reported, else the default.
TEST_F(DevicesFormTest, TheStreamPortProposedIsTheOneTheDeviceReports)
{
    const struct {
        const char *what;
        std::string tree;
        int rtsp;
        int http;
    } cases[] = {
        {"ports reported",
         std::string(kCameraTree) + "device.streaming.networkprotocols[0].port=18554\n"
                                    "device.streaming.networkprotocols[1].port=8080\n",
         18554, 8080},
        {"none reported", kCameraTree, 554, 80},
        {"a port out of range", std::string(kCameraTree) + "device.streaming.networkprotocols[0].port=70000\n", 554,
         80},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto camera = makeDevice(3, 2, kActiCamera, QStringLiteral("Hall"), c.tree.c_str());
        auto stream = addStream(camera, 31, QStringLiteral("Hall view"));
        open();
        page()->setVideoStreamChecked(true);
        devices().updateStreamParametersForm(camera, {});
        EXPECT_EQ(page()->streamProtocol(), QStringLiteral("rtsp"));
        EXPECT_EQ(page()->streamPort(), c.rtsp);
        page()->setStreamProtocol(QStringLiteral("http"), -1);
        EXPECT_EQ(page()->streamPort(), c.http);
        page()->setStreamProtocol(QStringLiteral("rtsp"), -1);
        EXPECT_EQ(page()->streamPort(), c.rtsp);
    }
}

TEST_F(DevicesFormTest, StreamChoicesFollowTheDriver)
{
    auto camera = makeDevice(3, 2, kActiCamera, QStringLiteral("Hall"), kCameraTree);
    auto stream = addStream(camera, 31, QStringLiteral("Hall view"));
    open();
    page()->setVideoStreamChecked(true);
    devices().updateStreamParametersForm(camera, stream);

    EXPECT_EQ(texts(page()->streamProtocolCombo()), QStringList({"http", "rtsp"})) << "the table's order";
    EXPECT_EQ(page()->streamProtocol(), QStringLiteral("rtsp"));
    EXPECT_EQ(page()->streamPort(), 554);

    QComboBox *rates = page()->frameRateCombo();
    ASSERT_EQ(rates->count(), 4);
    EXPECT_EQ(rates->itemText(0), QStringLiteral("Maximum frame rate"));
    EXPECT_FALSE(rates->itemData(0).isValid());
    EXPECT_EQ(rates->itemText(1), QStringLiteral("25 frame(s) per second"));
    EXPECT_EQ(rates->itemData(1).toUInt(), (2u << 28) + 25u);
    EXPECT_EQ(rates->itemText(2), QStringLiteral("2 frame(s) per minute"));

    EXPECT_EQ(texts(page()->resolutionCombo()), QStringList({"Default resolution", "640x480 (VGA)", "CIF"}));
    EXPECT_EQ(page()->resolutionCombo()->itemData(1).toString(), QStringLiteral("VGA"));
    EXPECT_EQ(texts(page()->profileCombo()),
              QStringList({"Default profile", "Main - H.264", "8 - JPEG - 640x480", "9"}));
    EXPECT_EQ(texts(page()->channelCombo()), QStringList({"Front"})) << "video channels for a video stream";
    EXPECT_EQ(page()->cropModeCombo()->count(), 9);
    EXPECT_EQ(data(page()->cropModeCombo()).mid(1, 2), QList<QVariant>({"crop_left", "crop_right"}));
    EXPECT_EQ(data(page()->imageModeCombo()), QList<QVariant>({"standard", "fisheye"}));
    EXPECT_EQ(data(page()->mountLocationCombo()), QList<QVariant>({QVariant(), "bottom", "side", "top"}));

    page()->setAudioStreamChecked(true);
    devices().updateStreamParametersForm(camera, stream);
    EXPECT_EQ(texts(page()->channelCombo()), QStringList({"mic"}));
}

// A HikVision camera's profiles say which stream of the input each is: its streaming channels share the
// input's name, and the "Main" and "Sub" it is given say it by their names.
TEST_F(DevicesFormTest, HikVisionProfilesSayWhichStreamEachIs)
{
    const char tree[] = R"(device.channels.available=true
device.channels.count=1
device.channels[0].id=1
device.channels[0].name=Yard cam
device.channels[0].type=video
device.profiles.available=true
device.profiles.count=5
device.profiles[0].id=101
device.profiles[0].name=Yard cam
device.profiles[0].videoencoder.encoding=H.264
device.profiles[0].videoencoder.resolution=1920x1080
device.profiles[1].id=102
device.profiles[1].name=Yard cam
device.profiles[1].videoencoder.encoding=H.264
device.profiles[1].videoencoder.resolution=640x360
device.profiles[2].id=103
device.profiles[2].name=Yard cam
device.profiles[3].id=1
device.profiles[3].name=Main
device.profiles[4].id=2
device.profiles[4].name=Sub
device.streaming.networkprotocols.count=1
device.streaming.networkprotocols[0].name=rtsp
)";
    auto camera = makeDevice(4, 2, 109u << 20, QStringLiteral("Yard"), tree);
    auto stream = addStream(camera, 41, QStringLiteral("Yard view"));
    open();
    page()->setVideoStreamChecked(true);
    devices().updateStreamParametersForm(camera, stream);
    EXPECT_EQ(texts(page()->profileCombo()),
              QStringList({"Default profile", "Yard cam - H.264 - 1920x1080 (main stream)",
                           "Yard cam - H.264 - 640x360 (sub-stream)", "Yard cam (third stream)", "Main", "Sub"}));
    EXPECT_EQ(data(page()->profileCombo()).mid(1), QList<QVariant>({"101", "102", "103", "1", "2"}));
}

TEST_F(DevicesFormTest, ImportedStreamIsShownButLocked)
{
    auto camera = makeDevice(3, 2, kActiCamera, QStringLiteral("Hall"), kCameraTree);
    auto stream = addStream(camera, 31, QStringLiteral("Hall view"));
    stream->setImported(true);
    open();
    devices().updateStreamParametersForm(camera, stream);
    EXPECT_EQ(labelText("streamErrorLabel"), QStringLiteral("Imported streams cannot be modified."));
    for (QWidget *w : std::initializer_list<QWidget *>{
             page()->channelCombo(), page()->frameRateCombo(), page()->rotationCombo(), page()->resolutionCombo(),
             page()->profileCombo(), page()->cropModeCombo(), page()->imageModeCombo(), page()->mountLocationCombo()})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_GT(page()->frameRateCombo()->count(), 1) << "the lists are still filled";
}

TEST_F(DevicesFormTest, PtzInformationTable)
{
    auto camera = makeDevice(3, 2, kActiCamera, QStringLiteral("Hall"), kCameraTree);
    auto stream = addStream(camera, 31, QStringLiteral("Hall view"));
    open();
    struct Case {
        int capacity;
        const char *ptz;
        const char *capacities;
    };
    const Case cases[] = {{NamedStreamDevice::CapacityPtzAsk, "Available", "Point, Area zoom, Continuous"},
                          {NamedStreamDevice::CapacityPtzNo, "Not available", "No capacity"},
                          {NamedStreamDevice::CapacityPtzYes, "Available", "Point, Area zoom, Continuous"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.capacity);
        stream->setCapacityPtz(c.capacity);
        devices().updateStreamInformation(stream);
        EXPECT_EQ(labelText("ptzLabel"), QString::fromLatin1(c.ptz));
        EXPECT_EQ(labelText("ptzCapacitiesLabel"), QString::fromLatin1(c.capacities));
    }
    stream->setCapacityPtz(NamedStreamDevice::CapacityPtzAsk);
    devices().updateStreamInformation(stream);
    EXPECT_EQ(labelText("panLabel"), QStringLiteral("Available"));
    EXPECT_EQ(labelText("tiltLabel"), QStringLiteral("Not available"));

    stream->setHasPosition(true);
    stream->setLatitude(48.856613);
    stream->setLongitude(2.3522219);
    devices().updateStreamInformation(stream);
    EXPECT_EQ(labelText("locationLabel"), QStringLiteral("Available"));
    EXPECT_EQ(labelText("latitudeLabel"), QStringLiteral("48.8566"));
    EXPECT_EQ(labelText("longitudeLabel"), QStringLiteral("2.35222"));

    devices().updateStreamInformation({});
    EXPECT_EQ(labelText("ptzLabel"), QStringLiteral("Not available"));
    EXPECT_EQ(labelText("ptzCapacitiesLabel"), QStringLiteral("No capacity"));
    EXPECT_EQ(labelText("latitudeLabel"), QStringLiteral("n/a"));
}

TEST_F(DevicesFormTest, DriverWithoutVideoDisablesTheVideoCombos)
{
    const TkDevice::ProductEntry *rows = nullptr;
    ASSERT_GT(TkDevice::speakerBrandTable(&rows), 0);
    auto speaker = makeDevice(4, 8, rows[0].productId, QStringLiteral("Speaker"));
    ASSERT_TRUE(speaker->getDevice());
    open();
    devices().updateStreamParametersForm(speaker, {});
    ASSERT_FALSE(speaker->getDevice()->hasVideo());
    EXPECT_FALSE(page()->frameRateCombo()->isEnabled());
    EXPECT_FALSE(page()->profileCombo()->isEnabled());
    EXPECT_EQ(page()->frameRateCombo()->count(), 0);
    EXPECT_EQ(page()->cropModeCombo()->count(), 0);
    EXPECT_EQ(page()->mountLocationCombo()->count(), 0);
    EXPECT_EQ(page()->rotationCombo()->count(), 4) << "the rotations are filled once by the set-up";
}

TEST_F(DevicesFormTest, CameraRowFillsTheDeviceForm)
{
    auto camera = makeDevice(12, 2, kActiCamera, QStringLiteral("Gate"));
    camera->getDevice()->setAccessHostname(tkStringFromUtf8(QStringLiteral("caméra.local")));
    camera->getDevice()->setAccessProtocol(2);
    camera->getDevice()->setAccessPort(-1);
    camera->getDevice()->setAccessPortLoopback(0);
    camera->getDevice()->setAccessUsername(tkStringFromUtf8(QStringLiteral("opérateur")));
    append(camera);
    open();
    select(QStringLiteral("Gate"));
    EXPECT_EQ(page()->currentPage(), int(QConfigDevices::PageDevice));
    EXPECT_EQ(labelText("deviceIdLabel"), QStringLiteral("D12"));
    EXPECT_EQ(page()->deviceName(), QStringLiteral("Gate"));
    EXPECT_EQ(page()->deviceCategory().toInt(), 2);
    EXPECT_EQ(page()->deviceType().toUInt(), 0x7Du);
    EXPECT_EQ(page()->deviceProduct().toUInt(), kActiCamera);
    EXPECT_FALSE(page()->deviceCategoryCombo()->isEnabled());
    EXPECT_FALSE(page()->deviceTypeCombo()->isEnabled());
    EXPECT_FALSE(page()->deviceProductCombo()->isEnabled());
    EXPECT_FALSE(page()->deviceIconCombo()->isEnabled());
    EXPECT_EQ(page()->deviceAddress(), QStringLiteral("caméra.local"));
    EXPECT_EQ(page()->deviceProtocol(), QStringLiteral("https"));
    EXPECT_EQ(page()->deviceUser(), QStringLiteral("opérateur"));
    EXPECT_TRUE(page()->findChild<QLineEdit *>(QStringLiteral("devicePortEdit"))->text().isEmpty()) << "port -1";
    EXPECT_TRUE(page()->findChild<QLineEdit *>(QStringLiteral("loopbackPortEdit"))->text().isEmpty()) << "port 0";
    EXPECT_FALSE(page()->cancelButton()->isEnabled());
    EXPECT_FALSE(page()->saveButton()->isEnabled());

    page()->findChild<QLineEdit *>(QStringLiteral("deviceNameEdit"))->setText(QStringLiteral("Changed"));
    page()->cancelButton()->setEnabled(true);
    QTest::mouseClick(page()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(page()->deviceName(), QStringLiteral("Gate"));
    EXPECT_FALSE(page()->cancelButton()->isEnabled());
}

TEST_F(DevicesFormTest, GenericStreamShowsItsUrlWithThePasswordMasked)
{
    auto generic = makeDevice(20, 3, kGenericStream, QStringLiteral("Feed"));
    QError error;
    open();
    page()->showForm(QConfigDevices::PageDevice, true, false, QConfigDevices::FormGenericStream, true);
    page()->setDeviceName(QStringLiteral("Feed"));
    page()->setDeviceCategory(3);
    page()->setDeviceProduct(uint(kGenericStream));
    page()->setDeviceUrl(QStringLiteral("rtsp://bob:s3cret@10.0.0.5/live?x=1#f"));
    ASSERT_TRUE(devices().validateDeviceForm(generic, &error)) << error.message().toStdString();
    EXPECT_EQ(qStringFromTkString(generic->getDevice()->accessPassword()), QStringLiteral("s3cret"));
    EXPECT_EQ(generic->getDevice()->accessPort(), -1);

    const QString shown = QConfigDevicesController::maskedUrlText(QUrl(QStringLiteral("rtsp://bob:s3cret@h/live")));
    EXPECT_FALSE(shown.contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(shown.contains(QStringLiteral("********")));

    // Only the path edited: the stored password stays.
    page()->setDeviceUrl(QStringLiteral("rtsp://bob:********@10.0.0.5/other"));
    ASSERT_TRUE(devices().validateDeviceForm(generic, &error));
    EXPECT_EQ(qStringFromTkString(generic->getDevice()->accessPassword()), QStringLiteral("s3cret"));
    // A new password is taken.
    page()->setDeviceUrl(QStringLiteral("rtsp://bob:n3w@10.0.0.5/other"));
    ASSERT_TRUE(devices().validateDeviceForm(generic, &error));
    EXPECT_EQ(qStringFromTkString(generic->getDevice()->accessPassword()), QStringLiteral("n3w"));

    page()->setDeviceUrl(QStringLiteral("http://[::1"));
    EXPECT_FALSE(devices().validateDeviceForm(generic, &error));
    EXPECT_EQ(error.message(), QStringLiteral("The field url is not valid."));
}

TEST_F(DevicesFormTest, GenericStreamUrlNeedsAPlayedSchemeAndAHost)
{
    auto generic = makeDevice(20, 3, kGenericStream, QStringLiteral("Feed"));
    open();
    page()->showForm(QConfigDevices::PageDevice, true, false, QConfigDevices::FormGenericStream, true);
    page()->setDeviceName(QStringLiteral("Feed"));
    page()->setDeviceCategory(3);
    page()->setDeviceProduct(uint(kGenericStream));
    struct Case {
        const char *url;
        bool accepted;
    };
    const Case cases[] = {
        {"htp:/127.0.0.1 video", false},
        {"htp://127.0.0.1/video", false},
        {"rtsp:///cam", false},
        {"127.0.0.1/video", false},
        {"rtsp://127.0.0.1:70000/cam", false},
        {"file:///tmp/a.mp4", false},
        {"rtsp://127.0.0.1:8554/cam", true},
        {"http://127.0.0.1/ video", true},
        {"https://cam.example/mjpg", true},
        // A protocol of device requests that no access module plays as a stream.
        {"hikvision://127.0.0.1/Streaming/Channels/1", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        page()->setDeviceUrl(QString::fromLatin1(c.url));
        QError error;
        EXPECT_EQ(devices().validateDeviceForm(generic, &error), c.accepted);
        EXPECT_EQ(error.message(), c.accepted ? QString() : QStringLiteral("The field url is not valid."));
    }
}

TEST_F(DevicesFormTest, DeviceRulesTable)
{
    open();
    page()->showForm(QConfigDevices::PageDevice, true, false, QConfigDevices::FormCamera, true);
    struct Case {
        QString name;
        QString address;
        QString port;
        QString loopback;
        QString loopbackPort;
        bool product;
        QString message;
    };
    const QString ok;
    const QString hundred(100, QLatin1Char('n'));
    const QString portMessage = QStringLiteral("The field http port must be a number between 1 and 65535.");
    const Case cases[] = {
        {hundred, "h", "80", "", "", true, ok},
        {hundred + " ", "h", "80", "", "", true, "The field name is too long."},
        {"n", "h", "80", "", "", false, "The field type of device is mandatory."},
        {"n", "", "80", "", "", true, "The field http IP address is mandatory."},
        {"n", "   ", "1", "", "", true, ok},
        {"n", "h", "65535", "", "", true, ok},
        {"n", "h", "65536", "", "", true, portMessage},
        {"n", "h", "0", "", "", true, portMessage},
        {"n", "h", "", "", "", true, portMessage},
        {"n", "h", "abc", "", "", true, portMessage},
        {"n", "h", "80", "", "0", true, ok},
        {"n", "h", "80", "lo", "0", true, portMessage},
        {"n", "h", "80", "lo", "65536", true, portMessage},
        {"n", "h", "80", "lo", "8080", true, ok},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            (c.name.left(3) + "|" + c.address + "|" + c.port + "|" + c.loopback + "|" + c.loopbackPort).toStdString());
        page()->deviceCategoryCombo()->setCurrentIndex(0);
        page()->deviceCategoryCombo()->setCurrentIndex(page()->deviceCategoryCombo()->findData(2));
        if (!c.product)
            page()->deviceProductCombo()->setCurrentIndex(-1);
        page()->setDeviceName(c.name);
        page()->setDeviceAddress(c.address);
        page()->findChild<QLineEdit *>(QStringLiteral("devicePortEdit"))->setText(c.port);
        page()->setLoopbackAddress(c.loopback);
        page()->findChild<QLineEdit *>(QStringLiteral("loopbackPortEdit"))->setText(c.loopbackPort);
        auto device = NamedDevice::create();
        QError error;
        EXPECT_EQ(devices().validateDeviceForm(device, &error), c.message.isEmpty());
        EXPECT_EQ(error.message(), c.message);
    }
    page()->deviceCategoryCombo()->setCurrentIndex(0);
    QError error;
    EXPECT_FALSE(devices().validateDeviceForm(NamedDevice::create(), &error));
    EXPECT_EQ(error.message(), QStringLiteral("The field category is mandatory."));
}

TEST_F(DevicesFormTest, GenericStreamUrlWithoutPortGivesNoPortToDriverAndStream)
{
    open();
    auto feed = makeDevice(20, 3, kGenericStream, QStringLiteral("Feed"));
    page()->showForm(QConfigDevices::PageDevice, true, false, QConfigDevices::FormGenericStream, true);
    page()->setDeviceName(QStringLiteral("Feed"));
    page()->setDeviceCategory(3);
    page()->setDeviceProduct(uint(kGenericStream));
    page()->setDeviceUrl(QStringLiteral("rtsp://bob:pw@10.0.0.5/live/main?x=1#f"));
    QError error;
    ASSERT_TRUE(devices().validateDeviceForm(feed, &error)) << error.message().toStdString();
    EXPECT_EQ(feed->getDevice()->accessPort(), -1);
    EXPECT_EQ(qStringFromTkString(feed->getDevice()->accessUsername()), QStringLiteral("bob"));
    auto stream = addStream(feed, 21, QStringLiteral("Feed view"));
    ASSERT_TRUE(devices().validateStreamForm(stream, &error)) << error.message().toStdString();
    EXPECT_EQ(stream->getDeviceContext()->accessPort(), -1);
    EXPECT_EQ(qStringFromTkString(stream->getDeviceContext()->accessProtocolName()), QStringLiteral("rtsp"));
    EXPECT_EQ(qStringFromTkString(stream->getDeviceContext()->requestUri()), QStringLiteral("/live/main?x=1#f"));
    EXPECT_FALSE(qStringFromTkString(stream->getDeviceContext()->requestUri()).contains(QStringLiteral("pw")));

    // An invalid URL fails the device form but not the stream form, which then keeps its values.
    page()->setDeviceUrl(QStringLiteral("http://[::1"));
    EXPECT_TRUE(devices().validateStreamForm(stream, &error));
    EXPECT_EQ(qStringFromTkString(stream->getDeviceContext()->requestUri()), QStringLiteral("/live/main?x=1#f"));
}

TEST_F(DevicesFormTest, DeviceFormReadsNonAsciiTextsBack)
{
    open();
    page()->showForm(QConfigDevices::PageDevice, true, false, QConfigDevices::FormCamera, true);
    page()->deviceCategoryCombo()->setCurrentIndex(page()->deviceCategoryCombo()->findData(2));
    page()->setDeviceName(QStringLiteral("  Caméra  "));
    page()->setDeviceAddress(QStringLiteral(" hôte.example "));
    page()->setDevicePort(8080);
    page()->setDeviceUser(QStringLiteral("José"));
    page()->setDevicePassword(QStringLiteral("pässwörd "));
    auto device = NamedDevice::create();
    QError error;
    ASSERT_TRUE(devices().validateDeviceForm(device, &error)) << error.message().toStdString();
    EXPECT_EQ(device->getName(), QStringLiteral("Caméra"));
    EXPECT_EQ(qStringFromTkString(device->getDevice()->accessHostname()), QStringLiteral("hôte.example"));
    EXPECT_EQ(qStringFromTkString(device->getDevice()->accessUsername()), QStringLiteral("José"));
    EXPECT_EQ(qStringFromTkString(device->getDevice()->accessPassword()), QStringLiteral("pässwörd "));
    EXPECT_EQ(device->getDevice()->accessPort(), 8080);
}

TEST_F(DevicesFormTest, StreamChannelRulesTable)
{
    auto camera = makeDevice(3, 2, kActiCamera, QStringLiteral("Hall"), kCameraTree);
    auto stream = addStream(camera, 31, QStringLiteral("Hall view"));
    open();
    devices().updateStreamParametersForm(camera, stream);
    struct Case {
        const char *typed;
        bool passes;
        const char *channel;
    };
    const Case cases[] = {{"-1", true, ""}, {"", true, ""}, {"abc", true, ""}, {"3", true, "3"}, {"-2", false, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        page()->channelCombo()->setCurrentIndex(-1);
        page()->channelCombo()->setEditText(QString::fromLatin1(c.typed));
        QError error;
        EXPECT_EQ(devices().validateStreamForm(stream, &error), c.passes);
        if (c.passes)
            EXPECT_EQ(qStringFromTkString(stream->getDeviceContext()->channelId()), QString::fromLatin1(c.channel));
        else
            EXPECT_EQ(error.message(), QStringLiteral("The field stream channel must be an integer >= 0."));
    }
}

TEST_F(DevicesFormTest, StreamFormReadsLensLocationAndResolution)
{
    auto camera = makeDevice(3, 2, kActiCamera, QStringLiteral("Hall"), kCameraTree);
    auto stream = addStream(camera, 31, QStringLiteral("Hall view"));
    open();
    devices().updateStreamParametersForm(camera, stream);
    page()->setImageMode(QStringLiteral("fisheye"));
    page()->setMountLocation(QStringLiteral("top"));
    page()->resolutionCombo()->addItem(QStringLiteral("Résolution"), QStringLiteral("é×1"));
    page()->setResolution(QStringLiteral("é×1"));
    QError error;
    ASSERT_TRUE(devices().validateStreamForm(stream, &error));
    EXPECT_EQ(stream->getImageMode(), 1);
    EXPECT_EQ(stream->getImageLocation(), 2);
    EXPECT_EQ(QString::fromUtf8(stream->getDeviceContext()->resolution().name()), QStringLiteral("é×1"));
    EXPECT_EQ(stream->getDeviceContext()->accessPort(), 554);
}

TEST_F(DevicesFormTest, StreamRowFillsTheStreamForm)
{
    auto camera = makeDevice(12, 2, kActiCamera, QStringLiteral("Gate"), kCameraTree);
    auto stream = addStream(camera, 34, QStringLiteral("Gate view"));
    stream->setType(NamedStreamDevice::TypeIOPort);
    stream->getDeviceContext()->setFrameRate(25, 2);
    stream->getDeviceContext()->setCodec(TkCore::String("8"));
    stream->getDeviceContext()->setAccessProtocolName(TkCore::String("http"));
    stream->getDeviceContext()->setAccessPort(8081);
    append(camera);
    open();
    select(QStringLiteral("Gate view"));
    EXPECT_EQ(page()->currentPage(), int(QConfigDevices::PageStream));
    EXPECT_EQ(labelText("streamIdLabel"), QStringLiteral("D12/S34"));
    EXPECT_TRUE(page()->isIoPortStreamChecked());
    EXPECT_TRUE(page()->isVideoStreamHidden());
    EXPECT_TRUE(page()->isIoPortStreamHidden());
    EXPECT_EQ(page()->frameRate().toUInt(), (2u << 28) + 25u);
    EXPECT_EQ(page()->profileCombo()->currentText(), QStringLiteral("8 - JPEG - 640x480"));
    EXPECT_EQ(page()->streamProtocol(), QStringLiteral("http"));
    EXPECT_EQ(page()->streamPort(), 8081) << "the stored port after the protocol";
    EXPECT_EQ(page()->resolutionCombo()->currentText(), QStringLiteral("Default resolution"));
    EXPECT_EQ(page()->imageModeCombo()->currentText(), QStringLiteral("Standard")) << "an unset lens shows Standard";
    EXPECT_FALSE(page()->overviewErrorLabel()->isHidden());
    EXPECT_FALSE(page()->updateReferenceImageButton()->isEnabled());
}

TEST_F(DevicesFormTest, LabelRowOnlyResetsTheButtons)
{
    open();
    page()->setStreamError(true, QStringLiteral("x"));
    page()->setAddEnabled(false);
    page()->setFormModified(true);
    // A label row is not shown in the tree; the form takes it as a row without object.
    devices().updateForm(QModelIndex());
    EXPECT_TRUE(page()->addButton()->isEnabled());
    EXPECT_TRUE(page()->removeButton()->isEnabled());
    EXPECT_FALSE(page()->saveButton()->isEnabled());
    EXPECT_TRUE(page()->findChild<QLabel *>(QStringLiteral("streamErrorLabel"))->isHidden());
}

} // namespace
