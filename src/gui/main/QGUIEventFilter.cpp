/*
 * Turns events that reach eventFilter() into actions on the main window, the media grid and the
 * stored preferences. Key events feed a sequence detector, which calls back into
 * keySequenceDetected(); that posts a device action event, and the action runs when the event
 * comes back through this filter. Play events take another path: their targets are gathered into
 * one list and one request, played together, and then the video view is brought forward if still
 * wanted. Managers, controllers and the window are looked up when needed and may be null, so the
 * steps that use them are guarded one by one.
 */
#include "gui/main/QGUIEventFilter.h"

#include "acquisition/render/QPicturePixmapImage.h"
#include "app/controller/ApplicationController.h"
#include "app/events/DatabaseEvents.h"
#include "app/events/GuiEvents.h"
#include "app/events/ServerEvents.h"
#include "app/events/StreamEvents.h"
#include "app/paths/AppPaths.h"
#include "app/paths/DisplayGlobals.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "devices/server/ModelController.h"
#include "gui/main/ActionsConstants.h"
#include "gui/main/PreferencesPost.h"
#include "gui/main/QApplicationActionsController.h"
#include "gui/main/QWindowMainController.h"
#include "gui/main/QWindowMainManager.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/MediaPreferences.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/media/QMediaSelectorViewController.h"
#include "gui/models/GUIModelController.h"
#include "gui/search/QSearchModeManager.h"
#include "gui/search/views/QExportsListView.h"
#include "gui/search/views/QSearchPanelView.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QMediaGridViewDescription.h"
#include "gui/stream/QStreamCtrlImageCtrlBar.h"
#include "gui/stream/controllers/QPTZManager.h"
#include "gui/stream/controllers/QPlayStreamsParams.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "model/CycleStreamDevice.h"
#include "model/DeviceAction.h"
#include "model/MapImage.h"
#include "model/MediaItemAtomic.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "model/WindowGroup.h"
#include "services/threads/TaskThread.h"
#include "support/QEventHandOver.h"
#include "support/QUserEvent.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>
#include <QToolButton>

using namespace EventFilterConstants;

namespace
{

// Values the filter acts on, read under the read lock and released before
// anything is set: the setters' signals reach slots that read it again.
struct ViewPreferences {
    // 0 hides the media infos of the main grid's cells; another value shows them and is also the
    // mask given to the cells.
    int infosMask = 0;
    QString exportsDirectory;
    bool timeBarCommon = false;
    // 1 makes only the columns count, 2 only the rows; with another value both are passed on as 0.
    int miniType = 0;
    int miniColumns = 0;
    int miniRows = 0;
    // Set when the hardware acceleration mode is locked. applyPreferences() then leaves the marker
    // file and the rendering backend alone.
    bool qtRenderingForced = false;
    int hwAccelMode = 0;
    int fisheyeRendering = 0;
};

// Copies the values in one go under the read lock, so they belong to the same state of the
// preferences. Without preferences the defaults above are returned and no lock is taken.
ViewPreferences readViewPreferences()
{
    ViewPreferences values;
    const QSharedPointer<Preferences> &preferences = getPreferences();
    if (!preferences)
        return values;
    preferences->lockForRead();
    const TkCore::Properties &p = preferences->getProperties();
    values.infosMask = preferencesViewInfos(preferences);
    values.exportsDirectory = preferences->getExportsDirectory().absolutePath();
    values.timeBarCommon = p.getBool("settings.visualization.timebar.common", false);
    values.miniType = p.getInt("settings.visualization.modemini.gridview.mode", 0);
    values.miniColumns = p.getInt("settings.visualization.modemini.gridview.columns", 0);
    values.miniRows = p.getInt("settings.visualization.modemini.gridview.rows", 0);
    values.qtRenderingForced = preferences->isHwAccelModeLocked();
    values.hwAccelMode = preferences->getHwAccelMode();
    values.fisheyeRendering = preferences->getFisheyeRenderingMode();
    preferences->unlock();
    return values;
}

// Ids travel as int in actions and events, while the lists are searched by uint32_t, hence the
// cast. A missing list gives a null stream, which callers treat like an unknown id.
QSharedPointer<NamedStreamDevice> findStream(const QSharedPointer<NamedDeviceList> &devices, int id)
{
    return devices ? devices->getStreamById(uint32_t(id)) : QSharedPointer<NamedStreamDevice>();
}

// Works for each list type with a getById(). The return type is whatever that call returns, and a
// missing list gives an empty value of the same type, so callers need one null test for both
// cases.
template <class List> auto findById(const QSharedPointer<List> &list, int id)
{
    return list ? list->getById(uint32_t(id)) : decltype(list->getById(0))();
}

QMediaSelectorViewController *selector()
{
    return QApplicationGUIControllers::getMediaSelectorViewController();
}

} // namespace

