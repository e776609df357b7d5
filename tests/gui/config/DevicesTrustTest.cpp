// Trusting a peer the HTTP security policy refused, in the devices page's
// steps that reach a device: the wizard's information download, the
// information step of Create and of the update dialog, "Update reference
// image". A self-signed HTTPS camera and a camera offering only Basic over
// plain HTTP are asked about; a Digest camera never is. The entries travel
// with the preferences: saved, read again after a restart, installed again
// on the preferences event, uploaded in a user session.
#include "ConfigControllersFixture.h"
#include "SessionScope.h"

#include "acquisition/ModuleHttpConnector.h"
#include "app/controller/ApplicationController.h"
#include "app/events/AppEvents.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ConfigurationDirectory.h"
#include "app/paths/DisplayGlobals.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "app/services/UserSessionServiceController.h"
#include "database/DatabaseApplication.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/model/Device.h"
#include "devices/server/ModelController.h"
#include "gui/config/QConfigDevicesController.h"
#include "gui/config/views/QUpdateDeviceDialog.h"
#include "gui/main/QGUIEventFilter.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "services/workers/ServiceHooks.h"
#include "support/Certificates.h"
#include "support/QDownloadSecurity.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "support/acquisition/LivePeers.h"
#include "support/app/AppGlobalsGuard.h"
#include "support/app/UserSessionPeer.h"
#include "support/database/DatabaseTestSupport.h"
#include "support/devices/DevicePeer.h"
#include "support/gui/ModalBoxFixture.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

namespace
{

using ConfigTest::ConfigControllersTest;

// The peers are reached over the loopback address. Policy entries are looked up by host and port
// together, so the two peers, which run at the same time on different ports, do not share an
// entry.
const QString kHost = QStringLiteral("127.0.0.1");

// The two device peers and the certificates are shared by the suite, while the database, the
// preferences, the policy entries and the save counter start anew for each test. A test gives a
// peer its route, queues the answers to the message boxes, drives the page, and then compares the
// boxes shown, the requests the peer logged and the entries that the policy and the preferences
// hold.
class DevicesTrustTest : public ConfigControllersTest
{
protected:
    // Runs once for the suite. Failures are kept in flags that SetUp() asserts, so a test that
    // cannot work reports the cause before it starts.
    static void SetUpTestSuite()
    {
        certificates = new TvTest::TempDir();
        // "camera" is the certificate the secure peer presents. "other" is served by neither peer
        // and supplies a second, different pin for the case of a changed certificate.
        certificatesMade = TvTest::makeSelfSignedCertificate(certificates->path(), "camera") &&
                           TvTest::makeSelfSignedCertificate(certificates->path(), "other");
        DeviceTest::DevicePeer::Options options;
        options.user = "root";
        options.password = TvTest::Secrets::AxisPeerPassword;
        // The plain peer starts before the certificate and key are put into the options, because
        // the same options object is used again for the secure peer.
        plain = new DeviceTest::DevicePeer();
        peersStarted = plain->start(options);
        options.certificate = certificates->file("camera.pem");
        options.key = certificates->file("camera.key");
        secure = new DeviceTest::DevicePeer();
        // start() stands first in the expression, so the secure peer is started even when the
        // plain one failed, and the flag still keeps the earlier failure.
        peersStarted = secure->start(options) && peersStarted;
    }
    // The peers go before the folder, which holds the certificate files the secure one was started
    // with.
    static void TearDownTestSuite()
    {
        delete secure;
        secure = nullptr;
        delete plain;
        plain = nullptr;
        delete certificates;
        certificates = nullptr;
    }
    void SetUp() override
    {
        ConfigControllersTest::SetUp();
        ASSERT_TRUE(certificatesMade);
        ASSERT_TRUE(peersStarted);
        // The peers outlive a test, so they are reset before the next one adds its routes and
        // counts its requests.
        ASSERT_TRUE(secure->reset());
        ASSERT_TRUE(plain->reset());
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        // Taken before the module's connector is installed, so that TearDown() can put the
        // previous default back.
        previousConnector = TkCore::IHttpConnector::defaultConnector();
        ModuleHttpConnector::install(nullptr);
        // The order matters: the folder is created, then made known as the program's directory,
        // and then the database is opened in it.
        QDir().mkpath(folder());
        initApplicationDirectories(QDir(folder()));
        ASSERT_TRUE(openDatabase());
        // The program's preferences, their entries installed as the start-up does.
        QDownloadSecurity::clear();
        // New preferences hold no trusted peer and the policy was cleared just above, so both
        // start out without entries.
        setPreferences(QSharedPointer<Preferences>(new Preferences));
        // The save runs inside the callback, in the caller's thread, so a test can check the
        // counter and the database as soon as the click returns.
        ApplicationController::setPolicySaveRequest([this] {
            ++saves;
            savePreferences();
        });
        ApplicationController::installPolicyEntries(getPreferences());
        // The page is opened last, when the connector, the database, the preferences and the
        // policy entries are in place.
        open();
    }
    void TearDown() override
    {
        ConfigControllersTest::TearDown();
        // The callback captures this fixture and must be dropped before the fixture is destroyed.
        // The policy is a singleton that outlives the test too; its change callback goes before
        // clear(), so that emptying the entries does not call into it.
        ApplicationController::setPolicySaveRequest({});
        TkNetwork::HttpSecurityPolicy::instance().setChangeCallback({});
        QDownloadSecurity::clear();
        releaseProgramDevices();
        closeDatabase();
        TkCore::IHttpConnector::setDefaultConnector(previousConnector);
    }

