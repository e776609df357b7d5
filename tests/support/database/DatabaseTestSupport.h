#pragma once
// What the database tests share: a logical dump and a hash of a database file,
// a fake Qt SQL driver without transactions, and a MariaDB server of the test's own.

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

namespace TvTest
{

// Every sqlite_master row except the sqlite_ names (type, name, table, SQL),
// then every table's rows in rowid order, as text. Empty when the file does not open.
QString logicalDump(const QString &path);
// SHA-256 of the file's bytes.
QByteArray fileHash(const QString &path);

// A connection of the test's own to an SQLite file (removed by the destructor).
class SqliteFile
{
public:
    explicit SqliteFile(const QString &path);
    ~SqliteFile();
    SqliteFile(const SqliteFile &) = delete;
    SqliteFile &operator=(const SqliteFile &) = delete;
    QSqlDatabase &db() { return database; }
    // Runs one statement; fails the test on an error.
    bool exec(const QString &statement);
    // First column of the first row as text ("<null>" for NULL, "<none>" without a row).
    QString text(const QString &statement);
    // Every row, columns joined by "|".
    QStringList rows(const QString &statement);

private:
    QString name;
    QSqlDatabase database;
};

// Runs every statement of an SQL text: each ends with a line ending in ";",
// a CREATE TRIGGER with its "END;" line; "--" lines are comments.
bool runSqlScript(QSqlDatabase &db, const QString &script);

// The Qt SQL driver "TVFAKE": opens always, reports no transaction support and
// records every statement it is asked to run.
namespace FakeSqlDriver
{
constexpr const char Name[] = "TVFAKE";
void registerDriver();
QStringList statements();
void clearStatements();
} // namespace FakeSqlDriver

// A MariaDB server on 127.0.0.1 with a data folder of its own, a user with a
// password and the databases the test asks for; stopped by its pid at the end.
class MariaDbServer
{
public:
    // The one server of this test process, started on first use; null when it cannot start.
    static MariaDbServer *shared();
    // A server of the caller's own that offers no TLS (started with --skip-ssl),
    // with the same user and password; null when it cannot start.
    static std::unique_ptr<MariaDbServer> startWithoutTls();

    ~MariaDbServer();
    int port() const { return serverPort; }
    QString user() const;
    QString password() const;
    // The server's TLS certificate for 127.0.0.1 (self-signed: the authority to check it against);
    // a server without TLS has the file all the same.
    std::string certificate() const;
    // Runs SQL as root over the socket; false on failure.
    bool runSql(const std::string &sql, std::string *output = nullptr);
    bool createDatabase(const std::string &name);

private:
    MariaDbServer() = default;
    bool start(bool tls = true);
    void stop();

    struct Private;
    std::unique_ptr<Private> d;
    int serverPort = -1;
};

} // namespace TvTest
