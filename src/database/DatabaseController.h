#pragma once
// The statement layer: one operation per SQL statement (or short fixed
// sequence) on one connection. Operations bind every value, log a failure
// through logError and answer false; only migrateDevicePasswords begins a
// transaction of its own, so its callers must not hold one.

#include <QDir>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>

class DatabaseConnection;
class Preferences;
class QSqlDatabase;
class QSqlError;

namespace TkCore
{
class Properties;
}

class DatabaseController
{
public:
    // Preference keys stored ciphered.
    static constexpr const char DatabasePasswordKey[] = "settings.database.password";
    static constexpr const char ScreencastFtpPasswordKey[] = "settings.screencast.ftp.password";
    static constexpr const char ExportsDirectoryKey[] = "settings.exports.directory";
    // The keys saveUserSessionPreferences writes, in this order.
    static const char *const UserSessionKeys[4];

    using FileRemover = std::function<bool(const QString &path)>;

    // Not owned; may be null, and then every operation answers false.
    explicit DatabaseController(DatabaseConnection *connection);
    DatabaseController(const DatabaseController &) = delete;
    DatabaseController &operator=(const DatabaseController &) = delete;
    virtual ~DatabaseController() = default;

    QSqlDatabase *getDatabase() const;
    DatabaseConnection *getConnection() const { return connection; }
    bool open(const char *caller = nullptr);
    void close(const char *caller = nullptr);
    void logError(const QSqlError &error);
    bool transaction();
    bool commit(bool commit);

    // config_db
    bool getDatabaseVersion(QString &version);
    bool getDatabaseUpdate(QString &update);

    // preferences
    bool loadPreferences(const QSharedPointer<Preferences> &preferences);
    bool savePreferences(const TkCore::Properties &properties);
    bool saveUserSessionPreferences(const QSharedPointer<Preferences> &preferences);

    // Stored paths after the configuration folder moved from former to current.
    bool replacePathInColumn(const QString &table, const QString &column, const QDir &former, const QDir &current);
    bool replacePathInPreference(const QString &table, const QString &key, const QDir &former, const QDir &current);
    bool migratePaths(const QDir &former, const QDir &current);
    // migratePaths of the configuration folder's move during this start; true and
    // no statement when it did not move.
    bool migrateConfigurationPaths();
    // The one-time data updates counted by config_db.dbupdate.
    bool migrateDevicePasswords();
    // How update 2 deletes a file (tests replace it).
    void setFileRemover(FileRemover remover);

    // Server database of the logs manager.
    bool getOldPassword(QString &password);
    bool setOldPassword(const QString &password);
    bool getDatabaseNames(QStringList &names);

    // The key of every password the database stores ciphered.
    static quint64 storedPasswordKey();
    static bool isPasswordKey(const QString &key);

private:
    bool runDirect(const QString &statement);
    bool readFirstText(const QString &statement, QString &out);
    bool replacePath(const QString &statement, const QString &key, const QDir &former, const QDir &current);
    bool cipherDevicePasswords();
    bool writeUpdateCount(int count);
    bool deleteOverviewPictures();

    DatabaseConnection *connection;
    FileRemover fileRemover;
};