    // Stays the same for the whole test, so a database opened again after a close finds what was
    // saved before.
    QString folder() const { return QString::fromStdString(temp.path()) + QStringLiteral("/config"); }

    // Keeps the result of init() in databaseOpen as well as returning it, since closeDatabase()
    // needs it later. SetUp() calls this once, and the restart in a test calls it again.
    bool openDatabase()
    {
        database = std::make_unique<DatabaseApplication>();
        database->setDataDirectory(QDir(folder()));
        return databaseOpen = database->init();
    }
    void closeDatabase()
    {
        // dispose() runs for a database whose init() succeeded; otherwise just the object is
        // released. The flag is then cleared, so a second close, such as TearDown() after a
        // restart that failed to open, does not dispose again.
        if (databaseOpen)
            database->dispose();
        databaseOpen = false;
        database.reset();
        DatabaseInstance::destroyLocalManager();
    }
    // As the fast task thread saves a preference change.
    static void savePreferences()
    {
        DatabaseInstance instance(QStringLiteral("test_preferences"));
        DatabaseController *controller = instance.getLocalController();
        ASSERT_TRUE(controller->open());
        ASSERT_TRUE(controller->transaction());
        // The result of the write is passed on to commit(), which is called on both outcomes, and
        // the expectation reports a transaction that did not go through.
        const bool saved = controller->savePreferences(getPreferences()->getProperties());
        EXPECT_TRUE(controller->commit(saved));
        controller->close();
    }

    // The Axis parameters behind the authentication method given.
    static bool serveParameters(DeviceTest::DevicePeer *peer, const char *auth)
    {
        // The route is JSON text. The authentication method goes in as it stands, which works for
        // the plain words "digest" and "basic", while the file path needs quoted().
        return peer->route(
            std::string("{\"path\":\"/axis-cgi/admin/param.cgi\",\"auth\":\"") + auth + "\",\"params_file\":" +
            DeviceTest::DevicePeer::quoted(DeviceTest::DevicePeer::fixture("axis_parameters.txt")) + "}");
    }
    static int parameterRequests(const DeviceTest::DevicePeer *peer)
    {
        int count = 0;
        // A request counts when it carries an Authorization header. With Digest, the first request
        // goes out bare to fetch the challenge, so counting the path alone would rise even without
        // credentials. An unchanged count therefore means that no credentials were sent for the
        // parameters.
        for (const DeviceTest::LoggedRequest &request : peer->log())
            count += request.path == "/axis-cgi/admin/param.cgi" && request.hasHeader("Authorization") ? 1 : 0;
        return count;
    }
    // Builds the form in which the policy holds a pin: "sha256//" followed by the hash of the
    // public key in the named certificate.
    static QByteArray pinOf(const char *name)
    {
        return "sha256//" +
               QByteArray::fromStdString(TvTest::publicKeyPin(certificates->file(std::string(name) + ".pem")));
    }

