// The log database's administration jobs against a MariaDB server of the test's own.

#include "services/workers/DatabaseAdminWorkers.h"
#include "database/DatabaseConnectionParams.h"
#include "database/DatabaseInstance.h"
#include "database/DatabaseManager.h"
#include "services/workers/SessionWorkers.h"
#include "support/Peer.h"
#include "support/QError.h"
#include "support/QtMessageCapture.h"
#include "support/TestSecrets.h"
#include "support/database/DatabaseTestSupport.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <string>

namespace DatabaseAdminTestCases
{

// The fixture drops and recreates this database before a test. createTables() and sql() select it
// with USE, so their statements act on the same database that setParams() gives to the workers.
constexpr const char AdminDatabase[] = "tv_admin";

} // namespace DatabaseAdminTestCases
using namespace DatabaseAdminTestCases;

// Each test starts with an empty database on the shared server and a logs manager that points at
// it. A test builds a worker with pointers to its own output variables, runs it through
// QWorkerThread::execWorker(), then compares the status, the outputs and the error text. The logs
// manager is reached through static calls and is shared by the tests, so it is destroyed both
// before and after each of them.
class DatabaseAdminWorkers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = TvTest::MariaDbServer::shared();
        ASSERT_NE(server, nullptr);
        // A fresh database: the upgrade test leaves a whole schema behind.
        ASSERT_TRUE(server->runSql(std::string("DROP DATABASE IF EXISTS ") + AdminDatabase + ";"));
        ASSERT_TRUE(server->createDatabase(AdminDatabase));
        // This must come before setParams(), which fetches the manager and gives it the
        // parameters. In the other order the parameters would go to a manager that is destroyed
        // right after.
        DatabaseInstance::destroyLogsManager();
        setParams(server->port());
    }
    void TearDown() override { DatabaseInstance::destroyLogsManager(); }
    // The port is the one parameter that varies: the server's own port for a working connection, a
    // free port for a failing one. The other parameters stay the same, so a failure comes from the
    // connection itself.
    void setParams(int port)
    {
        DatabaseConnectionParams params;
        params.hostName = QStringLiteral("127.0.0.1");
        params.port = port;
        params.userName = server->user();
        params.password = QString::fromUtf8(TvTest::Secrets::LogDatabasePassword);
        params.databaseName = QString::fromLatin1(AdminDatabase);
        DatabaseInstance::getLogsManager()->setConnectionParams(params);
    }
    // Not part of SetUp(), because several tests need the tables to be missing. The password row
    // starts as 'abc', a value that a password change must replace.
    bool createTables()
    {
        return server->runSql(std::string("USE ") + AdminDatabase +
                              "; CREATE TABLE config_db (id INT, dbversion VARCHAR(50)); INSERT INTO config_db VALUES "
                              "(1, '3.1.0.0'); CREATE TABLE config_preferences (password VARCHAR(64)); INSERT INTO "
                              "config_preferences VALUES ('abc');");
    }
    // Returns what the server prints for the statement. A single value comes with a line end, and
    // SQL NULL comes as the word, so an empty password column reads "NULL\n".
    std::string sql(const std::string &statement)
    {
        std::string out;
        server->runSql(std::string("USE ") + AdminDatabase + "; " + statement, &out);
        return out;
    }
    TvTest::MariaDbServer *server = nullptr;
};

TEST_F(DatabaseAdminWorkers, NamesAreAppendedAfterTheCallersList)
{
    QStringList names{QStringLiteral("first")};
    QError error;
    LoadDatabaseNamesWorker worker(&names, &error);
    QWorkerThread::execWorker(&worker, true);
    EXPECT_TRUE(worker.status());
    EXPECT_FALSE(error.hasError());
    // A lower bound, because the server may list databases of its own besides the caller's entry
    // and the test's database.
    ASSERT_GE(names.size(), 2);
    EXPECT_EQ(names.first(), QStringLiteral("first"));
    EXPECT_TRUE(names.contains(QLatin1String(AdminDatabase)));
    // The search starts at index 1, behind the caller's entry, so -1 means that "first" was not
    // added a second time.
    EXPECT_EQ(names.indexOf(QStringLiteral("first"), 1), -1);
}

TEST_F(DatabaseAdminWorkers, VersionWithAndWithoutItsTable)
{
    {
        bool connected = false;
        QString version = QStringLiteral("untouched");
        QError error;
        QtMessageCapture log;
        LoadDatabaseVersionWorker worker(&connected, &version, &error);
        QWorkerThread::execWorker(&worker, true);
        EXPECT_FALSE(worker.status());
        // The connection flag is true although the status is false: the server was reached and the
        // query on the missing table failed. A caller can tell this from an unreachable server,
        // where both stay false.
        EXPECT_TRUE(connected);
        EXPECT_EQ(version, QStringLiteral("untouched"));
        EXPECT_EQ(error.message(), QStringLiteral("Cannot get database version."));
    }
    ASSERT_TRUE(createTables());
    bool connected = false;
    QString version;
    QError error;
    LoadDatabaseVersionWorker worker(&connected, &version, &error);
    QWorkerThread::execWorker(&worker, true);
    EXPECT_TRUE(worker.status());
    EXPECT_TRUE(connected);
    EXPECT_EQ(version, QStringLiteral("3.1.0.0"));
    EXPECT_FALSE(error.hasError());
}

