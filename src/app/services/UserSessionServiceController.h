#pragma once
// The client of a user-session server, made from the server's URL (scheme,
// host, port, user name and password): the service check, the operator's
// authentication and the dataset requests the configuration download and
// upload are built on.

#include <QDateTime>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>

class QError;
class UserSessionDataset;
class UserSessionDatasetFile;
class UserSessionDatasetFileList;
class UserSessionDatasetList;

// The application controller's side of a session's configuration, which the
// creator of a session client passes (this library sits below the controller).
struct UserSessionConfigurationAccess {
    std::function<bool()> loadVirginConfiguration;
    std::function<bool(const QSharedPointer<UserSessionDatasetFile> &)> loadConfigurationFile;
    // The configuration document as uploaded: UTF-8 XML without embedded map
    // pictures, with the recording exports.
    std::function<QByteArray()> document;
};

class UserSessionServiceController : public QObject
{
    Q_OBJECT

public:
    // access: how the session's configuration is installed and uploaded; without
    // it loadConfig and saveConfig fail.
    explicit UserSessionServiceController(const QUrl &server, UserSessionConfigurationAccess access = {});
    virtual ~UserSessionServiceController();

    static constexpr const char StatusPath[] = "/service/status";
    // The service's code name in the status answer; the text stops before the
    // closing ">" on purpose, so any continuation is accepted.
    static constexpr const char ServiceMarker[] = "<codename>Tiskar</codename";
    static constexpr const char AuthenticatePath[] = "/service/users/authenticate";
    static constexpr const char ListPath[] = "/service/users/sessions/list";
    static constexpr const char GetPath[] = "/service/users/sessions/get";
    static constexpr const char GetFilePath[] = "/service/users/sessions/get_file";
    static constexpr const char CreatePath[] = "/service/users/sessions/create";
    static constexpr const char AddFilePath[] = "/service/users/sessions/add_file";
    static constexpr const char AddFilesPath[] = "/service/users/sessions/add_files";
    static constexpr const char FinalizePath[] = "/service/users/sessions/finalize";
    static constexpr int RequestTimeoutMs = 10000;
    // A UUID names the user's folders: hexadecimal digits and dashes only.
    static constexpr int MaxUuidLength = 64;

    const QUrl &serverUrl() const { return server; }
    QString getUserName() const { return server.userName(); }
    const QString &getUuid() const { return uuid; }
    // A copy: the upload sets the date in its worker thread while the GUI reads it.
    QDateTime getConfigurationDate() const;
    void setConfigurationDate(const QDateTime &date);

    // Whether the server runs the user-session service; the reason in error otherwise.
    virtual bool checkService(QError *error);
    // True when the credentials were accepted and a UUID-shaped identifier came back.
    bool authenticate(QError *error);

    // The dataset requests report through their result and the log only.
    bool listDatasets(QSharedPointer<UserSessionDatasetList> *datasets);
    bool getDataset(QSharedPointer<UserSessionDataset> *dataset);
    bool getDatasetFile(uint32_t fileId, QSharedPointer<UserSessionDatasetFile> *file, QError *error);
    bool createDataset(const QSharedPointer<UserSessionDataset> &request, QSharedPointer<UserSessionDataset> *created,
                       QError *error);
    bool addDatasetFile(const QSharedPointer<UserSessionDatasetFile> &file, QError *error);
    bool addDatasetFiles(const QSharedPointer<UserSessionDatasetFileList> &files, QError *error);
    bool finalizeDataset(const QSharedPointer<UserSessionDataset> &dataset, QError *error);

    // Installs the operator's latest dataset (or the empty configuration on a
    // first connection) and brings its pictures and sound into the user's folders.
    bool loadConfig(QError *error);
    // Uploads the current configuration as a new dataset of the session.
    virtual bool saveConfig(QError *error);

    static constexpr const char ConfigurationFileName[] = "config.xml";
    static constexpr const char DataTypeConfiguration[] = "configuration_file";
    static constexpr const char DataTypeMap[] = "map";
    static constexpr const char DataTypeOverview[] = "overview";
    static constexpr const char DataTypeSound[] = "sound";
    static constexpr const char OverviewDevicesPrefix[] = "devices_";
    static constexpr const char OverviewDevicesFolder[] = "devices";
    // Alarm sound mode of a custom sound file.
    static constexpr int AlarmSoundModeCustom = 1;

    // Where a listed file is kept: the per-user folder of its data type; empty
    // for the configuration and unknown types. *unsafe is set (and the path
    // empty) for a name that would leave its folder.
    static QString localPath(const QString &dataType, const QString &fileName, bool *unsafe);
    // The relative name of a flat overview name: "devices_7_a.jpg" gives
    // "devices/7/a.jpg"; empty for a name that would leave the folder.
    static QString overviewRelativePath(const QString &fileName);
    static bool isSafeBaseName(const QString &name);
    // Lower-case hexadecimal MD5.
    static QString checksumOf(const QByteArray &contents);

    // The request bodies, as sent.
    static QByteArray datasetCreateDocument(const QSharedPointer<UserSessionDataset> &dataset);
    static QByteArray datasetAddFileDocument(const QSharedPointer<UserSessionDatasetFile> &file);
    static QByteArray datasetAddFilesDocument(const QSharedPointer<UserSessionDatasetFileList> &files);
    static bool isUuidShaped(const QString &text);
    // The text of the last "uuid" element (at any depth) read before the end
    // or the first error of the answer; previous when there is none.
    static QString readUuid(const QByteArray &answer, const QString &previous);

private:
    void storeConnectionPreferences() const;
    QUrl requestUrl(const char *path) const;
    // The toolkit request; the status, -1 without an answer.
    int perform(const QUrl &url, int method, const QByteArray &body, QByteArray *answer);
    // The downloader; false after a logged failure.
    bool download(const QUrl &url, QByteArray *answer);
    QString statusMessage(int code, bool authenticating) const;

    QUrl server;
    const UserSessionConfigurationAccess access;
    QString uuid;
    mutable QMutex dateLock;
    QDateTime configurationDate;
};
