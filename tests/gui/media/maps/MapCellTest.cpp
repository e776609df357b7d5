// The map cell's controller on maps played by the real media item manager
// into the main window's grid (offscreen), with the media panel made by the
// controllers holder, placed doors and ports on the recording-server fake,
// map pictures made by ffmpeg, and a recording filter on the application
// object in place of the event filter that plays the 1201 events.

#include "gui/stream/controllers/ptz/PTZTestSupport.h"

#include "app/events/DatabaseEvents.h"
#include "app/events/StreamEvents.h"
#include "app/paths/AppPaths.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QMapImageView.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMapImageViewController.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/models/QMapImageItemDataModel.h"
#include "gui/stream/QMediaActionsView.h"
#include "gui/stream/QStreamCtrlMediaView.h"
#include "gui/stream/controllers/IMediaControlServices.h"
#include "gui/stream/controllers/QPlayStreamsParams.h"
#include "gui/stream/controllers/QStreamCtrlMediaViewController.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "gui/stream/controllers/QStreamCtrlViewPresenter.h"
#include "gui/widgets/QSelectionDialogs.h"
#include "gui/widgets/maps/QAbstractMapStyle.h"
#include "gui/widgets/maps/QOSMMapStyle.h"
#include "gui/widgets/maps/QOpenStreetMapSlippyMap.h"
#include "model/MapImage.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "support/QStringCipher.h"
#include "support/QUserEvent.h"
#include "support/QtMessageCapture.h"
#include "support/SecretSettings.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QToolButton>

using namespace PTZTest;

namespace
{

// Takes the place of real message boxes and popups, which would wait for a user. cell() attaches
// it to the controller, and the tests read back what was asked for. Menus are kept as bare
// pointers and not owned here.
class Presenter : public QMapImageViewPresenter
{
public:
    // Title and text are joined into one string so that a single comparison checks both, as in
    // "Error: Cannot lock this door.".
    void showCritical(QWidget *, const QString &title, const QString &text) override
    {
        boxes << title + QStringLiteral(": ") + text;
    }
    // Returns at once without showing the menu. Its actions are triggered later by the test,
    // through the recorded pointer.
    void popupMenu(QMenu *menu, const QPoint &) override { menus << menu; }

    QStringList boxes;
    QList<QMenu *> menus;
};

// Answers the destination chooser: the row to take, or a cancel.
class Chooser : public QMediaItemManagerPresenter
{
public:
    void showCritical(QWidget *, const QString &, const QString &text) override { boxes << text; }
    // Never opens the dialog. The rows are copied before the answer is chosen, so a cancelled
    // dialog leaves its texts to check too. texts holds the latest dialog alone, while shown
    // counts them all.
    bool execSelection(QItemSelectionDialog &dialog) override
    {
        ++shown;
        QListWidget *list = dialog.listWidget();
        texts.clear();
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        if (row < 0)
            return false;
        list->setCurrentRow(row);
        return true;
    }
    // Negative means cancel, which is the default, so a test that expects a play through the
    // dialog has to set a row first.
    int row = -1;
    int shown = 0;
    QStringList texts;
    QStringList boxes;
};

// Keeps the play events posted to the application object and stops them there.
class PlayRecorder : public QObject
{
public:
    // Installed on the application object, this sees events bound for other objects as well.
    // Returning false lets them go on to their receiver; returning true ends delivery, so a play
    // request is recorded and no grid acts on it.
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The static_cast below has no check of its own, so this comparison is what makes it
        // valid.
        if (event->type() != QEvent::Type(QUserEvent::StreamPlay))
            return false;
        auto *play = static_cast<QStreamPlayEvent *>(event);
        // The fields are copied out because Qt deletes a posted event once it has been delivered,
        // while the tests look at the plays afterwards.
        plays << Play{play->mediaList, play->items, play->gridId, play->patternId};
        return true;
    }
    struct Play {
        QSharedPointer<MediaItemAtomicList> list;
        QMediaItemsIdentifier items;
        int grid;
        int pattern;
    };
    QList<Play> plays;
};

// Unlike PlayRecorder this is no filter but the receiver itself: cell() hands it to the controller
// as the target of its preferences events.
class PreferencesRecorder : public QObject
{
public:
    bool event(QEvent *event) override
    {
        // The event is recognised by its class. Anything else gives null here and goes to QObject,
        // which still has to handle its own events such as deferred deletion.
        if (auto *preferences = dynamic_cast<QDatabasePreferencesEvent *>(event)) {
            // Both lists grow together, so the same index in masks and startupItems belongs to the
            // same event.
            masks << preferences->changeMask;
            startupItems << preferences->startupItems;
            return true;
        }
        return QObject::event(event);
    }
    QList<int> masks;
    QList<QMediaItemsIdentifier> startupItems;
};

