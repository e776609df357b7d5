// Site-directory services on the devices page, against the fake directory and
// fake recording servers: the service form, the connection test, the import
// step's checks, the lists it builds, the check of each entry, "Create" of a
// new service and "Save" of a stored one (re-import), in the local database
// and in a user session.
#include "DevicesServicesFixture.h"
#include "SessionScope.h"

#include "app/controller/ApplicationController.h"
#include "app/services/UserSessionServiceController.h"
#include "database/DatabaseManager.h"
#include "devices/axis/AxisIONetworkModule.h"
#include "support/QtMessageCapture.h"
#include "support/app/UserSessionPeer.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>

#include <optional>

namespace
{

using ConfigTest::DevicesServicesTest;
using ConfigTest::Site;
using ConfigTest::siteList;

// ---------------------------------------------------------------- the import step

struct StepCase {
    const char *name;
    QString host;
    QString port; // "" for the directory's port
    int signIn;
    int listing;
    std::string sites; // "" for the two servers
    bool replace;
    QString newUser;
    QString message;
    bool reachesDirectory;
};

TEST_F(DevicesServicesTest, TheImportStepStopsAtTheFirstFailedCheckWithItsMessage)
{
    const std::string broken = "<list><list-item><label>x</list>";
    const StepCase cases[] = {
        {"empty host", QString(), QString(), 200, 200, "", false, QString(),
         QStringLiteral("The field http IP address is mandatory."), false},
        {"port 0", QStringLiteral("127.0.0.1"), QStringLiteral("0"), 200, 200, "", false, QString(),
         QStringLiteral("The field http port must be a number between 1 and 65535."), false},
        {"port as text", QStringLiteral("127.0.0.1"), QStringLiteral("http"), 200, 200, "", false, QString(),
         QStringLiteral("The field http port must be a number between 1 and 65535."), false},
        // 65536 would be port 0 of the client: the password would go to the default port.
        {"port 65536", QStringLiteral("127.0.0.1"), QStringLiteral("65536"), 200, 200, "", false, QString(),
         QStringLiteral("The field http port must be a number between 1 and 65535."), false},
        {"sign-in refused", QStringLiteral("127.0.0.1"), QString(), 401, 200, "", false, QString(),
         QStringLiteral("Unable to connect to service (Return code: 401)"), true},
        {"host of spaces", QStringLiteral("   "), QString(), 200, 200, "", false, QString(),
         QStringLiteral("Unable to connect to service (Return code: -1)"), false},
        {"list not loaded", QStringLiteral("127.0.0.1"), QString(), 200, 500, "", false, QString(),
         QStringLiteral("Error to retrieve servers list (Return code: 500)"), true},
        {"list not readable", QStringLiteral("127.0.0.1"), QString(), 200, 200, broken, false, QString(),
         QStringLiteral("Error to retrieve servers list (Return code: 200)"), true},
        {"empty list", QStringLiteral("127.0.0.1"), QString(), 200, 200, "<list></list>", false, QString(),
         QStringLiteral("no server has been retrieved"), true},
        {"replacement without a user", QStringLiteral("127.0.0.1"), QString(), 200, 200, "", true, QString(),
         QStringLiteral("The new credentials cannot be empty for all replacement"), true},
    };
    TvTest::ModalBoxFixture boxes;
    chooseImport(false);
    ASSERT_EQ(page()->currentPage(), QConfigDevices::PageService);
    for (const StepCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string sites = c.sites.empty() ? siteList({site(1, "Shop", 0), site(2, "Depot", 1)}) : c.sites;
        serveDirectory(sites, c.signIn, c.listing);
        fillService(c.host, c.port.isEmpty() ? directoryPort() : c.port);
        child<QCheckBox>("replaceCredentialsCheck")->setChecked(c.replace);
        page()->setImportedDeviceUser(c.newUser);
        boxes.clear();
        page()->nextButton()->click();
        const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first().text, c.message);
        EXPECT_EQ(page()->currentPage(), QConfigDevices::PageService);
        EXPECT_EQ(!directory->log().empty(), c.reachesDirectory);
    }
    // The same page with the checks met goes on to the list.
    serveDirectory(siteList({site(1, "Shop", 0), site(2, "Depot", 1)}));
    fillService(QStringLiteral("127.0.0.1"), directoryPort());
    child<QCheckBox>("replaceCredentialsCheck")->setChecked(false);
    boxes.clear();
    page()->nextButton()->click();
    EXPECT_TRUE(messageBoxes(boxes).isEmpty());
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageImportedServer);
    EXPECT_EQ(importedEntries().size(), 2);
}

// The client's calls run in the GUI thread: a directory that never answers
// is given up after the connector's time-out, with the code of no answer.
TEST_F(DevicesServicesTest, AStalledDirectoryIsGivenUpAfterTheConnectorsTimeOut)
{
    // The request's own time-out, made short by a connector in front of the program's.
    struct ShortTimeouts : TkCore::IHttpConnector {
        TkCore::IHttpConnector *next = nullptr;
        int perform(TkCore::HttpRequest *request, TkCore::HttpResponse *response) override
        {
            request->setTimeout(300);
            return next->perform(request, response);
        }
    } connector;
    connector.next = TkCore::IHttpConnector::defaultConnector();
    TkCore::IHttpConnector::setDefaultConnector(&connector);
    serveDirectory(siteList({site(1, "Shop", 0)}));
    ASSERT_TRUE(directory->setLatency(20000));
    TvTest::ModalBoxFixture boxes;
    chooseImport(false);
    fillService(QStringLiteral("127.0.0.1"), directoryPort());
    QElapsedTimer elapsed;
    elapsed.start();
    page()->nextButton()->click();
    EXPECT_LT(elapsed.elapsed(), 15000);
    TkCore::IHttpConnector::setDefaultConnector(connector.next);
    ASSERT_TRUE(directory->setLatency(0));
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, QStringLiteral("Unable to connect to service (Return code: -1)"));
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageService);
}

