// The general page's connection tests, run on the values typed in the form:
// the log database on the test's MariaDB server (list, test, install/upgrade),
// the FTP backup on the test's FTP server, and the user-session service on
// the test's session server, over HTTP and over HTTPS with a self-signed
// certificate the operator accepts once.
#include "ConfigControllersFixture.h"

#include "acquisition/ModuleHttpConnector.h"
#include "app/controller/ApplicationController.h"
#include "app/paths/ProgramObjects.h"
#include "app/services/UserSessionServiceController.h"
#include "app/texts/TsHelper.h"
#include "database/DatabaseConnectionParams.h"
#include "database/DatabaseInstance.h"
#include "database/DatabaseManager.h"
#include "gui/config/QConfigGeneralController.h"
#include "gui/config/views/QConfigGeneral.h"
#include "model/Preferences.h"
#include "support/Certificates.h"
#include "support/FtpPeer.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/QDownloadSecurity.h"
#include "support/QtMessageCapture.h"
#include "support/TestSecrets.h"
#include "support/acquisition/LivePeers.h"
#include "support/app/AppGlobalsGuard.h"
#include "support/app/UserSessionPeer.h"
#include "support/database/DatabaseTestSupport.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

namespace
{

// The log tests make two databases on the server: this one gets a config_db table holding a
// version, the next one stays empty. Together they give the "installed" and the "not installed"
// state.
constexpr char kWithSchema[] = "tv_general_logs";
constexpr char kWithoutSchema[] = "tv_general_empty";
// A password the server refuses; it must not show anywhere either.
constexpr char kWrongPassword[] = "wr0ng-Lg5-pw";

class GeneralServicesTests : public ConfigTest::ConfigControllersTest
{
protected:
    void SetUp() override
    {
        ConfigControllersTest::SetUp();
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        // Read before the install below, so that TearDown can put back the connector that was in
        // force before the test.
        previousConnector = TkCore::IHttpConnector::defaultConnector();
        ModuleHttpConnector::install(nullptr);
        QDownloadSecurity::clear();
        // The saved preferences, which no test changes.
        QSharedPointer<Preferences> saved(new Preferences);
        // Names under .invalid are reserved and never resolve, so a check that fell back on the
        // saved values would fail instead of reaching a server by chance.
        saved->setDatabaseHostname(QStringLiteral("saved-db.invalid"));
        saved->setScreencastFtpHostname(QStringLiteral("saved-ftp.invalid"));
        saved->setUserSessionServerHost(QStringLiteral("saved-session.invalid"));
        setPreferences(saved);
        // The callback holds this fixture, so TearDown has to replace it with an empty one before
        // the object goes; a request arriving later would otherwise write to a destroyed counter.
        ApplicationController::setPolicySaveRequest([this] { ++policySaves; });
        // The logs manager is reached through static calls and outlives a fixture. It is dropped
        // here and again in TearDown, so that connection parameters typed in one test are not
        // found by the next.
        DatabaseInstance::destroyLogsManager();
        // Comes last: the dialog opens with the connector, the preferences and the save callback
        // of this test already in place.
        open();
    }
    void TearDown() override
    {
        // The base class is torn down first, while the callback and the connector this fixture set
        // are still there; the process-wide state is put back after it.
        ConfigControllersTest::TearDown();
        DatabaseInstance::destroyLogsManager();
        ApplicationController::setPolicySaveRequest({});
        // Removed before clear(), so that emptying the policy has no callback left to notify.
        TkNetwork::HttpSecurityPolicy::instance().setChangeCallback({});
        TkNetwork::HttpSecurityPolicy::instance().clear();
        QDownloadSecurity::clear();
        TkCore::IHttpConnector::setDefaultConnector(previousConnector);
    }

    QConfigGeneralController &general() { return controller->generalController(); }
    QConfigGeneral *generalPage() const { return dialog->generalPage(); }

    static QList<TvTest::ModalBoxRecord> shownBoxes(const TvTest::ModalBoxFixture &boxes)
    {
        return messageBoxes(boxes);
    }
    // Title and text of each box; "Error" for the program's error title.
    static QStringList texts(const QList<TvTest::ModalBoxRecord> &records)
    {
        // A box with the program's error title and the text "Cannot open the database." becomes
        // "Error: Cannot open the database.", whatever that title really reads. Other titles are
        // kept, as in "Test successful: The FTP connection is working.". The order of the boxes is
        // kept too, so a comparison also checks their number and sequence.
        QStringList out;
        for (const TvTest::ModalBoxRecord &record : records)
            out << (record.title == TsHelper::getErrorDialogTitle() ? QStringLiteral("Error") : record.title) +
                       QStringLiteral(": ") + record.text;
        return out;
    }
    void expectSavedPreferencesUnchanged() const
    {
        ASSERT_TRUE(getPreferences());
        EXPECT_EQ(getPreferences()->getDatabaseHostname(), QStringLiteral("saved-db.invalid"));
        EXPECT_EQ(getPreferences()->getScreencastFtpHostname(), QStringLiteral("saved-ftp.invalid"));
        EXPECT_EQ(getPreferences()->getUserSessionServerHost(), QStringLiteral("saved-session.invalid"));
    }

