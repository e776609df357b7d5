/*
 * Gives tests three kinds of database: SQLite files read over connections of their own, a Qt
 * driver that only records statements, and a real MariaDB server in a temporary folder. SQLite
 * connections take unique names from one counter, so that several can live in Qt's process-wide
 * registry, and are removed from it once no handle is left. The fake driver's statement list is
 * shared by the whole process behind a mutex. A MariaDB start prepares the data folder and
 * certificate, finds a port, waits for the server and creates the log account; later SQL goes in
 * as root through the server's socket file.
 */
#include "support/database/DatabaseTestSupport.h"

#include "support/Certificates.h"
#include "support/Peer.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlDriver>
#include <QSqlDriverCreator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QVariant>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace TvTest
{

namespace
{

// Qt replaces a connection when its name is used again, so names must differ. All prefixes share
// the counter: "tv_test_sqlite_1" may be followed by "tv_test_dump_2". The atomic increment gives
// each thread its own number.
QString uniqueName(const char *prefix)
{
    static std::atomic<int> counter{0};
    return QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(++counter);
}

// Keeps NULL apart from an empty string, both of which toString() would turn into empty text.
QString valueText(const QVariant &value)
{
    return value.isNull() ? QStringLiteral("<null>") : value.toString();
}

} // namespace

SqliteFile::SqliteFile(const QString &path) : name(uniqueName("tv_test_sqlite"))
{
    database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    database.setDatabaseName(path);
    EXPECT_TRUE(database.open()) << path.toStdString();
}

SqliteFile::~SqliteFile()
{
    database.close();
    // removeDatabase() expects that no handle still uses the connection, so the member is replaced
    // by an empty one first.
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

bool SqliteFile::exec(const QString &statement)
{
    QSqlQuery query(database);
    const bool ok = query.exec(statement);
    EXPECT_TRUE(ok) << statement.toStdString() << ": " << query.lastError().text().toStdString();
    return ok;
}

// The first column of the first row. Errors and missing rows come back as marked text and record
// no test failure, so a comparison in the test fails with the reason in its message.
QString SqliteFile::text(const QString &statement)
{
    QSqlQuery query(database);
    if (!query.exec(statement))
        return QStringLiteral("<error ") + query.lastError().text() + QLatin1Char('>');
    if (!query.next())
        return QStringLiteral("<none>");
    return valueText(query.value(0));
}

// One string per row, with the columns joined by "|": the row (7, NULL, 'x') gives "7|<null>|x". A
// "|" inside a value is not escaped. An empty list means no rows, or a failed query, which also
// records a test failure.
QStringList SqliteFile::rows(const QString &statement)
{
    QStringList result;
    QSqlQuery query(database);
    if (!query.exec(statement)) {
        ADD_FAILURE() << statement.toStdString() << ": " << query.lastError().text().toStdString();
        return result;
    }
    while (query.next()) {
        QStringList columns;
        for (int i = 0; i < query.record().count(); ++i)
            columns.append(valueText(query.value(i)));
        result.append(columns.join(QLatin1Char('|')));
    }
    return result;
}

// Describes schema and rows as text, so that two files with the same content but a different page
// layout compare equal where their hashes would not. A missing file gives an empty dump.
QString logicalDump(const QString &path)
{
    if (!QFile::exists(path))
        return {};
    QString dump;
    const QString name = uniqueName("tv_test_dump");
    {
        // The block ends the life of the handle and of its queries before removeDatabase() below,
        // which needs them gone.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // Read only, so taking a dump cannot alter the tables it describes.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery master(db);
            QStringList tables;
            // In LIKE a bare underscore matches any character. Escaped, it leaves out just
            // SQLite's own objects such as sqlite_sequence, while a table called "sqliteX" stays
            // in. The ordering makes the dump repeatable.
            if (master.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name NOT LIKE "
                                           "'sqlite\\_%' ESCAPE '\\' ORDER BY type, name"))) {
                while (master.next()) {
                    dump += QStringLiteral("%1 %2 %3: %4\n")
                                .arg(master.value(0).toString(), master.value(1).toString(), master.value(2).toString(),
                                     master.value(3).toString());
                    // Views, indexes and triggers appear through their SQL alone; rows are read
                    // from tables only.
                    if (master.value(0).toString() == QLatin1String("table"))
                        tables.append(master.value(1).toString());
                }
            }
            for (const QString &table : tables) {
                QSqlQuery rows(db);
                // A table that cannot be read this way, such as one declared WITHOUT ROWID, adds
                // no rows, though its schema line is already in the dump.
                if (!rows.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table)))
                    continue;
                while (rows.next()) {
                    QStringList columns;
                    for (int i = 0; i < rows.record().count(); ++i)
                        columns.append(valueText(rows.value(i)));
                    dump += table + QLatin1String(": ") + columns.join(QLatin1Char('|')) + QLatin1Char('\n');
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return dump;
}

// An unreadable file gives an empty array, which differs from the 64 hex digits that an empty file
// yields.
QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

// Feeds the script to the driver one statement at a time. Statements are cut at line ends only, so
// each must finish its last line with the semicolon and nothing after it. The first failure stops
// the run, and the statements before it stay applied.
bool runSqlScript(QSqlDatabase &db, const QString &script)
{
    QString statement;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("--")) || line.trimmed().isEmpty())
            continue;
        statement += line + QLatin1Char('\n');
        // A trigger body holds semicolons of its own: it ends at "END;".
        const bool trigger = statement.trimmed().startsWith(QLatin1String("CREATE TRIGGER"), Qt::CaseInsensitive);
        // For the lines "CREATE TRIGGER t ...", "BEGIN", "UPDATE ...;" and "END;" the semicolon of
        // the UPDATE does not count, so all four go out as one statement.
        const bool end = trigger ? line.trimmed().compare(QLatin1String("END;"), Qt::CaseInsensitive) == 0
                                 : line.trimmed().endsWith(QLatin1Char(';'));
        if (end) {
            QSqlQuery query(db);
            if (!query.exec(statement)) {
                ADD_FAILURE() << statement.toStdString() << ": " << query.lastError().text().toStdString();
                return false;
            }
            statement.clear();
        }
    }
    return true;
}