// Texts in menu order, so comparing them checks the order of the actions as well as their
// presence. A separator would add an entry too.
QStringList texts(QMenu *menu)
{
    QStringList out;
    for (QAction *action : menu->actions())
        out << action->text();
    return out;
}

// Finds the first action whose text matches exactly, including case; gives null when there is
// none.
QAction *actionNamed(QMenu *menu, const char *text)
{
    for (QAction *action : menu->actions())
        if (action->text() == QLatin1String(text))
            return action;
    return nullptr;
}

// Joins the device fake of the base fixture to a real window, managers and controllers. The
// recorders are members, and TearDown disposes of the controllers before members are destroyed, so
// the bare pointers handed out to them stay valid while in use.
class MapCells : public PTZFixture
{
protected:
    // The order matters: the base fixture supplies the server, peer and preferences used here, the
    // map directories are redirected before any window exists, and the managers and controllers
    // are then built on that window. TearDown undoes this in reverse.
    void SetUp() override
    {
        PTZFixture::SetUp();
        // 21 an output port, 22 a door with access only, 23 a door with lock and unlock, 24 an input.
        setProperties("device.channels.count=5\n"
                      "device.channels[0].id=21\ndevice.channels[0].type=ioport\n"
                      "device.channels[1].id=22\ndevice.channels[1].type=ioport\n"
                      "device.channels[2].id=23\ndevice.channels[2].type=ioport\n"
                      "device.channels[3].id=24\ndevice.channels[3].type=ioport\n"
                      "device.channels[4].id=11\n"
                      "device.ioport.channels[0].type=output\n"
                      "device.ioport.channels[1].type=door\ndevice.ioport.channels[1].access=true\n"
                      "device.ioport.channels[2].type=door\ndevice.ioport.channels[2].lock=true\n"
                      "device.ioport.channels[2].unlock=true\n"
                      "device.ioport.channels[3].type=input\n");
        // These ids are the channel ids in the properties above, and the index ties the two
        // property lists together: 23 is channels[2], so ioport.channels[2] makes it the door with
        // lock and unlock.
        for (const char *id : {"21", "22", "23", "24"}) {
            QSharedPointer<NamedStreamDevice> port = makeStream(id);
            port->setType(NamedStreamDevice::TypeIOPort);
            port->getDeviceContext()->setType(TkCore::String("ioport"));
            // This value comes back in the activate request as duration=3000.
            port->getDeviceContext()->setActivateOutputDuration(3000);
            port->setName(QStringLiteral("Port %1").arg(QLatin1String(id)));
            server->addStream(port);
            // Keyed by the numeric id, so ports[23] is the lockable door. Reading an id that was
            // not added would insert a null pointer.
            ports[std::atoi(id)] = port;
        }
        camera11->setName(QStringLiteral("Gate camera"));
        server->addStream(camera11);
        speaker = makeStream("31");
        speaker->setType(NamedStreamDevice::TypeAudio);
        server->addStream(speaker);
        // Both control paths accept commands by default; a test that needs a refusal resets the
        // peer and sets another answer.
        ASSERT_TRUE(peer->answer("/service/device/door_control", 200, "ok"));
        ASSERT_TRUE(peer->answer("/service/device/ioport_control", 200, "ok"));

        // Points the map service at the local machine, so geographic maps do not depend on an
        // outside server.
        preferences->setMapServiceHost(QStringLiteral("127.0.0.1:9"));
        // The directories are global settings. They are remembered here and put back in TearDown,
        // as otherwise later tests would go on using a temporary directory that is gone.
        savedMaps = getMapsDirectory();
        savedUserMaps = getUserMapsDirectory();
        setMapsDirectory(QDir(QString::fromStdString(maps.path())));
        AppPathsTesting::setUserMapsDirectory(QDir(QString::fromStdString(maps.path())));

        window = std::make_unique<QWindowMain>(&models, QStringLiteral("Talvenor-viewer"), false);
        window->resize(1024, 768);
        window->show();
        // googletest runs TearDown even when an assertion here ends SetUp early, which is why
        // TearDown checks manager for null.
        ASSERT_TRUE(QApplicationGUIManagers::init(window.get(), models.getSearchResultsModel()));
        ASSERT_TRUE(QApplicationGUIControllers::init(window.get(), &models));
        manager = QApplicationGUIManagers::getMediaItemManager();
        ASSERT_NE(manager, nullptr);
        manager->setPresenter(&chooser);
        // Qt calls the filter installed last first, so this one gets a play event before filters
        // installed earlier on the application object.
        qApp->installEventFilter(&playRecorder);
        QApplication::processEvents();
    }
    // Takes things down in the reverse of SetUp: controllers, managers, window, then the base
    // fixture with the device fake.
    void TearDown() override
    {
        qApp->removeEventFilter(&playRecorder);
        if (manager) {
            // Cleared before the grids are stopped, because a test may have listed a detached
            // window with an empty controller.
            manager->getWindowControllers().clear();
            manager->stopAllGrids();
        }
        QApplicationGUIControllers::dispose();
        QApplicationGUIManagers::dispose();
        // Deferred deletions wait for an event loop that does not run here, so they are delivered
        // by hand: once while the window still exists, and again below for objects released by its
        // destruction.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMapsDirectory(savedMaps);
        AppPathsTesting::setUserMapsDirectory(savedUserMaps);
        for (const auto &map : madeMaps)
            if (map->getItems())
                map->getItems()->clear();
        // Comes last because the placed objects cleared above refer to streams and a device of the
        // base fixture.
        PTZFixture::TearDown();
    }

