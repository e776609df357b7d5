// The logs manager on a MariaDB server started by the test.

#include "DatabaseTestFixtures.h"
#include "database/DatabaseConnection.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/Certificates.h"
#include "support/Peer.h"
#include "support/QtMessageCapture.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "toolkit/system/HttpConnector.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <utility>

namespace LogDatabaseTestCases
{

// Also written straight into the SQL texts below, so it has to remain a plain identifier that
// needs no quoting.
constexpr const char LogDatabase[] = "tv_logs";

} // namespace LogDatabaseTestCases
using namespace LogDatabaseTestCases;

// Gives each test an empty table t and a new logs manager on a server that the tests share.
// Settings that one test makes on the manager, such as TLS or another port, therefore do not reach
// the next.
class LogDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Not owned: the fixture never deletes it. A failed ASSERT in SetUp() keeps the test body
        // from running, so the tests use the pointer without checking it.
        server = TvTest::MariaDbServer::shared();
        ASSERT_NE(server, nullptr);
        ASSERT_TRUE(server->createDatabase(LogDatabase));
        // The table is made anew so that count() starts from 0. InnoDB is named because the
        // transaction tests need an engine that can roll back.
        ASSERT_TRUE(server->runSql(std::string("DROP TABLE IF EXISTS ") + LogDatabase + ".t; CREATE TABLE " +
                                   LogDatabase + ".t (v INT) ENGINE=InnoDB;"));
        // A logs manager that no check has opened before.
        DatabaseInstance::destroyLogsManager();
        // Has to follow destroyLogsManager(), since the parameters are set on the manager itself
        // and would be lost with the old one.
        setParams(QString::fromUtf8(TvTest::Secrets::LogDatabasePassword), QString::fromLatin1(LogDatabase));
    }
    // A negative port stands for the port of the shared server. Tests that need other parameters
    // call this before they make the DatabaseInstance that is to use them.
    void setParams(const QString &password, const QString &database, int port = -1)
    {
        DatabaseConnectionParams params;
        params.hostName = QStringLiteral("127.0.0.1");
        params.port = port < 0 ? server->port() : port;
        params.userName = server->user();
        params.password = password;
        params.databaseName = database;
        DatabaseInstance::getLogsManager()->setConnectionParams(params);
    }
    // Asks over a session other than the controller's, so rows of an open transaction are not
    // counted. The answer is the client's text with its line end, for example "1\n".
    std::string count()
    {
        std::string out;
        server->runSql(std::string("SELECT count(*) FROM ") + LogDatabase + ".t;", &out);
        return out;
    }
    TvTest::MariaDbServer *server = nullptr;
};

namespace LogDatabaseTestCases
{

// The setting belongs to a session, so it has to be read over the controller's own connection. A
// failed query gives "?", which equals neither "0" nor "1".
QString autocommit(DatabaseController *controller)
{
    QSqlQuery query(*controller->getDatabase());
    if (!query.exec(QStringLiteral("SELECT @@autocommit")) || !query.next())
        return QStringLiteral("?");
    return query.value(0).toString();
}

// Runs on the controller's connection, so the row is part of whatever transaction is open there.
bool insert(DatabaseController *controller, int v)
{
    return QSqlQuery(*controller->getDatabase()).exec(QStringLiteral("INSERT INTO t (v) VALUES (%1)").arg(v));
}

} // namespace LogDatabaseTestCases
using namespace LogDatabaseTestCases;

TEST_F(LogDatabaseTest, OpensWithTheConfiguredParametersAndListsDatabases)
{
    DatabaseInstance instance(QStringLiteral("worker_loaddatabasenames"));
    DatabaseController *controller = instance.getLogsController();
    ASSERT_TRUE(controller->open());
    // An entry placed beforehand shows that getDatabaseNames() adds to the list and does not clear
    // it.
    QStringList names{QStringLiteral("kept")};
    ASSERT_TRUE(controller->getDatabaseNames(names));
    EXPECT_EQ(names.first(), QStringLiteral("kept"));
    EXPECT_TRUE(names.contains(QLatin1String(LogDatabase)));
    controller->close();
}