TEST_F(DatabaseAdminWorkers, UnreachableServerLeavesEveryOutputUntouched)
{
    // A free port has no listener, so opening the database fails before a query can run. The
    // preset values below then show whether a worker wrote to its outputs.
    setParams(TvTest::freeTcpPort());
    QtMessageCapture log;
    const QString openText = QStringLiteral("Cannot open the database.");
    {
        bool connected = false;
        QString version = QStringLiteral("untouched");
        QError error;
        LoadDatabaseVersionWorker worker(&connected, &version, &error);
        QWorkerThread::execWorker(&worker, true);
        EXPECT_FALSE(worker.status());
        EXPECT_FALSE(connected);
        EXPECT_EQ(version, QStringLiteral("untouched"));
        EXPECT_EQ(error.message(), openText);
    }
    {
        QStringList names{QStringLiteral("kept")};
        QError error;
        LoadDatabaseNamesWorker worker(&names, &error);
        QWorkerThread::execWorker(&worker, true);
        EXPECT_FALSE(worker.status());
        EXPECT_EQ(names, QStringList{QStringLiteral("kept")});
        EXPECT_EQ(error.message(), openText);
    }
    {
        QByteArray digest("kept");
        QError error;
        LoadDatabaseAdminPasswordWorker worker(&digest, &error);
        QWorkerThread::execWorker(&worker, true);
        EXPECT_FALSE(worker.status());
        EXPECT_EQ(digest, QByteArray("kept"));
        EXPECT_EQ(error.message(), openText);
    }
    {
        QError error;
        ChangeDatabaseAdminPasswordWorker worker(QStringLiteral("x"), &error);
        QWorkerThread::execWorker(&worker, true);
        EXPECT_FALSE(worker.status());
        EXPECT_EQ(error.message(), openText);
    }
}

TEST_F(DatabaseAdminWorkers, PasswordDigestIsStoredAndReadBack)
{
    ASSERT_TRUE(createTables());
    // Both umlauts take two bytes in UTF-8, so the expected digest matches only if the worker
    // hashes the UTF-8 form of the password.
    const QString password = QStringLiteral("p\u00e4ssw\u00f6rd");
    const QByteArray sha1 = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1);
    // A null password is stored as SQL NULL and reads back as an empty digest. A real one is
    // stored as 40 hexadecimal digits and reads back as the 20 raw bytes.
    const struct {
        QString password;
        std::string stored;
        QByteArray digest;
    } cases[] = {
        {QString(), "NULL\n", QByteArray()},
        {password, sha1.toHex().toStdString() + "\n", sha1},
    };
    for (const auto &c : cases) {
        QError error;
        ChangeDatabaseAdminPasswordWorker change(c.password, &error);
        QWorkerThread::execWorker(&change, true);
        EXPECT_TRUE(change.status()) << c.stored;
        EXPECT_EQ(sql("SELECT password FROM config_preferences;"), c.stored);

        // A preset value, so that the empty digest expected in the null case must have been
        // written by the load.
        QByteArray digest("before");
        LoadDatabaseAdminPasswordWorker load(&digest, &error);
        QWorkerThread::execWorker(&load, true);
        EXPECT_TRUE(load.status()) << c.stored;
        EXPECT_EQ(digest, c.digest) << c.stored;
        EXPECT_FALSE(error.hasError()) << error.message().toStdString();
    }
    // SHA-1 gives 20 bytes and each takes two hexadecimal digits, which makes 40.
    EXPECT_EQ(databaseAdminPasswordDigest(password).size(), 40);
    EXPECT_EQ(databaseAdminPasswordDigest(password), databaseAdminPasswordDigest(password).toLower());
}

TEST_F(DatabaseAdminWorkers, PasswordWithoutItsTableFails)
{
    QError error;
    QByteArray digest("kept");
    QtMessageCapture log;
    LoadDatabaseAdminPasswordWorker load(&digest, &error);
    QWorkerThread::execWorker(&load, true);
    EXPECT_FALSE(load.status());
    EXPECT_EQ(digest, QByteArray("kept"));
    EXPECT_EQ(error.message(), QStringLiteral("Cannot get database password."));

    // Uses the same error object as the load above, so the expected text also shows that a later
    // failure replaces the earlier message.
    ChangeDatabaseAdminPasswordWorker change(QStringLiteral("x"), &error);
    QWorkerThread::execWorker(&change, true);
    EXPECT_FALSE(change.status());
    EXPECT_EQ(error.message(), QStringLiteral("Cannot update database password."));
}

// The status is the remote check's: the logs manager carries no schema script, so a reachable server passes.
TEST_F(DatabaseAdminWorkers, UpgradeStatusIsTheRemoteCheck)
{
    QError error;
    UpgradeDatabaseWorker upgrade(&error);
    QWorkerThread::execWorker(&upgrade, true);
    EXPECT_TRUE(upgrade.status());
    EXPECT_EQ(upgrade.status(), DatabaseInstance::checkRemote(true));

    setParams(TvTest::freeTcpPort());
    QtMessageCapture log;
    UpgradeDatabaseWorker unreachable(&error);
    QWorkerThread::execWorker(&unreachable, true);
    EXPECT_FALSE(unreachable.status());
    // An unreachable server shows in the status alone. The error object, shared by both runs,
    // stays empty.
    EXPECT_FALSE(error.hasError());
}
