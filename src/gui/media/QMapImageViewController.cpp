/*
 * Turns what the user does on a map into actions: a selection goes to the stream control panel, a
 * context menu commands a door or an output port, and an activated item or a double-clicked map
 * becomes a play event. The map style's signals, connected in the constructor, start these paths.
 * An item is only a handle: its placed object is looked up at each use and may be null. Plays and
 * start-up changes are posted as events, so they are carried out after the slot has returned. The
 * context menu and its actions share contextItem, which must be set before the menu opens.
 */
#include "gui/media/QMapImageViewController.h"

#include "app/events/DatabaseEvents.h"
#include "app/events/StreamEvents.h"
#include "app/paths/ProgramObjects.h"
#include "devices/model/Device.h"
#include "devices/server/ModelController.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QMapImageView.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/MediaPreferences.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/models/QMapImageItemDataModel.h"
#include "gui/stream/controllers/QStreamCtrlMediaViewController.h"
#include "gui/widgets/maps/QAbstractMapStyle.h"
#include "gui/widgets/maps/QMapWidget.h"
#include "gui/widgets/maps/QOSMMapStyle.h"
#include "gui/widgets/maps/QOpenStreetMapSlippyMap.h"
#include "model/MapImage.h"
#include "model/MediaItemAtomic.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "services/threads/TaskThread.h"
#include "support/QEventHandOver.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMessageBox>

namespace
{
// Fetched at each use rather than kept; callers check it for null.
QMediaItemManager *manager()
{
    return QApplicationGUIManagers::getMediaItemManager();
}

// Null both when the item has no placed object and when that object is no stream, such as a linked
// map.
QSharedPointer<NamedStreamDevice> placedStream(const QMapImageItem &item)
{
    const QSharedPointer<MapImageItem> placed = QMapImageItemDataModel::getMapImageItem(item);
    return placed ? placed->getStream() : QSharedPointer<NamedStreamDevice>();
}
} // namespace

QMapImageViewPresenter::~QMapImageViewPresenter() = default;

void QMapImageViewPresenter::showCritical(QWidget *parent, const QString &title, const QString &text)
{
    // Blocks in its own event loop until the box is closed, so objects may change before the
    // caller goes on.
    QMessageBox::critical(parent, title, text, QMessageBox::Ok);
}

void QMapImageViewPresenter::popupMenu(QMenu *menu, const QPoint &globalPosition)
{
    // Returns at once, unlike exec(): the chosen action fires later from the event loop.
    if (menu)
        menu->popup(globalPosition);
}

// mainWindow is null when the window given is not a QWindowMain, hence the checks before its uses.
QMapImageViewController::QMapImageViewController(QMapImageView *view, QMainWindow *windowMain)
    : QAbstractMediaViewController(view, windowMain), mapView(view), mainWindow(qobject_cast<QWindowMain *>(windowMain))
{
    // The style is read once, here: a view without a style at this point gets no connections, and
    // its items then do not reach this controller.
    if (view && view->getMapWidget()) {
        if (QAbstractMapStyle *style = view->getMapWidget()->getMapStyle()) {
            connect(style, &QAbstractMapStyle::itemSelected, this, &QMapImageViewController::selectMapImageItem);
            connect(style, &QAbstractMapStyle::itemActivated, this, &QMapImageViewController::playMapImageItem);
            connect(style, &QAbstractMapStyle::itemContextMenuRequested, this,
                    &QMapImageViewController::showMapImageItemContextMenu);
            connect(style, &QAbstractMapStyle::mapImageActivated, this,
                    &QMapImageViewController::onMapImageDoubleClicked);
            connect(style, &QAbstractMapStyle::dataChanged, this,
                    &QMapImageViewController::updateStartupMediaIdentifiers);
        }
    }

    // The actions belong to the controller and the menus to the view. QMenu::addAction() takes no
    // ownership of an existing action, so a menu may go first without deleting them.
    auto *access = new QAction(tr("Access"), this);
    auto *lock = new QAction(tr("Lock"), this);
    auto *unlock = new QAction(tr("Unlock"), this);
    auto *activate = new QAction(tr("Activate"), this);
    auto *deactivate = new QAction(tr("Deactivate"), this);
    doorMenu = new QMenu(view);
    doorMenu->addAction(access);
    doorMenu->addAction(lock);
    doorMenu->addAction(unlock);
    outputPortMenu = new QMenu(view);
    outputPortMenu->addAction(activate);
    outputPortMenu->addAction(deactivate);
    connect(access, &QAction::triggered, this, &QMapImageViewController::accessDoorContextMenu);
    connect(lock, &QAction::triggered, this, &QMapImageViewController::lockDoorContextMenu);
    connect(unlock, &QAction::triggered, this, &QMapImageViewController::unlockDoorContextMenu);
    connect(activate, &QAction::triggered, this, &QMapImageViewController::activateOutputPortContextMenu);
    connect(deactivate, &QAction::triggered, this, &QMapImageViewController::deactivateOutputPortContextMenu);
}

