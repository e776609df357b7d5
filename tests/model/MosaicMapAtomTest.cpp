// Recording-server entries, mosaic patterns, mosaics, maps and media item atoms.
#include "ModelFixtures.h"

#include "model/MapImage.h"
#include "model/MediaItemAtomic.h"
#include "model/MosaicMedia.h"
#include "model/MosaicPattern.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/ServiceInfos.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// The empty owner gives a stream that belongs to no device, so a test controls just the id and the
// type. The atom tests below use type 1 as video, 2 as audio and 3 as io.
QSharedPointer<NamedStreamDevice> typedStream(uint32_t id, int type)
{
    auto stream = NamedStreamDevice::create({});
    stream->setId(id);
    stream->setType(type);
    return stream;
}

// The cast to QObject lets streams, devices, programs, mosaics and maps share one watch list. A
// weak reference does not keep its object alive, so watching does not disturb the release being
// tested.
template <class T> QWeakPointer<QObject> weakOf(const QSharedPointer<T> &object)
{
    return object.template staticCast<QObject>().toWeakRef();
}

// Ranks are read in the order the mosaic holds them and are not sorted here, so a comparison also
// checks the order of the cells.
std::vector<int> ranksOf(const MosaicMedia &mosaic)
{
    std::vector<int> ranks;
    for (const MosaicMediaItem &item : mosaic.getItems())
        ranks.push_back(item.getRank());
    return ranks;
}
} // namespace

// Recording-server entries.

TEST(ServiceInfosTest, DefaultsUrlAndSharedDeviceList)
{
    auto service = ServiceInfos::create();
    EXPECT_EQ(service->getHostPort(), 80);
    EXPECT_EQ(service->getCategory(), 0);
    ASSERT_FALSE(service->getDevices().isNull());
    EXPECT_TRUE(service->getDevices()->isEmpty());
    service->setHostname(QStringLiteral("rec.local"));
    service->setHostPort(8080);
    // User and password are set to show that getUrl leaves both out: the expected text has just
    // scheme, host and port.
    service->setAuthUser(QStringLiteral("admin"));
    service->setAuthPassword(QStringLiteral("not-in-url"));
    const QUrl url = service->getUrl();
    EXPECT_EQ(url.toString(), QStringLiteral("http://rec.local:8080"));
    EXPECT_TRUE(url.userName().isEmpty());
    EXPECT_TRUE(url.password().isEmpty());

    // A cloned entry shares the device list with its source. The device added through the copy is
    // therefore counted in the original.
    auto copy = service->clone();
    auto device = NamedDevice::create();
    copy->addDevice(device);
    EXPECT_EQ(service->getDevices()->size(), 1);

    // This second list holds the same device. It shows that clearing the services empties each
    // service's device list but leaves other lists with that device alone.
    auto programWide = NamedDeviceList::create();
    programWide->append(device);
    auto services = ServiceInfosList::create();
    services->append(service);
    // clearAll does more than drop the entries. The service is still held by the local pointer,
    // and its own device list must be empty afterwards.
    services->clearAll();
    EXPECT_TRUE(services->isEmpty());
    EXPECT_TRUE(service->getDevices()->isEmpty());
    EXPECT_EQ(programWide->size(), 1);
}

// Mosaic patterns.

