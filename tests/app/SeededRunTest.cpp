// Runs over a configuration written through the database layer, and the
// registrations a run leaves in force.

#include "StartupFixture.h"

#include "ConfigTestFixtures.h"
#include "RoundTripFixture.h"

#include "acquisition/ModuleHttpConnector.h"
#include "acquisition/StreamViewFormats.h"
#include "app/controller/ApplicationController.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "app/services/UserSessionServiceController.h"
#include "database/DatabaseApplication.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QUserLoginDialog.h"
#include "gui/main/views/QWindowMain.h"
#include "media/access/LibCURLModule.h"
#include "media/modules/ModulesController.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/WindowGroup.h"
#include "records/RecordingExport.h"
#include "support/Certificates.h"
#include "support/Peer.h"
#include "support/SecretSettings.h"
#include "support/TestSecrets.h"
#include "support/config/ConfigImportSupport.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/SystemInfos.h"
#include "toolkit/system/Url.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ProgramSupport.h"
#include <QImage>
#include <QStandardItemModel>
#include <QStandardPaths>

namespace
{

// Fills the configuration folder through the database layer before a run reads it. Tests wanting
// stored objects call seed() first; the session tests store preferences alone.
class SeededRun : public AppTest::StartupTest
{
protected:
    // The set is released while the base fixture is still up, so the base call stays last.
    void TearDown() override
    {
        fixture.set.release();
        AppTest::StartupTest::TearDown();
    }

    // The fixture's configuration and two exports still to download.
    void seed()
    {
        QDir().mkpath(configuration());
        DatabaseApplication application;
        application.setDataDirectory(QDir(configuration()));
        ASSERT_TRUE(application.init());
        {
            // The inner block ends the instance, and with it the controller, before
            // application.dispose() is called. The run can then open the same folder afresh.
            DatabaseInstance instance(QStringLiteral("test_seed"));
            DatabaseController *controller = instance.getLocalController();
            ASSERT_TRUE(controller->open());
            // The run listens on this test's free port, as the fixture seeded it.
            fixture.set.preferences->setServicePort(servicePort);
            // Takes the preferences along with the objects, so the port has to be set in them
            // before this call.
            ASSERT_TRUE(TvTest::importIntoDatabase(*controller, fixture.set));
            for (int i = 0; i < 2; ++i) {
                QSharedPointer<RecordingExport> recordingExport = RecordingExport::create();
                recordingExport->setLabel(QStringLiteral("export %1").arg(i));
                // The waiting status is what makes a run post a download task. Two such exports
                // give the count of 2 expected by the first test.
                recordingExport->setDownloadStatus(RecordingExport::DownloadWaiting);
                recordingExport->setDevice(fixture.server);
                ASSERT_TRUE(controller->saveRecordingExport(recordingExport));
            }
            controller->close();
        }
        application.dispose();
    }

    // The fixture's devices need the factory when they are made.
    CfgTest::DeviceFactoryScope factory;
    CfgTest::RoundTripFixture fixture;
};

TEST_F(SeededRun, MediaListHoldsMyComputerAndOneSortedRowPerObjectAndEachWaitingExportIsPosted)
{
    seed();
    // Five kinds of object, one row each. Two devices, two mosaics and one of each other kind
    // would make 7 objects and, with "My Computer", 8 rows.
    const int objects = int(fixture.set.devices->size() + fixture.set.mosaics->size() + fixture.set.cycles->size() +
                            fixture.set.windowGroups->size() + fixture.set.mapImages->size());
    QStringList rows;
    // The texts are copied out during the run, because the model belongs to the run and the checks
    // come after it.
    EXPECT_TRUE(run([&](ApplicationRunView &view) {
        QStandardItemModel *media = view.models->getMediaModel();
        for (int row = 0; row < media->rowCount(); ++row)
            rows << media->item(row)->text();
    }));
    // Without a main loop the callback gathered no rows, and the checks below would only repeat
    // that failure.
    ASSERT_TRUE(mainLoopRan);
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_TRUE(rows.contains(QStringLiteral("My Computer")));
    EXPECT_EQ(rows.size(), 1 + objects) << rows.join(QLatin1Char('|')).toStdString();
    // Sorted as the media items order themselves: "My Computer" first, then by kind and text.
    EXPECT_EQ(rows.first(), QStringLiteral("My Computer"));
    // Compares positions and not fixed row numbers, so devices added to the fixture do not disturb
    // it. It relies on the fixture naming its first two mosaics in sorted order.
    EXPECT_LT(rows.indexOf(fixture.set.mosaics->at(0)->getName()), rows.indexOf(fixture.set.mosaics->at(1)->getName()));
    // One download task per waiting export; an event met during a transfer is
    // received again behind it, so the events themselves may number more.
    const QStringList lines = logLines();
    // Only the start of the line is compared, so whatever follows it may differ from one export to
    // the other.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const QString &line) {
                                return line.startsWith(QStringLiteral("[Task] Performing recording download task"));
                            }),
              2);
}

