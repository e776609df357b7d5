// The add-device wizard driven through the devices page's own buttons: the
// choice page, the device form with and without the information download
// from the fake Axis camera, the stream-type page and "Add a new stream".
#include "ConfigControllersFixture.h"

#include "acquisition/ModuleHttpConnector.h"
#include "devices/model/Device.h"
#include "gui/config/QConfigDevicesController.h"
#include "support/Certificates.h"
#include "support/Peer.h"
#include "support/QDownloadSecurity.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "support/acquisition/LivePeers.h"
#include "support/devices/DevicePeer.h"
#include "support/gui/ModalBoxFixture.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>

namespace
{

using ConfigTest::ConfigControllersTest;

// A camera tree listing video and IO-port channels only.
const char kVideoIoTree[] = R"(device.channels.available=true
device.channels.count=2
device.channels[0].id=1
device.channels[0].type=video
device.channels[1].id=in1
device.channels[1].type=ioport
)";

const char kIoOnlyTree[] = R"(device.channels.available=true
device.channels.count=1
device.channels[0].id=in1
device.channels[0].type=ioport
)";

class DevicesWizardTest : public ConfigControllersTest
{
protected:
    static void SetUpTestSuite()
    {
        DeviceTest::DevicePeer::Options options;
        options.user = "root";
        options.password = TvTest::Secrets::AxisPeerPassword;
        peer = new DeviceTest::DevicePeer();
        peerStarted = peer->start(options);
    }
    static void TearDownTestSuite()
    {
        delete peer;
        peer = nullptr;
    }
    void SetUp() override
    {
        ConfigControllersTest::SetUp();
        ASSERT_TRUE(peerStarted);
        ASSERT_TRUE(peer->reset());
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        previousConnector = TkCore::IHttpConnector::defaultConnector();
        ModuleHttpConnector::install(nullptr);
        open();
    }
    void TearDown() override
    {
        TkCore::IHttpConnector::setDefaultConnector(previousConnector);
        ConfigControllersTest::TearDown();
    }

    static bool serveParameters()
    {
        return peer->route("{\"path\":\"/axis-cgi/admin/param.cgi\",\"auth\":\"digest\",\"params_file\":" +
                           DeviceTest::DevicePeer::quoted(DeviceTest::DevicePeer::fixture("axis_parameters.txt")) +
                           "}");
    }
    int parameterRequests() const
    {
        int count = 0;
        for (const DeviceTest::LoggedRequest &request : peer->log())
            count += request.path == "/axis-cgi/admin/param.cgi" && request.hasHeader("Authorization") ? 1 : 0;
        return count;
    }

