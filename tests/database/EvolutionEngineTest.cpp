// The evolution engine: how a script is cut into blocks and statements, which
// blocks run, and what is recorded.

#include "DatabaseTestFixtures.h"
#include "database/DatabaseEvolution.h"
#include "support/LogCapture.h"
#include "support/QtMessageCapture.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace EngineTestCases
{

// Records what the engine asks for instead of touching a database.
class RecordingEvolution : public QDbEvolution
{
public:
    using QDbEvolution::QDbEvolution;
    // In the expected calls this entry appears only for upgrades, ahead of the block's first
    // statement. Creation never shows it, nor does a block without statements.
    bool onVersion(const QString &version) override
    {
        calls << QStringLiteral("version ") + version;
        return true;
    }
    bool onDbUpdate(const QString &update) override
    {
        calls << QStringLiteral("update ") + update;
        return true;
    }
    // An upgrade starts from this text. Creation cases leave it null.
    bool getVersion(QString &version) override
    {
        version = stored;
        return true;
    }
    bool setVersion(const QString &version) override
    {
        calls << QStringLiteral("set [") + version + QLatin1Char(']');
        stored = version;
        return true;
    }
    // The real comparison is used, so the upgrade cases also test which blocks count as newer.
    int compareVersions(const QString &a, const QString &b) override { return compareVersionTexts(a, b); }
    // Line ends are shown as slashes, which keeps a statement of many lines readable in one entry:
    // "A1\nA2\n" becomes "exec A1/A2/". The call is recorded before the result is decided, so a
    // statement containing FAIL still shows up as the last entry.
    bool execute(const QString &statement) override
    {
        QString shown = statement;
        shown.replace(QLatin1Char('\n'), QLatin1Char('/'));
        calls << QStringLiteral("exec ") + shown;
        return !statement.contains(QLatin1String("FAIL"));
    }
    QString stored;
    // One list for the hooks together, because the tests check their order relative to each other
    // and not just that they were called.
    QStringList calls;
};

// One script with the calls it must lead to. In the script "@V" stands for the version marker.
struct EngineCase {
    const char *name;
    const char *script;
    const char *stored; // nullptr: creation
    bool result;
    const char *calls; // joined by " ; "
};

const char V[] = "-- @libdbevolution-dbversion=";

} // namespace EngineTestCases
using namespace EngineTestCases;

// Carries the parameter only. The plain TESTs that use the same suite name below do not derive
// from it, and the cases here are reported under "Scripts/EvolutionEngine".
class EvolutionEngine : public ::testing::TestWithParam<EngineCase>
{
};

