/*
 * Opens databases for the program, checks SQLite files, brings their schema up to date and
 * serialises transactions. init stores the settings and calls openDatabase, which checks integrity
 * and then hands over to evolveSchema; an SQLite upgrade first needs a verified backup, after
 * which old backups are pruned. Connection parameters are shared between threads under a
 * read-write lock. The transaction lock is a separate mutex, switched on once an SQLite database
 * has been opened, and lockTransaction must be paired with unlockTransaction when it reports the
 * lock as taken.
 */
#include "database/DatabaseManager.h"

#include "database/DatabaseConnection.h"
#include "database/DatabaseConstants.h"
#include "database/DatabaseEvolution.h"
#include "model/Preferences.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QReadLocker>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <QWriteLocker>

#include <algorithm>
#include <atomic>
#include <vector>

namespace
{

// Name of the temporary connection that checks a backup copy.
QString backupCheckConnectionName()
{
    static std::atomic<int> counter{0};
    // Each check gets its own name, starting with qt_backup_check_1, since addDatabase replaces an
    // existing connection of the same name.
    return QStringLiteral("qt_backup_check_%1").arg(++counter);
}

// First column of the first row; empty without a row (a version store with no version).
bool queryText(QSqlDatabase &db, const QString &statement, QString *text)
{
    QSqlQuery query(db);
    if (!query.exec(statement))
        return false;
    *text = query.next() ? query.value(0).toString() : QString();
    return true;
}

// Row count of every table, in sqlite_master order; empty on failure.
QList<QPair<QString, qint64>> tableCounts(QSqlDatabase &db, bool *ok)
{
    QList<QPair<QString, qint64>> counts;
    *ok = false;
    QSqlQuery tables(db);
    // The fixed order lets checkBackup compare the lists of two databases directly.
    if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name")))
        return counts;
    QStringList names;
    while (tables.next())
        names.append(tables.value(0).toString());
    for (const QString &name : names) {
        // Names come from the schema itself, quoted as identifiers.
        QString quoted = name;
        // A quote inside an identifier is written twice: a table named a"b is queried as "a""b".
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        QSqlQuery count(db);
        // A failure here returns the counts gathered so far with ok still false, so callers must
        // look at ok and not at the list.
        if (!count.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(quoted)) || !count.next())
            return counts;
        counts.append({name, count.value(0).toLongLong()});
    }
    *ok = true;
    return counts;
}

} // namespace

DatabaseManager::DatabaseManager() : clock([] { return QDateTime::currentDateTimeUtc(); })
{
    qDebug("[Database] List of plugins paths: %s", qUtf8Printable(QCoreApplication::libraryPaths().join(u';')));
    qDebug("[Database] List of QtSQL drivers: %s", qUtf8Printable(QSqlDatabase::drivers().join(u';')));
}

DatabaseManager::~DatabaseManager()
{
    delete mainConnection;
}

// Returns true when the database is usable, or when opening it failed but it was not required. An
// invalid connection gives false even for an optional database. The main connection is kept only
// if keepConnection was set and the result is true.
bool DatabaseManager::init(const DatabaseManagerInitParams &params)
{
    flags = 0;
    evolutionHandler = params.evolutionHandler;
    driverName = params.driverName;
    // Lets noteDriverOpened record the transaction support again, as the driver may have changed.
    transactionsKnown = false;

    DatabaseConnection *connection = new DatabaseConnection(this, params.connectionName);
    if (params.keepConnection)
        mainConnection = connection;

    bool result = false;
    if (connection->isValid()) {
        {
            // The lock covers only the assignment, so other threads can read the parameters while
            // the slow opening below runs.
            QWriteLocker locker(&parametersLock);
            connectionParams = params.connectionParams;
        }
        connection->setConnectionParams(params.connectionParams);
        qDebug("[Database] Using connection name %s with database name: %s",
               qUtf8Printable(connection->getConnectionName()), qUtf8Printable(params.connectionParams.databaseName));
        synchronousOff = params.synchronousOff;
        // The database name and script path must be set before openDatabase, because evolveSchema
        // works from both.
        databaseName = params.connectionParams.databaseName;
        scriptPath = params.scriptPath;
        result = openDatabase(connection, params.evolve, mainConnection != nullptr);
        if (!result)
            result = !params.required;
    }
    if (!mainConnection || !result) {
        // openDatabase leaves a connection it was told to keep open even when a check fails, so it
        // is closed here. The count is zero if opening itself failed.
        if (mainConnection == connection && connection->openCount() > 0)
            connection->close();
        mainConnection = nullptr;
        delete connection;
    }
    return result;
}