// What is registered can be asked for only while the run lasts, so the callback copies plain
// values and the checks follow after it.
TEST_F(SeededRun, RegistrationsOfARunAreInForce)
{
    // As main does once, before the first run.
    ApplicationController::installProviders();
    // The providers are static state shared by the tests of this process. A destructor clears them
    // on each way out, also when the ASSERT below returns early.
    struct Restore {
        ~Restore() { StreamViewFormats::setProviders({}, {}); }
    } restore;
    // The starting values are the failing ones: if the callback does not run, false, empty and 0
    // do not satisfy the checks.
    bool connector = false;
    QString cookies;
    bool processor = false;
    QString videoText;
    QString expectedVideo;
    int deviceClasses = 0;
    bool curlModule = false;
    EXPECT_TRUE(run([&](ApplicationRunView &) {
        // Equality alone would also hold if both pointers were null, hence the second condition.
        connector = TkCore::IHttpConnector::defaultConnector() == ModuleHttpConnector::instance() &&
                    ModuleHttpConnector::instance() != nullptr;
        // The connector hands each request this folder for its cookie files.
        cookies = getHttpCacheDirectory().absolutePath();
        const QSharedPointer<IAccessModule> http = ModulesController::instance()->findAccessModule(
            TkCore::Url::fromString(TkCore::String("http://127.0.0.1/")));
        // The cast gives null for a missing module as well as for one of another class, so the
        // flag stays false in both cases.
        curlModule = dynamic_cast<LibCURLModule *>(http.data()) != nullptr;
        processor = TkSystemInfo::SystemInfos::instance()->hasCpuFeatures(TkSystemInfo::CpuFeatureSse2);
        videoText = QString::fromUtf8(StreamViewFormats::supportedVideoFormatsText().c_str());
        // Asked directly from the controller, while videoText comes through StreamViewFormats.
        // Equal texts show that the provider is installed; the check for an empty text rules out
        // two empty ones.
        expectedVideo = QString::fromUtf8(ApplicationController::getAllowedVideoMimeTypesText().c_str());
        deviceClasses = TkDevice::DeviceClassRegistry::count();
    }));
    ASSERT_TRUE(mainLoopRan);
    EXPECT_TRUE(connector);
    // Both sides go through QDir, so a different spelling of the same path does not matter.
    EXPECT_EQ(QDir(cookies).absolutePath(), QDir(configuration() + "/cache/http").absolutePath());
#if defined(__x86_64__)
    // SSE2 belongs to the x86-64 base instruction set, so it can be demanded there; other
    // processors leave this check out.
    EXPECT_TRUE(processor);
#endif
    EXPECT_FALSE(videoText.isEmpty());
    EXPECT_EQ(videoText, expectedVideo);
    EXPECT_TRUE(videoText.contains(QStringLiteral("video/MJPEG;"))) << videoText.toStdString();
    EXPECT_GT(deviceClasses, 0);
    EXPECT_TRUE(curlModule);
    EXPECT_EQ(SecretSettings::fileName(), configuration() + QStringLiteral("/secrets.ini"));
}