TEST_F(LogDatabaseTest, WrongPasswordFailsWithoutShowingIt)
{
    setParams(QString::fromLatin1(TvTest::Secrets::NeverSentPassword), QString::fromLatin1(LogDatabase));
    // Set up before the connection is made, so that messages from its creation are searched for
    // the passwords too.
    QtMessageCapture messages;
    DatabaseInstance instance(QStringLiteral("wrongpassword"));
    EXPECT_FALSE(instance.getLogsController()->open());
    // The connection is named by the prefix "qt_logs_connection_" and the name given to the
    // instance.
    EXPECT_EQ(messages.count(QtCriticalMsg,
                             QStringLiteral("[Database] Unable to open connection qt_logs_connection_wrongpassword")),
              1);
    // The server's own reason must still reach the log. Without this check, a log that said
    // nothing at all would pass the search for passwords.
    bool driverText = false;
    for (const auto &m : messages.messages()) {
        EXPECT_FALSE(m.second.contains(QLatin1String(TvTest::Secrets::NeverSentPassword)));
        EXPECT_FALSE(m.second.contains(QString::fromUtf8(TvTest::Secrets::LogDatabasePassword)));
        driverText = driverText || m.second.contains(QLatin1String("Access denied"));
    }
    EXPECT_TRUE(driverText);
}

TEST_F(LogDatabaseTest, VersionAndAdministratorPasswordOfTheServerDatabase)
{
    DatabaseInstance instance(QStringLiteral("worker_version"));
    DatabaseController *controller = instance.getLogsController();
    ASSERT_TRUE(controller->open());
    // A value that no database would return, to show that a failed read leaves the caller's text
    // alone.
    QString version = QStringLiteral("unchanged");
    QtMessageCapture messages;
    EXPECT_FALSE(controller->getDatabaseVersion(version)); // no config_db yet
    EXPECT_EQ(version, QStringLiteral("unchanged"));
    bool logged = false;
    for (const auto &m : messages.messages())
        logged = logged || (m.first == QtCriticalMsg && m.second.startsWith(QLatin1String("[Database] Error")));
    EXPECT_TRUE(logged);

    // USE makes the unqualified table names that follow refer to the log database. The password
    // starts as 'abc', so the NULL found later can only come from setOldPassword().
    ASSERT_TRUE(server->runSql(std::string("USE ") + LogDatabase +
                               "; DROP TABLE IF EXISTS config_db; CREATE TABLE config_db (id INT, dbversion "
                               "VARCHAR(50)); INSERT INTO config_db VALUES (1, '2.0.0.0'); DROP TABLE IF EXISTS "
                               "config_preferences; CREATE TABLE config_preferences (password VARCHAR(64)); INSERT "
                               "INTO config_preferences VALUES ('abc');"));
    EXPECT_TRUE(controller->getDatabaseVersion(version));
    EXPECT_EQ(version, QStringLiteral("2.0.0.0"));
    // A null QString has to be stored as SQL NULL and not as an empty text, which is why the
    // column is tested with IS NULL.
    ASSERT_TRUE(controller->setOldPassword(QString()));
    std::string stored;
    server->runSql(std::string("SELECT password IS NULL FROM ") + LogDatabase + ".config_preferences;", &stored);
    EXPECT_EQ(stored, "1\n");
    // Starts with other text, so the comparison shows that reading NULL succeeds and empties the
    // variable.
    QString password = QStringLiteral("before");
    ASSERT_TRUE(controller->getOldPassword(password));
    EXPECT_EQ(password, QString());
    controller->close();
}

