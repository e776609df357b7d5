/*
 * Moves a whole configuration, held as a set of shared pointers, between a loader, the
 * program-wide objects and the local database. importIntoDatabase() clears and rewrites the stored
 * objects inside one transaction, and loadFromDatabase() reads them back into a fresh set, handing
 * lists already loaded to the later steps that refer to them. seedConfigurationFolder() wraps the
 * import in the setup and teardown of a folder's database. Copying a set copies pointers and not
 * objects, so a change made through one copy shows in the other.
 */
#include "support/config/ConfigImportSupport.h"

#include "app/paths/AppPaths.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "config/ConfigLoader.h"
#include "database/DatabaseApplication.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "model/CycleStreamDevice.h"
#include "model/DeviceAction.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "model/ServiceInfos.h"
#include "model/WindowGroup.h"
#include "records/RecordingExport.h"
#include "support/Peer.h"

namespace TvTest
{

// Creates real, empty objects. A default-constructed set holds null pointers instead, which
// importIntoDatabase() could not take, since it dereferences the lists and the preferences
// unchecked.
ConfigurationSet ConfigurationSet::empty()
{
    ConfigurationSet set;
    set.preferences = Preferences::create();
    set.services = ServiceInfosList::create();
    set.devices = NamedDeviceList::create();
    set.mosaics = MosaicMediaList::create();
    set.cycles = CycleStreamDeviceList::create();
    set.windowGroups = WindowGroupList::create();
    set.deviceActions = DeviceActionList::create();
    set.mapImages = MapImageList::create();
    set.recordingExports = RecordingExportList::create();
    set.recordingExportDownloads = RecordingExportList::create();
    return set;
}

ConfigurationSet ConfigurationSet::fromLoader(const ConfigLoader &loader)
{
    ConfigurationSet set;
    set.preferences = loader.getPreferences();
    set.services = loader.getServices();
    set.devices = loader.getDevices();
    set.mosaics = loader.getMosaics();
    set.cycles = loader.getCycles();
    set.windowGroups = loader.getWindowGroups();
    set.deviceActions = loader.getDeviceActions();
    set.mapImages = loader.getMapImages();
    set.recordingExports = loader.getRecordingExports();
    // Exports and downloads share one type, so the compiler would not notice if the two were
    // swapped here, in fromProgram() or in install().
    set.recordingExportDownloads = loader.getRecordingExportDownloads();
    return set;
}

ConfigurationSet ConfigurationSet::fromProgram()
{
    ConfigurationSet set;
    set.preferences = getPreferences();
    set.services = getServiceInfosList();
    set.devices = getNamedDeviceList();
    set.mosaics = getMosaicMediaList();
    set.cycles = getCycleStreamDeviceList();
    set.windowGroups = getWindowGroupList();
    set.deviceActions = getDeviceActionList();
    set.mapImages = getMapImageList();
    set.recordingExports = getRecordingExportList();
    set.recordingExportDownloads = getRecordingExportDownloadList();
    return set;
}

// Hands over all ten members as they are, null ones included, so a set should be filled before it
// is installed.
void ConfigurationSet::install() const
{
    setPreferences(preferences);
    setServiceInfosList(services);
    setNamedDeviceList(devices);
    setMosaicMediaList(mosaics);
    setCycleStreamDeviceList(cycles);
    setWindowGroupList(windowGroups);
    setDeviceActionList(deviceActions);
    setMapImageList(mapImages);
    setRecordingExportList(recordingExports);
    setRecordingExportDownloadList(recordingExportDownloads);
}

// Empties the lists but keeps the pointers, so any other holder of the same list finds it empty as
// well. Preferences and device actions are left as they are. The null checks allow a set that was
// filled only in part.
void ConfigurationSet::release()
{
    if (recordingExports)
        recordingExports->clear();
    if (recordingExportDownloads)
        recordingExportDownloads->clear();
    if (mapImages)
        mapImages->clearAll();
    if (windowGroups)
        windowGroups->clearAll();
    if (cycles)
        cycles->clearAll();
    if (mosaics)
        mosaics->clearAll();
    if (services)
        services->clearAll();
    if (devices)
        devices->clearAll();
}

// The saved shared pointers keep the objects taken here alive while a test installs others in
// their place.
ProgramObjectsGuard::ProgramObjectsGuard() : saved(ConfigurationSet::fromProgram()), maps(getMapsDirectory()) {}

ProgramObjectsGuard::~ProgramObjectsGuard()
{
    // Being in the destructor, this also runs when a failed assertion leaves the test body early.
    saved.install();
    setMapsDirectory(maps);
}

// The running ok short-circuits: after the first failure the loops still turn, but no further save
// or delete reaches the database.
bool importIntoDatabase(DatabaseController &c, const ConfigurationSet &configuration)
{
    bool ok = c.transaction();
    // Window groups, cycles and mosaics go before the streams and devices they can show. Map
    // images are not cleared here: they are replaced one by one below, so a stored map whose id is
    // not in the set stays.
    ok = ok && c.deleteAllWindowGroups() && c.deleteAllCycles() && c.deleteAllMosaics() && c.deleteAllStreams() &&
         c.deleteAllDevices() && c.deleteAllServices() && c.deleteAllDeviceActions();
    for (QSharedPointer<ServiceInfos> service : *configuration.services)
        ok = ok && c.saveService(service, true);
    for (QSharedPointer<NamedDevice> device : *configuration.devices) {
        // The skip covers the device's streams and programs too, which would otherwise be stored
        // without their device.
        if (!device->getDevice())
            continue;
        ok = ok && c.saveDevice(device, true);
        for (QSharedPointer<NamedStreamDevice> stream : *device->getStreams())
            ok = ok && c.saveStream(device->getId(), stream, true);
        for (QSharedPointer<NamedProgramDevice> program : *device->getPrograms())
            ok = ok && c.saveProgram(program, true);
    }
    // Maps and mosaics can refer to each other, so the saving is split: first the maps themselves,
    // then the mosaics with their items, and only then the items on the maps.
    for (QSharedPointer<MapImage> map : *configuration.mapImages)
        ok = ok && c.deleteMapImage(map->getId()) && c.saveMapImage(map, true);
    for (QSharedPointer<MosaicMedia> mosaic : *configuration.mosaics)
        ok = ok && c.saveMosaic(mosaic, true) && c.saveMosaicItems(mosaic);
    for (QSharedPointer<MapImage> map : *configuration.mapImages)
        ok = ok && c.saveMapImageItems(map);
    // Cycle items can name mosaics, and window group items can name devices, mosaics, cycles and
    // maps, so these two kinds are saved after them.
    for (QSharedPointer<CycleStreamDevice> cycle : *configuration.cycles)
        ok = ok && c.saveCycle(cycle, true) && c.saveCycleItems(cycle);
    for (QSharedPointer<WindowGroup> group : *configuration.windowGroups)
        ok = ok && c.saveWindowGroup(group, true) && c.saveWindowGroupItems(group);
    for (QSharedPointer<DeviceAction> action : *configuration.deviceActions)
        ok = ok && c.saveDeviceAction(action, true);
    ok = ok && c.savePreferences(configuration.preferences->getProperties());
    // commit() comes first in the expression so that it runs after a failure as well and is told
    // of it; with ok in front, the short circuit would leave the transaction open.
    return c.commit(ok) && ok;
}

bool loadFromDatabase(DatabaseController &c, ConfigurationSet *configuration)
{
    ConfigurationSet &s = *configuration;
    // Starting from a fresh set keeps objects of an earlier load out. After a failure the set
    // holds what was loaded up to the failing step.
    s = ConfigurationSet::empty();
    // The set has no member for programs: this list only carries them from loadPrograms() to
    // loadMosaicItems(), which needs them to resolve its items.
    QSharedPointer<NamedProgramDeviceList> programs = NamedProgramDeviceList::create();
    // Has to follow the assignment above, or it would point at the device list of the replaced
    // set.
    QSharedPointer<NamedDeviceList> devices = s.devices;
    // The order is a dependency chain, cut at the first failure. Mosaic items need devices, maps
    // and programs; cycle items need mosaics; window group items need cycles as well; map items
    // wait until the mosaics exist.
    return c.loadPreferences(s.preferences) && c.loadDevices(devices) && c.loadDeviceProperties(devices) &&
           c.loadStreams(devices, true) && c.loadPrograms(devices, programs) && c.loadMapImages(s.mapImages) &&
           c.loadMosaics(s.mosaics) && c.loadMosaicItems(devices, s.mapImages, programs, s.mosaics) &&
           c.loadRecordingExports(devices, s.recordingExports, s.recordingExportDownloads) && c.loadCycles(s.cycles) &&
           c.loadCycleItems(devices, s.mosaics, s.cycles) && c.loadWindowGroups(s.windowGroups) &&
           c.loadWindowGroupItems(devices, s.mosaics, s.cycles, s.mapImages, s.windowGroups) &&
           c.loadServices(devices, s.services) && c.loadMapImageItems(devices, s.mosaics, s.mapImages) &&
           c.loadDeviceActions(s.deviceActions);
}

bool seedConfigurationFolder(const QString &folder, const ConfigurationSet &configuration)
{
    QDir().mkpath(folder);
    DatabaseApplication application;
    application.setDataDirectory(QDir(folder));
    if (!application.init())
        return false;
    bool imported = false;
    {
        // The inner block destroys the database instance before application.dispose() runs.
        DatabaseInstance instance(QStringLiteral("test_seed"));
        DatabaseController *controller = instance.getLocalController();
        if (controller->open()) {
            // A configuration without a command service port keeps the one the
            // folder holds, else gets a free one: a run never listens on the
            // default port that other runs on the machine share.
            ConfigurationSet seeded = configuration;
            const TkCore::String portKey("settings.service.port");
            if (!configuration.preferences->getProperties().contains(portKey)) {
                // The stored port is read before the import writes the preferences. If the folder
                // holds none, the key stays absent here and a free port is taken.
                QSharedPointer<Preferences> stored = Preferences::create();
                controller->loadPreferences(stored);
                // seeded still shares its objects with the caller's set, so the preferences are
                // cloned before the port is set; otherwise the caller's own preferences would
                // change.
                seeded.preferences = configuration.preferences->clone();
                seeded.preferences->setServicePort(stored->getProperties().contains(portKey) ? stored->getServicePort()
                                                                                             : freeTcpPort());
            }
            imported = importIntoDatabase(*controller, seeded);
            controller->close();
        }
    }
    application.dispose();
    return imported;
}

} // namespace TvTest
