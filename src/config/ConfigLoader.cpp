/*
 * Turns a file or a byte array into a complete set of model objects, all or nothing. The byte and
 * file constructors check the size limit and end in load(), which lets a ConfigParser fill local
 * objects and hands them to the members only after the whole document has parsed. On any failure
 * the members stay null and failed is set. Map pictures take a separate path: they wait in staging
 * until commitMapImages(), and the destructor discards what is left there.
 */
#include "config/ConfigLoader.h"

#include "config/ConfigConstants.h"
#include "config/ConfigParser.h"
#include "config/DocumentSecurity.h"
#include "model/CycleStreamDevice.h"
#include "model/DeviceAction.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "model/ServiceInfos.h"
#include "model/WindowGroup.h"
#include "records/RecordingExport.h"

#include <QFile>
#include <QXmlStreamReader>

namespace
{

// What a failed read leaves behind must go: devices and their streams hold
// each other, and mosaics, cycles, windows and map items hold the streams.
void breakCycles(const QSharedPointer<NamedDeviceList> &devices, const QSharedPointer<MosaicMediaList> &mosaics,
                 const QSharedPointer<CycleStreamDeviceList> &cycles, const QSharedPointer<WindowGroupList> &groups,
                 const QSharedPointer<MapImageList> &maps, const QSharedPointer<RecordingExportList> &exports)
{
    // Emptied from the holders down to the devices, which come last because the other lists refer
    // to them and their streams.
    if (exports)
        exports->clear();
    if (maps)
        maps->clearAll();
    if (groups)
        groups->clearAll();
    if (cycles)
        cycles->clearAll();
    if (mosaics)
        mosaics->clearAll();
    if (devices)
        devices->clearAll();
}

} // namespace

// Nothing is parsed here, yet the fresh preferences go through the same migration as a document's,
// so both end up with the same set of default keys.
ConfigLoader::ConfigLoader()
    : preferences(Preferences::create()), services(ServiceInfosList::create()), devices(NamedDeviceList::create()),
      mosaics(MosaicMediaList::create()), cycles(CycleStreamDeviceList::create()),
      windowGroups(WindowGroupList::create()), deviceActions(DeviceActionList::create()),
      mapImages(MapImageList::create()), recordingExports(RecordingExportList::create()),
      recordingExportDownloads(RecordingExportList::create())
{
    migratePreferences(preferences);
}

ConfigLoader::ConfigLoader(const QByteArray &bytes)
{
    loadBytes(bytes, {});
}

ConfigLoader::ConfigLoader(const QByteArray &bytes, const MapImageStaging::Target &target)
{
    loadBytes(bytes, target);
}

void ConfigLoader::loadBytes(const QByteArray &bytes, const MapImageStaging::Target &target)
{
    // A document of exactly the limit is still accepted; one byte more is refused before any
    // parsing starts.
    if (bytes.size() > ConfigFormat::MaxFileBytes) {
        qCritical("[XML] Config parse error: %s", "document larger than the configuration file limit");
        failed = true;
        return;
    }
    QXmlStreamReader reader(bytes);
    load(reader, target);
}

ConfigLoader::ConfigLoader(const QString &fileName)
{
    QFile file(fileName);
    // A file that cannot be opened fails without a log line, unlike the size refusals below.
    if (!file.open(QIODevice::ReadOnly)) {
        failed = true;
        return;
    }
    // Bounded before and while reading: the file may grow after its size was looked at.
    if (file.size() > ConfigFormat::MaxFileBytes) {
        qCritical("[XML] Config parse error: %s", "file larger than the configuration file limit");
        failed = true;
        return;
    }
    // Asks for one byte more than the limit (268435457 for 256 MiB). A file that has grown then
    // yields an oversized array, which the next check refuses; reading just the limit would cut it
    // short unnoticed.
    const QByteArray bytes = file.read(ConfigFormat::MaxFileBytes + 1);
    file.close();
    if (bytes.size() > ConfigFormat::MaxFileBytes) {
        qCritical("[XML] Config parse error: %s", "file larger than the configuration file limit");
        failed = true;
        return;
    }
    QXmlStreamReader reader(bytes);
    load(reader);
}

ConfigLoader::~ConfigLoader()
{
    staging.discard();
}

void ConfigLoader::load(QXmlStreamReader &reader, const MapImageStaging::Target &target)
{
    // Locals, so that a failure half way never shows through the getters. They are declared
    // outside the parser's block because the parser works through their addresses.
    QSharedPointer<Preferences> freshPreferences = Preferences::create();
    QSharedPointer<ServiceInfosList> freshServices = ServiceInfosList::create();
    QSharedPointer<NamedDeviceList> freshDevices = NamedDeviceList::create();
    QSharedPointer<MosaicMediaList> freshMosaics = MosaicMediaList::create();
    QSharedPointer<CycleStreamDeviceList> freshCycles = CycleStreamDeviceList::create();
    QSharedPointer<WindowGroupList> freshGroups = WindowGroupList::create();
    QSharedPointer<DeviceActionList> freshActions = DeviceActionList::create();
    QSharedPointer<MapImageList> freshMaps = MapImageList::create();
    QSharedPointer<RecordingExportList> freshExports = RecordingExportList::create();
    QSharedPointer<RecordingExportList> freshDownloads = RecordingExportList::create();
    bool parsed = false;
    {
        // The block ends the parser before breakCycles() runs, so a device cut short is first
        // released by the parser's own destructor.
        ConfigParser parser(&freshPreferences, &freshServices, &freshDevices, &freshMosaics, &freshCycles, &freshGroups,
                            &freshActions, &freshMaps, &freshExports);
        parser.setMapImageTarget(target);
        parsed = parser.parse(reader);
        if (parsed) {
            // Must be taken while the parser still lives. On failure there is nothing to take, as
            // parse() has discarded its staged pictures.
            staging = parser.takeStagedImages();
            preferencesHeld = parser.holdsPreferences();
            replacedKindsHeld = parser.holdsReplacedKinds();
        }
    }
    if (!parsed) {
        failed = true;
        breakCycles(freshDevices, freshMosaics, freshCycles, freshGroups, freshMaps, freshExports);
        return;
    }
    // A document never brings key pins, Basic allowances, the exports folder or the log database TLS settings.
    DocumentSecurity::dropLocalOnlySettings(*freshPreferences);
    migratePreferences(freshPreferences);
    preferences = freshPreferences;
    services = freshServices;
    devices = freshDevices;
    mosaics = freshMosaics;
    cycles = freshCycles;
    windowGroups = freshGroups;
    deviceActions = freshActions;
    mapImages = freshMaps;
    recordingExports = freshExports;
    recordingExportDownloads = freshDownloads;
}

bool ConfigLoader::commitMapImages()
{
    return staging.commit();
}

void ConfigLoader::keepLocalAdaptiveChoice(Preferences &document, const QSharedPointer<Preferences> &local)
{
    // A choice written in the document wins; with no local preferences the document keeps what it
    // has.
    if (document.hasStreamProfileAdaptive() || !local)
        return;
    // The value is copied under the read lock, which is released before the document is changed.
    local->lockForRead();
    const bool adaptive = local->isStreamProfileAdaptive();
    local->unlock();
    document.setStreamProfileAdaptive(adaptive);
}

void ConfigLoader::keepLocalServicePort(Preferences &document, const QSharedPointer<Preferences> &local)
{
    if (!local)
        return;
    // Unlike the adaptive choice, this replaces the port even when the document states one.
    local->lockForRead();
    const int port = local->getServicePort();
    local->unlock();
    document.setServicePort(port);
}
