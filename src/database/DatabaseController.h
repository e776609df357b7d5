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

class QSqlQuery;
class DatabaseConnection;
class CycleStreamDevice;
class DeviceAction;
class DeviceActionList;
class RecordingExport;
class RecordingExportList;
class ServiceInfosList;
class ServiceInfos;
class CycleStreamDeviceList;
class MapImage;
class MapImageItem;
class MapImageList;
class MosaicMedia;
class MosaicMediaList;
class NamedDevice;
class NamedDeviceList;
class NamedProgramDevice;
class NamedProgramDeviceList;
class NamedStreamDevice;
class Preferences;
class WindowGroup;
class WindowGroupItem;
class WindowGroupList;
class QSqlDatabase;
class QSqlError;

namespace TkCore
{
class Properties;
}
namespace TkDevice
{
class DeviceProperties;
}

class DatabaseController
{
public:
    // Preference keys stored ciphered.
    static constexpr const char DatabasePasswordKey[] = "settings.database.password";
    static constexpr const char ScreencastFtpPasswordKey[] = "settings.screencast.ftp.password";
    static constexpr const char ExportsDirectoryKey[] = "settings.exports.directory";
    static constexpr const char ServicePortKey[] = "settings.service.port";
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
    // ServicePortKey of preferences, when it holds one, in its row
    // (added when missing): the command port is this computer's, also when
    // the rest goes to a user session's server.
    bool saveServicePort(const QSharedPointer<Preferences> &preferences);

    // Stored paths after the configuration folder moved from former to current.
    bool replacePathInColumn(const QString &table, const QString &column, const QDir &former, const QDir &current);
    bool replacePathInPreference(const QString &table, const QString &key, const QDir &former, const QDir &current);
    bool migratePaths(const QDir &former, const QDir &current);
    // The one-time data updates counted by config_db.dbupdate.
    bool migrateDevicePasswords();
    // How update 2 deletes a file (tests replace it).
    void setFileRemover(FileRemover remover);

    // device
    bool saveDevice(QSharedPointer<NamedDevice> &device, bool forceInsert);
    bool deleteDevice(uint id);
    bool deleteAllDevices();
    bool loadDevices(const QSharedPointer<NamedDeviceList> &devices);
    // Replaces the caller's list; true when the device was found.
    bool loadDevice(uint id, QSharedPointer<NamedDeviceList> &devices);
    bool loadDevicesOfMosaic(uint mosaicId, const QSharedPointer<NamedDeviceList> &devices);
    // Appends; stops with false at a row whose driver cannot be made.
    bool queryDevices(uint id, bool ofMosaic, const QSharedPointer<NamedDeviceList> &devices);

    // device_properties
    bool saveDeviceProperties(uint deviceId, const TkDevice::DeviceProperties &properties);
    bool deleteDeviceProperties(uint deviceId);
    bool loadDeviceProperties(QSharedPointer<NamedDeviceList> &devices);

    // device_stream
    bool saveStream(uint deviceId, QSharedPointer<NamedStreamDevice> &stream, bool forceInsert);
    bool deleteStream(uint id);
    bool deleteStreamsOfDevice(uint deviceId);
    bool deleteAllStreams();
    bool loadStreams(QSharedPointer<NamedDeviceList> &devices, bool all);
    bool loadStreamsOfDeviceId(uint deviceId, const QSharedPointer<NamedDeviceList> &devices);
    bool loadStreamsOfDevice(QSharedPointer<NamedDevice> &device);
    bool queryStreams(const QList<uint> &deviceIds, const QSharedPointer<NamedDeviceList> &devices);

    // device_program
    bool queryPrograms(uint id, const QSharedPointer<NamedDeviceList> &devices,
                       const QSharedPointer<NamedProgramDeviceList> &programs);
    bool loadPrograms(const QSharedPointer<NamedDeviceList> &devices,
                      const QSharedPointer<NamedProgramDeviceList> &programs);
    bool saveProgram(QSharedPointer<NamedProgramDevice> &program, bool forceInsert);
    bool deleteProgram(uint id);

    // mosaic, mosaic_item
    bool queryMosaics(uint id, const QSharedPointer<MosaicMediaList> &mosaics);
    bool loadMosaics(const QSharedPointer<MosaicMediaList> &mosaics);
    bool loadMosaic(uint id, QSharedPointer<MosaicMedia> &mosaic);
    bool queryMosaicItems(uint mosaicId, const QSharedPointer<NamedDeviceList> &devices,
                          const QSharedPointer<MapImageList> &maps,
                          const QSharedPointer<NamedProgramDeviceList> &programs,
                          const QSharedPointer<MosaicMediaList> &mosaics);
    bool loadMosaicItems(const QSharedPointer<NamedDeviceList> &devices, const QSharedPointer<MapImageList> &maps,
                         const QSharedPointer<NamedProgramDeviceList> &programs,
                         const QSharedPointer<MosaicMediaList> &mosaics);
    bool loadMosaicItemsOfMosaic(const QSharedPointer<NamedDeviceList> &devices,
                                 const QSharedPointer<MapImageList> &maps,
                                 const QSharedPointer<NamedProgramDeviceList> &programs,
                                 const QSharedPointer<MosaicMedia> &mosaic);
    bool loadMosaicItemsForDevice(const QSharedPointer<NamedDevice> &device, const QSharedPointer<MosaicMedia> &mosaic);
    bool saveMosaic(QSharedPointer<MosaicMedia> &mosaic, bool forceInsert);
    bool saveMosaicItems(const QSharedPointer<MosaicMedia> &mosaic);
    bool deleteMosaic(uint id);
    bool deleteAllMosaics();

