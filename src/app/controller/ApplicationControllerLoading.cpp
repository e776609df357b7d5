/*
 * Fills the program-wide preferences and model lists from the database, from a configuration file
 * or from an empty ConfigLoader, and releases the lists again. The database load builds everything
 * in local lists, in the order in which they depend on one another, and installs them only if
 * every step worked. The file load installs first and commits the map pictures last. All three
 * loads give the device list to the model controller, if there is one, before setting the
 * program-wide list.
 */
#include "app/controller/ApplicationController.h"

#include "app/paths/AppPaths.h"
#include "app/paths/ConfigurationDirectory.h"
#include "app/paths/ProgramGlobals.h"
#include "config/ConfigLoader.h"
#include "config/DocumentSecurity.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/server/ModelController.h"
#include "model/CycleStreamDevice.h"
#include "model/DeviceAction.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/Preferences.h"
#include "model/ServiceInfos.h"
#include "model/UserSessionDataset.h"
#include "model/WindowGroup.h"
#include "records/RecordingExport.h"

#include <functional>
#include <initializer_list>

namespace
{

using namespace ApplicationControllerConstants;

// One load of a group and the line logged when it fails or cannot run.
struct Load {
    std::function<bool()> run;
    // Not copied, so the text must outlive the group; the string literals used here do.
    const char *message;
};

// Runs the loads in order while ok; once ok is false, every remaining load
// logs its message without running, so every later group still reports.
void runGroup(bool &ok, std::initializer_list<Load> loads)
{
    // ok is carried from one group to the next, so a failure stops every later load. If the second
    // of three loads fails, the first has run, the second and third both log their message, and
    // the third is not run.
    for (const Load &load : loads) {
        if (ok)
            ok = load.run();
        if (!ok)
            qCritical("%s", load.message);
    }
}

// The device-password migration, the configuration folder's path migration and
// the preferences table, as both database loads begin.
bool loadPreferences(DatabaseController &controller, const ConfigurationDirectory &configurationDirectory,
                     const QSharedPointer<Preferences> &preferences)
{
    // Both migrations come before the preferences are read, so that the values read are already
    // the migrated ones. Each step runs only if the one before it worked, and a single message
    // stands for all three.
    bool ok = controller.migrateDevicePasswords();
    if (ok)
        ok = configurationDirectory.migratePaths(controller);
    if (ok)
        ok = controller.loadPreferences(preferences);
    if (!ok)
        qCritical("[Main] Unable to application preferences from database");
    return ok;
}

// Installs what the configuration loader built, in the order the user-session start expects.
void installFromLoader(const ConfigLoader &loader)
{
    setPreferences(loader.getPreferences());
    // The braces fill ConfigurationLists by position. A member moved in that struct must be moved
    // here too: the two export lists at the end have the same type, so swapping them would still
    // compile.
    ApplicationController::installConfigurationLists(
        {loader.getServices(), loader.getDevices(), loader.getMosaics(), loader.getCycles(), loader.getWindowGroups(),
         loader.getMapImages(), loader.getDeviceActions(), loader.getRecordingExports(),
         loader.getRecordingExportDownloads()});
}

} // namespace

// Replaces the program-wide lists in one go. The program device list is not among them;
// loadModelsFromDatabase sets that one itself.
void ApplicationController::installConfigurationLists(const ConfigurationLists &lists)
{
    if (ModelController *models = ModelController::instance())
        models->setDevices(lists.devices);
    setServiceInfosList(lists.services);
    setNamedDeviceList(lists.devices);
    setMosaicMediaList(lists.mosaics);
    setCycleStreamDeviceList(lists.cycles);
    setWindowGroupList(lists.windowGroups);
    setMapImageList(lists.mapImages);
    // Each export list is tested by itself, so one can be replaced while the other stays.
    if (lists.recordingExports)
        setRecordingExportList(lists.recordingExports);
    if (lists.recordingExportDownloads)
        setRecordingExportDownloadList(lists.recordingExportDownloads);
    setDeviceActionList(lists.deviceActions);
}

namespace
{

// Accepts one device or a whole list, whichever append takes. devices refers to the program-wide
// pointer itself, so assigning to it below installs the new list for the whole program.
template <typename Added> void appendUnderModelLock(const Added &added)
{
    QSharedPointer<NamedDeviceList> &devices = getNamedDeviceList();
    ModelController *model = ModelController::instance();
    if (!devices) {
        devices = NamedDeviceList::create();
        // Done before lock is called, because setDevices takes the controller's lock itself.
        if (model)
            model->setDevices(devices);
    }
    if (model)
        model->lock();
    devices->append(added);
    if (model)
        model->unlock();
}

} // namespace

void ApplicationController::appendProgramDevices(const QSharedPointer<NamedDeviceList> &added)
{
    appendUnderModelLock(added);
}

void ApplicationController::appendProgramDevice(const QSharedPointer<NamedDevice> &device)
{
    appendUnderModelLock(device);
}

