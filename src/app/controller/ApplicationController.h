#pragma once
// The application-level operations that fill and release the program-wide
// configuration, choose how video is drawn, keep the streams' overview
// pictures, refresh and store device properties, check export signatures and
// remove local exports. Class-level only: the program never makes an
// instance; the class's meta-object is the translation context of the texts
// these operations put into a QError.

#include "toolkit/core/String.h"

#include <QByteArray>
#include <QEvent>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <functional>

class ConfigurationDirectory;
class CycleStreamDeviceList;
class DeviceActionList;
class MapImageList;
class MosaicMediaList;
class NamedDeviceList;
class RecordingExportList;
class ServiceInfosList;
class WindowGroupList;
struct UserSessionConfigurationAccess;
class DatabaseInstance;
class Frame;
class NamedDevice;
class NamedStreamDevice;
class Preferences;
class QError;
class RecordingExport;
class UserSessionDatasetFile;

namespace TkDevice
{
class DevicePropertiesLoadOptions;
}

namespace ApplicationControllerConstants
{
inline constexpr const char LoadModelsInstance[] = "loadmodels";
inline constexpr const char LoadModelsTag[] = "ApplicationController::loadModelsFromDatabase";
inline constexpr const char UpdateDevicePropertiesInstance[] = "streamcontroller_update";
inline constexpr const char QtRenderingMarker[] = "qtrendering";
inline constexpr const char OverviewFrameHandlerName[] = "stream-overview";
// The part of an export file whose bytes count as "0" in its footprint: the
// signature written into the file.
inline constexpr qint64 SignatureAreaLength = 256;
// The first field of a decoded signature.
inline constexpr const char SignatureVersion[] = "1";
inline constexpr int SignatureMinFields = 4;
// Rendering back-ends.
inline constexpr int BackendQt = 0;
inline constexpr int BackendVdpau = 1;
inline constexpr int BackendDirectDraw = 2;
inline constexpr int BackendDirect2D = 3;
inline constexpr int BackendDirect3D11 = 4;
} // namespace ApplicationControllerConstants

// Posted to the receivers ApplicationController::addDevicePropertiesReceiver
// gave, each time a device's properties were read from the device again.
class DevicePropertiesReadEvent : public QEvent
{
public:
    explicit DevicePropertiesReadEvent(uint32_t deviceId) : QEvent(eventType()), deviceId(deviceId) {}
    static QEvent::Type eventType();
    const uint32_t deviceId;
};

class ApplicationController : public QObject
{
    Q_OBJECT

public:
    // Preferences and configuration lists.
    static bool loadPreferencesFromDatabase(ConfigurationDirectory *configurationDirectory);
    static bool loadModelsFromDatabase(ConfigurationDirectory *configurationDirectory);
    static bool loadVirginConfiguration();
    static bool loadConfigurationFile(const QSharedPointer<UserSessionDatasetFile> &file);
    // The model lists of a configuration, as a loaded file installs them.
    struct ConfigurationLists {
        QSharedPointer<ServiceInfosList> services;
        QSharedPointer<NamedDeviceList> devices;
        QSharedPointer<MosaicMediaList> mosaics;
        QSharedPointer<CycleStreamDeviceList> cycles;
        QSharedPointer<WindowGroupList> windowGroups;
        QSharedPointer<MapImageList> mapImages;
        QSharedPointer<DeviceActionList> deviceActions;
        // Null: the recording-export lists stay.
        QSharedPointer<RecordingExportList> recordingExports;
        QSharedPointer<RecordingExportList> recordingExportDownloads;
    };
    // Makes the lists the program-wide ones, the model controller's device
    // list included (swapped under its lock); GUI thread only.
    static void installConfigurationLists(const ConfigurationLists &lists);
    // Appends to the program-wide device list (made, and given to the model
    // controller, when there is none) under the model controller's lock, which
    // other threads take to walk it; GUI thread only.
    static void appendProgramDevices(const QSharedPointer<NamedDeviceList> &added);
    static void appendProgramDevice(const QSharedPointer<NamedDevice> &device);
    static void releaseModels();