TEST(MosaicPatternTest, EveryCodeFillsItsGridExactly)
{
    const QList<int> ids = MosaicPattern::getPatternIds();
    ASSERT_EQ(ids.size(), 19);
    EXPECT_EQ(ids.first(), 2000);
    EXPECT_EQ(ids.last(), 9001);
    for (int code : ids) {
        SCOPED_TRACE(code);
        auto pattern = MosaicPattern::createById(code);
        ASSERT_TRUE(pattern);
        // The thousands of a code give its number of cells; the integer division turns 6001 into
        // 6.
        EXPECT_EQ(pattern->getCells().size(), code / 1000);
        // Placement rule: each cell at the first free position, rows from the top.
        const int columns = pattern->getColumns();
        const int rows = pattern->getRows();
        // One entry for each grid position, row by row: position (r, c) is at r * columns + c,
        // with 0 for free and 1 for taken.
        std::vector<int> grid(columns * rows, 0);
        for (const MosaicPattern::CellSpan &span : pattern->getCells()) {
            // Finds the first free position from the top left. In a grid of 3 columns, free = 4
            // means row 4 / 3 = 1 and column 4 % 3 = 1.
            int free = 0;
            while (free < columns * rows && grid[free])
                ++free;
            // On a full grid the scan ends at columns * rows, one past the last entry. The test
            // must stop here, before that value is used as a position.
            ASSERT_LT(free, columns * rows);
            const int r0 = free / columns;
            const int c0 = free % columns;
            // Both bounds are checked before the fill loops, because those index the vector
            // without a range check.
            ASSERT_LE(c0 + span.first, columns);
            ASSERT_LE(r0 + span.second, rows);
            for (int r = r0; r < r0 + span.second; ++r) {
                for (int c = c0; c < c0 + span.first; ++c) {
                    // The scan proves just the top left corner free. A wide cell could still run
                    // into a taller one placed earlier on its right, so each covered position is
                    // checked.
                    ASSERT_EQ(grid[r * columns + c], 0);
                    grid[r * columns + c] = 1;
                }
            }
        }
        // The checks above catch cells that stick out or overlap, but not holes. A position still
        // at 0 here means that the cells do not fill the grid.
        for (int cell : grid)
            EXPECT_EQ(cell, 1);
        const bool stretched = code == 6001 || code == 8001 || code == 9001;
        EXPECT_EQ(!pattern->getRowStretches().isEmpty(), stretched);
    }
    // The map goes from row index to stretch factor. For 9001, row 0 gets 4 and rows 4 and 5 get
    // 1, while the rows between them have no entry.
    EXPECT_EQ(MosaicPattern::createById(9001)->getRowStretches(), (QMap<int, int>{{0, 4}, {4, 1}, {5, 1}}));
    auto stacked = MosaicPattern::createById(3002);
    EXPECT_EQ(stacked->getColumns(), 1);
    EXPECT_EQ(stacked->getRows(), 3);
}

TEST(MosaicPatternTest, UnknownCodesAndIndependentObjects)
{
    // 2002 lies between the first and last valid codes but is not one of them. It must give null,
    // not a neighbouring pattern.
    for (int code : {0, -1, 2002, 10000})
        EXPECT_TRUE(MosaicPattern::createById(code).isNull()) << code;
    auto a = MosaicPattern::createById(2000);
    auto b = MosaicPattern::createById(2000);
    // Each call builds a new object, so a caller may change its pattern. The cell added to one
    // leaves the other with its 2 cells.
    ASSERT_NE(a, b);
    a->addCell({1, 1});
    EXPECT_EQ(b->getCells().size(), 2);
}

// Mosaics.

TEST(MosaicMediaTest, CellsSortByRankAndRemovalKeepsRanks)
{
    auto mosaic = MosaicMedia::create();
    auto s1 = typedStream(1, 1);
    auto s2 = typedStream(2, 1);
    mosaic->addStream(3, s1);
    mosaic->addMapImage(1, MapImage::create());
    mosaic->addProgram(2, NamedProgramDevice::create({}));
    // The cells went in as 3, 1, 2 and come back as 1, 2, 3. Streams, maps and programs are sorted
    // together by rank.
    EXPECT_EQ(ranksOf(*mosaic), (std::vector<int>{1, 2, 3}));
    // Zero and negative ranks are accepted and sort in front of the positive ones.
    mosaic->addStream(-1, s2);
    mosaic->addStream(0, s1);
    EXPECT_EQ(ranksOf(*mosaic), (std::vector<int>{-1, 0, 1, 2, 3}));
    // The argument is a stream id and the result is the number of cells removed. Stream 1 sits at
    // ranks 3 and 0, so both go; the others keep -1, 1 and 2, with the gap left open.
    EXPECT_EQ(mosaic->removeStream(1), 2);
    EXPECT_EQ(ranksOf(*mosaic), (std::vector<int>{-1, 1, 2}));
    EXPECT_EQ(mosaic->removeStream(7), 0);

    auto streams = NamedStreamDeviceList::create();
    streams->append(s1);
    streams->append(s2);
    streams->append(s1);
    // setStreams replaces all cells, including the map and the program, and numbers the new ones
    // from 1. A stream listed twice gets two cells.
    mosaic->setStreams(streams);
    EXPECT_EQ(ranksOf(*mosaic), (std::vector<int>{1, 2, 3}));
    mosaic->setStreams(NamedStreamDeviceList::create());
    EXPECT_TRUE(mosaic->getItems().isEmpty());
}

