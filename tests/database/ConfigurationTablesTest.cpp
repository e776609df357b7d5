// Programs, mosaics, cycles, window groups, maps, device actions, services
// and recording exports through the statement layer, and the deletes that the
// schema's triggers carry on.

#include "ConfigurationFixture.h"
#include "model/CycleStreamDevice.h"
#include "model/DeviceAction.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedProgramDevice.h"
#include "model/ServiceInfos.h"
#include "model/WindowGroup.h"
#include "records/RecordingExport.h"
#include "support/QStringCipher.h"
#include "support/QtMessageCapture.h"
#include "support/TestSecrets.h"

#include <QKeySequence>

#include <gtest/gtest.h>

using namespace DbTest;

namespace
{

// Counts warnings whatever their text. Next to a count of one exact message, a total of 1 proves
// that nothing else was reported.
int warnings(const QtMessageCapture &capture)
{
    int n = 0;
    for (const auto &m : capture.messages())
        n += m.first == QtWarningMsg ? 1 : 0;
    return n;
}

// Devices 1 (streams 11, 12, program 21) and 2 (stream 13) as rows, loaded into lists.
struct Configuration : DeviceDatabase {
    // The base constructor has finished by the time this runs, so the list is recorded in the base
    // and cleared by its destructor.
    QSharedPointer<NamedDeviceList> devices = newList();
    QSharedPointer<NamedProgramDeviceList> programs = NamedProgramDeviceList::create();
    QSharedPointer<MapImageList> maps = MapImageList::create();
    QSharedPointer<MosaicMediaList> mosaics = MosaicMediaList::create();
    QSharedPointer<CycleStreamDeviceList> cycles = CycleStreamDeviceList::create();
    QSharedPointer<WindowGroupList> groups = WindowGroupList::create();
    Configuration()
    {
        exec(QStringLiteral("INSERT INTO device (id, name, category_id, product_id) VALUES (1, 'a', 3, 0), (2, 'b', 3, "
                            "0)"));
        exec(QStringLiteral("INSERT INTO device_stream (id, device_id, name) VALUES (11, 1, 's11'), (12, 1, 's12'), "
                            "(13, 2, 's13')"));
        exec(QStringLiteral("INSERT INTO device_program (id, device_id, name, enabled, event_type, remote_id) VALUES "
                            "(21, 1, 'p', 1, 0, 'r1')"));
    }
    // Runs before the base destructor. The cells, entries, windows and map items hold shared
    // pointers to streams, devices and one another, so they are let go here, before the base
    // clears the device lists and disposes of the factory. Lists that a test makes for itself are
    // not covered and must be emptied by that test.
    ~Configuration()
    {
        for (auto &m : *mosaics)
            m->clearItems();
        for (auto &c : *cycles)
            c->setItems({});
        for (auto &g : *groups)
            g->getItems().clear();
        for (auto &m : *maps)
            m->setItems(MapImageItemList());
    }
    // Devices come first because streams and programs are attached to a device found by its
    // identifier. A failed ASSERT leaves this helper alone, not the test that called it.
    void loadDevices()
    {
        ASSERT_TRUE(controller->loadDevices(devices));
        ASSERT_TRUE(controller->loadStreams(devices, true));
        ASSERT_TRUE(controller->loadPrograms(devices, programs));
    }
};

} // namespace

// Covers the order of loaded programs, a program whose device is missing, and how saving treats a
// missing name, a missing remote identifier and identifier 0.
TEST(ProgramTable, LoadOrderOrphansAndSaves)
{
    Configuration db;
    // Programs 22 'b' and 23 'a' share the event type and remote identifier and are inserted in
    // reverse name order. The expected a, b, p therefore differs from identifier order, which
    // would give p, b, a. Program 24 names device 9, which has no row.
    db.exec(QStringLiteral("INSERT INTO device_program (id, device_id, name, enabled, event_type, remote_id) VALUES "
                           "(22, 1, 'b', 0, 3, 'r0'), (23, 1, 'a', 0, 3, 'r0'), (24, 9, 'orphan', 0, 0, 'x')"));
    QtMessageCapture capture;
    db.loadDevices();
    EXPECT_EQ(capture.count(QtWarningMsg, QStringLiteral("[Database] Device not found for program #24 with device #9")),
              1);
    // Programs 21, 22 and 23 are in the list; the orphan 24 is reported and left out, and the load
    // still returns true.
    ASSERT_EQ(db.programs->size(), 3);
    QStringList names;
    for (const auto &p : *db.devices->getById(1)->getPrograms())
        names.append(p->getName());
    EXPECT_EQ(names, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("p")}));

    // The name is left unset and must be stored as NULL, while the remote identifier is set to
    // empty text and must be stored as ''.
    auto unnamed = NamedProgramDevice::create(db.devices->getById(1));
    unnamed->setRemoteId(QStringLiteral(""));
    ASSERT_TRUE(db.controller->saveProgram(unnamed, false));
    EXPECT_NE(unnamed->getId(), 0u);
    // text() yields the first column alone, so this checks the name; the rows() call after it
    // checks both columns as "1|1".
    EXPECT_EQ(db.text(QStringLiteral("SELECT name IS NULL, remote_id = '' FROM device_program WHERE id=%1")
                          .arg(unnamed->getId())),
              QStringLiteral("1"));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT name IS NULL, remote_id = '' FROM device_program WHERE id=%1")
                          .arg(unnamed->getId())),
              QStringList{QStringLiteral("1|1")});

    // Here the remote identifier was not set at all, which differs from being set to empty text.
    // The save returns false and the object keeps identifier 0.
    auto neverSet = NamedProgramDevice::create(db.devices->getById(1));
    EXPECT_FALSE(db.controller->saveProgram(neverSet, false));
    EXPECT_EQ(neverSet->getId(), 0u);

    // With true the row is inserted under the identifier the object already has, even when that is
    // 0. With false, as for the unnamed program above, an object with identifier 0 receives a new
    // one.
    auto zero = NamedProgramDevice::create(db.devices->getById(1));
    zero->setRemoteId(QStringLiteral("z"));
    ASSERT_TRUE(db.controller->saveProgram(zero, true));
    EXPECT_EQ(zero->getId(), 0u);
    EXPECT_EQ(db.text(QStringLiteral("SELECT remote_id FROM device_program WHERE id=0")), QStringLiteral("z"));
}

