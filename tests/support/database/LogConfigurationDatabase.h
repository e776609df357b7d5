#pragma once
// The configuration tables of the log database (devices, their properties and
// streams, mosaics and their cells) in a database of a test's own on the
// shared MariaDB server, and the log manager's connection to it.

#include "database/DatabaseConnectionParams.h"
#include "support/TestSecrets.h"
#include "support/database/DatabaseTestSupport.h"

#include <string>

namespace TvTest
{

// The tables, without rows.
inline constexpr char LogConfigurationTables[] =
    "CREATE TABLE device (id INT UNSIGNED NOT NULL PRIMARY KEY AUTO_INCREMENT, name VARCHAR(100) NULL, category_id "
    "SMALLINT NOT NULL, sub_category_id INT NULL, product_id INT UNSIGNED NOT NULL, service_id INT NULL, "
    "service_remote_id INT NULL, access_hostname VARCHAR(255) DEFAULT '127.0.0.1', access_protocol VARCHAR(10) NULL, "
    "access_port SMALLINT UNSIGNED DEFAULT 80, access_hostname_loopback VARCHAR(255) NULL, access_protocol_loopback "
    "VARCHAR(10) NULL, access_port_loopback SMALLINT UNSIGNED NULL, access_input VARCHAR(255) NULL, access_username "
    "VARCHAR(50) NULL, access_password VARCHAR(50) NULL, pos_latitude DOUBLE NULL, pos_longitude DOUBLE NULL, "
    "device_uuid VARCHAR(40) NULL) CHARACTER SET utf8mb4; "
    "CREATE TABLE device_properties (id INT NOT NULL PRIMARY KEY AUTO_INCREMENT, device_id INT NOT NULL, `key` "
    "VARCHAR(100) NOT NULL, `value` TEXT NULL) CHARACTER SET utf8mb4; "
    "CREATE TABLE device_stream (id INT NOT NULL PRIMARY KEY AUTO_INCREMENT, device_id INT NOT NULL, name "
    "VARCHAR(100) NULL, type INT NOT NULL DEFAULT 0, imported BOOLEAN NOT NULL DEFAULT false, stream_framerate INT "
    "NULL, stream_framerate_period SMALLINT NULL, stream_rotation INT NOT NULL DEFAULT 0, stream_resolution "
    "VARCHAR(50) NULL, stream_codec VARCHAR(20) NULL, stream_channelid INT NULL, stream_requesturi VARCHAR(255) NULL, "
    "access_protocol VARCHAR(10) NULL, access_port SMALLINT NULL, access_opts INT NOT NULL DEFAULT 0, video_crop "
    "VARCHAR(20) NULL, image_params TEXT NULL, capacity_ptz BOOL NULL, pos_latitude DOUBLE NULL, pos_longitude DOUBLE "
    "NULL) CHARACTER SET utf8mb4; "
    "CREATE TABLE mosaic (id INT NOT NULL PRIMARY KEY AUTO_INCREMENT, name VARCHAR(100) NULL, mosaic_pattern_id INT "
    "DEFAULT 0); "
    "CREATE TABLE mosaic_item (mosaic_id INT NOT NULL, item_type SMALLINT NOT NULL DEFAULT 0, item_id INT NOT NULL "
    "DEFAULT 0, `rank` SMALLINT NOT NULL DEFAULT 0); ";

// Drops and makes the database name on the server with the tables, then runs rows in it; false on a failure.
inline bool createLogConfigurationDatabase(MariaDbServer &server, const char *name, const std::string &rows = {})
{
    return server.runSql(std::string("DROP DATABASE IF EXISTS ") + name + ";") && server.createDatabase(name) &&
           server.runSql(std::string("USE ") + name + "; " + LogConfigurationTables + rows);
}

// The connection to the database name of the server's test user on 127.0.0.1 at port (the server's or another).
inline DatabaseConnectionParams logDatabaseParams(const MariaDbServer &server, int port, const char *name)
{
    DatabaseConnectionParams params;
    params.hostName = QStringLiteral("127.0.0.1");
    params.port = port;
    params.userName = server.user();
    params.password = QString::fromUtf8(Secrets::LogDatabasePassword);
    params.databaseName = QString::fromLatin1(name);
    return params;
}

} // namespace TvTest
