// Upgrades the database given as first argument and kills itself with SIGKILL
// before the first statement of the block given as second argument, as a
// power cut or a crash would stop it.

#include "database/DatabaseConstants.h"
#include "database/DatabaseEvolution.h"
#include "database/DatabaseManager.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

namespace
{

class KillingHandler : public DatabaseEvolutionHandler
{
public:
    explicit KillingHandler(const QString &version) : killVersion(version) {}
    bool onVersion(QSqlDatabase *, const QString &version, DatabaseConnection *) override
    {
        if (version == killVersion) {
            std::fflush(nullptr);
            std::raise(SIGKILL);
        }
        return true;
    }

private:
    QString killVersion;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    KillingHandler handler(QString::fromLocal8Bit(argv[2]));
    DatabaseManager manager;
    DatabaseManagerInitParams params;
    params.driverName = QLatin1String(DatabaseConstants::SqliteDriver);
    params.connectionName = QStringLiteral("qt_child_connection");
    params.scriptPath = QLatin1String(DatabaseConstants::SchemaScriptPath);
    params.connectionParams.databaseName = QString::fromLocal8Bit(argv[1]);
    params.evolutionHandler = &handler;
    return manager.init(params) ? 0 : 1;
}