QGUIEventFilter::QGUIEventFilter(QObject *parent) : QObject(parent)
{
    // Makes the detector report to this object, through keySequenceDetected() and
    // keySequenceRejected().
    m_detector.setHandler(this);
}

QGUIEventFilter::~QGUIEventFilter() = default;

// Returning true ends the handling of an event here, and returning false lets it go on to its
// receiver. Key, window and application events return false, so the widgets still get them.
bool QGUIEventFilter::eventFilter(QObject *, QEvent *event)
{
    const int type = static_cast<int>(event->type());
    switch (type) {
    // The detector only watches the key; the focused widget receives it as well. With device
    // actions disabled the detector is not told about presses or releases.
    case QEvent::KeyPress:
        if (isDeviceActionsEnabled())
            m_detector.keyPressed(static_cast<QKeyEvent *>(event), TvKeySequenceDetector::kPermanentMode);
        return false;
    case QEvent::KeyRelease:
        if (isDeviceActionsEnabled())
            m_detector.keyReleased(static_cast<QKeyEvent *>(event), TvKeySequenceDetector::kPermanentMode);
        return false;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        // A key whose press closed a box (Return, Escape) has its release sent
        // to a window that no longer exists: held, it would spoil every later
        // combination. Keys held while the focus moves start again.
        m_detector.forgetPressedKeys();
        return false;
    // Besides dropping the held keys, this switches off PTZ by mouse when the whole application
    // loses the focus, not when it merely moves between its own windows.
    case QEvent::ApplicationDeactivate:
        m_detector.forgetPressedKeys();
        if (QPTZManager *ptz = QApplicationGUIManagers::getPTZManager())
            ptz->setPTZByMouseEnabled(false);
        return false;
    default:
        break;
    }
    // Types below QEvent::User belong to Qt itself. The second switch handles the program's own
    // events only.
    if (type < QEvent::User)
        return false;
    switch (type) {
    case QUserEvent::Preferences:
        applyPreferences();
        return true;
    case QUserEvent::StreamRestart:
        // Posted when a Save or an import changes the adaptive streams' preference.
        if (QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager())
            manager->applyAdaptivePreference();
        return true;
    case QUserEvent::StreamPlay:
        qDebug("[QGUIEventFilter] Event received: %d", type);
        playMediaItemsIdentifier(static_cast<QStreamPlayEvent *>(event));
        return true;
    case QUserEvent::StreamStartupFullscreen:
        qDebug("[QGUIEventFilter] Event received: %d", type);
        // The timer is bound to this object, so the call is dropped if the filter is destroyed
        // before the delay ends.
        QTimer::singleShot(m_fullscreenDelayMs, this, &QGUIEventFilter::triggerStartupFullscreen);
        return true;
    case QUserEvent::DatabaseDataLoad:
        addLoadedData(static_cast<QDatabaseDataLoadEvent *>(event));
        return true;
    case QUserEvent::GuiSysTrayMessage:
        takeHandedOverEvent(event);
        if (m_window) {
            const auto *message = static_cast<QGuiSysTrayMessageEvent *>(event);
            m_window->showTrayMessage(message->message, message->warning, message->endsWarning);
        }
        return false;
    case QUserEvent::ServerPlateFrame:
        showPlatePicture(static_cast<QServerPlateFrameEvent *>(event));
        return false;
    // Looks the text up among the device actions' custom identifiers and runs the match directly.
    // Without a list or a match nothing happens.
    case QUserEvent::CustomIdentifierCall: {
        const QString text = static_cast<QCustomIdentifierCallEvent *>(event)->identifier;
        const QSharedPointer<DeviceActionList> actions = getDeviceActionList();
        if (actions) {
            if (const QSharedPointer<DeviceAction> action = actions->getByCustomIdentifier(text))
                executeDeviceAction(action);
        }
        return false;
    }
    // Second half of keySequenceDetected(): the action found there runs here, from the event loop.
    // It may be null, which executeDeviceAction() ignores.
    case QUserEvent::DeviceAction:
        executeDeviceAction(static_cast<QDeviceActionEvent *>(event)->action);
        return false;
    default:
        return false;
    }
}