    template <class T> T *child(const char *name) const
    {
        T *found = page()->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // "Add", the choice, "Next".
    void choose(const char *radioName)
    {
        page()->addButton()->setEnabled(true);
        page()->addButton()->click();
        child<QRadioButton>(radioName)->click();
        page()->nextButton()->click();
    }

    // The device form of an Axis camera on the fake camera.
    void fillAxisCamera(const QString &name, int port)
    {
        QComboBox *type = page()->deviceTypeCombo();
        type->setCurrentIndex(type->findText(QStringLiteral("Axis")));
        ASSERT_GT(page()->deviceProductCombo()->count(), 0);
        page()->deviceProductCombo()->setCurrentIndex(0);
        page()->setDeviceName(name);
        page()->setDeviceAddress(QStringLiteral("127.0.0.1"));
        page()->setDevicePort(port);
        page()->setDeviceUser(QStringLiteral("root"));
        page()->setDevicePassword(QString::fromUtf8(TvTest::Secrets::AxisPeerPassword));
    }

    void setDownload(bool checked) { child<QCheckBox>("downloadDeviceInfosCheck")->setChecked(checked); }

    QList<TvTest::ModalBoxRecord> messageBoxes(const TvTest::ModalBoxFixture &boxes) const
    {
        QList<TvTest::ModalBoxRecord> out;
        for (const TvTest::ModalBoxRecord &record : boxes.records())
            if (record.kind == TvTest::ModalBoxRecord::Kind::MessageBox)
                out << record;
        return out;
    }

    static DeviceTest::DevicePeer *peer;
    static bool peerStarted;
    TkCore::IHttpConnector *previousConnector = nullptr;
};

DeviceTest::DevicePeer *DevicesWizardTest::peer = nullptr;
bool DevicesWizardTest::peerStarted = false;

TEST_F(DevicesWizardTest, ChoicePageWritesPortsAndBranches)
{
    struct Case {
        const char *radio;
        int page;
        QString port;
        QString loopbackPort;
        int formKind;
    };
    const Case cases[] = {
        {"serverRadio", QConfigDevices::PageDevice, "25000", "25000", QConfigDevices::FormServer},
        {"cameraRadio", QConfigDevices::PageDevice, "80", "", QConfigDevices::FormCamera},
        {"videoEncoderRadio", QConfigDevices::PageDevice, "80", "", QConfigDevices::FormVideoEncoder},
        {"streamCaptureRadio", QConfigDevices::PageDevice, "25480", "", QConfigDevices::FormStreamCapture},
        {"genericStreamRadio", QConfigDevices::PageDevice, "80", "", QConfigDevices::FormGenericStream},
        {"speakerRadio", QConfigDevices::PageDevice, "80", "", QConfigDevices::FormSpeaker},
        {"joystickRadio", QConfigDevices::PageJoystick, "", "", QConfigDevices::FormJoystick},
        // The service page keeps the import choice: the saves of page 6 dispatch on it.
        {"importDevicesRadio", QConfigDevices::PageService, "", "", QConfigDevices::FormService},
    };
    auto *port = child<QLineEdit>("devicePortEdit");
    auto *loopbackPort = child<QLineEdit>("loopbackPortEdit");
    ASSERT_TRUE(port && loopbackPort);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.radio);
        choose(c.radio);
        EXPECT_EQ(page()->currentPage(), c.page);
        EXPECT_EQ(page()->chosenFormType(), c.formKind);
        EXPECT_EQ(port->text(), c.port);
        EXPECT_EQ(loopbackPort->text(), c.loopbackPort);
        EXPECT_FALSE(page()->addButton()->isEnabled());
        if (c.page == QConfigDevices::PageDevice) {
            EXPECT_FALSE(page()->deleteOverviewButton()->isEnabled());
            EXPECT_FALSE(page()->updateReferenceImageButton()->isEnabled());
            EXPECT_FALSE(page()->overviewErrorLabel()->isHidden());
        }
    }
}

TEST_F(DevicesWizardTest, InvalidDeviceFormStaysWithItsMessage)
{
    TvTest::ModalBoxFixture boxes;
    choose("cameraRadio");
    page()->setDeviceAddress(QString());
    page()->nextButton()->click();
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageDevice);
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, QStringLiteral("The field http IP address is mandatory."));
    EXPECT_EQ(shown.first().icon, int(QMessageBox::Critical));
    EXPECT_EQ(parameterRequests(), 0);
}

TEST_F(DevicesWizardTest, DownloadFillsTheCacheAndPicksTheStreamTypePage)
{
    ASSERT_TRUE(serveParameters());
    TvTest::ModalBoxFixture boxes;
    choose("cameraRadio");
    fillAxisCamera(QStringLiteral("Entrance"), peer->port());
    setDownload(true);
    page()->nextButton()->click();

    EXPECT_GT(parameterRequests(), 0);
    EXPECT_TRUE(messageBoxes(boxes).isEmpty());
    EXPECT_GT(devices().formProperties().getInt("device.channels.count", -1), 0);
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageStreamType);
    EXPECT_FALSE(page()->isAudioStreamHidden());
    EXPECT_FALSE(page()->isVideoStreamHidden());

    // Page 2's Next gives the cached information to the new device: its
    // protocols fill the stream form.
    page()->nextButton()->click();
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageStream);
    EXPECT_GT(page()->streamProtocolCombo()->count(), 0);
    EXPECT_EQ(page()->streamProtocolCombo()->currentText(), QStringLiteral("rtsp"));
    EXPECT_FALSE(page()->isAddingStream());
    // The channel the download found is the one shown.
    ASSERT_GT(page()->channelCombo()->count(), 0);
    EXPECT_FALSE(page()->channelCombo()->currentText().isEmpty());
    EXPECT_EQ(page()->channelCombo()->currentText(), page()->channelCombo()->itemText(0));
    EXPECT_GE(page()->channel(), 0);

    // Previous from page 3 returns to page 2 (both choices shown), then to 1.
    page()->previousButton()->click();
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageStreamType);
    page()->previousButton()->click();
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageDevice);
    EXPECT_TRUE(page()->isVideoStreamChecked());
    EXPECT_TRUE(page()->isAudioStreamHidden());
}