// The directory's protocol puts the password in the sign-in's query over plain
// HTTP: the operator is asked before anything is sent to it, No sends nothing,
// Yes is kept for its host:port and the import step asks no more.
TEST_F(DevicesServicesTest, TheDirectoryPasswordIsAskedForBeforeAnythingReachesTheDirectory)
{
    TkNetwork::HttpSecurityPolicy::instance().clear();
    serveDirectory(siteList({site(1, "Shop", 0)}));
    TvTest::ModalBoxFixture boxes;
    chooseImport(false);
    fillService(QStringLiteral("127.0.0.1"), directoryPort());

    boxes.answerNextWith(QMessageBox::No);
    page()->serviceConnectionTestButton()->click();
    boxes.waitForBoxes(2, 20000);
    QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(0).title, QStringLiteral("Trust this device?"));
    EXPECT_TRUE(shown.at(0).text.contains(QStringLiteral("127.0.0.1:") + directoryPort()));
    EXPECT_EQ(shown.at(1).text, QStringLiteral("Unable to connect to service (Return code: -1)"));
    EXPECT_TRUE(directory->log().empty()) << "nothing reached the directory";

    boxes.clear();
    boxes.answerNextWith(QMessageBox::Yes);
    page()->serviceConnectionTestButton()->click();
    boxes.waitForBoxes(2, 20000);
    shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(0).title, QStringLiteral("Trust this device?"));
    EXPECT_EQ(shown.at(1).title, QStringLiteral("Connection successful!"));
    EXPECT_EQ(directory->requestsTo(HarnelServiceController::AuthenticatePath).size(), 1u);

    // Allowed now: the import step asks nothing.
    boxes.clear();
    page()->nextButton()->click();
    EXPECT_TRUE(messageBoxes(boxes).isEmpty());
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageImportedServer);

    // Refused by the operator: the step's own message, the page kept, nothing sent.
    TkNetwork::HttpSecurityPolicy::instance().clear();
    ASSERT_TRUE(directory->reset());
    page()->previousButton()->click();
    ASSERT_EQ(page()->currentPage(), QConfigDevices::PageService);
    boxes.clear();
    boxes.answerNextWith(QMessageBox::No);
    page()->nextButton()->click();
    shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(0).title, QStringLiteral("Trust this device?"));
    EXPECT_EQ(shown.at(1).text, QStringLiteral("Unable to connect to service (Return code: -1)"));
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageService);
    EXPECT_TRUE(directory->log().empty());
}

// ---------------------------------------------------------------- lists for a new service

TEST_F(DevicesServicesTest, ANewImportGivesCredentialsAndPortsAsTheImportSettingsSay)
{
    struct Case {
        const char *name;
        bool replace;
        QString newUser;
        QString newPassword;
        QStringList entries;
    };
    const QString port0 = QString::number(servers[0]->port());
    const QString port1 = QString::number(servers[1]->port());
    const Case cases[] = {
        {"replacement with a user and no password: every password empty",
         true,
         QStringLiteral("installer"),
         QString(),
         {"Shop|127.0.0.1|" + port0 + "|installer|", "Bare|127.0.0.1|80|installer|"}},
        {"without replacement only a server without credentials takes the new ones",
         false,
         QStringLiteral("installer"),
         QStringLiteral("s3cret"),
         {"Shop|127.0.0.1|" + port0 + "|admin|" + QString::fromUtf8(TvTest::Secrets::DevicePassword),
          "Bare|127.0.0.1|80|installer|s3cret"}},
        {"nothing to give: as retrieved",
         false,
         QString(),
         QString(),
         {"Shop|127.0.0.1|" + port0 + "|admin|" + QString::fromUtf8(TvTest::Secrets::DevicePassword),
          "Bare|127.0.0.1|80||"}},
    };
    Site bare = site(2, "Bare", 1, nullptr, nullptr);
    bare.port = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        serveDirectory(siteList({site(1, "Shop", 0), bare}));
        TvTest::ModalBoxFixture boxes;
        chooseImport(false);
        fillService(QStringLiteral("127.0.0.1"), directoryPort());
        child<QCheckBox>("replaceCredentialsCheck")->setChecked(c.replace);
        page()->setImportedDeviceUser(c.newUser);
        page()->setImportedDevicePassword(c.newPassword);
        page()->nextButton()->click();
        ASSERT_TRUE(messageBoxes(boxes).isEmpty());
        ASSERT_EQ(page()->currentPage(), QConfigDevices::PageImportedServer);
        QStringList entries;
        for (const QSharedPointer<NamedDevice> &device : importedEntries())
            entries << entryText(device);
        EXPECT_EQ(entries, c.entries);
        // The first entry is current and shown.
        EXPECT_EQ(page()->importedDevicesView()->currentIndex().row(), 0);
        EXPECT_EQ(page()->serverName(), QStringLiteral("Shop"));
    }
}