bool ApplicationController::loadPreferencesFromDatabase(ConfigurationDirectory *configurationDirectory)
{
    DatabaseInstance instance(QString::fromLatin1(LoadModelsInstance));
    if (!configurationDirectory)
        return false;
    DatabaseController *controller = instance.getLocalController();
    if (!controller->open(LoadModelsTag)) {
        qCritical("[Controller] Cannot open database");
        return false;
    }
    const QSharedPointer<Preferences> preferences(new Preferences);
    const bool ok = loadPreferences(*controller, *configurationDirectory, preferences);
    controller->close(LoadModelsTag);
    // The preferences were read into a new object, so after a failed load the ones in force are
    // untouched.
    if (ok)
        setPreferences(preferences);
    return ok;
}

// Loads the whole configuration over one opening of the database. Later steps receive the lists of
// earlier ones to link their items to, so the order of the groups is part of the logic. Returns
// false and installs nothing if any step failed.
bool ApplicationController::loadModelsFromDatabase(ConfigurationDirectory *configurationDirectory)
{
    DatabaseInstance instance(QString::fromLatin1(LoadModelsInstance));
    if (!configurationDirectory)
        return false;
    DatabaseController *controller = instance.getLocalController();
    if (!controller->open(LoadModelsTag)) {
        qCritical("[Controller] Cannot open database");
        return false;
    }
    DatabaseController &c = *controller;
    const QSharedPointer<Preferences> preferences(new Preferences);
    bool ok = loadPreferences(c, *configurationDirectory, preferences);

    const QSharedPointer<DeviceActionList> actions(new DeviceActionList);
    runGroup(
        ok, {{[&] { return c.loadDeviceActions(actions); }, "[Main] Unable to load device action list from database"}});

    QSharedPointer<NamedDeviceList> devices = NamedDeviceList::create();
    // The devices come first because the properties and streams are then loaded into the devices
    // of this same list.
    runGroup(ok, {{[&] { return c.loadDevices(devices); }, "[Main] Unable to load named device list from database"},
                  {[&] { return c.loadDeviceProperties(devices); },
                   "[Main] Unable to load named device properties list from database"},
                  {[&] { return c.loadStreams(devices, true); },
                   "[Main] Unable to load named stream device list from database"}});

    const QSharedPointer<NamedProgramDeviceList> programs = NamedProgramDeviceList::create();
    runGroup(ok, {{[&] { return c.loadPrograms(devices, programs); },
                   "[Main] Unable to load device program list from database"}});

    const QSharedPointer<MapImageList> maps = MapImageList::create();
    // Only the map images themselves are loaded here. Mosaic items can need the maps and map items
    // need the mosaics, so the map items wait for the last group, when both lists exist.
    runGroup(ok, {{[&] { return c.loadMapImages(maps); }, "[Main] Unable to load map image list from database"}});

    const QSharedPointer<MosaicMediaList> mosaics = MosaicMediaList::create();
    // The mosaics are made first and their items attached afterwards; cycles and window groups
    // below follow the same two steps.
    runGroup(ok, {{[&] { return c.loadMosaics(mosaics); }, "[Main] Unable to load mosaic list from database"},
                  {[&] { return c.loadMosaicItems(devices, maps, programs, mosaics); },
                   "[Main] Unable to load mosaic stream device list from database"}});

    const QSharedPointer<RecordingExportList> exports(new RecordingExportList);
    const QSharedPointer<RecordingExportList> downloads(new RecordingExportList);
    runGroup(ok, {{[&] { return c.loadRecordingExports(devices, exports, downloads); },
                   "[Main] Unable to load export stream device list from database"}});

    const QSharedPointer<CycleStreamDeviceList> cycles = CycleStreamDeviceList::create();
    runGroup(ok, {{[&] { return c.loadCycles(cycles); }, "[Main] Unable to load cycle list from database"},
                  {[&] { return c.loadCycleItems(devices, mosaics, cycles); },
                   "[Main] Unable to load cycle stream device list from database"}});

    const QSharedPointer<WindowGroupList> groups = WindowGroupList::create();
    // Window group items are given devices, mosaics, cycles and maps, so this group has to come
    // after all four.
    runGroup(ok, {{[&] { return c.loadWindowGroups(groups); }, "[Main] Unable to load window group list from database"},
                  {[&] { return c.loadWindowGroupItems(devices, mosaics, cycles, maps, groups); },
                   "[Main] Unable to load window group item list from database"}});

    const QSharedPointer<ServiceInfosList> services = ServiceInfosList::create();
    runGroup(ok, {{[&] { return c.loadServices(devices, services); },
                   "[Main] Unable to load service infos list from database"},
                  {[&] { return c.loadMapImageItems(devices, mosaics, maps); },
                   "[Main] Unable to load map image item list from database"}});

    // Closed before the outcome is looked at, so that success and failure both leave the database
    // closed.
    c.close(LoadModelsTag);

    // Nothing has been installed at this point: after a failure the program still has its former
    // lists and preferences, and only the local ones are taken apart.
    if (!ok) {
        // Devices and mosaics hold one another: break the links for the lists to go.
        devices->clearAll();
        mosaics->clearAll();
        cycles->clearAll();
        groups->clearAll();
        maps->clearAll();
        return false;
    }
    // No step from here on can report a failure, so the lists are replaced together or not at all.
    if (ModelController *models = ModelController::instance())
        models->setDevices(devices);
    setPreferences(preferences);
    setDeviceActionList(actions);
    setNamedDeviceList(devices);
    setMosaicMediaList(mosaics);
    setCycleStreamDeviceList(cycles);
    setWindowGroupList(groups);
    setMapImageList(maps);
    setRecordingExportList(exports);
    setRecordingExportDownloadList(downloads);
    setServiceInfosList(services);
    setNamedProgramDeviceList(programs);
    return true;
}

