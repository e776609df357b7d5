// What the event filter plays: device actions whose target exists, and the
// identifiers of play events into grids -1, 0 and 1. The streams are local
// files that do not exist, so each cell ends in its error state at once; the
// grids' items show what was played.
#include "ActionsSupport.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "devices/io/GenericJoystick.h"
#include "devices/model/Device.h"
#include "devices/model/DeviceContext.h"
#include "devices/server/ModelController.h"
#include "gui/main/QGUIEventFilter.h"
#include "gui/main/QJoystickManager.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/media/QMediaItemWindowController.h"
#include "model/CycleStreamDevice.h"
#include "model/DeviceAction.h"
#include "model/MapImage.h"
#include "model/MediaItemAtomic.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/WindowGroup.h"
#include "services/threads/DeviceManagerThread.h"
#include "services/threads/ServiceIntervals.h"
#include "support/FakeJoysticks.h"
#include "support/TempDir.h"
#include "support/TkQtConversions.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>

using namespace ActionsTest;

namespace EventFilterPlayTestCases
{

// Builds a path from the loop index and the stream's place in the device, not from the ids: device
// 0, stream 1 gives "/nonexistent/talvenor-0-1.avi". The two numbers keep the four stream
// addresses distinct.
QString fileOf(int device, int stream)
{
    return QStringLiteral("/nonexistent/talvenor-%1-%2.avi").arg(device).arg(stream);
}

// Fixture for plays that go through the real filter, manager and window. SetUp swaps the program's
// device and mosaic lists for small ones with known ids, and TearDown puts the saved lists back,
// so a test may change the global lists as long as the saved pointers stay untouched.
class FilterPlays : public ::testing::Test
{
protected:
    // Order matters here: the global lists are saved before they are replaced, the streams exist
    // before the mosaic that refers to them, and the filter is given its window before it is
    // installed on the application object.
    void SetUp() override
    {
        initApplicationDirectories(QDir(QString::fromStdString(programFolder.path())));
        savedDevices = getNamedDeviceList();
        savedMosaics = getMosaicMediaList();
        auto devices = NamedDeviceList::create();
        for (int d = 0; d < 2; ++d) {
            // One generic device of two file streams; ids 10, 11 and 20, 21.
            const auto first = ModelController::createFileStream(fileOf(d, 0));
            // The file stream already comes with a device of its own. That device is taken over,
            // numbered and then given both streams, rather than a new one being created.
            const QSharedPointer<NamedDevice> device = first->getNamedDevice();
            device->setId(uint32_t(d + 1));
            // For d = 0 this gives device 1 with streams 10 and 11, for d = 1 device 2 with
            // streams 20 and 21, so the tens digit of a stream id names its device.
            first->setId(uint32_t(10 * (d + 1)));
            device->addStream(first);
            auto second = NamedStreamDevice::create(device);
            second->setId(uint32_t(10 * (d + 1) + 1));
            // Without a device context the second stream just keeps no address; its id, which is
            // what the tests compare, is set either way.
            if (const auto context = second->getDeviceContext()) {
                context->setAccessProtocol(0);
                context->setRequestUri(tkStringFromUtf8(fileOf(d, 1)));
            }
            // Added after the first stream, since the expected texts such as "10,11" and "20,21"
            // depend on this order when a whole device is played.
            device->addStream(second);
            devices->append(device);
        }
        setNamedDeviceList(devices);
        auto mosaics = MosaicMediaList::create();
        mosaic = MosaicMedia::create();
        mosaic->setId(7);
        // Mosaic 7 holds the same two streams as device 2, so both play as "20,21" and only the
        // stored identifier, "M7;" or "D2;", tells them apart.
        mosaic->getItems().append(MosaicMediaItem(0, devices->getStreamById(20)));
        mosaic->getItems().append(MosaicMediaItem(1, devices->getStreamById(21)));
        mosaics->append(mosaic);
        setMosaicMediaList(mosaics);
        manager = QApplicationGUIManagers::getMediaItemManager();
        // A failure here leaves SetUp before the filter is installed, but googletest still runs
        // TearDown, which is why TearDown checks the manager for null.
        ASSERT_NE(manager, nullptr);
        filter.setWindowMain(holders.window.get());
        QCoreApplication::instance()->installEventFilter(&filter);
    }
    // The filter comes off first, so that events caused by stopping the streams no longer reach
    // it. The streams are then stopped and the waiting events delivered while the lists are still
    // filled, and only after that are the lists taken apart.
    void TearDown() override
    {
        QCoreApplication::instance()->removeEventFilter(&filter);
        if (manager) {
            manager->stopStreams(QMediaItemManager::MainGrid);
            manager->stopStreams(QMediaItemManager::SearchPlayerGrid);
        }
        HoldersFixture::deliver();
        // Devices and streams, mosaics and their items hold one another.
        if (const QSharedPointer<NamedDeviceList> devices = getNamedDeviceList())
            devices->clearAll();
        // As with the devices, this empties the list that is current now, the test's own. Run
        // after the saved lists are put back, it would empty those instead.
        if (const QSharedPointer<MosaicMediaList> mosaics = getMosaicMediaList())
            mosaics->clearAll();
        mosaic.reset();
        setNamedDeviceList(savedDevices);
        setMosaicMediaList(savedMosaics);
    }
    // Gives the stream ids of a grid's items in item order, joined by commas, for example "20,21".
    // Null items and items without a stream, such as maps, are passed over, so an empty result
    // means that no stream is there, not that the grid is empty; playedMaps() covers the maps.
    QString played(int grid) const
    {
        QStringList ids;
        if (const auto items = manager->getMediaItems(grid)) {
            for (const auto &atom : *items) {
                if (atom && atom->stream)
                    ids << QString::number(atom->stream->getId());
            }
        }
        return ids.join(QLatin1Char(','));
    }