// The program is deleted through the controller, and its mosaic cell must go with it although no
// call here touches mosaic_item.
TEST(ProgramTable, DeletingAProgramRemovesItsMosaicCells)
{
    Configuration db;
    db.exec(QStringLiteral("INSERT INTO mosaic (id, name) VALUES (1, 'm')"));
    // In this table item type 3 is a program and type 1 a stream, so the cell of stream 11 has to
    // stay.
    db.exec(QStringLiteral("INSERT INTO mosaic_item (mosaic_id, item_type, item_id, `rank`) VALUES (1, 3, 21, 1), "
                           "(1, 1, 11, 2)"));
    ASSERT_TRUE(db.controller->deleteProgram(21));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT item_type, item_id FROM mosaic_item")),
              QStringList{QStringLiteral("1|11")});
}

// Pairs one unusable cell with one good cell in each case. The unusable one must give exactly one
// warning and be skipped, without failing the load or losing its neighbour.
TEST(MosaicTable, CellEdgeCases)
{
    struct Case {
        const char *rows; // mosaic_item rows of mosaic 1 (mosaic 2 does not exist)
        const char *warning;
        int cells;
    };
    // Types 1, 2 and 3 are stream, map image and program, and the first three cases name content
    // that does not exist. Type 4 is not valid for a mosaic even though stream 11 exists. In the
    // last case the content exists but mosaic 2 does not.
    const Case cases[] = {
        {"(1, 1, 99, 1), (1, 1, 11, 2)", "[Database] Mosaic not found for stream #99 with mosaic #1", 1},
        {"(1, 2, 98, 1), (1, 1, 11, 2)", "[Database] Mosaic not found for map image #98 with mosaic #1", 1},
        {"(1, 3, 97, 1), (1, 3, 21, 2)", "[Database] Mosaic not found for device program #97 with mosaic #1", 1},
        {"(1, 4, 11, 1), (1, 1, 12, 2)", "[Database] Invalid mosaic item type (type=#4,id=11) with mosaic #1", 1},
        {"(2, 1, 11, 1), (1, 1, 12, 2)", "[Database] Mosaic not found for item (type=#1,id=11) with mosaic #2", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows);
        // A new fixture per case starts with empty lists and lets every case use mosaic 1 again.
        Configuration db;
        db.exec(QStringLiteral("INSERT INTO mosaic (id, name) VALUES (1, 'm')"));
        db.exec(QStringLiteral("INSERT INTO mosaic_item (mosaic_id, item_type, item_id, `rank`) VALUES ") +
                QLatin1String(c.rows));
        db.loadDevices();
        ASSERT_TRUE(db.controller->loadMosaics(db.mosaics));
        // Capturing starts after the devices and mosaics are loaded, so the counts concern the
        // cells alone.
        QtMessageCapture capture;
        ASSERT_TRUE(db.controller->loadMosaicItems(db.devices, db.maps, db.programs, db.mosaics));
        EXPECT_EQ(capture.count(QtWarningMsg, QString::fromUtf8(c.warning)), 1);
        EXPECT_EQ(warnings(capture), 1);
        ASSERT_EQ(db.mosaics->size(), 1);
        EXPECT_EQ(db.mosaics->first()->getItems().size(), c.cells);
    }
}

// Follows one mosaic through saving, replacing its cells, a refused save and an emptied one, then
// checks how a single mosaic is loaded.
TEST(MosaicTable, SavesNamesIdentifiersAndCells)
{
    Configuration db;
    db.loadDevices();
    auto mosaic = MosaicMedia::create();
    mosaic->setPatternId(4);
    ASSERT_TRUE(db.controller->saveMosaic(mosaic, false));
    ASSERT_NE(mosaic->getId(), 0u);
    // A mosaic without a name is stored with NULL, unlike cycles and window groups, whose unnamed
    // rows hold ''.
    EXPECT_EQ(db.text(QStringLiteral("SELECT name IS NULL FROM mosaic")), QStringLiteral("1"));
    // The first argument is the rank. The stream is added first with rank 2 and the program second
    // with rank 1, so the rows ordered by rank begin with the program.
    mosaic->addStream(2, db.devices->getStreamById(12));
    mosaic->addProgram(1, db.programs->getById(21));
    ASSERT_TRUE(db.controller->saveMosaicItems(mosaic));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT mosaic_id, item_type, item_id, `rank` FROM mosaic_item ORDER BY `rank`")),
              (QStringList{QStringLiteral("%1|3|21|1").arg(mosaic->getId()),
                           QStringLiteral("%1|1|12|2").arg(mosaic->getId())}));
    // A forced insert of a stored mosaic runs the INSERT under its identifier.
    EXPECT_FALSE(db.controller->saveMosaic(mosaic, true));

    // A cell with no content stops the save before its row.
    mosaic->getItems().append(MosaicMediaItem());
    QtMessageCapture capture;
    // The empty cell is refused with one warning, and the caller learns of it through the false
    // result.
    EXPECT_FALSE(db.controller->saveMosaicItems(mosaic));
    EXPECT_EQ(warnings(capture), 1);
    // Saving a mosaic without cells must remove the rows stored for it earlier. A save that merely
    // inserted would leave the two old cells in the table.
    mosaic->clearItems();
    ASSERT_TRUE(db.controller->saveMosaicItems(mosaic));
    EXPECT_EQ(db.text(QStringLiteral("SELECT count(*) FROM mosaic_item")), QStringLiteral("0"));

    // A second, named mosaic gives the load with identifier 0 something to choose between.
    auto other = MosaicMedia::create();
    other->setName(QStringLiteral("A first"));
    ASSERT_TRUE(db.controller->saveMosaic(other, false));
    QSharedPointer<MosaicMedia> first;
    // No mosaic has identifier 0, yet the load succeeds and returns the unnamed one. It was stored
    // first, and its NULL name also comes before "A first" in SQLite's ascending order.
    ASSERT_TRUE(db.controller->loadMosaic(0, first));
    EXPECT_EQ(first->getName(), QString());
    // The second argument is both input and output. An unknown identifier must return false and
    // leave the caller's pointer on the object it already held.
    QSharedPointer<MosaicMedia> kept = other;
    EXPECT_FALSE(db.controller->loadMosaic(999, kept));
    EXPECT_EQ(kept, other);
}

