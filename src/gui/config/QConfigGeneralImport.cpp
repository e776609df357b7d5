#include "gui/config/QConfigGeneralController.h"

#include "app/controller/ApplicationController.h"
#include "app/events/StreamEvents.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "app/texts/TsHelper.h"
#include "config/ConfigLoader.h"
#include "config/DocumentSecurity.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/server/ModelController.h"
#include "gui/config/views/QConfigGeneral.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/GUIModelController.h"
#include "gui/models/QHotKeyModel.h"
#include "gui/models/QMediaStreamItem.h"
#include "gui/models/QPreferenceModel.h"
#include "gui/widgets/QDialogFitting.h"
#include "model/AwaitedProfile.h"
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
#include "support/QError.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSet>
#include <QSignalBlocker>

#include <algorithm>

// The import of a configuration file: its preferences through the page's
// save, and its devices, layouts, services, hot keys and maps in one
// transaction, installed in memory only once it is committed.

namespace
{

constexpr int ImportProgressMaximum = 15;

// Devices and their streams hold one another, and the layouts hold the
// streams: a list that is no longer used lets its objects go this way.
template <class List> void releaseList(const QSharedPointer<List> &list, const QSharedPointer<List> &inUse)
{
    if (list && list != inUse)
        list->clearAll();
}

template <class List> QSharedPointer<List> orEmpty(const QSharedPointer<List> &list)
{
    return list ? list : List::create();
}

QSharedPointer<NamedProgramDeviceList> programsOf(const QSharedPointer<NamedDeviceList> &devices)
{
    const QSharedPointer<NamedProgramDeviceList> programs = NamedProgramDeviceList::create();
    for (const QSharedPointer<NamedDevice> &device : *devices)
        for (const QSharedPointer<NamedProgramDevice> &program : *device->getPrograms())
            programs->QList<QSharedPointer<NamedProgramDevice>>::append(program);
    return programs;
}

// The seven kinds the import replaces, emptied (the schema's triggers empty
// their item tables); the maps stay.
bool emptyImportedKinds(DatabaseController &database, const QConfigGeneralController::ImportProgress &report,
                        QString *error)
{
    struct Deletion {
        const char *label;
        int value;
        bool (DatabaseController::*run)();
    };
    static constexpr Deletion deletions[] = {
        {QT_TRANSLATE_NOOP("QConfigGeneralController", "Deleting all window groups..."), 1,
         &DatabaseController::deleteAllWindowGroups},
        {QT_TRANSLATE_NOOP("QConfigGeneralController", "Deleting all cycles..."), 2,
         &DatabaseController::deleteAllCycles},
        {QT_TRANSLATE_NOOP("QConfigGeneralController", "Deleting all mosaics..."), 3,
         &DatabaseController::deleteAllMosaics},
        {QT_TRANSLATE_NOOP("QConfigGeneralController", "Deleting all stream devices..."), 4,
         &DatabaseController::deleteAllStreams},
        {QT_TRANSLATE_NOOP("QConfigGeneralController", "Deleting all devices..."), 5,
         &DatabaseController::deleteAllDevices},
        {QT_TRANSLATE_NOOP("QConfigGeneralController", "Deleting all services..."), 6,
         &DatabaseController::deleteAllServices},
        {QT_TRANSLATE_NOOP("QConfigGeneralController", "Deleting all device actions..."), -1,
         &DatabaseController::deleteAllDeviceActions},
    };
    for (const Deletion &deletion : deletions) {
        report(QConfigGeneralController::tr(deletion.label), -1);
        if (!(database.*deletion.run)()) {
            *error = QConfigGeneralController::tr("Cannot delete items in database.");
            return false;
        }
        if (deletion.value >= 0)
            report(QString(), deletion.value);
    }
    return true;
}

// Maps are never emptied: a stored map not in the file stays, as the database
// now holds it (its items on deleted streams and mosaics went with them), and
// is written back so that no row of it is left that memory does not show; an
// imported map whose number is stored replaces that map.
bool storeImportedMaps(DatabaseController &database, const QSharedPointer<NamedDeviceList> &devices,
                       const QSharedPointer<MosaicMediaList> &mosaics, const QSharedPointer<MapImageList> &imported,
                       const QSharedPointer<MapImageList> &keptMaps)
{
    const QSharedPointer<MapImageList> stored = MapImageList::create();
    if (!database.loadMapImages(stored))
        return false;
    QSet<uint32_t> storedIds;
    for (const QSharedPointer<MapImage> &map : *stored) {
        storedIds.insert(map->getId());
        if (!imported->getById(map->getId()))
            keptMaps->QList<QSharedPointer<MapImage>>::append(map);
    }
    const QSharedPointer<MapImageList> linkable = MapImageList::create();
    linkable->append(keptMaps);
    linkable->append(imported);
    QSet<int> keptItemIds;
    for (const QSharedPointer<MapImage> &map : *keptMaps) {
        if (!database.queryMapImageItems(map->getId(), devices, mosaics, linkable) || !database.saveMapImageItems(map))
            return false;
        for (const QSharedPointer<MapImageItem> &item : *map->getItems())
            keptItemIds.insert(item->getId());
    }
    // The stored items of every imported map go first: one of them may carry
    // the number of an item another imported map brings.
    for (const QSharedPointer<MapImage> &map : *imported)
        if (!database.deleteMapImageItems(map->getId()))
            return false;
    for (QSharedPointer<MapImage> map : *imported) {
        // An item whose number a kept map uses gets a new one, and comes
        // last, where the start-up reads it back.
        bool renumbered = false;
        const QSharedPointer<MapImageItemList> items = map->getItems();
        if (items)
            for (const QSharedPointer<MapImageItem> &item : *items)
                if (item && keptItemIds.contains(item->getId())) {
                    item->setId(0);
                    renumbered = true;
                }
        if (!database.saveMapImage(map, !storedIds.contains(map->getId())) || !database.saveMapImageItems(map))
            return false;
        if (renumbered)
            std::stable_sort(items->begin(), items->end(),
                             [](const QSharedPointer<MapImageItem> &a, const QSharedPointer<MapImageItem> &b) {
                                 return a && b && a->getId() < b->getId();
                             });
    }
    return true;
}

// The stored devices with a stream whose profile their driver does not list yet.
QStringList devicesAwaitingProfiles(const QSharedPointer<NamedDeviceList> &devices)
{
    QStringList names;
    if (!devices)
        return names;
    for (const QSharedPointer<NamedDevice> &device : *devices) {
        if (!device->getDevice())
            continue;
        for (const QSharedPointer<NamedStreamDevice> &stream : *device->getStreams())
            if (!awaitedProfileOf(stream).isEmpty()) {
                names << device->getName();
                break;
            }
    }
    return names;
}

} // namespace