// Runs once the start-up delay is over, so the window is tested again: it may have gone since the
// event arrived.
void QGUIEventFilter::triggerStartupFullscreen()
{
    if (!m_window)
        return;
    QAction *action = m_window->getApplicationActions()->getActionVideoFullscreen();
    // A disabled action ignores trigger(): a start-up play that failed still
    // asked for full screen. The display state decides afterwards.
    const bool enabled = action->isEnabled();
    // The earlier state was read before this line, because afterwards the action no longer tells
    // whether it had been disabled.
    action->setEnabled(true);
    action->trigger();
    if (!enabled) {
        action->setEnabled(false);
        m_window->updateDisplayState(0, 0, 0);
    }
}

void QGUIEventFilter::applyPreferences()
{
    // The peers trusted are those of the preferences as they now stand: a key
    // or allowance removed from them stops trusting its peer.
    if (const QSharedPointer<Preferences> preferences = getPreferences())
        ApplicationController::installPolicyEntries(preferences);
    // From here on the work is done on copies, and the preferences lock is no longer held by this
    // function.
    const ViewPreferences values = readViewPreferences();
    // Both grids can stay null, for instance without a window or a search panel. The settings at
    // the end of the function are applied even then.
    QMediaGridView *mainGrid = m_window ? m_window->getMediaGridView() : nullptr;
    QMediaGridView *playerGrid = nullptr;
    if (m_window && m_window->getSearchPanelView())
        playerGrid = m_window->getSearchPanelView()->getEventPlayerGridView();
    if (mainGrid)
        mainGrid->setCellsInfosMask(values.infosMask);
    if (playerGrid)
        playerGrid->setCellsInfosMask(values.infosMask);
    if (mainGrid)
        mainGrid->setCellsMediaInfosVisible(values.infosMask != 0);
    if (m_window) {
        if (QExportsListView *exports = m_window->getServersExportsListView())
            exports->setExportsDirectory(values.exportsDirectory);
        // The multi-screen group is shown only while the time bar is not common to the windows.
        m_window->setMultiScreenGroupVisible(!values.timeBarCommon);
        QMediaGridViewDescription description(values.miniType);
        // Only the dimension the type asks for is passed on. With 4 columns and 3 rows stored,
        // type 1 gives 4 and 0, type 2 gives 0 and 3, and another type gives 0 and 0.
        description.setColumns(values.miniType == 1 ? values.miniColumns : 0);
        description.setRows(values.miniType == 2 ? values.miniRows : 0);
        m_window->updateMiniModeSize(mainGrid ? mainGrid->getCellCount() : 0, description, true);
    }
    // A locked acceleration mode skips both the removal of the marker and the choice of the
    // backend. The fisheye renderer below is set in either case.
    if (!values.qtRenderingForced) {
        const QDir configuration = getConfigurationDirectory();
        const QString marker = configuration.filePath(QStringLiteral("qtrendering"));
        // exists() follows links and is false for a link whose target is gone; isSymLink() catches
        // that one, so a dangling link is removed too.
        if (QFileInfo::exists(marker) || QFileInfo(marker).isSymLink()) {
            // remove() deals with a file or a link, rmdir() with an empty directory. A directory
            // that still has content defeats both and leads to the warning; the rest of the
            // preferences is applied regardless.
            if (!QDir().remove(marker) && !QDir().rmdir(marker))
                qWarning("[QGUIEventFilter] Cannot remove the Qt rendering marker");
        }
        setVideoRenderingBackend(ApplicationController::getRenderingBackendForHwAccel(values.hwAccelMode));
    }
    setFisheyeRenderer(values.fisheyeRendering);
}