TEST(MosaicMediaTest, DeviceTestMapPositionsAndCloneIndependence)
{
    auto device = NamedDevice::create();
    device->setId(6);
    auto stream = NamedStreamDevice::create(device);
    auto mosaic = MosaicMedia::create();
    auto mapA = MapImage::create();
    mapA->setId(11);
    mapA->setLongitude(2.5);
    auto mapB = MapImage::create();
    mapB->setId(12);
    mosaic->addMapImage(1, mapA);
    mosaic->addProgram(2, NamedProgramDevice::create({}));
    // So far there are a map cell and a program cell without an owner. Neither counts as a use of
    // device 6.
    EXPECT_FALSE(mosaic->hasDevice(6));
    mosaic->addStream(3, typedStream(4, 1));
    // The stream at rank 3 has no device. It must not be taken for a match with id 0, which is
    // also the id of a newly created device.
    EXPECT_FALSE(mosaic->hasDevice(0));
    mosaic->addStream(4, stream);
    mosaic->addMapImage(5, mapB);
    EXPECT_TRUE(mosaic->hasDevice(6));
    const QList<MapImagePosition> positions = mosaic->getMapPositions();
    // Positions come from the map cells alone, in rank order: ranks 1 and 5 give ids 11 and 12.
    ASSERT_EQ(positions.size(), 2);
    EXPECT_EQ(positions[0].id, 11);
    EXPECT_DOUBLE_EQ(positions[0].longitude, 2.5);
    EXPECT_EQ(positions[1].id, 12);

    auto copy = mosaic->clone();
    // The clone has its own list of cells, so this sixth cell does not reach the original. The
    // targets are shared: the first cell of the copy still points to the same map object.
    copy->addStream(9, stream);
    EXPECT_EQ(mosaic->getItems().size(), 5);
    EXPECT_EQ(copy->getItems().at(0).getMapImage(), mapA);
    // A null source leaves the mosaic as it was.
    mosaic->copyFrom({});
    EXPECT_EQ(mosaic->getItems().size(), 5);
    *mosaic = *mosaic;
    EXPECT_EQ(mosaic->getItems().size(), 5);
}

TEST(MosaicMediaTest, EditingPatternSignalsOnceAfterCopyBack)
{
    auto mosaic = MosaicMedia::create();
    QSignalSpy spy(mosaic.data(), &AbstractModel::dataChanged);
    auto edit = mosaic->clone();
    edit->setName(QStringLiteral("Hall"));
    edit->setPatternId(3000);
    edit->addStream(1, typedStream(1, 1));
    EXPECT_TRUE(mosaic->getItems().isEmpty());
    // copyFrom sends no signal itself. The single signal counted below is the one emitted by hand,
    // so whoever copies an edit back must also emit dataChanged.
    mosaic->copyFrom(edit);
    Q_EMIT mosaic->dataChanged();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(mosaic->getName(), QStringLiteral("Hall"));
    EXPECT_EQ(mosaic->getPatternId(), 3000);
    EXPECT_EQ(mosaic->getItems().size(), 1);
}

// Maps.

