// The purges of a deleted media item from the mosaics, cycles, window groups
// and maps held in memory: which members go, which containers stay, and the
// results of the purges that run an empty check.

#include "ConfigControllersFixture.h"

#include "gui/config/QConfigDialogController.h"
#include "gui/models/GUIModelController.h"
#include "gui/models/QMediaStreamItem.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedProgramDevice.h"
#include "model/WindowGroup.h"
#include "support/QError.h"

#include <QStandardItemModel>

#include <functional>

namespace
{

using ConfigTest::ConfigControllersTest;

// Builds one camera with two streams and a program, then fills the dialog's media model with
// containers that point at them or at each other. Each test hands a deleted item's id to the purge
// methods of the controller and looks at the containers through the shared pointers it kept, so a
// container can still be examined after its row has left the model. The helpers append straight to
// the model, so they work both before and after open(). Row counts are compared to show that no
// container was dropped.
class PurgesTest : public ConfigControllersTest
{
protected:
    void SetUp() override
    {
        ConfigControllersTest::SetUp();
        // The tests pass these ids to the purges as plain numbers: camera 1, streams 11 and 12,
        // program 21. Changing one here makes the purge calls below miss their target.
        camera = makeDevice(1, 2, ConfigTest::kActiCamera, QStringLiteral("Gate"));
        front = addStream(camera, 11, QStringLiteral("Front"));
        back = addStream(camera, 12, QStringLiteral("Back"));
        program = NamedProgramDevice::create(camera);
        program->setId(21);
        program->setName(QStringLiteral("Tour"));
        camera->addProgram(program);
        // The camera enters the fixture only once its streams and program are attached, and before
        // a test adds containers that refer to them.
        append(camera);
    }
    void TearDown() override
    {
        // The members are emptied before the base class tears down. The two lists also reach
        // containers that a test has already taken out of the model.
        for (const QSharedPointer<MapImage> &map : maps)
            map->clearItems();
        for (const QSharedPointer<WindowGroup> &group : groups)
            group->clearItems();
        ConfigControllersTest::TearDown();
    }

    // Cells are numbered from 1 in the order given, because the rank is raised before use: {front,
    // back} puts front at rank 1 and back at rank 2.
    QSharedPointer<MosaicMedia> mosaic(uint32_t id, const QList<QSharedPointer<NamedStreamDevice>> &cells)
    {
        auto made = MosaicMedia::create();
        made->setId(id);
        made->setName(QStringLiteral("M%1").arg(id));
        int16_t rank = 0;
        for (const auto &cell : cells)
            made->addStream(++rank, cell);
        GUIModelController::appendMosaic(models.getMediaModel(), made);
        return made;
    }
    // Unlike the cells of a mosaic, the entries arrive with their own number as first constructor
    // argument, so the caller must keep the numbers in order. Entries are held by value, which is
    // why the tests read them with a dot rather than an arrow.
    QSharedPointer<CycleStreamDevice> cycle(uint32_t id, const QList<CycleStreamDeviceItem> &entries)
    {
        auto made = CycleStreamDevice::create();
        made->setId(id);
        made->setName(QStringLiteral("C%1").arg(id));
        for (const CycleStreamDeviceItem &entry : entries)
            made->addItem(entry);
        GUIModelController::appendCycle(models.getMediaModel(), made);
        return made;
    }
    // The group is also noted in the fixture's list, since TearDown empties only the groups found
    // there. One built without this helper would be left out.
    QSharedPointer<WindowGroup> group(uint32_t id, const QList<QSharedPointer<WindowGroupItem>> &windows)
    {
        auto made = WindowGroup::create();
        made->setId(id);
        made->setName(QStringLiteral("W%1").arg(id));
        for (const auto &window : windows)
            made->addItem(window);
        GUIModelController::appendWindowGroup(models.getMediaModel(), made);
        groups << made;
        return made;
    }
    // Noted for TearDown in the same way as the groups. An empty item list is allowed and gives a
    // map that serves only as the target of a link.
    QSharedPointer<MapImage> map(uint32_t id, const QList<QSharedPointer<MapImageItem>> &items)
    {
        auto made = MapImage::create();
        made->setId(id);
        made->setName(QStringLiteral("Map%1").arg(id));
        for (const auto &item : items)
            made->addItem(item);
        GUIModelController::appendMapImage(models.getMediaModel(), made);
        maps << made;
        return made;
    }
    // The type of the target picks the constructor of the window item, so one helper covers
    // streams, mosaics, cycles and maps. Everything but the target and the rank is the same for
    // each window, and the tests tell windows apart by their target alone.
    template <class Target>
    static QSharedPointer<WindowGroupItem> window(const QSharedPointer<Target> &target, int16_t rank)
    {
        return QSharedPointer<WindowGroupItem>::create(target, int16_t(1), 10, 20, 300, 200, 0, rank);
    }
    static QSharedPointer<MapImageItem> streamItem(const QSharedPointer<NamedStreamDevice> &stream)
    {
        auto item = MapImageItem::create();
        item->setStream(stream);
        return item;
    }
    // The link points at the map object itself, so the target has to be built before the map that
    // links to it.
    static QSharedPointer<MapImageItem> linkItem(const QSharedPointer<MapImage> &target)
    {
        auto item = MapImageItem::create();
        item->setMapImage(target);
        return item;
    }
    int rowCount() { return models.getMediaModel()->rowCount(); }