    // Finds a widget by its object name; the expectation prints that name when the page has no
    // such child of the given type.
    template <class T> T *child(const char *name) const
    {
        T *found = page()->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The wizard up to the device form's "Next" on an Axis camera.
    void wizardDownload(const DeviceTest::DevicePeer *peer, const QString &name, bool download = true)
    {
        // click() has no effect on a disabled button, and some tests start the wizard again while
        // an earlier pass through it is still unfinished.
        page()->addButton()->setEnabled(true);
        page()->addButton()->click();
        child<QRadioButton>("cameraRadio")->click();
        page()->nextButton()->click();
        // The brand is chosen before the product, since the product list depends on it.
        QComboBox *type = page()->deviceTypeCombo();
        type->setCurrentIndex(type->findText(QStringLiteral("Axis")));
        page()->deviceProductCombo()->setCurrentIndex(0);
        page()->setDeviceName(name);
        page()->setDeviceAddress(kHost);
        // The scheme before the port: choosing a scheme writes its default port.
        page()->setDeviceProtocol(peer->https() ? QStringLiteral("https") : QStringLiteral("http"));
        page()->setDevicePort(peer->port());
        page()->setLoopbackAddress(QString());
        // The same user and password the peers were started with. With others, the download would
        // fail for a reason that has nothing to do with trust.
        page()->setDeviceUser(QStringLiteral("root"));
        page()->setDevicePassword(QString::fromUtf8(TvTest::Secrets::AxisPeerPassword));
        child<QCheckBox>("downloadDeviceInfosCheck")->setChecked(download);
        // When the download is checked, this click runs it and shows its boxes before returning. A
        // caller must therefore queue its answers first, and can look at the page and the peer's
        // log right after.
        page()->nextButton()->click();
    }
    // From the stream-type page to "Create".
    void create()
    {
        // The stream-type page follows a download that found both video and audio. Without a
        // download the wizard goes straight to the stream page, so this helper fits the first case
        // alone.
        ASSERT_EQ(page()->currentPage(), QConfigDevices::PageStreamType);
        page()->nextButton()->click();
        ASSERT_EQ(page()->currentPage(), QConfigDevices::PageStream);
        child<QLineEdit>("streamPortEdit")->setText(QStringLiteral("8554"));
        page()->createButton()->click();
    }

    static QStringList titles(const QList<TvTest::ModalBoxRecord> &records)
    {
        QStringList out;
        for (const TvTest::ModalBoxRecord &record : records)
            out << record.title;
        return out;
    }

    // What the policy holds for the peer: its pin, or "basic" for the allowance.
    static QByteArray entryOf(const DeviceTest::DevicePeer *peer)
    {
        // An HTTPS peer is trusted through its pin, a plain one through the Basic allowance. For
        // both, an empty result means that no entry exists, so the tests can use isEmpty()
        // whichever peer they have.
        if (peer->https())
            return QDownloadSecurity::pinnedPublicKey(kHost, peer->port());
        return QDownloadSecurity::isBasicOverPlainHttpAllowed(kHost, peer->port()) ? "basic" : "";
    }
    static QByteArray expectedEntryOf(const DeviceTest::DevicePeer *peer)
    {
        return peer->https() ? pinOf("camera") : QByteArray("basic");
    }
    // The same, as the live preferences hold it.
    static QByteArray preferencesEntryOf(const DeviceTest::DevicePeer *peer)
    {
        // Host and port must both match. The result has the same form as expectedEntryOf(), the
        // pin text or "basic", and is empty when the list has no entry for this peer.
        const QSharedPointer<Preferences> preferences = getPreferences();
        const QList<Preferences::SecurityEntry> entries =
            peer->https() ? preferences->getSecurityPins() : preferences->getBasicOverHttpAllowances();
        for (const Preferences::SecurityEntry &entry : entries)
            if (entry.host == kHost && entry.port == peer->port())
                return peer->https() ? entry.value.toUtf8() : QByteArray("basic");
        return QByteArray();
    }

    // Static pointers, because these objects are made in SetUpTestSuite() and deleted in
    // TearDownTestSuite(), outside the lifetime of a single fixture.
    static TvTest::TempDir *certificates;
    static bool certificatesMade;
    static DeviceTest::DevicePeer *secure;
    static DeviceTest::DevicePeer *plain;
    static bool peersStarted;
    TkCore::IHttpConnector *previousConnector = nullptr;
    // Declared before homeGuard, whose initialiser reads its path. Members are destroyed in
    // reverse order, so the guard goes while the folder still exists.
    TvTest::TempDir temp;
    TvTest::HomeGuard homeGuard{QString::fromStdString(temp.path())};
    TvTest::AppGlobalsGuard globals;
    std::unique_ptr<DatabaseApplication> database;
    bool databaseOpen = false;
    // Counts the requests to save, not the successful writes: it rises before savePreferences()
    // runs.
    int saves = 0;
};

TvTest::TempDir *DevicesTrustTest::certificates = nullptr;
bool DevicesTrustTest::certificatesMade = false;
DeviceTest::DevicePeer *DevicesTrustTest::secure = nullptr;
DeviceTest::DevicePeer *DevicesTrustTest::plain = nullptr;
bool DevicesTrustTest::peersStarted = false;

// One kind of peer: whether it speaks HTTPS, the authentication method it demands, and whether the
// operator is to be asked before it is used.
struct PeerCase {
    const char *name;
    bool https;
    const char *auth;
    bool asks;
};

// The first row asks because of its certificate, although it uses Digest. The other two rows use
// the same plain peer and differ in the method alone, so Basic is what causes the question there.
const PeerCase kPeerCases[] = {
    {"self-signed certificate", true, "digest", true},
    {"Basic only over plain HTTP", false, "basic", true},
    {"Digest over plain HTTP", false, "digest", false},
};

// The wizard's download: No leaves the failure as it was, Yes sets the entry
// (the pin openssl computes for the certificate), writes it to the live
// preferences, saves them and downloads once more; the next download asks
// nothing. A Digest camera is never asked about.
TEST_F(DevicesTrustTest, WizardDownloadAsksAboutARefusedPeerAndDownloadsOnceMoreAfterYes)
{
    struct Step {
        const char *name;
        QMessageBox::StandardButton answer; // NoButton: no question expected
        bool downloaded;
    };
    // The steps build on one another: No must leave no entry, so that the second step asks again,
    // and the entry made by Yes must still hold in the third. That is why the policy is cleared
    // per peer and not per step.
    const Step steps[] = {
        {"refused by the operator", QMessageBox::No, false},
        {"trusted by the operator", QMessageBox::Yes, true},
        {"trusted before", QMessageBox::NoButton, true},
    };
    for (const PeerCase &c : kPeerCases) {
        SCOPED_TRACE(c.name);
        DeviceTest::DevicePeer *peer = c.https ? secure : plain;
        // Two rows share the plain peer, so it is reset first and then gets the route with the
        // method of this row.
        ASSERT_TRUE(peer->reset());
        ASSERT_TRUE(serveParameters(peer, c.auth));
        QDownloadSecurity::clear();
        saves = 0;
        for (const Step &step : steps) {
            SCOPED_TRACE(step.name);
            const bool asked = c.asks && step.answer != QMessageBox::NoButton;
            const int before = parameterRequests(peer);
            // A new fixture for each step, so its records hold the boxes of this step alone.
            TvTest::ModalBoxFixture boxes;
            if (asked)
                boxes.answerNextWith(step.answer);
            wizardDownload(peer, QStringLiteral("Entrance"));
            const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
            // The Digest peer downloads in all three steps, whatever the step's own flag says.
            const bool downloaded = !c.asks || step.downloaded;
            // The expected number is the question plus the failure box: No gives 1 + 1 = 2, Yes
            // gives 1 + 0 = 1, and a peer trusted before gives 0, as does the Digest peer in each
            // step.
            ASSERT_EQ(shown.size(), (asked ? 1 : 0) + (downloaded ? 0 : 1)) << titles(shown).join('|').toStdString();
            if (asked) {
                EXPECT_EQ(shown.first().title, QStringLiteral("Trust this device?"));
                const QString peerText = kHost + QLatin1Char(':') + QString::number(peer->port());
                EXPECT_TRUE(shown.first().text.contains(peerText)) << shown.first().text.toStdString();
                if (c.https)
                    EXPECT_TRUE(
                        shown.first().text.contains(QStringLiteral("Key pin: ") + QString::fromLatin1(pinOf("camera"))))
                        << shown.first().text.toStdString();
            }
            if (!downloaded) {
                EXPECT_EQ(shown.last().text, QStringLiteral("Unable to get device informations (Entrance)"));
                // The refusal has to come before the credentials go out: the count of authorised
                // requests stays where it was, and No leaves no entry behind.
                EXPECT_EQ(parameterRequests(peer), before);
                EXPECT_TRUE(entryOf(peer).isEmpty());
            } else {
                EXPECT_GT(parameterRequests(peer), before);
                // The fixture's camera has video and audio.
                EXPECT_EQ(page()->currentPage(), QConfigDevices::PageStreamType);
            }
        }
        if (c.asks) {
            EXPECT_EQ(entryOf(peer), expectedEntryOf(peer));
            EXPECT_EQ(preferencesEntryOf(peer), expectedEntryOf(peer));
            // Three passes through the wizard give one save, since neither a No nor the use of an
            // existing entry asks for one.
            EXPECT_EQ(saves, 1);
        } else {
            EXPECT_TRUE(entryOf(peer).isEmpty());
            EXPECT_EQ(saves, 0);
        }
    }
}

// Create's information step on a peer no longer trusted: Yes loads the
// device's information again, No shows the step's failure; the device row is
// stored either way.
TEST_F(DevicesTrustTest, CreateInformationStepAsksAboutARefusedPeer)
{
    struct Case {
        const char *name;
        QMessageBox::StandardButton answer;
    };
    // No comes first, because Yes leaves an entry in the policy; in the other order the second
    // round would have no question to answer.
    const Case cases[] = {{"No", QMessageBox::No}, {"Yes", QMessageBox::Yes}};
    ASSERT_TRUE(serveParameters(secure, "digest"));
    // Queries the database file itself, so the row check does not rely on what the page or the
    // device model shows.
    TvTest::SqliteFile check(folder() + QStringLiteral("/db.sqlite"));
    int made = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The rounds create "Entrance 1" and "Entrance 2", so the query below counts the row of
        // its own round and expects exactly 1.
        const QString name = QStringLiteral("Entrance %1").arg(++made);
        TvTest::ModalBoxFixture boxes;
        // Nothing downloaded in the wizard: Create's information step asks the camera.
        wizardDownload(secure, name, false);
        // With the download unchecked the wizard raises no question. The request count is taken
        // after this point, so a later rise belongs to Create.
        ASSERT_TRUE(messageBoxes(boxes).isEmpty());
        const int before = parameterRequests(secure);
        boxes.answerNextWith(c.answer);
        ASSERT_EQ(page()->currentPage(), QConfigDevices::PageStream);
        child<QLineEdit>("streamPortEdit")->setText(QStringLiteral("8554"));
        page()->createButton()->click();
        const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
        EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM device WHERE name = '%1'").arg(name)),
                  QStringLiteral("1"));
        if (c.answer == QMessageBox::Yes) {
            ASSERT_EQ(shown.size(), 1) << titles(shown).join('|').toStdString();
            EXPECT_EQ(shown.first().title, QStringLiteral("Trust this device?"));
            EXPECT_GT(parameterRequests(secure), before);
            EXPECT_EQ(entryOf(secure), pinOf("camera"));
        } else {
            // The question comes first and the step's failure second. The unchanged count shows
            // that the camera got no credentials after the No.
            ASSERT_EQ(shown.size(), 2) << titles(shown).join('|').toStdString();
            EXPECT_EQ(shown.first().title, QStringLiteral("Trust this device?"));
            EXPECT_EQ(shown.last().text, QStringLiteral("Unable to get device informations (%1)").arg(name));
            EXPECT_EQ(parameterRequests(secure), before);
            EXPECT_TRUE(entryOf(secure).isEmpty());
        }
    }
}