// A loader made without a document supplies the preferences and lists of an empty configuration.
// Only the local service port is carried over from the preferences in force.
bool ApplicationController::loadVirginConfiguration()
{
    ConfigLoader loader;
    // Has to run before setPreferences; afterwards getPreferences would return the new object and
    // the port to keep would be lost.
    ConfigLoader::keepLocalServicePort(*loader.getPreferences(), getPreferences());
    setPreferences(loader.getPreferences());
    if (ModelController *models = ModelController::instance())
        models->setDevices(loader.getDevices());
    setServiceInfosList(loader.getServices());
    setNamedDeviceList(loader.getDevices());
    setMosaicMediaList(loader.getMosaics());
    setCycleStreamDeviceList(loader.getCycles());
    setWindowGroupList(loader.getWindowGroups());
    setMapImageList(loader.getMapImages());
    // The export lists are set without a test for null, unlike in installConfigurationLists, so
    // those of the former configuration do not stay.
    setRecordingExportList(loader.getRecordingExports());
    setRecordingExportDownloadList(loader.getRecordingExportDownloads());
    setDeviceActionList(loader.getDeviceActions());
    return true;
}

// Replaces the configuration with the one in the file. A null file, one that does not load, or one
// without preferences returns false before anything is installed.
bool ApplicationController::loadConfigurationFile(const QSharedPointer<UserSessionDatasetFile> &file)
{
    if (!file)
        return false;
    // The session's pictures go to its own maps folder, enciphered as its other files.
    ConfigLoader loader(file->getContents(), MapImageStaging::Target{getUserMapsDirectory().absolutePath(), true});
    if (!loader.isLoaded() || !loader.getPreferences())
        return false;
    // Key pins, Basic allowances, the exports folder and the log database TLS settings stay those of this computer.
    DocumentSecurity::keepLocalSettings(*loader.getPreferences(), getPreferences());
    // These calls must precede installFromLoader, while getPreferences still gives the local
    // preferences they take their values from.
    ConfigLoader::keepLocalAdaptiveChoice(*loader.getPreferences(), getPreferences());
    ConfigLoader::keepLocalServicePort(*loader.getPreferences(), getPreferences());
    installFromLoader(loader);
    // The maps would show pictures the document does not have: the load failed.
    if (!loader.commitMapImages()) {
        // The lists and preferences of the file are already installed here. Unlike the earlier
        // returns, this false does not mean that the former configuration is still in force.
        qCritical("[Main] Cannot install the map pictures of the configuration");
        return false;
    }
    return true;
}

// Empties each list before dropping the pointer: objects that hold one another, or another holder
// of the same list, would otherwise keep the contents alive. Maps, window groups, cycles and
// mosaics go before the devices their items refer to. A list that was never set is skipped, so a
// second call does no harm. The preferences stay installed.
void ApplicationController::releaseModels()
{
    if (QSharedPointer<RecordingExportList> &list = getRecordingExportDownloadList())
        list->clear();
    setRecordingExportDownloadList({});
    if (QSharedPointer<RecordingExportList> &list = getRecordingExportList())
        list->clear();
    setRecordingExportList({});
    if (QSharedPointer<MapImageList> &list = getMapImageList())
        list->clearAll();
    setMapImageList({});
    if (QSharedPointer<WindowGroupList> &list = getWindowGroupList())
        list->clearAll();
    setWindowGroupList({});
    if (QSharedPointer<CycleStreamDeviceList> &list = getCycleStreamDeviceList())
        list->clearAll();
    setCycleStreamDeviceList({});
    if (QSharedPointer<MosaicMediaList> &list = getMosaicMediaList())
        list->clearAll();
    setMosaicMediaList({});
    // Also empties each device's own stream and program lists.
    if (QSharedPointer<NamedDeviceList> &list = getNamedDeviceList())
        list->clearAll();
    setNamedDeviceList({});
    if (QSharedPointer<DeviceActionList> &list = getDeviceActionList())
        list->clear();
    setDeviceActionList({});
    if (QSharedPointer<NamedProgramDeviceList> &list = getNamedProgramDeviceList())
        list->clear();
    setNamedProgramDeviceList({});
}