// ---------------------------------------------------------------- the check of each entry

TEST_F(DevicesServicesTest, CreateRefusesAnInvalidEntryBeforeAnyWrite)
{
    struct Case {
        const char *name;
        std::function<void(const QSharedPointer<NamedDevice> &)> spoil;
        QString message;
    };
    const Case cases[] = {
        {"name of 101 characters", [](const QSharedPointer<NamedDevice> &d) { d->setName(QString(101, 'n')); },
         QStringLiteral("The field name is too long.")},
        {"category 0", [](const QSharedPointer<NamedDevice> &d) { d->setCategory(0); },
         QStringLiteral("The field category is mandatory.")},
        {"no driver", [](const QSharedPointer<NamedDevice> &d) { d->setDevice({}); },
         QStringLiteral("The device product type cannot be used.")},
        {"no host", [](const QSharedPointer<NamedDevice> &d) { d->getDevice()->setAccessHostname(TkCore::String("")); },
         QStringLiteral("The field IP address is mandatory.")},
        {"protocol 0", [](const QSharedPointer<NamedDevice> &d) { d->getDevice()->setAccessProtocol(0); },
         QStringLiteral("The field protocol is mandatory.")},
        {"port 0", [](const QSharedPointer<NamedDevice> &d) { d->getDevice()->setAccessPort(0); },
         QStringLiteral("The field port must be a number between 1 and 65535.")},
        {"port 65536", [](const QSharedPointer<NamedDevice> &d) { d->getDevice()->setAccessPort(65536); },
         QStringLiteral("The field port must be a number between 1 and 65535.")},
    };
    serveDirectory(siteList({site(1, "Shop", 0), site(2, "Depot", 1)}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TvTest::ModalBoxFixture boxes;
        importNew();
        // The second entry is spoiled: the first valid one is not stored either.
        c.spoil(importedEntries().at(1));
        boxes.clear();
        page()->createButton()->click();
        const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first().text, c.message);
        TvTest::SqliteFile check(databasePath());
        EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM service")), QStringLiteral("0"));
        EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM device")), QStringLiteral("0"));
        EXPECT_EQ(models.getServiceInfosModel()->rowCount(), 0);
        EXPECT_EQ(page()->currentPage(), QConfigDevices::PageImportedServer);
    }
}

TEST_F(DevicesServicesTest, AnEntryWhoseDriverHasNoAccessSettingsPasses)
{
    // An IO module's driver has no access settings: no host, protocol or port is asked of it.
    QSharedPointer<TkDevice::Device> module(new TkDevice::AxisIONetworkModule());
    ASSERT_FALSE(module->hasAccessSettings());
    module->setAccessProtocol(0);
    module->setAccessPort(0);
    serveDirectory(siteList({site(1, "Shop", 0)}));
    TvTest::ModalBoxFixture boxes;
    importNew();
    const QSharedPointer<NamedDevice> entry = importedEntries().first();
    entry->setDevice(module);
    page()->createButton()->click();
    EXPECT_TRUE(messageBoxes(boxes).isEmpty());
    TvTest::SqliteFile check(databasePath());
    EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM device")), QStringLiteral("1"));
}

// ---------------------------------------------------------------- Create

TEST_F(DevicesServicesTest, CreateStoresTheServiceAndEveryServerWithItsStreams)
{
    serveDirectory(siteList({site(11, "Shop", 0), site(12, "Depot", 1)}));
    TvTest::ModalBoxFixture boxes;
    importNew();
    page()->createButton()->click();
    EXPECT_TRUE(messageBoxes(boxes).isEmpty());

    TvTest::SqliteFile check(databasePath());
    EXPECT_EQ(check.rows(QStringLiteral("SELECT id, category_id, hostname, hostport, authuser FROM service")),
              QStringList({"1|1|127.0.0.1|" + directoryPort() + "|operator"}));
    EXPECT_EQ(check.rows(QStringLiteral("SELECT name, category_id, access_port, access_username, service_id, "
                                        "service_remote_id FROM device ORDER BY id")),
              QStringList({"Shop|1|" + QString::number(servers[0]->port()) + "|admin|1|11",
                           "Depot|1|" + QString::number(servers[1]->port()) + "|admin|1|12"}));
    // Each server's information was loaded: its properties and its imported streams.
    EXPECT_EQ(check.rows(QStringLiteral("SELECT d.name, s.name FROM device_stream s JOIN device d ON "
                                        "d.id = s.device_id ORDER BY s.id")),
              QStringList({"Shop|Gate", "Shop|Hall", "Shop|Mic", "Depot|Dock"}));
    EXPECT_NE(check.text(QStringLiteral("SELECT COUNT(*) FROM device_properties")), QStringLiteral("0"));
    EXPECT_EQ(servers[0]->requestsTo("/service/properties").size(), 1u);
    EXPECT_EQ(servers[1]->requestsTo("/service/properties").size(), 1u);

    // Memory: the program-wide lists, the service's devices, the rows.
    ASSERT_TRUE(getServiceInfosList());
    ASSERT_EQ(getServiceInfosList()->size(), 1);
    const QSharedPointer<ServiceInfos> service = getServiceInfosList()->first();
    EXPECT_EQ(service->getId(), 1u);
    EXPECT_EQ(service->getDevices()->size(), 2);
    EXPECT_EQ(getNamedDeviceList()->size(), 2);
    EXPECT_EQ(liveDevice(QStringLiteral("Shop"))->getStreams()->size(), 3);
    ASSERT_EQ(models.getServiceInfosModel()->rowCount(), 1);
    auto *row = dynamic_cast<QServiceInfosItem *>(models.getServiceInfosModel()->item(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getServiceInfos(), service);
    EXPECT_EQ(models.getMediaModel()->rowCount(), 2);
    EXPECT_EQ(progressWatch.values, QList<int>({5, 10, 55, 100}));

    // Back on the choice page, the first import choice checked, the tree hidden.
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageAddDevice);
    EXPECT_TRUE(child<QRadioButton>("importDevicesRadio")->isChecked());
    EXPECT_TRUE(page()->importedServicesView()->isHidden());
    EXPECT_TRUE(page()->removeServiceButton()->isHidden());
    EXPECT_FALSE(child<QRadioButton>("updateImportedDevicesRadio")->isHidden());
}