// Deleting a map image leaves the mosaic cell and the window that show it in their tables. Loading
// reports and skips them, and the next save of the mosaic drops the leftover cell.
TEST(MosaicTable, DeletedMapCellsWarnUntilTheMosaicIsSaved)
{
    Configuration db;
    db.exec(QStringLiteral("INSERT INTO map_image (id, name, type) VALUES (5, 'map', 0)"));
    db.exec(QStringLiteral("INSERT INTO mosaic (id, name) VALUES (1, 'm')"));
    db.exec(QStringLiteral("INSERT INTO mosaic_item (mosaic_id, item_type, item_id, `rank`) VALUES (1, 2, 5, 1), "
                           "(1, 1, 11, 2)"));
    db.exec(QStringLiteral("INSERT INTO window_group (id, name) VALUES (1, 'g')"));
    // Type numbers belong to their table: a map image is type 4 in a window group but type 2 in
    // the mosaic cell above.
    db.exec(QStringLiteral("INSERT INTO window_group_item (window_group_id, item_type, item_id) VALUES (1, 4, 5)"));
    db.loadDevices();
    // The map goes before the map list is loaded, so the item loads below look for number 5 in a
    // list without it.
    ASSERT_TRUE(db.controller->deleteMapImage(5));
    ASSERT_TRUE(db.controller->loadMapImages(db.maps));
    ASSERT_TRUE(db.controller->loadMosaics(db.mosaics));
    ASSERT_TRUE(db.controller->loadWindowGroups(db.groups));
    {
        QtMessageCapture capture;
        ASSERT_TRUE(db.controller->loadMosaicItems(db.devices, db.maps, db.programs, db.mosaics));
        ASSERT_TRUE(db.controller->loadWindowGroupItems(db.devices, db.mosaics, db.cycles, db.maps, db.groups));
        EXPECT_EQ(
            capture.count(QtWarningMsg, QStringLiteral("[Database] Mosaic not found for map image #5 with mosaic #1")),
            1);
        EXPECT_EQ(capture.count(QtWarningMsg, QStringLiteral("[Database] Window group item (MapImage) #5 not found for "
                                                             "window group #1")),
                  1);
    }
    auto mosaic = db.mosaics->first();
    // The save writes the cells held in memory. The map cell was skipped on loading, so stream 11
    // is what remains after the old rows are replaced.
    ASSERT_TRUE(db.controller->saveMosaicItems(mosaic));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT item_type, item_id FROM mosaic_item")),
              QStringList{QStringLiteral("1|11")});
}

// Mixes usable and unusable entries in one cycle, and follows a delay of 0 from the row through
// loading and back.
TEST(CycleTable, EdgeCases)
{
    Configuration db;
    db.exec(QStringLiteral("INSERT INTO mosaic (id, name) VALUES (1, 'm')"));
    db.exec(QStringLiteral("INSERT INTO cycle (id, name, delay) VALUES (1, 'c', 0)"));
    // Of the six rows two can be used: stream 11 at rank 1 and mosaic 1 at rank 3. The others name
    // a missing stream, a missing mosaic, an unknown type 7 and a missing cycle 3. The mosaic is
    // inserted first but must load second, because rank sets the order.
    db.exec(QStringLiteral("INSERT INTO cycle_item (cycle_id, item_type, item_id, `rank`) VALUES (1, 2, 1, 3), "
                           "(1, 1, 11, 1), (1, 1, 99, 2), (1, 2, 98, 4), (1, 7, 11, 5), (3, 1, 11, 1)"));
    db.loadDevices();
    ASSERT_TRUE(db.controller->loadMosaics(db.mosaics));
    ASSERT_TRUE(db.controller->loadCycles(db.cycles));
    QtMessageCapture capture;
    ASSERT_TRUE(db.controller->loadCycleItems(db.devices, db.mosaics, db.cycles));
    for (const char *text : {"[Database] Cycle not found for stream #99 with cycle #1",
                             "[Database] Cycle not found for mosaic #98 with cycle #1",
                             "[Database] Cycle not found for item #11 (type #7) with cycle #1",
                             "[Database] Cycle not found for item #11 (type #1) with cycle #3"})
        EXPECT_EQ(capture.count(QtWarningMsg, QString::fromLatin1(text)), 1) << text;
    EXPECT_EQ(warnings(capture), 4);
    auto cycle = db.cycles->first();
    // A stored delay of 0 is read as 10.
    EXPECT_EQ(cycle->getDelay(), 10);
    ASSERT_EQ(cycle->getItems().size(), 2);
    EXPECT_EQ(cycle->getItems()[0].getStream()->getId(), 11u);
    EXPECT_EQ(cycle->getItems()[1].getMosaic()->getId(), 1u);
    // Saving writes the delay held in memory, so a load followed by a save changes the row from 0
    // to 10.
    ASSERT_TRUE(db.controller->saveCycle(cycle, false));
    EXPECT_EQ(db.text(QStringLiteral("SELECT delay FROM cycle WHERE id=1")), QStringLiteral("10"));
}

// Neither object is given a name. A null string bound as NULL would break the column constraint,
// so the save has to write empty text instead.
TEST(CycleTable, UnnamedCycleAndGroupAreSaved)
{
    // Both name columns are NOT NULL DEFAULT ''.
    Configuration db;
    auto cycle = CycleStreamDevice::create();
    ASSERT_TRUE(db.controller->saveCycle(cycle, false));
    EXPECT_NE(cycle->getId(), 0u);
    auto group = WindowGroup::create();
    ASSERT_TRUE(db.controller->saveWindowGroup(group, false));
    EXPECT_NE(group->getId(), 0u);
    // text() shows NULL as "<null>", so an empty result here means that '' was stored.
    EXPECT_EQ(db.text(QStringLiteral("SELECT name FROM cycle")), QString());
    EXPECT_EQ(db.text(QStringLiteral("SELECT name FROM window_group")), QString());
    // A cycle entry with no content ends the save with false.
    cycle->getItems().append(CycleStreamDeviceItem());
    EXPECT_FALSE(db.controller->saveCycleItems(cycle));
}

