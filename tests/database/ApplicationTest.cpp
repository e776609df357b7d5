// The start-up's local database and the named instances every piece of work uses.

#include "DatabaseTestFixtures.h"
#include "database/DatabaseApplication.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "model/Preferences.h"
#include "support/LogCapture.h"
#include "support/QtMessageCapture.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

struct Application {
    TvTest::TempDir dir;
    DatabaseApplication application;
    QString path() const { return QString::fromStdString(dir.file("db.sqlite")); }
    Application() { application.setDataDirectory(QDir(QString::fromStdString(dir.path()))); }
    ~Application() { application.dispose(); }
};

} // namespace

TEST(DatabaseApplication, CreatesTheLocalDatabaseInTheDataFolder)
{
    Application app;
    QtMessageCapture messages;
    ASSERT_TRUE(app.application.init());
    EXPECT_TRUE(app.application.isInitialized());
    EXPECT_EQ(app.application.getDatabaseFilePath(), app.path());
    EXPECT_EQ(messages.count(QtDebugMsg, QStringLiteral("[Main] Initializing local database")), 1);
    TvTest::SqliteFile f(app.path());
    EXPECT_EQ(f.text(QStringLiteral("SELECT dbversion FROM config_db")), DbTest::LastSchemaVersion);
}

TEST(DatabaseApplication, SecondInitOpensUpgradesNothingAndLeaksNoConnection)
{
    Application app;
    ASSERT_TRUE(app.application.init());
    const QStringList connections = QSqlDatabase::connectionNames();
    const QString dump = TvTest::logicalDump(app.path());
    TvTest::LogCapture log;
    ASSERT_TRUE(app.application.init());
    EXPECT_EQ(QSqlDatabase::connectionNames(), connections);
    EXPECT_FALSE(log.contains("[DbEvolution] Installed database version"));
    EXPECT_FALSE(log.contains("[DbEvolution] Starting database creation"));
    EXPECT_EQ(TvTest::logicalDump(app.path()), dump);
}

TEST(DatabaseApplication, DisposeAfterAFailedInitDoesNothing)
{
    Application app;
    app.dir.write("db.sqlite", std::string(4096, 'x'));
    QtMessageCapture messages;
    EXPECT_FALSE(app.application.init());
    EXPECT_FALSE(app.application.isInitialized());
    app.application.dispose();
    EXPECT_EQ(messages.count(QtDebugMsg, QStringLiteral("[Main] Disposing local database")), 0);
}

TEST(DatabaseInstance, NamedInstanceRegistersItsConnectionOnFirstRequest)
{
    Application app;
    ASSERT_TRUE(app.application.init());
    const QString name = QStringLiteral("qt_local_connection_config_savecycle");
    {
        DatabaseInstance instance(QStringLiteral("config_savecycle"));
        EXPECT_FALSE(QSqlDatabase::contains(name));
        DatabaseController *controller = instance.getController();
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(QSqlDatabase::contains(name));
        EXPECT_EQ(instance.getLocalController(), controller);
        ASSERT_TRUE(controller->open());
        QString version;
        EXPECT_TRUE(controller->getDatabaseVersion(version));
        EXPECT_EQ(version, DbTest::LastSchemaVersion);
        // Destroyed without closing.
    }
    EXPECT_FALSE(QSqlDatabase::contains(name));
    EXPECT_EQ(DatabaseInstance::getConnectionName(QStringLiteral("local"), QString()),
              QStringLiteral("qt_local_connection"));
    EXPECT_EQ(DatabaseInstance::getConnectionName(QStringLiteral("logs"), QStringLiteral("x")),
              QStringLiteral("qt_logs_connection_x"));
}