TEST_F(DevicesServicesTest, LoadingMessagesAreShownTogetherAfterEveryServerIsStored)
{
    ASSERT_TRUE(servers[1]->reset());
    ASSERT_TRUE(servers[1]->answer("/service/features", 500));
    ASSERT_TRUE(servers[2]->reset());
    ASSERT_TRUE(servers[2]->answer("/service/features", 500));
    serveDirectory(siteList({site(1, "Depot", 1), site(2, "Shop", 0), site(3, "Yard", 2)}));
    TvTest::ModalBoxFixture boxes;
    importNew();
    page()->createButton()->click();
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text.count(QLatin1Char('\n')), 1) << shown.first().text.toStdString();
    EXPECT_EQ(shown.first().textFormat, int(Qt::PlainText)) << "the servers' texts are never read as markup";
    TvTest::SqliteFile check(databasePath());
    EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM device")), QStringLiteral("3"));
    EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM device_stream")), QStringLiteral("3"));
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageAddDevice);
    EXPECT_EQ(progressWatch.values, QList<int>({5, 10, 40, 70, 100}));
}

TEST_F(DevicesServicesTest, AServerWithoutCredentialsIsStoredWithoutAskingIt)
{
    serveDirectory(siteList({site(1, "Open", 1, nullptr, nullptr)}));
    TvTest::ModalBoxFixture boxes;
    importNew();
    page()->createButton()->click();
    EXPECT_TRUE(messageBoxes(boxes).isEmpty());
    EXPECT_TRUE(servers[1]->requestsTo("/service/properties").empty());
    TvTest::SqliteFile check(databasePath());
    EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM device")), QStringLiteral("1"));
    EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM device_stream")), QStringLiteral("0"));
}

namespace
{

// Fails the next open, begin or commit of the service saves' connection.
struct FailNextServiceStep : DatabaseConnectionHooks {
    enum Step { None, Open, Begin, Commit } step = None;
    bool take(Step at, const QString &connectionName)
    {
        if (step != at || !connectionName.endsWith(QStringLiteral("_config_saveservicedevices")))
            return false;
        step = None;
        return true;
    }
    bool failOpen(const QString &connectionName) override { return take(Open, connectionName); }
    bool failBegin(const QString &connectionName) override { return take(Begin, connectionName); }
    bool failCommit(const QString &connectionName) override { return take(Commit, connectionName); }
};

} // namespace

// A service whose open, begin or commit fails is reported (the Part ended
// some of them as a success) and joins no list; nothing of it stays.
TEST_F(DevicesServicesTest, ACreateWhoseServiceStepFailsIsReportedAndLeavesNothing)
{
    const struct {
        const char *name;
        FailNextServiceStep::Step step;
        QString message;
    } cases[] = {
        {"open", FailNextServiceStep::Open, QStringLiteral("Cannot open the database.")},
        {"begin", FailNextServiceStep::Begin, QStringLiteral("Cannot update database.")},
        {"commit", FailNextServiceStep::Commit, QStringLiteral("Cannot update database.")},
    };
    FailNextServiceStep hooks;
    DatabaseManager *manager = DatabaseInstance::getLocalManager();
    ASSERT_NE(manager, nullptr);
    manager->setConnectionHooks(&hooks);
    serveDirectory(siteList({site(1, "Shop", 0)}));
    TvTest::ModalBoxFixture boxes;
    importNew();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        hooks.step = c.step;
        boxes.clear();
        page()->createButton()->click();
        const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first().text, c.message);
        TvTest::SqliteFile check(databasePath());
        EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM service")), QStringLiteral("0"));
        EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM device")), QStringLiteral("0"));
        EXPECT_TRUE(!getServiceInfosList() || getServiceInfosList()->isEmpty());
        EXPECT_EQ(models.getServiceInfosModel()->rowCount(), 0);
        EXPECT_EQ(models.getMediaModel()->rowCount(), 0);
        EXPECT_EQ(page()->currentPage(), QConfigDevices::PageImportedServer);
    }
    manager->setConnectionHooks(nullptr);
    boxes.clear();
    page()->createButton()->click();
    EXPECT_TRUE(messageBoxes(boxes).isEmpty());
    TvTest::SqliteFile check(databasePath());
    EXPECT_EQ(check.rows(QStringLiteral("SELECT id FROM service")), QStringList({"1"}));
}