// The update dialog's information step on a peer no longer trusted: Yes
// loads it once more and the dialog ends with its success box.
TEST_F(DevicesTrustTest, UpdateDialogInformationStepAsksAboutARefusedPeer)
{
    ASSERT_TRUE(serveParameters(secure, "digest"));
    // The pauses are a static setting of the controller, so they stay at 0 until they are set back
    // to 500 and 200 below.
    QConfigDevicesController::setUpdatePauses(0, 0);
    {
        // The scope ends this fixture before the next one is made, so the later records start
        // empty. The Yes trusts the peer for the wizard's download, and Create then shows no
        // further box: one in total.
        TvTest::ModalBoxFixture boxes;
        boxes.answerNextWith(QMessageBox::Yes);
        wizardDownload(secure, QStringLiteral("Entrance"));
        create();
        ASSERT_EQ(messageBoxes(boxes).size(), 1) << titles(messageBoxes(boxes)).join('|').toStdString();
    }
    // Takes back the trust given in the first part while the created device stays, so the next
    // contact with the camera is refused again.
    QDownloadSecurity::clear();
    const int before = parameterRequests(secure);
    select(QStringLiteral("Entrance"));
    TvTest::ModalBoxFixture boxes;
    bool handled = false;
    // Answers are used in the order they were queued: this one for the update dialog, the Yes
    // below for the question raised by its information step. If another widget comes up first,
    // handled stays false and the test stops after the wait.
    boxes.answerNextWith([&](QWidget *widget) {
        auto *dialog = qobject_cast<QUpdateDeviceDialog *>(widget);
        if (!dialog)
            return;
        handled = true;
        // The dialog's defaults: the information only.
        ASSERT_TRUE(dialog->isUpdateDeviceInfosChecked());
        ASSERT_FALSE(dialog->isUpdateImagesReferencesChecked());
        dialog->updateButton()->click();
        dialog->accept();
    });
    boxes.answerNextWith(QMessageBox::Yes);
    page()->updateDeviceInfosButton()->click();
    // Waits up to 20 seconds for three boxes: the dialog, the question and the success box. The
    // dialog is not a message box, which is why two records are expected below.
    boxes.waitForBoxes(3, 20000);
    // Put back before the assertions that follow, since a failing ASSERT leaves the function at
    // once.
    QConfigDevicesController::setUpdatePauses(500, 200);
    ASSERT_TRUE(handled);
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 2) << titles(shown).join('|').toStdString();
    EXPECT_EQ(shown.first().title, QStringLiteral("Trust this device?"));
    EXPECT_EQ(shown.last().text, QStringLiteral("The device informations have been successfully updated."));
    EXPECT_GT(parameterRequests(secure), before);
    EXPECT_EQ(entryOf(secure), pinOf("camera"));
}