void DatabaseManager::dispose()
{
    // With no main connection there is nothing to do, so dispose may be called more than once.
    if (!mainConnection)
        return;
    if (mainConnection->openCount() > 0)
        mainConnection->close();
    delete mainConnection;
    mainConnection = nullptr;
}

// Returns an unopened connection that the caller owns and deletes, or null if it is not valid. It
// gets a copy of the parameters as they are now.
DatabaseConnection *DatabaseManager::createConnection(const QString &connectionName)
{
    DatabaseConnection *connection = new DatabaseConnection(this, connectionName);
    connection->setConnectionParams(getConnectionParams());
    if (!connection->isValid()) {
        delete connection;
        return nullptr;
    }
    return connection;
}

// Returns false if opening, the integrity check or the evolution fails. With keepOpen the
// connection stays open even after a failed check, and the caller has to close it.
bool DatabaseManager::openDatabase(DatabaseConnection *connection, bool evolve, bool keepOpen)
{
    if (!connection->open())
        return false;

    QSqlDatabase *db = connection->getDatabase();
    // This is asked of the opened driver and marked as known, so a later noteDriverOpened call
    // leaves it alone.
    transactionsSupported = db->driver()->hasFeature(QSqlDriver::Transactions);
    transactionsKnown = true;
    if (!transactionsSupported)
        qWarning("[Database] Driver cannot use transaction for driver: %s",
                 qUtf8Printable(connection->getDriverName()));

    bool ok = true;
    if (driverName == QLatin1String(DatabaseConstants::SqliteDriver)) {
        // From here on lockTransaction really locks; for other drivers this line is not reached
        // and it succeeds without locking.
        transactionLockEnabled = true;
        QSqlQuery check(*db);
        if (!check.exec(QStringLiteral("PRAGMA integrity_check"))) {
            connection->logError(check.lastError());
            ok = false;
        } else if (!check.next()) {
            qCritical("[Database] Cannot check database integrity");
            ok = false;
        } else if (check.value(0).toString() != QLatin1String("ok")) {
            // Only a reported integrity problem sets this flag. A check that could not run fails
            // without it, so testFlag can tell the two apart.
            setFlag(DatabaseConstants::FlagCorrupted);
            qCritical("[Database] Database is corrupted");
            ok = false;
        }
        if (ok) {
            QSqlQuery version(*db);
            if (!version.exec(QStringLiteral("SELECT sqlite_version()"))) {
                connection->logError(version.lastError());
                ok = false;
            } else if (version.next()) {
                qDebug("[Database] SQLite version: %s", qUtf8Printable(version.value(0).toString()));
            } else {
                // A missing version row is only logged, since the version is not used for anything
                // else; ok stays true.
                qCritical("[Database] No sqlite version");
            }
        }
    }

    // A manager without a script path never touches the schema, even if the caller asks for
    // evolution.
    if (ok && evolve && !scriptPath.isEmpty())
        ok = evolveSchema(connection);

    if (!keepOpen)
        connection->close();
    return ok;
}

namespace
{

// Camera cells play the variant of their stream that fits the cell by default
// in a new configuration. A database that existed before that default keeps
// its walls as they were: it gets the choice written off at its first start
// after the update. A stored choice, on or off, stays.
bool settleAdaptiveStreams(DatabaseConnection *connection, bool existed)
{
    QSqlDatabase *db = connection->getDatabase();
    // A schema without a preferences table has nowhere to keep the choice, and that does not fail
    // the evolution.
    if (!db || !db->tables().contains(QStringLiteral("preferences")))
        return true;
    const QString key = QString::fromLatin1(Preferences::streamProfileAdaptiveKey());
    QSqlQuery stored(*db);
    if (!stored.prepare(QStringLiteral("SELECT COUNT(*) FROM preferences WHERE key = :key"))) {
        connection->logError(stored.lastError());
        return false;
    }
    stored.bindValue(QStringLiteral(":key"), key, QSql::In);
    if (!stored.exec() || !stored.next()) {
        connection->logError(stored.lastError());
        return false;
    }
    // Only the presence of the key counts, not its value, so this function writes the choice once
    // and later starts leave it alone.
    if (stored.value(0).toInt() > 0)
        return true;
    QSqlQuery insert(*db);
    if (!insert.prepare(QStringLiteral("INSERT INTO preferences (key, value) VALUES (:key, :value)"))) {
        connection->logError(insert.lastError());
        return false;
    }
    insert.bindValue(QStringLiteral(":key"), key, QSql::In);
    // A database that was upgraded or already current gets "false", and one just created by
    // evolveSchema gets "true".
    insert.bindValue(QStringLiteral(":value"), existed ? QStringLiteral("false") : QStringLiteral("true"), QSql::In);
    if (!insert.exec()) {
        connection->logError(insert.lastError());
        return false;
    }
    if (existed)
        qInfo("[Database] Adaptive streams stay off for this existing configuration");
    return true;
}

} // namespace

