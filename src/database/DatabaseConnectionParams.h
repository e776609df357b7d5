#pragma once
// Settings of one connection: server address and login, or the SQLite file.

#include <QDir>
#include <QString>

class DatabaseConnectionParams
{
public:
    virtual ~DatabaseConnectionParams() = default;

    // Native-separator path of fileName in folder.
    static QString buildFilePath(const QDir &folder, const QString &fileName);
    void setDatabaseFile(const QDir &folder, const QString &fileName);

    QString hostName;
    int port = 0;
    QString userName;
    QString password;
    // For SQLite the path of the database file.
    QString databaseName;
    bool sharedCache = false;

    // MariaDB only: TLS, with the server's certificate checked against tlsCaFile,
    // which is required and must hold the server's own authority only (the
    // driver checks no server name); a client certificate when both
    // tlsCertFile and tlsKeyFile are set.
    bool useTls = false;
    QString tlsCaFile;
    QString tlsCertFile;
    QString tlsKeyFile;
};