// Saves one window of each content type, saves them again, loads them into separate objects, and
// then checks which columns the two single-window writes touch.
TEST(WindowGroupTable, WindowsStatesRanksAndUpdates)
{
    Configuration db;
    db.exec(QStringLiteral("INSERT INTO mosaic (id, name) VALUES (1, 'm')"));
    db.exec(QStringLiteral("INSERT INTO cycle (id, name, delay) VALUES (1, 'c', 5)"));
    db.exec(QStringLiteral("INSERT INTO map_image (id, name, type) VALUES (1, 'map', 0)"));
    db.loadDevices();
    ASSERT_TRUE(db.controller->loadMosaics(db.mosaics));
    ASSERT_TRUE(db.controller->loadCycles(db.cycles));
    ASSERT_TRUE(db.controller->loadMapImages(db.maps));
    auto group = WindowGroup::create();
    group->setName(QStringLiteral("g"));
    // After the content come the screen, x, y, width and height, and the last argument is the
    // rank. The windows are added with ranks 4, 1, 3, 2, so insertion order and rank order differ.
    group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(db.maps->first(), 2, 0, 0, 0, 0, 0, 4)));
    group->addItem(
        QSharedPointer<WindowGroupItem>(new WindowGroupItem(db.devices->getStreamById(11), 0, 10, 20, 640, 480, 0, 1)));
    group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(db.cycles->first(), 1, 0, 0, 0, 0, 0, 3)));
    group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(db.mosaics->first(), 0, -5, 7, 100, 50, 0, 2)));
    ASSERT_TRUE(db.controller->saveWindowGroup(group, false));
    ASSERT_TRUE(db.controller->saveWindowGroupItems(group));
    // These identifiers are compared after a second save, which replaces the rows. A window's
    // identifier taken before saving the group is therefore out of date afterwards, unlike that of
    // a map item.
    QList<int> first;
    for (const auto &w : group->getItems())
        first.append(w->getId());
    ASSERT_TRUE(db.controller->saveWindowGroupItems(group));
    for (int i = 0; i < group->getItems().size(); ++i)
        EXPECT_NE(group->getItems()[i]->getId(), first[i]);

    // A new list makes the checks below read stored values and not the objects that were just
    // saved.
    auto loaded = WindowGroupList::create();
    ASSERT_TRUE(db.controller->loadWindowGroups(loaded));
    ASSERT_TRUE(db.controller->loadWindowGroupItems(db.devices, db.mosaics, db.cycles, db.maps, loaded));
    ASSERT_EQ(loaded->size(), 1);
    const auto &windows = loaded->first()->getItems();
    ASSERT_EQ(windows.size(), 4);
    QList<int> types;
    for (const auto &w : windows)
        types.append(w->getItemType());
    // The types are stream 1, mosaic 2, cycle 3 and map image 4. They were given ranks 1 to 4 in
    // that order, so this also proves that windows load by rank.
    EXPECT_EQ(types, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(windows[0]->getScreen(), 0);
    EXPECT_EQ(windows[0]->getPosition(), QPoint(10, 20));
    EXPECT_EQ(windows[0]->getSize(), QSize(640, 480));
    // Negative positions must survive.
    EXPECT_EQ(windows[1]->getPosX(), -5);
    EXPECT_EQ(windows[2]->getScreen(), 1);
    EXPECT_EQ(windows[3]->getScreen(), 2);

    auto window = windows[1];
    window->setScreen(1);
    window->setPosX(99);
    // The new rank is set along with the screen and position, but updateWindowGroupItem() does not
    // write it. The row becomes 1|99|2 and still has rank 2.
    window->setRank(9);
    ASSERT_TRUE(db.controller->updateWindowGroupItem(window));
    EXPECT_EQ(
        db.rows(QStringLiteral("SELECT screen, posX, `rank` FROM window_group_item WHERE id=%1").arg(window->getId())),
        QStringList{QStringLiteral("1|99|2")});
    {
        QtMessageCapture capture;
        // This call writes the rank that the update left alone, and its debug message carries both
        // the rank and the row's identifier.
        ASSERT_TRUE(db.controller->saveGroupWindowItem(window));
        EXPECT_EQ(capture.count(QtDebugMsg, QStringLiteral("[DatabaseController]->saveGroupWindowItem(). SET `rank`=9 "
                                                           "WHERE id=%1")
                                                .arg(window->getId())),
                  1);
    }
    EXPECT_EQ(db.text(QStringLiteral("SELECT `rank` FROM window_group_item WHERE id=%1").arg(window->getId())),
              QStringLiteral("9"));
    // This window was not saved, so there is no row for the update to change and it must return
    // false.
    auto unsaved = QSharedPointer<WindowGroupItem>(new WindowGroupItem(db.mosaics->first(), 0, 1, 1, 1, 1, 0, 1));
    EXPECT_FALSE(db.controller->updateWindowGroupItem(unsaved));
    // Both groups belong to the test and not to the fixture's list, so their windows are released
    // here while the fixture still exists.
    for (auto &g : *loaded)
        g->getItems().clear();
    group->getItems().clear();
}

// Checks that windows with missing content, an unknown type or a missing group are reported one by
// one while the load itself succeeds.
TEST(WindowGroupTable, MissingContentAndOwnerWarnings)
{
    Configuration db;
    db.exec(QStringLiteral("INSERT INTO window_group (id, name) VALUES (1, 'g')"));
    // Mosaics, cycles and maps are empty here, so 98 and 97 cannot be found, and type 9 is
    // unknown. Stream 11 appears twice: under group 4, which does not exist, and under group 1,
    // which gives the one window that loads.
    db.exec(QStringLiteral("INSERT INTO window_group_item (window_group_id, item_type, item_id) VALUES (1, 1, 99), "
                           "(1, 2, 98), (1, 3, 97), (1, 9, 96), (4, 1, 11), (1, 1, 11)"));
    db.loadDevices();
    ASSERT_TRUE(db.controller->loadWindowGroups(db.groups));
    QtMessageCapture capture;
    ASSERT_TRUE(db.controller->loadWindowGroupItems(db.devices, db.mosaics, db.cycles, db.maps, db.groups));
    for (const char *text : {"[Database] Window group item (StreamDevice) #99 not found for window group #1",
                             "[Database] Window group item (Mosaic) #98 not found for window group #1",
                             "[Database] Window group item (Cycle) #97 not found for window group #1",
                             "[Database] Window group item (9=Unknown) #96 not found for window group #1",
                             "[Database] Window group item (1=Unknown) #11 not found for window group #4"})
        EXPECT_EQ(capture.count(QtWarningMsg, QString::fromLatin1(text)), 1) << text;
    EXPECT_EQ(db.groups->first()->getItems().size(), 1);
}