QMapImageViewController::~QMapImageViewController()
{
    // Without a view to own them, the menus are this controller's.
    if (doorMenu && !doorMenu->parent())
        delete doorMenu.data();
    if (outputPortMenu && !outputPortMenu->parent())
        delete outputPortMenu.data();
}

void QMapImageViewController::setPresenter(QMapImageViewPresenter *value)
{
    // Null puts the default presenter back, so the slots can use the pointer without a check.
    presenter = value ? value : &defaultPresenter;
}

QSharedPointer<MapImage> QMapImageViewController::getMapImage() const
{
    const QSharedPointer<MediaItemAtomic> &item = getMediaItem();
    return item ? item->mapImage : QSharedPointer<MapImage>();
}

// ---- placed items

void QMapImageViewController::selectMapImageItem(const QMapImageItem &item)
{
    QStreamCtrlMediaViewController *panel = QApplicationGUIControllers::getStreamCtrlMediaViewController();
    if (!panel)
        return;
    const QSharedPointer<MapImageItem> placed = QMapImageItemDataModel::getMapImageItem(item);
    switch (item.getType()) {
    case MapCell::KindAudio:
    case MapCell::KindDoor:
    case MapCell::KindOutput: {
        // -1 stands for nothing to select. The panel is then cleared, as it would otherwise go on
        // showing the item selected before.
        const int id = placed && placed->getStream() ? int(placed->getStream()->getId()) : -1;
        if (id == -1)
            panel->deselectItem();
        else
            panel->selectItem(MediaPanel::SelectStream, id, false);
        break;
    }
    case MapCell::KindProgram: {
        // Programs are selected by their own ids, not by stream ids: the same number under
        // SelectStream would mean another object.
        const int id = placed && placed->getProgram() ? int(placed->getProgram()->getId()) : -1;
        if (id == -1)
            panel->deselectItem();
        else
            panel->selectItem(MediaPanel::SelectProgram, id, false);
        break;
    }
    default:
        // The panel lists doors, ports, speakers and programs only.
        panel->deselectItem();
        break;
    }
}

void QMapImageViewController::showMapImageItemContextMenu(const QMapImageItem &item, const QPoint &position)
{
    const QSharedPointer<NamedStreamDevice> stream = placedStream(item);
    // Only I/O ports have a menu. The view is needed too, to turn the position into a global one.
    if (!stream || stream->getType() != NamedStreamDevice::TypeIOPort || !mapView)
        return;
    QMenu *menu = nullptr;
    // The door test comes first, so a port that reports itself as both gets the door menu.
    if (stream->isDoor())
        menu = doorMenu;
    else if (stream->isOutputPort())
        menu = outputPortMenu;
    if (!menu)
        return;
    // Kept before the menu opens, as popupMenu() may return before the choice is made; the action
    // slots take no item and read this one.
    contextItem = item;
    presenter->popupMenu(menu, mapView->mapToGlobal(position));
}

