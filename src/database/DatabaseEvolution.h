#pragma once
// The evolution engine over a Qt SQL database, with config_db as the version store.

#include "database/QDbEvolution.h"

class DatabaseConnection;
class QSqlDatabase;
class QSqlError;

// Hooks called before the statements of a newer block and for data-update markers.
class DatabaseEvolutionHandler
{
public:
    virtual ~DatabaseEvolutionHandler() = default;
    virtual bool onVersion(QSqlDatabase *database, const QString &version, DatabaseConnection *connection);
    virtual bool onDbUpdate(QSqlDatabase *database, int update);
};

class DatabaseEvolution : public QDbEvolution
{
public:
    DatabaseEvolution(const QString &scriptPath, QSqlDatabase *database, DatabaseConnection *connection);

    void setHandler(DatabaseEvolutionHandler *handler);

    bool onVersion(const QString &version) override;
    bool onDbUpdate(const QString &update) override;
    bool getVersion(QString &version) override;
    bool setVersion(const QString &version) override;
    int compareVersions(const QString &a, const QString &b) override;
    bool execute(const QString &statement) override;

    static void logError(const QSqlError &error);

private:
    QSqlDatabase *database;
    DatabaseEvolutionHandler *evolutionHandler = nullptr;
    DatabaseConnection *connection;
};