// A full login against a local peer: the server starts first, its port goes into the preferences,
// and the run shows the login dialog, which is answered from here. The uuid given to the server
// has to come back in the client and in the overview folder's path.
TEST_F(SeededRun, UserConnectionAgainstTheSessionServerOpensTheUsersSession)
{
    const char *uuid = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    TvTest::PeerProcess server;
    ASSERT_TRUE(server.start({"python3", TvTest::sourceDir() + "/tests/peers/user_session_peer.py", "--user",
                              "operator", "--password", TvTest::Secrets::DevicePassword, "--uuid", uuid}));
    // The port is known only once the peer is up, so the preferences cannot be stored earlier.
    const int port = server.waitForPort();
    ASSERT_GT(port, 0);
    seedPreferences([port](Preferences &p) {
        p.setUserSessionActivated(true);
        p.setUserSessionServerProtocol(IAccessProtocol::Http);
        p.setUserSessionServerHost(QStringLiteral("127.0.0.1"));
        p.setUserSessionServerPort(port);
    });
    // As main does once: the session client installs the configuration through the controller.
    ApplicationController::installProviders();
    // Set before run(), because the dialog opens inside it and has to find its answer waiting.
    boxes->answerNextWith([](QWidget *box) {
        auto *dialog = qobject_cast<QUserLoginDialog *>(box);
        // Ends the answer if another kind of box came up, before the pointer is used.
        ASSERT_NE(dialog, nullptr);
        dialog->getLoginLineEdit()->setText(QStringLiteral("operator"));
        dialog->getPasswordLineEdit()->setText(QString::fromLatin1(TvTest::Secrets::DevicePassword));
        dialog->getConnectionButton()->click();
    });
    bool windowSession = false;
    QString clientUuid;
    QString overview;
    QStringList media;
    EXPECT_TRUE(run([&](ApplicationRunView &view) {
        windowSession = view.window->isUserSessionMode();
        // Without a client the uuid stays empty and the comparison after the run fails, with no
        // null pointer followed.
        if (const QSharedPointer<UserSessionServiceController> client = getUserSessionServiceController())
            clientUuid = client->getUuid();
        overview = getOverviewDirectory().absolutePath();
        QStandardItemModel *model = view.models->getMediaModel();
        for (int row = 0; row < model->rowCount(); ++row)
            media << model->item(row)->text();
    }));
    // Prints the texts of the boxes met, as a failed login keeps the main loop from running and
    // its reason is shown there.
    ASSERT_TRUE(mainLoopRan) << boxes->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(windowSession);
    EXPECT_EQ(clientUuid, QString::fromLatin1(uuid));
    EXPECT_TRUE(overview.contains(QString::fromLatin1(uuid))) << overview.toStdString();
    // The whole list is compared: the session's media consist of "My Computer" and nothing else.
    EXPECT_EQ(media, QStringList{QStringLiteral("My Computer")});
    // The controller and the providers are global and outlive the run, so they are cleared for the
    // next test.
    setUserSessionServiceController({});
    StreamViewFormats::setProviders({}, {});
}

// One login attempt: the first two flags shape the server, the next two what the preferences hold,
// and opens tells whether the main loop is expected to run.
struct PolicyLoginCase {
    const char *name;
    bool https;
    bool basicOnly;
    // Stored in the preferences before the run.
    bool pinStored;
    // Permission to send Basic credentials over plain HTTP to this host and port.
    bool basicAllowed;
    bool opens;
};