TEST_F(DevicesWizardTest, ServerWithoutDownloadGoesToTheStreamForm)
{
    ASSERT_TRUE(serveParameters());
    choose("serverRadio");
    // No download: the server's driver lists no channel, "Video" stays checked.
    page()->setDeviceName(QStringLiteral("Hall"));
    page()->setDeviceAddress(QStringLiteral("127.0.0.1"));
    page()->setDevicePort(peer->port());
    page()->setLoopbackAddress(QString());
    setDownload(false);
    page()->nextButton()->click();
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageStream);
    EXPECT_TRUE(page()->isVideoStreamChecked());
    EXPECT_EQ(parameterRequests(), 0);
    EXPECT_EQ(page()->streamName(), QStringLiteral("Hall"));
    EXPECT_EQ(page()->channelCombo()->currentText(), QString());
    // Previous from page 3 with hidden choices goes back to page 1.
    page()->previousButton()->click();
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageDevice);
}

TEST_F(DevicesWizardTest, FailedDownloadMovesOnThenShowsItsMessage)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const int port = closed.serverPort();
    closed.close();

    struct Case {
        QString name;
        int port;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral("Gate"), port, QStringLiteral("Unable to get device informations (Gate)")},
        {QString(), port, QStringLiteral("Unable to get device informations")},
        // Refused credentials: the fake answers 401 to a wrong password, and the message says so.
        {QStringLiteral("Wrong"), -1,
         QStringLiteral("Unable to get device informations (Wrong)\n"
                        "The username and/or password is not valid (401)")},
    };
    ASSERT_TRUE(serveParameters());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        TvTest::ModalBoxFixture boxes;
        choose("cameraRadio");
        fillAxisCamera(c.name, c.port < 0 ? peer->port() : c.port);
        if (c.port < 0)
            page()->setDevicePassword(QStringLiteral("not-the-password"));
        setDownload(true);
        page()->nextButton()->click();
        EXPECT_EQ(page()->currentPage(), QConfigDevices::PageStream);
        const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first().text, c.message);
        // Reading the device is optional: the stream can still be created.
        EXPECT_FALSE(page()->createButton()->isHidden());
        EXPECT_TRUE(page()->createButton()->isEnabled());
    }
}

// Caught: a generic stream of a protocol no access module plays ("hikvision://") passed the check and was
// stored as a stream that never plays.
TEST_F(DevicesWizardTest, AGenericStreamNeedsAnAccessModuleThatPlaysItsScheme)
{
    const struct {
        const char *url;
        bool accepted;
    } cases[] = {
        {"hikvision://127.0.0.1/Streaming/Channels/1", false},
        {"rtsp://127.0.0.1:8554/cam", true},
        {"jpeg+http://127.0.0.1/snapshot.jpg", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        TvTest::ModalBoxFixture boxes;
        choose("genericStreamRadio");
        page()->setDeviceName(QStringLiteral("Feed"));
        page()->setDeviceUrl(QString::fromLatin1(c.url));
        setDownload(false);
        page()->nextButton()->click();
        const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
        if (c.accepted) {
            EXPECT_EQ(page()->currentPage(), QConfigDevices::PageStream);
            EXPECT_TRUE(shown.isEmpty());
        } else {
            EXPECT_EQ(page()->currentPage(), QConfigDevices::PageDevice);
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown.first().text, QStringLiteral("The field url is not valid."));
        }
    }
}