TEST_F(LogDatabaseTest, TransactionsOnAFreshManagerCommitRollBackAndRestoreAutocommit)
{
    DatabaseInstance instance(QStringLiteral("worker_transactions"));
    DatabaseController *controller = instance.getLogsController();
    ASSERT_TRUE(controller->open());
    ASSERT_TRUE(controller->transaction());
    // An open transaction shows as autocommit off in the session.
    EXPECT_EQ(autocommit(controller), QStringLiteral("0"));
    ASSERT_TRUE(insert(controller, 1));
    // The inserted row is not yet visible to the other session, which proves that the transaction
    // is really open.
    EXPECT_EQ(count(), "0\n");
    ASSERT_TRUE(controller->commit(true));
    EXPECT_EQ(count(), "1\n");

    ASSERT_TRUE(controller->transaction());
    ASSERT_TRUE(insert(controller, 2));
    // commit(false) rolls back: row 2 disappears and the count stays at 1.
    ASSERT_TRUE(controller->commit(false));
    EXPECT_EQ(count(), "1\n");

    // A plain statement after the transaction is not rolled back at close.
    EXPECT_EQ(autocommit(controller), QStringLiteral("1"));
    // If autocommit had stayed off, this update would open a transaction of its own that is lost
    // at close, and the other session would still read 1 instead of 5.
    ASSERT_TRUE(QSqlQuery(*controller->getDatabase()).exec(QStringLiteral("UPDATE t SET v = 5")));
    controller->close();
    std::string out;
    server->runSql(std::string("SELECT v FROM ") + LogDatabase + ".t;", &out);
    EXPECT_EQ(out, "5\n");
}

// Each thread makes its own instance because a Qt database connection may only be used in the
// thread that created it.
TEST_F(LogDatabaseTest, TransactionsOfTwoThreadsOverlap)
{
    std::atomic<int> begun{0};
    // Each thread writes its own element, and the array is read only after both joins, so it needs
    // no lock.
    bool overlapped[2] = {false, false};
    auto work = [&](int i) {
        DatabaseInstance instance(QStringLiteral("worker_overlap_%1").arg(i));
        DatabaseController *controller = instance.getLogsController();
        // Returning here leaves overlapped[i] false, so a failed open or transaction also fails
        // the test.
        if (!controller->open() || !controller->transaction())
            return;
        ++begun;
        // Bounds the wait. If transactions excluded each other, the first thread would hold its
        // own until the deadline with begun still 1, and the test would fail instead of hanging.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (begun < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Kept for both threads: if they ran one after the other, the second would still find
        // begun at 2 and only the first would report false.
        overlapped[i] = begun == 2;
        insert(controller, 10 + i);
        controller->commit(true);
        controller->close();
    };
    std::thread a(work, 0);
    std::thread b(work, 1);
    a.join();
    b.join();
    EXPECT_TRUE(overlapped[0]);
    EXPECT_TRUE(overlapped[1]);
    EXPECT_EQ(count(), "2\n");
}

// Host, user, password and database stay the same in the second half. Only the port changes, so
// the two failures come from the server not being reached.
TEST_F(LogDatabaseTest, CheckRemoteOpensAndChecksTheServerDatabase)
{
    EXPECT_TRUE(DatabaseInstance::checkRemote(false));
    EXPECT_TRUE(DatabaseInstance::checkRemote(true));
    setParams(QString::fromUtf8(TvTest::Secrets::LogDatabasePassword), QString::fromLatin1(LogDatabase),
              TvTest::freeTcpPort());
    EXPECT_FALSE(DatabaseInstance::checkRemote(false));
    EXPECT_FALSE(DatabaseInstance::checkRemote(true));
}