namespace
{

// A device the import did not store for want of a driver is listed all the
// same: its items are not in the configuration.
bool storedObject(const QStandardItem *row)
{
    const auto *item = dynamic_cast<const QMediaStreamItem *>(row);
    if (!item)
        return false;
    QSharedPointer<NamedDevice> device = item->getNamedDevice();
    if (!device && item->getNamedStreamDevice())
        device = item->getNamedStreamDevice()->getNamedDevice();
    return !device || device->getDevice();
}

// The live values an import acts on at once (the stream choice). The save of
// an import compares the form with preferences already imported: the import
// compares the choice before and after instead.
struct LiveValues {
    bool streamProfileAdaptive = true;
};

LiveValues liveValues()
{
    LiveValues values;
    const QSharedPointer<Preferences> live = getPreferences();
    if (!live)
        return values;
    live->lockForRead();
    values.streamProfileAdaptive = live->isStreamProfileAdaptive();
    live->unlock();
    return values;
}

} // namespace

void QConfigGeneralController::showImportError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, TsHelper::getErrorDialogTitle(), text, QMessageBox::Ok, m_view);
    // A file's own text (a name, a reading error) is shown as it is.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void QConfigGeneralController::importConfiguration(const ImportedConfiguration &configuration)
{
    bool preferencesSaved = false;
    // Both questions in a box as wide as its title.
    const auto confirmed = [this](const QString &question) {
        QMessageBox box(QMessageBox::Warning, tr("Confirm to overwrite previous data"), question,
                        QMessageBox::Yes | QMessageBox::No, m_view);
        TvDialogs::fitTitle(box);
        return box.exec() == QMessageBox::Yes;
    };
    if (configuration.preferences && confirmed(tr("Do you want to overwrite current preferences?"))) {
        const LiveValues before = liveValues();
        // The ordinary save then stores the form, the hot keys and the registration.
        if (importPreferences(configuration.preferences))
            preferencesSaved = saveGeneralPage();
        else
            m_importedStartupItems = QMediaItemsIdentifier();
        // The grids replay once for an imported stream choice.
        const LiveValues after = liveValues();
        if (after.streamProfileAdaptive != before.streamProfileAdaptive)
            QCoreApplication::postEvent(QCoreApplication::instance(), new QStreamRestartEvent());
    }

    QString error;
    bool installed = false;
    if (configuration.devices) {
        if (confirmed(tr("Do you want to overwrite all existing devices, mosaics, cycles and window groups?")))
            installed = importObjects(configuration, &error);
        fillStartupItemModel();
    } else {
        qDebug("[Import config] Named device list is empty");
    }
    selectImportedStartupItems(preferencesSaved);

    if (!installed) {
        releaseList(configuration.mapImages, getMapImageList());
        releaseList(configuration.windowGroups, getWindowGroupList());
        releaseList(configuration.cycles, getCycleStreamDeviceList());
        releaseList(configuration.mosaics, getMosaicMediaList());
        releaseList(configuration.services, getServiceInfosList());
        releaseList(configuration.devices, getNamedDeviceList());
    }
    if (!error.isEmpty()) {
        showImportError(error);
    } else if (installed || preferencesSaved) {
        // The operator learns that the import is over, and what came in.
        const QString text =
            installed && preferencesSaved
                ? tr("The preferences, devices, mosaics, cycles and window groups of the file have been imported.")
            : installed ? tr("The devices, mosaics, cycles and window groups of the file have been imported.")
                        : tr("The preferences of the file have been imported.");
        QString note = text;
        if (installed) {
            // Nothing here contacts the cameras (they would be sent their credentials): the operator runs the
            // update of each device that is to play its stored profile.
            const QStringList waiting = devicesAwaitingProfiles(configuration.devices);
            if (!waiting.isEmpty())
                note += QLatin1String("\n\n") +
                        tr("The stored profiles of these devices are not yet known to them: until \"Update device "
                           "informations\" has run for each of them, their streams play the default profile: %1")
                            .arg(QLocale().createSeparatedList(waiting));
        }
        QMessageBox box(QMessageBox::Information, tr("Configuration imported"), note, QMessageBox::Ok, m_view);
        // Device names are the file's own text.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

// The imported preferences become the live ones only once they are stored:
// the live object keeps its identity and its forced-Qt-rendering flag, and
// takes the imported map under its write lock.
bool QConfigGeneralController::importPreferences(const QSharedPointer<Preferences> &imported)
{
    const QSharedPointer<Preferences> candidate = imported->clone();
    // Key pins, Basic allowances, the exports folder and the log database TLS settings stay those of this computer.
    DocumentSecurity::keepLocalSettings(*candidate, getPreferences());
    ConfigLoader::keepLocalAdaptiveChoice(*candidate, getPreferences());
    ConfigLoader::keepLocalServicePort(*candidate, getPreferences());
    fillFormFromPreferences(candidate);
    // The list shows the devices of before the import: the file's item is
    // kept as the file has it until the file's devices are in, not replaced by
    // the row shown.
    m_importedStartupItems = candidate->getStartupItems();
    // An earlier unsaved edit of the expert table no longer overrides the file.
    refillExpertTable(candidate);
    m_expertModified = false;

    QError readError;
    if (!readPreferencesFromForm(candidate, &readError)) {
        showImportError(readError.message());
        return false;
    }

    QString error;
    {
        DatabaseInstance instance(QStringLiteral("config_importConfig"));
        DatabaseController *database = instance.getLocalController();
        if (!database->open()) {
            error = tr("Cannot open the database.");
        } else {
            if (!database->transaction()) {
                error = tr("Cannot update database.");
            } else {
                const bool userSession = !getUserSessionServiceController().isNull();
                const bool stored = userSession ? database->saveUserSessionPreferences(candidate)
                                                : database->savePreferences(candidate->getProperties());
                if (!stored)
                    error = tr("Cannot update preferences in database.");
                if (!database->commit(stored) && stored)
                    error = tr("Cannot update database.");
            }
            database->close();
        }
    }
    if (!error.isEmpty()) {
        showImportError(error);
        return false;
    }

    if (const QSharedPointer<Preferences> live = getPreferences()) {
        live->lockForWrite();
        live->setProperties(candidate->getProperties());
        live->unlock();
    } else {
        setPreferences(candidate);
    }
    ApplicationController::installPolicyEntries(getPreferences());
    return true;
}

// Once the list holds the imported devices, the file's item is selected; a
// selection by the program, not an edit of the page. An item still missing
// (the devices declined, its device not stored for want of a driver, or not in
// the file) would be stored but never shown nor played: the page's item is
// stored in its place when the page was saved (storeShown).
void QConfigGeneralController::selectImportedStartupItems(bool storeShown)
{
    if (m_importedStartupItems.isEmpty())
        return;
    const QMediaItemsIdentifier items = m_importedStartupItems;
    m_importedStartupItems = QMediaItemsIdentifier();
    const int row = startupItemRow(items);
    if (row >= 0 && storedObject(m_startupItemModel->item(row))) {
        const QSignalBlocker quiet(m_view ? m_view->startupViewItemCombo() : nullptr);
        selectStartupItem(items);
        return;
    }
    if (!m_view || m_view->startupViewMode() != StartupModeFixed)
        return;
    qWarning("[Import config] Start-up item %s of the file is not in the configuration: not kept",
             qPrintable(items.toString()));
    if (storeShown)
        saveGeneralPage();
}

void QConfigGeneralController::refillExpertTable(const QSharedPointer<Preferences> &preferences)
{
    if (!m_preferenceModel)
        return;
    m_preferenceModel->removeRows(0, m_preferenceModel->rowCount());
    const TkCore::Properties properties = preferences->getProperties();
    for (auto it = properties.begin(); it != properties.end(); ++it)
        m_preferenceModel->appendPropertyRow(
            new QPreferenceItem(QSharedPointer<Property>::create(it->first, it->second)));
}

bool QConfigGeneralController::importObjects(const ImportedConfiguration &configuration, QString *error)
{
    DatabaseInstance instance(QStringLiteral("config_importConfig"));
    DatabaseController *database = instance.getLocalController();
    if (!database->open()) {
        *error = tr("Cannot open the database.");
        return false;
    }
    // No cancel button: the import runs to its end.
    QProgressDialog progress(tr("Config backup"), tr("Abort"), 0, ImportProgressMaximum, m_view);
    progress.setCancelButton(nullptr);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    const ImportProgress step = [&progress](const QString &label, int value) {
        if (!label.isNull())
            progress.setLabelText(label);
        if (value >= 0)
            progress.setValue(value);
    };

    const QSharedPointer<MapImageList> keptMaps = MapImageList::create();
    bool imported = false;
    if (!database->transaction()) {
        *error = tr("Cannot update database.");
    } else {
        imported = storeImportedConfiguration(*database, configuration, keptMaps, step, error);
        if (!database->commit(imported) && imported) {
            *error = tr("Cannot update database.");
            imported = false;
        }
    }
    if (!imported) {
        keptMaps->clearAll();
    } else {
        // The pictures of the stored maps move in only now; on failure the loader removes them.
        if (configuration.commitMapImages && !configuration.commitMapImages()) {
            qCritical("[Import config] Cannot install the map pictures of the configuration");
            // The objects are stored: the import stands, but the operator learns what is missing.
            *error = tr("The configuration has been imported, but the pictures of its maps could not be installed.");
        }
        step(tr("Loading new items in application..."), 14);
        installImportedObjects(configuration, keptMaps);
    }

    step(tr("Closing connection..."), ImportProgressMaximum);
    database->close();
    progress.close();
    return imported;
}

bool QConfigGeneralController::storeImportedConfiguration(DatabaseController &database,
                                                          const ImportedConfiguration &configuration,
                                                          const QSharedPointer<MapImageList> &keptMaps,
                                                          const ImportProgress &progress, QString *error)
{
    const ImportProgress report = [&progress](const QString &label, int value) {
        if (progress)
            progress(label, value);
    };

    if (!emptyImportedKinds(database, report, error))
        return false;

    const auto failed = [error] {
        *error = tr("Cannot update database.");
        return false;
    };

    report(tr("Importing new services..."), 7);
    if (configuration.services)
        for (QSharedPointer<ServiceInfos> service : *configuration.services)
            if (!database.saveService(service, true))
                return failed();

    report(tr("Importing new devices..."), 8);
    const QSharedPointer<NamedDeviceList> devices = orEmpty(configuration.devices);
    for (QSharedPointer<NamedDevice> device : *devices) {
        // The start-up cannot read back a device row without its driver.
        if (!device->getDevice()) {
            qWarning("[Import config] Device #%u has no driver of its product: not stored", device->getId());
            continue;
        }
        if (!database.saveDevice(device, true) ||
            !database.saveDeviceProperties(device->getId(), device->getDeviceProperties()))
            return failed();
        for (QSharedPointer<NamedStreamDevice> stream : *device->getStreams())
            if (!database.saveStream(device->getId(), stream, true))
                return failed();
        for (QSharedPointer<NamedProgramDevice> program : *device->getPrograms())
            if (!database.saveProgram(program, true))
                return failed();
    }

    report(tr("Importing new mosaics..."), 9);
    const QSharedPointer<MosaicMediaList> mosaics = orEmpty(configuration.mosaics);
    for (QSharedPointer<MosaicMedia> mosaic : *mosaics)
        if (!database.saveMosaic(mosaic, true) || !database.saveMosaicItems(mosaic))
            return failed();

    report(tr("Importing new cycles..."), 10);
    if (configuration.cycles)
        for (QSharedPointer<CycleStreamDevice> cycle : *configuration.cycles)
            if (!database.saveCycle(cycle, true) || !database.saveCycleItems(cycle))
                return failed();

    report(tr("Importing new window groups..."), 11);
    if (configuration.windowGroups)
        for (QSharedPointer<WindowGroup> group : *configuration.windowGroups)
            if (!database.saveWindowGroup(group, true) || !database.saveWindowGroupItems(group))
                return failed();

    report(tr("Importing new device actions..."), 12);
    if (configuration.deviceActions)
        for (QSharedPointer<DeviceAction> action : *configuration.deviceActions)
            if (!database.saveDeviceAction(action, true))
                return failed();

    report(tr("Importing new map images..."), 13);
    const QSharedPointer<MapImageList> imported = orEmpty(configuration.mapImages);
    if (!storeImportedMaps(database, devices, mosaics, imported, keptMaps))
        return failed();
    return true;
}

// After the commit: every program-wide list, both shared models and the
// hot-key table take the imported objects together.
void QConfigGeneralController::installImportedObjects(const ImportedConfiguration &configuration,
                                                      const QSharedPointer<MapImageList> &keptMaps)
{
    const QSharedPointer<ServiceInfosList> services = orEmpty(configuration.services);
    const QSharedPointer<NamedDeviceList> devices = orEmpty(configuration.devices);
    const QSharedPointer<MosaicMediaList> mosaics = orEmpty(configuration.mosaics);
    const QSharedPointer<CycleStreamDeviceList> cycles = orEmpty(configuration.cycles);
    const QSharedPointer<WindowGroupList> groups = orEmpty(configuration.windowGroups);
    const QSharedPointer<DeviceActionList> actions =
        configuration.deviceActions ? configuration.deviceActions : QSharedPointer<DeviceActionList>::create();
    // In the order the start-up reads them back (by name, as the database compares).
    const QSharedPointer<MapImageList> maps = MapImageList::create();
    maps->append(keptMaps);
    if (configuration.mapImages)
        maps->append(configuration.mapImages);
    std::stable_sort(maps->begin(), maps->end(),
                     [](const QSharedPointer<MapImage> &a, const QSharedPointer<MapImage> &b) {
                         return a->getName().toUtf8() < b->getName().toUtf8();
                     });

    const QSharedPointer<ServiceInfosList> oldServices = getServiceInfosList();
    const QSharedPointer<NamedDeviceList> oldDevices = getNamedDeviceList();
    const QSharedPointer<MosaicMediaList> oldMosaics = getMosaicMediaList();
    const QSharedPointer<CycleStreamDeviceList> oldCycles = getCycleStreamDeviceList();
    const QSharedPointer<WindowGroupList> oldGroups = getWindowGroupList();
    const QSharedPointer<MapImageList> oldMaps = getMapImageList();

    if (m_models) {
        // Rows without a configuration object ("My Computer") stay.
        QStandardItemModel *media = m_models->getMediaModel();
        for (int row = media->rowCount() - 1; row >= 0; --row) {
            const auto *item = dynamic_cast<const QMediaStreamItem *>(media->item(row));
            if (!item || !item->isTextItem())
                media->removeRow(row);
        }
        GUIModelController::appendMapImages(media, maps);
        GUIModelController::appendWindowGroups(media, groups);
        GUIModelController::appendCycles(media, cycles);
        GUIModelController::appendMosaics(media, mosaics);
        GUIModelController::appendNamedDevices(media, devices);
        media->sort(0, Qt::AscendingOrder);
        QStandardItemModel *serviceModel = m_models->getServiceInfosModel();
        serviceModel->removeRows(0, serviceModel->rowCount());
        GUIModelController::appendServices(serviceModel, services);
    }

    ApplicationController::ConfigurationLists lists;
    lists.services = services;
    lists.devices = devices;
    lists.mosaics = mosaics;
    lists.cycles = cycles;
    lists.windowGroups = groups;
    lists.mapImages = maps;
    lists.deviceActions = actions;
    ApplicationController::installConfigurationLists(lists);
    setNamedProgramDeviceList(programsOf(devices));

    if (m_hotKeyModel) {
        m_hotKeyModel->removeRows(0, m_hotKeyModel->rowCount());
        for (const QSharedPointer<DeviceAction> &action : *actions)
            if (action && action->getDeviceId() == -1)
                m_hotKeyModel->appendHotKeyRow(new QHotKeyItem(action->clone()));
    }

    releaseList(oldMaps, maps);
    releaseList(oldGroups, groups);
    releaseList(oldCycles, cycles);
    releaseList(oldMosaics, mosaics);
    releaseList(oldServices, services);
    if (oldDevices && oldDevices != devices) {
        // A played old server stays in the server synchronisation, which reads its streams under the model
        // lock; the devices themselves (their drivers) go after it.
        const NamedDeviceList released(*oldDevices);
        ModelLockGuard guard;
        releaseList(oldDevices, devices);
    }
}