    // cycle, cycle_item
    bool queryCycles(uint id, const QSharedPointer<CycleStreamDeviceList> &cycles);
    bool loadCycles(const QSharedPointer<CycleStreamDeviceList> &cycles);
    bool loadCycleItemsOfCycle(uint cycleId, const QSharedPointer<NamedDeviceList> &devices,
                               const QSharedPointer<MosaicMediaList> &mosaics,
                               const QSharedPointer<CycleStreamDeviceList> &cycles);
    bool loadCycleItems(const QSharedPointer<NamedDeviceList> &devices, const QSharedPointer<MosaicMediaList> &mosaics,
                        const QSharedPointer<CycleStreamDeviceList> &cycles);
    bool saveCycle(QSharedPointer<CycleStreamDevice> &cycle, bool forceInsert);
    bool saveCycleItems(const QSharedPointer<CycleStreamDevice> &cycle);
    bool deleteCycle(uint id);
    bool deleteAllCycles();

    // window_group, window_group_item
    bool queryWindowGroups(uint id, const QSharedPointer<WindowGroupList> &groups);
    bool loadWindowGroups(const QSharedPointer<WindowGroupList> &groups);
    bool queryWindowGroupItems(uint groupId, const QSharedPointer<NamedDeviceList> &devices,
                               const QSharedPointer<MosaicMediaList> &mosaics,
                               const QSharedPointer<CycleStreamDeviceList> &cycles,
                               const QSharedPointer<MapImageList> &maps, const QSharedPointer<WindowGroupList> &groups);
    bool loadWindowGroupItems(const QSharedPointer<NamedDeviceList> &devices,
                              const QSharedPointer<MosaicMediaList> &mosaics,
                              const QSharedPointer<CycleStreamDeviceList> &cycles,
                              const QSharedPointer<MapImageList> &maps, const QSharedPointer<WindowGroupList> &groups);
    bool saveWindowGroup(QSharedPointer<WindowGroup> &group, bool forceInsert);
    // Every window gets a new identifier.
    bool saveWindowGroupItems(const QSharedPointer<WindowGroup> &group);
    bool saveGroupWindowItem(const QSharedPointer<WindowGroupItem> &window);
    // State and geometry only; the rank stays.
    bool updateWindowGroupItem(const QSharedPointer<WindowGroupItem> &window);
    bool deleteWindowGroup(uint id);
    bool deleteAllWindowGroups();

    // map_image, map_image_item
    bool queryMapImages(uint id, const QSharedPointer<MapImageList> &maps);
    bool loadMapImages(const QSharedPointer<MapImageList> &maps);
    bool queryMapImageItems(uint mapId, const QSharedPointer<NamedDeviceList> &devices,
                            const QSharedPointer<MosaicMediaList> &mosaics, const QSharedPointer<MapImageList> &maps);
    bool loadMapImageItems(const QSharedPointer<NamedDeviceList> &devices,
                           const QSharedPointer<MosaicMediaList> &mosaics, const QSharedPointer<MapImageList> &maps);
    bool saveMapImage(QSharedPointer<MapImage> &map, bool forceInsert);
    // Items keep their identifiers; new ones get the database's.
    bool saveMapImageItems(const QSharedPointer<MapImage> &map);
    bool updateMapImageItemPosition(const QSharedPointer<MapImageItem> &item);
    bool deleteMapImage(uint id);
    bool deleteMapImageItems(uint mapId);

    // device_action, service
    bool saveDeviceAction(QSharedPointer<DeviceAction> &action, bool forceInsert);
    bool deleteDeviceAction(int id);
    bool deleteAllDeviceActions();
    bool loadDeviceActions(const QSharedPointer<DeviceActionList> &actions);
    bool saveService(QSharedPointer<ServiceInfos> &service, bool forceInsert);
    bool deleteService(uint id);
    bool deleteAllServices();
    bool loadServices(const QSharedPointer<NamedDeviceList> &devices, const QSharedPointer<ServiceInfosList> &services);

    // recording_export
    bool saveRecordingExport(QSharedPointer<RecordingExport> &recordingExport);
    bool deleteRecordingExport(uint id);
    // Appends every export to all, and those waiting for download to waiting too.
    bool loadRecordingExports(const QSharedPointer<NamedDeviceList> &devices,
                              const QSharedPointer<RecordingExportList> &all,
                              const QSharedPointer<RecordingExportList> &waiting);

    // Server database of the logs manager.
    bool getOldPassword(QString &password);
    bool setOldPassword(const QString &password);
    bool getDatabaseNames(QStringList &names);

    // The key of every password the database stores ciphered.
    static quint64 storedPasswordKey();
    static bool isPasswordKey(const QString &key);

private:
    // Runs select forward-only for the row with that id, or for every row by
    // name when id is 0.
    bool selectOneOrAllByName(QSqlQuery &query, const char *select, uint id);
    // Runs select forward-only for the items whose ownerColumn holds ownerId,
    // or for the items of every owner when ownerId is 0; orderBy always applies.
    bool selectItemsOfOwner(QSqlQuery &query, const char *select, const QString &ownerColumn, uint ownerId,
                            const QString &orderBy);
    bool writeWindowGeometry(const QSharedPointer<WindowGroupItem> &window, bool withRank);
    bool runBoundId(const QString &statement, const QString &placeholder, uint id);
    bool runDirect(const QString &statement);
    bool readFirstText(const QString &statement, QString &out);
    bool replacePath(const QString &statement, const QString &key, const QDir &former, const QDir &current);
    bool cipherDevicePasswords();
    bool writeUpdateCount(int count);
    bool deleteOverviewPictures();
    // Update 3: every request URI's secrets ciphered apart, bound to the URI,
    // and no clear copy left in the file; false while a row could not be moved.
    bool moveRequestUriSecrets();

    DatabaseConnection *connection;
    FileRemover fileRemover;
};