    // The program's folders are the test's own (a played map keeps its tiles in
    // the map cache folder), put back after the window and the folder went.
    AppPathsTesting::ScopedFolders savedFolders;
    TvTest::TempDir programFolder;
    // Members are destroyed in reverse order, so the window and holders go before the folder they
    // may write to, while the recorder and the filter declared below go before the window.
    HoldersFixture holders;
    PreferencesRecorder stored;
    QGUIEventFilter filter;
    // Not owned: it is borrowed from the holder that the fixture above sets up and disposes of,
    // and stays null if SetUp fails early.
    QMediaItemManager *manager = nullptr;
    QSharedPointer<MosaicMedia> mosaic;
    QSharedPointer<NamedDeviceList> savedDevices;
    QSharedPointer<MosaicMediaList> savedMosaics;
};

} // namespace EventFilterPlayTestCases
using namespace EventFilterPlayTestCases;

TEST_F(FilterPlays, DeviceActionsWithTheirTargetPlayInGridZeroAndStoreTheStartupItems)
{
    // One action and its expected result: the type and target id go into the action, grid0 is the
    // text played() must give, and stored is the startup text sent with the preference change.
    struct Case {
        const char *name;
        int type;
        int target;
        QString grid0;
        QString stored;
    };
    const Case cases[] = {
        {"stream", 4, 11, QStringLiteral("11"), QStringLiteral("S11;")},
        {"device", 3, 2, QStringLiteral("20,21"), QStringLiteral("D2;")},
        {"mosaic", 1, 7, QStringLiteral("20,21"), QStringLiteral("M7;")},
    };
    for (const Case &c : cases) {
        // Starts each case away from the video view, as the switch to it could not be seen
        // otherwise after the first case.
        holders.window->setViewMode(ViewMode::MediaList);
        // Delivers and drops the changes still waiting, so that the count of one below covers this
        // action alone.
        stored.take();
        auto action = DeviceAction::create();
        action->setActionType(c.type);
        action->setActionId(c.target);
        // Calls the filter directly instead of posting a device action event; the play that
        // follows still needs the delivery rounds on the next line.
        filter.executeDeviceAction(action);
        HoldersFixture::deliver();
        EXPECT_EQ(played(QMediaItemManager::MainGrid), c.grid0) << c.name;
        EXPECT_EQ(holders.window->getViewMode(), ViewMode::Video) << c.name;
        const auto changes = stored.take();
        // Exactly one change is expected, so an action that stored its items twice would fail too.
        // The assertion also guards the access to the first element.
        ASSERT_EQ(changes.size(), 1) << c.name;
        EXPECT_EQ(changes[0].startupItems, c.stored) << c.name;
    }
}