// Creates or upgrades the schema inside one transaction, together with the adaptive stream choice.
// The backup comes first, and a failed backup stops everything before the schema is changed.
bool DatabaseManager::evolveSchema(DatabaseConnection *connection)
{
    DatabaseEvolution evolution(scriptPath, connection->getDatabase(), connection);
    evolution.setHandler(evolutionHandler);

    const bool sqlite = driverName == QLatin1String(DatabaseConstants::SqliteDriver);
    QString storedVersion;
    // A config_db that cannot be read means there is no schema yet, which leads to createDatabase
    // below.
    bool installed = evolution.getVersion(storedVersion);
    // A name without a file behind it, such as ":memory:", counts as a new database and is not
    // backed up.
    if (sqlite && !QFileInfo::exists(databaseName))
        installed = false;

    // Whether this opening will run blocks: a creation, or a stored version
    // older than the script's last block.
    bool due = !installed;
    if (installed) {
        const QString last = evolution.lastScriptVersion();
        // A negative order means the stored version is older: stored "3" against a last block "5"
        // makes the upgrade due. The reverse is only warned about, and equal versions need
        // nothing.
        const int order = DatabaseEvolution::compareVersionTexts(storedVersion, last);
        due = order < 0;
        if (order > 0)
            qWarning("[Database] Database version %s is newer than version %s of this program, nothing is upgraded",
                     qUtf8Printable(storedVersion), qUtf8Printable(last));
    }

    // Only an SQLite upgrade with pending blocks is copied. A creation has no earlier schema to
    // keep, and an up-to-date database would otherwise gain a copy at each opening.
    if (installed && due && sqlite && !backupBeforeUpgrade(connection, storedVersion)) {
        qCritical("[Database] Cannot back up the database before upgrading it");
        return false;
    }

    // If no blocks are due, the opening still succeeds without a transaction, but the adaptive
    // stream choice is not settled this time.
    if (!connection->transaction()) {
        // Running on the old schema would be worse than not starting.
        return !due;
    }
    bool result = installed ? evolution.upgradeDatabase() : evolution.createDatabase();
    if (!result)
        qCritical("%s", installed ? "[Database] Cannot upgrade the database" : "[Database] Cannot create the database");
    else if (!settleAdaptiveStreams(connection, installed))
        result = false;
    // The schema blocks and the adaptive stream choice share this transaction, so commit gets one
    // result for both.
    connection->commit(result);
    return result;
}