    // An image map whose picture ffmpeg draws, with these placed objects.
    QSharedPointer<MapImage> imageMap(uint32_t id, const QString &name)
    {
        // With the directories redirected in SetUp this path lies in the temporary directory. The
        // cipher test opens the same path again to rewrite the picture.
        const QString path = getMapImageFilePath(id);
        QProcess ffmpeg;
        // Draws a single 320x240 frame. Container and codec are named outright, so the result is a
        // PNG whatever extension the path has.
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                      QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("testsrc=size=320x240"), QStringLiteral("-frames:v"), QStringLiteral("1"),
                      QStringLiteral("-f"), QStringLiteral("image2"), QStringLiteral("-c:v"), QStringLiteral("png"),
                      path});
        // EXPECT is used because the ASSERT macros return without a value and cannot be used in a
        // function that returns one. A failure is reported and the map is still built.
        EXPECT_TRUE(ffmpeg.waitForFinished(30000));
        EXPECT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
        auto map = MapImage::create();
        map->setId(id);
        map->setName(name);
        map->setType(MapImage::TypeImage);
        madeMaps << map;
        return map;
    }
    // Needs no picture file. The coordinates and zoom are the starting view, which the test of
    // view changes expects to find unchanged in this object.
    QSharedPointer<MapImage> geographicMap(uint32_t id)
    {
        auto map = MapImage::create();
        map->setId(id);
        map->setName(QStringLiteral("City"));
        map->setType(MapImage::TypeGeographic);
        map->setLatitude(48.85);
        map->setLongitude(2.35);
        map->setZoom(12);
        madeMaps << map;
        return map;
    }
    // The new item has nothing attached; the caller sets a stream, device, program or linked map,
    // or leaves it empty on purpose. All items share the centre position, which does no harm as
    // the tests address them directly and not by a click.
    static QSharedPointer<MapImageItem> place(const QSharedPointer<MapImage> &map, int id)
    {
        auto item = MapImageItem::create(id);
        item->setPosition(0.5, 0.5);
        map->addItem(item);
        return item;
    }
    // Calls the manager directly instead of posting a play event, so nothing lands in playRecorder
    // and its plays come from the controller under test alone.
    void play(const QList<QSharedPointer<MapImage>> &mapList)
    {
        auto list = MediaItemAtomicList::create();
        QMediaItemsIdentifier identifier;
        for (const auto &map : mapList) {
            // The list and the identifier are filled in the same loop, so they name the same maps
            // in the same order.
            list->addMapImage(map);
            identifier.addMapImage(int(map->getId()), map->getCurrentPosition());
        }
        QPlayStreamsParams request(true, false);
        request.setGridIdentifier(QMediaItemManager::MainGrid);
        request.setMediaItemsIdentifier(identifier);
        manager->playMediaItems(list, request);
        // Lets the events posted by the play be delivered before a test asks for the cell.
        QApplication::processEvents();
    }
    // Gives null when the position does not hold a map cell. It also attaches the recorders, so it
    // has to be called again after each play(), which may put another controller there. The grid
    // keeps ownership of the controller.
    QMapImageViewController *cell(int position = 0)
    {
        QMediaGridViewController *grid = manager->getGridController(QMediaItemManager::MainGrid);
        auto *controller = qobject_cast<QMapImageViewController *>(grid->getMediaViewController(position).data());
        if (controller) {
            controller->setPresenter(&presenter);
            controller->setPreferencesReceiver(&stored);
        }
        return controller;
    }
    // The controller's methods take this type and not the placed MapImageItem, so a fresh one is
    // built on each call.
    static QMapImageItem mapItem(const QSharedPointer<MapImageItem> &placed)
    {
        return QMapImageItemDataModel::createMapImageItem(placed);
    }
    // isHidden() looks at the button's own flag. isVisible() would also be false whenever a parent
    // is not shown, whatever the controller did with the button.
    bool backButtonShown() const { return !window->getMiniModeCtrl()->backButton->isHidden(); }
    // Query strings of the logged requests in the order they came, which lets a test check the
    // sequence of commands.
    static std::vector<std::string> queries(const char *path)
    {
        std::vector<std::string> out;
        for (const DeviceTest::LoggedRequest &request : peer->requestsTo(path))
            out.push_back(request.query);
        return out;
    }

    TvTest::TempDir maps;
    QDir savedMaps;
    QDir savedUserMaps;
    QApplicationGUIModels models;
    std::unique_ptr<QWindowMain> window;
    QMediaItemManager *manager = nullptr;
    Presenter presenter;
    Chooser chooser;
    PlayRecorder playRecorder;
    PreferencesRecorder stored;
    std::map<int, QSharedPointer<NamedStreamDevice>> ports;
    QSharedPointer<NamedStreamDevice> speaker;
    QList<QSharedPointer<MapImage>> madeMaps;
};