TEST_F(DevicesServicesTest, ADeviceRowThatCannotBeWrittenIsReportedAndTheOthersAreStored)
{
    serveDirectory(siteList({site(1, "Shop", 0), site(2, "Depot", 1)}));
    TvTest::ModalBoxFixture boxes;
    importNew();
    {
        TvTest::SqliteFile trigger(databasePath());
        ASSERT_TRUE(trigger.exec(QStringLiteral("CREATE TRIGGER refuse_shop BEFORE INSERT ON device WHEN "
                                                "NEW.name = 'Shop' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    page()->createButton()->click();
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, QStringLiteral("Cannot add device in database."));
    TvTest::SqliteFile check(databasePath());
    EXPECT_EQ(check.rows(QStringLiteral("SELECT name FROM device")), QStringList({"Depot"}));
    EXPECT_FALSE(liveDevice(QStringLiteral("Shop")));
    EXPECT_TRUE(liveDevice(QStringLiteral("Depot")));
    EXPECT_EQ(getServiceInfosList()->first()->getDevices()->size(), 1);
    EXPECT_EQ(importedEntries().first()->getId(), 0u) << "the rolled-back insert leaves no id behind";
}

// ---------------------------------------------------------------- the service form

TEST_F(DevicesServicesTest, TheServiceFormShowsTheSelectedStoredServiceOnlyForAnUpdate)
{
    serveDirectory(siteList({site(1, "Shop", 0)}));
    TvTest::ModalBoxFixture boxes;
    importNew();
    page()->createButton()->click();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty());

    chooseImport(true);
    ASSERT_EQ(page()->currentPage(), QConfigDevices::PageService);
    EXPECT_EQ(page()->serviceHost(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(page()->servicePort(), directory->port());
    EXPECT_EQ(page()->serviceUser(), QString::fromLatin1(ConfigTest::kDirectoryUser));
    EXPECT_EQ(page()->servicePassword(), QString::fromUtf8(TvTest::Secrets::ExportPassword));
    EXPECT_TRUE(page()->importedDeviceUser().isEmpty());
    EXPECT_TRUE(page()->importedDevicePassword().isEmpty());
    EXPECT_FALSE(page()->isReplaceCredentialsChecked());

    page()->previousButton()->click();
    child<QRadioButton>("importDevicesRadio")->click();
    page()->nextButton()->click();
    ASSERT_EQ(page()->currentPage(), QConfigDevices::PageService);
    EXPECT_TRUE(page()->serviceHost().isEmpty());
    EXPECT_TRUE(page()->serviceUser().isEmpty());
    EXPECT_TRUE(page()->servicePassword().isEmpty());
}

TEST_F(DevicesServicesTest, TheConnectionTestShowsItsOutcome)
{
    struct Case {
        const char *name;
        int signIn;
        QString port; // "" for the directory's port
        QString title;
        QString text;
        bool reachesDirectory;
    };
    const Case cases[] = {
        {"signed in", 200, QString(), QStringLiteral("Connection successful!"),
         QStringLiteral("The service connection is working."), true},
        {"refused", 403, QString(), QStringLiteral("Connection error!"),
         QStringLiteral("Unable to connect to service (Return code: 403)"), true},
        {"port 65536 is not sent to the default port", 200, QStringLiteral("65536"),
         QStringLiteral("Connection error!"),
         QStringLiteral("The field http port must be a number between 1 and 65535."), false},
    };
    chooseImport(false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        serveDirectory(siteList({site(1, "Shop", 0)}), c.signIn);
        fillService(QStringLiteral("127.0.0.1"), c.port.isEmpty() ? directoryPort() : c.port);
        TvTest::ModalBoxFixture boxes;
        page()->serviceConnectionTestButton()->click();
        boxes.waitForBoxes(1, 20000);
        const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first().title, c.title);
        EXPECT_EQ(shown.first().text, c.text);
        if (c.title == QStringLiteral("Connection error!"))
            EXPECT_EQ(shown.first().textFormat, int(Qt::PlainText)) << "a directory's text is never read as markup";
        EXPECT_EQ(!directory->requestsTo(HarnelServiceController::AuthenticatePath).empty(), c.reachesDirectory);
    }
}

// ---------------------------------------------------------------- Save: the re-import

class DevicesReimportTest : public DevicesServicesTest
{
protected:
    // A stored service with Shop (server 0) and Depot (server 1).
    void storeFirstImport()
    {
        serveDirectory(siteList({site(11, "Shop", 0), site(12, "Depot", 1)}));
        TvTest::ModalBoxFixture boxes;
        importNew();
        page()->createButton()->click();
        ASSERT_TRUE(messageBoxes(boxes).isEmpty());
        progressWatch.values.clear();
    }
};

TEST_F(DevicesReimportTest, MatchedServersTakeTheStoredIdsAndStoredCredentialsWin)
{
    ASSERT_NO_FATAL_FAILURE(storeFirstImport());
    // Depot matched by host and port under another remote id; Shop by remote id
    // with new credentials; Yard is new and takes the import settings.
    Site depot = site(99, "Depot", 1, nullptr, nullptr);
    Site yard = site(13, "Yard", 2, nullptr, nullptr);
    serveDirectory(siteList({site(11, "Shop renamed", 0, "root", "other"), depot, yard}));
    chooseImport(true);
    page()->setImportedDeviceUser(QStringLiteral("installer"));
    page()->setImportedDevicePassword(QStringLiteral("s3cret"));
    page()->nextButton()->click();
    ASSERT_EQ(page()->currentPage(), QConfigDevices::PageImportedServer);
    QStringList entries;
    for (const QSharedPointer<NamedDevice> &device : importedEntries())
        entries << QString::number(device->getId()) + ' ' + entryText(device);
    EXPECT_EQ(entries, QStringList({"1 Shop renamed|127.0.0.1|" + QString::number(servers[0]->port()) + "|root|other",
                                    "2 Depot|127.0.0.1|" + QString::number(servers[1]->port()) + "||",
                                    "0 Yard|127.0.0.1|" + QString::number(servers[2]->port()) + "|installer|s3cret"}));
}

// A kept server updates the stored object itself: what the directory does not
// give (uuid, position, the driver's properties) stays, memory and database agree.
TEST_F(DevicesReimportTest, SaveUpdatesKeptServersAndAddsAndLoadsNewOnes)
{
    ASSERT_NO_FATAL_FAILURE(storeFirstImport());
    const QSharedPointer<NamedDevice> shop = liveDevice(QStringLiteral("Shop"));
    ASSERT_TRUE(shop);
    // What only the configuration knows of it: its uuid, icon and position.
    shop->setHasPosition(true);
    shop->setUuid(QStringLiteral("6f1c2a9e-0b7d-4e55-9a43-2d1e8c0f7b11"));
    shop->setSubCategory(3);
    const QString uuid = shop->getUuid();
    const size_t propertiesBefore = shop->getDeviceProperties().size();
    ASSERT_GT(propertiesBefore, 0u);
    TvTest::SqliteFile check(databasePath());
    const QString storedProperties =
        check.text(QStringLiteral("SELECT COUNT(*) FROM device_properties WHERE device_id = 1"));
    const QSharedPointer<ServiceInfos> oldService = getServiceInfosList()->first();

    serveDirectory(siteList({site(11, "Shop north", 0, "root", "other"), site(12, "Depot", 1), site(13, "Yard", 2)}));
    TvTest::ModalBoxFixture boxes;
    importAgain();
    page()->setServiceUser(QStringLiteral("operator2"));
    page()->saveButton()->click();
    EXPECT_TRUE(messageBoxes(boxes).isEmpty());

    // Shop: the same object, renamed, with the retrieved credentials and its own properties.
    EXPECT_EQ(liveDevice(QStringLiteral("Shop north")), shop);
    EXPECT_EQ(shop->getUuid(), uuid);
    EXPECT_TRUE(shop->hasPosition());
    EXPECT_EQ(qStringFromTkString(shop->getDevice()->accessUsername()), QStringLiteral("root"));
    EXPECT_EQ(shop->getDeviceProperties().size(), propertiesBefore);
    EXPECT_EQ(shop->getStreams()->size(), 3);
    EXPECT_EQ(check.rows(QStringLiteral("SELECT id, name, access_username, service_id, service_remote_id, "
                                        "device_uuid, sub_category_id FROM device WHERE id = 1")),
              QStringList({"1|Shop north|root|1|11|" + uuid + "|3"}));
    EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM device_properties WHERE device_id = 1")),
              storedProperties);
    // Yard: added and loaded (the Part loaded only servers without credentials).
    EXPECT_EQ(check.rows(QStringLiteral("SELECT id, name, service_id FROM device ORDER BY id")),
              QStringList({"1|Shop north|1", "2|Depot|1", "3|Yard|1"}));
    EXPECT_EQ(check.rows(QStringLiteral("SELECT s.name FROM device_stream s WHERE s.device_id = 3")),
              QStringList({"Yard"}));
    EXPECT_EQ(models.getMediaModel()->rowCount(), 3);
    // The service: its row, its list row and the program-wide list hold the saved one.
    EXPECT_EQ(check.rows(QStringLiteral("SELECT id, authuser FROM service")), QStringList({"1|operator2"}));
    ASSERT_EQ(getServiceInfosList()->size(), 1);
    const QSharedPointer<ServiceInfos> saved = getServiceInfosList()->first();
    EXPECT_NE(saved, oldService);
    EXPECT_EQ(saved->getAuthUser(), QStringLiteral("operator2"));
    EXPECT_EQ(saved->getDevices()->size(), 3);
    EXPECT_EQ(dynamic_cast<QServiceInfosItem *>(models.getServiceInfosModel()->item(0))->getServiceInfos(), saved);
    EXPECT_EQ(progressWatch.values, QList<int>({5, 10, 36, 63, 90, 100}));
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageAddDevice);
}

// A server the directory no longer lists is deleted with its streams through
// the devices page's deletion of a device row.
TEST_F(DevicesReimportTest, AVanishedServerIsDeletedWithItsStreams)
{
    ASSERT_NO_FATAL_FAILURE(storeFirstImport());
    serveDirectory(siteList({site(11, "Shop", 0)}));
    TvTest::ModalBoxFixture boxes;
    importAgain();
    page()->saveButton()->click();
    EXPECT_TRUE(messageBoxes(boxes).isEmpty());
    TvTest::SqliteFile check(databasePath());
    EXPECT_EQ(check.rows(QStringLiteral("SELECT id, name FROM device")), QStringList({"1|Shop"}));
    EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM device_stream WHERE device_id = 2")),
              QStringLiteral("0"));
    EXPECT_FALSE(liveDevice(QStringLiteral("Depot")));
    EXPECT_EQ(models.getMediaModel()->rowCount(), 1);
    EXPECT_EQ(getServiceInfosList()->first()->getDevices()->size(), 1);
}