    TvTest::AppGlobalsGuard globals;
    TkCore::IHttpConnector *previousConnector = nullptr;
    int policySaves = 0;
};

// ---- The log database.

class GeneralLogDatabaseTests : public GeneralServicesTests
{
protected:
    void SetUp() override
    {
        GeneralServicesTests::SetUp();
        if (HasFatalFailure())
            return;
        // One server serves more than one test, so whatever a test leaves on it is still there for
        // the next; the fixture only borrows the pointer and does not delete it.
        server = TvTest::MariaDbServer::shared();
        ASSERT_NE(server, nullptr);
        for (const char *name : {kWithSchema, kWithoutSchema}) {
            // Dropping first gives each test the same start: one of the tests overwrites the
            // version row, and creating the tables again on top of old ones would fail.
            ASSERT_TRUE(server->runSql(std::string("DROP DATABASE IF EXISTS ") + name + ";"));
            ASSERT_TRUE(server->createDatabase(name));
        }
        ASSERT_TRUE(server->runSql(std::string("USE ") + kWithSchema +
                                   "; CREATE TABLE config_db (id INT, dbversion VARCHAR(50)); INSERT INTO config_db "
                                   "VALUES (1, '3.4.1.7');"));
    }
    // Fills the form without saving it. A negative port stands for the server's own port; a test
    // passes a real number only to point the form somewhere else, as the closed port case does.
    void type(const char *database, const QString &password, int port = -1)
    {
        generalPage()->setDatabaseHost(QStringLiteral("127.0.0.1"));
        generalPage()->setDatabasePort(port < 0 ? server->port() : port);
        generalPage()->setDatabaseUser(server->user());
        generalPage()->setDatabasePassword(password);
        generalPage()->setDatabaseName(QString::fromLatin1(database));
    }
    static QString rightPassword() { return QString::fromUtf8(TvTest::Secrets::LogDatabasePassword); }
    // The label is recognised by its text, one of the three forms a result can take, so a new
    // wording has to be added here as well. When none matches, the result is a null string and the
    // caller's comparison fails. Tests that run several checks set "(Not tested)" before each one,
    // so that a result left over from the check before cannot pass for a new one.
    QString label() const
    {
        const QList<QLabel *> labels = generalPage()->findChildren<QLabel *>();
        for (QLabel *label : labels)
            if (label->text() == QStringLiteral("(Not tested)") || label->text().startsWith(QStringLiteral("OK (")) ||
                label->text() == QStringLiteral("Error"))
                return label->text();
        return QString();
    }
    // The box is found through the name it shows at this moment, so it has to be looked up while
    // it still shows the page's database name. Null when no editable box matches, which the
    // callers assert against.
    QComboBox *databaseCombo() const
    {
        for (QComboBox *combo : generalPage()->findChildren<QComboBox *>())
            if (combo->isEditable() && combo->currentText() == generalPage()->databaseName())
                return combo;
        return nullptr;
    }
    QStringList serverDatabases()
    {
        std::string out;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. If the query fails, the list comes from whatever was written
        // to the string.
        EXPECT_TRUE(server->runSql("SHOW DATABASES;", &out));
        QStringList names = QString::fromStdString(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The client's output may begin with the column's heading, which is no database. An output
        // of "Database", "mysql" and "tv_general_logs", one to a line, gives the two names.
        names.removeAll(QStringLiteral("Database"));
        return names;
    }
    // No log line of the run holds either password.
    void expectNoPasswordLogged(const QtMessageCapture &qt, const TvTest::LogCapture &log) const
    {
        // Both passwords are looked for, whichever was typed, in Qt's messages and in the captured
        // log. The two captures must exist before the calls they watch, as they are created at the
        // start of the tests that use them.
        for (const char *secret : {TvTest::Secrets::LogDatabasePassword, kWrongPassword}) {
            for (const auto &message : qt.messages())
                EXPECT_FALSE(message.second.contains(QString::fromUtf8(secret))) << message.second.toStdString();
            EXPECT_FALSE(log.contains(secret));
        }
    }

    TvTest::MariaDbServer *server = nullptr;
};

TEST_F(GeneralLogDatabaseTests, RefreshListsExactlyTheServersDatabasesAndKeepsTheTypedName)
{
    TvTest::ModalBoxFixture boxes;
    type("typed-name-not-on-the-server", rightPassword());
    // The server holds no database called "stale", so the entry has to disappear for the lists to
    // be equal. The name is typed again after the list is set, so the refresh starts with a name
    // that neither the old list nor the server holds.
    generalPage()->setDatabaseList({QStringLiteral("stale")});
    generalPage()->setDatabaseName(QStringLiteral("typed-name-not-on-the-server"));
    general().updateDatabaseList();
    EXPECT_TRUE(shownBoxes(boxes).isEmpty()) << texts(shownBoxes(boxes)).join(u'\n').toStdString();
    QComboBox *combo = databaseCombo();
    ASSERT_NE(combo, nullptr);
    QStringList listed;
    for (int i = 0; i < combo->count(); ++i)
        listed << combo->itemText(i);
    QStringList expected = serverDatabases();
    // Both lists are sorted because the order is not what is tested. A missing, an extra or a
    // doubled name still makes them differ.
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(listed.contains(QLatin1String(kWithSchema)));
    EXPECT_EQ(generalPage()->databaseName(), QStringLiteral("typed-name-not-on-the-server"));
    // The log database's later connections use the form's values, the database name included.
    const DatabaseConnectionParams params = DatabaseInstance::getLogsManager()->getConnectionParams();
    EXPECT_EQ(params.port, server->port());
    EXPECT_EQ(params.databaseName, QStringLiteral("typed-name-not-on-the-server"));
    expectSavedPreferencesUnchanged();
}

TEST_F(GeneralLogDatabaseTests, RefreshRefusedKeepsTheListAndShowsWhy)
{
    TvTest::ModalBoxFixture boxes;
    QtMessageCapture qt;
    TvTest::LogCapture log;
    type(kWithSchema, QString::fromLatin1(kWrongPassword));
    // A single entry that is not on the server tells the outcomes apart: an emptied list would
    // count 0 and a refreshed one would not hold just "kept".
    generalPage()->setDatabaseList({QStringLiteral("kept")});
    general().updateDatabaseList();
    EXPECT_EQ(texts(shownBoxes(boxes)), QStringList({"Error: Cannot open the database."}));
    QComboBox *combo = databaseCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("kept"));
    // The parameters stay in force after the failure.
    EXPECT_EQ(DatabaseInstance::getLogsManager()->getConnectionParams().password, QString::fromLatin1(kWrongPassword));
    expectNoPasswordLogged(qt, log);
}

// Test and Install/Upgrade against each server state: the label and the box.
TEST_F(GeneralLogDatabaseTests, TestAndUpgradeGiveTheLabelOfTheServersState)
{
    struct Case {
        const char *name;
        const char *database;
        bool rightPassword;
        bool closedPort;
        QString label;
        QStringList testBoxes;
        QStringList upgradeBoxes;
    };
    const QStringList noBox;
    // The label and the box answer different questions. For the empty database the login works, so
    // the label starts with OK, yet a box reports that no version could be read. With a wrong
    // password or a closed port the label is "Error" for both actions, but only the test shows a
    // box.
    const Case cases[] = {
        {"installed", kWithSchema, true, false, QStringLiteral("OK (Version is 3.4.1.7)"), noBox, noBox},
        {"not installed",
         kWithoutSchema,
         true,
         false,
         QStringLiteral("OK (Not installed)"),
         {"Error: Cannot get database version."},
         {"Error: Cannot get database version."}},
        // A failed upgrade has no message: no box, only the label.
        {"wrong password",
         kWithSchema,
         false,
         false,
         QStringLiteral("Error"),
         {"Error: Cannot open the database."},
         noBox},
        {"closed port", kWithSchema, true, true, QStringLiteral("Error"), {"Error: Cannot open the database."}, noBox},
    };
    // Taken once for the whole table; nobody is expected to listen there, so the connection fails
    // before any login.
    const int closedPort = TvTest::freeTcpPort();
    QtMessageCapture qt;
    TvTest::LogCapture log;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        type(c.database, c.rightPassword ? rightPassword() : QString::fromLatin1(kWrongPassword),
             c.closedPort ? closedPort : -1);
        {
            // Each action has its own block and its own box fixture, so the boxes of the test are
            // not counted among those of the upgrade.
            TvTest::ModalBoxFixture boxes;
            generalPage()->setDatabaseTestResult(QStringLiteral("(Not tested)"));
            general().testDatabase();
            EXPECT_EQ(texts(shownBoxes(boxes)), c.testBoxes);
            EXPECT_EQ(label(), c.label);
        }
        {
            TvTest::ModalBoxFixture boxes;
            // Reset between the two actions: both expect the same label, so without this an
            // upgrade that set no label at all would pass on the result of the test.
            generalPage()->setDatabaseTestResult(QStringLiteral("(Not tested)"));
            general().upgradeDatabase();
            EXPECT_EQ(texts(shownBoxes(boxes)), c.upgradeBoxes);
            EXPECT_EQ(label(), c.label) << "the same label as a test";
        }
    }
    // Checked once after the loop, which covers the lines of all four cases and of both actions.
    expectNoPasswordLogged(qt, log);
    expectSavedPreferencesUnchanged();
}

