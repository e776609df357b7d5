#include "database/DatabaseApplication.h"

#include "database/DatabaseConstants.h"
#include "database/DatabaseInstance.h"
#include "database/DatabaseManager.h"

#include <QFile>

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
    if (!databaseFilePath.isEmpty() && QFile::exists(databaseFilePath))
        QFile::remove(databaseFilePath);
}
