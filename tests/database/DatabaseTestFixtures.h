#pragma once
// A local database on a temporary file, and the pieces the database tests share.

#include "database/DatabaseConnection.h"
#include "database/DatabaseConstants.h"
#include "database/DatabaseManager.h"
#include "support/TempDir.h"
#include "support/database/DatabaseTestSupport.h"

#include <QFile>
#include <QString>

#include <memory>

namespace DbTest
{

// The version of the script's last block, which every database reaches.
inline const QString LastSchemaVersion = QStringLiteral("4.3.0.1");

inline QString schemaScript()
{
    return QString::fromLatin1(DatabaseConstants::SchemaScriptPath);
}

inline QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

inline QString writeText(const TvTest::TempDir &dir, const std::string &name, const QString &text)
{
    return QString::fromStdString(dir.write(name, text.toStdString()));
}

// Init parameters of an SQLite file with a script (none: no evolution).
inline DatabaseManagerInitParams sqliteParams(const QString &file, const QString &script = schemaScript())
{
    DatabaseManagerInitParams params;
    params.driverName = QLatin1String(DatabaseConstants::SqliteDriver);
    params.connectionName = QStringLiteral("qt_test_init");
    params.scriptPath = script;
    params.connectionParams.databaseName = file;
    return params;
}

// A manager over "db.sqlite" in a fresh folder.
struct LocalDatabase {
    TvTest::TempDir dir;
    QString path = QString::fromStdString(dir.file("db.sqlite"));
    std::unique_ptr<DatabaseManager> manager = std::make_unique<DatabaseManager>();

    bool init(const QString &script = schemaScript()) { return manager->init(sqliteParams(path, script)); }
    // A connection of this thread, open.
    std::unique_ptr<DatabaseConnection> connect(const QString &name)
    {
        std::unique_ptr<DatabaseConnection> connection(manager->createConnection(name));
        if (connection && !connection->open())
            connection.reset();
        return connection;
    }
};

// The script cut after the block of the given version.
inline QString scriptUpTo(const QString &script, const QString &version)
{
    const QString marker = QStringLiteral("-- @libdbevolution-dbversion=");
    const int start = script.indexOf(marker + version + QLatin1Char('\n'));
    if (start < 0)
        return {};
    const int next = script.indexOf(QLatin1Char('\n') + marker, start + 1);
    return next < 0 ? script : script.left(next + 1);
}

} // namespace DbTest
