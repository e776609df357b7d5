// Counted connections, their Qt names, and the transaction lock of a database.

#include "DatabaseTestFixtures.h"
#include "support/QtMessageCapture.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{

using Clock = std::chrono::steady_clock;

// A manager whose lock is on (SQLite opened once) without a schema.
struct PlainDatabase : DbTest::LocalDatabase {
    // Creates table t over a connection that is closed and destroyed before the test body runs, so
    // a test starts with an empty table and no connection of the fixture still open.
    PlainDatabase()
    {
        // The empty script path leaves the schema evolution out. EXPECT is used because a gtest
        // ASSERT returns from its function and cannot stand in a constructor.
        EXPECT_TRUE(init(QString()));
        auto c = connect(QStringLiteral("qt_test_setup"));
        QSqlQuery(*c->getDatabase()).exec(QStringLiteral("CREATE TABLE t (v INTEGER)"));
        c->close();
    }
    // Counts over a connection of its own, so it sees what was committed and not the pending rows
    // of another connection's transaction.
    int rows(const QString &connectionName)
    {
        auto c = connect(connectionName);
        QSqlQuery q(*c->getDatabase());
        q.exec(QStringLiteral("SELECT count(*) FROM t"));
        // -1 marks a count that could not be read, so a failed query is never mistaken for an
        // empty table.
        const int n = q.next() ? q.value(0).toInt() : -1;
        c->close();
        return n;
    }
};

// Runs inside the transaction c has open. Without one, SQLite commits the insert by itself as soon
// as the statement ends.
bool insertRow(DatabaseConnection &c, int v)
{
    return QSqlQuery(*c.getDatabase()).exec(QStringLiteral("INSERT INTO t (v) VALUES (%1)").arg(v));
}

} // namespace

TEST(DatabaseConnection, CountedOpensOpenTheFileOnceAndCloseItAtTheLastClose)
{
    PlainDatabase db;
    QtMessageCapture messages;
    std::unique_ptr<DatabaseConnection> c(db.manager->createConnection(QStringLiteral("qt_test_counted")));
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->open());
    ASSERT_TRUE(c->open());
    ASSERT_TRUE(c->open());
    c->close();
    c->close();
    // Three opens and two closes leave the counter at 1, so the file must still be open; the next
    // close brings it to 0.
    EXPECT_TRUE(c->getDatabase()->isOpen());
    c->close();
    EXPECT_FALSE(c->getDatabase()->isOpen());
    c->close(); // one close too many leaves the counter at 0
    EXPECT_EQ(c->openCount(), 0);

    EXPECT_EQ(messages.count(QtDebugMsg, QStringLiteral("[Database] Opening connection qt_test_counted")), 1);
    // Each text must appear exactly once. A close at counter 0 that logged "Closed connection"
    // again would raise that count to 2.
    for (const char *text : {"[Database] Using connection already open qt_test_counted (counter: 2)",
                             "[Database] Using connection already open qt_test_counted (counter: 3)",
                             "[Database] Keeping connection open qt_test_counted (counter: 2)",
                             "[Database] Keeping connection open qt_test_counted (counter: 1)",
                             "[Database] Closed connection qt_test_counted"})
        EXPECT_EQ(messages.count(QtDebugMsg, QString::fromLatin1(text)), 1) << text;
}

TEST(DatabaseConnection, QtNamesOfConnections)
{
    PlainDatabase db;
    {
        std::unique_ptr<DatabaseConnection> c(db.manager->createConnection(QString()));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->getConnectionName(), QString::fromLatin1(QSqlDatabase::defaultConnection));
    }
    // The inner scope has destroyed the connection, which must also take its name out of Qt's
    // global list of connections.
    EXPECT_FALSE(QSqlDatabase::contains(QString::fromLatin1(QSqlDatabase::defaultConnection)));

    // Destroying removes the Qt connection whatever the counter.
    std::unique_ptr<DatabaseConnection> open(db.manager->createConnection(QStringLiteral("qt_test_open")));
    // Two opens without a close leave the counter at 2 when reset() destroys the object.
    ASSERT_TRUE(open->open());
    ASSERT_TRUE(open->open());
    open.reset();
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("qt_test_open")));
}

