#pragma once
// What the configuration tests share with the configuration-controller and
// start-up tests: a whole configuration as one set of objects, installed as
// the program-wide objects or taken from them; the import's database leg (the
// local database emptied of the imported kinds, every object saved under its
// own id, preferences and maps saved); the load of a whole configuration from
// the database in the start-up order; a guard that puts back the program-wide
// objects and the maps folder.

#include <QDir>
#include <QSharedPointer>

class ConfigLoader;
class DatabaseController;
class Preferences;
class ServiceInfosList;
class NamedDeviceList;
class MosaicMediaList;
class CycleStreamDeviceList;
class WindowGroupList;
class DeviceActionList;
class MapImageList;
class RecordingExportList;

namespace TvTest
{

struct ConfigurationSet {
    QSharedPointer<Preferences> preferences;
    QSharedPointer<ServiceInfosList> services;
    QSharedPointer<NamedDeviceList> devices;
    QSharedPointer<MosaicMediaList> mosaics;
    QSharedPointer<CycleStreamDeviceList> cycles;
    QSharedPointer<WindowGroupList> windowGroups;
    QSharedPointer<DeviceActionList> deviceActions;
    QSharedPointer<MapImageList> mapImages;
    QSharedPointer<RecordingExportList> recordingExports;
    QSharedPointer<RecordingExportList> recordingExportDownloads;

    // Every list empty and empty preferences.
    static ConfigurationSet empty();
    static ConfigurationSet fromLoader(const ConfigLoader &loader);
    static ConfigurationSet fromProgram();
    void install() const;
    // Breaks the holds between devices, streams and the layouts, so that the objects go.
    void release();
};

// Saves and restores the program-wide objects and the maps folder.
class ProgramObjectsGuard
{
public:
    ProgramObjectsGuard();
    ~ProgramObjectsGuard();
    ProgramObjectsGuard(const ProgramObjectsGuard &) = delete;
    ProgramObjectsGuard &operator=(const ProgramObjectsGuard &) = delete;

private:
    ConfigurationSet saved;
    QDir maps;
};

// The import's database leg, in one transaction. Devices without a driver are
// not saved (the database keeps none); recording exports are not imported.
bool importIntoDatabase(DatabaseController &controller, const ConfigurationSet &configuration);

// A configuration folder's local database made from scratch with the set, as a
// program started on that folder reads it. Without a command service port in
// the set's preferences, the port already seeded in the folder stays, else a
// free one is chosen.
bool seedConfigurationFolder(const QString &folder, const ConfigurationSet &configuration);

// A whole configuration from the database, in the start-up order (passwords
// decrypted as the database layer does).
bool loadFromDatabase(DatabaseController &controller, ConfigurationSet *configuration);

} // namespace TvTest