// Saves an image map and a geographic map, places one item of each kind on the first, and loads
// them under changing conditions: with every list, without a mosaic list, and after a linked map
// is gone.
TEST(MapTable, ImageAndGeographicMapsAndTheirItems)
{
    Configuration db;
    db.exec(QStringLiteral("INSERT INTO mosaic (id, name) VALUES (1, 'm')"));
    db.loadDevices();
    ASSERT_TRUE(db.controller->loadMosaics(db.mosaics));
    auto image = MapImage::create();
    image->setName(QStringLiteral("plan"));
    // The map keeps type 0, so this latitude must not be stored. It shows as '-' in the query
    // below and loads back as 0.0.
    image->setLatitude(10.0);
    auto geo = MapImage::create();
    geo->setName(QStringLiteral("geo"));
    // Type 1 makes the map geographic, and its latitude, longitude and zoom are then written.
    geo->setType(1);
    geo->setLatitude(48.8566);
    geo->setLongitude(2.3522);
    geo->setZoom(12);
    geo->setBackground(3);
    ASSERT_TRUE(db.controller->saveMapImage(image, false));
    ASSERT_TRUE(db.controller->saveMapImage(geo, false));
    // coalesce() turns NULL into '-', which sets a column that was not written apart from one
    // holding 0.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT name, type, coalesce(latitude, '-'), coalesce(zoom, '-'), background FROM "
                                     "map_image ORDER BY id")),
              (QStringList{QStringLiteral("plan|0|-|-|0"), QStringLiteral("geo|1|48.8566|12|3")}));

    // Builds an item with the given identifier and lets the caller attach its content. Identifier
    // 0 stands for an item not stored yet. The values 0.25, 0.75 and 45.5 are exact in binary, so
    // they can be compared for equality after loading.
    auto add = [](const QSharedPointer<MapImage> &map, int id, auto attach) {
        auto item = MapImageItem::create(id);
        item->setPosition(0.25, 0.75);
        item->setDirection(45.5f);
        attach(*item);
        map->addItem(item);
        return item;
    };
    const auto s = db.devices->getStreamById(11);
    const auto d = db.devices->getById(2);
    const auto m = db.mosaics->first();
    const auto p = db.programs->getById(21);
    add(image, 0, [&](MapImageItem &i) { i.setStream(s); });
    add(image, 0, [&](MapImageItem &i) { i.setDevice(d); });
    add(image, 0, [&](MapImageItem &i) { i.setMapImage(geo); });
    add(image, 0, [&](MapImageItem &i) { i.setMosaic(m); });
    // The item carries identifier 500 before any row exists. The save must insert it under that
    // number and not assign another.
    add(image, 500, [&](MapImageItem &i) { i.setProgram(p); });
    ASSERT_TRUE(db.controller->saveMapImageItems(image));
    QList<int> ids;
    for (const auto &i : *image->getItems())
        ids.append(i->getId());
    EXPECT_EQ(ids.last(), 500);
    EXPECT_NE(ids.first(), 0);
    // A second save must leave the identifiers alone, including the 500 chosen by the caller.
    // Saving a window group twice gives its windows new ones.
    ASSERT_TRUE(db.controller->saveMapImageItems(image));
    for (int i = 0; i < ids.size(); ++i)
        EXPECT_EQ(image->getItems()->at(i)->getId(), ids[i]);

    auto loaded = MapImageList::create();
    ASSERT_TRUE(db.controller->loadMapImages(loaded));
    {
        QtMessageCapture capture;
        // Maps are loaded before their items because an item needs its owning map, and a link
        // needs its target, from the same list. No program list is passed, yet the program item is
        // among the five loaded.
        ASSERT_TRUE(db.controller->loadMapImageItems(db.devices, db.mosaics, loaded));
        EXPECT_EQ(warnings(capture), 0);
    }
    const auto loadedGeo = loaded->getById(geo->getId());
    // Both sides are narrowed to float, so a difference below float precision does not fail the
    // test.
    EXPECT_EQ(float(loadedGeo->getLatitude()), float(48.8566));
    EXPECT_EQ(float(loadedGeo->getLongitude()), float(2.3522));
    EXPECT_EQ(loadedGeo->getZoom(), 12);
    EXPECT_EQ(loaded->getById(image->getId())->getLatitude(), 0.0);
    const auto items = loaded->getById(image->getId())->getItems();
    ASSERT_EQ(items->size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(items->at(i)->getId(), ids[i]);
        EXPECT_EQ(items->at(i)->getPosY(), 0.75);
        EXPECT_EQ(items->at(i)->getDirection(), 45.5f);
    }
    // Shared pointers compare by address, so the link must lead to the very map object in this
    // list and not to a copy.
    EXPECT_EQ(items->at(2)->getMapImage(), loadedGeo);

    // Without a mosaic list, mosaic items are left out silently.
    auto noMosaics = MapImageList::create();
    ASSERT_TRUE(db.controller->loadMapImages(noMosaics));
    {
        QtMessageCapture capture;
        // The empty braces pass a null list. The mosaic item is then dropped without a warning,
        // leaving 4 of the 5 items.
        ASSERT_TRUE(db.controller->loadMapImageItems(db.devices, {}, noMosaics));
        EXPECT_EQ(warnings(capture), 0);
        EXPECT_EQ(noMosaics->getById(image->getId())->getItems()->size(), 4);
    }
    // A link to a deleted map, and a deleted mosaic, warn.
    ASSERT_TRUE(db.controller->deleteMapImage(geo->getId()));
    auto again = MapImageList::create();
    ASSERT_TRUE(db.controller->loadMapImages(again));
    {
        QtMessageCapture capture;
        // The mosaic list now exists but is empty. Unlike a null list, this makes the mosaic item
        // count as missing and gives a warning. The item linking to the deleted geographic map is
        // still stored and warns as well.
        ASSERT_TRUE(db.controller->loadMapImageItems(db.devices, MosaicMediaList::create(), again));
        EXPECT_EQ(
            capture.count(QtWarningMsg, QStringLiteral("[Database] Map image not found for map image #%1 with map "
                                                       "image #%2")
                                            .arg(geo->getId())
                                            .arg(image->getId())),
            1);
        EXPECT_EQ(capture.count(QtWarningMsg, QString::fromUtf8("[Database] Map image not found for mosaïc #1 with map "
                                                                "image #%1")
                                                  .arg(image->getId())),
                  1);
    }
    // Map items can point to other maps, and these lists are local to the test, so their items are
    // cleared here. The map saved first is in none of the lists and follows separately.
    for (auto list : {loaded, noMosaics, again})
        for (auto &map : *list)
            map->setItems(MapImageItemList());
    image->setItems(MapImageItemList());
}