// The version string is the database server's: the label shows it as written.
TEST_F(GeneralLogDatabaseTests, TheLabelShowsTheServersVersionAsWritten)
{
    // Markup in the version makes the difference visible: a label that guesses its format would
    // take this text for rich text and show it in bold and italics without the tags.
    ASSERT_TRUE(
        server->runSql(std::string("USE ") + kWithSchema + "; UPDATE config_db SET dbversion='<b>3.4</b> <i>x</i>';"));
    type(kWithSchema, rightPassword());
    TvTest::ModalBoxFixture boxes;
    general().testDatabase();
    const QString expected = QStringLiteral("OK (Version is <b>3.4</b> <i>x</i>)");
    ASSERT_EQ(label(), expected);
    // The comparison above is not enough, since QLabel::text() returns the string as it was set
    // even when the label renders it as rich text. Only the format tells whether the operator sees
    // the tags.
    for (QLabel *shown : generalPage()->findChildren<QLabel *>())
        if (shown->text() == expected)
            EXPECT_EQ(shown->textFormat(), Qt::PlainText);
}

// The log database's TLS has no field of its own: the expert table sets it, and
// the connection uses it (a user that the server lets in only over TLS). TLS
// set is TLS or no connection, and the box says why.
TEST_F(GeneralLogDatabaseTests, TlsSetInTheExpertTableIsUsedByTheConnection)
{
    TvTest::TempDir folder;
    // An authority that did not sign the server's certificate, for the case where TLS is on but
    // the server must not be accepted.
    ASSERT_TRUE(TvTest::makeSelfSignedCertificate(folder.path(), "stranger", "rsa:2048"));
    // The user is dropped first because the shared server may still have it from an earlier run.
    // REQUIRE SSL makes the server itself refuse a plain login, so a success proves that the
    // connection was encrypted.
    ASSERT_TRUE(server->runSql("DROP USER IF EXISTS 'tvformtls'@'127.0.0.1'; CREATE USER 'tvformtls'@'127.0.0.1' "
                               "IDENTIFIED BY '" +
                               std::string(TvTest::Secrets::LogDatabasePassword) +
                               "' REQUIRE SSL; GRANT ALL PRIVILEGES ON *.* TO 'tvformtls'@'127.0.0.1';"));
    // A server that offers no TLS and lets its user in over plain TCP.
    const std::unique_ptr<TvTest::MariaDbServer> withoutTls = TvTest::MariaDbServer::startWithoutTls();
    // This server gets the same database and version as the shared one, so in its case nothing but
    // the absent TLS stands in the way of a good result.
    ASSERT_TRUE(withoutTls);
    ASSERT_TRUE(withoutTls->createDatabase(kWithSchema));
    ASSERT_TRUE(withoutTls->runSql(std::string("USE ") + kWithSchema +
                                   "; CREATE TABLE config_db (id INT, dbversion VARCHAR(50)); INSERT INTO config_db "
                                   "VALUES (1, '3.4.1.7');"));
    // Host, password and database name are typed once and stay the same. The loop changes only the
    // port, the user and the two TLS rows.
    type(kWithSchema, rightPassword());
    generalPage()->modeButton()->click();
    const QString tlsKey = QStringLiteral("settings.database.tls");
    const QString caKey = QStringLiteral("settings.database.tls.cafile");
    QAbstractItemModel *table = generalPage()->expertModeView()->model();
    // The row is looked up by its key each time and not remembered, since adding a key may shift
    // the rows. Gives -1 when the table does not hold the key.
    auto rowOf = [&](const QString &key) {
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->index(row, 0).data().toString() == key)
                return row;
        return -1;
    };
    // A key the table does not hold is added first, as the operator does.
    auto setRow = [&](const QString &key, const QString &value) {
        if (rowOf(key) < 0) {
            generalPage()->expertModeNewKeyEdit()->setText(key);
            generalPage()->expertModeAddButton()->click();
        }
        // Confirms that the add button really made the row before its index is used. An ASSERT in
        // a lambda leaves the lambda only: the test is marked as failed, but the loop goes on with
        // the next line.
        ASSERT_GE(rowOf(key), 0);
        ASSERT_TRUE(table->setData(table->index(rowOf(key), 1), value));
    };
    const QString cannotOpen = QStringLiteral("Error: Cannot open the database.");
    struct Case {
        const char *name;
        TvTest::MariaDbServer *target;
        QString user;
        const char *tls;
        std::string ca;
        QString label;
        QStringList boxes;
    };
    // Next to "server authority", which passes, the other cases with this user change one thing
    // each: TLS off with the right authority, a foreign authority, or no authority file. The
    // remaining case changes the server, and with it the user. The last two expect a text of their
    // own, so the operator can tell a setting problem from a refused login.
    const Case cases[] = {
        {"plain",
         server,
         QStringLiteral("tvformtls"),
         "false",
         server->certificate(),
         QStringLiteral("Error"),
         {cannotOpen}},
        {"server authority",
         server,
         QStringLiteral("tvformtls"),
         "true",
         server->certificate(),
         QStringLiteral("OK (Version is 3.4.1.7)"),
         {}},
        {"other authority",
         server,
         QStringLiteral("tvformtls"),
         "true",
         folder.path() + "/stranger.pem",
         QStringLiteral("Error"),
         {cannotOpen}},
        {"server without TLS",
         withoutTls.get(),
         withoutTls->user(),
         "true",
         server->certificate(),
         QStringLiteral("Error"),
         {QStringLiteral("Error: The database server did not encrypt the connection although TLS is set: the "
                         "connection was closed.")}},
        {"no CA file",
         server,
         QStringLiteral("tvformtls"),
         "true",
         std::string(),
         QStringLiteral("Error"),
         {QStringLiteral("Error: TLS is set for the log database without a CA file "
                         "(settings.database.tls.cafile). Give the file of the authority that signed the database "
                         "server's certificate; it must hold that authority only, as the server's name is not "
                         "checked. A server that offers no TLS is refused only after the login, as the database "
                         "driver cannot ask for TLS before it.")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        generalPage()->setDatabasePort(c.target->port());
        generalPage()->setDatabaseUser(c.user);
        setRow(tlsKey, QString::fromLatin1(c.tls));
        setRow(caKey, QString::fromStdString(c.ca));
        std::string attempts;
        // Read before the check, as the starting point for the count compared below.
        ASSERT_TRUE(c.target->runSql("SHOW GLOBAL STATUS LIKE 'Connections';", &attempts));
        TvTest::ModalBoxFixture boxes;
        generalPage()->setDatabaseTestResult(QStringLiteral("(Not tested)"));
        general().testDatabase();
        EXPECT_EQ(label(), c.label);
        EXPECT_EQ(texts(shownBoxes(boxes)), c.boxes);
        // Read after the check, because it is the check that hands the form's values to the logs
        // manager.
        const DatabaseConnectionParams params = DatabaseInstance::getLogsManager()->getConnectionParams();
        EXPECT_EQ(params.useTls, std::string(c.tls) == "true");
        EXPECT_EQ(params.tlsCaFile, QString::fromStdString(c.ca));
        // The box alone would not show whether a login was tried before the refusal; the server's
        // counter does.
        if (c.ca.empty()) {
            // Nothing reached the server: the count went up by the reading query alone.
            std::string after;
            ASSERT_TRUE(c.target->runSql("SHOW GLOBAL STATUS LIKE 'Connections';", &after));
            const auto count = [](const std::string &row) { return std::stol(row.substr(row.find('\t') + 1)); };
            // Reading the counter opens a connection too. If the first reading gives 40, the
            // second gives 41 when the check opened none, and 42 or more when it did.
            EXPECT_EQ(count(after), count(attempts) + 1);
        }
    }
    expectSavedPreferencesUnchanged();
}

// ---- The FTP backup.

class GeneralFtpTests : public GeneralServicesTests
{
protected:
    void SetUp() override
    {
        GeneralServicesTests::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(ftp.start());
        // The folder the tests name as "/backup". It has to exist beforehand, since a missing
        // folder is one of the cases expected to fail.
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(ftp.file("backup"))));
        // The test server offers no TLS: the operator allowed the password in clear.
        QDownloadSecurity::setBasicOverPlainHttpAllowed(QStringLiteral("127.0.0.1"), ftp.port(), true);
    }
    void type(const char *user, const char *password, const QString &path)
    {
        generalPage()->setFtpHost(QStringLiteral("127.0.0.1"));
        generalPage()->setFtpPort(ftp.port());
        generalPage()->setFtpUser(QString::fromLatin1(user));
        generalPage()->setFtpPassword(QString::fromUtf8(password));
        generalPage()->setFtpPath(path);
    }
    // Looks in the server's root and in the backup folder, so a file written to the wrong place is
    // found as well. A file t.txt is listed as "/t.txt" in the first and as "backup/t.txt" in the
    // second; folders are not counted.
    QStringList filesLeft() const
    {
        QStringList out;
        for (const char *folder : {"", "backup"})
            for (const QString &name : QDir(QString::fromStdString(ftp.file(folder))).entryList(QDir::Files))
                out << QString::fromLatin1(folder) + QLatin1Char('/') + name;
        return out;
    }
    // The port field of the "FTP backup:" group, to type letters into it.
    QLineEdit *ftpPortField() const
    {
        // The field is recognised by the group's title and by the port it shows, so type() has to
        // run first and the lookup has to come before the text is altered. Null when nothing
        // matches.
        for (QGroupBox *group : generalPage()->findChildren<QGroupBox *>()) {
            if (!group->title().contains(QStringLiteral("FTP")))
                continue;
            for (QLineEdit *field : group->findChildren<QLineEdit *>())
                if (field->text() == QString::number(ftp.port()))
                    return field;
        }
        return nullptr;
    }

    // A member, so each test gets a server of its own and the command log holds what that test
    // caused and nothing older.
    TvTest::FtpPeer ftp;
};