// Adds what a database load brought to the program's lists and, if the window has a media model,
// to that model too. Devices and mosaics are independent: an event may carry either or both.
void QGUIEventFilter::addLoadedData(const QDatabaseDataLoadEvent *event)
{
    QApplicationGUIModels *models = m_window ? m_window->getGUIModels() : nullptr;
    QStandardItemModel *media = models ? models->getMediaModel() : nullptr;
    if (event->devices) {
        // The same list as the model controller's, which other threads walk under its lock.
        ApplicationController::appendProgramDevices(event->devices);
        if (media)
            GUIModelController::appendNamedDevices(media, event->devices);
    }
    if (event->mosaics) {
        // A reference, not a copy: creating the list below fills the program's own pointer, so
        // later calls of getMosaicMediaList() see it.
        QSharedPointer<MosaicMediaList> &mosaics = getMosaicMediaList();
        if (!mosaics)
            mosaics = MosaicMediaList::create();
        // The const view keeps Qt from detaching the container, that is copying it, just to walk
        // it.
        for (const QSharedPointer<MosaicMedia> &mosaic : std::as_const(*event->mosaics)) {
            mosaics->append(mosaic);
            // The mosaic joins the program's list even when there is no model to show it in.
            if (media)
                GUIModelController::appendMosaic(media, mosaic);
        }
    }
}

void QGUIEventFilter::showPlatePicture(const QServerPlateFrameEvent *event)
{
    if (!event->picture)
        return;
    // The shared pointer takes over the new image and deletes it with its last user. The window
    // gets it as the search panel's thumbnail.
    QSharedPointer<QImage> image(QPicturePixmapImage::create(event->picture));
    if (QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager())
        manager->lockPlateOverview();
    if (m_window)
        m_window->setSearchPanelThumbnail(image);
}

// Finds the device action for a key combination or a joystick button and posts it. The result
// tells the detector whether an action matched; the action itself has not run yet at that point.
bool QGUIEventFilter::keySequenceDetected(int key1, int key2, int key3, int key4, bool fromKeyboard,
                                          const char *deviceIdentifier)
{
    QSharedPointer<DeviceAction> action;
    const QSharedPointer<DeviceActionList> actions = getDeviceActionList();
    if (actions) {
        if (fromKeyboard) {
            // The four codes are added into one value, so this is a single combination and not
            // four strokes in a row. Ctrl and F5, for example, add up to the one value Qt uses for
            // Ctrl+F5.
            const QKeySequence sequence(key1 + key2 + key3 + key4);
            action = actions->getByKeySequence(sequence);
        } else if (deviceIdentifier) {
            // Other devices are matched by the first code written as decimal text, so 3 is looked
            // up as "3", together with the identifier of the device. Without an identifier no
            // action is searched for.
            action = ModelController::findDeviceAction(actions, QString::number(key1), deviceIdentifier);
        }
    }
    // Runs from the event loop, never inside the key or joystick handler.
    QCoreApplication::postEvent(QCoreApplication::instance(), new QDeviceActionEvent(action));
    return !action.isNull();
}

void QGUIEventFilter::keySequenceRejected(bool) {}

void QGUIEventFilter::checkVideo()
{
    if (!m_window)
        return;
    // setChecked() does not emit triggered(), so slots connected to that signal do not run. The
    // view mode therefore has to be set on the next line.
    m_window->getApplicationActions()->getActionViewVideo()->setChecked(true);
    m_window->setViewMode(ViewMode::Video);
}