TEST_F(DevicesReimportTest, AKeptServerWhoseUpdateFailsKeepsItsStoredValues)
{
    ASSERT_NO_FATAL_FAILURE(storeFirstImport());
    const QSharedPointer<NamedDevice> shop = liveDevice(QStringLiteral("Shop"));
    serveDirectory(siteList({site(11, "Shop north", 0), site(12, "Depot", 1)}));
    TvTest::ModalBoxFixture boxes;
    importAgain();
    {
        TvTest::SqliteFile trigger(databasePath());
        ASSERT_TRUE(trigger.exec(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON device WHEN "
                                                "OLD.id = 1 BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    page()->saveButton()->click();
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, QStringLiteral("Cannot update device in database."));
    EXPECT_EQ(shop->getName(), QStringLiteral("Shop"));
    TvTest::SqliteFile check(databasePath());
    EXPECT_EQ(check.text(QStringLiteral("SELECT name FROM device WHERE id = 1")), QStringLiteral("Shop"));
}

TEST_F(DevicesReimportTest, ARetrievedPortZeroIsKeptAndRefusedByTheSave)
{
    ASSERT_NO_FATAL_FAILURE(storeFirstImport());
    Site depot = site(12, "Depot", 1);
    depot.port = 0;
    serveDirectory(siteList({site(11, "Shop", 0), depot}));
    TvTest::ModalBoxFixture boxes;
    importAgain();
    EXPECT_EQ(importedEntries().at(1)->getDevice()->accessPort(), 0);
    page()->saveButton()->click();
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, QStringLiteral("The field port must be a number between 1 and 65535."));
}

// ---------------------------------------------------------------- user session

class DevicesServicesSessionTest : public DevicesServicesTest
{
protected:
    static void SetUpTestSuite()
    {
        DevicesServicesTest::SetUpTestSuite();
        session = new TvTest::UserSessionPeer();
        sessionStarted = session->start();
    }
    static void TearDownTestSuite()
    {
        delete session;
        session = nullptr;
        DevicesServicesTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        DevicesServicesTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(sessionStarted);
        ASSERT_TRUE(session->reset());
        scope.emplace(session->port);
    }
    void TearDown() override
    {
        scope.reset();
        DevicesServicesTest::TearDown();
    }
    static int uploads() { return int(session->requestsTo(UserSessionServiceController::FinalizePath).size()); }
    QByteArray databaseHash() const
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-journal")}) {
            QFile file(databasePath() + suffix);
            if (file.open(QIODevice::ReadOnly))
                hash.addData(file.readAll());
            hash.addData(suffix.toUtf8());
        }
        return hash.result();
    }

    inline static TvTest::UserSessionPeer *session = nullptr;
    inline static bool sessionStarted = false;
    std::optional<ConfigTest::SessionScope> scope;
};