TEST_P(EvolutionEngine, RunsAndRecordsTheBlocksOfItsScript)
{
    const EngineCase &c = GetParam();
    // Holds the script, so it has to stay in scope until the engine has run.
    TvTest::TempDir dir;
    QString script = QString::fromLatin1(c.script);
    script.replace(QStringLiteral("@V"), QLatin1String(V));
    const QString path = DbTest::writeText(dir, "script.sql", script);
    RecordingEvolution engine(path);
    bool result;
    // A stored version chooses the upgrade path, and a null pointer the creation path, where the
    // engine's stored text stays null.
    if (c.stored) {
        engine.stored = QString::fromLatin1(c.stored);
        result = engine.upgradeDatabase();
    } else {
        result = engine.createDatabase();
    }
    EXPECT_EQ(result, c.result);
    // Comparing the joined list catches a call that is missing, extra or out of order. An empty
    // expected text means that no hook was recorded.
    EXPECT_EQ(engine.calls.join(QStringLiteral(" ; ")).toStdString(), std::string(c.calls));
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, EvolutionEngine,
    ::testing::Values(
        EngineCase{"CommentsOnly", "-- one\n\n-- two\n   \n", nullptr, true, ""},
        EngineCase{"EmptyBlockIsRecorded", "@V1.0.0.0\nA\n@V1.0.0.1\n@V1.0.0.2\nB\n", nullptr, true,
                   "exec A/ ; set [1.0.0.0] ; set [1.0.0.1] ; exec B/ ; set [1.0.0.2]"},
        EngineCase{"EmptyBlockIsRecordedOnUpgrade", "@V1.0.0.0\nA\n@V1.0.0.1\n@V1.0.0.2\nB\n", "1.0.0.0", true,
                   "set [1.0.0.1] ; version 1.0.0.2 ; exec B/ ; set [1.0.0.2]"},
        EngineCase{"MarkerOnTheLastLineIsNotRecorded", "@V1.0.0.0\nA\n@V2.0.0.0", nullptr, true,
                   "exec A/ ; set [1.0.0.0]"},
        EngineCase{"IndentedMarkerIsStatementText", "@V1.0.0.0\nA\n  -- @libdbevolution-dbversion=9.0.0.0\n", nullptr,
                   true, "exec A/  -- @libdbevolution-dbversion=9.0.0.0/ ; set [1.0.0.0]"},
        EngineCase{"TrailingSpacesStayInTheVersion", "@V1.0.0.0\nA\n@V1.0.0.1  \nB\n", "1.0.0.0", true,
                   "version 1.0.0.1   ; exec B/ ; set [1.0.0.1  ]"},
        EngineCase{"TrailingSpacesCompareByTheNumbers", "@V1.0.0.0\nA\n@V1.0.0.1  \nB\n", "1.0.0.1", true, ""},
        EngineCase{"LastVersionLinesChangeNothing", "@V1.0.0.0\nA1\n-- @libdbevolution-lastdbversion=7.0.0.0\nA2\n",
                   nullptr, true, "exec A1/A2/ ; set [1.0.0.0]"},
        EngineCase{"CrLfScript", "@V1.0.0.0\r\nA\r\n-- @libdbevolution-separator\r\nB\r\n", nullptr, true,
                   "exec A/ ; exec B/ ; set [1.0.0.0]"},
        EngineCase{"NumericVersionOrder", "@V1.1.0.8\nA\n@V1.1.0.9\nB\n@V1.1.0.10\nC\n@V1.2.0.0\nD\n", "1.1.0.9", true,
                   "version 1.1.0.10 ; exec C/ ; set [1.1.0.10] ; version 1.2.0.0 ; exec D/ ; set [1.2.0.0]"},
        EngineCase{"LastVersionRunsNothing", "@V1.0.0.0\nA\n@V1.0.0.1\nB\n", "1.0.0.1", true, ""},
        EngineCase{"DataUpdateMarker", "@V1.0.0.0\nA\n-- @libdbevolution-dbupdate=3\nB\n", nullptr, true,
                   "exec A/ ; update 3 ; exec B/ ; set [1.0.0.0]"},
        EngineCase{"FailingStatementStopsTheRun", "@V1.0.0.0\nA\n@V1.0.0.1\nFAIL\n@V1.0.0.2\nC\n", nullptr, false,
                   "exec A/ ; set [1.0.0.0] ; exec FAIL/"}),
    [](const ::testing::TestParamInfo<EngineCase> &info) { return std::string(info.param.name); });

TEST(EvolutionEngine, VersionsCompareByFourNumbersAndMissingPartsReadAsZero)
{
    struct Row {
        const char *a;
        const char *b;
        int expected;
    } rows[] = {{"1.1.0.10", "1.1.0.9", 1},  {"1.1.0.9", "1.1.0.10", -1}, {"4.3.0.0", "4.3.0.0", 0},
                {"4.3.0.0  ", "4.3.0.0", 0}, {"", "0.0.0.0", 0},          {"", "0.1.0.0", -1},
                {"1.x.0.0", "1.0.0.0", 0},   {"2", "2.0.0.0", 0},         {"9.0.0.0", "4.3.0.0", 1}};
    for (const Row &r : rows)
        EXPECT_EQ(QDbEvolution::compareVersionTexts(QString::fromLatin1(r.a), QString::fromLatin1(r.b)), r.expected)
            << r.a << " vs " << r.b;
}