namespace
{

// Removes the upgrade copies of the database past the newest BackupsKept. Only
// plain files whose name ends in a copy's time are ours; anything else stays.
void pruneBackups(const QString &databaseName)
{
    const QFileInfo database(databaseName);
    const QString prefix = database.fileName() + QLatin1String(DatabaseConstants::BackupInfix);
    const QString format = QLatin1String(DatabaseConstants::BackupTimeFormat);
    struct Copy {
        QDateTime time;
        QString path;
    };
    std::vector<Copy> copies;
    const QFileInfoList entries =
        database.dir().entryInfoList({prefix + QLatin1Char('*')}, QDir::Files | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        // The directory filter ignores case by default, so the prefix is compared again exactly.
        // The length test keeps the time from overlapping the prefix in a short name.
        if (!name.startsWith(prefix) || name.size() < prefix.size() + format.size())
            continue;
        // Reads the time from the end of the name, whatever version text stands before it. This
        // needs a format whose output is as long as the format text itself.
        QDateTime time = QDateTime::fromString(name.right(format.size()), format);
        if (!time.isValid())
            continue;
        // The names carry UTC times, but fromString reads them as local. This relabels the value
        // without shifting the clock time.
        time.setTimeSpec(Qt::UTC);
        copies.push_back({time, entry.absoluteFilePath()});
    }
    if (copies.size() <= size_t(DatabaseConstants::BackupsKept))
        return;
    // Newest first, with the path deciding between equal times so that the order is the same on
    // each run.
    std::sort(copies.begin(), copies.end(),
              [](const Copy &a, const Copy &b) { return a.time != b.time ? a.time > b.time : a.path > b.path; });
    // If the limit were 3, five copies would lose those at indexes 3 and 4, the two oldest. A copy
    // that cannot be removed is only logged and does not stop the upgrade.
    for (size_t i = size_t(DatabaseConstants::BackupsKept); i < copies.size(); ++i) {
        if (QFile::remove(copies[i].path))
            qInfo("[Database] Old backup %s removed", qUtf8Printable(copies[i].path));
        else
            qWarning("[Database] Cannot remove old backup %s", qUtf8Printable(copies[i].path));
    }
}

} // namespace

// Writes a copy beside the database, named after the stored version and the UTC time, and returns
// true only once checkBackup has accepted it. evolveSchema refuses to upgrade on false.
bool DatabaseManager::backupBeforeUpgrade(DatabaseConnection *connection, const QString &storedVersion)
{
    // The version comes from the file: only its plain characters go into the name.
    QString versionPart = storedVersion.trimmed();
    // ASCII letters, digits and dots stay and anything else becomes an underscore, so "1.2/b"
    // gives "1.2_b" and no separator can lead to another directory.
    for (QChar &c : versionPart) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('.'))
            c = QLatin1Char('_');
    }
    const QString path = databaseName + QLatin1String(DatabaseConstants::BackupInfix) + versionPart + QLatin1Char('-') +
                         clock().toUTC().toString(QLatin1String(DatabaseConstants::BackupTimeFormat));
    // Refusing an existing file here also means that the removal after a failed check does not hit
    // an earlier backup.
    if (QFileInfo::exists(path)) {
        qCritical("[Database] Backup %s exists already", qUtf8Printable(path));
        return false;
    }
    // VACUUM cannot run inside a transaction: the copy is made before the upgrade begins its own.
    QSqlQuery vacuum(*connection->getDatabase());
    if (!vacuum.prepare(QStringLiteral("VACUUM INTO :path"))) {
        connection->logError(vacuum.lastError());
        return false;
    }
    // The path is bound as a value, so quotes in a directory name need no escaping.
    vacuum.bindValue(QStringLiteral(":path"), path);
    if (!vacuum.exec()) {
        connection->logError(vacuum.lastError());
        return false;
    }
    // The version is passed as stored, not as cleaned for the file name, because it is compared
    // with the text inside the copy.
    if (!checkBackup(connection, path, storedVersion)) {
        qCritical("[Database] Backup %s does not match the database", qUtf8Printable(path));
        QFile::remove(path);
        return false;
    }
    qInfo("[Database] Database backed up to %s", qUtf8Printable(path));
    // Old copies go only after the new one has passed its check, so a failed backup never costs an
    // earlier one.
    pruneBackups(databaseName);
    return true;
}