// A refused door command is shown: otherwise an operator at the door would
// take it for done. A door without the command's own mode refuses it, as in
// the media panel.
bool QMapImageViewController::doorCommand(int mode)
{
    const QSharedPointer<NamedStreamDevice> stream = placedStream(contextItem);
    if (!stream)
        return true;
    // Asked before the command is sent: a mode the door does not offer returns false here, and the
    // calling slot shows its error box.
    if (!stream->doorModes(mode)) {
        qWarning("[QMapImageViewController] The door of stream %u does not offer mode %d", stream->getId(), mode);
        return false;
    }
    switch (mode) {
    case TkDevice::Device::DoorAccess:
        return stream->doorAccess();
    case TkDevice::Device::DoorLock:
        return stream->doorLock();
    // The three slots pass only access, lock and unlock, so this is unlock. A new mode needs a
    // case of its own, or it would unlock the door.
    default:
        return stream->doorUnlock();
    }
}

void QMapImageViewController::accessDoorContextMenu()
{
    if (!doorCommand(TkDevice::Device::DoorAccess))
        presenter->showCritical(mainWindow, tr("Error"), tr("Cannot access this door."));
}

void QMapImageViewController::lockDoorContextMenu()
{
    if (!doorCommand(TkDevice::Device::DoorLock))
        presenter->showCritical(mainWindow, tr("Error"), tr("Cannot lock this door."));
}

void QMapImageViewController::unlockDoorContextMenu()
{
    if (!doorCommand(TkDevice::Device::DoorUnlock))
        presenter->showCritical(mainWindow, tr("Error"), tr("Cannot unlock this door."));
}

void QMapImageViewController::outputPortCommand(bool activate)
{
    // Looked up when the action fires, not when the menu opened; without a stream no command is
    // sent.
    const QSharedPointer<NamedStreamDevice> stream = placedStream(contextItem);
    QMediaItemManager *media = manager();
    if (!stream || !media)
        return;
    if (activate)
        media->activateOutputPort(int(stream->getId()), MapCell::PortOwnDuration);
    else
        media->deactivateOutputPort(int(stream->getId()), MapCell::PortOwnDuration);
}

void QMapImageViewController::activateOutputPortContextMenu()
{
    outputPortCommand(true);
}

void QMapImageViewController::deactivateOutputPortContextMenu()
{
    outputPortCommand(false);
}

// ---- plays

void QMapImageViewController::postPlay(QEvent *event)
{
    // Takes ownership of the event, which must be on the heap: Qt deletes it after delivery, and
    // without a receiver it is deleted here. A set playReceiver comes before the application
    // object.
    QObject *receiver = playReceiver ? playReceiver.data() : QCoreApplication::instance();
    if (!receiver) {
        delete event;
        return;
    }
    QCoreApplication::postEvent(receiver, event);
}

