#include "database/DatabaseConnectionParams.h"

QString DatabaseConnectionParams::buildFilePath(const QDir &folder, const QString &fileName)
{
    return QDir::toNativeSeparators(folder.filePath(fileName));
}

void DatabaseConnectionParams::setDatabaseFile(const QDir &folder, const QString &fileName)
{
    databaseName = buildFilePath(folder, fileName);
}