TEST(MapImageTest, StoredAndCurrentViews)
{
    auto map = MapImage::create();
    // A new map has a null name but already has an item list, so items can be added at once.
    EXPECT_TRUE(map->getName().isNull());
    ASSERT_FALSE(map->getItems().isNull());
    map->setId(3);
    map->setLatitude(45.5);
    map->setLongitude(4.25);
    map->setZoom(12);
    // With no current value set, the current view gives the stored one.
    EXPECT_DOUBLE_EQ(map->getCurrentLatitude(), 45.5);
    map->setCurrentLatitude(10);
    map->setCurrentZoom(3);
    EXPECT_DOUBLE_EQ(map->getLatitude(), 45.5);
    // The result mixes both sources: latitude 10 and zoom 3 were set as current values, while
    // longitude 4.25 comes from the stored position and 3 is the map's id.
    const MapImagePosition moved = map->getCurrentPosition();
    EXPECT_EQ(moved.id, 3);
    EXPECT_DOUBLE_EQ(moved.longitude, 4.25);
    EXPECT_DOUBLE_EQ(moved.latitude, 10);
    EXPECT_EQ(moved.zoom, 3);
    // The reset drops the moved view and goes back to the stored latitude 45.5 and zoom 12.
    map->resetCurrentPosition();
    EXPECT_DOUBLE_EQ(map->getCurrentLatitude(), 45.5);
    EXPECT_EQ(map->getCurrentZoom(), 12);
}

TEST(MapImageTest, CopyFromSharesItemsCloneDoesNot)
{
    auto stream = typedStream(1, 1);
    auto b = MapImage::create();
    auto item = MapImageItem::create(5);
    item->setStream(stream);
    b->addItem(item);
    auto a = MapImage::create();
    // copyFrom takes over the item list itself and not a copy of it. Item 6, added through one
    // map, is then found in the other.
    a->copyFrom(b);
    a->addItem(MapImageItem::create(6));
    EXPECT_FALSE(b->getItems()->getById(6).isNull());

    // clone gives the new map its own list, so item 7 stays out of the source.
    auto c = b->clone();
    c->addItem(MapImageItem::create(7));
    EXPECT_TRUE(b->getItems()->getById(7).isNull());
    auto clonedItem = c->getItems()->getById(5);
    ASSERT_TRUE(clonedItem);
    // The items are copied too: moving the clone's item to 99 leaves the source item at 0. The
    // stream behind them is not copied, and both items point to the same one.
    EXPECT_NE(clonedItem, item);
    clonedItem->setPosX(99);
    EXPECT_DOUBLE_EQ(item->getPosX(), 0);
    EXPECT_EQ(clonedItem->getStream(), stream);
}

TEST(MapImageTest, EditingPatternSignalsOnceAfterCopyBack)
{
    auto map = MapImage::create();
    map->addItem(MapImageItem::create(1));
    QSignalSpy spy(map.data(), &AbstractModel::dataChanged);
    // The edit must start from a clone. A map filled by copyFrom would share the item list, and
    // item 2 would show up in the live map before the edit is copied back.
    auto edit = map->clone();
    edit->setName(QStringLiteral("Site"));
    edit->setType(MapImage::TypeGeographic);
    edit->addItem(MapImageItem::create(2));
    EXPECT_EQ(map->getItems()->size(), 1);
    EXPECT_EQ(spy.count(), 0);
    map->copyFrom(edit);
    Q_EMIT map->dataChanged();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(map->getName(), QStringLiteral("Site"));
    EXPECT_EQ(map->getType(), 1);
    EXPECT_EQ(map->getItems()->size(), 2);
    *map = *map;
    EXPECT_EQ(map->getItems()->size(), 2);
}

TEST(MapImageTest, SetItemsWithTheMapsOwnListKeepsTheItems)
{
    auto map = MapImage::create();
    map->addItem(MapImageItem::create(1));
    map->addItem(MapImageItem::create(2));
    // The argument is the very list that gets replaced. Emptying the list before reading the
    // argument would lose both items.
    map->setItems(*map->getItems());
    ASSERT_EQ(map->getItems()->size(), 2);
    EXPECT_EQ(map->getItems()->at(1)->getId(), 2);
}

