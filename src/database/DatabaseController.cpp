#include "database/DatabaseController.h"

#include "app/paths/AppPaths.h"
#include "database/DatabaseBinding.h"
#include "database/DatabaseConnection.h"
#include "database/DatabaseConstants.h"
#include "model/Preferences.h"
#include "support/QStringCipher.h"
#include "support/SecretSettings.h"
#include "support/TkQtConversions.h"
#include "toolkit/core/Properties.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

const char *const DatabaseController::UserSessionKeys[4] = {
    "settings.usersession.activated", "settings.usersession.server.protocol", "settings.usersession.server.host",
    "settings.usersession.server.port"};

namespace
{

// Rewrites a path equal to :old or below it ("/" follows), and nothing that
// merely begins like it (".../older" stays when ".../old" moves).
constexpr const char ReplacePathExpression[] = "CASE WHEN %1 = :old OR substr(%1, 1, length(:old) + 1) = :old || '/' "
                                               "THEN :new || substr(%1, length(:old) + 1) ELSE %1 END";

} // namespace

DatabaseController::DatabaseController(DatabaseConnection *conn)
    : connection(conn), fileRemover([](const QString &path) { return QFile::remove(path); })
{
}

QSqlDatabase *DatabaseController::getDatabase() const
{
    return connection ? connection->getDatabase() : nullptr;
}

bool DatabaseController::open(const char *caller)
{
    return connection && connection->open(caller);
}

void DatabaseController::close(const char *caller)
{
    if (connection)
        connection->close(caller);
}

void DatabaseController::logError(const QSqlError &error)
{
    if (connection)
        connection->logError(error);
    else
        qCritical("[Database] Error %d without connection : %s", error.nativeErrorCode().toInt(),
                  qUtf8Printable(error.text()));
}

bool DatabaseController::transaction()
{
    return connection && connection->transaction();
}

bool DatabaseController::commit(bool doCommit)
{
    return connection && connection->commit(doCommit);
}

quint64 DatabaseController::storedPasswordKey()
{
    return SecretSettings::storedPasswordKey();
}

bool DatabaseController::isPasswordKey(const QString &key)
{
    return key == QLatin1String(DatabasePasswordKey) || key == QLatin1String(ScreencastFtpPasswordKey);
}

bool DatabaseController::runDirect(const QString &statement)
{
    if (!connection)
        return false;
    QSqlQuery query(*getDatabase());
    if (!query.exec(statement)) {
        logError(query.lastError());
        return false;
    }
    return true;
}

bool DatabaseController::readFirstText(const QString &statement, QString &out)
{
    if (!connection)
        return false;
    QSqlQuery query(*getDatabase());
    if (!query.exec(statement)) {
        logError(query.lastError());
        return false;
    }
    if (query.next())
        out = query.value(0).toString();
    return true;
}

bool DatabaseController::getDatabaseVersion(QString &version)
{
    return readFirstText(QStringLiteral("SELECT dbversion FROM config_db"), version);
}

bool DatabaseController::getDatabaseUpdate(QString &update)
{
    return readFirstText(QStringLiteral("SELECT dbupdate FROM config_db"), update);
}

bool DatabaseController::loadPreferences(const QSharedPointer<Preferences> &preferences)
{
    if (!connection || !preferences)
        return false;
    QSqlQuery query(*getDatabase());
    // In row order, so that of two rows of one key the one saved last wins.
    if (!query.exec(QStringLiteral("SELECT key, value FROM preferences ORDER BY id"))) {
        logError(query.lastError());
        return false;
    }
    QStringCipher cipher(storedPasswordKey());
    while (query.next()) {
        const QString key = query.value(0).toString();
        const QVariant stored = query.value(1);
        if (stored.isNull())
            continue;
        QString value = stored.toString();
        if (isPasswordKey(key) && !value.isEmpty())
            value = cipher.decryptToString(value);
        preferences->setValue(key, value);
    }
    return true;
}

bool DatabaseController::savePreferences(const TkCore::Properties &properties)
{
    if (!connection)
        return false;
    // Inserting after a failed delete would leave old and new rows side by side.
    if (!runDirect(QStringLiteral("DELETE FROM preferences")))
        return false;
    QSqlQuery query(*getDatabase());
    if (!query.prepare(QStringLiteral("INSERT INTO preferences (key, value) VALUES (:key, :value)"))) {
        logError(query.lastError());
        return false;
    }
    QStringCipher cipher(storedPasswordKey());
    for (const auto &pair : properties) {
        const QString key = qStringFromTkString(pair.first);
        query.bindValue(QStringLiteral(":key"), key, QSql::In);
        if (isPasswordKey(key)) {
            const QString value = qStringFromTkString(pair.second);
            query.bindValue(
                QStringLiteral(":value"),
                DatabaseBinding::bindTextEmptyWhenEmpty(value.isEmpty() ? value : cipher.encryptToString(value)),
                QSql::In);
        } else if (pair.second.isNull()) {
            query.bindValue(QStringLiteral(":value"), DatabaseBinding::nullValue(), QSql::In);
        } else {
            QString value = qStringFromTkString(pair.second);
            if (value.isNull())
                value = QLatin1String("");
            query.bindValue(QStringLiteral(":value"), value, QSql::In);
        }
        if (!query.exec()) {
            logError(query.lastError());
            return false;
        }
    }
    return true;
}