TEST_F(DevicesWizardTest, AddANewStreamFollowsTheStoredChannels)
{
    struct Case {
        const char *tree;
        int page;
        bool videoChecked;
        bool ioPortChecked;
        bool ioPortHidden;
    };
    const Case cases[] = {
        {ConfigTest::kCameraTree, QConfigDevices::PageStreamType, true, false, false},
        {kVideoIoTree, QConfigDevices::PageStreamType, true, false, false},
        {kIoOnlyTree, QConfigDevices::PageStream, false, true, false},
    };
    int id = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(id);
        const QString name = QStringLiteral("Cam%1").arg(id);
        auto device = makeDevice(uint32_t(id), 2, ConfigTest::kActiCamera, name, c.tree);
        addStream(device, uint32_t(100 + id), name + QStringLiteral(" stream"));
        append(device);
        ++id;
        select(name);
        page()->addStreamButton()->click();
        EXPECT_EQ(page()->currentPage(), c.page);
        EXPECT_TRUE(page()->isAddingStream());
        EXPECT_EQ(page()->isVideoStreamChecked(), c.videoChecked);
        EXPECT_EQ(page()->isIoPortStreamChecked(), c.ioPortChecked);
        EXPECT_EQ(page()->isIoPortStreamHidden(), c.ioPortHidden);
        if (c.page == QConfigDevices::PageStreamType) {
            // Next takes the stored device's branch.
            page()->nextButton()->click();
            EXPECT_EQ(page()->currentPage(), QConfigDevices::PageStream);
            EXPECT_TRUE(page()->isAddingStream());
        } else {
            EXPECT_EQ(page()->streamName(), name);
        }
    }
}

TEST_F(DevicesWizardTest, WithoutADeviceRowNextAndAddANewStreamChangeNothing)
{
    TvTest::ModalBoxFixture boxes;
    page()->showForm(QConfigDevices::PageStreamType, true, false, QConfigDevices::FormCamera, true);
    ASSERT_TRUE(page()->isAddingStream());
    page()->nextButton()->click();
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageStreamType);
    page()->addStreamButton()->click();
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageStreamType);
    EXPECT_TRUE(messageBoxes(boxes).isEmpty());
}

} // namespace

namespace
{

class DevicesConnectionTest : public DevicesWizardTest
{
protected:
    int closedPort()
    {
        QTcpServer closed;
        EXPECT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
        const int port = closed.serverPort();
        closed.close();
        return port;
    }
    QStringList paths() const
    {
        QStringList out;
        for (const DeviceTest::LoggedRequest &request : peer->log())
            out << QString::fromStdString(request.path);
        return out;
    }
    void showDeviceForm(int category)
    {
        page()->showForm(QConfigDevices::PageDevice, false, false, 0, false);
        page()->setDeviceCategory(category);
    }
};

TEST_F(DevicesConnectionTest, ServerAnsweringOnlyOnItsLoopbackAddress)
{
    ASSERT_TRUE(peer->answer("/service/monitor", 200, "ok", "text/plain"));
    TvTest::ModalBoxFixture boxes;
    showDeviceForm(1);
    page()->setDeviceAddress(QStringLiteral("127.0.0.1"));
    page()->setDeviceProtocol(QStringLiteral("http"));
    page()->setDevicePort(closedPort());
    page()->setLoopbackAddress(QStringLiteral("127.0.0.1"));
    page()->setLoopbackProtocol(QStringLiteral("http"));
    page()->setLoopbackPort(peer->port());
    page()->deviceConnectionTestButton()->click();
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().title, QStringLiteral("Connection successful!"));
    EXPECT_EQ(shown.first().text,
              QStringLiteral("The device connection is working passing by loopback (Main url is unreachable)."));
    EXPECT_EQ(paths(), QStringList({"/service/monitor"}));
}

