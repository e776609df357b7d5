/*
 * Sets the path of the local database file, initialises it through the shared local manager and
 * disposes of it again. setDataDirectory() must come before init(), since it fills in the path
 * that init() hands to the manager. The initialised flag is set only on success, so dispose() does
 * nothing without a successful init() or when called a second time.
 */
#include "database/DatabaseApplication.h"

#include "database/DatabaseConstants.h"
#include "database/DatabaseInstance.h"
#include "database/DatabaseManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace
{

// The database holds device passwords: it and its upgrade copies are owner-only
// (SQLite gives its journals the database file's bits).
void tightenDatabaseFiles(const QString &databasePath)
{
    // Upgrade copies are found by name: the database file's name, the backup infix, then any
    // ending.
    const QFileInfo database(databasePath);
    QStringList paths{database.absoluteFilePath()};
    const QDir folder = database.absoluteDir();
    const QString copies = database.fileName() + QLatin1String(DatabaseConstants::BackupInfix) + QLatin1Char('*');
    for (const QString &name : folder.entryList({copies}, QDir::Files | QDir::Hidden | QDir::System))
        paths.append(folder.filePath(name));
    for (const QString &path : paths) {
        const QByteArray name = QFile::encodeName(path);
        struct stat st {
        };
        // lstat() does not follow symbolic links, so a link fails the regular-file test and its
        // target keeps its mode. A missing file is skipped too. The mask drops the file-type bits:
        // a mode of 0100600 gives 0600 and needs no change, while 0100644 gives 0644 and goes on
        // to chmod().
        if (::lstat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 07777) == (S_IRUSR | S_IWUSR))
            continue;
        if (::chmod(name.constData(), S_IRUSR | S_IWUSR) != 0)
            qWarning("[Database] Cannot make %s owner-only", qUtf8Printable(path));
    }
}

} // namespace

void DatabaseApplication::setDataDirectory(const QDir &directory)
{
    dataDirectory = directory;
    databaseFilePath =
        DatabaseConnectionParams::buildFilePath(directory, QLatin1String(DatabaseConstants::LocalDatabaseFileName));
}

bool DatabaseApplication::init()
{
    qDebug("[Main] Initializing local database");
    DatabaseManagerInitParams params;
    params.driverName = QLatin1String(DatabaseConstants::SqliteDriver);
    params.connectionParams.databaseName = databaseFilePath;
    params.scriptPath = QLatin1String(DatabaseConstants::SchemaScriptPath);
    params.connectionName = QLatin1String(DatabaseConstants::LocalInitConnectionName);
    const bool result = DatabaseInstance::getLocalManager()->init(params);
    // Runs whatever the result, because a failed initialisation can still leave a database file or
    // copies on the disk.
    tightenDatabaseFiles(databaseFilePath);
    if (result)
        flags |= FlagInitialized;
    else
        qCritical("[Main] Cannot initialize local database");
    return result;
}

void DatabaseApplication::dispose()
{
    if (!(flags & FlagInitialized))
        return;
    qDebug("[Main] Disposing local database");
    DatabaseInstance::getLocalManager()->dispose();
    flags &= ~FlagInitialized;
}

void DatabaseApplication::removeDatabaseFile()
{
    // Until setDataDirectory() has run the path is empty and nothing is removed.
    if (!databaseFilePath.isEmpty() && QFile::exists(databaseFilePath))
        QFile::remove(databaseFilePath);
}