bool DatabaseController::saveUserSessionPreferences(const QSharedPointer<Preferences> &preferences)
{
    if (!connection || !preferences)
        return false;
    QSqlQuery query(*getDatabase());
    if (!query.prepare(QStringLiteral("UPDATE preferences SET value=:value WHERE key=:key"))) {
        logError(query.lastError());
        return false;
    }
    const TkCore::Properties &properties = preferences->getProperties();
    for (const char *key : UserSessionKeys) {
        query.bindValue(QStringLiteral(":key"), QString::fromLatin1(key), QSql::In);
        const auto found = properties.find(TkCore::String(key));
        if (found == properties.end())
            query.bindValue(QStringLiteral(":value"), DatabaseBinding::nullValue(), QSql::In);
        else
            query.bindValue(QStringLiteral(":value"), qStringFromTkString(found->second), QSql::In);
        if (!query.exec()) {
            logError(query.lastError());
            return false;
        }
    }
    return true;
}

bool DatabaseController::saveServicePort(const QSharedPointer<Preferences> &preferences)
{
    if (!connection || !preferences)
        return false;
    const TkCore::Properties &properties = preferences->getProperties();
    const auto found = properties.find(TkCore::String(ServicePortKey));
    if (found == properties.end())
        return true;
    for (const char *statement : {"UPDATE preferences SET value=:value WHERE key=:key",
                                  "INSERT INTO preferences (key, value) VALUES (:key, :value)"}) {
        QSqlQuery query(*getDatabase());
        if (!query.prepare(QLatin1String(statement))) {
            logError(query.lastError());
            return false;
        }
        query.bindValue(QStringLiteral(":key"), QLatin1String(ServicePortKey), QSql::In);
        query.bindValue(QStringLiteral(":value"), qStringFromTkString(found->second), QSql::In);
        if (!query.exec()) {
            logError(query.lastError());
            return false;
        }
        if (query.numRowsAffected() > 0)
            return true;
    }
    return true;
}

bool DatabaseController::replacePath(const QString &statement, const QString &key, const QDir &former,
                                     const QDir &current)
{
    if (!connection)
        return false;
    QSqlQuery query(*getDatabase());
    if (!query.prepare(statement)) {
        logError(query.lastError());
        return false;
    }
    const QList<QPair<QString, QString>> forms = {{former.path(), current.path()},
                                                  {former.absolutePath(), current.absolutePath()}};
    for (int i = 0; i < forms.size(); ++i) {
        // Running the same pair twice would move a new folder inside the old one again.
        if (i > 0 && forms[i] == forms[0])
            break;
        query.bindValue(QStringLiteral(":old"), forms[i].first, QSql::In);
        query.bindValue(QStringLiteral(":new"), forms[i].second, QSql::In);
        if (!key.isNull())
            query.bindValue(QStringLiteral(":key"), key, QSql::In);
        if (!query.exec()) {
            logError(query.lastError());
            return false;
        }
    }
    return true;
}

bool DatabaseController::replacePathInColumn(const QString &table, const QString &column, const QDir &former,
                                             const QDir &current)
{
    // Table and column names are program constants; every value is bound.
    const QString statement = QStringLiteral("UPDATE %1 SET %2=%3")
                                  .arg(table, column, QString::fromLatin1(ReplacePathExpression).arg(column));
    return replacePath(statement, QString(), former, current);
}

bool DatabaseController::replacePathInPreference(const QString &table, const QString &key, const QDir &former,
                                                 const QDir &current)
{
    const QString statement = QStringLiteral("UPDATE %1 SET value=%2 WHERE key=:key")
                                  .arg(table, QString::fromLatin1(ReplacePathExpression).arg(QStringLiteral("value")));
    return replacePath(statement, key, former, current);
}

bool DatabaseController::migratePaths(const QDir &former, const QDir &current)
{
    if (!replacePathInPreference(QStringLiteral("preferences"), QLatin1String(ExportsDirectoryKey), former, current))
        return false;
    return replacePathInColumn(QStringLiteral("recording_export"), QStringLiteral("download_filepath"), former,
                               current);
}

void DatabaseController::setFileRemover(FileRemover remover)
{
    fileRemover = remover ? std::move(remover) : FileRemover([](const QString &path) { return QFile::remove(path); });
}