// QSqlDatabase::addDatabase drops an existing connection of the same name, which would cut off its
// user. The second connection therefore gets another name, here qt_test_twice#2.
TEST(DatabaseConnection, NameInUseGetsANumberInsteadOfReplacingTheLiveConnection)
{
    PlainDatabase db;
    QtMessageCapture messages;
    auto first = db.connect(QStringLiteral("qt_test_twice"));
    ASSERT_TRUE(first);
    // The second connection is never opened: the number is already given when the connection is
    // created.
    std::unique_ptr<DatabaseConnection> second(db.manager->createConnection(QStringLiteral("qt_test_twice")));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getConnectionName(), QStringLiteral("qt_test_twice#2"));
    EXPECT_EQ(
        messages.count(QtWarningMsg,
                       QStringLiteral("[Database] Connection name qt_test_twice is in use, using qt_test_twice#2")),
        1);
    // The first one still works.
    EXPECT_TRUE(first->getDatabase()->isOpen());
    // The open flag alone could be stale, so a real insert shows that the first connection still
    // reaches the file.
    EXPECT_TRUE(insertRow(*first, 1));
    first->close();
}

TEST(DatabaseConnection, DriverQtDoesNotHaveGivesNoConnection)
{
    // The plain fixture is not used here because its constructor runs a working init, which would
    // create the file that must be absent at the end.
    DbTest::LocalDatabase db;
    db.manager->setDriverName(QStringLiteral("QNOSUCHDRIVER"));
    EXPECT_EQ(db.manager->createConnection(QStringLiteral("qt_test_nodriver")), nullptr);
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("qt_test_nodriver")));
    auto params = DbTest::sqliteParams(db.path);
    params.driverName = QStringLiteral("QNOSUCHDRIVER");
    EXPECT_FALSE(db.manager->init(params));
    // SQLite creates a missing file when it opens it and first writes, so no file means that init
    // gave up before touching the path.
    EXPECT_FALSE(QFile::exists(db.path));
}

TEST(DatabaseTransaction, TwoThreadsRunTheirTransactionsOneAfterTheOther)
{
    PlainDatabase db;
    // Only this flag is shared while both threads run, so it is atomic. The time points and
    // results are each written by one thread and read after the joins.
    std::atomic<bool> firstBegun{false};
    Clock::time_point firstCommitStarts;
    Clock::time_point secondBegun;
    bool okA = false;
    bool okB = false;
    std::thread a([&] {
        auto c = db.connect(QStringLiteral("qt_test_thread_a"));
        okA = c && c->transaction() && insertRow(*c, 1);
        // Set even when the begin or the insert failed, otherwise the other thread would wait for
        // it without end.
        firstBegun = true;
        // Holds the transaction long enough for the other thread to open its connection and ask
        // for the lock meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Taken before the commit, because the commit frees the lock. Taken after it, the time
        // could fall later than the other thread's begin and the comparison would fail by chance.
        firstCommitStarts = Clock::now();
        // commit stands first in the expression so that it also runs when okA is already false and
        // the lock is given back.
        okA = c->commit(true) && okA;
        c->close();
    });
    std::thread b([&] {
        while (!firstBegun)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Opened inside the thread, as Qt lets a connection be used only from the thread that
        // created it.
        auto c = db.connect(QStringLiteral("qt_test_thread_b"));
        okB = c && c->transaction();
        secondBegun = Clock::now();
        okB = okB && insertRow(*c, 2) && c->commit(true);
        c->close();
    });
    a.join();
    b.join();
    EXPECT_TRUE(okA);
    EXPECT_TRUE(okB);
    EXPECT_GE(secondBegun, firstCommitStarts);
    EXPECT_EQ(db.rows(QStringLiteral("qt_test_count")), 2);
}

TEST(DatabaseTransaction, CommitFalseRollsBack)
{
    PlainDatabase db;
    QtMessageCapture messages;
    auto c = db.connect(QStringLiteral("qt_test_rollback"));
    ASSERT_TRUE(c->transaction());
    ASSERT_TRUE(insertRow(*c, 1));
    // The argument chooses between commit and rollback, the result tells whether that worked: a
    // rollback that was asked for returns true.
    EXPECT_TRUE(c->commit(false));
    c->close();
    EXPECT_EQ(db.rows(QStringLiteral("qt_test_count")), 0);
    EXPECT_EQ(messages.count(QtDebugMsg, QStringLiteral("[Database] Rollback transaction")), 1);
}