namespace FakeSqlDriver
{

namespace
{

// Guards the list below, as connections on several threads may record into it at once.
std::mutex g_statementsMutex;
QStringList g_statements;

void recordStatement(const QString &statement)
{
    std::lock_guard<std::mutex> lock(g_statementsMutex);
    g_statements.append(statement);
}

// Lets each query succeed without rows, so that code under test runs on while its SQL is recorded.
class FakeResult : public QSqlResult
{
public:
    explicit FakeResult(const QSqlDriver *driver) : QSqlResult(driver) {}

protected:
    QVariant data(int) override { return {}; }
    bool isNull(int) override { return true; }
    bool reset(const QString &query) override
    {
        recordStatement(query);
        // The active flag is what makes QSqlQuery report the statement as executed; it is marked
        // as no SELECT because there are no rows to fetch.
        setActive(true);
        setSelect(false);
        return true;
    }
    bool fetch(int) override { return false; }
    bool fetchFirst() override { return false; }
    bool fetchLast() override { return false; }
    int size() override { return 0; }
    int numRowsAffected() override { return 0; }
    QSqlRecord record() const override { return {}; }
};

class FakeDriver : public QSqlDriver
{
public:
    // With no support claimed for prepared queries, Qt writes bound values into the SQL itself
    // before it calls reset(), so the recorded text shows the values and not the placeholders.
    bool hasFeature(DriverFeature feature) const override { return feature == QSqlDriver::Unicode; }
    bool open(const QString &, const QString &, const QString &, const QString &, int, const QString &) override
    {
        // QSqlQuery refuses to run on a driver that is not open or that has an open error, so both
        // flags are set, whatever the connection arguments were.
        setOpen(true);
        setOpenError(false);
        return true;
    }
    void close() override { setOpen(false); }
    // The QSqlQuery that asks for the result takes ownership of it and deletes it.
    QSqlResult *createResult() const override { return new FakeResult(this); }
    // QSqlDatabase::transaction() asks for the Transactions feature first and gets no, so it fails
    // without coming here. The marker is recorded only when the driver itself is called; commit
    // and rollback work alike.
    bool beginTransaction() override
    {
        recordStatement(QStringLiteral("<begin>"));
        return false;
    }
    bool commitTransaction() override
    {
        recordStatement(QStringLiteral("<commit>"));
        return false;
    }
    bool rollbackTransaction() override
    {
        recordStatement(QStringLiteral("<rollback>"));
        return false;
    }
};

} // namespace

// Has to run before a connection with this driver name is added. Qt takes ownership of the
// creator, and the once flag makes repeated calls harmless.
void registerDriver()
{
    static std::once_flag once;
    std::call_once(once,
                   [] { QSqlDatabase::registerSqlDriver(QLatin1String(Name), new QSqlDriverCreator<FakeDriver>); });
}

// Returns a copy made under the lock, so the caller can walk through it while other threads go on
// recording.
QStringList statements()
{
    std::lock_guard<std::mutex> lock(g_statementsMutex);
    return g_statements;
}

// The list outlives a single test, so a test clears it before the statements it wants to look at.
void clearStatements()
{
    std::lock_guard<std::mutex> lock(g_statementsMutex);
    g_statements.clear();
}

} // namespace FakeSqlDriver