TEST_F(FilterPlays, PlayEventsAsATable)
{
    // gridId is what the event asks for and playedGrid is where the items must turn up. They
    // differ for -1, which ends in grid 0.
    struct Case {
        const char *name;
        int gridId;
        const char *items;
        int playedGrid;
        QString played;
        bool switchesToVideo;
    };
    // Items are taken from left to right. In "S10;S99;D98;M97;S21;" the three unknown ids drop out
    // and "10,21" remains. A mosaic replaces what came before it but not what follows: "S10;M7;"
    // gives "20,21", while "M7;S10;" gives "20,21,10".
    const Case cases[] = {
        {"stream, default grid", -1, "S10;", 0, QStringLiteral("10"), true},
        {"device, grid 0", 0, "D1;", 0, QStringLiteral("10,11"), true},
        {"two streams, unknown ids skipped", -1, "S10;S99;D98;M97;S21;", 0, QStringLiteral("10,21"), true},
        // Into grid 0 the manager itself shows the video view of a live play.
        {"mosaic, grid 0", 0, "M7;", 0, QStringLiteral("20,21"), true},
        {"stream then mosaic: only the mosaic", 1, "S10;M7;", 1, QStringLiteral("20,21"), false},
        {"mosaic then stream: both", 1, "M7;S10;", 1, QStringLiteral("20,21,10"), false},
        {"grid 1 never switches the view", 1, "S11;", 1, QStringLiteral("11"), false},
    };
    for (const Case &c : cases) {
        // Both grids are emptied and the resulting events delivered before the view is reset, so
        // neither items nor a late view change of the previous case can leak into this one.
        manager->stopStreams(QMediaItemManager::MainGrid);
        manager->stopStreams(QMediaItemManager::SearchPlayerGrid);
        HoldersFixture::deliver();
        holders.window->setViewMode(ViewMode::MediaList);
        // Has to be on the heap, as postEvent() takes ownership and the event is deleted after
        // delivery. The grid id is therefore set before posting, and the pointer is not used
        // afterwards.
        auto *event = new QStreamPlayEvent(QMediaItemsIdentifier::fromString(QString::fromLatin1(c.items)));
        event->gridId = c.gridId;
        QCoreApplication::postEvent(QCoreApplication::instance(), event);
        HoldersFixture::deliver();
        EXPECT_EQ(played(c.playedGrid), c.played) << c.name;
        EXPECT_EQ(holders.window->getViewMode(), c.switchesToVideo ? ViewMode::Video : ViewMode::MediaList) << c.name;
    }
}