// Tries the action as something to play first, then as a command. What comes back decides about
// the stored start-up items: leave them, replace them with what was played, or post the change
// with no items.
void QGUIEventFilter::executeDeviceAction(const QSharedPointer<DeviceAction> &action)
{
    if (!action)
        return;
    qDebug("[QGUIEventFilter] Running device action %d (type %d)", action->getId(), action->getActionType());
    QMediaItemsIdentifier identifier;
    StartupItemsChange startup = playActionMedia(action->getActionType(), action->getActionId(), identifier);
    // NotMedia means the type was not one of the playable ones. A playable type whose item is not
    // found gives Unchanged instead and must not fall through to the commands.
    if (startup == NotMedia)
        startup = runActionCommand(*action);
    if (startup == Unchanged)
        return;
    // The event is posted and not applied here. Items are set only for Store, so StoreEmpty sends
    // the same event without them.
    auto *event = new QDatabasePreferencesEvent(QDatabasePreferencesEvent::ChangeStartupItems);
    if (startup == Store)
        event->setStartupItems(identifier);
    postPreferencesEvent(event);
}

// Plays the item an action names and notes it in the identifier for the start-up items. Each case
// looks its item up before stopping the main grid, so an id that no longer exists leaves the
// current display playing.
QGUIEventFilter::StartupItemsChange QGUIEventFilter::playActionMedia(int type, int id,
                                                                     QMediaItemsIdentifier &identifier)
{
    StartupItemsChange startup = Unchanged;
    QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
    QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController();
    // Stops the main grid only; streams playing in another grid go on.
    const auto stopMain = [manager] {
        if (manager)
            manager->stopStreams(QMediaItemManager::MainGrid);
    };
    const auto resetTimeBar = [bar] {
        if (bar)
            bar->resetTimeBar();
    };

    switch (type) {
    case ActionMosaic:
        if (const QSharedPointer<MosaicMedia> mosaic = findById(getMosaicMediaList(), id)) {
            stopMain();
            if (manager)
                manager->playMosaic(mosaic, QPlayStreamsParams(false, false));
            identifier.addMosaic(int(mosaic->getId()), mosaic->getMapPositions());
            checkVideo();
            resetTimeBar();
            startup = Store;
        }
        break;
    // Unlike the mosaic, stream and cycle cases, this one neither switches the main window to the
    // video view nor resets the time bar.
    case ActionWindowGroup:
        if (const QSharedPointer<WindowGroup> group = findById(getWindowGroupList(), id)) {
            stopMain();
            if (manager)
                manager->playWindowGroup(group);
            identifier.addWindowGroup(int(group->getId()));
            startup = Store;
        }
        break;
    case ActionDevice:
        if (const QSharedPointer<NamedDevice> device = findById(getNamedDeviceList(), id)) {
            const QSharedPointer<NamedStreamDeviceList> &streams = device->getStreams();
            startup = Store;
            // The grid is stopped and refilled only when the device has streams to show in its
            // place.
            if (streams && !streams->isEmpty()) {
                identifier.addDevice(int(device->getId()));
                stopMain();
                const QPlayStreamsParams request(false, false);
                if (manager)
                    manager->playStreamList(streams, request);
                checkVideo();
                if (request.isNewSelection())
                    resetTimeBar();
            }
        }
        break;
    case ActionStream:
        if (const QSharedPointer<NamedStreamDevice> stream = findStream(getNamedDeviceList(), id)) {
            stopMain();
            if (manager)
                manager->playStream(stream);
            identifier.addStream(int(stream->getId()));
            checkVideo();
            resetTimeBar();
            startup = Store;
        }
        break;
    case ActionMapImage:
        if (const QSharedPointer<MapImage> map = findById(getMapImageList(), id)) {
            stopMain();
            if (manager)
                manager->playMapImage(map);
            identifier.addMapImage(int(map->getId()), map->getCurrentPosition());
            checkVideo();
        }
        break;
    case ActionCycle:
        if (const QSharedPointer<CycleStreamDevice> cycle = findById(getCycleStreamDeviceList(), id)) {
            stopMain();
            if (manager)
                manager->startCycle(cycle);
            identifier.addCycle(int(cycle->getId()));
            checkVideo();
            resetTimeBar();
            startup = Store;
        }
        break;
    default:
        return NotMedia;
    }
    return startup;
}