TEST_F(GeneralFtpTests, OnlyAWritableFolderPassesAndNoTestFileStays)
{
    struct Case {
        const char *name;
        const char *user;
        const char *password;
        const char *path;
        QStringList boxes;
    };
    const QStringList failed{QStringLiteral("Error: Error during FTP connection.")};
    // The reader's case uses an existing folder and the reader's own password: a check that only
    // logged in and entered the folder would pass it, so the expected failure shows that writing
    // is really tried.
    const Case cases[] = {
        {"writable folder",
         TvTest::FtpPeer::WriterUser,
         TvTest::Secrets::FtpWriterPassword,
         "/backup",
         {"Test successful: The FTP connection is working."}},
        {"login refused", TvTest::FtpPeer::WriterUser, kWrongPassword, "/backup", failed},
        {"missing folder", TvTest::FtpPeer::WriterUser, TvTest::Secrets::FtpWriterPassword, "/missing", failed},
        {"read-only folder", TvTest::FtpPeer::ReaderUser, TvTest::Secrets::FtpReaderPassword, "/backup", failed},
    };
    QtMessageCapture qt;
    TvTest::LogCapture log;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TvTest::ModalBoxFixture boxes;
        type(c.user, c.password, QString::fromLatin1(c.path));
        general().testFTPBackup();
        EXPECT_EQ(texts(shownBoxes(boxes)), c.boxes);
        // The texts do not show how a box looks to the operator, so the icon is checked too:
        // critical for the failures, information for the one success.
        if (c.boxes == failed)
            EXPECT_EQ(shownBoxes(boxes).first().icon, int(QMessageBox::Critical));
        else
            EXPECT_EQ(shownBoxes(boxes).first().icon, int(QMessageBox::Information));
        // Holds after the failures as well as after the success, so a check that stops halfway may
        // not leave its file behind either.
        EXPECT_TRUE(filesLeft().isEmpty()) << filesLeft().join(u' ').toStdString();
    }
    // FTP carries its password in clear on the wire; it never reaches a log line or a box.
    for (const char *secret :
         {TvTest::Secrets::FtpWriterPassword, TvTest::Secrets::FtpReaderPassword, kWrongPassword}) {
        for (const auto &message : qt.messages())
            EXPECT_FALSE(message.second.contains(QString::fromUtf8(secret))) << message.second.toStdString();
        EXPECT_FALSE(log.contains(secret));
    }
    expectSavedPreferencesUnchanged();
}