TEST_F(MapCells, ContextMenusFollowThePlacedObjectAndReachTheDevice)
{
    auto map = imageMap(7, QStringLiteral("Ground floor"));
    auto camera = place(map, 1);
    camera->setStream(camera11);
    auto door = place(map, 2);
    door->setStream(ports[23]);
    auto input = place(map, 3);
    input->setStream(ports[24]);
    auto output = place(map, 4);
    output->setStream(ports[21]);
    play({map});
    QMapImageViewController *controller = cell();
    ASSERT_NE(controller, nullptr);

    // Neither a camera nor an input port has anything to switch, so no menu may be asked for.
    controller->showMapImageItemContextMenu(mapItem(camera), QPoint(5, 5));
    controller->showMapImageItemContextMenu(mapItem(input), QPoint(5, 5));
    EXPECT_TRUE(presenter.menus.isEmpty());

    controller->showMapImageItemContextMenu(mapItem(door), QPoint(5, 5));
    ASSERT_EQ(presenter.menus.size(), 1);
    QMenu *doorMenu = presenter.menus.back();
    // Door 23 is configured with lock and unlock alone, yet Access is expected in its menu too.
    EXPECT_EQ(texts(doorMenu),
              (QStringList{QStringLiteral("Access"), QStringLiteral("Lock"), QStringLiteral("Unlock")}));
    actionNamed(doorMenu, "Lock")->trigger();
    actionNamed(doorMenu, "Unlock")->trigger();
    std::vector<std::string> sent = queries("/service/device/door_control");
    ASSERT_EQ(sent.size(), 2u);
    // The two checks cannot be mistaken for each other: "action=lock" does not occur within
    // "action=unlock", because the "u" follows the equals sign.
    EXPECT_NE(sent[0].find("action=lock"), std::string::npos) << sent[0];
    EXPECT_NE(sent[1].find("action=unlock"), std::string::npos) << sent[1];
    EXPECT_TRUE(presenter.boxes.isEmpty());

    controller->showMapImageItemContextMenu(mapItem(output), QPoint(5, 5));
    ASSERT_EQ(presenter.menus.size(), 2);
    // Menus pile up in the recorder; the door's menu is still the first entry, so the newest is
    // taken from the back.
    QMenu *portMenu = presenter.menus.back();
    EXPECT_EQ(texts(portMenu), (QStringList{QStringLiteral("Activate"), QStringLiteral("Deactivate")}));
    actionNamed(portMenu, "Activate")->trigger();
    actionNamed(portMenu, "Deactivate")->trigger();
    // Whole queries are compared, which also proves that the duration goes with activate and is
    // left out of deactivate.
    EXPECT_EQ(queries("/service/device/ioport_control"),
              (std::vector<std::string>{"id=21&action=activate&duration=3000", "id=21&action=deactivate"}));
}