// "Update reference image" on a peer no longer trusted: Yes pins the key for
// the downloader too and the picture it downloads is shown; No keeps the
// worker's failure under "Error".
TEST_F(DevicesTrustTest, UpdateReferenceImageAsksAboutARefusedPeer)
{
    const QString picture = QString::fromStdString(temp.file("overview.jpg"));
    QProcess ffmpeg;
    // Writes a single 160x100 frame of a test pattern as a JPEG. The ffmpeg program has to be on
    // the path; when it cannot start, waitForFinished() returns false and the test ends here.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x100", "-frames:v", "1", picture});
    ASSERT_TRUE(ffmpeg.waitForFinished(30000));
    ASSERT_EQ(ffmpeg.exitCode(), 0);
    // The pictures go where the program keeps them.
    ApplicationController::installProviders();
    // A recording server on the self-signed peer, with one video stream.
    ASSERT_TRUE(secure->answer("/service/features", 200,
                               "<features><server_api_version>3</server_api_version><device>2</device></features>"));
    // The number in the path is the stream's channel id: stream_11.jpg goes with the channel "11"
    // set further down, and the two must change together.
    ASSERT_TRUE(secure->route("{\"path\":\"/overview/stream_11.jpg\",\"headers\":{\"Content-Type\":\"image/"
                              "jpeg\"},\"body_file\":" +
                              DeviceTest::DevicePeer::quoted(picture.toStdString()) + "}"));
    const QSharedPointer<NamedDevice> server = makeDevice(7, 1, ConfigTest::kServerProduct, QStringLiteral("Recorder"));
    ASSERT_TRUE(server->getDevice());
    // Points the server at the secure peer, with the credentials that peer expects, so that the
    // certificate is the one thing left to refuse.
    server->getDevice()->setAccessProtocol(IAccessProtocol::Https);
    server->getDevice()->setAccessHostname(TkCore::String("127.0.0.1"));
    server->getDevice()->setAccessPort(secure->port());
    server->getDevice()->setAccessUsername(TkCore::String("root"));
    server->getDevice()->setAccessPassword(TkCore::String(TvTest::Secrets::AxisPeerPassword));
    const QSharedPointer<NamedStreamDevice> stream = addStream(server, 70, QStringLiteral("Gate"));
    stream->setType(NamedStreamDevice::TypeVideo);
    ASSERT_TRUE(stream->getDeviceContext());
    stream->getDeviceContext()->setChannelId(TkCore::String("11"));
    append(server);
    select(QStringLiteral("Gate"));
    ASSERT_TRUE(page()->updateReferenceImageButton()->isEnabled());
    struct Case {
        const char *name;
        QMessageBox::StandardButton answer;
    };
    // A round begins by clearing both the policy and the picture shown, so neither trust nor an
    // enabled Delete button can carry over from the round before.
    for (const Case &c : {Case{"No", QMessageBox::No}, Case{"Yes", QMessageBox::Yes}}) {
        SCOPED_TRACE(c.name);
        QDownloadSecurity::clear();
        page()->setOverviewImage(QString());
        TvTest::ModalBoxFixture boxes;
        boxes.answerNextWith(c.answer);
        page()->updateReferenceImageButton()->click();
        const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
        // first() needs at least one record, so the size is asserted before it; the exact number
        // depends on the answer and is checked below.
        ASSERT_GE(shown.size(), 1);
        EXPECT_EQ(shown.first().title, QStringLiteral("Trust this device?"));
        if (c.answer == QMessageBox::Yes) {
            EXPECT_EQ(shown.size(), 1) << titles(shown).join('|').toStdString();
            // The picture is shown (the page's Delete button follows it).
            EXPECT_TRUE(page()->deleteOverviewButton()->isEnabled());
            EXPECT_EQ(entryOf(secure), pinOf("camera"));
        } else {
            ASSERT_EQ(shown.size(), 2) << titles(shown).join('|').toStdString();
            EXPECT_EQ(shown.last().title, QStringLiteral("Error"));
            // The picture was emptied at the start of the round, so a disabled Delete button shows
            // that none has taken its place.
            EXPECT_FALSE(page()->deleteOverviewButton()->isEnabled());
            EXPECT_TRUE(entryOf(secure).isEmpty());
        }
    }
    // Hooks set through static calls outlive the fixture, so they are emptied here and not left to
    // the tests that follow.
    ServiceHooks::setSaveOverviewPictureHook({});
    ServiceHooks::setSaveStreamOverviewHook({});
}

