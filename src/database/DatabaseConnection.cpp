#include "database/DatabaseConnection.h"

#include "database/DatabaseConnectionParams.h"
#include "database/DatabaseConstants.h"
#include "database/DatabaseManager.h"

#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <mysql.h>

namespace
{

// Qt's connection registry is checked and changed as one step, so that two
// threads never pick the same free name.
QMutex &registryMutex()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

DatabaseConnection::DatabaseConnection(DatabaseManager *owner, const QString &requestedName) : manager(owner)
{
    QString name = requestedName.isEmpty() ? QString::fromLatin1(QSqlDatabase::defaultConnection) : requestedName;
    QMutexLocker locker(&registryMutex());
    if (QSqlDatabase::contains(name)) {
        QString free;
        for (int n = 2;; ++n) {
            free = QStringLiteral("%1#%2").arg(name).arg(n);
            if (!QSqlDatabase::contains(free))
                break;
        }
        qWarning("[Database] Connection name %s is in use, using %s", qUtf8Printable(name), qUtf8Printable(free));
        name = free;
    }
    database = new QSqlDatabase(QSqlDatabase::addDatabase(manager->getDriverName(), name));
    connectionName = database->connectionName();
}

DatabaseConnection::~DatabaseConnection()
{
    if (transactionOpen) {
        // The owner forgot its commit: leave nothing half-written behind and
        // let the other connections of the database go on.
        qWarning("[Database] Connection %s destroyed during a transaction, rolling it back",
                 qUtf8Printable(connectionName));
        commit(false);
    }
    delete database;
    database = nullptr;
    QMutexLocker locker(&registryMutex());
    QSqlDatabase::removeDatabase(connectionName);
}

bool DatabaseConnection::isValid() const
{
    return database && database->isValid();
}

QSqlDatabase *DatabaseConnection::getDatabase() const
{
    return database;
}

QSqlDriver *DatabaseConnection::getDriver() const
{
    return database ? database->driver() : nullptr;
}

QString DatabaseConnection::getDriverName() const
{
    return database ? database->driverName() : QString();
}

QString DatabaseConnection::getConnectionName() const
{
    return connectionName;
}

DatabaseManager *DatabaseConnection::getManager() const
{
    return manager;
}

bool DatabaseConnection::isSqlite() const
{
    return database && database->driverName() == QLatin1String(DatabaseConstants::SqliteDriver);
}

bool DatabaseConnection::usesMySql() const
{
    return database && database->driverName() == QLatin1String(DatabaseConstants::MysqlDriver);
}

void DatabaseConnection::setConnectionParams(const DatabaseConnectionParams &params)
{
    if (!database)
        return;
    database->setHostName(params.hostName);
    database->setPort(params.port);
    database->setUserName(params.userName);
    database->setPassword(params.password);
    database->setDatabaseName(params.databaseName);
    if (isSqlite())
        database->setConnectOptions(params.sharedCache ? QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_ENABLE_SHARED_CACHE")
                                                       : QStringLiteral("QSQLITE_OPEN_URI"));
    else if (usesMySql()) {
        tlsRequired = params.useTls;
        tlsWithoutCaFile = params.useTls && params.tlsCaFile.isEmpty();
        const QString options = mySqlConnectOptions(params);
        unusableParams = options.isNull();
        if (tlsWithoutCaFile)
            qCritical("[Database] TLS is set without a CA file: connection %s is not opened",
                      qUtf8Printable(connectionName));
        else if (unusableParams)
            qCritical("[Database] A TLS file name holds ';' or '=': connection %s is not opened",
                      qUtf8Printable(connectionName));
        database->setConnectOptions(options);
    }
}

QString DatabaseConnection::mySqlConnectOptions(const DatabaseConnectionParams &params)
{
    QString options =
        QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;MYSQL_OPT_WRITE_TIMEOUT=%3")
            .arg(DatabaseConstants::MysqlConnectTimeout)
            .arg(DatabaseConstants::MysqlReadTimeout)
            .arg(DatabaseConstants::MysqlWriteTimeout);
    if (!params.useTls)
        return options;
    // The driver splits its options at ';' and '=': a path holding either
    // cannot be passed, and the connection must not fall back to plain text (null).
    const auto usable = [](const QString &path) {
        return !path.contains(QLatin1Char(';')) && !path.contains(QLatin1Char('='));
    };
    // Only the operator's authority: any certificate of the system's store
    // would pass, since the driver (Qt 6.4) does not pass the client library's
    // verify option and the server's name is not checked. Nor does it pass the
    // option that refuses a server without TLS before the login: such a server
    // is refused once the session is open (open()).
    if (params.tlsCaFile.isEmpty())
        return QString();
    if (!usable(params.tlsCaFile) || !usable(params.tlsCertFile) || !usable(params.tlsKeyFile))
        return QString();
    // A CA file makes the client check the server's certificate chain.
    options.append(QStringLiteral(";SSL_CA=")).append(params.tlsCaFile);
    if (!params.tlsCertFile.isEmpty() && !params.tlsKeyFile.isEmpty()) {
        options.append(QStringLiteral(";SSL_CERT=")).append(params.tlsCertFile);
        options.append(QStringLiteral(";SSL_KEY=")).append(params.tlsKeyFile);
    }
    return options;
}

bool DatabaseConnection::open(const char *caller)
{
    QMutexLocker locker(&counterMutex);
    if (!database)
        return false;
    if (openCounter != 0) {
        ++openCounter;
        qDebug("[Database] Using connection already open %s (counter: %d)", qUtf8Printable(connectionName),
               openCounter);
        return true;
    }
    if (caller)
        qDebug("[Database] Opening connection %s (from %s)", qUtf8Printable(connectionName), caller);
    else
        qDebug("[Database] Opening connection %s", qUtf8Printable(connectionName));
    DatabaseConnectionHooks *hooks = manager->getConnectionHooks();
    sessionInClear = false;
    if (unusableParams || (hooks && hooks->failOpen(connectionName)) || !database->open()) {
        if (caller)
            qCritical("[Database] Unable to open connection %s (from %s)", qUtf8Printable(connectionName), caller);
        else
            qCritical("[Database] Unable to open connection %s", qUtf8Printable(connectionName));
        if (!unusableParams)
            logError(database->lastError());
        return false;
    }
    // The client library goes on in clear when the server offers no TLS:
    // TLS that was asked for is checked, never dropped silently.
    if (tlsRequired && !isSessionEncrypted()) {
        sessionInClear = true;
        qCritical("[Database] Connection %s is not encrypted although TLS is set: closed",
                  qUtf8Printable(connectionName));
        database->close();
        return false;
    }
    manager->noteDriverOpened(database->driver());
    if (manager->isSynchronousOff() && isSqlite()) {
        QSqlQuery query(*database);
        if (!query.exec(QStringLiteral("PRAGMA synchronous = OFF"))) {
            logError(query.lastError());
            return false;
        }
    }
    openCounter = 1;
    return true;
}

bool DatabaseConnection::isSessionEncrypted()
{
    // The client library's own view of the session: the server is the peer in
    // doubt, and a server without TLS could name any cipher if it were asked.
    const QVariant handle = database->driver()->handle();
    if (qstrcmp(handle.typeName(), "st_mysql*") != 0)
        return false;
    MYSQL *mysql = *static_cast<MYSQL *const *>(handle.constData());
    return mysql && mysql_get_ssl_cipher(mysql);
}

DatabaseConnection::TlsFailure DatabaseConnection::tlsFailure() const
{
    if (tlsWithoutCaFile)
        return TlsFailure::NoCaFile;
    return sessionInClear ? TlsFailure::SessionInClear : TlsFailure::None;
}

void DatabaseConnection::close(const char *caller)
{
    QMutexLocker locker(&counterMutex);
    if (openCounter == 0) {
        qWarning("[Database] Close of connection %s that is not open", qUtf8Printable(connectionName));
        return;
    }
    if (openCounter == 1) {
        if (database)
            database->close();
        if (caller)
            qDebug("[Database] Closed connection %s (from %s)", qUtf8Printable(connectionName), caller);
        else
            qDebug("[Database] Closed connection %s", qUtf8Printable(connectionName));
        openCounter = 0;
        return;
    }
    --openCounter;
    qDebug("[Database] Keeping connection open %s (counter: %d)", qUtf8Printable(connectionName), openCounter);
}

int DatabaseConnection::openCount() const
{
    QMutexLocker locker(&counterMutex);
    return openCounter;
}

bool DatabaseConnection::transaction()
{
    if (!database)
        return false;
    if (transactionOpen) {
        qCritical("[Database] Transaction already begun on connection %s", qUtf8Printable(connectionName));
        return false;
    }
    bool taken = false;
    if (!manager->lockTransaction(&taken))
        return false;
    holdsLock = taken;
    if (!manager->hasTransactions()) {
        transactionOpen = true;
        return true;
    }
    DatabaseConnectionHooks *hooks = manager->getConnectionHooks();
    if ((hooks && hooks->failBegin(connectionName)) || !database->transaction()) {
        qCritical("[Database] Cannot create transaction for connection %s", qUtf8Printable(connectionName));
        logError(database->lastError());
        if (holdsLock)
            manager->unlockTransaction();
        holdsLock = false;
        return false;
    }
    if (usesMySql()) {
        QSqlQuery query(*database);
        if (!query.exec(QStringLiteral("SET autocommit=0;"))) {
            logError(query.lastError());
            database->rollback();
            endMySqlTransaction();
            if (holdsLock)
                manager->unlockTransaction();
            holdsLock = false;
            return false;
        }
    }
    transactionOpen = true;
    return true;
}

bool DatabaseConnection::commit(bool doCommit)
{
    if (!transactionOpen)
        qWarning("[Database] Commit without a transaction on connection %s", qUtf8Printable(connectionName));
    bool result = true;
    if (manager->hasTransactions() && database && transactionOpen) {
        if (doCommit) {
            qDebug("[Database] Commit transaction");
            DatabaseConnectionHooks *hooks = manager->getConnectionHooks();
            result = !(hooks && hooks->failCommit(connectionName)) && database->commit();
            if (!result) {
                qCritical("[Database] Cannot commit transaction for connection %s", qUtf8Printable(connectionName));
                logError(database->lastError());
                // A commit that failed leaves the transaction open (SQLite keeps it while
                // busy): it ends here, so that nothing of it is applied later.
                if (!database->rollback())
                    logError(database->lastError());
            }
        } else {
            qDebug("[Database] Rollback transaction");
            result = database->rollback();
            if (!result) {
                qCritical("[Database] Cannot rollback transaction for connection %s", qUtf8Printable(connectionName));
                logError(database->lastError());
            }
        }
        if (usesMySql())
            endMySqlTransaction();
    }
    transactionOpen = false;
    if (holdsLock)
        manager->unlockTransaction();
    holdsLock = false;
    return result;
}

void DatabaseConnection::endMySqlTransaction()
{
    // The driver leaves autocommit off after a commit or rollback: later
    // statements on this connection would be rolled back when it closes.
    QSqlQuery query(*database);
    if (!query.exec(QStringLiteral("SET autocommit=1")))
        logError(query.lastError());
}

void DatabaseConnection::logError(const QSqlError &error)
{
    const int number = error.nativeErrorCode().toInt();
    if (manager->isSqlite()) {
        const int primary = number & 0xff;
        if (primary == DatabaseConstants::SqliteCorrupt || primary == DatabaseConstants::SqliteNotADatabase)
            manager->setFlag(DatabaseConstants::FlagCorrupted);
    }
    qCritical("[Database] Error %d on %s : %s", number, qUtf8Printable(connectionName), qUtf8Printable(error.text()));
}