// A refused door command from the map must not look done to the operator.
TEST_F(MapCells, RefusedDoorCommandsShowTheMediaPanelsBoxes)
{
    auto map = imageMap(7, QStringLiteral("Ground floor"));
    auto accessOnly = place(map, 1);
    accessOnly->setStream(ports[22]);
    auto lockable = place(map, 2);
    lockable->setStream(ports[23]);
    play({map});
    QMapImageViewController *controller = cell();
    ASSERT_NE(controller, nullptr);

    // The door slots take no argument and act on the item whose context menu was opened last, so
    // this call has to come before them.
    controller->showMapImageItemContextMenu(mapItem(accessOnly), QPoint(5, 5));
    // Refused before anything is sent: the request log stays empty, and the first of the boxes
    // expected at the end comes from here.
    controller->lockDoorContextMenu();
    EXPECT_TRUE(queries("/service/device/door_control").empty()) << "a door without the lock mode";
    // The same door does have the access mode, so this command reaches the peer and, being
    // accepted, adds no box.
    controller->accessDoorContextMenu();
    EXPECT_EQ(queries("/service/device/door_control").size(), 1u);

    // Replaces the accepting answers of SetUp with a server error, so the refusals below come from
    // the device and not from a missing mode.
    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(peer->answer("/service/device/door_control", 500, "down"));
    // Moves the slots on to door 23, which has the unlock mode and therefore gets as far as
    // sending its command.
    controller->showMapImageItemContextMenu(mapItem(lockable), QPoint(5, 5));
    controller->unlockDoorContextMenu();
    controller->accessDoorContextMenu();
    // One box for each refusal, in order: lock from the missing mode, then unlock and access from
    // the 500 answers.
    EXPECT_EQ(presenter.boxes, (QStringList{QStringLiteral("Error: Cannot lock this door."),
                                            QStringLiteral("Error: Cannot unlock this door."),
                                            QStringLiteral("Error: Cannot access this door.")}));
}

TEST_F(MapCells, ActivatingAPlacedCameraPlaysItIntoTheCellsGridWithoutADialog)
{
    auto map = imageMap(7, QStringLiteral("Ground floor"));
    auto camera = place(map, 1);
    camera->setStream(camera11);
    play({map});
    QMapImageViewController *controller = cell();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(backButtonShown());

    controller->playMapImageItem(mapItem(camera));
    // The play is posted to the application object, so it is recorded once events are processed.
    QApplication::processEvents();
    EXPECT_EQ(chooser.shown, 0);
    ASSERT_EQ(playRecorder.plays.size(), 1);
    const PlayRecorder::Play &played = playRecorder.plays.front();
    EXPECT_EQ(played.grid, 0);
    ASSERT_EQ(played.list->size(), 1);
    // Compares shared pointers, so it has to be the very stream object placed on the map.
    EXPECT_EQ(played.list->front()->stream, camera11);
    QMediaItemsIdentifier expected;
    expected.addStream(11);
    EXPECT_TRUE(played.items == expected);
    EXPECT_TRUE(backButtonShown());
}

// The counterpart of the test above: one listed detached window is enough to make the controller
// ask for a destination.
TEST_F(MapCells, WithDetachedWindowsTheDestinationDialogDecides)
{
    auto map = imageMap(7, QStringLiteral("Ground floor"));
    auto camera = place(map, 1);
    camera->setStream(camera11);
    play({map});
    QMapImageViewController *controller = cell();
    ASSERT_NE(controller, nullptr);
    // A window of grid 10 is listed; its controller is not needed by the chooser.
    manager->getWindowControllers().insert(10, {});

    // The chooser still has its default row of -1, so this first attempt is cancelled.
    controller->playMapImageItem(mapItem(camera));
    QApplication::processEvents();
    EXPECT_EQ(chooser.shown, 1);
    EXPECT_EQ(chooser.texts, (QStringList{QStringLiteral("Current window"), QStringLiteral("Main window"),
                                          QStringLiteral("Window #10")}));
    EXPECT_TRUE(playRecorder.plays.isEmpty()) << "cancelled";
    // A cancel must leave the window as it was, without a way back from a play that never
    // happened.
    EXPECT_FALSE(backButtonShown());

    // Row 2 of the texts above is "Window #10", so the play has to carry grid 10. The single
    // recorded play also confirms that the cancelled attempt posted none.
    chooser.row = 2;
    controller->playMapImageItem(mapItem(camera));
    QApplication::processEvents();
    ASSERT_EQ(playRecorder.plays.size(), 1);
    EXPECT_EQ(playRecorder.plays.front().grid, 10);
}