bool DatabaseController::migrateDevicePasswords()
{
    if (!connection)
        return false;
    int count = 0;
    {
        QSqlQuery query(*getDatabase());
        if (!query.exec(QStringLiteral("SELECT dbupdate FROM config_db"))) {
            logError(query.lastError());
            return false;
        }
        if (query.next())
            count = int(query.value(0).toUInt());
    }
    if (count < DatabaseConstants::DbUpdatePasswords) {
        // The conversion and its count are one step: a rerun after a partial
        // conversion would cipher the converted passwords a second time.
        if (!transaction())
            return false;
        const bool ok = cipherDevicePasswords() && writeUpdateCount(DatabaseConstants::DbUpdatePasswords);
        const bool committed = commit(ok);
        if (!ok || !committed)
            return false;
        count = DatabaseConstants::DbUpdatePasswords;
    }
    if (count < DatabaseConstants::DbUpdatePictures) {
        if (!deleteOverviewPictures())
            return false;
        count = DatabaseConstants::DbUpdatePictures;
    }
    // A row that cannot be moved stays as it was and does not stop the
    // loading; the update is tried again at the next start.
    if (count < DatabaseConstants::DbUpdateRequestUris && connection->isSqlite() && moveRequestUriSecrets())
        count = DatabaseConstants::DbUpdateRequestUris;
    return writeUpdateCount(count);
}

bool DatabaseController::cipherDevicePasswords()
{
    QList<QPair<qint64, QString>> rows;
    {
        QSqlQuery query(*getDatabase());
        if (!query.exec(QStringLiteral("SELECT id, access_password FROM device"))) {
            logError(query.lastError());
            return false;
        }
        while (query.next()) {
            if (query.value(1).isNull())
                continue;
            rows.append({qint64(query.value(0).toUInt()), query.value(1).toString()});
        }
    }
    QStringCipher cipher(storedPasswordKey());
    for (const auto &row : rows) {
        QSqlQuery update(*getDatabase());
        if (!update.prepare(QStringLiteral("UPDATE device SET access_password=:access_password WHERE id=:id")))
            return false;
        update.bindValue(QStringLiteral(":access_password"), cipher.encryptToString(row.second), QSql::In);
        update.bindValue(QStringLiteral(":id"), int(row.first), QSql::In);
        if (!update.exec()) {
            logError(update.lastError());
            return false;
        }
    }
    return true;
}

bool DatabaseController::writeUpdateCount(int count)
{
    QSqlQuery query(*getDatabase());
    if (!query.prepare(QStringLiteral("UPDATE config_db SET dbupdate=:dbupdate"))) {
        logError(query.lastError());
        return false;
    }
    query.bindValue(QStringLiteral(":dbupdate"), count, QSql::In);
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    return true;
}

bool DatabaseController::deleteOverviewPictures()
{
    const QDir overview = getOverviewDirectory();
    const QStringList names =
        overview.entryList(QStringList{QLatin1String(DatabaseConstants::OverviewMiniFilter)}, QDir::Files);
    for (const QString &name : names) {
        if (!fileRemover(overview.filePath(name)))
            return false;
    }
    return true;
}

bool DatabaseController::getOldPassword(QString &password)
{
    return readFirstText(QStringLiteral("SELECT password FROM config_preferences"), password);
}

bool DatabaseController::setOldPassword(const QString &password)
{
    if (!connection)
        return false;
    QSqlQuery query(*getDatabase());
    if (!query.prepare(QStringLiteral("UPDATE config_preferences SET password=:password"))) {
        logError(query.lastError());
        return false;
    }
    query.bindValue(QStringLiteral(":password"), DatabaseBinding::bindTextNullWhenEmpty(password), QSql::In);
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    return true;
}

bool DatabaseController::getDatabaseNames(QStringList &names)
{
    if (!connection)
        return false;
    QSqlQuery query(*getDatabase());
    if (!query.exec(QStringLiteral("SHOW DATABASES"))) {
        logError(query.lastError());
        return false;
    }
    while (query.next())
        names.append(query.value(0).toString());
    return true;
}

bool DatabaseController::selectOneOrAllByName(QSqlQuery &query, const char *select, uint id)
{
    QString statement = QLatin1String(select);
    statement += id ? QStringLiteral(" WHERE id=:id") : QStringLiteral(" ORDER BY name");
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        logError(query.lastError());
        return false;
    }
    if (id)
        query.bindValue(QStringLiteral(":id"), DatabaseBinding::bindUInt(id));
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    return true;
}

bool DatabaseController::selectItemsOfOwner(QSqlQuery &query, const char *select, const QString &ownerColumn,
                                            uint ownerId, const QString &orderBy)
{
    const QString placeholder = QLatin1Char(':') + ownerColumn;
    QString statement = QLatin1String(select);
    if (ownerId)
        statement += QStringLiteral(" WHERE ") + ownerColumn + QLatin1Char('=') + placeholder;
    statement += QStringLiteral(" ORDER BY ") + orderBy;
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        logError(query.lastError());
        return false;
    }
    if (ownerId)
        query.bindValue(placeholder, DatabaseBinding::bindUInt(ownerId));
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    return true;
}