// After a restart (new program objects reading the saved preferences) the
// trusted peer is used without a question; a stored pin of another
// certificate asks again as changed; an entry removed from the live
// preferences stops trusting its peer once the preferences event installs
// them again. Digest peers never ask.
TEST_F(DevicesTrustTest, TrustedPeersSurviveARestartAndFollowTheLivePreferences)
{
    // The program's filter applies the preferences event (and the drawing choices it holds).
    const int savedBackend = getVideoRenderingBackend();
    // The drawing choices are process-wide and the preferences event applies them, so the old
    // values are kept for the last lines of the test.
    const int savedFisheye = getFisheyeRenderer();
    QGUIEventFilter filter;
    // Installed on the application object, the filter sees the events that the next lambda posts
    // to that object.
    QCoreApplication::instance()->installEventFilter(&filter);
    // postEvent() queues the event and takes ownership of it; sendPostedEvents() then delivers
    // this type before the lambda returns. The policy can therefore be checked on the very next
    // line.
    const auto postPreferencesEvent = [] {
        QCoreApplication::postEvent(QCoreApplication::instance(), new QPreferencesEvent());
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QUserEvent::Preferences);
    };
    const auto restart = [this] {
        // The program ends: its objects and the policy's entries go.
        controller.reset();
        dialog.reset();
        // The policy and the live preferences are both emptied before the database is read again,
        // so an entry found after the restart must have come from the saved preferences.
        QDownloadSecurity::clear();
        setPreferences({});
        closeDatabase();
        // And starts again on the same folder.
        ASSERT_TRUE(openDatabase());
        ConfigurationDirectory directory;
        // Loading fills the preferences; the next call copies their entries into the policy, which
        // entryOf() reads. The page is opened after both, as in SetUp().
        ASSERT_TRUE(ApplicationController::loadPreferencesFromDatabase(&directory));
        ApplicationController::installPolicyEntries(getPreferences());
        open();
    };
    for (const PeerCase &c : kPeerCases) {
        SCOPED_TRACE(c.name);
        DeviceTest::DevicePeer *peer = c.https ? secure : plain;
        ASSERT_TRUE(peer->reset());
        ASSERT_TRUE(serveParameters(peer, c.auth));
        {
            TvTest::ModalBoxFixture boxes;
            if (c.asks)
                boxes.answerNextWith(QMessageBox::Yes);
            wizardDownload(peer, QStringLiteral("Entrance"));
            ASSERT_EQ(messageBoxes(boxes).size(), c.asks ? 1 : 0);
        }
        restart();
        // The Digest peer has no entry to compare, as no question was ever answered for it.
        if (c.asks)
            EXPECT_EQ(entryOf(peer), expectedEntryOf(peer));
        {
            SCOPED_TRACE("after the restart");
            TvTest::ModalBoxFixture boxes;
            // No answer is queued in this block, since no box is expected. The rise in authorised
            // requests shows that the download really took place and was not skipped.
            const int before = parameterRequests(peer);
            wizardDownload(peer, QStringLiteral("Entrance"));
            EXPECT_TRUE(messageBoxes(boxes).isEmpty()) << titles(messageBoxes(boxes)).join('|').toStdString();
            EXPECT_GT(parameterRequests(peer), before);
        }
        // Nothing was stored for the Digest peer, so there is no pin to replace and no entry to
        // remove.
        if (!c.asks)
            continue;
        if (c.https) {
            SCOPED_TRACE("another certificate stored");
            // Stores a well-formed pin of a certificate the peer does not present. The event then
            // copies it into the policy, which is confirmed before the download, so that the
            // question below is about a mismatch and not about a missing pin.
            ASSERT_TRUE(getPreferences()->setSecurityPin(kHost, peer->port(), QString::fromLatin1(pinOf("other"))));
            postPreferencesEvent();
            ASSERT_EQ(entryOf(peer), pinOf("other"));
            TvTest::ModalBoxFixture boxes;
            // Answering No keeps the other certificate's pin in place; the next block is what
            // removes it.
            boxes.answerNextWith(QMessageBox::No);
            wizardDownload(peer, QStringLiteral("Entrance"));
            const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
            ASSERT_EQ(shown.size(), 2) << titles(shown).join('|').toStdString();
            EXPECT_TRUE(shown.first().text.startsWith(QStringLiteral("The certificate of this device has changed.")))
                << shown.first().text.toStdString();
            EXPECT_EQ(shown.last().text, QStringLiteral("Unable to get device informations (Entrance)"));
        }
        {
            SCOPED_TRACE("entry removed from the live preferences");
            // Passing an empty pin, or false for the allowance, removes the entry from the live
            // preferences. The event has to follow, because the policy holds its own copy.
            if (c.https)
                ASSERT_TRUE(getPreferences()->setSecurityPin(kHost, peer->port(), QString()));
            else
                ASSERT_TRUE(getPreferences()->setBasicOverHttpAllowed(kHost, peer->port(), false));
            postPreferencesEvent();
            EXPECT_TRUE(entryOf(peer).isEmpty());
            TvTest::ModalBoxFixture boxes;
            boxes.answerNextWith(QMessageBox::No);
            const int before = parameterRequests(peer);
            wizardDownload(peer, QStringLiteral("Entrance"));
            const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
            ASSERT_EQ(shown.size(), 2) << titles(shown).join('|').toStdString();
            EXPECT_EQ(shown.first().title, QStringLiteral("Trust this device?"));
            // Without a stored pin there is nothing to compare the certificate with, so the
            // question must read as a first one and not as one about a change.
            EXPECT_FALSE(shown.first().text.contains(QStringLiteral("has changed")));
            EXPECT_EQ(parameterRequests(peer), before);
        }
    }
    // The filter is a local object, so it is taken off the application before it goes out of
    // scope; the drawing choices are restored after that.
    QCoreApplication::instance()->removeEventFilter(&filter);
    setVideoRenderingBackend(savedBackend);
    setFisheyeRenderer(savedFisheye);
}