TEST(MapImageTest, LinksToDestroyedMapsResolveToNull)
{
    auto map = MapImage::create();
    auto link = MapImageItem::create(1);
    {
        auto other = MapImage::create();
        other->setId(9);
        // The item does not keep its target map alive. When the block ends, the last strong
        // reference goes and the link resolves to null, so maps that link to each other form no
        // ownership cycle.
        link->setMapImage(other);
        EXPECT_TRUE(link->hasTarget());
        EXPECT_EQ(link->getMapImage(), other);
    }
    EXPECT_TRUE(link->getMapImage().isNull());
    EXPECT_FALSE(link->hasTarget());
    map->addItem(link);
    // A dead link no longer matches its old id 9, nor does it match 0, so the item stays in the
    // map.
    EXPECT_EQ(map->removeItemsWithMapImage(9), 0);
    EXPECT_EQ(map->removeItemsWithMapImage(0), 0);
    EXPECT_EQ(map->getItems()->size(), 1);
    auto fresh = MapImageItem::create();
    EXPECT_EQ(fresh->getPosMode(), 1);
    EXPECT_FALSE(fresh->hasTarget());
}

TEST(MapImageTest, RemovalByTargetAndLookupAcrossMaps)
{
    auto stream = typedStream(4, 1);
    auto map = MapImage::create();
    for (int i = 1; i <= 3; ++i) {
        auto item = MapImageItem::create(i);
        // Items 1 and 3 show the stream and item 2 has no target. Removal by stream id 4 thus
        // takes two items and leaves item 2.
        if (i != 2)
            item->setStream(stream);
        map->addItem(item);
    }
    EXPECT_EQ(map->removeItemsWithStream(5), 0);
    EXPECT_EQ(map->removeItemsWithStream(4), 2);
    ASSERT_EQ(map->getItems()->size(), 1);
    EXPECT_EQ(map->getItems()->at(0)->getId(), 2);

    auto list = MapImageList::create();
    auto other = MapImage::create();
    other->addItem(MapImageItem::create(8));
    list->append(map);
    list->append(other);
    // The search goes through the items of each map in the list and returns the item itself; an id
    // found in no map gives null.
    EXPECT_EQ(list->findItemById(8), other->getItems()->at(0));
    EXPECT_TRUE(list->findItemById(99).isNull());
}

// Atoms.

TEST(MediaItemAtomicTest, FilterByKindsAndGrid)
{
    auto video = typedStream(1, 1);
    auto audio = typedStream(2, 2);
    auto io = typedStream(3, 3);
    auto map = MapImage::create();
    auto program = NamedProgramDevice::create({});
    auto atoms = MediaItemAtomicList::create();
    atoms->addStream(video);
    atoms->addStream(audio);
    atoms->addStream(io);
    atoms->addMapImage(map);
    atoms->addProgram(program);
    // A null stream still adds an atom, one without any target. The list now has 6 atoms, which
    // explains the 12 after it is doubled at the end.
    atoms->addStream({});

    // Compares the addresses of the targets, because filter returns new atoms whose own addresses
    // differ. An atom without a target would show up as a null pointer.
    auto targets = [](const QSharedPointer<MediaItemAtomicList> &list) {
        std::vector<const void *> out;
        for (const auto &atom : *list)
            out.push_back(atom->stream     ? static_cast<const void *>(atom->stream.data())
                          : atom->mapImage ? static_cast<const void *>(atom->mapImage.data())
                                           : static_cast<const void *>(atom->program.data()));
        return out;
    };
    // The first argument is a bit mask: 9 is 8 + 1, where 1 asks for video and 8 for maps. The
    // result keeps the order of the list.
    EXPECT_EQ(targets(atoms->filter(9, 1)), (std::vector<const void *>{video.data(), io.data(), map.data()}));
    // With 2 as second argument the same mask loses the io stream.
    EXPECT_EQ(targets(atoms->filter(9, 2)), (std::vector<const void *>{video.data(), map.data()}));
    EXPECT_EQ(targets(atoms->filter(2, 1)), (std::vector<const void *>{audio.data()}));
    // The mask 3 asks for audio as well, but the second argument 2 drops audio streams, so just
    // the video is left.
    EXPECT_EQ(targets(atoms->filter(3, 2)), (std::vector<const void *>{video.data()}));
    // 31 sets all five low bits. The io and audio streams are still dropped because of the 2, and
    // the atom without a target does not pass either.
    EXPECT_EQ(targets(atoms->filter(31, 2)), (std::vector<const void *>{video.data(), map.data(), program.data()}));
    auto filtered = atoms->filter(2, 1);
    EXPECT_NE(filtered->at(0), atoms->at(1));

    auto copy = atoms->clone();
    ASSERT_EQ(copy->size(), atoms->size());
    EXPECT_NE(copy->at(0), atoms->at(0));
    EXPECT_EQ(copy->at(0)->stream, video);
    // Each getter collects one kind of target. The atom without a target is counted by none of
    // them: 3 + 1 + 1 gives 5 of the 6.
    EXPECT_EQ(atoms->getStreams()->size(), 3);
    EXPECT_EQ(atoms->getMapImages()->size(), 1);
    EXPECT_EQ(atoms->getPrograms()->size(), 1);
    // The list is both source and destination. The append has to add the 6 entries present at the
    // start, although the list grows meanwhile.
    atoms->append(atoms);
    EXPECT_EQ(atoms->size(), 12);
}

