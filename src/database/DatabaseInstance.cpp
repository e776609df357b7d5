/*
 * Gives its owner lazily created controllers and connections on two databases, each backed by a
 * process-wide manager that is also created on first use. A getter asks the manager for a named
 * connection, wraps it in a controller and keeps both until dispose. The managers are shared by
 * all instances through atomic pointers, with one mutex guarding their creation and destruction.
 */
#include "database/DatabaseInstance.h"

#include "database/DatabaseConnection.h"
#include "database/DatabaseConstants.h"
#include "database/DatabaseController.h"
#include "database/DatabaseManager.h"
#include "toolkit/core/SingletonManager.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>

namespace
{

// Creation is locked: workers of the configuration page may ask for the logs
// manager from two threads at once.
QMutex &managersMutex()
{
    static QMutex mutex;
    return mutex;
}

std::atomic<DatabaseManager *> g_localManager{nullptr};
std::atomic<DatabaseManager *> g_logsManager{nullptr};

} // namespace

DatabaseInstance::DatabaseInstance(const QString &instanceName) : name(instanceName) {}

DatabaseInstance::~DatabaseInstance()
{
    dispose();
}

void DatabaseInstance::dispose()
{
    // Controllers go before the connections they were built on. Clearing each pointer makes a
    // repeated call harmless and lets the getters build new objects afterwards.
    delete logsController;
    logsController = nullptr;
    delete logsConnection;
    logsConnection = nullptr;
    delete localController;
    localController = nullptr;
    delete localConnection;
    localConnection = nullptr;
}

DatabaseController *DatabaseInstance::getLocalController()
{
    if (localController)
        return localController;
    if (!localConnection)
        localConnection = getLocalManager()->createConnection(getConnectionName(QStringLiteral("local"), name));
    localController = new DatabaseController(localConnection);
    return localController;
}

DatabaseController *DatabaseInstance::getLogsController()
{
    if (logsController)
        return logsController;
    if (!logsConnection)
        logsConnection = getLogsManager()->createConnection(getConnectionName(QStringLiteral("logs"), name));
    logsController = new DatabaseController(logsConnection);
    return logsController;
}

QString DatabaseInstance::getConnectionName(const QString &kind, const QString &instanceName)
{
    if (instanceName.isEmpty())
        return QStringLiteral("qt_%0_connection").arg(kind);
    // The two-argument arg fills both places in one pass, so a percent sequence inside kind is not
    // replaced by the instance name.
    return QStringLiteral("qt_%0_connection_%1").arg(kind, instanceName);
}

DatabaseManager *DatabaseInstance::getLocalManager()
{
    if (DatabaseManager *manager = g_localManager.load())
        return manager;
    QMutexLocker locker(&managersMutex());
    // Look again under the lock: another thread may have created the manager between the first
    // load and this point.
    if (!g_localManager.load()) {
        g_localManager = new DatabaseManager();
        SingletonManager::registerDestroyFunction(&DatabaseInstance::destroyLocalManager);
    }
    return g_localManager.load();
}

DatabaseManager *DatabaseInstance::getLogsManager()
{
    if (DatabaseManager *manager = g_logsManager.load())
        return manager;
    QMutexLocker locker(&managersMutex());
    if (!g_logsManager.load()) {
        DatabaseManager *manager = new DatabaseManager();
        // The driver is set before the pointer is published, because other threads can pick the
        // manager up without taking the lock.
        manager->setDriverName(QLatin1String(DatabaseConstants::MysqlDriver));
        g_logsManager = manager;
        SingletonManager::registerDestroyFunction(&DatabaseInstance::destroyLogsManager);
    }
    return g_logsManager.load();
}

void DatabaseInstance::destroyLocalManager()
{
    QMutexLocker locker(&managersMutex());
    // The pointer is emptied as the manager is deleted, so the next getLocalManager call creates
    // and registers a new one.
    delete g_localManager.exchange(nullptr);
}

void DatabaseInstance::destroyLogsManager()
{
    QMutexLocker locker(&managersMutex());
    delete g_logsManager.exchange(nullptr);
}

bool DatabaseInstance::checkRemote(bool create)
{
    DatabaseManager *manager = getLogsManager();
    DatabaseConnection *connection = manager->createConnection(getConnectionName(
        QLatin1String(DatabaseConstants::CheckRemoteKind), QLatin1String(DatabaseConstants::CheckRemoteName)));
    if (!connection)
        return false;
    // create is passed as the evolve flag, which has an effect only if the manager has a script
    // path. The connection is closed again before it is deleted.
    const bool result = manager->openDatabase(connection, create, false);
    delete connection;
    return result;
}