namespace EngineTestCases
{

// The engine over a real SQLite file.
struct SqliteEvolution {
    // Members are built in this order and destroyed in reverse: the folder must exist before the
    // database file is opened in it, and must outlast it.
    TvTest::TempDir dir;
    QString path = QString::fromStdString(dir.file("e.sqlite"));
    TvTest::SqliteFile file{path};
    QString scriptPath;
    explicit SqliteEvolution(QString script)
    {
        script.replace(QStringLiteral("@V"), QLatin1String(V));
        scriptPath = DbTest::writeText(dir, "script.sql", script);
    }
    // The evolution gets a pointer to the connection held by file, so this object has to outlive
    // what it returns.
    DatabaseEvolution evolution() { return DatabaseEvolution(scriptPath, &file.db(), nullptr); }
};

// Put first in the SQLite scripts because the engine keeps its version in config_db. Text appended
// without a new version marker still belongs to block 1.0.0.0.
const char ConfigDb[] = "@V1.0.0.0\nCREATE TABLE config_db (id INTEGER PRIMARY KEY AUTOINCREMENT, dbversion TEXT);\n";

// Keeps the update numbers it is handed and accepts them, so a run that stops was not stopped by
// this handler.
class RejectingHandler : public DatabaseEvolutionHandler
{
public:
    bool onDbUpdate(QSqlDatabase *, int update) override
    {
        updates.append(update);
        return true;
    }
    QList<int> updates;
};

} // namespace EngineTestCases
using namespace EngineTestCases;

// Three versions are recorded but one row remains, still with id 1: the first store inserts it and
// the next two change it in place.
TEST(EvolutionOnSqlite, FirstVersionIsInsertedAndLaterOnesUpdateIt)
{
    SqliteEvolution e(QString::fromLatin1(ConfigDb) + QStringLiteral("@V1.0.0.1\nCREATE TABLE a (x);\n@V1.0.0.2\n"
                                                                     "CREATE TABLE b (x);\n"));
    auto evolution = e.evolution();
    EXPECT_FALSE(evolution.isInstalled());
    ASSERT_TRUE(evolution.createDatabase());
    EXPECT_EQ(e.file.rows(QStringLiteral("SELECT id, dbversion FROM config_db")),
              QStringList{QStringLiteral("1|1.0.0.2")});
}

// Statements are cut at separator lines and not at semicolons. Cutting at the semicolons inside
// BEGIN ... END would hand SQLite an incomplete trigger.
TEST(EvolutionOnSqlite, TriggerBodyOverManyLinesIsOneStatement)
{
    SqliteEvolution e(QString::fromLatin1(ConfigDb) +
                      QStringLiteral("-- @libdbevolution-separator\n"
                                     "CREATE TABLE a (id INTEGER);\n"
                                     "-- @libdbevolution-separator\n"
                                     "CREATE TABLE b (a_id INTEGER);\n"
                                     "-- @libdbevolution-separator\n"
                                     "CREATE TRIGGER fkd_a BEFORE DELETE ON a FOR EACH ROW\n"
                                     "BEGIN\n"
                                     "    DELETE FROM b WHERE a_id = OLD.id;\n"
                                     "    DELETE FROM b WHERE a_id = -OLD.id;\n"
                                     "END;\n"));
    auto evolution = e.evolution();
    ASSERT_TRUE(evolution.createDatabase());
    e.file.exec(QStringLiteral("INSERT INTO a VALUES (1)"));
    e.file.exec(QStringLiteral("INSERT INTO b VALUES (1)"));
    e.file.exec(QStringLiteral("INSERT INTO b VALUES (-1)"));
    // Fires the trigger with OLD.id = 1: its first DELETE removes 1 and its second removes -1. A
    // count of 0 therefore needs the whole body.
    e.file.exec(QStringLiteral("DELETE FROM a"));
    EXPECT_EQ(e.file.text(QStringLiteral("SELECT count(*) FROM b")), QStringLiteral("0"));
}