// Accepts the copy if it passes the integrity check, holds the same version text and has the same
// tables with the same row counts as the source. Cell contents are not compared.
bool DatabaseManager::checkBackup(DatabaseConnection *connection, const QString &path, const QString &storedVersion)
{
    bool ok = false;
    bool countsOk = false;
    const QList<QPair<QString, qint64>> expected = tableCounts(*connection->getDatabase(), &countsOk);
    if (!countsOk)
        return false;
    const QString name = backupCheckConnectionName();
    {
        // The inner block destroys this handle before removeDatabase below; Qt warns that the
        // connection is still in use if a handle is left.
        QSqlDatabase copy = QSqlDatabase::addDatabase(QLatin1String(DatabaseConstants::SqliteDriver), name);
        copy.setDatabaseName(path);
        // Read-only mode keeps the check from changing the copy, and from creating an empty
        // database if the file is missing.
        copy.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (copy.open()) {
            QString integrity;
            QString version;
            bool copyCountsOk = false;
            // The tests stop at the first failure. copyCountsOk stands last because tableCounts
            // has to fill it first; a table with 4 rows in the source and 3 in the copy already
            // fails the comparison.
            ok = queryText(copy, QStringLiteral("PRAGMA integrity_check"), &integrity) &&
                 integrity == QLatin1String("ok") &&
                 queryText(copy, QStringLiteral("SELECT dbversion FROM config_db"), &version) &&
                 version == storedVersion && tableCounts(copy, &copyCountsOk) == expected && copyCountsOk;
            copy.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

void DatabaseManager::setConnectionParams(const DatabaseConnectionParams &params)
{
    // createConnection reads these parameters, so the new values reach connections created after
    // this call.
    QWriteLocker locker(&parametersLock);
    connectionParams = params;
}

DatabaseConnectionParams DatabaseManager::getConnectionParams() const
{
    // The copy is made before the locker releases the lock, so the caller never sees half-changed
    // parameters.
    QReadLocker locker(&parametersLock);
    return connectionParams;
}

QString DatabaseManager::getDriverName() const
{
    return driverName;
}

void DatabaseManager::setDriverName(const QString &name)
{
    // openDatabase compares this name to decide on the SQLite checks, so it has to be set before
    // opening.
    driverName = name;
}

bool DatabaseManager::isSqlite() const
{
    return driverName == QLatin1String(DatabaseConstants::SqliteDriver);
}

bool DatabaseManager::hasTransactions() const
{
    // Reflects the driver once openDatabase or noteDriverOpened has recorded its answer.
    return transactionsSupported;
}

bool DatabaseManager::isSynchronousOff() const
{
    return synchronousOff;
}

bool DatabaseManager::testFlag(int mask) const
{
    // True if at least one bit of the mask is set: flags 1 tested with mask 3 gives true.
    return (flags & unsigned(mask)) != 0;
}

void DatabaseManager::setFlag(unsigned mask)
{
    // Flags add up and stay set until init clears them all.
    flags |= mask;
}

bool DatabaseManager::isTransactionLockEnabled() const
{
    return transactionLockEnabled;
}

// Returns false only when the calling thread already holds the lock. taken becomes true only if
// the mutex was really acquired; with locking disabled the call succeeds with taken false, and the
// caller must then not unlock.
bool DatabaseManager::lockTransaction(bool *taken)
{
    if (taken)
        *taken = false;
    if (!transactionLockEnabled)
        return true;
    const Qt::HANDLE self = QThread::currentThreadId();
    // Reading the owner before locking is enough, because only this thread can have stored its own
    // id.
    if (transactionOwner.load() == self) {
        // A non-recursive lock: waiting here would wait for ever.
        qCritical("[Database] This thread already holds the transaction lock of %s", qUtf8Printable(databaseName));
        return false;
    }
    qDebug("[Database] Locking database for transaction %s", qUtf8Printable(databaseName));
    transactionMutex.lock();
    transactionOwner = self;
    qDebug("[Database] Locked database for transaction %s", qUtf8Printable(databaseName));
    if (taken)
        *taken = true;
    return true;
}

void DatabaseManager::unlockTransaction()
{
    qDebug("[Database] Try to unlock database for transaction %s", qUtf8Printable(databaseName));
    // The owner is cleared while the mutex is still held. Done after the unlock, it could wipe the
    // id that the next thread has just stored.
    transactionOwner = nullptr;
    transactionMutex.unlock();
    qDebug("[Database] Unlocking database for transaction %s", qUtf8Printable(databaseName));
}

void DatabaseManager::noteDriverOpened(QSqlDriver *driver)
{
    // The exchange lets only the first opened driver through, even with several threads. A null
    // driver returns before it, so a later real driver can still be recorded.
    if (!driver || transactionsKnown.exchange(true))
        return;
    transactionsSupported = driver->hasFeature(QSqlDriver::Transactions);
}

void DatabaseManager::setClock(Clock newClock)
{
    // An empty function restores the UTC system clock, so backupBeforeUpgrade always has a clock
    // to call for its file names.
    clock = newClock ? std::move(newClock) : Clock([] { return QDateTime::currentDateTimeUtc(); });
}