TEST_F(LogDatabaseTest, ConfigurationLoadersReadTheServerTables)
{
    const std::string db = std::string(LogDatabase) + ".";
    // The rows are chosen for what is checked below: one device with a protocol and one with NULL,
    // a property and a stream on device 2, and a mosaic item that points to stream 5.
    ASSERT_TRUE(server->runSql(
        "DROP TABLE IF EXISTS " + db + "device, " + db + "device_properties, " + db + "device_stream, " + db +
        "mosaic, " + db + "mosaic_item; CREATE TABLE " + db +
        "device (id INT UNSIGNED NOT NULL PRIMARY KEY AUTO_INCREMENT, name VARCHAR(100) NULL, category_id SMALLINT NOT "
        "NULL, sub_category_id INT NULL, product_id INT UNSIGNED NOT NULL, service_id INT NULL, service_remote_id INT "
        "NULL, access_hostname VARCHAR(255) DEFAULT '127.0.0.1', access_protocol VARCHAR(10) NULL, access_port "
        "SMALLINT "
        "UNSIGNED DEFAULT 80, access_hostname_loopback VARCHAR(255) NULL, access_protocol_loopback VARCHAR(10) NULL, "
        "access_port_loopback SMALLINT UNSIGNED NULL, access_input VARCHAR(255) NULL, access_username VARCHAR(50) "
        "NULL, access_password VARCHAR(50) NULL, pos_latitude DOUBLE NULL, pos_longitude DOUBLE NULL, device_uuid "
        "VARCHAR(40) NULL) CHARACTER SET utf8mb4; CREATE TABLE " +
        db +
        "device_properties (id INT NOT NULL PRIMARY KEY AUTO_INCREMENT, device_id INT NOT NULL, `key` VARCHAR(100) "
        "NOT NULL, `value` TEXT NULL) CHARACTER SET utf8mb4; CREATE TABLE " +
        db +
        "device_stream (id INT NOT NULL PRIMARY KEY AUTO_INCREMENT, device_id INT NOT NULL, name VARCHAR(100) NULL, "
        "type INT NOT NULL DEFAULT 0, imported BOOLEAN NOT NULL DEFAULT false, stream_framerate INT NULL, "
        "stream_framerate_period SMALLINT NULL, stream_rotation INT NOT NULL DEFAULT 0, stream_resolution VARCHAR(50) "
        "NULL, stream_codec VARCHAR(20) NULL, stream_channelid INT NULL, stream_requesturi VARCHAR(255) NULL, "
        "access_protocol VARCHAR(10) NULL, access_port SMALLINT NULL, access_opts INT NOT NULL DEFAULT 0, video_crop "
        "VARCHAR(20) NULL, image_params TEXT NULL, capacity_ptz BOOL NULL, pos_latitude DOUBLE NULL, pos_longitude "
        "DOUBLE NULL) CHARACTER SET utf8mb4; CREATE TABLE " +
        db +
        "mosaic (id INT NOT NULL PRIMARY KEY AUTO_INCREMENT, name VARCHAR(100) NULL, mosaic_pattern_id INT DEFAULT "
        "0); CREATE TABLE " +
        db +
        "mosaic_item (mosaic_id INT NOT NULL, item_type SMALLINT NOT NULL DEFAULT 0, item_id INT NOT NULL DEFAULT 0, "
        "`rank` SMALLINT NOT NULL DEFAULT 0); INSERT INTO " +
        db +
        "device (id, name, category_id, product_id, access_protocol, access_port) VALUES (1, 'server', 1, 0, "
        "'https', 443), (2, 'generic', 3, 0, NULL, 80); INSERT INTO " +
        db + "device_properties (device_id, `key`, `value`) VALUES (2, 'device.a', 'b'); INSERT INTO " + db +
        "device_stream (id, device_id, name, stream_codec, stream_channelid, capacity_ptz) VALUES (5, 2, 's', 's2-4', "
        "3, 1); INSERT INTO " +
        db + "mosaic (id, name) VALUES (1, 'm'); INSERT INTO " + db +
        "mosaic_item (mosaic_id, item_type, item_id, `rank`) VALUES (1, 1, 5, 1);"));
    DatabaseInstance instance(QStringLiteral("worker_configuration"));
    DatabaseController *controller = instance.getLogsController();
    ASSERT_TRUE(controller->open());
    auto devices = NamedDeviceList::create();
    // The order matters. Properties and streams are attached to devices that are already loaded,
    // and mosaic items need both the streams and the mosaics.
    ASSERT_TRUE(controller->loadDevices(devices));
    ASSERT_TRUE(controller->loadDeviceProperties(devices));
    ASSERT_TRUE(controller->loadStreams(devices, true));
    auto mosaics = MosaicMediaList::create();
    ASSERT_TRUE(controller->loadMosaics(mosaics));
    ASSERT_TRUE(controller->loadMosaicItems(devices, {}, {}, mosaics));
    ASSERT_EQ(devices->size(), 2);
    EXPECT_EQ(devices->at(0)->getDevice()->accessProtocol(), IAccessProtocol::Https);
    // The protocol column of device 2 is NULL, and that reads as File.
    EXPECT_EQ(devices->at(1)->getDevice()->accessProtocol(), IAccessProtocol::File);
    EXPECT_EQ(QString::fromUtf8(devices->at(1)->getDeviceProperties().getString("device.a").c_str()),
              QStringLiteral("b"));
    const auto stream = devices->getStreamById(5);
    ASSERT_TRUE(stream);
    // The codec text comes back as stored, and the integer channel 3 is turned into text.
    EXPECT_EQ(QString::fromUtf8(stream->getDeviceContext()->codec().c_str()), QStringLiteral("s2-4"));
    EXPECT_EQ(QString::fromUtf8(stream->getDeviceContext()->channelId().c_str()), QStringLiteral("3"));
    EXPECT_EQ(stream->getCapacityPtz(), NamedStreamDevice::CapacityPtzYes);
    ASSERT_EQ(mosaics->size(), 1);
    ASSERT_EQ(mosaics->first()->getItems().size(), 1);
    // The item of type 1 with id 5 has to lead to the very stream object in the device list, not
    // to a second one with the same id.
    EXPECT_EQ(mosaics->first()->getItems().first().getStream(), stream);
    // The mosaic item refers to a stream of the device list, so the items are emptied before the
    // devices.
    mosaics->first()->clearItems();
    devices->clearAll();
    controller->close();
}