// A geographic map may have NULL in its view columns. Loading must accept the row and give zeros.
TEST(MapTable, NullViewColumnsLoadAsZero)
{
    Configuration db;
    db.exec(QStringLiteral("INSERT INTO map_image (id, name, type, latitude, longitude, zoom) VALUES (1, 'g', 1, NULL, "
                           "NULL, NULL)"));
    ASSERT_TRUE(db.controller->loadMapImages(db.maps));
    ASSERT_EQ(db.maps->size(), 1);
    EXPECT_EQ(db.maps->first()->getLatitude(), 0.0);
    EXPECT_EQ(db.maps->first()->getLongitude(), 0.0);
    EXPECT_EQ(db.maps->first()->getZoom(), 0);
}

TEST(ActionTable, NewActionsKeySequencesAndForcedInserts)
{
    Configuration db;
    auto action = DeviceAction::create();
    // A new action starts at -1, not at 0 as programs and mosaics do, so the save has to take -1
    // as not stored yet.
    ASSERT_EQ(action->getId(), -1);
    action->setDeviceId(1);
    action->setActionType(4);
    action->setActionId(11);
    ASSERT_TRUE(db.controller->saveDeviceAction(action, false));
    EXPECT_GT(action->getId(), 0);
    // No key was set for the action, and that is stored as NULL, not as empty text.
    EXPECT_EQ(db.text(QStringLiteral("SELECT event_id IS NULL FROM device_action WHERE id=%1").arg(action->getId())),
              QStringLiteral("1"));
    auto actions = DeviceActionList::create();
    // The fixture inserts no actions, so the F2 action found below comes with the new database.
    // Both actions are picked out by content because the list holds more than the one saved here.
    ASSERT_TRUE(db.controller->loadDeviceActions(actions));
    QSharedPointer<DeviceAction> f2, mine;
    for (const auto &a : *actions) {
        if (a->getEventId() == QLatin1String("F2"))
            f2 = a;
        if (a->getId() == action->getId())
            mine = a;
    }
    // Stops the test before the pointers are used if either action was not found.
    ASSERT_TRUE(f2 && mine);
    // The stored text "F2" becomes a key sequence on loading, while a NULL event gives an empty
    // sequence.
    EXPECT_EQ(f2->getKeySequence(), QKeySequence(Qt::Key_F2));
    EXPECT_TRUE(mine->getKeySequence().isEmpty());
    EXPECT_EQ(mine->getActionId(), 11);
}

// Checks the stored form of passwords, the top of the port range and the assignment of devices to
// services.
TEST(ServiceTable, PasswordsPortsAndDeviceLists)
{
    Configuration db;
    // Devices refer to services 1 and 2 before those rows exist. The test relies on the two saves
    // below getting these numbers in that order.
    db.exec(QStringLiteral("UPDATE device SET service_id=2"));
    db.exec(QStringLiteral("INSERT INTO device (id, category_id, product_id, service_id) VALUES (3, 3, 0, 1)"));
    auto empty = ServiceInfos::create();
    empty->setCategory(1);
    empty->setHostname(QStringLiteral("one"));
    // 65535 is the largest port and would come back as -1 if it were read as a signed 16-bit
    // value.
    empty->setHostPort(65535);
    ASSERT_TRUE(db.controller->saveService(empty, false));
    auto withPassword = ServiceInfos::create();
    withPassword->setHostname(QStringLiteral("two"));
    withPassword->setAuthUser(QStringLiteral("user"));
    withPassword->setAuthPassword(QString::fromUtf8(TvTest::Secrets::DevicePassword));
    ASSERT_TRUE(db.controller->saveService(withPassword, false));
    const QString storedEmpty = db.text(QStringLiteral("SELECT authpassword FROM service WHERE id=1"));
    EXPECT_FALSE(storedEmpty.isEmpty());
    EXPECT_NE(storedEmpty, QStringLiteral("<null>"));
    // An empty password is encrypted like any other. The column is neither empty nor NULL, and
    // decrypting it with the same key gives empty text.
    EXPECT_EQ(QStringCipher(DatabaseController::storedPasswordKey()).decryptToString(storedEmpty), QString());
    EXPECT_NE(db.text(QStringLiteral("SELECT authpassword FROM service WHERE id=2")),
              QString::fromUtf8(TvTest::Secrets::DevicePassword));

    // Devices must be loaded first, because loadServices() hands each service the devices from
    // this list that refer to it. Here service 2 gets devices 1 and 2, and service 1 gets device
    // 3.
    ASSERT_TRUE(db.controller->loadDevices(db.devices));
    auto services = ServiceInfosList::create();
    ASSERT_TRUE(db.controller->loadServices(db.devices, services));
    ASSERT_EQ(services->size(), 2);
    EXPECT_EQ(services->getById(1)->getHostPort(), 65535);
    EXPECT_EQ(services->getById(1)->getAuthPassword(), QString());
    EXPECT_EQ(services->getById(2)->getAuthPassword(), QString::fromUtf8(TvTest::Secrets::DevicePassword));
    QList<uint32_t> ofTwo;
    for (const auto &d : *services->getById(2)->getDevices())
        ofTwo.append(d->getId());
    EXPECT_EQ(ofTwo, (QList<uint32_t>{1, 2}));
    ASSERT_EQ(services->getById(1)->getDevices()->size(), 1);
    EXPECT_EQ(services->getById(1)->getDevices()->first()->getId(), 3u);
    // The services are local to the test, so their hold on the fixture's devices is released here.
    for (auto &s : *services)
        s->clearDevices();
}