// Members are destroyed in reverse order, so the process goes before the folder that holds its
// data and socket.
struct MariaDbServer::Private {
    TempDir folder;
    PeerProcess process;
    std::string socket;
};

namespace
{

constexpr const char MariaDbUser[] = "tvlog";
// Bounded waits of the server's start and stop (a loaded 2-core machine).
constexpr auto MariaDbStartTimeout = std::chrono::seconds(60);

} // namespace

// One server for the whole process, started at the first call. The lock is held during the start,
// so a second thread waits for the finished server. The static keeps ownership; callers check for
// null and do not delete the pointer.
MariaDbServer *MariaDbServer::shared()
{
    static std::unique_ptr<MariaDbServer> server;
    static bool tried = false;
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    if (!tried) {
        // Set before the attempt and never taken back: after a failed start later callers get null
        // at once instead of waiting through another one.
        tried = true;
        server.reset(new MariaDbServer());
        if (!server->start())
            server.reset();
    }
    return server.get();
}

// A separate server that belongs to the caller, or null when it did not come up.
std::unique_ptr<MariaDbServer> MariaDbServer::startWithoutTls()
{
    std::unique_ptr<MariaDbServer> server(new MariaDbServer());
    if (!server->start(false))
        server.reset();
    return server;
}

MariaDbServer::~MariaDbServer()
{
    stop();
}

QString MariaDbServer::user() const
{
    return QString::fromLatin1(MariaDbUser);
}

QString MariaDbServer::password() const
{
    return QString::fromUtf8(Secrets::LogDatabasePassword);
}

std::string MariaDbServer::certificate() const
{
    return d->folder.path() + "/server.pem";
}