namespace LogDatabaseTestCases
{

// Ssl_cipher of the controller's own session: empty over plain TCP.
QString sessionCipher(DatabaseController *controller)
{
    QSqlQuery query(*controller->getDatabase());
    if (!query.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'")) || !query.next())
        return QStringLiteral("?");
    // SHOW STATUS answers rows of name and value, so the cipher is in column 1. The "?" of a
    // failed query keeps it apart from the empty text of an unencrypted session.
    return query.value(1).toString();
}

// A TCP listener on 127.0.0.1 that accepts and never says a word.
class SilentPeer
{
public:
    // accept() is never called: the kernel completes the TCP handshake for clients in the backlog.
    // A client therefore connects at once and then waits for the greeting that a MySQL server
    // sends first. If a step fails, peerPort stays -1, which the test checks.
    SilentPeer()
    {
        // Close-on-exec keeps processes started by the tests from inheriting the listener and
        // holding the port open.
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays 0, which lets the kernel choose a free one. getsockname() then writes the
        // chosen port back into this structure.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 ||
            ::listen(listener, 4) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        peerPort = ntohs(address.sin_port);
    }
    // Does nothing after close(), which has set the descriptor to -1. The :: is needed because the
    // member close() hides the system call.
    ~SilentPeer()
    {
        if (listener >= 0)
            ::close(listener);
    }
    int port() const { return peerPort; }
    // Closes the listener: a client still waiting in the backlog reads an end.
    void close()
    {
        // Setting listener to -1 in the same step keeps the destructor from closing a descriptor
        // number that may by then belong to something else.
        if (listener >= 0)
            ::shutdown(listener, SHUT_RDWR);
        ::close(std::exchange(listener, -1));
    }

private:
    int listener = -1;
    int peerPort = -1;
};

} // namespace LogDatabaseTestCases
using namespace LogDatabaseTestCases;

TEST_F(LogDatabaseTest, ConnectionCarriesTheConnectReadAndWriteTimeouts)
{
    DatabaseInstance instance(QStringLiteral("worker_timeouts"));
    // The options are one text separated by semicolons, and they are already set before the
    // connection is opened. Splitting it makes contains() compare whole options, so "=10" would
    // not match "=100".
    const QStringList options = instance.getLogsController()->getDatabase()->connectOptions().split(QLatin1Char(';'));
    EXPECT_TRUE(options.contains(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10"))) << options.join(u'|').toStdString();
    EXPECT_TRUE(options.contains(QStringLiteral("MYSQL_OPT_READ_TIMEOUT=30"))) << options.join(u'|').toStdString();
    EXPECT_TRUE(options.contains(QStringLiteral("MYSQL_OPT_WRITE_TIMEOUT=30"))) << options.join(u'|').toStdString();
    ASSERT_TRUE(instance.getLogsController()->open());
    // TLS was not asked for, so the session has to be in clear. A failed query would give "?" and
    // fail here.
    EXPECT_EQ(sessionCipher(instance.getLogsController()), QString());
    instance.getLogsController()->close();
}

// The open runs in a thread of its own so that the test can stop waiting for it. The instance is
// made in that thread too, because its connection belongs there.
TEST_F(LogDatabaseTest, ServerThatNeverAnswersFailsTheOpenAtTheConnectTimeout)
{
    SilentPeer peer;
    ASSERT_GT(peer.port(), 0);
    setParams(QString::fromUtf8(TvTest::Secrets::LogDatabasePassword), QString::fromLatin1(LogDatabase), peer.port());
    std::promise<bool> opened;
    std::future<bool> result = opened.get_future();
    std::thread client([&opened] {
        DatabaseInstance instance(QStringLiteral("worker_silent"));
        opened.set_value(instance.getLogsController()->open());
    });
    // Far past the connect time-out: only a client without one is still waiting.
    const bool endedAlone = result.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    // Has to come before join(): a client that is still waiting reads the end of the connection
    // and returns, so the test fails instead of hanging. endedAlone was taken earlier and is not
    // affected.
    peer.close();
    client.join();
    EXPECT_TRUE(endedAlone);
    // Does not block, since the client thread has ended and has set the value by then.
    EXPECT_FALSE(result.get());
}

namespace LogDatabaseTestCases
{

// The server's count of connection attempts, this query's own included.
long connectionAttempts(TvTest::MariaDbServer *server)
{
    std::string out;
    if (!server->runSql("SHOW GLOBAL STATUS LIKE 'Connections';", &out))
        return -1;
    // The client prints name and value with a tab between them: "Connections\t42\n" gives 42,
    // because stol() stops at the line end. A failure or an answer without a tab gives -1.
    const auto tab = out.find('\t');
    return tab == std::string::npos ? -1 : std::stol(out.substr(tab + 1));
}

} // namespace LogDatabaseTestCases
using namespace LogDatabaseTestCases;

// TLS asked for is TLS or no connection: the server's certificate checked
// against the operator's authority only, and a session the server left in
// clear closed.
TEST_F(LogDatabaseTest, TlsIsUsedAndTheServerCertificateCheckedWhenAsked)
{
    TvTest::TempDir folder;
    // Makes stranger.pem, an authority that has nothing to do with the server's certificate. The
    // other_authority case names it as its CA file.
    ASSERT_TRUE(TvTest::makeSelfSignedCertificate(folder.path(), "stranger", "rsa:2048"));
    // REQUIRE SSL makes the server itself refuse this user over plain TCP, which is what the
    // "plain" case relies on. Dropping the user first lets the statement run again on a shared
    // server.
    ASSERT_TRUE(server->runSql("DROP USER IF EXISTS 'tvtls'@'127.0.0.1'; CREATE USER 'tvtls'@'127.0.0.1' IDENTIFIED "
                               "BY '" +
                               std::string(TvTest::Secrets::LogDatabasePassword) +
                               "' REQUIRE SSL; GRANT ALL PRIVILEGES ON *.* TO 'tvtls'@'127.0.0.1';"));
    // A server that offers no TLS, and lets its user in over plain TCP.
    const std::unique_ptr<TvTest::MariaDbServer> withoutTls = TvTest::MariaDbServer::startWithoutTls();
    ASSERT_TRUE(withoutTls);
    ASSERT_TRUE(withoutTls->createDatabase(LogDatabase));
    const QString tls = QStringLiteral("tvtls");
    // An empty ca means that no CA file is set, and a null logged means that no particular line is
    // checked.
    struct Case {
        const char *name;
        TvTest::MariaDbServer *target;
        QString user;
        bool useTls;
        std::string ca;
        bool opens;
        // A critical line, %1 the connection's name.
        const char *logged;
    };
    // In server_without_tls the login itself would succeed, so the refusal has to come from this
    // side. That case still names a CA file, because without one it would end earlier, like
    // no_ca_file.
    const Case cases[] = {
        {"plain", server, tls, false, std::string(), false, nullptr},
        {"server_authority", server, tls, true, server->certificate(), true, nullptr},
        {"other_authority", server, tls, true, folder.path() + "/stranger.pem", false, nullptr},
        {"server_without_tls", withoutTls.get(), withoutTls->user(), true, server->certificate(), false,
         "[Database] Connection %1 is not encrypted although TLS is set: closed"},
        {"no_ca_file", server, tls, true, std::string(), false,
         "[Database] TLS is set without a CA file: connection %1 is not opened"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DatabaseConnectionParams params;
        params.hostName = QStringLiteral("127.0.0.1");
        params.port = c.target->port();
        params.userName = c.user;
        params.password = QString::fromUtf8(TvTest::Secrets::LogDatabasePassword);
        params.databaseName = QString::fromLatin1(LogDatabase);
        params.useTls = c.useTls;
        params.tlsCaFile = QString::fromStdString(c.ca);
        // Set before the instance of this case is made. Each case has a connection name of its
        // own, which its expected message includes.
        DatabaseInstance::getLogsManager()->setConnectionParams(params);
        QtMessageCapture messages;
        // Each reading counts its own connection. If the controller made no attempt in between,
        // the second reading is exactly one higher: 42 and then 43. An attempt by the controller
        // would make it 44.
        const long attemptsBefore = connectionAttempts(c.target);
        DatabaseInstance instance(QStringLiteral("worker_tls_%1").arg(QLatin1String(c.name)));
        DatabaseController *controller = instance.getLogsController();
        const bool opened = controller->open();
        EXPECT_EQ(opened, c.opens);
        if (c.logged)
            EXPECT_EQ(messages.count(QtCriticalMsg, QString::fromLatin1(c.logged).arg(
                                                        controller->getConnection()->getConnectionName())),
                      1);
        if (c.useTls && c.ca.empty())
            EXPECT_EQ(connectionAttempts(c.target), attemptsBefore + 1) << "the server was reached";
        // A refused connection has no session whose cipher could be read.
        if (!opened)
            continue;
        EXPECT_NE(sessionCipher(controller), QString());
        controller->close();
    }
}

// A server that offers no TLS yet names a cipher when asked: whether the
// session is encrypted is the client library's word, not the server's.
TEST_F(LogDatabaseTest, TlsIsCheckedOnTheClientSideNotAskedOfTheServer)
{
    TvTest::PeerProcess peer;
    ASSERT_TRUE(peer.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/mysql_plain_peer.py"}));
    const int port = peer.waitForPort();
    ASSERT_GT(port, 0);
    // Starts from the parameters that SetUp() stored, so user, password and database stay those of
    // the fixture and only the port and the TLS settings differ.
    DatabaseConnectionParams params = DatabaseInstance::getLogsManager()->getConnectionParams();
    params.port = port;
    params.useTls = true;
    params.tlsCaFile = QString::fromStdString(server->certificate());
    DatabaseInstance::getLogsManager()->setConnectionParams(params);
    QtMessageCapture messages;
    DatabaseInstance instance(QStringLiteral("worker_tls_forged"));
    DatabaseController *controller = instance.getLogsController();
    EXPECT_FALSE(controller->open());
    // Refused by the check of the open session, not by a failed login.
    EXPECT_EQ(peer.waitForLine("LOGIN "), server->user().toStdString());
    EXPECT_EQ(messages.count(QtCriticalMsg,
                             QStringLiteral("[Database] Connection %1 is not encrypted although TLS is set: closed")
                                 .arg(controller->getConnection()->getConnectionName())),
              1);
    // The recorded reason names the unencrypted session, which tells this failure apart from other
    // ways an open can fail.
    EXPECT_EQ(controller->getConnection()->tlsFailure(), DatabaseConnection::TlsFailure::SessionInClear);
}

TEST_F(LogDatabaseTest, TlsFileNamesTheDriverCannotTakeRefuseTheConnection)
{
    DatabaseConnectionParams params = DatabaseInstance::getLogsManager()->getConnectionParams();
    params.useTls = true;
    // Driver options are separated by semicolons, so the part after the one in this file name
    // would be read as an option of its own. Such a name has to be refused, although the path
    // before the semicolon is the server's real certificate.
    params.tlsCaFile = QString::fromStdString(server->certificate()) + QStringLiteral(";SSL_CIPHER=NULL");
    DatabaseInstance::getLogsManager()->setConnectionParams(params);
    QtMessageCapture messages;
    DatabaseInstance instance(QStringLiteral("worker_tls_badname"));
    EXPECT_FALSE(instance.getLogsController()->open());
    // The refusal is logged once, under the connection's full name.
    EXPECT_EQ(messages.count(QtCriticalMsg, QStringLiteral("[Database] Unable to open connection "
                                                           "qt_logs_connection_worker_tls_badname")),
              1);
}