// Saves one waiting and one finished export, then loads them again as the file, the stream and the
// device disappear in turn.
TEST(ExportTable, SavesAndLoads)
{
    Configuration db;
    db.loadDevices();
    // The file has 1234 bytes. No size is set on the export, so the value checked after loading
    // has to come from the file on disk.
    const QString file = QString::fromStdString(db.dir.write("export.mkv", std::string(1234, 'x')));
    // Dates and times lie outside the signed 32-bit range or below zero. The status is added to
    // the date to tell the two exports apart: DownloadDone is 3, which gives 5000000003.
    auto make = [&](int download, const QString &path, bool withDevice) {
        auto e = RecordingExport::create();
        e->setDateAdded(qint64(5000000000LL) + download);
        e->setBeginTime(-10);
        e->setEndTime(qint64(4102444800LL));
        e->setDownloadStatus(download);
        e->setDownloadFilePath(path);
        if (withDevice) {
            e->setDevice(db.devices->getById(1));
            e->setStream(db.devices->getStreamById(12));
        }
        return e;
    };
    auto waitingOne = make(RecordingExport::DownloadWaiting, QString(), false);
    auto done = make(RecordingExport::DownloadDone, file, true);
    ASSERT_TRUE(db.controller->saveRecordingExport(waitingOne));
    ASSERT_TRUE(db.controller->saveRecordingExport(done));
    EXPECT_NE(waitingOne->getId(), 0u);
    // For an export without path, device or stream those columns must be NULL, while the remote
    // stream name is stored as ''.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT extraction_remote_stream_name = '', download_filepath IS NULL, "
                                     "device_uuid IS NULL, device_id IS NULL, device_stream_id IS NULL FROM "
                                     "recording_export WHERE id=%1")
                          .arg(waitingOne->getId())),
              QStringList{QStringLiteral("1|1|1|1|1")});
    auto all = RecordingExportList::create();
    auto waiting = RecordingExportList::create();
    // One call fills two lists: the first receives both exports, the second just the one whose
    // download is waiting.
    ASSERT_TRUE(db.controller->loadRecordingExports(db.devices, all, waiting));
    ASSERT_EQ(all->size(), 2);
    ASSERT_EQ(waiting->size(), 1);
    EXPECT_EQ(waiting->first()->getId(), waitingOne->getId());
    const auto loadedDone = all->getById(done->getId());
    EXPECT_EQ(loadedDone->getDateAdded(), qint64(5000000003LL));
    EXPECT_EQ(loadedDone->getBeginTime(), -10);
    EXPECT_EQ(loadedDone->getDownloadedFileSize(), 1234);
    EXPECT_EQ(loadedDone->getStream(), db.devices->getStreamById(12));

    // Removed file, deleted stream, device absent from the list.
    QFile::remove(file);
    // The device list in memory is not reloaded and still contains stream 12. The missing stream
    // below therefore comes from the changed row, not from a failed lookup.
    ASSERT_TRUE(db.controller->deleteStream(12));
    auto afterStream = RecordingExportList::create();
    // The list for waiting exports may be null. With the file removed, the size is reported as 0
    // and the export still loads with its device.
    ASSERT_TRUE(db.controller->loadRecordingExports(db.devices, afterStream, {}));
    EXPECT_EQ(afterStream->getById(done->getId())->getDownloadedFileSize(), 0);
    EXPECT_EQ(afterStream->getById(done->getId())->getDevice(), db.devices->getById(1));
    EXPECT_FALSE(afterStream->getById(done->getId())->getStream());
    auto noDevices = RecordingExportList::create();
    // An empty device list leaves both links unset, since the stream is found through its device.
    // The load returns true all the same.
    ASSERT_TRUE(db.controller->loadRecordingExports(NamedDeviceList::create(), noDevices, {}));
    EXPECT_FALSE(noDevices->getById(done->getId())->getDevice());
    EXPECT_FALSE(noDevices->getById(done->getId())->getStream());
}

// The row is written by plain SQL with times that fit in 32 bits. 2147483647 is the largest signed
// value of that size and must read back unchanged, just like the larger dates above.
TEST(ExportTable, ThirtyTwoBitTimeRowsReadTheSame)
{
    Configuration db;
    db.exec(QStringLiteral("INSERT INTO recording_export (extraction_dateadded, extraction_begin_sec, "
                           "extraction_end_sec, extraction_status, extraction_filesize, extraction_remote_id, "
                           "extraction_remote_stream_id, extraction_remote_stream_name, download_status) VALUES "
                           "(2147483647, 1000, 2000, 3, 10, 1, 1, '', 0)"));
    auto all = RecordingExportList::create();
    ASSERT_TRUE(db.controller->loadRecordingExports(db.devices, all, {}));
    ASSERT_EQ(all->size(), 1);
    EXPECT_EQ(all->first()->getDateAdded(), 2147483647);
    EXPECT_EQ(all->first()->getBeginTime(), 1000);
}