TEST_F(GeneralFtpTests, APortWithLettersIsPortZero)
{
    type(TvTest::FtpPeer::WriterUser, TvTest::Secrets::FtpWriterPassword, QStringLiteral("/backup"));
    QLineEdit *port = ftpPortField();
    ASSERT_NE(port, nullptr);
    // With the server on port 2121 the field reads "2121x". The page must give 0 and not the
    // leading 2121, which would reach the running server and let the check pass.
    port->setText(QStringLiteral("%1x").arg(ftp.port()));
    EXPECT_EQ(generalPage()->ftpPort(), 0);
    TvTest::ModalBoxFixture boxes;
    general().testFTPBackup();
    EXPECT_EQ(texts(shownBoxes(boxes)), QStringList({"Error: Error during FTP connection."}));
    EXPECT_TRUE(filesLeft().isEmpty());
}

// A server that refuses TLS hears neither user nor password before the
// operator allowed the password in clear for its host:port: No sends nothing
// and fails the test, Yes is kept and the test passes, then without a question.
TEST_F(GeneralFtpTests, ThePasswordGoesInClearOnlyAfterTheOperatorAllowedIt)
{
    // Takes back the permission SetUp gave for this host and port; with it in force no question
    // would come up.
    TkNetwork::HttpSecurityPolicy::instance().clear();
    type(TvTest::FtpPeer::WriterUser, TvTest::Secrets::FtpWriterPassword, QStringLiteral("/backup"));
    const QString hostPort = QStringLiteral("127.0.0.1:%1").arg(ftp.port());
    const QString success = QStringLiteral("Test successful: The FTP connection is working.");

    TvTest::ModalBoxFixture boxes;
    // The answer has to be set before the call, because the question is modal and the check waits
    // for it.
    boxes.answerNextWith(QMessageBox::No);
    general().testFTPBackup();
    QList<TvTest::ModalBoxRecord> shown = shownBoxes(boxes);
    // ASSERT, because the lines below read both entries: the question first, then the result.
    ASSERT_EQ(shown.size(), 2) << texts(shown).join(u'\n').toStdString();
    EXPECT_EQ(shown.at(0).title, QStringLiteral("Trust this device?"));
    EXPECT_TRUE(shown.at(0).text.contains(hostPort)) << shown.at(0).text.toStdString();
    EXPECT_EQ(texts({shown.at(1)}), QStringList({"Error: Error during FTP connection."}));
    // The user name is looked for as well as the password, since the refusal has to come before
    // the login starts and not between its two commands.
    EXPECT_EQ(ftp.log().find("CMD USER"), std::string::npos) << ftp.log();
    EXPECT_EQ(ftp.log().find("CMD PASS"), std::string::npos) << ftp.log();
    // A No must not be stored as a permission; the second run below relies on being asked again.
    EXPECT_FALSE(QDownloadSecurity::isBasicOverPlainHttpAllowed(QStringLiteral("127.0.0.1"), ftp.port()));

    // Empties the records, so that the sizes and positions below count from this run only.
    boxes.clear();
    boxes.answerNextWith(QMessageBox::Yes);
    general().testFTPBackup();
    shown = shownBoxes(boxes);
    ASSERT_EQ(shown.size(), 2) << texts(shown).join(u'\n').toStdString();
    EXPECT_EQ(shown.at(0).title, QStringLiteral("Trust this device?"));
    EXPECT_EQ(texts({shown.at(1)}), QStringList({success}));
    EXPECT_NE(ftp.log().find("CMD PASS plain"), std::string::npos) << ftp.log();
    EXPECT_TRUE(QDownloadSecurity::isBasicOverPlainHttpAllowed(QStringLiteral("127.0.0.1"), ftp.port()));
    EXPECT_TRUE(filesLeft().isEmpty());

    boxes.clear();
    // No answer is prepared this time. A single box, the success, shows that the stored permission
    // was used and no question was put.
    general().testFTPBackup();
    EXPECT_EQ(texts(shownBoxes(boxes)), QStringList({success}));
}