TEST(MediaItemAtomicTest, MapItemsGiveAudioIoAndProgramsInItemOrder)
{
    auto device = NamedDevice::create();
    auto map = MapImage::create();
    auto audio = typedStream(2, 2);
    auto io = typedStream(3, 3);
    auto program = NamedProgramDevice::create({});
    const QList<QSharedPointer<MapImageItem>> items{MapImageItem::create(1), MapImageItem::create(2),
                                                    MapImageItem::create(3), MapImageItem::create(4),
                                                    MapImageItem::create(5)};
    items[0]->setStream(typedStream(1, 1));
    items[1]->setStream(audio);
    items[2]->setStream(io);
    items[3]->setDevice(device);
    items[4]->setProgram(program);
    for (const auto &item : items)
        map->addItem(item);
    auto atoms = MediaItemAtomicList::create();
    // Five items give three atoms: the video stream and the device are passed over, while audio,
    // io and the program are taken in item order.
    atoms->addMapImageItems(map->getItems());
    ASSERT_EQ(atoms->size(), 3);
    EXPECT_EQ(atoms->at(0)->stream, audio);
    EXPECT_EQ(atoms->at(1)->stream, io);
    EXPECT_EQ(atoms->at(2)->program, program);
    // A null list adds nothing. This differs from a null stream passed to addStream, which adds an
    // atom without a target.
    atoms->addStreams({});
    atoms->addPrograms({});
    EXPECT_EQ(atoms->size(), 3);
}

TEST(MediaItemAtomicTest, SameStreamsComparesDistinctIds)
{
    auto s4 = typedStream(4, 1);
    auto a = MediaItemAtomicList::create();
    a->addStream(s4);
    a->addStream(s4);
    a->addMapImage(MapImage::create());
    auto b = MediaItemAtomicList::create();
    b->addStream(typedStream(4, 2));
    // Both sides reduce to the id set {4}. The repeated stream, the map, the different stream
    // object and its different type do not count.
    EXPECT_TRUE(a->hasSameStreams(b));
    EXPECT_FALSE(a->hasSameStreams({}));
    auto maps1 = MediaItemAtomicList::create();
    maps1->addMapImage(MapImage::create());
    auto maps2 = MediaItemAtomicList::create();
    maps2->addMapImage(MapImage::create());
    // Neither list has a stream, and two empty id sets are equal even though the maps differ.
    EXPECT_TRUE(maps1->hasSameStreams(maps2));
    b->addStream(typedStream(5, 1));
    EXPECT_FALSE(a->hasSameStreams(b));
}

// Ownership across the whole graph: clearAll on the lists releases everything.

class OwnershipTest : public ModelTest::FactoryTest
{
};