// Fills the dependent tables with rows for device 1 and for device 2 or its stream 13, deletes
// device 1, and checks that the rows of device 2 remain.
TEST(DeleteTriggers, DeletingADeviceCarriesOnThroughEveryTable)
{
    Configuration db;
    db.exec(QStringLiteral("INSERT INTO mosaic (id, name) VALUES (1, 'm')"));
    db.exec(QStringLiteral("INSERT INTO mosaic_item (mosaic_id, item_type, item_id, `rank`) VALUES (1, 1, 11, 1), "
                           "(1, 3, 21, 2), (1, 1, 13, 3)"));
    db.exec(QStringLiteral("INSERT INTO cycle (id, name) VALUES (1, 'c')"));
    db.exec(QStringLiteral("INSERT INTO cycle_item (cycle_id, item_type, item_id) VALUES (1, 1, 11), (1, 1, 13)"));
    db.exec(QStringLiteral("INSERT INTO window_group (id, name) VALUES (1, 'g')"));
    db.exec(QStringLiteral("INSERT INTO window_group_item (window_group_id, item_type, item_id) VALUES (1, 1, 12), "
                           "(1, 1, 13)"));
    db.exec(QStringLiteral("INSERT INTO map_image (id, name, type) VALUES (1, 'map', 0)"));
    // Item 1 shows stream 11, item 2 shows device 1 itself, and item 3 shows stream 13. Deleting
    // the device removes the item of its stream but not item 2, so "2,3" is expected.
    db.exec(QStringLiteral("INSERT INTO map_image_item (id, item_type, item_id, pos_x, pos_y, map_image_id) VALUES "
                           "(1, 1, 11, 0, 0, 1), (2, 2, 1, 0, 0, 1), (3, 1, 13, 0, 0, 1)"));
    db.exec(QStringLiteral("INSERT INTO device_action (device_id, event_type, action_type, action_id) VALUES (1, 2, 1, "
                           "1), (2, 2, 1, 1)"));
    db.exec(QStringLiteral("INSERT INTO recording_export (extraction_dateadded, extraction_begin_sec, "
                           "extraction_end_sec, extraction_status, extraction_filesize, extraction_remote_id, "
                           "extraction_remote_stream_id, extraction_remote_stream_name, download_status, device_id, "
                           "device_stream_id) VALUES (1, 1, 2, 3, 10, 1, 1, '', 0, 1, 11)"));
    // The checks below look at the joint result of these two calls, not at what either does alone.
    ASSERT_TRUE(db.controller->deleteDevice(1));
    ASSERT_TRUE(db.controller->deleteDeviceProperties(1));
    EXPECT_EQ(db.text(QStringLiteral("SELECT group_concat(id) FROM device_stream")), QStringLiteral("13"));
    EXPECT_EQ(db.text(QStringLiteral("SELECT count(*) FROM device_program")), QStringLiteral("0"));
    EXPECT_EQ(db.text(QStringLiteral("SELECT group_concat(item_id) FROM mosaic_item")), QStringLiteral("13"));
    EXPECT_EQ(db.text(QStringLiteral("SELECT group_concat(item_id) FROM cycle_item")), QStringLiteral("13"));
    EXPECT_EQ(db.text(QStringLiteral("SELECT group_concat(item_id) FROM window_group_item")), QStringLiteral("13"));
    EXPECT_EQ(db.text(QStringLiteral("SELECT group_concat(id) FROM map_image_item ORDER BY id")),
              QStringLiteral("2,3"));
    // A new database already contains actions, such as the F2 one. Their device_id is not above 0,
    // so the condition leaves them out.
    EXPECT_EQ(db.text(QStringLiteral("SELECT group_concat(device_id) FROM device_action WHERE device_id > 0")),
              QStringLiteral("2"));
    // The export outlives its device and stream: the row stays and both links become NULL.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT device_id IS NULL, device_stream_id IS NULL FROM recording_export")),
              QStringList{QStringLiteral("1|1")});
    db.loadDevices();
    ASSERT_TRUE(db.controller->loadMapImages(db.maps));
    QtMessageCapture capture;
    // Map item 2 still points to device 1, which is no longer in the loaded list, so it is
    // reported here and not during the delete.
    ASSERT_TRUE(db.controller->loadMapImageItems(db.devices, db.mosaics, db.maps));
    EXPECT_EQ(
        capture.count(QtWarningMsg, QStringLiteral("[Database] Map image not found for device #1 with map image #1")),
        1);
}

// Follows an empty remote identifier from the row into memory and back. If loading turned '' into
// an unset value, the save would be refused, as it is for a program whose remote identifier was
// not set.
TEST(ProgramTable, LoadedEmptyRemoteIdentifierSavesBackAsEmptyText)
{
    Configuration db;
    db.exec(QStringLiteral("UPDATE device_program SET remote_id='' WHERE id=21"));
    db.loadDevices();
    auto program = db.programs->getById(21);
    ASSERT_TRUE(program);
    ASSERT_TRUE(db.controller->saveProgram(program, false));
    // In SQL, NULL = '' gives NULL and not false. The added IS NOT NULL makes the result a plain 1
    // or 0.
    EXPECT_EQ(
        db.text(QStringLiteral("SELECT remote_id IS NOT NULL AND remote_id = '' FROM device_program WHERE id=21")),
        QStringLiteral("1"));
}

// Loading appends to the given lists and does not empty them, so a caller who wants to reload must
// pass new ones.
TEST(MosaicTable, LoadingTwiceIntoTheSameListsDoubles)
{
    Configuration db;
    db.exec(QStringLiteral("INSERT INTO mosaic (id, name) VALUES (1, 'm')"));
    db.exec(QStringLiteral("INSERT INTO mosaic_item (mosaic_id, item_type, item_id, `rank`) VALUES (1, 1, 11, 1)"));
    db.loadDevices();
    ASSERT_TRUE(db.controller->loadMosaics(db.mosaics));
    ASSERT_TRUE(db.controller->loadMosaicItems(db.devices, db.maps, db.programs, db.mosaics));
    ASSERT_TRUE(db.controller->loadMosaics(db.mosaics));
    ASSERT_TRUE(db.controller->loadMosaicItems(db.devices, db.maps, db.programs, db.mosaics));
    EXPECT_EQ(db.mosaics->size(), 2);
    // The lookup takes the first mosaic of that identifier, which gets both cells.
    EXPECT_EQ(db.mosaics->first()->getItems().size(), 2);
}

// Covers the two remaining ways a map item can be unusable, next to a good item that must still
// load.
TEST(MapTable, InvalidItemTypeAndMissingOwnerWarn)
{
    Configuration db;
    db.exec(QStringLiteral("INSERT INTO map_image (id, name, type) VALUES (1, 'map', 0)"));
    // Item 1 has the unknown type 9, item 2 belongs to map 7, which does not exist, and item 3 is
    // valid. All three name stream 11, which exists, so neither warning is about missing content.
    db.exec(QStringLiteral("INSERT INTO map_image_item (id, item_type, item_id, pos_x, pos_y, map_image_id) VALUES "
                           "(1, 9, 11, 0, 0, 1), (2, 1, 11, 0, 0, 7), (3, 1, 11, 0, 0, 1)"));
    db.loadDevices();
    ASSERT_TRUE(db.controller->loadMapImages(db.maps));
    QtMessageCapture capture;
    ASSERT_TRUE(db.controller->loadMapImageItems(db.devices, db.mosaics, db.maps));
    EXPECT_EQ(
        capture.count(QtWarningMsg, QStringLiteral("[Database] Map image not found for item #11 (type #9) with map "
                                                   "image #1")),
        1);
    EXPECT_EQ(
        capture.count(QtWarningMsg, QStringLiteral("[Database] Map image not found for item #11 (type #1) with map "
                                                   "image #7")),
        1);
    ASSERT_EQ(db.maps->first()->getItems()->size(), 1);
    // The identifier shows that the valid row survived and not one of the two reported ones.
    EXPECT_EQ(db.maps->first()->getItems()->first()->getId(), 3);
}