// The maps, window groups, cycles and programs of an identifier, each in the
// program's list for the test's length.
class FilterPlaysAllKinds : public FilterPlays
{
protected:
    void SetUp() override
    {
        // Must come first: the items below are built from the base fixture's streams, and mosaic 8
        // is added to its mosaic list.
        FilterPlays::SetUp();
        savedMaps = getMapImageList();
        savedGroups = getWindowGroupList();
        savedCycles = getCycleStreamDeviceList();
        savedPrograms = getNamedProgramDeviceList();
        const QSharedPointer<NamedDeviceList> devices = getNamedDeviceList();

        map = MapImage::create();
        map->setId(9);
        map->setType(MapImage::TypeGeographic);
        // The map's own view, 1.5, 2.5 and zoom 3, differs from every position the tests send, so
        // a copy that was moved and a list map that was wrongly changed can both be recognised.
        map->setCurrentLatitude(1.5);
        map->setCurrentLongitude(2.5);
        map->setCurrentZoom(3);
        auto maps = MapImageList::create();
        maps->append(map);
        setMapImageList(maps);
        // Mosaic 8: the map beside stream 10.
        auto withMap = MosaicMedia::create();
        withMap->setId(8);
        withMap->getItems().append(MosaicMediaItem(0, map));
        withMap->getItems().append(MosaicMediaItem(1, devices->getStreamById(10)));
        // Joins mosaic 7 in the base fixture's list, so the base TearDown clears and replaces it
        // along with that list.
        getMosaicMediaList()->append(withMap);

        // Window group 3: streams 20 and 21 in two windows; with the common
        // time bar its first item plays in grid 0 instead.
        group = WindowGroup::create();
        group->setId(3);
        // The rank doubles as the stream selector: 19 + 1 gives stream 20 and 19 + 2 gives stream
        // 21.
        for (int16_t rank : {int16_t(1), int16_t(2)})
            group->addItem(QSharedPointer<WindowGroupItem>::create(devices->getStreamById(19u + uint32_t(rank)),
                                                                   WindowGroupItem::ScreenNormal, 100, 100, 400, 300, 0,
                                                                   rank));
        auto groups = WindowGroupList::create();
        groups->append(group);
        setWindowGroupList(groups);

        cycle = CycleStreamDevice::create();
        cycle->setId(4);
        // Stream 11 is the first item, so "11" in grid 0 shows that a cycle began at its start and
        // has not yet moved on to 21.
        cycle->addItem(CycleStreamDeviceItem(0, devices->getStreamById(11)));
        cycle->addItem(CycleStreamDeviceItem(1, devices->getStreamById(21)));
        auto cycles = CycleStreamDeviceList::create();
        cycles->append(cycle);
        setCycleStreamDeviceList(cycles);

        // The program belongs to device 1 but has its own id 6. The ids in this fixture differ
        // between kinds, so a lookup in the wrong list finds nothing instead of a plausible item.
        program = NamedProgramDevice::create(devices->getById(1));
        program->setId(6);
        auto programs = NamedProgramDeviceList::create();
        programs->append(program);
        setNamedProgramDeviceList(programs);
    }
    // The cycle and the window group are stopped before the base TearDown, which stops just the
    // two grids and then clears the lists that their streams come from. The four saved lists go
    // back once the base has delivered the remaining events.
    void TearDown() override
    {
        if (manager) {
            manager->stopCycle();
            manager->stopWindowGroup();
        }
        FilterPlays::TearDown();
        setMapImageList(savedMaps);
        setWindowGroupList(savedGroups);
        setCycleStreamDeviceList(savedCycles);
        setNamedProgramDeviceList(savedPrograms);
        map.reset();
        group.reset();
        cycle.reset();
        program.reset();
    }
    // Plays the items as a posted event, starting from an empty main grid and the media list view.
    // A running cycle or open window group is not stopped here, so tests that play several in a
    // row do that themselves beforehand.
    void play(const QMediaItemsIdentifier &items, int gridId)
    {
        manager->stopStreams(QMediaItemManager::MainGrid);
        HoldersFixture::deliver();
        holders.window->setViewMode(ViewMode::MediaList);
        auto *event = new QStreamPlayEvent(items);
        event->gridId = gridId;
        QCoreApplication::postEvent(QCoreApplication::instance(), event);
        HoldersFixture::deliver();
    }
    // Returns the map objects held by the grid's items, not copies, so a test can compare them by
    // pointer with the map in the program's list.
    QList<QSharedPointer<MapImage>> playedMaps() const
    {
        QList<QSharedPointer<MapImage>> result;
        if (const auto items = manager->getMediaItems(QMediaItemManager::MainGrid)) {
            for (const auto &atom : *items) {
                if (atom && atom->mapImage)
                    result << atom->mapImage;
            }
        }
        return result;
    }
    // The id names the map that the position is meant for; it matters for mosaics, where one
    // identifier entry can carry positions for several maps.
    static MapImagePosition at(int id, double latitude, double longitude, int zoom)
    {
        MapImagePosition position;
        position.id = id;
        position.latitude = latitude;
        position.longitude = longitude;
        position.zoom = zoom;
        return position;
    }

    QSharedPointer<MapImage> map;
    QSharedPointer<WindowGroup> group;
    QSharedPointer<CycleStreamDevice> cycle;
    QSharedPointer<NamedProgramDevice> program;
    QSharedPointer<MapImageList> savedMaps;
    QSharedPointer<WindowGroupList> savedGroups;
    QSharedPointer<CycleStreamDeviceList> savedCycles;
    QSharedPointer<NamedProgramDeviceList> savedPrograms;
};