// Covers an audio stream, a door and an item with nothing attached. None of them posts a play, yet
// the back button appears for each.
TEST_F(MapCells, SpeakersPortsAndProgramsPlayNothingButShowTheBackButton)
{
    auto map = imageMap(7, QStringLiteral("Ground floor"));
    auto audio = place(map, 1);
    audio->setStream(speaker);
    auto door = place(map, 2);
    door->setStream(ports[23]);
    auto empty = place(map, 3);
    play({map});
    QMapImageViewController *controller = cell();
    ASSERT_NE(controller, nullptr);
    for (const auto &placed : {audio, door, empty}) {
        // Hidden again in each round; otherwise the button shown for the first item would let the
        // other two pass.
        window->setMiniModeBackButtonVisible(false);
        controller->playMapImageItem(mapItem(placed));
        QApplication::processEvents();
        EXPECT_TRUE(backButtonShown()) << placed->getId();
    }
    EXPECT_TRUE(playRecorder.plays.isEmpty());
}

TEST_F(MapCells, LinkedMapAndDevicePlayWhatTheyHold)
{
    auto map = imageMap(7, QStringLiteral("Ground floor"));
    auto upstairs = imageMap(8, QStringLiteral("First floor"));
    auto link = place(map, 1);
    link->setMapImage(upstairs);
    auto device = place(map, 2);
    device->setDevice(server);
    play({map});
    QMapImageViewController *controller = cell();
    ASSERT_NE(controller, nullptr);

    // Both requests are posted before events are processed and are delivered in posting order, so
    // plays[0] is the link and plays[1] the device.
    controller->playMapImageItem(mapItem(link));
    controller->playMapImageItem(mapItem(device));
    QApplication::processEvents();
    ASSERT_EQ(playRecorder.plays.size(), 2);
    ASSERT_EQ(playRecorder.plays[0].list->size(), 1);
    EXPECT_EQ(playRecorder.plays[0].list->front()->mapImage, upstairs);
    // Compared with the server's own count, as the fixtures may add streams without this test
    // having to change.
    EXPECT_EQ(playRecorder.plays[1].list->size(), server->getStreams()->size());
}

TEST_F(MapCells, DoubleClickGoesBackAloneAndPlaysTheMapAloneAmongOthers)
{
    auto map = imageMap(7, QStringLiteral("Ground floor"));
    play({map});
    QMapImageViewController *alone = cell();
    ASSERT_NE(alone, nullptr);
    QSignalSpy back(window->getApplicationActions()->getActionViewBack(), &QAction::triggered);
    // Emits the style's signal by hand in place of a mouse double click, which covers the
    // connection from the view to the controller. The second half of the test calls the slot
    // directly.
    emit window->findChild<QMapImageView *>()->getMapStyle()->mapImageActivated();
    EXPECT_EQ(back.count(), 1);
    EXPECT_TRUE(playRecorder.plays.isEmpty());

    auto other = imageMap(8, QStringLiteral("First floor"));
    play({map, other});
    QMapImageViewController *among = cell(1);
    ASSERT_NE(among, nullptr);
    QMetaObject::invokeMethod(among, "onMapImageDoubleClicked");
    QApplication::processEvents();
    // Still the one trigger from before: with two maps in the grid a double click must not go
    // back.
    EXPECT_EQ(back.count(), 1);
    ASSERT_EQ(playRecorder.plays.size(), 1);
    EXPECT_EQ(playRecorder.plays.front().grid, -1);
    ASSERT_EQ(playRecorder.plays.front().list->size(), 1);
    // The same media item object as the cell's own, so the map is played again as it stands there.
    EXPECT_EQ(playRecorder.plays.front().list->front(), among->getMediaItem());
}

TEST_F(MapCells, GeographicViewChangesAreStoredInTheCellsMapAndTheStartupItem)
{
    auto city = geographicMap(9);
    play({city});
    QMapImageViewController *controller = cell();
    ASSERT_NE(controller, nullptr);
    auto *view = qobject_cast<QMapImageView *>(controller->getMediaView());
    ASSERT_NE(view, nullptr);
    // The cast succeeds for a geographic map's style alone, so the assertion also proves that the
    // view picked its style by the map type.
    auto *style = qobject_cast<QOSMMapStyle *>(view->getMapStyle());
    ASSERT_NE(style, nullptr);
    // Moves the view, then announces it through dataChanged. Exactly one stored change is expected
    // further down, so the move must not be stored twice.
    style->setPosition(45.75, 4.85, 14);
    emit style->dataChanged();
    QApplication::processEvents();

    const QSharedPointer<MapImage> copy = controller->getMapImage();
    ASSERT_NE(copy, city) << "the cell works on its own copy";
    EXPECT_NEAR(copy->getCurrentLatitude(), 45.75, 1e-6);
    EXPECT_NEAR(copy->getCurrentLongitude(), 4.85, 1e-6);
    EXPECT_EQ(copy->getCurrentZoom(), 14);
    EXPECT_NEAR(city->getCurrentLatitude(), 48.85, 1e-6) << "the configured map keeps its view";
    ASSERT_EQ(stored.masks, QList<int>{QDatabasePreferencesEvent::ChangeStartupItems});
    QMediaItemsIdentifier expected;
    expected.addMapImage(9, copy->getCurrentPosition());
    EXPECT_EQ(stored.startupItems.front().toString(), expected.toString());
    // Guards the comparison above: without it, two strings that both left out the position would
    // still be equal.
    EXPECT_NE(expected.toString().indexOf(QStringLiteral("45.75")), -1) << expected.toString().toStdString();
}

