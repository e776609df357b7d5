// The user's database survives every failed or interrupted upgrade.

#include "DatabaseTestFixtures.h"
#include "database/DatabaseApplication.h"
#include "support/Peer.h"
#include "support/QtMessageCapture.h"

#include <QDir>

#include <gtest/gtest.h>

namespace
{

// The time is in UTC, so the time part of a backup name can be written out in full in the tests: 2
// January 2026, 03:04:05 becomes 20260102-030405. A test that hands this constant to setClock can
// compare whole file names.
const QDateTime FixedTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);

// A database at 3.1.0.0 holding a few rows of configuration.
void makeOldDatabase(DbTest::LocalDatabase &db, const TvTest::TempDir &dir)
{
    const QString script = DbTest::readResource(DbTest::schemaScript());
    const QString oldScript = DbTest::writeText(dir, "old.sql", DbTest::scriptUpTo(script, QStringLiteral("3.1.0.0")));
    ASSERT_TRUE(db.init(oldScript));
    TvTest::SqliteFile f(db.path);
    // The rows depend on each other and go in parent first: stream 3 belongs to device 7, and
    // mosaic 2 shows stream 3 at rank 4. The numbers in the mosaic_stream row all differ, so a
    // migration that swaps two columns shows up in the result.
    f.exec(QStringLiteral("INSERT INTO device (id, name, category_id, product_id) VALUES (7, 'cam', 2, 1)"));
    f.exec(QStringLiteral("INSERT INTO device_stream (id, name, device_id) VALUES (3, 'main', 7)"));
    f.exec(QStringLiteral("INSERT INTO mosaic (id, name) VALUES (2, 'wall')"));
    f.exec(QStringLiteral("INSERT INTO mosaic_stream (mosaic_id, device_stream_id, rank) VALUES (2, 3, 4)"));
    f.exec(QStringLiteral("INSERT INTO preferences (key, value) VALUES ('settings.visualization.viewinfos', '3')"));
}