// Runs the actions that are commands and not items to play. Most leave the start-up items as they
// are; choosing a category posts the change without items.
QGUIEventFilter::StartupItemsChange QGUIEventFilter::runActionCommand(const DeviceAction &action)
{
    StartupItemsChange startup = Unchanged;
    QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController();
    const int id = action.getActionId();
    switch (action.getActionType()) {
    // Playback is stopped before the media list replaces the video view, and the category is
    // selected once that view is shown.
    case ActionCategory:
        if (QWindowMainManager *windowManager = QApplicationGUIManagers::getWindowMainManager())
            windowManager->stopAll();
        if (m_window)
            m_window->setViewMode(ViewMode::MediaList);
        if (QMediaSelectorViewController *s = selector())
            s->selectCategory(id);
        startup = StoreEmpty;
        break;
    // Uses the slot of the Stop action, so a key or joystick button behaves like that action.
    case ActionStop:
        if (QApplicationActionsController *actions = QApplicationGUIControllers::getApplicationActionsController())
            actions->actionVideoStopTriggered();
        break;
    case ActionIdentifierCall:
        if (QWindowMainController *controller = QApplicationGUIControllers::getWindowMainController())
            controller->showIdentifierCallDialog();
        break;
    case ActionBookMark:
        // As the bookmark buttons: only when a displayed stream can take a bookmark.
        if (bar && bar->getImageCtrlBar() && bar->getImageCtrlBar()->getBookMarkButton()->isEnabled())
            bar->showBookMarkDialog();
        break;
    case ActionPlayPause:
        if (bar)
            bar->playPauseStreams();
        break;
    case ActionSearchMode:
        // A stored or imported action may carry any number.
        if (id < ActionsControllerConstants::SearchModeNone || id > ActionsControllerConstants::SearchModeLast) {
            qWarning("[QGUIEventFilter] Device action %d: search mode %d out of range, ignored", action.getId(), id);
            break;
        }
        if (QSearchModeManager *modes = QApplicationGUIManagers::getSearchModeManager())
            modes->setSearchMode(id);
        break;
    case ActionSnapshot:
        if (bar)
            bar->getStreamshot();
        break;
    default:
        startup = StoreEmpty;
        break;
    }
    return startup;
}