TEST_F(MapCells, ImageMapKeepsItsOwnPositionInTheStartupItem)
{
    auto map = imageMap(7, QStringLiteral("Ground floor"));
    play({map});
    QMapImageViewController *controller = cell();
    ASSERT_NE(controller, nullptr);
    // Taken before the signal, as the startup item has to carry this position and not one read
    // from the picture's view.
    const MapImagePosition before = controller->getMapImage()->getCurrentPosition();
    emit qobject_cast<QMapImageView *>(controller->getMediaView())->getMapStyle()->dataChanged();
    QApplication::processEvents();
    // An image map still posts its startup item on a view change; what differs from a geographic
    // map is the position in it.
    ASSERT_EQ(stored.startupItems.size(), 1);
    QMediaItemsIdentifier expected;
    expected.addMapImage(7, before);
    EXPECT_EQ(stored.startupItems.front().toString(), expected.toString());
}

TEST_F(MapCells, SelectingAPlacedItemSelectsItInTheMediaPanel)
{
    auto map = imageMap(7, QStringLiteral("Ground floor"));
    auto camera = place(map, 1);
    camera->setStream(camera11);
    auto door = place(map, 2);
    door->setStream(ports[23]);
    play({map});
    QMapImageViewController *controller = cell();
    ASSERT_NE(controller, nullptr);
    QStreamCtrlMediaViewController *panel = QApplicationGUIControllers::getStreamCtrlMediaViewController();
    ASSERT_NE(panel, nullptr);
    // The panel's rows as the play of the map's doors gives them.
    panel->clearItems();
    // Port 21 takes the first row, so finding door 23 current later means that the selection moved
    // there.
    panel->addItem(MediaItemAtomic::create(ports[21]));
    panel->addItem(MediaItemAtomic::create(ports[23]));

    auto program = NamedProgramDevice::create(server);
    program->setId(41);
    // Placed after the play, which is enough here because selectMapImageItem() is handed the item
    // itself.
    auto placedProgram = place(map, 3);
    placedProgram->setProgram(program);
    panel->addItem(MediaItemAtomic::create(program));

    controller->selectMapImageItem(mapItem(door));
    EXPECT_EQ(panel->getCurrentNamedStreamDevice(), ports[23]);
    // isVisible() needs every parent to be shown as well, which holds because SetUp shows the
    // window.
    EXPECT_TRUE(panel->getView()->getActionsView()->isVisible()) << "the door's actions are shown";
    controller->selectMapImageItem(mapItem(placedProgram));
    EXPECT_EQ(panel->getCurrentNamedProgramDevice(), program);
    // The camera has no row in the panel, so the earlier selection has to be cleared; keeping it
    // would leave the panel acting on something other than the item selected on the map.
    controller->selectMapImageItem(mapItem(camera));
    EXPECT_EQ(panel->getCurrentNamedStreamDevice(), nullptr);
    EXPECT_EQ(panel->getCurrentNamedProgramDevice(), nullptr);
}

// The cell of the next map acts on the map it now shows.
TEST_F(MapCells, NextMapCellActsOnTheNewMapOnACopyOfItsOwn)
{
    auto ground = imageMap(7, QStringLiteral("Ground floor"));
    auto first = imageMap(8, QStringLiteral("First floor"));
    play({ground});
    ASSERT_NE(cell(), nullptr);
    play({first});
    // The cell is fetched again because the pointer from before the second play may no longer be
    // the one in the grid.
    QMapImageViewController *after = cell();
    ASSERT_NE(after, nullptr);
    ASSERT_NE(after->getMapImage(), nullptr);
    EXPECT_EQ(after->getMapImage()->getId(), 8u);
    EXPECT_NE(after->getMapImage(), first) << "the configured map is not the cell's";
}

