#pragma once
// Names and numbers of the database layer that its tests share.

#include "model/Preferences.h"

#include <QtGlobal>

namespace DatabaseConstants
{

inline constexpr const char SqliteDriver[] = "QSQLITE";
inline constexpr const char MysqlDriver[] = "QMYSQL";

inline constexpr const char LocalDatabaseFileName[] = "db.sqlite";
inline constexpr const char SchemaScriptPath[] = ":/sqlite3-create-tables.sql";
inline constexpr const char LocalInitConnectionName[] = "qt_local_connection";
inline constexpr const char CheckRemoteKind[] = "remote";
inline constexpr const char CheckRemoteName[] = "checkremote";

// Time-outs of a MariaDB connection, in seconds: a silent server never holds a thread.
inline constexpr int MysqlConnectTimeout = 10;
inline constexpr int MysqlReadTimeout = 30;
inline constexpr int MysqlWriteTimeout = 30;

// Status flag of a manager: the database is damaged.
inline constexpr unsigned FlagCorrupted = 1;

// SQLite primary result codes that mean a damaged file or not a database.
inline constexpr int SqliteCorrupt = 11;
inline constexpr int SqliteNotADatabase = 26;

// Copy made before an upgrade: "<database>.bak-<stored version>-<UTC time>".
inline constexpr const char BackupInfix[] = ".bak-";
inline constexpr const char BackupTimeFormat[] = "yyyyMMdd-HHmmss";
// Upgrade copies kept after a new one is made, newest first by the time in their names.
inline constexpr int BackupsKept = 3;

// Host of the map tile service, the default of "settings.service.map.host"
// written by the schema script (keep both equal).
inline constexpr const char *MapTileHost = Preferences::DefaultMapServiceHost;

// One-time data updates counted in config_db.dbupdate.
inline constexpr int DbUpdatePasswords = 1;
inline constexpr int DbUpdatePictures = 2;
inline constexpr int DbUpdateRequestUris = 3;
inline constexpr const char OverviewMiniFilter[] = "*_mini.jpg";

} // namespace DatabaseConstants