namespace
{
// What a play event gathers before the grid plays it.
struct PlayGathering {
    // May be null, like the selector below; the gathering steps test both before using them.
    QMediaItemManager *manager;
    QMediaSelectorViewController *selector;
    // Never null when playGathered() reads it. A mosaic can replace the whole list, so no copy of
    // this pointer should be kept while gathering.
    QSharedPointer<MediaItemAtomicList> list;
    QPlayStreamsParams request;
    // False when the event names another grid. Identified mosaics, devices, streams, maps and
    // programs are then not selected in the media list.
    bool mainGrid;
    // Starts out equal to mainGrid; gathering can only clear it, never set it again.
    bool check; // whether the video view is brought forward afterwards
};

// The program's lists that identifier entries name their items in.
struct IdentifiedLists {
    // These are shared copies taken once for each event, so every entry is looked up in the same
    // lists, and the lists stay alive until the loop ends.
    QSharedPointer<NamedDeviceList> devices = getNamedDeviceList();
    QSharedPointer<MosaicMediaList> mosaics = getMosaicMediaList();
    QSharedPointer<WindowGroupList> groups = getWindowGroupList();
    QSharedPointer<CycleStreamDeviceList> cycles = getCycleStreamDeviceList();
    QSharedPointer<MapImageList> maps = getMapImageList();
    QSharedPointer<NamedProgramDeviceList> programs = getNamedProgramDeviceList();
};

// An event without identifier entries names one stream, mosaic, window group or media list.
void gatherEventTarget(const QStreamPlayEvent *event, PlayGathering &play)
{
    QMediaSelectorViewController *s = play.selector;
    // The first target set wins: an event with both a stream and a mosaic plays the stream.
    if (event->stream) {
        play.list->addStream(event->stream);
        if (s)
            s->selectStreamEntry(event->stream);
    } else if (event->mosaic) {
        play.request.setPatternId(event->mosaic->getPatternId());
        // If the mosaic gives no items the list stays as it was, empty, and playGathered() then
        // does nothing.
        if (const auto items = ModelController::mosaicMediaItems(event->mosaic))
            play.list = items;
        if (s)
            s->selectMosaicEntry(event->mosaic);
    } else if (event->windowGroup) {
        // A window group is started here and adds nothing to the list, so playGathered() does not
        // play a second time. The same goes for the media list below.
        if (s)
            s->selectWindowGroupEntry(event->windowGroup);
        if (play.manager)
            play.manager->playWindowGroup(event->windowGroup);
        // Without a common time bar the main window's video view is not brought forward for a
        // window group.
        if (!MediaPreferences::readTimeBarCommon())
            play.check = false;
    } else if (event->mediaList) {
        play.request.setPatternId(event->patternId);
        play.request.setKeepMapPosition(event->mapViewFlag);
        if (play.manager)
            play.manager->playMediaItems(event->mediaList, play.request);
    }
}

// Changes the map object it is given. Callers that must leave the program's own map alone have to
// pass a copy.
void setMapPosition(MapImage &map, const MapImagePosition &position)
{
    map.setCurrentLatitude(position.latitude);
    map.setCurrentLongitude(position.longitude);
    map.setCurrentZoom(position.zoom);
}

// A mosaic replaces what was gathered, its maps placed where the entry says.
void gatherMosaic(const QSharedPointer<MosaicMedia> &mosaic, const QMediaItemsIdentifierEntry &item,
                  PlayGathering &play)
{
    // Entries gathered before a mosaic are lost and later ones are added to it. Stream 5, mosaic
    // 2, stream 9 plays the items of mosaic 2 plus stream 9.
    play.list = ModelController::mosaicMediaItems(mosaic);
    // The loop below and playGathered() use the list without a null test, so a mosaic without
    // items becomes an empty list.
    if (!play.list)
        play.list = MediaItemAtomicList::create();
    // Each position goes to every item whose map has the same id, so a map shown twice is placed
    // twice. If two positions name one map, the later one wins.
    for (const MapImagePosition &position : item.positions)
        for (const QSharedPointer<MediaItemAtomic> &atom : std::as_const(*play.list))
            if (atom && atom->mapImage && int(atom->mapImage->getId()) == position.id)
                setMapPosition(*atom->mapImage, position);
    play.request.setPatternId(mosaic->getPatternId());
    if (play.mainGrid && play.selector)
        play.selector->selectMosaicEntry(mosaic);
    // The caller will not bring the video view forward, whatever the entries after this mosaic
    // are.
    play.check = false;
}

void gatherMapImage(const QSharedPointer<MapImage> &map, const QMediaItemsIdentifierEntry &item, PlayGathering &play)
{
    // The position from the entry is set on a clone, so the map in the program's list keeps its
    // own.
    const QSharedPointer<MapImage> copy = map->clone();
    // Only a map of type 1 takes a position, and only the first one counts. Without positions the
    // clone keeps what it was cloned with.
    if (copy->getType() == 1 && !item.positions.isEmpty())
        setMapPosition(*copy, item.positions.constFirst());
    play.list->addMapImage(copy);
    play.list->addMapImageItems(copy->getItems());
    // The selector gets the map from the program's list and not the clone, which is only made for
    // this play.
    if (play.mainGrid && play.selector)
        play.selector->selectMapImageEntry(map);
}

// One identifier entry: its item joins the list, or a cycle or window group starts at once.
void gatherIdentifiedItem(const QMediaItemsIdentifierEntry &item, const IdentifiedLists &lists, PlayGathering &play)
{
    QMediaSelectorViewController *s = play.selector;
    // An id not found in its list is skipped without a message, and the remaining entries are
    // still gathered.
    switch (item.type) {
    case QMediaItemsIdentifierEntry::TypeMosaic:
        if (const QSharedPointer<MosaicMedia> mosaic = findById(lists.mosaics, item.id))
            gatherMosaic(mosaic, item, play);
        break;
    // A device contributes both its streams and its programs, so one entry can fill several cells.
    case QMediaItemsIdentifierEntry::TypeDevice:
        if (const QSharedPointer<NamedDevice> device = findById(lists.devices, item.id)) {
            play.list->addStreams(device->getStreams());
            play.list->addPrograms(device->getPrograms());
            if (play.mainGrid && s)
                s->selectDeviceEntry(device);
        }
        break;
    case QMediaItemsIdentifierEntry::TypeStream:
        if (const QSharedPointer<NamedStreamDevice> stream = findStream(lists.devices, item.id)) {
            play.list->addStream(stream);
            if (play.mainGrid && s)
                s->selectStreamEntry(stream);
        }
        break;
    // The cycle is started here and not added to the list. An event holding only cycles therefore
    // ends with an empty list and no further play.
    case QMediaItemsIdentifierEntry::TypeCycle:
        if (const QSharedPointer<CycleStreamDevice> cycle = findById(lists.cycles, item.id)) {
            if (s)
                s->selectCycleEntry(cycle);
            if (play.manager)
                play.manager->startCycle(cycle);
        }
        break;
    case QMediaItemsIdentifierEntry::TypeWindowGroup:
        if (const QSharedPointer<WindowGroup> group = findById(lists.groups, item.id)) {
            if (s)
                s->selectWindowGroupEntry(group);
            if (play.manager)
                play.manager->playWindowGroup(group);
            // Same rule as for an event that names a window group directly: the video view stays
            // back unless the time bar is common.
            if (!MediaPreferences::readTimeBarCommon())
                play.check = false;
        }
        break;
    case QMediaItemsIdentifierEntry::TypeMapImage:
        if (const QSharedPointer<MapImage> map = findById(lists.maps, item.id))
            gatherMapImage(map, item, play);
        break;
    case QMediaItemsIdentifierEntry::TypeProgramDevice:
        if (const QSharedPointer<NamedProgramDevice> program = findById(lists.programs, item.id)) {
            play.list->addProgram(program);
            if (play.mainGrid && s)
                s->selectProgramEntry(program);
        }
        break;
    default:
        break;
    }
}

// Plays the gathered list in one call. An empty list is normal, for example when the event named a
// window group that has already been started, and must not reach the grid as a request to play
// nothing.
void playGathered(const QStreamPlayEvent *event, PlayGathering &play)
{
    if (play.list->isEmpty())
        return;
    play.request.setMediaItemsIdentifier(event->items);
    // Set only on this path. A media list played directly by gatherEventTarget() goes out without
    // it.
    play.request.setNewStreams(true);
    play.request.setKeepMapPosition(event->mapViewFlag);
    if (play.manager)
        play.manager->playMediaItems(play.list, play.request);
}
} // namespace