TEST_F(FilterPlaysAllKinds, AMapItemPlaysACopyAtItsPositionAndTheListsMapKeepsItsView)
{
    QMediaItemsIdentifier items;
    items.addMapImage(9, at(9, 48.5, 2.25, 12));
    play(items, 0);
    const auto maps = playedMaps();
    ASSERT_EQ(maps.size(), 1);
    // Compares pointers, not contents: the grid must show an object of its own. Otherwise moving
    // the view in the grid would also move the map in the program's list, which the checks on the
    // unchanged 1.5, 2.5 and 3 rule out.
    EXPECT_NE(maps[0], map);
    EXPECT_EQ(maps[0]->getId(), 9u);
    EXPECT_DOUBLE_EQ(maps[0]->getCurrentLatitude(), 48.5);
    EXPECT_DOUBLE_EQ(maps[0]->getCurrentLongitude(), 2.25);
    EXPECT_EQ(maps[0]->getCurrentZoom(), 12);
    EXPECT_DOUBLE_EQ(map->getCurrentLatitude(), 1.5);
    EXPECT_DOUBLE_EQ(map->getCurrentLongitude(), 2.5);
    EXPECT_EQ(map->getCurrentZoom(), 3);
    EXPECT_EQ(holders.window->getViewMode(), ViewMode::Video);

    // Without a position the copy keeps the map's own view.
    QMediaItemsIdentifier bare;
    bare.addItem(9, QMediaItemsIdentifierEntry::TypeMapImage);
    play(bare, 0);
    ASSERT_EQ(playedMaps().size(), 1);
    EXPECT_DOUBLE_EQ(playedMaps()[0]->getCurrentLatitude(), 1.5);
    EXPECT_EQ(playedMaps()[0]->getCurrentZoom(), 3);
}

TEST_F(FilterPlaysAllKinds, AMosaicsPositionsGoToItsOwnMapsByIdOthersAreSkipped)
{
    QMediaItemsIdentifier items;
    // The position for map 77, which mosaic 8 does not contain, comes first on purpose. Matching
    // by order would give the map 9.0, 9.0 and zoom 9; matching by id gives 10.5, 20.25 and zoom
    // 7.
    items.addItemWithPositions(8, QMediaItemsIdentifierEntry::TypeMosaic, {at(77, 9.0, 9.0, 9), at(9, 10.5, 20.25, 7)});
    play(items, 0);
    EXPECT_EQ(played(QMediaItemManager::MainGrid), QStringLiteral("10"));
    const auto maps = playedMaps();
    ASSERT_EQ(maps.size(), 1);
    EXPECT_DOUBLE_EQ(maps[0]->getCurrentLatitude(), 10.5);
    EXPECT_DOUBLE_EQ(maps[0]->getCurrentLongitude(), 20.25);
    EXPECT_EQ(maps[0]->getCurrentZoom(), 7);
}

TEST_F(FilterPlaysAllKinds, AWindowGroupOpensItsWindowsAndShowsTheVideoViewOnlyWithTheCommonTimeBar)
{
    struct Case {
        bool common;
        int windows; // detached windows open (their grid ids keep counting)
        QString grid0;
        int view;
    };
    // With the common time bar off, streams 20 and 21 each get a window and grid 0 stays empty.
    // With it on, stream 20 moves to grid 0, which leaves one window for stream 21 and brings up
    // the video view.
    const Case cases[] = {
        {false, 2, QString(), ViewMode::MediaList},
        {true, 1, QStringLiteral("20"), ViewMode::Video},
    };
    for (const Case &c : cases) {
        // Closes the windows of the previous case, which would otherwise be counted again; play()
        // empties the main grid but leaves detached windows open.
        manager->stopWindowGroup();
        holders.environment.preferences->setTimebarCommon(c.common);
        QMediaItemsIdentifier items;
        items.addWindowGroup(3);
        play(items, -1);
        EXPECT_EQ(manager->getWindowControllers().size(), c.windows) << c.common;
        EXPECT_EQ(played(QMediaItemManager::MainGrid), c.grid0) << c.common;
        EXPECT_EQ(holders.window->getViewMode(), c.view) << c.common;
    }
    holders.environment.preferences->setTimebarCommon(false);
}