TEST_F(DevicesConnectionTest, CameraAddressesAndTheirOutcomes)
{
    struct Case {
        const char *name;
        int status;            // the peer's answer to "/", 0: the main port is closed
        bool loopbackPortZero; // a loopback address with port 0
        QString title;
        QString textStart;
        int requests;
    };
    const Case cases[] = {
        {"answered", 200, false, QStringLiteral("Connection successful!"),
         QStringLiteral("The device connection is working."), 1},
        {"not found", 404, false, QStringLiteral("Connection error!"), QStringLiteral("Unable to connect to device"),
         1},
        {"refused twice", 401, false, QStringLiteral("Connection error!"),
         QStringLiteral("Unable to connect to device"), 2},
        {"loopback port 0", 0, true, QStringLiteral("Connection error!"), QStringLiteral("Unable to connect to device"),
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(peer->reset());
        if (c.status == 401) // Digest with a wrong password: refused on both attempts
            ASSERT_TRUE(peer->route("{\"path\":\"/\",\"auth\":\"digest\",\"status\":200,\"body\":\"x\"}"));
        else if (c.status)
            ASSERT_TRUE(peer->answer("/", c.status, "x", "text/plain"));
        TvTest::ModalBoxFixture boxes;
        showDeviceForm(2);
        page()->setDeviceAddress(QStringLiteral("127.0.0.1"));
        page()->setDeviceProtocol(QStringLiteral("http"));
        page()->setDevicePort(c.status ? peer->port() : closedPort());
        page()->setLoopbackAddress(c.loopbackPortZero ? QStringLiteral("127.0.0.1") : QString());
        page()->setLoopbackPort(c.loopbackPortZero ? 0 : -1);
        page()->setDeviceUser(QStringLiteral("root"));
        page()->setDevicePassword(QStringLiteral("pw-not-shown"));
        page()->deviceConnectionTestButton()->click();
        const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first().title, c.title);
        EXPECT_TRUE(shown.first().text.startsWith(c.textStart)) << shown.first().text.toStdString();
        EXPECT_FALSE(shown.first().text.contains(QStringLiteral("pw-not-shown")));
        if (c.title == QStringLiteral("Connection error!"))
            EXPECT_EQ(shown.first().textFormat, int(Qt::PlainText)) << "a device's text is never read as markup";
        EXPECT_EQ(int(peer->log().size()), c.requests);
        for (const QString &path : paths())
            EXPECT_EQ(path, QStringLiteral("/"));
    }
}

// Fault: a camera whose port nobody listens on read "Unable to connect to device (result: 2)" and no more. The
// text goes on with the address and port tried and the reason the access gave; the password is not shown.
TEST_F(DevicesConnectionTest, AnUnreachedCameraSaysWhereItWasTriedAndWhy)
{
    const int closed = closedPort();
    TvTest::ModalBoxFixture boxes;
    showDeviceForm(2);
    page()->setDeviceAddress(QStringLiteral("127.0.0.1"));
    page()->setDeviceProtocol(QStringLiteral("http"));
    page()->setDevicePort(closed);
    page()->setLoopbackAddress(QString());
    page()->setLoopbackPort(-1);
    page()->setDeviceUser(QStringLiteral("root"));
    page()->setDevicePassword(QStringLiteral("pw-not-shown"));
    page()->deviceConnectionTestButton()->click();
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().title, QStringLiteral("Connection error!"));
    EXPECT_EQ(shown.first().text,
              QStringLiteral("Unable to connect to device (result: 2)\nAddress tried: 127.0.0.1, "
                             "port %1\nReason: the connection was refused: nothing listens on that port")
                  .arg(closed));
}