TEST(DatabaseInstance, ControllerWithoutConnectionAnswersFalse)
{
    DatabaseInstance::destroyLocalManager(); // a manager that was never given a driver
    DatabaseInstance instance(QStringLiteral("nodriver"));
    DatabaseController *controller = instance.getController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->getConnection(), nullptr);
    QString text = QStringLiteral("kept");
    QStringList names;
    EXPECT_FALSE(controller->open());
    EXPECT_FALSE(controller->transaction());
    EXPECT_FALSE(controller->commit(true));
    EXPECT_FALSE(controller->getDatabaseVersion(text));
    EXPECT_FALSE(controller->savePreferences(TkCore::Properties()));
    EXPECT_FALSE(controller->loadPreferences(Preferences::create()));
    EXPECT_FALSE(controller->migrateDevicePasswords());
    EXPECT_FALSE(controller->getDatabaseNames(names));
    EXPECT_EQ(text, QStringLiteral("kept"));
    controller->close();
}

TEST(DatabaseInstance, EightThreadsSavePreferencesInTheirOwnTransactions)
{
    Application app;
    ASSERT_TRUE(app.application.init());
    std::atomic<int> succeeded{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([i, &succeeded] {
            DatabaseInstance instance(QStringLiteral("worker_%1").arg(i));
            DatabaseController *controller = instance.getController();
            if (!controller->open())
                return;
            TkCore::Properties properties;
            properties.setString(TkCore::String("settings.thread"), TkCore::String(std::to_string(i).c_str()));
            bool ok = controller->transaction();
            if (ok) {
                ok = controller->savePreferences(properties);
                ok = controller->commit(ok) && ok;
            }
            controller->close();
            if (ok)
                ++succeeded;
        });
    }
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(succeeded.load(), 8);
    TvTest::SqliteFile f(app.path());
    EXPECT_EQ(f.text(QStringLiteral("SELECT count(*) FROM preferences")), QStringLiteral("1"));
}

TEST(DatabaseInstance, LogsManagerIsCreatedOnceWhenTwoThreadsAsk)
{
    for (int round = 0; round < 20; ++round) {
        DatabaseInstance::destroyLogsManager();
        std::atomic<int> ready{0};
        DatabaseManager *seen[2] = {nullptr, nullptr};
        std::thread a([&] {
            ++ready;
            while (ready < 2) {
            }
            seen[0] = DatabaseInstance::getLogsManager();
        });
        std::thread b([&] {
            ++ready;
            while (ready < 2) {
            }
            seen[1] = DatabaseInstance::getLogsManager();
        });
        a.join();
        b.join();
        ASSERT_NE(seen[0], nullptr);
        EXPECT_EQ(seen[0], seen[1]);
        EXPECT_EQ(seen[0]->getDriverName(), QStringLiteral("QMYSQL"));
    }
}

TEST(DatabaseApplication, DatabaseFileAndItsUpgradeCopiesAreOwnerOnly)
{
    const auto mode = [](const QString &path) { return int(QFileInfo(path).permissions() & 0x7777); };
    const QFileDevice::Permissions ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    {
        Application fresh;
        ASSERT_TRUE(fresh.application.init());
        EXPECT_EQ(QFileInfo(fresh.path()).permissions(), ownerOnly);
    }
    Application app;
    ASSERT_TRUE(app.application.init());
    app.application.dispose();
    const QString copy = app.path() + QStringLiteral(".bak-4.2.0.0-20260101-000000");
    const QString other = QString::fromStdString(app.dir.file("notes.txt"));
    for (const QString &path : {copy, other}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QFileDevice::Permissions wide = ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const QString &path : {app.path(), copy, other})
        ASSERT_TRUE(QFile::setPermissions(path, wide));
    ASSERT_TRUE(app.application.init());
    EXPECT_EQ(QFileInfo(app.path()).permissions(), ownerOnly) << mode(app.path());
    EXPECT_EQ(QFileInfo(copy).permissions(), ownerOnly) << mode(copy);
    // Only the database's own files are changed.
    EXPECT_EQ(QFileInfo(other).permissions(), wide);
}