TEST_F(FilterPlaysAllKinds, ACycleStartsAtItsFirstItemAndAProgramPlaysInGridZero)
{
    QMediaItemsIdentifier items;
    items.addCycle(4);
    play(items, 0);
    // Stops the test when no cycle is set, as the next lines dereference it.
    ASSERT_TRUE(manager->getCycle());
    EXPECT_EQ(manager->getCycle()->getId(), 4u) << "the manager runs a copy";
    EXPECT_TRUE(manager->isCycleRunning());
    EXPECT_EQ(played(QMediaItemManager::MainGrid), QStringLiteral("11"));
    EXPECT_EQ(holders.window->getViewMode(), ViewMode::Video);
    // Ends the cycle before the next play, so that it cannot put its own streams into grid 0 while
    // the program is checked there.
    manager->stopCycle();

    QMediaItemsIdentifier programs;
    programs.addProgramDevice(6);
    programs.addProgramDevice(66); // unknown: skipped
    play(programs, 0);
    // A program's item is recognised by its program pointer, as played() lists streams only.
    // Unlike a map, the very object from the program's list is expected here. If the grid has no
    // items at all, found stays false and the last check fails.
    bool found = false;
    if (const auto played = manager->getMediaItems(QMediaItemManager::MainGrid)) {
        for (const auto &atom : *played)
            found = found || (atom && atom->program == program);
        // One item for two requested ids shows that the unknown 66 left no empty cell behind.
        EXPECT_EQ(played->size(), 1);
    }
    EXPECT_TRUE(found);
}

TEST_F(FilterPlaysAllKinds, DeviceActionsOnAWindowGroupAMapAndACycleWithTheirTarget)
{
    struct Case {
        const char *name;
        int type;
        int target;
        QString grid0;
        int maps;
        int windows;
        int view;
        const char *stored; // nullptr: the stored items are left alone
    };
    // The group's two windows and empty grid 0 are the outcome with the common time bar off. The
    // map leaves no stream in grid 0, so its text is empty although one map is shown, and it is
    // the one case that must not store anything.
    const Case cases[] = {
        {"window group", 2, 3, QString(), 0, 2, ViewMode::MediaList, "W3;"},
        {"map image", 5, 9, QString(), 1, 0, ViewMode::Video, nullptr},
        {"cycle", 6, 4, QStringLiteral("11"), 0, 0, ViewMode::Video, "C4;"},
    };
    for (const Case &c : cases) {
        manager->stopCycle();
        manager->stopWindowGroup();
        // Stream 10 is played first, so an empty or different grid 0 afterwards proves that the
        // action replaced what was running.
        QMediaItemsIdentifier before;
        before.addStream(10);
        play(before, 0);
        ASSERT_EQ(played(QMediaItemManager::MainGrid), QStringLiteral("10")) << c.name;
        // The preparing play has switched to the video view, so the view is set back before the
        // action is judged by it.
        holders.window->setViewMode(ViewMode::MediaList);
        stored.take();
        auto action = DeviceAction::create();
        action->setActionType(c.type);
        action->setActionId(c.target);
        filter.executeDeviceAction(action);
        HoldersFixture::deliver();
        EXPECT_EQ(played(QMediaItemManager::MainGrid), c.grid0) << c.name;
        EXPECT_EQ(playedMaps().size(), c.maps) << c.name;
        EXPECT_EQ(manager->getWindowControllers().size(), c.windows) << c.name;
        EXPECT_EQ(holders.window->getViewMode(), c.view) << c.name;
        const auto changes = stored.take();
        // For a null text the absence of any change is the expected result; the loop then moves
        // on, since the checks below need one change to look at.
        if (!c.stored) {
            EXPECT_TRUE(changes.isEmpty()) << c.name;
            continue;
        }
        ASSERT_EQ(changes.size(), 1) << c.name;
        EXPECT_EQ(changes[0].startupItems, QString::fromLatin1(c.stored)) << c.name;
    }
}