TEST_F(DevicesServicesSessionTest, CreateWritesNoRowNumbersFromTheListsAndUploadsOnce)
{
    // The program-wide lists as a loaded configuration left them.
    QSharedPointer<ServiceInfos> earlier = ServiceInfos::create();
    earlier->setId(7);
    getServiceInfosList() = ServiceInfosList::create();
    getServiceInfosList()->append(earlier);
    QSharedPointer<NamedDevice> camera =
        makeDevice(40, 2, ConfigTest::kActiCamera, QStringLiteral("Camera"), ConfigTest::kCameraTree);
    getNamedDeviceList() = NamedDeviceList::create();
    ModelController::instance()->setDevices(getNamedDeviceList());
    getNamedDeviceList()->append(camera);

    serveDirectory(siteList({site(11, "Shop", 0), site(12, "Depot", 1)}));
    TvTest::ModalBoxFixture boxes;
    importNew();
    const QByteArray before = databaseHash();
    page()->createButton()->click();
    EXPECT_TRUE(messageBoxes(boxes).isEmpty());
    EXPECT_EQ(databaseHash(), before);
    EXPECT_EQ(uploads(), 1);
    ASSERT_EQ(getServiceInfosList()->size(), 2);
    EXPECT_EQ(getServiceInfosList()->last()->getId(), 8u);
    EXPECT_EQ(liveDevice(QStringLiteral("Shop"))->getId(), 41u);
    EXPECT_EQ(liveDevice(QStringLiteral("Depot"))->getId(), 42u);
    EXPECT_EQ(liveDevice(QStringLiteral("Shop"))->getServiceId(), 8u);
    EXPECT_EQ(liveDevice(QStringLiteral("Shop"))->getStreams()->size(), 3);
}

