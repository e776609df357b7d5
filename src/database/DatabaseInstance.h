#pragma once
// One piece of work's own named connections and controllers on the local
// database and on the logs database. Lives in the thread that made it.

#include <QString>

class DatabaseConnection;
class DatabaseController;
class DatabaseManager;

class DatabaseInstance
{
public:
    DatabaseInstance() = default;
    explicit DatabaseInstance(const QString &name);
    DatabaseInstance(const DatabaseInstance &) = delete;
    DatabaseInstance &operator=(const DatabaseInstance &) = delete;
    virtual ~DatabaseInstance();

    void dispose();
    DatabaseController *getLocalController();
    DatabaseController *getLogsController();
    DatabaseController *getController() { return getLocalController(); }

    // "qt_<kind>_connection_<name>", or "qt_<kind>_connection" for an empty name.
    static QString getConnectionName(const QString &kind, const QString &name);
    static DatabaseManager *getLocalManager();
    // Created with the driver "QMYSQL"; its parameters come from setConnectionParams.
    static DatabaseManager *getLogsManager();
    // Opens and checks the logs database once on a temporary connection.
    static bool checkRemote(bool create);

    // The destroy functions run at exit; tests use them to start from new managers.
    static void destroyLocalManager();
    static void destroyLogsManager();

private:
    QString name;
    DatabaseConnection *localConnection = nullptr;
    DatabaseController *localController = nullptr;
    DatabaseConnection *logsConnection = nullptr;
    DatabaseController *logsController = nullptr;
};
