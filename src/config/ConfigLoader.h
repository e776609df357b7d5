#pragma once
// A whole configuration, read from a configuration file, from its bytes, or
// the built-in initial one (empty lists and the default preferences), as
// fresh objects for the caller to install. Either every getter gives an object
// (isLoaded) or every getter gives null and nothing of the document remains.
// Map pictures of the document wait staged until commitMapImages(), which the
// caller runs once it has installed the configuration; pictures not committed
// are removed with the loader.

#include "config/MapImageStaging.h"

#include <QByteArray>
#include <QSharedPointer>
#include <QString>

class Preferences;
class ServiceInfosList;
class NamedDeviceList;
class MosaicMediaList;
class CycleStreamDeviceList;
class WindowGroupList;
class DeviceActionList;
class MapImageList;
class RecordingExportList;
class QXmlStreamReader;

class ConfigLoader
{
public:
    ConfigLoader();
    explicit ConfigLoader(const QByteArray &bytes);
    // A document whose map pictures go to target (a user session's own maps folder).
    ConfigLoader(const QByteArray &bytes, const MapImageStaging::Target &target);
    explicit ConfigLoader(const QString &fileName);
    virtual ~ConfigLoader();
    ConfigLoader(const ConfigLoader &) = delete;
    ConfigLoader &operator=(const ConfigLoader &) = delete;

    QSharedPointer<Preferences> getPreferences() const { return preferences; }
    QSharedPointer<ServiceInfosList> getServices() const { return services; }
    QSharedPointer<NamedDeviceList> getDevices() const { return devices; }
    QSharedPointer<MosaicMediaList> getMosaics() const { return mosaics; }
    QSharedPointer<CycleStreamDeviceList> getCycles() const { return cycles; }
    QSharedPointer<WindowGroupList> getWindowGroups() const { return windowGroups; }
    QSharedPointer<DeviceActionList> getDeviceActions() const { return deviceActions; }
    QSharedPointer<MapImageList> getMapImages() const { return mapImages; }
    QSharedPointer<RecordingExportList> getRecordingExports() const { return recordingExports; }
    // Always empty after a successful load: no source fills it.
    QSharedPointer<RecordingExportList> getRecordingExportDownloads() const { return recordingExportDownloads; }

    bool isLoaded() const { return !failed; }
    // Whether the document held a "preferences" element (without one the
    // preferences are the defaults), and an element of a kind an import
    // replaces (see ConfigParser); false for the built-in configuration.
    bool holdsPreferences() const { return preferencesHeld; }
    bool holdsReplacedKinds() const { return replacedKindsHeld; }

    // Moves the document's map pictures into the maps folder (replacing the
    // files of those ids). False when one could not be moved.
    bool commitMapImages();
    // The pictures waiting for commitMapImages().
    const MapImageStaging &stagedMapImages() const { return staging; }

    // Rewrites old preference keys, adds the defaults of missing ones and
    // removes retired ones (a second run changes nothing).
    static void migratePreferences(const QSharedPointer<Preferences> &preferences);
    // A document written before the adaptive streams' choice existed takes
    // this computer's (from local, which may be null), on or off, rather than
    // the default: the walls stay as they were.
    static void keepLocalAdaptiveChoice(Preferences &document, const QSharedPointer<Preferences> &local);
    // The document takes this computer's command service port (from local,
    // which may be null): each user of a computer has a port of their own,
    // and the document's may be another user's.
    static void keepLocalServicePort(Preferences &document, const QSharedPointer<Preferences> &local);

private:
    void load(QXmlStreamReader &reader, const MapImageStaging::Target &target = {});
    void loadBytes(const QByteArray &bytes, const MapImageStaging::Target &target);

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
    bool failed = false;
    bool preferencesHeld = false;
    bool replacedKindsHeld = false;
    MapImageStaging staging;
};