    QSharedPointer<NamedDevice> camera;
    QSharedPointer<NamedStreamDevice> front;
    QSharedPointer<NamedStreamDevice> back;
    QSharedPointer<NamedProgramDevice> program;
    QList<QSharedPointer<MapImage>> maps;
    QList<QSharedPointer<WindowGroup>> groups;
};

// Stream 11, program 21 and camera 1 do exist, but nothing in memory shows them in a container.
// The purges must take that as success, not as an error: the result is true and the error object
// stays empty.
TEST_F(PurgesTest, WithoutContainersEveryPurgeDoesNothingAndTheFourWithAResultReturnTrue)
{
    open();
    const int rows = rowCount();
    QError error;
    EXPECT_TRUE(controller->purgeStreamFromMosaics(11, &error));
    EXPECT_TRUE(controller->purgeProgramFromMosaics(21, &error));
    EXPECT_TRUE(controller->purgeStreamFromCycles(11, &error));
    EXPECT_TRUE(controller->purgeStreamFromWindowGroups(11, &error));
    controller->purgeMosaicFromCycles(1);
    controller->purgeMosaicFromWindowGroups(1);
    controller->purgeCycleFromWindowGroups(1);
    controller->purgeMapImageFromWindowGroups(1);
    controller->purgeDeviceFromMapImages(1);
    controller->purgeStreamFromMapImages(11);
    controller->purgeProgramFromMapImages(21);
    controller->purgeMosaicFromMapImages(1);
    controller->purgeMapImageFromMapImages(1);
    EXPECT_FALSE(error.hasError()) << error.message().toStdString();
    EXPECT_EQ(rowCount(), rows);
    // A purge works on containers only, so the camera keeps both of its streams even though stream
    // 11 was purged by id.
    EXPECT_EQ(camera->getStreams()->size(), 2);
}

TEST_F(PurgesTest, DeletingAMosaicRemovesItFromCyclesWindowGroupsAndMapsAndDeletesNoEmptiedContainer)
{
    auto deleted = mosaic(5, {front});
    auto kept = mosaic(6, {back});
    auto onlyMosaic = cycle(1, {CycleStreamDeviceItem(1, deleted)});
    // The deleted mosaic sits between another mosaic and a stream, so the test sees both that
    // neighbours of either kind stay and that their order holds: kept, deleted, front becomes
    // kept, front.
    auto mixed =
        cycle(2, {CycleStreamDeviceItem(1, kept), CycleStreamDeviceItem(2, deleted), CycleStreamDeviceItem(3, front)});
    auto groupOnly = group(1, {window(deleted, 1)});
    auto mosaicItem = MapImageItem::create();
    mosaicItem->setMosaic(deleted);
    auto plan = map(1, {mosaicItem, streamItem(back)});
    open();
    // Counted after open(), so that only the purges can account for a difference.
    const int rows = rowCount();

    controller->purgeMosaicFromCycles(5);
    controller->purgeMosaicFromWindowGroups(5);
    controller->purgeMosaicFromMapImages(5);

    EXPECT_TRUE(onlyMosaic->getItems().isEmpty());
    // A fatal check, because the next lines index into the list and must not run on a shorter one.
    ASSERT_EQ(mixed->getItems().size(), 2);
    EXPECT_EQ(mixed->getItems()[0].getMosaic(), kept);
    EXPECT_EQ(mixed->getItems()[1].getStream(), front);
    EXPECT_TRUE(groupOnly->getItems().isEmpty());
    ASSERT_EQ(plan->getItems()->size(), 1);
    EXPECT_EQ(plan->getItems()->at(0)->getStream(), back);
    // Emptied cycles and groups stay: a mosaic's removal has no empty check.
    EXPECT_EQ(rowCount(), rows);
}

TEST_F(PurgesTest, DeletingAMapRemovesItsWindowsAndTheLinksOfOtherMaps)
{
    auto deleted = map(7, {streamItem(front)});
    // The two links to map 7 stand on either side of a stream. A purge that stopped at its first
    // match would leave two items here instead of one.
    auto linking = map(8, {linkItem(deleted), streamItem(back), linkItem(deleted)});
    auto other = map(9, {});
    // A link to map 9 has the right kind but another id, so it has to survive the purge of map 7.
    auto linkingOther = map(10, {linkItem(other)});
    auto groupWithMap = group(1, {window(front, 1), window(deleted, 2)});
    auto groupOnlyMap = group(2, {window(deleted, 1)});
    open();
    const int rows = rowCount();

    controller->purgeMapImageFromWindowGroups(7);
    controller->purgeMapImageFromMapImages(7);

    ASSERT_EQ(groupWithMap->getItems().size(), 1);
    EXPECT_EQ(groupWithMap->getItems()[0]->getStream(), front);
    EXPECT_TRUE(groupOnlyMap->getItems().isEmpty());
    ASSERT_EQ(linking->getItems()->size(), 1);
    EXPECT_EQ(linking->getItems()->at(0)->getStream(), back);
    EXPECT_EQ(linkingOther->getItems()->size(), 1);
    // Only references to map 7 are purged. Its own stream item remains, and so does its row, as
    // the row count below shows.
    EXPECT_EQ(deleted->getItems()->size(), 1);
    EXPECT_EQ(rowCount(), rows);
}

// Each map purge takes away the items of its own kind and id only; a map left
// without items stays.
TEST_F(PurgesTest, EachMapPurgeRemovesOnlyTheItemsOfItsKindAndId)
{
    // This mosaic shows the front stream, yet the map item that points at the mosaic must outlast
    // the purge of that stream: the map purges look at what an item points at directly, not at
    // what lies inside it.
    auto cells = mosaic(5, {front});
    auto target = map(7, {});
    auto deviceItem = MapImageItem::create();
    deviceItem->setDevice(camera);
    auto programItem = MapImageItem::create();
    programItem->setProgram(program);
    auto mosaicItem = MapImageItem::create();
    mosaicItem->setMosaic(cells);
    auto onlyFront = map(1, {streamItem(front)});
    // One item of each kind, and a second stream that no purge names. The six items let each case
    // below take away exactly one.
    auto every = map(2, {deviceItem, streamItem(front), streamItem(back), programItem, mosaicItem, linkItem(target)});
    open();
    const int rows = rowCount();

    struct Case {
        const char *purge;
        std::function<void()> run;
        int leftInEvery;
    };
    // The cases run on the same map and build on each other, so their order matters: 6 items
    // become 5, 4, 3, 2 and 1. The device purge takes only the item of the camera itself. The item
    // of its stream 12 stays, although that stream belongs to the camera.
    const Case cases[] = {
        {"stream", [&] { controller->purgeStreamFromMapImages(11); }, 5},
        {"device", [&] { controller->purgeDeviceFromMapImages(1); }, 4},
        {"program", [&] { controller->purgeProgramFromMapImages(21); }, 3},
        {"mosaic", [&] { controller->purgeMosaicFromMapImages(5); }, 2},
        {"map", [&] { controller->purgeMapImageFromMapImages(7); }, 1},
        {"unknown ids",
         [&] {
             // No item has the id 99, so the count must stay at the 1 left by the case before.
             controller->purgeStreamFromMapImages(99);
             controller->purgeDeviceFromMapImages(99);
             controller->purgeMapImageFromMapImages(99);
         },
         1},
    };
    for (const Case &c : cases) {
        // Names the case in a failure message, since each one fails on the same line.
        SCOPED_TRACE(c.purge);
        c.run();
        EXPECT_EQ(every->getItems()->size(), c.leftInEvery);
    }
    ASSERT_EQ(every->getItems()->size(), 1);
    EXPECT_EQ(every->getItems()->at(0)->getStream(), back);
    // This map held nothing but stream 11 and was emptied by the first case. It is still in the
    // model, as the row count confirms.
    EXPECT_TRUE(onlyFront->getItems()->isEmpty());
    EXPECT_EQ(rowCount(), rows);
}

TEST_F(PurgesTest, DeletingACycleRemovesItsWindowsOnly)
{
    auto deleted = cycle(3, {CycleStreamDeviceItem(1, front)});
    auto kept = cycle(4, {CycleStreamDeviceItem(1, back)});
    // Windows 1 and 3 show the deleted cycle and window 2 the other one, so matches at both ends
    // must go and the middle one stay.
    auto mixed = group(1, {window(deleted, 1), window(kept, 2), window(deleted, 3)});
    open();

    controller->purgeCycleFromWindowGroups(3);

    ASSERT_EQ(mixed->getItems().size(), 1);
    EXPECT_EQ(mixed->getItems()[0]->getCycle(), kept);
    // The cycle loses its windows, not its content: its own entry is untouched.
    EXPECT_EQ(deleted->getItems().size(), 1);
}

} // namespace