// In a user session a Yes uploads the configuration instead of saving the
// preferences; the database keeps its preferences as they were.
TEST_F(DevicesTrustTest, InAUserSessionYesUploadsTheConfigurationInsteadOfSaving)
{
    TvTest::UserSessionPeer server;
    ASSERT_TRUE(server.start());
    // Declared after the server, so the session scope ends first, while the server it was given
    // still exists.
    const ConfigTest::SessionScope session(server.port);

    ASSERT_TRUE(serveParameters(plain, "basic"));
    {
        TvTest::ModalBoxFixture boxes;
        boxes.answerNextWith(QMessageBox::Yes);
        wizardDownload(plain, QStringLiteral("Entrance"));
        EXPECT_EQ(messageBoxes(boxes).size(), 1) << titles(messageBoxes(boxes)).join('|').toStdString();
    }
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageStreamType);
    // The Yes takes effect in the running program as it does outside a session: both the policy
    // and the live preferences hold the allowance.
    EXPECT_EQ(entryOf(plain), QByteArray("basic"));
    EXPECT_EQ(preferencesEntryOf(plain), QByteArray("basic"));
    // Exactly one request to the create path: the Yes led to one upload, and the repeated download
    // did not start another.
    EXPECT_EQ(server.requestsTo(UserSessionServiceController::CreatePath).size(), 1)
        << server.paths().join(QLatin1Char(' ')).toStdString();
    // The callback installed in SetUp() was not called, so this path wrote no preferences to the
    // database.
    EXPECT_EQ(saves, 0);
}