// ---- The user-session service.

class GeneralUserSessionTests : public GeneralServicesTests
{
protected:
    // One server runs for the whole suite and is shared through static members. Whether it started
    // is only noted here and asserted in SetUp, so that each test reports the failure itself.
    static void SetUpTestSuite()
    {
        session = new TvTest::UserSessionPeer();
        // The connection test sends no credentials: the status answers without them.
        sessionStarted = session->start({"--open-status"});
    }
    static void TearDownTestSuite()
    {
        delete session;
        session = nullptr;
    }
    void SetUp() override
    {
        GeneralServicesTests::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(sessionStarted);
        // The server is shared, so an answer scripted by one test would otherwise still be given
        // in the next.
        ASSERT_TRUE(session->reset());
    }
    // The protocol is the form's own number: the tests pass 1 for plain HTTP and 2 for HTTPS.
    void type(int protocol, int port)
    {
        generalPage()->setUserSessionProtocol(protocol);
        generalPage()->setUserSessionHost(QStringLiteral("127.0.0.1"));
        generalPage()->setUserSessionPort(port);
    }

    inline static TvTest::UserSessionPeer *session = nullptr;
    inline static bool sessionStarted = false;
};

TEST_F(GeneralUserSessionTests, EachServerAnswerGivesItsMessage)
{
    struct Case {
        const char *name;
        int status; // 0: the server's own answer; -1: nobody listens
        QByteArray body;
        QString box;
    };
    const QString notFound = QStringLiteral("Error: No user session service found on this server.");
    // The status alone does not decide: a page answered with 200 that lacks the service's mark
    // gives the same message as a 404. A 500 is kept apart from both, since a server that is still
    // starting is worth another try.
    const Case cases[] = {
        {"service", 0, {}, QStringLiteral("Test successful: The user session service connection is working.")},
        {"no answer", -1, {}, QStringLiteral("Error: Server is unreachable. Maybe a problem with your connection.")},
        {"500", 500, "starting", QStringLiteral("Error: Server is unavailable, maybe starting.")},
        {"404", 404, "none", notFound},
        {"200 without the mark", 200, "<html>an unrelated page</html>", notFound},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(session->reset());
        // Only a positive status is scripted. With 0 the server gives its own answer, and with -1
        // the form gets a port where nobody listens, so the server is not asked at all.
        if (c.status > 0)
            ASSERT_TRUE(session->script(UserSessionServiceController::StatusPath, c.status, c.body));
        type(1, c.status < 0 ? TvTest::freeTcpPort() : session->port);
        TvTest::ModalBoxFixture boxes;
        general().testUserSessionService();
        EXPECT_EQ(texts(shownBoxes(boxes)), QStringList({c.box}));
    }
    expectSavedPreferencesUnchanged();
    // None of these checks puts a question to the operator, so there is no new decision that would
    // need saving.
    EXPECT_EQ(policySaves, 0);
}