void QMapImageViewController::playMapImageItem(const QMapImageItem &item)
{
    QMediaItemManager *media = manager();
    if (!media)
        return;
    // Chosen before anything is built: -1 means no grid to play in, and the play ends there.
    // Without a grid controller the choice starts from grid 0.
    const int grid = media->chooseDestinationGrid(getGridViewController() ? getGridIndex() : 0, mapView);
    if (grid == -1)
        return;

    // The list holds what will play and the identifier names where it came from. Each branch below
    // fills both, and they must stay in step.
    auto list = MediaItemAtomicList::create();
    QMediaItemsIdentifier identifier;
    int pattern = 0;
    if (const QSharedPointer<MapImageItem> placed = QMapImageItemDataModel::getMapImageItem(item)) {
        const QSharedPointer<NamedStreamDevice> &stream = placed->getStream();
        // Doors, ports and speakers are streams too, but only video is played.
        if (stream && stream->getType() == NamedStreamDevice::TypeVideo) {
            list->addStream(stream);
            identifier.addStream(int(stream->getId()));
        }
        // The device's streams go to the list while the identifier takes just the device's id: a
        // camera with two streams is still named as one device.
        if (const QSharedPointer<NamedDevice> &device = placed->getDevice()) {
            list->addStreams(device->getStreams());
            identifier.addDevice(int(device->getId()));
        }
        if (const QSharedPointer<MapImage> linked = placed->getMapImage()) {
            list->addMapImage(linked);
            identifier.addMapImage(int(linked->getId()), linked->getCurrentPosition());
        }
        if (const QSharedPointer<MosaicMedia> &mosaic = placed->getMosaic()) {
            list->append(ModelController::mosaicMediaItems(mosaic));
            identifier.addMosaic(int(mosaic->getId()), mosaic->getMapPositions());
            // Only a mosaic brings a pattern; for other items it stays 0.
            pattern = mosaic->getPatternId();
        }
    }

    if (mainWindow)
        mainWindow->setMiniModeBackButtonVisible(true);
    // A door, for example, adds nothing above, so no event is made for it.
    if (list->isEmpty())
        return;
    auto *event = new QStreamPlayEvent(list);
    event->items = identifier;
    event->gridId = grid;
    event->patternId = pattern;
    postPlay(event);
}

void QMapImageViewController::onMapImageDoubleClicked()
{
    const QSharedPointer<MediaItemAtomic> &item = getMediaItem();
    QMediaItemManager *media = manager();
    if (!item || !media)
        return;
    // Double-clicking switches between the map alone and the view before it. With four items
    // shown, the count is 4 and the map is posted to play by itself; once it is the only one, the
    // count is 1 and the next double-click triggers the back action.
    if (media->getMediaItemCountOfView(this) == 1) {
        if (mainWindow && mainWindow->getApplicationActions())
            if (QAction *back = mainWindow->getApplicationActions()->getActionViewBack())
                back->trigger();
        return;
    }
    QMediaItemsIdentifier identifier;
    QMediaItemManager::appendToIdentifier(identifier, item);
    auto list = MediaItemAtomicList::create();
    list->append(item);
    auto *event = new QStreamPlayEvent(list);
    event->items = identifier;
    event->gridId = MapCell::EventFilterMainGrid;
    postPlay(event);
}

// ---- start-up item

QMediaItemsIdentifier QMapImageViewController::getStartupMediaIdentifier()
{
    QMediaItemManager *media = manager();
    QMediaGridViewController *grid = media ? media->getCurrentGridController() : nullptr;
    const QSharedPointer<MapImage> map = getMapImage();
    // The position is written into the map first, because the grid's history update below is given
    // that map. Only a geographic style has latitude, longitude and zoom to copy; with another
    // style the map keeps the position it had.
    if (map && mapView) {
        if (auto *geographic = qobject_cast<QOSMMapStyle *>(mapView->getMapStyle())) {
            map->setCurrentLatitude(geographic->getLatitude());
            map->setCurrentLongitude(geographic->getLongitude());
            map->setCurrentZoom(geographic->getZoom());
        }
    }
    // Without a current grid the result is empty, though the map has already taken its new
    // position.
    if (!grid)
        return QMediaItemsIdentifier();
    return grid->updateHistoryMapPosition(map);
}

// Runs on each dataChanged of the style, and so stores the start-up item again whenever the style
// reports a change.
void QMapImageViewController::updateStartupMediaIdentifiers()
{
    auto *event = new QDatabasePreferencesEvent(QDatabasePreferencesEvent::ChangeStartupItems);
    event->setStartupItems(getStartupMediaIdentifier());
    // postChange() takes the event over and deletes it when it finds no receiver, so it must not
    // be touched after this call, even on failure.
    if (!MediaPreferences::postChange(preferencesReceiver, event))
        qWarning("[QMapImageViewController] No fast task thread: start-up item not stored");
}