// Fault: a refused upload of the trusted entry was only logged, and the
// question came back at the next login without a word. The refusal is named;
// the entry holds for now and the step goes on.
TEST_F(DevicesTrustTest, InAUserSessionARefusedUploadOfTheTrustedEntryIsNamed)
{
    TvTest::UserSessionPeer server;
    ASSERT_TRUE(server.start());
    const ConfigTest::SessionScope session(server.port);
    // Makes the server answer the finalize request of the upload with HTTP status 500, so the
    // upload is refused at that point.
    ASSERT_TRUE(server.script(UserSessionServiceController::FinalizePath, 500));

    ASSERT_TRUE(serveParameters(plain, "basic"));
    TvTest::ModalBoxFixture boxes;
    boxes.answerNextWith(QMessageBox::Yes);
    wizardDownload(plain, QStringLiteral("Entrance"));
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    // Two boxes, the question and then the refusal. A third one would mean that the download had
    // failed as well.
    ASSERT_EQ(shown.size(), 2) << titles(shown).join('|').toStdString();
    EXPECT_EQ(shown.first().title, QStringLiteral("Trust this device?"));
    EXPECT_EQ(shown.last().text, ConfigTest::kUploadRefused);
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageStreamType);
    // The policy keeps the allowance although the upload failed, which is what lets the wizard
    // reach the stream-type page.
    EXPECT_EQ(entryOf(plain), QByteArray("basic"));
    // A single finalize request shows that the refused upload was not tried again; the counter
    // below shows that it did not fall back to a local save either.
    EXPECT_EQ(server.requestsTo(UserSessionServiceController::FinalizePath).size(), 1)
        << server.paths().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(saves, 0);
}

} // namespace
