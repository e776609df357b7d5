#pragma once
// Reads one configuration document (the current form or an older one) from a
// QXmlStreamReader into the targets its caller hands it. Elements are read by
// name wherever they stand; references to maps, which the document holds last,
// are settled at the end of the document. Map pictures are staged (see
// MapImageStaging); the caller takes them once the whole load succeeded.

#include "config/MapImageStaging.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringView>
#include <QXmlStreamAttributes>

#include <cstdint>

class QXmlStreamReader;
class Preferences;
class ServiceInfosList;
class ServiceInfos;
class NamedDeviceList;
class NamedDevice;
class MosaicMediaList;
class MosaicMedia;
class CycleStreamDeviceList;
class CycleStreamDevice;
class WindowGroupList;
class WindowGroup;
class WindowGroupItem;
class DeviceActionList;
class DeviceAction;
class MapImageList;
class MapImage;
class MapImageItem;
class RecordingExportList;
class RecordingExport;

class ConfigParser
{
public:
    ConfigParser(QSharedPointer<Preferences> *preferences, QSharedPointer<ServiceInfosList> *services,
                 QSharedPointer<NamedDeviceList> *devices, QSharedPointer<MosaicMediaList> *mosaics,
                 QSharedPointer<CycleStreamDeviceList> *cycles, QSharedPointer<WindowGroupList> *windowGroups,
                 QSharedPointer<DeviceActionList> *deviceActions, QSharedPointer<MapImageList> *mapImages,
                 QSharedPointer<RecordingExportList> *recordingExports);
    virtual ~ConfigParser();
    ConfigParser(const ConfigParser &) = delete;
    ConfigParser &operator=(const ConfigParser &) = delete;

    // Reads the document to its end; true when it ended without an XML error
    // and no element reader failed.
    bool parse(QXmlStreamReader &reader);

    int getVersion() const { return version; }
    // Whether the document held a "preferences" element, and an element of one
    // of the kinds an import replaces (services, devices with their streams,
    // mosaics, cycles, window groups, device actions): the targets cannot tell,
    // since they hold the default preferences and empty lists otherwise.
    bool holdsPreferences() const { return sawPreferences; }
    bool holdsReplacedKinds() const { return sawReplacedKind; }
    // The map pictures staged while reading; nothing is staged after a failed parse.
    MapImageStaging takeStagedImages() { return std::move(staging); }
    // Where the document's map pictures go; before parse.
    void setMapImageTarget(const MapImageStaging::Target &target) { staging = MapImageStaging(target); }

    // Value readings of the document: the whole text must be the number, else
    // (and when absent) 0.
    static int32_t readInteger(const QXmlStreamAttributes &attributes, const char *name);
    static uint32_t readUnsigned(const QXmlStreamAttributes &attributes, const char *name);
    static int16_t readShort(const QXmlStreamAttributes &attributes, const char *name);
    static int64_t readLong(const QXmlStreamAttributes &attributes, const char *name);
    static bool readFlag(const QXmlStreamAttributes &attributes, const char *name);
    static double readReal(const QXmlStreamAttributes &attributes, const char *name);
    // "." and "," both taken as the decimal point.
    static double readLocaleReal(const QXmlStreamAttributes &attributes, const char *name);
    static QString readText(const QXmlStreamAttributes &attributes, const char *name);
    static bool has(const QXmlStreamAttributes &attributes, const char *name);
    // The whole text as a decimal number (optional "-" for the signed form).
    static bool parseSigned(QStringView text, int64_t min, int64_t max, int64_t *value);
    static bool parseUnsigned(QStringView text, uint64_t max, uint64_t *value);
    // The whole text as a finite number, "." as the decimal point.
    static bool parseFiniteReal(QStringView text, double *value);

    // A password attribute decrypted with the configuration-file key; a text
    // that is not a cipher text of that format gives the empty password silently.
    static QString decryptPassword(const QString &cipherText);

    // The boolean rule of the older "password" attributes: "1"/"true" true,
    // "0"/"false" false; anything else reads false and is not valid.
    static bool parseBool(const QString &text, bool *valid);

private:
    // The next token; elements nested deeper than the format allows end the read.
    int next(QXmlStreamReader &reader);

    bool readPreferences(QXmlStreamReader &reader);
    bool readService(QXmlStreamReader &reader);
    bool readDevice(QXmlStreamReader &reader);
    void readStream(QXmlStreamReader &reader);
    void readProgram(QXmlStreamReader &reader);
    bool readMosaic(QXmlStreamReader &reader);
    bool readCycle(QXmlStreamReader &reader);
    bool readWindowGroup(QXmlStreamReader &reader);
    bool readMapImage(QXmlStreamReader &reader);
    bool readMapPicture(QXmlStreamReader &reader, const QString &base64);
    bool readDeviceAction(QXmlStreamReader &reader);
    bool readRecordingExport(QXmlStreamReader &reader);
    void readPreferencesText(const QString &base64);
    void settleReferences();

    QString textBuffer;
    int version;
    int depth = 0;
    bool sawPreferences = false;
    bool sawReplacedKind = false;

    QSharedPointer<Preferences> *preferencesTarget;
    QSharedPointer<ServiceInfosList> *servicesTarget;
    QSharedPointer<NamedDeviceList> *devicesTarget;
    QSharedPointer<MosaicMediaList> *mosaicsTarget;
    QSharedPointer<CycleStreamDeviceList> *cyclesTarget;
    QSharedPointer<WindowGroupList> *windowGroupsTarget;
    QSharedPointer<DeviceActionList> *deviceActionsTarget;
    QSharedPointer<MapImageList> *mapImagesTarget;
    QSharedPointer<RecordingExportList> *recordingExportsTarget;

    QSharedPointer<Preferences> currentPreferences;
    QSharedPointer<ServiceInfos> currentService;
    QSharedPointer<NamedDevice> currentDevice;
    QSharedPointer<MosaicMedia> currentMosaic;
    QSharedPointer<CycleStreamDevice> currentCycle;
    QSharedPointer<WindowGroup> currentWindowGroup;
    QSharedPointer<DeviceAction> currentDeviceAction;
    QSharedPointer<MapImage> currentMapImage;
    QSharedPointer<RecordingExport> currentRecordingExport;

    uint32_t passwordKinds = 0;

    // References to maps, settled at the end of the document.
    struct MapLink {
        QSharedPointer<MapImageItem> item;
        int32_t mapId;
    };
    struct MosaicMapCell {
        QSharedPointer<MosaicMedia> mosaic;
        int16_t rank;
        int32_t mapId;
    };
    struct MapWindow {
        QSharedPointer<WindowGroup> group;
        QSharedPointer<WindowGroupItem> window;
        int32_t mapId;
    };
    QList<MapLink> mapLinks;
    QList<MosaicMapCell> mosaicMapCells;
    QList<MapWindow> mapWindows;

    MapImageStaging staging;
};