// The thread that waits would be the one that has to release the lock, so waiting could never end.
// The second begin must be refused instead.
TEST(DatabaseTransaction, BeginWhileThisThreadHoldsTheLockFailsAtOnce)
{
    PlainDatabase db;
    QtMessageCapture messages;
    auto first = db.connect(QStringLiteral("qt_test_first"));
    auto second = db.connect(QStringLiteral("qt_test_second"));
    ASSERT_TRUE(first->transaction());
    const auto start = Clock::now();
    EXPECT_FALSE(second->transaction());
    // The bound tells an immediate refusal from one that comes after waiting for a time-out.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(first->commit(true));
    // The lock is free again for this thread.
    EXPECT_TRUE(second->transaction());
    EXPECT_TRUE(second->commit(true));
    bool critical = false;
    for (const auto &m : messages.messages())
        critical = critical || (m.first == QtCriticalMsg && m.second.contains(QLatin1String("already holds")));
    EXPECT_TRUE(critical);
    first->close();
    second->close();
}

TEST(DatabaseTransaction, ConnectionDestroyedInTransactionRollsBackAndReleasesTheLock)
{
    PlainDatabase db;
    QtMessageCapture messages;
    auto c = db.connect(QStringLiteral("qt_test_forgotten"));
    ASSERT_TRUE(c->transaction());
    ASSERT_TRUE(insertRow(*c, 1));
    c.reset();
    EXPECT_EQ(messages.count(QtWarningMsg, QStringLiteral("[Database] Connection qt_test_forgotten destroyed during a "
                                                          "transaction, rolling it back")),
              1);
    bool ok = false;
    // If the destroyed connection had kept the lock, this thread could not begin its transaction.
    std::thread other([&] {
        auto o = db.connect(QStringLiteral("qt_test_other"));
        ok = o->transaction() && o->commit(true);
        o->close();
    });
    other.join();
    EXPECT_TRUE(ok);
    EXPECT_EQ(db.rows(QStringLiteral("qt_test_count")), 0);
}

TEST(DatabaseTransaction, DriverWithoutTransactionsWarnsOncePerOpeningAndTouchesNothing)
{
    TvTest::FakeSqlDriver::registerDriver();
    // The recorded statements belong to the driver class and outlive a test, so those of earlier
    // tests are removed first.
    TvTest::FakeSqlDriver::clearStatements();
    QtMessageCapture messages;
    DatabaseManager manager;
    DatabaseManagerInitParams params;
    params.driverName = QLatin1String(TvTest::FakeSqlDriver::Name);
    params.connectionName = QStringLiteral("qt_test_fake_init");
    ASSERT_TRUE(manager.init(params));
    const QString warning = QStringLiteral("[Database] Driver cannot use transaction for driver: TVFAKE");
    EXPECT_EQ(messages.count(QtWarningMsg, warning), 1);

    std::unique_ptr<DatabaseConnection> c(manager.createConnection(QStringLiteral("qt_test_fake")));
    ASSERT_TRUE(c);
    EXPECT_TRUE(manager.openDatabase(c.get(), false, true));
    // The opening inside init gave the first warning and this opening gives the second. The four
    // transaction calls below must add none of their own.
    EXPECT_EQ(messages.count(QtWarningMsg, warning), 2);
    // Begin, commit and rollback report success although the driver has no transactions, so
    // callers need no special case.
    EXPECT_TRUE(c->transaction());
    EXPECT_TRUE(c->commit(true));
    EXPECT_TRUE(c->transaction());
    EXPECT_TRUE(c->commit(false));
    c->close();
    EXPECT_TRUE(TvTest::FakeSqlDriver::statements().isEmpty())
        << TvTest::FakeSqlDriver::statements().join(QLatin1Char(',')).toStdString();
}

namespace
{

// Fails the named connection's next open, begin or commit.
struct FailNext : DatabaseConnectionHooks {
    QString name;
    // The step armed to fail; None lets everything pass.
    enum Step { None, Open, Begin, Commit } step = None;
    // A match disarms the step, so it fails once; a mismatch leaves it armed. With Begin armed,
    // the open of the named connection asks for Open and passes, then its begin gets true and step
    // returns to None.
    bool take(Step at, const QString &connectionName)
    {
        if (step != at || connectionName != name)
            return false;
        step = None;
        return true;
    }
    bool failOpen(const QString &connectionName) override { return take(Open, connectionName); }
    bool failBegin(const QString &connectionName) override { return take(Begin, connectionName); }
    bool failCommit(const QString &connectionName) override { return take(Commit, connectionName); }
};

} // namespace