// Handles a play event in three steps: choose the grid, gather the targets, play them. The view is
// switched last, because gathering decides whether it should be.
void QGUIEventFilter::playMediaItemsIdentifier(QStreamPlayEvent *event)
{
    PlayGathering play{QApplicationGUIManagers::getMediaItemManager(),
                       selector(),
                       MediaItemAtomicList::create(),
                       QPlayStreamsParams(false, false),
                       true,
                       true};
    // Needed this early because gatherEventTarget() can play a media list with this request before
    // playGathered() is reached.
    play.request.setMediaItemsIdentifier(event->items);
    // -1 means that no grid was named, and the defaults then stand for the main grid. Another id
    // goes into the request, and mainGrid stays true only if it is the main grid's.
    if (event->gridId != -1) {
        play.request.setGridIdentifier(event->gridId);
        play.mainGrid = event->gridId == QMediaItemManager::MainGrid;
    }
    // A play in another grid leaves the main window's view alone. For the main grid the gathering
    // steps may still clear the flag.
    play.check = play.mainGrid;

    // The single targets of the event count only when it has no identifier entries; with entries
    // present they are ignored.
    if (event->items.isEmpty()) {
        gatherEventTarget(event, play);
    } else {
        const IdentifiedLists lists;
        for (const QMediaItemsIdentifierEntry &item : event->items.getItems())
            gatherIdentifiedItem(item, lists, play);
    }
    playGathered(event, play);
    if (play.check)
        checkVideo();
}