// The rows of each kind of container are read once and kept: containers added,
// moved by a sort or taken out of the model between purges must be seen as
// they stand at each purge.
TEST_F(PurgesTest, ContainersAddedSortedOrTakenOutBetweenPurgesArePurgedWhereTheyStand)
{
    QError error;
    QStandardItemModel *media = models.getMediaModel();
    const auto first = mosaic(1, {front, back});
    open();
    // No stream has the id 99, so nothing is removed. The call makes the controller look at the
    // mosaics while the first is the only one there, before a second is added.
    EXPECT_TRUE(controller->purgeStreamFromMosaics(99, &error));
    const auto tour = cycle(5, {CycleStreamDeviceItem(1, front), CycleStreamDeviceItem(2, back)});
    const auto second = mosaic(2, {front, back});

    // Each mosaic goes from front and back to back alone. The second must be found although it
    // came after the previous purge.
    EXPECT_TRUE(controller->purgeStreamFromMosaics(11, &error));
    EXPECT_TRUE(controller->purgeStreamFromCycles(11, &error));
    EXPECT_EQ(first->getItems().size(), 1);
    EXPECT_EQ(second->getItems().size(), 1);
    EXPECT_EQ(tour->getItems().size(), 1);

    // The descending sort gives the containers other rows. Front is then put back into all three,
    // because without it the next purge would have nothing to remove and the sizes would prove
    // nothing.
    media->sort(0, Qt::DescendingOrder);
    first->addStream(2, front);
    second->addStream(2, front);
    tour->addItem(CycleStreamDeviceItem(2, front));
    EXPECT_TRUE(controller->purgeStreamFromMosaics(11, &error));
    EXPECT_TRUE(controller->purgeStreamFromCycles(11, &error));
    EXPECT_EQ(first->getItems().size(), 1);
    EXPECT_EQ(second->getItems().size(), 1);
    EXPECT_EQ(tour->getItems().size(), 1);

    // The first mosaic leaves the model: it is no longer the dialog's to purge.
    for (int row = 0; row < media->rowCount(); ++row) {
        // The model mixes rows of several kinds, so the cast gives null for those that are not
        // media stream items, and these are passed over.
        auto *item = dynamic_cast<QMediaStreamItem *>(media->item(row, 0));
        if (item && item->getMosaicMedia() == first) {
            // Removing the row destroys its item, so neither the item nor the loop may be used
            // further. The mosaic itself lives on through the test's own pointer.
            media->removeRow(row);
            break;
        }
    }
    first->addStream(2, front);
    second->addStream(2, front);
    EXPECT_TRUE(controller->purgeStreamFromMosaics(11, &error));
    // Both mosaics were given front again, but only the second still has a row: it drops to one
    // cell while the first keeps two.
    EXPECT_EQ(first->getItems().size(), 2);
    EXPECT_EQ(second->getItems().size(), 1);
}
