#include "services/workers/DatabaseAdminWorkers.h"

#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "support/QError.h"

#include <QCoreApplication>
#include <QCryptographicHash>

QString databaseAdminPasswordDigest(const QString &password)
{
    if (password.isEmpty())
        return QString();
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1).toHex());
}

DatabaseAdminWorker::DatabaseAdminWorker(const char *instanceName, QError *error)
    : QWorkerObjectWithStatusError(error), instanceName(QString::fromLatin1(instanceName))
{
}

DatabaseAdminWorker::~DatabaseAdminWorker() = default;

QString DatabaseAdminWorker::tlsFailureText(DatabaseConnection::TlsFailure failure)
{
    switch (failure) {
    case DatabaseConnection::TlsFailure::NoCaFile:
        return tr("TLS is set for the log database without a CA file (settings.database.tls.cafile). Give the file of "
                  "the authority that signed the database server's certificate; it must hold that authority only, "
                  "as the server's name is not checked. A server that offers no TLS is refused only after the "
                  "login, as the database driver cannot ask for TLS before it.");
    case DatabaseConnection::TlsFailure::SessionInClear:
        return tr("The database server did not encrypt the connection although TLS is set: the connection was "
                  "closed.");
    case DatabaseConnection::TlsFailure::None:
        break;
    }
    return QString();
}

namespace
{

// The shared failure to open, looked up in the context of each job's own class.
[[maybe_unused]] constexpr const char *kDatabaseAdminOpenTexts[] = {
    QT_TRANSLATE_NOOP("ChangeDatabaseAdminPasswordWorker", "Cannot open the database."),
    QT_TRANSLATE_NOOP("LoadDatabaseAdminPasswordWorker", "Cannot open the database."),
    QT_TRANSLATE_NOOP("LoadDatabaseNamesWorker", "Cannot open the database."),
    QT_TRANSLATE_NOOP("LoadDatabaseVersionWorker", "Cannot open the database."),
};

} // namespace

void DatabaseAdminWorker::work()
{
    DatabaseInstance instance(instanceName);
    DatabaseController *controller = instance.getLogsController();
    if (!controller || !controller->open()) {
        if (error) {
            const QString tls = controller ? tlsFailureText(controller->getConnection()->tlsFailure()) : QString();
            // Translated in the context of the job's own class.
            error->setMessage(
                !tls.isEmpty() ? tls
                               : QCoreApplication::translate(metaObject()->className(), "Cannot open the database."));
        }
        setStatus(false);
        return;
    }
    opened();
    const bool ok = operate(controller);
    if (!ok && error)
        error->setMessage(failureText());
    setStatus(ok);
    controller->close();
}

ChangeDatabaseAdminPasswordWorker::ChangeDatabaseAdminPasswordWorker(const QString &password, QError *error)
    : DatabaseAdminWorker("worker_changedatabasepassword", error), password(password)
{
}

ChangeDatabaseAdminPasswordWorker::~ChangeDatabaseAdminPasswordWorker() = default;

bool ChangeDatabaseAdminPasswordWorker::operate(DatabaseController *controller)
{
    return controller->setOldPassword(databaseAdminPasswordDigest(password));
}

QString ChangeDatabaseAdminPasswordWorker::failureText() const
{
    return tr("Cannot update database password.");
}

LoadDatabaseAdminPasswordWorker::LoadDatabaseAdminPasswordWorker(QByteArray *digest, QError *error)
    : DatabaseAdminWorker("worker_loaddatabasepassword", error), digest(digest)
{
}

LoadDatabaseAdminPasswordWorker::~LoadDatabaseAdminPasswordWorker() = default;

bool LoadDatabaseAdminPasswordWorker::operate(DatabaseController *controller)
{
    QString text;
    if (!controller->getOldPassword(text))
        return false;
    if (digest)
        *digest = QByteArray::fromHex(text.toLatin1());
    return true;
}

QString LoadDatabaseAdminPasswordWorker::failureText() const
{
    return tr("Cannot get database password.");
}

LoadDatabaseNamesWorker::LoadDatabaseNamesWorker(QStringList *names, QError *error)
    : DatabaseAdminWorker("worker_loaddatabasenames", error), names(names)
{
}

LoadDatabaseNamesWorker::~LoadDatabaseNamesWorker() = default;

bool LoadDatabaseNamesWorker::operate(DatabaseController *controller)
{
    QStringList read;
    if (!controller->getDatabaseNames(read))
        return false;
    if (names)
        names->append(read);
    return true;
}

QString LoadDatabaseNamesWorker::failureText() const
{
    return tr("Cannot get database list.");
}

LoadDatabaseVersionWorker::LoadDatabaseVersionWorker(bool *connected, QString *version, QError *error)
    : DatabaseAdminWorker("worker_loaddatabaseversion", error), connected(connected), version(version)
{
}

LoadDatabaseVersionWorker::~LoadDatabaseVersionWorker() = default;

void LoadDatabaseVersionWorker::opened()
{
    if (connected)
        *connected = true;
}

bool LoadDatabaseVersionWorker::operate(DatabaseController *controller)
{
    QString read;
    if (!controller->getDatabaseVersion(read))
        return false;
    if (version)
        *version = read;
    return true;
}

QString LoadDatabaseVersionWorker::failureText() const
{
    return tr("Cannot get database version.");
}
