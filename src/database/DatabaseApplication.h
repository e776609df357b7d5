#pragma once
// Owns the local database file and initialises it once during start-up.

#include <QDir>
#include <QString>

class DatabaseApplication
{
public:
    DatabaseApplication() = default;
    virtual ~DatabaseApplication() = default;

    // The folder of "db.sqlite".
    void setDataDirectory(const QDir &directory);
    QString getDatabaseFilePath() const { return databaseFilePath; }

    bool init();
    void dispose();
    bool isInitialized() const { return (flags & FlagInitialized) != 0; }
    // Deletes the database file. No failure path calls it: the user's
    // configuration is never thrown away by the program on its own.
    void removeDatabaseFile();

private:
    static constexpr unsigned FlagInitialized = 1;

    QDir dataDirectory;
    QString databaseFilePath;
    unsigned flags = 0;
};