// A self-signed HTTPS camera: refused, the operator asked; No keeps it refused,
// Yes pins the key openssl computes and the test runs again and succeeds;
// the next test asks nothing.
TEST_F(DevicesConnectionTest, AGenericStreamUrlThatIsNoUrlIsShownAsTyped)
{
    struct Case {
        QString typed;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("rtsp://127.0.0.1:70000/cam"), QStringLiteral("rtsp://127.0.0.1:70000/cam")},
        {QStringLiteral("rtsp://bob:pw-not-shown@127.0.0.1:70000/cam?key=k3y-not-shown&x=1"),
         QStringLiteral("rtsp://bob:********@127.0.0.1:70000/cam?key=********&x=1")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        TvTest::ModalBoxFixture boxes;
        showDeviceForm(3);
        page()->setDeviceUrl(c.typed);
        page()->deviceConnectionTestButton()->click();
        const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first().title, QStringLiteral("Connection error!"));
        EXPECT_EQ(shown.first().text, QStringLiteral("The URL is not valid (%1)").arg(c.shown));
    }
}

TEST_F(DevicesConnectionTest, ASelfSignedCameraIsTestedAgainOnceTheOperatorTrustsIt)
{
    TvTest::TempDir dir;
    ASSERT_TRUE(TvTest::makeSelfSignedCertificate(dir.path(), "camera"));
    DeviceTest::DevicePeer::Options options;
    options.certificate = dir.file("camera.pem");
    options.key = dir.file("camera.key");
    DeviceTest::DevicePeer secure;
    ASSERT_TRUE(secure.start(options));
    ASSERT_TRUE(secure.answer("/", 200, "x", "text/plain"));
    QDownloadSecurity::clear();
    const QByteArray pin = "sha256//" + QByteArray::fromStdString(TvTest::publicKeyPin(dir.file("camera.pem")));

    struct Step {
        const char *name;
        QMessageBox::StandardButton answer; // NoButton: no question expected
        QString result;
        int requests;
    };
    const Step steps[] = {
        {"refused by the operator", QMessageBox::No, QStringLiteral("Connection error!"), 0},
        {"trusted by the operator", QMessageBox::Yes, QStringLiteral("Connection successful!"), 1},
        {"trusted before", QMessageBox::NoButton, QStringLiteral("Connection successful!"), 2},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        TvTest::ModalBoxFixture boxes;
        if (step.answer != QMessageBox::NoButton)
            boxes.answerNextWith(step.answer);
        showDeviceForm(2);
        page()->setDeviceAddress(QStringLiteral("127.0.0.1"));
        page()->setDeviceProtocol(QStringLiteral("https"));
        page()->setDevicePort(secure.port());
        page()->setLoopbackAddress(QString());
        page()->setLoopbackPort(-1);
        page()->deviceConnectionTestButton()->click();
        const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
        const int questions = step.answer != QMessageBox::NoButton ? 1 : 0;
        ASSERT_EQ(shown.size(), questions + 1);
        if (questions)
            EXPECT_TRUE(shown.first().text.contains(QStringLiteral("Key pin: ") + QString::fromLatin1(pin)))
                << shown.first().text.toStdString();
        EXPECT_EQ(shown.last().title, step.result);
        EXPECT_EQ(int(secure.log().size()), step.requests);
    }
    EXPECT_EQ(QDownloadSecurity::pinnedPublicKey(QStringLiteral("127.0.0.1"), secure.port()), pin);
    QDownloadSecurity::clear();
}