QStringList backups(const QString &folder)
{
    // AllEntries lists folders as well as files, which the tests need because some of them plant a
    // folder under a backup name. The result holds bare names in QDir's default name order, so it
    // can be compared with a fixed list.
    return QDir(folder).entryList({QStringLiteral("db.sqlite.bak-*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
}

bool hasMessage(const QtMessageCapture &messages, QtMsgType type, const QString &fragment)
{
    // The severity must match exactly, but the text need only contain the fragment, so the tests
    // do not depend on the full wording.
    for (const auto &m : messages.messages())
        if (m.first == type && m.second.contains(fragment))
            return true;
    return false;
}

} // namespace

TEST(UpgradeSafety, FailingBlockLeavesTheDatabaseAsItWas)
{
    TvTest::TempDir dir;
    DbTest::LocalDatabase db;
    makeOldDatabase(db, dir);
    // Taken before the failing upgrade, this dump is what the file must still contain afterwards,
    // stored version and rows alike.
    const QString dump = TvTest::logicalDump(db.path);

    QString script = DbTest::readResource(DbTest::schemaScript());
    // The script is cut where its last block starts, and that block is replaced by one with the
    // same version whose statement names a missing table. The earlier blocks stay intact, so
    // whatever they changed during this attempt has to be undone too.
    const QString lastMarker = QStringLiteral("-- @libdbevolution-dbversion=") + DbTest::LastSchemaVersion;
    const int last = script.indexOf(lastMarker);
    // indexOf gives -1 when the marker is missing, and left(-1) would then keep the whole script.
    // The check stops the test before it goes on with a script that was never cut.
    ASSERT_GT(last, 0);
    script = script.left(last) + lastMarker + QStringLiteral("\nINSERT INTO no_such_table VALUES (1);\n");
    const QString failing = DbTest::writeText(dir, "failing.sql", script);

    int second = 0;
    // Each call moves the clock on by one second, 03:04:05 and then 03:04:06. The retry below
    // therefore gets a backup name of its own and does not meet the copy left by the failed
    // attempt.
    db.manager->setClock([&] { return FixedTime.addSecs(second++); });
    QtMessageCapture messages;
    EXPECT_FALSE(db.init(failing));
    EXPECT_EQ(messages.count(QtCriticalMsg, QStringLiteral("[Database] Cannot upgrade the database")), 1);
    EXPECT_EQ(TvTest::logicalDump(db.path), dump);

    // The same file is now opened with the full script. This shows that the failed attempt left a
    // database that can still be upgraded, not merely one that looks unchanged.
    ASSERT_TRUE(db.init());
    TvTest::SqliteFile f(db.path);
    EXPECT_EQ(f.text(QStringLiteral("SELECT dbversion FROM config_db")), DbTest::LastSchemaVersion);
    // The old mosaic_stream row (2, 3, 4) must arrive as mosaic 2, item type 1, item 3, rank 4.
    // The type is the one value the old table did not have.
    EXPECT_EQ(f.rows(QStringLiteral("SELECT mosaic_id, item_type, item_id, rank FROM mosaic_item")),
              QStringList{QStringLiteral("2|1|3|4")});
}

TEST(UpgradeSafety, UpgradeKilledPartWayIsRolledBackAtTheNextOpen)
{
    TvTest::TempDir dir;
    DbTest::LocalDatabase db;
    makeOldDatabase(db, dir);
    const QString dump = TvTest::logicalDump(db.path);

    // The upgrade runs in a process of its own, so it can die in the middle of a transaction
    // without taking the test with it. Both paths are quoted because the command line goes through
    // a shell.
    const int rc = TvTest::runCommand(TvTest::shellQuote(TV_DB_UPGRADE_CHILD) + " " +
                                      TvTest::shellQuote(db.path.toStdString()) + " 4.1.0.0");
    // An exit code of 0 or 1 would mean that the child came to an end by itself, and there would
    // be no interrupted upgrade to recover from.
    EXPECT_NE(rc, 0);
    EXPECT_NE(rc, 1); // killed, not a failed upgrade
    // SQLite's rollback journal is still beside the database, which shows that the child's
    // transaction was cut off before it finished.
    EXPECT_TRUE(QFile::exists(db.path + QStringLiteral("-journal")));

    {
        // The first read through SQLite finds the leftover journal and rolls the file back. This
        // happens before the application opens the database again, so the checks here see the
        // recovery alone, without any upgrade on top.
        TvTest::SqliteFile f(db.path);
        EXPECT_EQ(f.text(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        EXPECT_EQ(f.text(QStringLiteral("SELECT dbversion FROM config_db")), QStringLiteral("3.1.0.0"));
    }
    EXPECT_EQ(TvTest::logicalDump(db.path), dump);
    // The clock stands at 04:04:05 here, so a copy made now cannot share its name with one stamped
    // 03:04:05.
    db.manager->setClock([] { return FixedTime.addSecs(3600); });
    ASSERT_TRUE(db.init());
    TvTest::SqliteFile f(db.path);
    EXPECT_EQ(f.text(QStringLiteral("SELECT dbversion FROM config_db")), DbTest::LastSchemaVersion);
}

TEST(UpgradeSafety, CheckedCopyIsMadeBeforeAnUpgradeThatRunsBlocks)
{
    TvTest::TempDir dir;
    DbTest::LocalDatabase db;
    // The clock is set before the first init, so any copy made by mistake would also carry the
    // known time.
    db.manager->setClock([] { return FixedTime; });
    ASSERT_TRUE(db.init());
    EXPECT_TRUE(backups(QString::fromStdString(db.dir.path())).isEmpty()) << "no copy of a new database";
    ASSERT_TRUE(db.init());
    EXPECT_TRUE(backups(QString::fromStdString(db.dir.path())).isEmpty()) << "no copy when nothing is due";

    // The second database lives in a folder of its own, so its one expected copy is not mixed up
    // with anything from the first.
    DbTest::LocalDatabase old;
    old.manager->setClock([] { return FixedTime; });
    makeOldDatabase(old, dir);
    const QString dump = TvTest::logicalDump(old.path);
    QtMessageCapture messages;
    ASSERT_TRUE(old.init());
    const QString copy = old.path + QStringLiteral(".bak-3.1.0.0-20260102-030405");
    EXPECT_EQ(backups(QString::fromStdString(old.dir.path())), QStringList{QFileInfo(copy).fileName()});
    // The copy equals the dump taken before init, so it was made before any block changed the
    // data.
    EXPECT_EQ(TvTest::logicalDump(copy), dump);
    TvTest::SqliteFile f(copy);
    EXPECT_EQ(f.text(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

TEST(UpgradeSafety, OnlyTheNewestThreeCopiesAreKept)
{
    TvTest::TempDir dir;
    DbTest::LocalDatabase db;
    db.manager->setClock([] { return FixedTime; });
    // This first init creates the database and so makes no copy. The only copy added by the code
    // under test comes from the upgrade further down.
    makeOldDatabase(db, dir);
    const QString folder = QString::fromStdString(db.dir.path());
    // Copies of earlier upgrades, named out of time order; the version part does not order them.
    for (const char *name : {"db.sqlite.bak-3.0.0.0-20251231-235959", "db.sqlite.bak-2.9.0.0-20250101-000000",
                             "db.sqlite.bak-9.0.0.0-20240101-000000", "db.sqlite.bak-3.1.0.0-20260101-120000"})
        DbTest::writeText(db.dir, name, QStringLiteral("old copy"));
    // Not copies of ours: a folder, a name without a time, and a link.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("db.sqlite.bak-1.0.0.0-20200101-000000")));
    // This name matches the backup pattern but has neither version nor time, so it must not be
    // counted or removed. It is also the target of the link below, which needs an existing target
    // because QDir leaves broken links out of this listing.
    DbTest::writeText(db.dir, "db.sqlite.bak-notes", QStringLiteral("kept"));
    // The link has a complete backup name with the oldest time of all, so being a link is the one
    // thing that keeps it from being removed.
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("/db.sqlite.bak-notes"),
                            folder + QStringLiteral("/db.sqlite.bak-0.1.0.0-20190101-000000")));
    // The upgrade adds 20260102-030405 to the four planted copies. By time the three newest are
    // that one, 20260101-120000 and 20251231-235959. The copies from 2025-01-01 and 2024-01-01 go,
    // although the last one carries the highest version, 9.0.0.0.
    ASSERT_TRUE(db.init());
    // The list is in name order, not in order of age. The first two entries and the last are the
    // folder, the link and the notes, which stay in addition to the three copies.
    EXPECT_EQ(backups(folder), (QStringList{QStringLiteral("db.sqlite.bak-0.1.0.0-20190101-000000"),
                                            QStringLiteral("db.sqlite.bak-1.0.0.0-20200101-000000"),
                                            QStringLiteral("db.sqlite.bak-3.0.0.0-20251231-235959"),
                                            QStringLiteral("db.sqlite.bak-3.1.0.0-20260101-120000"),
                                            QStringLiteral("db.sqlite.bak-3.1.0.0-20260102-030405"),
                                            QStringLiteral("db.sqlite.bak-notes")}));
}

TEST(UpgradeSafety, NoUpgradeWhenTheCopyCannotBeMade)
{
    TvTest::TempDir dir;
    DbTest::LocalDatabase db;
    db.manager->setClock([] { return FixedTime; });
    makeOldDatabase(db, dir);
    const QString dump = TvTest::logicalDump(db.path);
    // The dump compares the contents, while the hash also catches a rewrite of the file that
    // leaves the contents equal.
    const QByteArray hash = TvTest::fileHash(db.path);
    ASSERT_TRUE(QDir().mkpath(db.path + QStringLiteral(".bak-3.1.0.0-20260102-030405")));
    QtMessageCapture messages;
    // Without a copy the upgrade must not start at all, so init fails and the old schema stays in
    // place.
    EXPECT_FALSE(db.init());
    EXPECT_EQ(
        messages.count(QtCriticalMsg, QStringLiteral("[Database] Cannot back up the database before upgrading it")), 1);
    EXPECT_EQ(TvTest::logicalDump(db.path), dump);
    EXPECT_EQ(TvTest::fileHash(db.path), hash);
}

TEST(UpgradeSafety, NewerStoredVersionIsNeitherUpgradedNorLowered)
{
    DbTest::LocalDatabase db;
    ASSERT_TRUE(db.init());
    {
        TvTest::SqliteFile f(db.path);
        // The version is raised behind the manager's back, through a handle whose scope ends
        // before the next init.
        f.exec(QStringLiteral("UPDATE config_db SET dbversion = '9.0.0.0'"));
    }
    const QString dump = TvTest::logicalDump(db.path);
    QtMessageCapture messages;
    // A newer store is opened, not refused: init succeeds, changes nothing and logs warnings that
    // mention both the stored version and the last one this program knows.
    ASSERT_TRUE(db.init());
    EXPECT_EQ(TvTest::logicalDump(db.path), dump);
    EXPECT_TRUE(hasMessage(messages, QtWarningMsg, QStringLiteral("9.0.0.0")));
    EXPECT_TRUE(hasMessage(messages, QtWarningMsg, DbTest::LastSchemaVersion));
}

TEST(UpgradeSafety, NoFailureDeletesOrRecreatesTheDatabase)
{
    struct Case {
        const char *name;
        // The length of 16 is given explicitly because SQLite's header string ends in a null byte,
        // which a plain C string would lose. The second case thus begins like a real database, 16
        // + 4080 = 4096 bytes, and goes wrong only after that, while the first has no valid header
        // at all.
        QByteArray bytes;
    } cases[] = {{"not a database", QByteArray(4096, 't')},
                 {"damaged header", QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\xff')}};
    for (const Case &c : cases) {
        TvTest::TempDir dir;
        const QString path = QString::fromStdString(dir.write("db.sqlite", c.bytes.toStdString()));
        const QByteArray hash = TvTest::fileHash(path);
        DatabaseApplication application;
        // The application is given the folder, not the file, so it has to find the damaged
        // db.sqlite by itself, as it would at start-up.
        application.setDataDirectory(QDir(QString::fromStdString(dir.path())));
        QtMessageCapture messages;
        EXPECT_FALSE(application.init()) << c.name;
        EXPECT_EQ(messages.count(QtCriticalMsg, QStringLiteral("[Main] Cannot initialize local database")), 1);
        EXPECT_TRUE(QFile::exists(path)) << c.name;
        EXPECT_EQ(TvTest::fileHash(path), hash) << c.name;
        // The hash is checked again after dispose, because closing down must not write to the
        // damaged file or replace it either.
        application.dispose();
        EXPECT_EQ(TvTest::fileHash(path), hash) << c.name;
    }
}

TEST(UpgradeSafety, StoredVersionCannotSteerTheBackupPath)
{
    TvTest::TempDir dir;
    DbTest::LocalDatabase db;
    db.manager->setClock([] { return FixedTime; });
    makeOldDatabase(db, dir);
    {
        TvTest::SqliteFile f(db.path);
        // The slashes would turn the version part of the backup name into a path leading out of
        // the database folder.
        f.exec(QStringLiteral("UPDATE config_db SET dbversion = '3.1/../../x'"));
    }
    ASSERT_TRUE(db.init());
    // Each slash becomes an underscore while the dots stay, so 3.1/../../x turns into 3.1_.._.._x.
    // The copy stays beside the database, and the upgrade still goes through.
    EXPECT_EQ(backups(QString::fromStdString(db.dir.path())),
              QStringList{QStringLiteral("db.sqlite.bak-3.1_.._.._x-20260102-030405")});
}

TEST(UpgradeSafety, UpgradeDueWithoutItsTransactionFailsTheOpening)
{
    TvTest::TempDir dir;
    DbTest::LocalDatabase db;
    db.manager->setClock([] { return FixedTime; });
    makeOldDatabase(db, dir);
    int minute = 0;
    // Each call now moves on by a minute, starting at 03:05:05, so repeated attempts to upgrade in
    // this test do not meet a backup name that is already taken.
    db.manager->setClock([&] { return FixedTime.addSecs(60 * ++minute); });
    auto params = DbTest::sqliteParams(db.path); // the whole script, without evolving yet
    // The manager learns the full script, but the schema stays at 3.1.0.0. The upgrade is
    // therefore still due when openDatabase is called directly below.
    params.evolve = false;
    ASSERT_TRUE(db.manager->init(params));
    const QString dump = TvTest::logicalDump(db.path);
    // This thread holds the database's transaction lock: the evolution cannot begin its own.
    auto holder = db.connect(QStringLiteral("qt_test_holder"));
    ASSERT_TRUE(holder->transaction());
    std::unique_ptr<DatabaseConnection> opener(db.manager->createConnection(QStringLiteral("qt_test_opener")));
    EXPECT_FALSE(db.manager->openDatabase(opener.get(), true, false));
    // The lock has to be released before the next init, which needs the transaction for its
    // upgrade.
    ASSERT_TRUE(holder->commit(true));
    EXPECT_EQ(TvTest::logicalDump(db.path), dump);

    // With nothing due the opening goes on without the transaction.
    ASSERT_TRUE(db.init());
    ASSERT_TRUE(holder->transaction());
    // The lock is held exactly as before, but the schema is now current. The earlier failure thus
    // came from the upgrade that was due, not from the held transaction alone.
    EXPECT_TRUE(db.manager->openDatabase(opener.get(), true, false));
    ASSERT_TRUE(holder->commit(true));
    holder->close();
}

TEST(UpgradeSafety, VersionStoreWithoutAVersionIsBackedUpAndUpgraded)
{
    TvTest::TempDir dir;
    DbTest::LocalDatabase db;
    db.manager->setClock([] { return FixedTime; });
    const QString script = DbTest::readResource(DbTest::schemaScript());
    const QString first = DbTest::writeText(dir, "first.sql", DbTest::scriptUpTo(script, QStringLiteral("0.1.0.0")));
    ASSERT_TRUE(db.init(first));
    {
        TvTest::SqliteFile f(db.path);
        // The table stays but has no row, so there is a version store without a version. This must
        // not be taken for a new database, which would get no copy.
        f.exec(QStringLiteral("DELETE FROM config_db"));
    }
    ASSERT_TRUE(db.init());
    // The empty version leaves nothing between the two dashes of the name, hence the double dash.
    EXPECT_EQ(backups(QString::fromStdString(db.dir.path())),
              QStringList{QStringLiteral("db.sqlite.bak--20260102-030405")});
    TvTest::SqliteFile f(db.path);
    EXPECT_EQ(f.text(QStringLiteral("SELECT dbversion FROM config_db")), DbTest::LastSchemaVersion);
}