    // Program folders, rendering and accepted input formats.
    static void initDataPaths();
    static void applyRenderingPreferences(const QSharedPointer<Preferences> &preferences, bool forceQtRendering);
    static int getRenderingBackendForHwAccel(int hwAccelMode);
    static TkCore::String getAllowedVideoFormatsText();
    static TkCore::String getAllowedVideoMimeTypesText();
    static TkCore::String getAllowedAudioFormatsText();
    static TkCore::String getAllowedAudioMimeTypesText();
    // Points the stream views' request headers and the services' overview
    // store at these operations (the start-up calls it once).
    static void installProviders();
    // The configuration uploaded to a user-session server: without embedded map
    // pictures, with the recording exports, indented by one space, UTF-8.
    static QByteArray userSessionConfigurationDocument();
    // What a user-session client installs and uploads through: the operations above.
    static UserSessionConfigurationAccess userSessionConfigurationAccess();
    // Replaces the HTTP security policy's key pins and Basic allowances with
    // those of these preferences; a later change through the policy is written
    // back to them at once (saved unless a user session is active).
    static void installPolicyEntries(const QSharedPointer<Preferences> &preferences);
    // How a policy change written back to the preferences is saved (the
    // start-up points it at the fast task thread).
    static void setPolicySaveRequest(const std::function<void()> &request);

    // Overview pictures.
    static QString getPictureOverviewPath(const QSharedPointer<NamedStreamDevice> &stream, int width, int height);
    static QString getPictureOverviewBasePath(const QSharedPointer<NamedStreamDevice> &stream);
    static QString getPictureOverviewSizedPath(const QSharedPointer<NamedStreamDevice> &stream, int width, int height);
    static QString getOldPictureOverviewPath(const QSharedPointer<NamedStreamDevice> &stream);
    static bool migrateOverviews(const QSharedPointer<NamedStreamDevice> &stream);
    static bool savePictureOverview(const QSharedPointer<NamedStreamDevice> &stream, const QByteArray &picture,
                                    bool overwrite, QError &error);
    static bool savePictureOverviewFromFrame(const QSharedPointer<NamedStreamDevice> &stream,
                                             const QSharedPointer<Frame> &frame, bool overwrite, QError &error);
    static bool removePictureOverviews(const QSharedPointer<NamedStreamDevice> &stream, bool onlyResizedCopies,
                                       QError &error);
    static bool writePictureFile(const QByteArray &bytes, const QString &path, QError &error);
    static bool readPictureFile(QByteArray &out, const QString &path, QError &error);

    // Device properties, export signatures, local exports.
    static bool updateDeviceProperties(const QSharedPointer<NamedDevice> &device,
                                       const TkDevice::DevicePropertiesLoadOptions &options, QError &error);
    static bool saveDeviceProperties(DatabaseInstance &instance, const QSharedPointer<NamedDevice> &device,
                                     QError &error);
    // What was learned of a device's streams is stale once its properties
    // were read again: these receivers get a DevicePropertiesReadEvent then.
    static void addDevicePropertiesReceiver(QObject *receiver);
    static void removeDevicePropertiesReceiver(QObject *receiver);
    static bool updateAndSaveDeviceProperties(const QSharedPointer<NamedDevice> &device,
                                              const TkDevice::DevicePropertiesLoadOptions &options, QError &error);
    static bool deleteNamedDevice(DatabaseInstance &instance, int deviceId);
    static bool checkFileSignature(const TkCore::String &filePath, const TkCore::String &signature);
    static bool removeAllLocalExports();
    // Whether the record's file is one the program downloaded itself: a
    // regular file (no link) named as its download names it, inside the local
    // exports folder (the one in force or the configured one). Only such a file
    // is deleted, packaged or opened on the operator's behalf.
    static bool isOwnExportFile(const RecordingExport &record);

private:
    ApplicationController() = default;
};
