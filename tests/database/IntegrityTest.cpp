// Opening checks the database and never changes a damaged file.

#include "DatabaseTestFixtures.h"
#include "support/QtMessageCapture.h"

#include <QSqlError>

#include <gtest/gtest.h>

#include <fstream>

namespace
{

void patchFile(const QString &path, qint64 offset, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A database whose free pages the header no longer lists: the file reads,
// and the integrity check answers rows that describe the lost pages.
void makeDatabaseWithLostPages(const QString &path)
{
    {
        TvTest::SqliteFile f(path);
        f.exec(QStringLiteral("CREATE TABLE t (v TEXT)"));
        f.exec(QStringLiteral("BEGIN"));
        for (int i = 0; i < 200; ++i)
            f.exec(QStringLiteral("INSERT INTO t (v) VALUES ('%1')").arg(QString(200, QLatin1Char('x'))));
        f.exec(QStringLiteral("COMMIT"));
        f.exec(QStringLiteral("DELETE FROM t WHERE rowid > 20"));
    }
    patchFile(path, 32, QByteArray(8, '\0')); // first freelist page, freelist count
}

// The interior page of a table: its last child pointer is made to repeat the
// first one, so one page is reached twice and another never (rows of problems,
// not an error of the check itself).
void makeDatabaseWithDamagedInteriorPage(const QString &path)
{
    int root = 0;
    {
        TvTest::SqliteFile f(path);
        f.exec(QStringLiteral("CREATE TABLE t (v TEXT)"));
        f.exec(QStringLiteral("BEGIN"));
        for (int i = 0; i < 200; ++i)
            f.exec(QStringLiteral("INSERT INTO t (v) VALUES ('%1')").arg(QString(200, QLatin1Char('x'))));
        f.exec(QStringLiteral("COMMIT"));
        root = f.text(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 't'")).toInt();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    const qint64 pageSize = 4096;
    const qint64 page = (root - 1) * pageSize;
    ASSERT_GT(root, 1);
    ASSERT_LE(page + pageSize, bytes.size());
    ASSERT_EQ(quint8(bytes[page]), 0x05) << "interior table page";
    const int firstCell = (quint8(bytes[page + 12]) << 8) | quint8(bytes[page + 13]);
    patchFile(path, page + 8, bytes.mid(page + firstCell, 4));
}

// Page 1's b-tree header: the schema cannot be read at all (error 11).
void makeDatabaseWithDamagedPageHeader(const QString &path)
{
    {
        TvTest::SqliteFile f(path);
        f.exec(QStringLiteral("CREATE TABLE t (v TEXT)"));
    }
    patchFile(path, 100, QByteArray(1, '\x42'));
}

} // namespace

TEST(DatabaseIntegrity, NewEmptyFilePassesAndIsCreatedFromTheScript)
{
    DbTest::LocalDatabase db;
    QtMessageCapture messages;
    ASSERT_TRUE(db.init());
    EXPECT_FALSE(db.manager->testFlag(DatabaseConstants::FlagCorrupted));
    TvTest::SqliteFile f(db.path);
    EXPECT_EQ(f.text(QStringLiteral("SELECT dbversion FROM config_db")), DbTest::LastSchemaVersion);
    EXPECT_EQ(messages.count(QtDebugMsg, QStringLiteral("[Database] Commit transaction")), 1);
}

struct DamageCase {
    const char *name;
    void (*make)(const QString &path);
    bool corruptedFlag;
    const char *critical; // a Qt critical line that must appear
};

class DatabaseIntegrityDamage : public ::testing::TestWithParam<DamageCase>
{
};

TEST_P(DatabaseIntegrityDamage, OpeningFailsAndLeavesTheFileAsItWas)
{
    const DamageCase &c = GetParam();
    DbTest::LocalDatabase db;
    c.make(db.path);
    const QByteArray before = TvTest::fileHash(db.path);
    QtMessageCapture messages;
    EXPECT_FALSE(db.init());
    EXPECT_EQ(db.manager->testFlag(DatabaseConstants::FlagCorrupted), c.corruptedFlag);
    bool found = false;
    for (const auto &m : messages.messages())
        found = found || (m.first == QtCriticalMsg && m.second.startsWith(QLatin1String(c.critical)));
    EXPECT_TRUE(found) << c.critical;
    EXPECT_EQ(TvTest::fileHash(db.path), before);

    // Not required: the start-up goes on, and still nothing is changed.
    auto params = DbTest::sqliteParams(db.path);
    params.required = false;
    EXPECT_TRUE(db.manager->init(params));
    EXPECT_EQ(TvTest::fileHash(db.path), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseIntegrityDamage,
    ::testing::Values(
        DamageCase{"InteriorTablePage", &makeDatabaseWithDamagedInteriorPage, true, "[Database] Database is corrupted"},
        DamageCase{"LostPages", &makeDatabaseWithLostPages, true, "[Database] Database is corrupted"},
        DamageCase{"DamagedPageHeader", &makeDatabaseWithDamagedPageHeader, true, "[Database] Error 11 on"},
        DamageCase{"TextFile", [](const QString &path) { std::ofstream(path.toStdString()) << std::string(4096, 'a'); },
                   true, "[Database] Error 26 on"}),
    [](const ::testing::TestParamInfo<DamageCase> &info) { return std::string(info.param.name); });

TEST(DatabaseIntegrity, DamageCodesOnAMySqlManagerSetNoFlag)
{
    DatabaseManager manager;
    manager.setDriverName(QLatin1String(DatabaseConstants::MysqlDriver));
    std::unique_ptr<DatabaseConnection> c(manager.createConnection(QStringLiteral("qt_test_mysql_flags")));
    ASSERT_TRUE(c);
    QtMessageCapture messages;
    for (const char *code : {"11", "26"})
        c->logError(QSqlError(QStringLiteral("driver"), QStringLiteral("database"), QSqlError::StatementError,
                              QString::fromLatin1(code)));
    EXPECT_FALSE(manager.testFlag(DatabaseConstants::FlagCorrupted));
    EXPECT_EQ(
        messages.count(QtCriticalMsg, QStringLiteral("[Database] Error 11 on qt_test_mysql_flags : database driver")),
        1);
}