// The rows come in pairs that differ in one stored preference, so the outcome can be put down to
// it: the accepted key for HTTPS, the Basic allowance for HTTP.
TEST_F(SeededRun, AcceptedKeysAndBasicAllowancesOfThePreferencesReachTheSessionClient)
{
    const PolicyLoginCase cases[] = {
        {"self-signed server with its key accepted", true, false, true, false, true},
        {"self-signed server without an accepted key", true, false, false, false, false},
        {"Basic-only server over plain HTTP, allowed", false, true, false, true, true},
        {"Basic-only server over plain HTTP, not allowed", false, true, false, false, false},
    };
    ApplicationController::installProviders();
    const std::string certificates = temp.path() + "/certificates";
    QDir().mkpath(QString::fromStdString(certificates));
    // Made once and used by both HTTPS rows. The accepted key is derived from the same
    // certificate, so it fits the server of the first row.
    ASSERT_TRUE(TvTest::makeSelfSignedCertificate(certificates, "session"));
    const std::string pin = TvTest::publicKeyPin(certificates + "/session.pem");
    ASSERT_FALSE(pin.empty());
    for (const PolicyLoginCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from an empty home. Otherwise the key stored by the first row could
        // still be there for the second, which has to be refused for lack of it.
        QDir(home()).removeRecursively();
        QDir().mkpath(home());
        std::vector<std::string> argv{"python3",    TvTest::sourceDir() + "/tests/peers/user_session_peer.py",
                                      "--user",     "operator",
                                      "--password", TvTest::Secrets::DevicePassword,
                                      "--uuid",     "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0"};
        // With a certificate and key on its command line the peer speaks HTTPS, matching the
        // protocol put into the preferences below.
        if (c.https)
            argv.insert(argv.end(), {"--cert", certificates + "/session.pem", "--key", certificates + "/session.key"});
        if (c.basicOnly)
            argv.push_back("--basic-only");
        // Lives for one pass of the loop, so each row has a server and a port of its own.
        TvTest::PeerProcess server;
        ASSERT_TRUE(server.start(argv));
        const int port = server.waitForPort();
        ASSERT_GT(port, 0);
        seedPreferences([&](Preferences &p) {
            p.setUserSessionActivated(true);
            p.setUserSessionServerProtocol(c.https ? IAccessProtocol::Https : IAccessProtocol::Http);
            p.setUserSessionServerHost(QStringLiteral("127.0.0.1"));
            p.setUserSessionServerPort(port);
            // The key is filed under host and port, so both must equal the server's address set
            // above. "sha256//" in front of the hash is the form curl uses for pinned public keys.
            if (c.pinStored)
                p.setSecurityPin(QStringLiteral("127.0.0.1"), port,
                                 QStringLiteral("sha256//") + QString::fromStdString(pin));
            if (c.basicAllowed)
                p.setBasicOverHttpAllowed(QStringLiteral("127.0.0.1"), port, true);
        });
        // Drops what the previous row left behind, and comes before the new answer is set.
        boxes->clear();
        QString refusal;
        // Plays the operator for both outcomes. In an accepted row the dialog has closed after the
        // click and nothing more is done. In a refused one, such as the second, it is still
        // visible: its message is kept in refusal and the exit button ends the login, without
        // which the run would go on waiting.
        boxes->answerNextWith([&refusal](QWidget *box) {
            auto *dialog = qobject_cast<QUserLoginDialog *>(box);
            ASSERT_NE(dialog, nullptr);
            dialog->getLoginLineEdit()->setText(QStringLiteral("operator"));
            dialog->getPasswordLineEdit()->setText(QString::fromLatin1(TvTest::Secrets::DevicePassword));
            dialog->getConnectionButton()->click();
            // Refused: the dialog stays open with its message; the operator leaves.
            if (dialog->isVisible()) {
                refusal = dialog->getMessageLabel()->text();
                dialog->getExitButton()->click();
            }
        });
        // Expected true for refused rows too: leaving at the login is an orderly end. Whether the
        // session opened is told by mainLoopRan alone.
        EXPECT_TRUE(run());
        EXPECT_EQ(mainLoopRan, c.opens) << refusal.toStdString();
        if (!c.opens) {
            // A refusal must come with a message in the dialog, not just a window that stays open.
            EXPECT_FALSE(refusal.isEmpty());
        }
        // The session client and the active flag are global. Both are reset so that the next row
        // begins logged out.
        setUserSessionServiceController({});
        setUserSessionActive(false);
    }
    StreamViewFormats::setProviders({}, {});
}

// Uses the real program as a separate process, unlike the tests above that run in this one. Its
// model cannot be reached from here, so the count comes from the program's output and the rest
// from the screen.
TEST_F(SeededRun, OnAVirtualDisplayTheMediaListShowsTheObjects)
{
    AppTest::VirtualDisplay x;
    ASSERT_FALSE(x.display.isEmpty()) << x.why;
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty()) << "xwininfo missing";
    // Must be finished before the process starts, since the program reads the same database.
    seed();
    const QProcessEnvironment environment = programEnvironment(x.display);
    AppTest::ProgramProcess viewer(QStringLiteral(TV_VIEWER_PROGRAM), environment);
    ASSERT_TRUE(viewer.waitForLine(QStringLiteral("[Main] Starting the main loop"))) << viewer.output.toStdString();
    EXPECT_TRUE(AppTest::waitForWindow(x, QStringLiteral("\"Talvenor - Talvenor Viewer - v4.4.1\"")));
    const int objects = int(fixture.set.devices->size() + fixture.set.mosaics->size() + fixture.set.cycles->size() +
                            fixture.set.windowGroups->size() + fixture.set.mapImages->size());
    // Looked up without waiting, so it depends on the main loop line having been awaited above.
    // With 7 stored objects the line has to say 8.
    EXPECT_TRUE(viewer.output.contains(QStringLiteral("[Main] Number of stream media is %1").arg(1 + objects)));
    // A window can be listed before it is drawn; the pause gives it time to paint.
    QThread::msleep(500);
    const QString artefacts = AppTest::artefactFolder();
    QDir().mkpath(artefacts);
    const QString shot = artefacts + QStringLiteral("/seeded-run.png");
    // With an old picture out of the way, a failed import leaves no file, the image is null and
    // the check below fails.
    QFile::remove(shot);
    x.run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot});
    EXPECT_FALSE(QImage(shot).isNull());
    EXPECT_EQ(viewer.terminate(), 0);
}

} // namespace