// Builds a graph in which devices, streams, programs, mosaics, maps and items refer to each other,
// drops the local pointers, then checks that clearing the lists frees each watched object.
TEST_F(OwnershipTest, ClearAllReleasesTheWholeGraph)
{
    QList<QWeakPointer<QObject>> watched;
    auto devices = NamedDeviceList::create();
    auto mosaics = MosaicMediaList::create();
    auto maps = MapImageList::create();
    QSharedPointer<MediaItemAtomicList> atoms;
    {
        auto camera = NamedDevice::create();
        camera->setCategory(2);
        camera->setDevice(ModelTest::factoryCamera());
        // getChannels hands over a list that the caller must delete, hence the unique_ptr.
        std::unique_ptr<TkDevice::DeviceChannelList> channels(camera->getChannels());
        ASSERT_TRUE(channels);
        uint32_t id = 1;
        for (const TkDevice::DeviceChannel &channel : *channels) {
            auto stream = NamedStreamDevice::create(camera);
            stream->setId(id++);
            stream->getDeviceContext()->setChannelId(channel.id());
            stream->setTypeFromString(channel.type());
            camera->addStream(stream);
            watched.append(weakOf(stream));
        }
        auto p1 = NamedProgramDevice::create(camera);
        auto p2 = NamedProgramDevice::create(camera);
        camera->addProgram(p1);
        camera->addProgram(p2);
        devices->append(camera);

        auto mosaic = MosaicMedia::create();
        mosaic->setStreams(camera->getStreams());
        auto map = MapImage::create();
        auto second = MapImage::create();
        // The stream cells are numbered from 1, so rank 100 puts the map behind them.
        mosaic->addMapImage(100, map);
        mosaics->append(mosaic);

        QList<QSharedPointer<MapImageItem>> items;
        for (int i = 0; i < 5; ++i)
            items.append(MapImageItem::create(i));
        items[0]->setStream(camera->getStreams()->at(2));
        items[1]->setDevice(camera);
        // This closes a ring: the mosaic has a cell with the map, and the map has an item that
        // points to the mosaic.
        items[2]->setMosaic(mosaic);
        items[3]->setProgram(p1);
        items[4]->setMapImage(second);
        for (const auto &item : items)
            map->addItem(item);
        maps->append(map);
        maps->append(second);
        atoms = MediaItemAtomicList::create();
        atoms->addMapImageItems(map->getItems());
        atoms->addStreams(camera->getStreams());
        atoms->addMapImage(map);

        for (const QWeakPointer<QObject> &w :
             {weakOf(camera), weakOf(p1), weakOf(p2), weakOf(mosaic), weakOf(map), weakOf(second)})
            watched.append(w);
    }
    // Twelve are six streams, the camera, two programs, the mosaic and two maps. Without this
    // check, a camera that gave fewer streams would leave the loop below with less to prove.
    ASSERT_EQ(watched.size(), 12);
    devices->clearAll();
    mosaics->clearAll();
    maps->clearAll();
    // The atoms refer to streams, a program and a map, so this list has to go as well before the
    // check.
    atoms.reset();
    for (int i = 0; i < watched.size(); ++i)
        EXPECT_TRUE(watched[i].toStrongRef().isNull()) << i;
}

TEST_F(OwnershipTest, WithoutClearAllDevicesStayAlive)
{
    QWeakPointer<NamedDevice> weakDevice;
    QWeakPointer<NamedStreamDevice> weakStream;
    {
        auto devices = NamedDeviceList::create();
        auto camera = NamedDevice::create();
        auto stream = NamedStreamDevice::create(camera);
        camera->addStream(stream);
        camera->addProgram(NamedProgramDevice::create(camera));
        devices->append(camera);
        weakDevice = camera;
        weakStream = stream;
    }
    // The block has ended and no outside pointer is left. The device holds its stream and program,
    // and these hold the device, which keeps all of them alive.
    auto device = weakDevice.toStrongRef();
    ASSERT_TRUE(device);
    EXPECT_TRUE(weakStream.toStrongRef());
    // Breaks the cycle for the sanitizer pass.
    device->clearStreams();
    // Both child lists must be emptied, because a single program left would still hold the device.
    // After that the local pointer is the last reference.
    device->clearPrograms();
    device.reset();
    EXPECT_TRUE(weakDevice.toStrongRef().isNull());
}
