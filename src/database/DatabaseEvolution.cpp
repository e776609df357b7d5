/*
 * Ties the script-driven evolution of QDbEvolution to one Qt SQL database: statements run through
 * execute, and the version is read from and written to config_db. The hooks pass to an optional
 * handler and succeed when none is set. The database, connection and handler pointers are
 * borrowed, so they must stay valid while this object is in use.
 */
#include "database/DatabaseEvolution.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

bool DatabaseEvolutionHandler::onVersion(QSqlDatabase *, const QString &, DatabaseConnection *)
{
    return true;
}

bool DatabaseEvolutionHandler::onDbUpdate(QSqlDatabase *, int)
{
    return true;
}

DatabaseEvolution::DatabaseEvolution(const QString &scriptPath, QSqlDatabase *db, DatabaseConnection *conn)
    : QDbEvolution(scriptPath), database(db), connection(conn)
{
}

void DatabaseEvolution::setHandler(DatabaseEvolutionHandler *handler)
{
    evolutionHandler = handler;
}

bool DatabaseEvolution::onVersion(const QString &version)
{
    return evolutionHandler ? evolutionHandler->onVersion(database, version, connection) : true;
}

bool DatabaseEvolution::onDbUpdate(const QString &update)
{
    // Without a handler any marker text passes. With one the text must parse as a decimal integer:
    // "12" reaches the handler as 12, while "12a" fails.
    if (!evolutionHandler)
        return true;
    bool ok = false;
    const int number = update.toInt(&ok, 10);
    if (!ok)
        return false;
    return evolutionHandler->onDbUpdate(database, number);
}

bool DatabaseEvolution::getVersion(QString &version)
{
    QSqlQuery query(*database);
    if (!query.prepare(QStringLiteral("SELECT dbversion FROM config_db")) || !query.exec())
        return false;
    // An empty table still counts as success and leaves the caller's string unchanged. A query
    // that fails, for instance because config_db does not exist, returns false instead.
    if (query.next())
        version = query.value(query.record().indexOf(QStringLiteral("dbversion"))).toString();
    return true;
}

bool DatabaseEvolution::setVersion(const QString &version)
{
    QString stored;
    if (!getVersion(stored))
        return false;
    QSqlQuery query(*database);
    // An empty stored text selects INSERT for the first version. Later versions take the UPDATE,
    // which has no WHERE and so writes every row.
    const QString text = stored.isEmpty() ? QStringLiteral("INSERT INTO config_db (dbversion) VALUES (:dbversion)")
                                          : QStringLiteral("UPDATE config_db SET dbversion=:dbversion");
    if (!query.prepare(text)) {
        logError(query.lastError());
        return false;
    }
    query.bindValue(QStringLiteral(":dbversion"), version, QSql::In);
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    return true;
}

int DatabaseEvolution::compareVersions(const QString &a, const QString &b)
{
    return compareVersionTexts(a, b);
}

bool DatabaseEvolution::execute(const QString &statement)
{
    QSqlQuery query(*database);
    if (!query.exec(statement)) {
        logError(query.lastError());
        return false;
    }
    return true;
}

void DatabaseEvolution::logError(const QSqlError &error)
{
    qCritical("[Database] (Error %d) %s", error.nativeErrorCode().toInt(), qUtf8Printable(error.text()));
}