TEST_F(DevicesServicesSessionTest, SaveWritesNoRowAndUploadsOnce)
{
    serveDirectory(siteList({site(11, "Shop", 0), site(12, "Depot", 1)}));
    TvTest::ModalBoxFixture boxes;
    importNew();
    page()->createButton()->click();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty());
    ASSERT_EQ(uploads(), 1);
    const QSharedPointer<NamedDevice> shop = liveDevice(QStringLiteral("Shop"));
    ASSERT_TRUE(shop);

    serveDirectory(siteList({site(11, "Shop north", 0), site(12, "Depot", 1), site(13, "Yard", 2)}));
    importAgain();
    const QByteArray before = databaseHash();
    page()->saveButton()->click();
    EXPECT_TRUE(messageBoxes(boxes).isEmpty());
    EXPECT_EQ(databaseHash(), before);
    EXPECT_EQ(uploads(), 2);
    EXPECT_EQ(shop->getName(), QStringLiteral("Shop north"));
    const QSharedPointer<NamedDevice> yard = liveDevice(QStringLiteral("Yard"));
    ASSERT_TRUE(yard);
    EXPECT_EQ(yard->getId(), shop->getId() + 2);
    EXPECT_EQ(yard->getStreams()->size(), 1);
    EXPECT_EQ(getServiceInfosList()->first()->getDevices()->size(), 3);
}

// Fault: a refused upload ended Create and Save as if saved. Each shows its
// message, and what went to the server before the refusal carried the change.
TEST_F(DevicesServicesSessionTest, ARefusedUploadOfCreateAndOfSaveIsShownAfterSendingTheChange)
{
    scope.reset();
    scope.emplace(session->port, &ApplicationController::userSessionConfigurationDocument);
    ASSERT_TRUE(session->script(UserSessionServiceController::FinalizePath, 500));
    serveDirectory(siteList({site(11, "Shop", 0), site(12, "Depot", 1)}));
    TvTest::ModalBoxFixture boxes;
    importNew();
    page()->createButton()->click();
    QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.last().text, ConfigTest::kUploadRefused);
    EXPECT_TRUE(ConfigTest::uploadedConfiguration(*session).contains("name=\"Shop\""));

    serveDirectory(siteList({site(11, "Shop north", 0), site(12, "Depot", 1)}));
    importAgain();
    page()->saveButton()->click();
    shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.last().text, ConfigTest::kUploadRefused);
    EXPECT_TRUE(ConfigTest::uploadedConfiguration(*session).contains("name=\"Shop north\""));
    EXPECT_EQ(uploads(), 2);
}

// Fault: in a user session a server whose step failed kept the changes made
// for the others from the upload (gone at the next login), and the box named
// one failure only. What was changed goes up; the box names each failure.
TEST_F(DevicesServicesSessionTest, AFailedServerKeepsNothingFromTheUploadAndEachFailureIsNamed)
{
    scope.reset();
    scope.emplace(session->port, &ApplicationController::userSessionConfigurationDocument);
    serveDirectory(siteList({site(11, "Shop", 0), site(12, "Depot", 1), site(13, "Yard", 2)}));
    TvTest::ModalBoxFixture boxes;
    importNew();
    page()->createButton()->click();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty());
    ASSERT_EQ(uploads(), 1);

    // Depot and Yard leave the directory; where the overviews of each should
    // lie is a file, so neither deletion can clear them.
    QStringList blocked;
    for (const char *name : {"Depot", "Yard"}) {
        const QSharedPointer<NamedDevice> device = liveDevice(QString::fromLatin1(name));
        ASSERT_TRUE(device);
        const QString folder =
            QDir(getOverviewDirectory()).absoluteFilePath(QStringLiteral("devices/%1").arg(device->getId()));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).absolutePath()));
        QFile file(folder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        blocked << QStringLiteral("Cannot find overviews directory: %1").arg(folder);
    }
    ASSERT_TRUE(session->script(UserSessionServiceController::FinalizePath, 500));
    serveDirectory(siteList({site(11, "Shop north", 0)}));
    importAgain();
    page()->saveButton()->click();
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text.split(QLatin1Char('\n')), blocked + QStringList{ConfigTest::kUploadRefused});
    EXPECT_EQ(uploads(), 2);
    const QByteArray uploaded = ConfigTest::uploadedConfiguration(*session);
    EXPECT_TRUE(uploaded.contains("name=\"Shop north\"")) << uploaded.toStdString();
    EXPECT_FALSE(uploaded.contains("name=\"Depot\""));
    EXPECT_FALSE(liveDevice(QStringLiteral("Depot")));
}

// ---------------------------------------------------------------- secrets

TEST_F(DevicesServicesTest, NoPasswordOrTokenReachesTheLog)
{
    QtMessageCapture messages;
    serveDirectory(siteList({site(1, "Shop", 0)}), 200, 500);
    TvTest::ModalBoxFixture boxes;
    chooseImport(false);
    fillService(QStringLiteral("127.0.0.1"), directoryPort());
    page()->nextButton()->click();
    ASSERT_EQ(messageBoxes(boxes).size(), 1);
    ASSERT_TRUE(servers[0]->answer("/service/properties", 500));
    serveDirectory(siteList({site(1, "Shop", 0)}));
    page()->nextButton()->click();
    page()->createButton()->click();
    ASSERT_FALSE(messages.messages().empty());
    const QString secrets[] = {
        QString::fromUtf8(TvTest::Secrets::ExportPassword),
        QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(TvTest::Secrets::ExportPassword))),
        QString::fromLatin1(ConfigTest::kDirectoryToken), QString::fromUtf8(TvTest::Secrets::DevicePassword)};
    for (const auto &[type, text] : messages.messages())
        for (const QString &secret : secrets)
            EXPECT_FALSE(text.contains(secret)) << text.toStdString();
}

} // namespace