TEST(DatabaseConnectionHooks, TheNamedConnectionFailsItsNextStepOnceAndEndsItsTransaction)
{
    PlainDatabase db;
    QtMessageCapture messages;
    FailNext hooks;
    hooks.name = QStringLiteral("qt_test_faulty");
    db.manager->setConnectionHooks(&hooks);
    struct Case {
        const char *name;
        FailNext::Step step;
    };
    const Case cases[] = {{"open", FailNext::Open}, {"begin", FailNext::Begin}, {"commit", FailNext::Commit}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hooks.step = c.step;
        // Another connection is not concerned.
        {
            auto other = db.connect(QStringLiteral("qt_test_other"));
            ASSERT_TRUE(other);
            ASSERT_TRUE(other->transaction());
            EXPECT_TRUE(other->commit(true));
            other->close();
        }
        // Not made with db.connect(), which drops a connection that fails to open; the result of
        // open() is examined here.
        std::unique_ptr<DatabaseConnection> faulty(db.manager->createConnection(QStringLiteral("qt_test_faulty")));
        ASSERT_TRUE(faulty);
        const bool opened = faulty->open();
        EXPECT_EQ(opened, c.step != FailNext::Open);
        if (opened) {
            const bool begun = faulty->transaction();
            EXPECT_EQ(begun, c.step != FailNext::Begin);
            if (begun) {
                ASSERT_TRUE(insertRow(*faulty, 7));
                // Reached only in the commit case, since the other two cases fail earlier, so the
                // commit is expected to fail without a condition.
                EXPECT_FALSE(faulty->commit(true));
                EXPECT_FALSE(faulty->inTransaction());
            }
            faulty->close();
        }
        // Nothing stored, the lock is free and the failure was taken once.
        EXPECT_EQ(db.rows(QStringLiteral("qt_test_count")), 0);
        EXPECT_EQ(hooks.step, FailNext::None);
        auto again = db.connect(QStringLiteral("qt_test_faulty"));
        ASSERT_TRUE(again);
        // The same thread begins again, which is refused if the failed step left the lock taken.
        ASSERT_TRUE(again->transaction());
        EXPECT_TRUE(again->commit(false));
        again->close();
    }
    // hooks is destroyed before db, as locals go in reverse order, so the manager must let go of
    // the pointer first.
    db.manager->setConnectionHooks(nullptr);
}

// A real failed commit: another connection's read transaction holds the file
// until the busy time-out; the writer's transaction ends rolled back.
TEST(DatabaseTransaction, ACommitRefusedByAReaderEndsRolledBack)
{
    PlainDatabase db;
    QtMessageCapture messages;
    {
        auto seed = db.connect(QStringLiteral("qt_test_seed"));
        ASSERT_TRUE(insertRow(*seed, 1));
        seed->close();
    }
    auto reader = db.connect(QStringLiteral("qt_test_reader"));
    ASSERT_TRUE(reader);
    QSqlQuery read(*reader->getDatabase());
    // BEGIN is sent as a plain statement and not through transaction(), which would take the
    // manager's lock and have this thread's writer refused at its begin.
    ASSERT_TRUE(read.exec(QStringLiteral("BEGIN")));
    // A plain BEGIN locks nothing in SQLite; the first read takes the shared lock that keeps the
    // writer from committing.
    ASSERT_TRUE(read.exec(QStringLiteral("SELECT count(*) FROM t")));
    ASSERT_TRUE(read.next());

    auto writer = db.connect(QStringLiteral("qt_test_writer"));
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer->transaction());
    ASSERT_TRUE(insertRow(*writer, 2));
    EXPECT_FALSE(writer->commit(true));
    EXPECT_FALSE(writer->inTransaction());

    // An unfinished SELECT would keep the read lock, so the statement is ended before the COMMIT.
    read.finish();
    ASSERT_TRUE(QSqlQuery(*reader->getDatabase()).exec(QStringLiteral("COMMIT")));
    reader->close();
    // The refused row is not applied later by the writer's next statement.
    ASSERT_TRUE(insertRow(*writer, 3));
    writer->close();
    auto check = db.connect(QStringLiteral("qt_test_check"));
    QSqlQuery q(*check->getDatabase());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT group_concat(v) FROM t ORDER BY v")));
    ASSERT_TRUE(q.next());
    // Had the refused transaction stayed open, row 2 could have been stored along with row 3.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("1,3"));
    check->close();
}