TEST_F(GeneralUserSessionTests, ASelfSignedServerIsAcceptedOnceThenTestedWithoutAQuestion)
{
    TvTest::TempDir dir;
    ASSERT_TRUE(TvTest::makeSelfSignedCertificate(dir.path(), "session"));
    // A server of its own, started with the certificate made above, because the shared one was
    // started without any.
    TvTest::UserSessionPeer tls;
    ASSERT_TRUE(tls.start({"--open-status", "--cert", dir.file("session.pem"), "--key", dir.file("session.key")}));
    type(2, tls.port);
    const QString success = QStringLiteral("Test successful: The user session service connection is working.");

    // The operator is asked once about the server's certificate.
    TvTest::ModalBoxFixture boxes;
    boxes.answerNextWith(QMessageBox::Yes);
    general().testUserSessionService();
    const QList<TvTest::ModalBoxRecord> first = shownBoxes(boxes);
    // Two boxes, the question and then the result; the entries are read by position below.
    ASSERT_EQ(first.size(), 2) << texts(first).join(u'\n').toStdString();
    EXPECT_TRUE(first.at(0).text.contains(QStringLiteral("127.0.0.1:%1").arg(tls.port)))
        << first.at(0).text.toStdString();
    EXPECT_EQ(texts({first.at(1)}), QStringList({success}));
    // The Yes leaves the server's public key stored for this host and port, which is what lets the
    // next run pass in silence.
    EXPECT_FALSE(QDownloadSecurity::pinnedPublicKey(QStringLiteral("127.0.0.1"), tls.port).isEmpty());

    // Then the same test passes without a question.
    boxes.clear();
    // Runs without a prepared answer, so a question would show up as an extra box and make the
    // lists differ.
    general().testUserSessionService();
    EXPECT_EQ(texts(shownBoxes(boxes)), QStringList({success}));

    // The https choice builds an https URL on the given port: plain HTTP on the
    // TLS port is no service.
    boxes.clear();
    type(1, tls.port);
    general().testUserSessionService();
    // The wording of the failure is left open: what matters is that there is one box and that it
    // is not the success.
    ASSERT_EQ(shownBoxes(boxes).size(), 1);
    EXPECT_NE(texts(shownBoxes(boxes)).first(), success);
}

} // namespace