// During a user session the map picture is enciphered with the one
// settings-backed key that every reader and writer of those files uses.
TEST_F(MapCells, UserSessionMapPictureIsReadWithTheSettingsKey)
{
    const QString savedSecrets = SecretSettings::fileName();
    // Moves the secrets into the temporary directory, so the key set next does not touch the
    // user's own settings file.
    SecretSettings::setFileName(QString::fromStdString(maps.path()) + QStringLiteral("/secrets.ini"));
    ASSERT_TRUE(SecretSettings::setKey(SecretSettings::StoredPasswordKeyName, 0x0123456789abcdefULL));
    auto map = imageMap(7, QStringLiteral("Ground floor"));
    // The picture is read in plain form and written back enciphered under the same path, so the
    // cell finds it where it always looks.
    QFile picture(getMapImageFilePath(7));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    const QByteArray plain = picture.readAll();
    // An open QFile cannot be opened again in another mode, so it is closed before the write.
    picture.close();
    QStringCipher cipher(SecretSettings::storedPasswordKey());
    const QByteArray enciphered = cipher.encryptToByteArray(plain);
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly | QIODevice::Truncate));
    picture.write(enciphered);
    picture.close();

    setUserSessionActive(true);
    QtMessageCapture capture;
    play({map});
    // The session flag and the settings file are restored before the assertions, since a failing
    // ASSERT returns at once and would leave them changed for later tests.
    setUserSessionActive(false);
    SecretSettings::setFileName(savedSecrets);
    QMapImageViewController *controller = cell();
    ASSERT_NE(controller, nullptr);
    for (const auto &message : capture.messages())
        EXPECT_FALSE(message.second.contains(QStringLiteral("Cannot load image for map"))) << "the picture loads";
    // ffmpeg's test pattern is colourful; an empty map is not.
    const QImage shown = controller->getWidget()->grab().toImage();
    // Samples every fifth pixel in both directions, which is plenty to tell a drawn test pattern
    // from a plain background.
    QSet<QRgb> colours;
    for (int y = 0; y < shown.height(); y += 5)
        for (int x = 0; x < shown.width(); x += 5)
            colours.insert(shown.pixel(x, y));
    EXPECT_GT(colours.size(), 20);
}

// The control bar reaches the main grid's cells through the real manager, in position order.
TEST_F(MapCells, SnapshotOfMapCellsThroughTheRealManager)
{
    class Boxes : public QStreamCtrlViewPresenter
    {
    public:
        void showCritical(QWidget *, const QString &, const QString &text) override { texts << text; }
        void showInformation(QWidget *, const QString &, const QString &text) override { texts << text; }
        QStringList texts;
    } boxes;
    const QString folder = QString::fromStdString(maps.path()) + QStringLiteral("/shots");
    preferences->setExportsDirectory(QDir(folder));
    play({imageMap(7, QStringLiteral("Ground floor")), imageMap(8, QStringLiteral("First floor"))});
    // Declared after boxes and so destroyed before it; the bar never outlives its presenter.
    QStreamCtrlViewController bar;
    bar.setPresenter(&boxes);
    bar.setMediaControl(QApplicationGUIManagers::getMediaControlServices());
    bar.getStreamshot();
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("2 image(s) saved.")});
    // Map cells only: the zero time.
    const QString prefix = CapturedImage::makeFileName(TkCore::Timeval(0, 0)) + QLatin1Char('_');
    // The listing is sorted by name, so First-floor comes before Ground-floor although it was
    // played second. The space in each map name becomes a hyphen in the file name.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{prefix + QStringLiteral("First-floor.jpg"), prefix + QStringLiteral("Ground-floor.jpg")}));
    const QList<QSharedPointer<QAbstractMediaViewController>> cells =
        QApplicationGUIManagers::getMediaControlServices()->getMediaViewControllers(QMediaItemManager::MainGrid);
    ASSERT_EQ(cells.size(), 2);
    // Here the order is that of the positions, 7 then 8, the reverse of the file listing, so a
    // result sorted by name would fail.
    EXPECT_EQ(cells[0]->getMediaItem()->mapImage->getId(), 7u);
    EXPECT_EQ(cells[1]->getMediaItem()->mapImage->getId(), 8u);
    // A grid number that does not exist gives an empty list.
    EXPECT_TRUE(QApplicationGUIManagers::getMediaControlServices()->getMediaViewControllers(42).isEmpty());
}

} // namespace