bool MariaDbServer::start(bool tls)
{
    // Each start gets a new folder, and with it an empty data directory, socket and log.
    d = std::make_unique<Private>();
    const std::string base = d->folder.path();
    d->socket = base + "/mysqld.sock";
    std::string output;
    // Temporary tables go to a folder of this server's own: servers of test
    // processes that run at once would otherwise meet in /tmp.
    const std::string tmp = base + "/tmp";
    runCommand("mkdir -p " + shellQuote(tmp));
    // Root names the user the server runs as (it refuses to run as root
    // otherwise); another user runs it as itself, which it may not change.
    const std::string runAs = geteuid() == 0 ? "--user=root" : "";
    // The "normal" method gives root an account without a password, on which the later ping and
    // SQL commands with -uroot rely. Error output is merged into the text shown on failure.
    if (runCommand("mariadb-install-db --no-defaults --datadir=" + shellQuote(base + "/data") + " --tmpdir=" +
                       shellQuote(tmp) + " " + runAs + " --auth-root-authentication-method=normal --skip-test-db 2>&1",
                   &output) != 0) {
        ADD_FAILURE() << "mariadb-install-db failed: " << output;
        return false;
    }
    // Clients may ask for TLS; the self-signed certificate is its own authority.
    if (!makeSelfSignedCertificate(base, "server", "rsa:2048")) {
        ADD_FAILURE() << "openssl could not make the server's certificate";
        return false;
    }
    // Another process may take the chosen port before mariadbd binds it: it then exits, and a fresh port is tried.
    serverPort = startOnFreeTcpPort([&](int port) {
        // MariaDB accepts --no-defaults only as the first option. It keeps the machine's own
        // configuration files from changing this server.
        std::vector<std::string> arguments{"/usr/sbin/mariadbd",
                                           "--no-defaults",
                                           "--datadir=" + base + "/data",
                                           "--socket=" + d->socket,
                                           "--port=" + std::to_string(port),
                                           "--tmpdir=" + tmp,
                                           "--bind-address=127.0.0.1",
                                           "--pid-file=" + base + "/mysqld.pid",
                                           "--skip-log-bin",
                                           "--skip-name-resolve",
                                           "--innodb-buffer-pool-size=64M",
                                           "--log-error=" + base + "/err.log"};
        // An empty string would reach the server as an argument of its own, whereas in the shell
        // command above it leaves just a space.
        if (!runAs.empty())
            arguments.push_back(runAs);
        if (tls) {
            arguments.push_back("--ssl-cert=" + certificate());
            arguments.push_back("--ssl-key=" + base + "/server.key");
        } else {
            arguments.push_back("--skip-ssl");
        }
        if (!d->process.start(arguments))
            return false;
        // The ping goes through this server's own socket file.
        const auto deadline = std::chrono::steady_clock::now() + MariaDbStartTimeout;
        while (runCommand("mariadb-admin --no-defaults -S " + shellQuote(d->socket) + " -uroot ping >/dev/null 2>&1") !=
               0) {
            // A server that has already exited, for instance because its port was taken, ends the
            // wait at once instead of using up the 60 seconds.
            if (std::chrono::steady_clock::now() > deadline || !d->process.running()) {
                d->process.stop();
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // The ping went through the socket file and says nothing about TCP, so the port is checked
        // on its own before it counts as served.
        if (d->process.servesTcpPort(port))
            return true;
        // The process has to be gone before the next attempt, which starts on the same data folder
        // and socket.
        d->process.stop();
        return false;
    });
    if (serverPort <= 0) {
        ADD_FAILURE() << "mariadbd did not come up: " << readFile(base + "/err.log");
        return false;
    }
    const std::string user = MariaDbUser;
    return runSql("CREATE USER '" + user + "'@'127.0.0.1' IDENTIFIED BY '" + Secrets::LogDatabasePassword +
                  "'; GRANT ALL PRIVILEGES ON *.* TO '" + user + "'@'127.0.0.1'; FLUSH PRIVILEGES;");
}

void MariaDbServer::stop()
{
    // d is null until start() has run, so the destructor of a server that was never started comes
    // through here without effect.
    if (d)
        d->process.stop();
}

// Runs as root through the socket file. -N drops the column names and -B separates columns by
// tabs, so "SELECT 1, 2" yields "1", a tab and "2". The output is handed over after a failure too
// and then holds the error text.
bool MariaDbServer::runSql(const std::string &sql, std::string *output)
{
    std::string out;
    const int rc = runCommand(
        "mariadb --no-defaults -S " + shellQuote(d->socket) + " -uroot -N -B -e " + shellQuote(sql) + " 2>&1", &out);
    if (output)
        *output = out;
    if (rc != 0)
        ADD_FAILURE() << "mariadb: " << out;
    return rc == 0;
}

// Can be repeated: an existing database keeps its tables. The name goes between backticks
// unescaped, so it must not contain one.
bool MariaDbServer::createDatabase(const std::string &name)
{
    return runSql("CREATE DATABASE IF NOT EXISTS `" + name + "`;");
}

} // namespace TvTest
