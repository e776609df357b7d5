#pragma once
// One named Qt connection to a manager's database, opened and closed through
// a counter, with transactions and error logging. Used by one thread.

#include <QMutex>
#include <QString>

class DatabaseConnectionParams;
class DatabaseManager;
class QSqlDatabase;
class QSqlDriver;
class QSqlError;

class DatabaseConnection
{
public:
    // An empty name registers Qt's default connection name. When a live
    // connection already has the name, "#<n>" is appended (Qt would otherwise
    // remove the other one, which may belong to another thread).
    DatabaseConnection(DatabaseManager *manager, const QString &connectionName);
    DatabaseConnection(const DatabaseConnection &) = delete;
    DatabaseConnection &operator=(const DatabaseConnection &) = delete;
    virtual ~DatabaseConnection();

    bool isValid() const;
    QSqlDatabase *getDatabase() const;
    QSqlDriver *getDriver() const;
    QString getDriverName() const;
    QString getConnectionName() const;
    DatabaseManager *getManager() const;
    bool isSqlite() const;
    bool usesMySql() const;

    void setConnectionParams(const DatabaseConnectionParams &params);
    // The Qt MariaDB driver's options for params: time-outs, and TLS when asked;
    // null when the TLS files cannot be named to the driver, or TLS is asked
    // without a CA file.
    static QString mySqlConnectOptions(const DatabaseConnectionParams &params);

    // Why a MariaDB connection with TLS set is not open: no CA file given, or
    // a server that left the session in clear (closed at once by open()).
    enum class TlsFailure { None, NoCaFile, SessionInClear };
    TlsFailure tlsFailure() const;

    bool open(const char *caller = nullptr);
    void close(const char *caller = nullptr);
    int openCount() const;

    bool transaction();
    // True commits, false rolls back.
    bool commit(bool commit);
    bool inTransaction() const { return transactionOpen; }

    void logError(const QSqlError &error);

private:
    void endMySqlTransaction();
    bool isSessionEncrypted();

    DatabaseManager *manager;
    QSqlDatabase *database = nullptr;
    QString connectionName;
    mutable QMutex counterMutex;
    int openCounter = 0;
    bool transactionOpen = false;
    bool holdsLock = false;
    bool unusableParams = false;
    bool tlsRequired = false;
    bool tlsWithoutCaFile = false;
    bool sessionInClear = false;
};