TEST_F(FilterPlaysAllKinds, FullscreenTakesTheDetachedWindowsAlongOnlyWithTheCommonTimeBar)
{
    QAction *fullscreen = holders.window->getApplicationActions()->getActionVideoFullscreen();
    for (const bool common : {false, true}) {
        manager->stopWindowGroup();
        holders.environment.preferences->setTimebarCommon(common);
        QMediaItemsIdentifier items;
        items.addWindowGroup(3);
        play(items, -1);
        // With the common time bar the first item went to grid 0.
        ASSERT_EQ(manager->getWindowControllers().size(), common ? 1 : 2) << common;
        // Holds a shared pointer of its own, so the same window can be checked after both triggers
        // whatever happens to the manager's container. The size check before it makes sure there
        // is a first element.
        const QSharedPointer<QMediaItemWindowController> detached = *manager->getWindowControllers().begin();
        ASSERT_FALSE(detached->isFullScreen()) << common;

        // A disabled QAction ignores trigger(), so the action is enabled explicitly; the test is
        // about the effect on the windows, not about when the action is available.
        fullscreen->setEnabled(true);
        fullscreen->trigger();
        HoldersFixture::deliver();
        EXPECT_TRUE(holders.window->windowState() & Qt::WindowFullScreen) << common;
        EXPECT_EQ(detached->isFullScreen(), common) << common;

        // The second trigger leaves fullscreen again. The detached window must end up normal in
        // both cases, whether or not it had followed the main window.
        fullscreen->setEnabled(true);
        fullscreen->trigger();
        HoldersFixture::deliver();
        EXPECT_FALSE(holders.window->windowState() & Qt::WindowFullScreen) << common;
        EXPECT_FALSE(detached->isFullScreen()) << common;
    }
    holders.environment.preferences->setTimebarCommon(false);
}

// Back through the real filter: the grid's history, made by two plays, gives
// the earlier identifier, which is what grid 0 plays next.
TEST_F(FilterPlays, BackWithTwoPlaysInTheHistoryPlaysTheEarlierOne)
{
    QMediaGridViewController *grid = manager->getGridController(QMediaItemManager::MainGrid);
    ASSERT_NE(grid, nullptr);
    // Drops whatever is recorded so far, so that the two entries counted below are exactly "S10;"
    // and "M7;".
    grid->clearHistory();
    for (const char *items : {"S10;", "M7;"}) {
        auto *event = new QStreamPlayEvent(QMediaItemsIdentifier::fromString(QString::fromLatin1(items)));
        event->gridId = 0;
        QCoreApplication::postEvent(QCoreApplication::instance(), event);
        HoldersFixture::deliver();
    }
    ASSERT_EQ(played(QMediaItemManager::MainGrid), QStringLiteral("20,21"));
    ASSERT_EQ(grid->getHistory().size(), 2);

    holders.window->getApplicationActions()->getActionViewBack()->trigger();
    // The earlier play is posted below every other event waiting, which the mosaic's plays keep posting: it is
    // waited for rather than looked for after a few rounds of delivery.
    EXPECT_TRUE(AcqTest::waitUntil([&] { return played(QMediaItemManager::MainGrid) == QStringLiteral("10"); }, 10000))
        << played(QMediaItemManager::MainGrid).toStdString();
    EXPECT_EQ(holders.window->getViewMode(), ViewMode::Video);
    // The history goes from two entries to one: "M7;" is dropped and "S10;" remains as the current
    // play. If the replay were recorded as well, there would be two again.
    ASSERT_EQ(grid->getHistory().size(), 1) << "going back does not record the earlier play again";
    EXPECT_EQ(grid->getHistory().constFirst().toString(), QStringLiteral("S10;"));
}