// A camera offering only Basic over plain HTTP: Yes allows it for its
// host:port and the password then reaches it; a Digest camera never asks.
TEST_F(DevicesConnectionTest, ABasicOnlyCameraIsAskedAboutAndADigestOneNever)
{
    struct Case {
        const char *name;
        const char *auth;
        int boxes; // the question, then the outcome
        bool allowed;
    };
    const Case cases[] = {
        {"Basic only", "basic", 2, true},
        {"Digest", "digest", 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDownloadSecurity::clear();
        ASSERT_TRUE(peer->reset());
        ASSERT_TRUE(
            peer->route(std::string("{\"path\":\"/\",\"auth\":\"") + c.auth + "\",\"status\":200,\"body\":\"x\"}"));
        TvTest::ModalBoxFixture boxes;
        if (c.boxes == 2)
            boxes.answerNextWith(QMessageBox::Yes);
        showDeviceForm(2);
        page()->setDeviceAddress(QStringLiteral("127.0.0.1"));
        page()->setDeviceProtocol(QStringLiteral("http"));
        page()->setDevicePort(peer->port());
        page()->setLoopbackAddress(QString());
        page()->setLoopbackPort(-1);
        page()->setDeviceUser(QStringLiteral("root"));
        page()->setDevicePassword(QString::fromLatin1(TvTest::Secrets::AxisPeerPassword));
        page()->deviceConnectionTestButton()->click();
        const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
        ASSERT_EQ(int(shown.size()), c.boxes);
        EXPECT_EQ(shown.last().title, QStringLiteral("Connection successful!"));
        EXPECT_EQ(QDownloadSecurity::isBasicOverPlainHttpAllowed(QStringLiteral("127.0.0.1"), peer->port()), c.allowed);
    }
    QDownloadSecurity::clear();
}

// Caught: an RTSP camera refusing the password or the path was reported as "(result: 2)": the refusal is named
// by its status as the HTTP test names it; a server that does not answer keeps the result code and says why.
TEST_F(DevicesConnectionTest, ARefusedRtspStreamIsNamedByItsStatus)
{
    TvTest::PeerProcess rtsp;
    ASSERT_TRUE(rtsp.start(
        {"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py", "--port", "0", "--auth", "digest"}));
    const int port = rtsp.waitForPort();
    ASSERT_GT(port, 0);
    const QString password = QString::fromLatin1(TvTest::Secrets::RtspPeerPassword);
    const int closed = closedPort();
    const struct {
        const char *name;
        QString url;
        QString title;
        QString text;
    } cases[] = {
        {"wrong password", QStringLiteral("rtsp://admin:not-it@127.0.0.1:%1/h264").arg(port),
         QStringLiteral("Connection error!"),
         QStringLiteral("Unable to connect to device: \nThe username and/or password is not valid (401)")},
        {"wrong path", QStringLiteral("rtsp://admin:%1@127.0.0.1:%2/nothing-here").arg(password).arg(port),
         QStringLiteral("Connection error!"),
         QStringLiteral("Unable to connect to device: \nThe request is not valid (404)")},
        {"no server", QStringLiteral("rtsp://admin:%1@127.0.0.1:%2/h264").arg(password).arg(closed),
         QStringLiteral("Connection error!"),
         QStringLiteral("Unable to connect to device (result: 2)\nAddress tried: 127.0.0.1, port %1\nReason: the "
                        "connection was refused: nothing listens on that port")
             .arg(closed)},
        {"answered", QStringLiteral("rtsp://admin:%1@127.0.0.1:%2/h264").arg(password).arg(port),
         QStringLiteral("Connection successful!"), QStringLiteral("The device connection is working.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TvTest::ModalBoxFixture boxes;
        showDeviceForm(3);
        page()->setDeviceUrl(c.url);
        page()->deviceConnectionTestButton()->click();
        const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first().title, c.title);
        EXPECT_EQ(shown.first().text, c.text);
    }
}

TEST_F(DevicesConnectionTest, ImportedDevicesPageAsksTheServerMonitor)
{
    ASSERT_TRUE(peer->answer("/service/monitor", 200, "ok", "text/plain"));
    TvTest::ModalBoxFixture boxes;
    page()->setDeviceCategory(0);
    page()->showForm(QConfigDevices::PageImportedServer, true, true, QConfigDevices::FormService, false);
    page()->setServerAddress(QStringLiteral("127.0.0.1"));
    page()->setServerPort(peer->port());
    page()->serverConnectionTestButton()->click();
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, QStringLiteral("The device connection is working."));
    EXPECT_EQ(paths(), QStringList({"/service/monitor"}));
}

} // namespace