// Without a handler a numeric marker is passed over and creation succeeds. With one, the handler
// receives the number. A marker that is not a number fails the run and is logged.
TEST(EvolutionOnSqlite, DataUpdateMarkersWithAndWithoutHandler)
{
    SqliteEvolution numeric(QString::fromLatin1(ConfigDb) + QStringLiteral("-- @libdbevolution-dbupdate=4\n"));
    auto plain = numeric.evolution();
    EXPECT_TRUE(plain.createDatabase());

    SqliteEvolution handled(QString::fromLatin1(ConfigDb) + QStringLiteral("-- @libdbevolution-dbupdate=4\n"));
    RejectingHandler handler;
    auto withHandler = handled.evolution();
    withHandler.setHandler(&handler);
    EXPECT_TRUE(withHandler.createDatabase());
    EXPECT_EQ(handler.updates, QList<int>{4});

    SqliteEvolution text(QString::fromLatin1(ConfigDb) + QStringLiteral("-- @libdbevolution-dbupdate=four\n"));
    TvTest::LogCapture log;
    auto stopped = text.evolution();
    stopped.setHandler(&handler);
    EXPECT_FALSE(stopped.createDatabase());
    EXPECT_TRUE(log.contains("[DbEvolution] Cannot execute update version four", TkCore::LogLevelError));
}

TEST(EvolutionOnSqlite, FailingStatementIsLoggedCutAndStopsTheRun)
{
    // 342 characters once filled in, well past the length at which the log line is cut.
    const QString longStatement = QStringLiteral("INSERT INTO missing_table (x) VALUES ('%1');").arg(QString(300, 'y'));
    SqliteEvolution e(QString::fromLatin1(ConfigDb) + QStringLiteral("@V1.0.0.1\n") + longStatement +
                      QStringLiteral("\n@V1.0.0.2\nCREATE TABLE later (x);\n"));
    TvTest::LogCapture log;
    QtMessageCapture messages;
    auto evolution = e.evolution();
    EXPECT_FALSE(evolution.createDatabase());
    // SQLite reports a missing table with its general error code 1, which the driver's message
    // must carry.
    bool sqlError = false;
    for (const auto &m : messages.messages())
        sqlError =
            sqlError || (m.first == QtCriticalMsg && m.second.startsWith(QLatin1String("[Database] (Error 1) ")));
    EXPECT_TRUE(sqlError);
    bool cut = false;
    for (const auto &line : log.lines()) {
        if (line.text.rfind("[DbEvolution] Cannot execute query INSERT INTO missing_table", 0) == 0) {
            // The prefix up to "query " takes 35 characters, so 220 of the 255 are left for the
            // statement.
            cut = line.text.size() == 255 && line.level == TkCore::LogLevelError;
        }
    }
    EXPECT_TRUE(cut);
    // The block after the failing one must not have run.
    EXPECT_EQ(e.file.text(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'later'")),
              QStringLiteral("0"));
}

TEST(EvolutionEngine, CreationFailsWhenAVersionCannotBeStored)
{
    TvTest::TempDir dir;
    const QString path = DbTest::writeText(
        dir, "script.sql",
        QStringLiteral("-- @libdbevolution-dbversion=1.0.0.0\nA\n-- @libdbevolution-dbversion=2.0.0.0\nB\n"));
    struct RefusingStore : RecordingEvolution {
        using RecordingEvolution::RecordingEvolution;
        bool setVersion(const QString &) override { return false; }
    } engine(path);
    TvTest::LogCapture log;
    EXPECT_FALSE(engine.createDatabase());
    EXPECT_EQ(engine.calls, QStringList{QStringLiteral("exec A/")});
    EXPECT_TRUE(log.contains("[DbEvolution] Cannot store version 1.0.0.0", TkCore::LogLevelError));
}