// The joystick road to a device action: the fake back end feeds the real
// device manager thread, which posts to the holders' joystick manager; the
// filter finds the action bound to button 3 of that joystick and plays it.
TEST_F(FilterPlays, AJoystickButtonRunsTheActionBoundToItOnThatJoystickOnly)
{
    std::string why;
    ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    QSharedPointer<NamedDeviceList> devices = getNamedDeviceList();
    // Adds a joystick to the list the fixture made current, so TearDown clears it with the others.
    // The input text ties the device to a back end index: joystick 5 has input "0", the one
    // attached and pressed below, and joystick 6 has "1".
    const auto joystick = [&](uint32_t id, const char *input) {
        auto device = NamedDevice::create();
        device->setId(id);
        device->setCategory(NamedDevice::CategoryJoystick);
        QSharedPointer<TkDevice::Device> driver(new TkDevice::GenericJoystick());
        driver->setAccessInput(input);
        device->setDevice(driver);
        devices->append(device);
    };
    joystick(5, "0");
    joystick(6, "1");
    const QSharedPointer<NamedDeviceList> savedModel = ModelController::instance()->devices();
    // Gives the model controller the same list that the program uses, so ids 5 and 6 mean the same
    // devices in both places. The previous list is put back at the end.
    ModelController::instance()->setDevices(devices);
    const QSharedPointer<DeviceActionList> savedActions = getDeviceActionList();
    auto actions = DeviceActionList::create();
    const auto bind = [&](int device, int type, int target) {
        auto action = DeviceAction::create();
        action->setDeviceId(device);
        // Button 3 as text. It corresponds to the mask 0x4 set further down: that is bit 2, the
        // third button when counting from 1.
        action->setEventId(QStringLiteral("3"));
        action->setActionType(type);
        action->setActionId(target);
        actions->append(action);
    };
    // Placed ahead of the matching action on purpose: a search by button alone would stop here and
    // play stream 21 instead of 10.
    bind(6, 4, 21); // the other joystick's button 3
    bind(5, 4, 10);
    setDeviceActionList(actions);

    QJoystickManager *joysticks = QApplicationGUIManagers::getJoystickManager();
    ASSERT_NE(joysticks, nullptr);
    joysticks->setHandler(&filter);
    TvTest::FakeJoysticks fake;
    fake.attach(0, "Pad");
    // Both intervals are set before the thread starts. The refresh of 60000 ms is longer than each
    // of the 20000 ms waits below, and the start value of 10 ms keeps the test short.
    ServiceIntervals::setDeviceRefreshMs(60000);
    ServiceIntervals::setDeviceLoopStartMs(10);
    ASSERT_TRUE(holders.activate());
    DeviceManagerThread thread;
    thread.start();
    ASSERT_TRUE(AcqTest::waitUntil([&] { return thread.pollingStarted(); }, 20000));

    stored.take();
    // Qt calls the filter installed last first, so the recorder sees each event before the real
    // filter does, even one that the real filter consumes. It returns false and so passes
    // everything on. It has to exist before the button is pressed.
    PostedEventRecorder posted;
    // The joystick reports the change of button 3 (buttons count from 1).
    fake.setButtons(0, 0x4);
    // Events posted from the device thread are delivered on this thread only when it processes
    // them, so the condition runs the delivery itself on each poll.
    EXPECT_TRUE(AcqTest::waitUntil(
        [&] {
            HoldersFixture::deliver();
            return posted.count(QUserEvent::DeviceAction) > 0;
        },
        20000));
    // One press must give one event: neither a second report of the same button state nor the
    // action of joystick 6 may add another.
    ASSERT_EQ(posted.count(QUserEvent::DeviceAction), 1);
    EXPECT_TRUE(posted.of(QUserEvent::DeviceAction)[0].hasAction);
    // Seeing the device action does not mean that its stream is in the grid yet, since the play
    // can need further rounds of delivery.
    EXPECT_TRUE(AcqTest::waitUntil(
        [&] {
            HoldersFixture::deliver();
            return played(QMediaItemManager::MainGrid) == QStringLiteral("10");
        },
        20000));
    const auto changes = stored.take();
    ASSERT_FALSE(changes.isEmpty());
    // Looks at the last change, as more than one may have arrived while waiting; the latest one
    // carries the items that are now stored.
    EXPECT_EQ(changes.constLast().startupItems, QStringLiteral("S10;"));

    // The thread is ended and waited for before anything it works with is put back. Without the
    // wait, the QThread object could be destroyed while still running, which Qt treats as fatal.
    thread.exit(-1);
    thread.wait();
    ServiceIntervals::setDeviceRefreshMs(ServiceIntervals::DefaultDeviceRefreshMs);
    ServiceIntervals::setDeviceLoopStartMs(ServiceIntervals::DefaultDeviceLoopStartMs);
    // The joystick manager outlives the filter, which is destroyed before the holders, so it must
    // not keep pointing to it.
    joysticks->setHandler(nullptr);
    setDeviceActionList(savedActions);
    ModelController::instance()->setDevices(savedModel);
}
