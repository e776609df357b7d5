#pragma once
// One database: its Qt SQL driver, connection parameters, schema script and
// status, and the lock that runs its SQLite transactions one at a time.

#include "database/DatabaseConnectionParams.h"

#include <QDateTime>
#include <QMutex>
#include <QReadWriteLock>
#include <QString>

#include <atomic>
#include <functional>

class DatabaseConnection;
class DatabaseEvolutionHandler;
class QSqlDriver;

// Faults of a database's connections made on purpose: a narrow interface a
// test fixture installs on the manager. Each is asked with the connection's
// Qt name at the step; true makes that step fail as a driver failure would.
class DatabaseConnectionHooks
{
public:
    virtual ~DatabaseConnectionHooks() = default;
    virtual bool failOpen(const QString &connectionName) = 0;
    virtual bool failBegin(const QString &connectionName) = 0;
    virtual bool failCommit(const QString &connectionName) = 0;
};

class DatabaseManagerInitParams
{
public:
    virtual ~DatabaseManagerInitParams() = default;

    QString driverName;
    // Qt name of the connection used while initialising.
    QString connectionName;
    // Keep that connection, open, as the manager's main connection.
    bool keepConnection = false;
    // When false, a database that fails to open or fails its checks still counts as initialised.
    bool required = true;
    QString scriptPath;
    bool evolve = true;
    bool synchronousOff = false;
    DatabaseEvolutionHandler *evolutionHandler = nullptr; // not owned
    DatabaseConnectionParams connectionParams;
};

class DatabaseManager
{
public:
    using Clock = std::function<QDateTime()>;

    DatabaseManager();
    DatabaseManager(const DatabaseManager &) = delete;
    DatabaseManager &operator=(const DatabaseManager &) = delete;
    virtual ~DatabaseManager();

    bool init(const DatabaseManagerInitParams &params);
    void dispose();
    // A new connection with the current parameters, owned by the caller; null
    // when the driver gives no valid connection.
    DatabaseConnection *createConnection(const QString &connectionName);
    bool openDatabase(DatabaseConnection *connection, bool evolve, bool keepOpen);

    void setConnectionParams(const DatabaseConnectionParams &params);
    DatabaseConnectionParams getConnectionParams() const;

    QString getDriverName() const;
    // For a manager that is never initialised (the logs database).
    void setDriverName(const QString &driverName);
    bool isSqlite() const;
    bool hasTransactions() const;
    bool isSynchronousOff() const;
    bool testFlag(int mask) const;
    void setFlag(unsigned mask);
    bool isTransactionLockEnabled() const;

    // Takes the transaction lock when it is enabled (*taken tells whether it
    // was). False, without waiting, when this thread already holds it.
    bool lockTransaction(bool *taken = nullptr);
    void unlockTransaction();

    // The driver's transaction support, taken at the first successful open of
    // any connection when no opening of the database has told it yet.
    void noteDriverOpened(QSqlDriver *driver);

    // Time source of the backup names (tests fix it).
    void setClock(Clock clock);
    // Not owned; null removes them.
    void setConnectionHooks(DatabaseConnectionHooks *hooks) { connectionHooks.store(hooks); }
    DatabaseConnectionHooks *getConnectionHooks() const { return connectionHooks.load(); }

private:
    bool evolveSchema(DatabaseConnection *connection);
    bool backupBeforeUpgrade(DatabaseConnection *connection, const QString &storedVersion);
    bool checkBackup(DatabaseConnection *connection, const QString &path, const QString &storedVersion);

    mutable QReadWriteLock parametersLock;
    std::atomic<unsigned> flags{0};
    QString driverName;
    QString databaseName;
    QString scriptPath;
    std::atomic<bool> transactionsSupported{false};
    std::atomic<bool> transactionsKnown{false};
    std::atomic<bool> transactionLockEnabled{false};
    QMutex transactionMutex;
    std::atomic<Qt::HANDLE> transactionOwner{nullptr};
    bool synchronousOff = false;
    DatabaseConnectionParams connectionParams;
    DatabaseEvolutionHandler *evolutionHandler = nullptr;
    DatabaseConnection *mainConnection = nullptr;
    Clock clock;
    std::atomic<DatabaseConnectionHooks *> connectionHooks{nullptr};
};
