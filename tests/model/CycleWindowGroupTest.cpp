// Cycles of streams and mosaics, and window groups with their windows.
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedStreamDevice.h"
#include "model/WindowGroup.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Carries nothing but an id, which is what the tests below look up and remove by.
QSharedPointer<NamedStreamDevice> cycleTestStream(uint32_t id)
{
    auto stream = NamedStreamDevice::create({});
    stream->setId(id);
    return stream;
}

QSharedPointer<MosaicMedia> cycleTestMosaic(uint32_t id)
{
    auto mosaic = MosaicMedia::create();
    mosaic->setId(id);
    return mosaic;
}

// Ranks in list order, not sorted, so a comparison checks the order of the entries as well as
// their ranks.
std::vector<int> cycleRanks(const CycleStreamDevice &cycle)
{
    std::vector<int> ranks;
    for (const CycleStreamDeviceItem &item : cycle.getItems())
        ranks.push_back(item.getRank());
    return ranks;
}

// A cycle whose entries show streams 101, 102, 103 at ranks 1, 2, 3.
QSharedPointer<CycleStreamDevice> rankedCycle()
{
    auto cycle = CycleStreamDevice::create();
    for (int16_t rank = 1; rank <= 3; ++rank)
        cycle->addItem(CycleStreamDeviceItem(rank, cycleTestStream(100 + rank)));
    return cycle;
}

// After the target come screen, x, y, width, height, id and rank. Without a stream the window has
// no target, which is enough for tests that look only at ranks and identity.
QSharedPointer<WindowGroupItem> streamWindow(int16_t rank, const QSharedPointer<NamedStreamDevice> &stream = {})
{
    return QSharedPointer<WindowGroupItem>(new WindowGroupItem(stream, 0, 0, 0, 640, 480, 0, rank));
}

std::vector<int> windowRanks(const WindowGroup &group)
{
    std::vector<int> ranks;
    for (const QSharedPointer<WindowGroupItem> &item : group.getItems())
        ranks.push_back(item->getRank());
    return ranks;
}
} // namespace

// Cycles.

TEST(CycleStreamDeviceTest, DelayDefaultsToTenAndZeroMeansTheDefault)
{
    auto cycle = CycleStreamDevice::create();
    EXPECT_EQ(cycle->getId(), 0u);
    EXPECT_TRUE(cycle->getName().isEmpty());
    EXPECT_EQ(cycle->getDelay(), 10);
    EXPECT_TRUE(cycle->getItems().isEmpty());
    const struct {
        int given;
        int stored;
    } cases[] = {{25, 25}, {0, 10}, {-5, -5}, {1, 1}};
    // The cases run in turn on one cycle, so the 0 after 25 shows that zero brings back 10 and
    // doesn't keep the previous delay. Negative values are stored as given.
    for (const auto &c : cases) {
        cycle->setDelay(c.given);
        EXPECT_EQ(cycle->getDelay(), c.stored) << c.given;
    }
}

TEST(CycleStreamDeviceTest, AddItemSortsByRankAndSetItemsKeepsTheGivenOrder)
{
    auto cycle = CycleStreamDevice::create();
    // Added out of order on purpose: the list has to end up sorted whichever entry comes first.
    for (int16_t rank : {2, 1, 3})
        cycle->addItem(CycleStreamDeviceItem(rank, cycleTestStream(rank)));
    EXPECT_EQ(cycleRanks(*cycle), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(cycle->getItems().at(0).getStream()->getId(), 1u);

    // Replaces the earlier entries, and the ranks 3, 2, 1 stay as given. Code that needs rank
    // order can't rely on the list after this call.
    cycle->setItems({CycleStreamDeviceItem(3, cycleTestStream(3)), CycleStreamDeviceItem(2, cycleTestMosaic(2)),
                     CycleStreamDeviceItem(1, cycleTestStream(1))});
    EXPECT_EQ(cycleRanks(*cycle), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(cycle->getItems().at(1).getItemType(), CycleStreamDeviceItem::ItemTypeMosaic);
}

TEST(CycleStreamDeviceTest, SetItemsWithItsOwnListKeepsTheEntries)
{
    auto cycle = rankedCycle();
    // getItems() refers to the cycle's own list, so the argument is the very list being replaced.
    // Clearing it before taking the new entries would leave the cycle empty.
    cycle->setItems(cycle->getItems());
    EXPECT_EQ(cycleRanks(*cycle), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(cycle->getItems().at(2).getStream()->getId(), 103u);
}

TEST(CycleStreamDeviceTest, ItemTypePrefersTheStream)
{
    // An entry built without a target has type 0, which callers can test before asking for a
    // stream or a mosaic.
    EXPECT_EQ(CycleStreamDeviceItem().getItemType(), 0);
    EXPECT_EQ(CycleStreamDeviceItem().getRank(), 0);
    EXPECT_EQ(CycleStreamDeviceItem(1, cycleTestStream(1)).getItemType(), CycleStreamDeviceItem::ItemTypeStream);
    EXPECT_EQ(CycleStreamDeviceItem(1, cycleTestMosaic(1)).getItemType(), CycleStreamDeviceItem::ItemTypeMosaic);
}

TEST(CycleStreamDeviceTest, GetItemByRankFindsTheRankElseTheFirstEntry)
{
    auto cycle = rankedCycle();
    // Ranks 7, 0 and -1 match no entry and fall back to the first one, stream 101.
    const struct {
        short asked;
        uint32_t streamShown;
    } cases[] = {{2, 102}, {3, 103}, {7, 101}, {0, 101}, {-1, 101}};
    for (const auto &c : cases) {
        const CycleStreamDeviceItem &item = cycle->getItemByRank(c.asked);
        ASSERT_TRUE(item.getStream()) << c.asked;
        EXPECT_EQ(item.getStream()->getId(), c.streamShown) << c.asked;
    }
    // The entry itself, not a copy.
    EXPECT_EQ(&cycle->getItemByRank(2), &cycle->getItems().at(1));

    EXPECT_EQ(cycle->removeStream(102), 1);
    // Removal leaves a gap at rank 2, so asking for it now falls back to rank 1 and doesn't move
    // on to rank 3.
    EXPECT_EQ(cycle->getItemByRank(2).getRank(), 1);
}

// Players step by place: ranks with gaps, or entries set out of rank order,
// still give every entry in turn (by rank the entry of rank 5 was never shown).
TEST(CycleStreamDeviceTest, GetItemAtPositionStepsThroughRanksWithGaps)
{
    auto gaps = CycleStreamDevice::create();
    for (int16_t rank : {5, 1, 2})
        gaps->addItem(CycleStreamDeviceItem(rank, cycleTestStream(100 + rank)));
    auto unordered = CycleStreamDevice::create();
    // Sorted by rank this list reads 1, 2, 2, 5. The two entries of rank 2 keep their list order,
    // so position 2 is the stream and position 3 the mosaic.
    unordered->setItems({CycleStreamDeviceItem(5, cycleTestStream(105)), CycleStreamDeviceItem(2, cycleTestStream(102)),
                         CycleStreamDeviceItem(1, cycleTestStream(101)), CycleStreamDeviceItem(2, cycleTestMosaic(7))});
    // Positions count from 1 in rank order. In the first cycle, with ranks 1, 2 and 5, position 3
    // shows rank 5. A position past the end, 0 or a negative one gives the lowest rank, so
    // stepping beyond the last entry starts again.
    const struct {
        QSharedPointer<CycleStreamDevice> cycle;
        int position;
        int rankShown;
        int typeShown;
    } cases[] = {{gaps, 1, 1, 1},      {gaps, 2, 2, 1},      {gaps, 3, 5, 1},      {gaps, 4, 1, 1},
                 {gaps, 0, 1, 1},      {gaps, -2, 1, 1},     {unordered, 1, 1, 1}, {unordered, 2, 2, 1},
                 {unordered, 3, 2, 2}, {unordered, 4, 5, 1}, {unordered, 5, 1, 1}};
    for (const auto &c : cases) {
        const CycleStreamDeviceItem &item = c.cycle->getItemAtPosition(c.position);
        EXPECT_EQ(item.getRank(), c.rankShown) << c.position;
        EXPECT_EQ(item.getItemType(), c.typeShown) << c.position;
    }
    // The entry itself, in the cycle's own list.
    EXPECT_EQ(&gaps->getItemAtPosition(3), &gaps->getItems().at(2));

    TvTest::LogCapture log;
    // The temporary cycle lives until the end of the statement. The returned reference belongs to
    // that cycle, so it must not be kept any longer than this.
    EXPECT_EQ(CycleStreamDevice::create()->getItemAtPosition(1).getItemType(), 0);
    EXPECT_TRUE(log.contains("has no entry"));
}

TEST(CycleStreamDeviceTest, GetItemByRankOnAnEmptyCycleGivesTheCyclesOwnEntryWithoutTarget)
{
    TvTest::LogCapture log;
    // Both cycles stay alive through the test, so the references remain valid and their addresses
    // can be compared.
    auto first = CycleStreamDevice::create();
    auto second = CycleStreamDevice::create();
    const CycleStreamDeviceItem &none = first->getItemByRank(1);
    EXPECT_FALSE(none.getStream());
    EXPECT_FALSE(none.getMosaic());
    EXPECT_EQ(none.getItemType(), 0);
    // Held by each cycle, not shared through the process.
    EXPECT_NE(&none, &second->getItemByRank(1));
    EXPECT_TRUE(log.contains("has no entry"));

    // A cycle emptied after use behaves the same.
    auto used = rankedCycle();
    used->clearItems();
    EXPECT_EQ(used->getItemByRank(1).getItemType(), 0);
}

TEST(CycleStreamDeviceTest, RemoveStreamOrMosaicCountsAndKeepsTheOtherRanks)
{
    // The id 9 is used by a stream and by a mosaic, and 4 likewise, so a removal that compared ids
    // without the kind of target would take too many entries.
    auto mosaic = cycleTestMosaic(9);
    auto stream = cycleTestStream(9);
    auto cycle = CycleStreamDevice::create();
    cycle->addItem(CycleStreamDeviceItem(1, stream));
    cycle->addItem(CycleStreamDeviceItem(2, mosaic));
    cycle->addItem(CycleStreamDeviceItem(3, cycleTestStream(4)));
    cycle->addItem(CycleStreamDeviceItem(4, mosaic));
    cycle->addItem(CycleStreamDeviceItem(5, cycleTestMosaic(4)));

    // Mosaic 9 is shown at ranks 2 and 4 and both entries go, hence the count of 2. The others
    // keep ranks 1, 3 and 5 and are not renumbered.
    EXPECT_EQ(cycle->removeMosaic(9), 2);
    EXPECT_EQ(cycleRanks(*cycle), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(cycle->removeMosaic(9), 0);
    // A stream of the same id as a removed mosaic stays until asked for.
    EXPECT_EQ(cycle->removeStream(9), 1);
    EXPECT_EQ(cycleRanks(*cycle), (std::vector<int>{3, 5}));
}

TEST(CycleStreamDeviceTest, CopiesCarryDelayAndShareTheTargets)
{
    auto source = rankedCycle();
    source->setId(4);
    source->setName(QStringLiteral("Hall"));
    source->setDelay(33);

    auto target = CycleStreamDevice::create();
    target->copyFrom(source);
    EXPECT_EQ(target->getId(), 4u);
    EXPECT_EQ(target->getName(), QStringLiteral("Hall"));
    EXPECT_EQ(target->getDelay(), 33);
    ASSERT_EQ(target->getItems().size(), 3);
    // The copied entry points to the same stream object, so a change to that stream is seen
    // through both cycles.
    EXPECT_EQ(target->getItems().at(0).getStream(), source->getItems().at(0).getStream());

    // A null source changes nothing, and neither does copying a cycle onto itself, which would
    // lose the entries if the target were cleared first.
    target->copyFrom({});
    EXPECT_EQ(target->getDelay(), 33);
    target->copyFrom(target);
    EXPECT_EQ(target->getItems().size(), 3);

    auto clone = source->clone();
    EXPECT_NE(clone.data(), source.data());
    EXPECT_EQ(clone->getDelay(), 33);
    // Clearing the clone leaves the source alone: the targets are shared, but the lists of entries
    // are separate.
    clone->clearItems();
    EXPECT_EQ(source->getItems().size(), 3);
}

TEST(CycleStreamDeviceListTest, CloneSharesTargetsAndClearAllEmptiesCyclesHeldElsewhere)
{
    auto list = CycleStreamDeviceList::create();
    auto cycle = rankedCycle();
    cycle->setDelay(12);
    list->append(cycle);

    auto copy = list->clone();
    // Needed before at(0), which must not be called on an empty list.
    ASSERT_EQ(copy->size(), 1);
    EXPECT_NE(copy->at(0).data(), cycle.data());
    EXPECT_EQ(copy->at(0)->getDelay(), 12);
    EXPECT_EQ(copy->at(0)->getItems().at(1).getStream(), cycle->getItems().at(1).getStream());

    // clearAll() empties the cycles themselves as well as the list, so anyone still holding one of
    // them sees no entries. The clone has its own cycles and keeps all 3 entries.
    list->clearAll();
    EXPECT_TRUE(list->isEmpty());
    EXPECT_TRUE(cycle->getItems().isEmpty());
    EXPECT_EQ(copy->at(0)->getItems().size(), 3);
}

// Window groups.

TEST(WindowGroupTest, AddItemKeepsRankOrderWithSignedRanks)
{
    // An unsigned comparison would put -1 after 0. The difference between 32767 and -32768 is
    // 65535, which doesn't fit in 16 bits, so ordering by a narrowed subtraction would fail as
    // well.
    const struct {
        std::vector<int16_t> added;
        std::vector<int> expected;
    } cases[] = {
        {{3, 1, 2}, {1, 2, 3}},
        {{0, -1}, {-1, 0}},
        {{32767, -32768, 0}, {-32768, 0, 32767}},
        {{2, 2}, {2, 2}},
    };
    for (const auto &c : cases) {
        auto group = WindowGroup::create();
        std::vector<QSharedPointer<WindowGroupItem>> windows;
        for (int16_t rank : c.added) {
            windows.push_back(streamWindow(rank));
            group->addItem(windows.back());
        }
        EXPECT_EQ(windowRanks(*group), c.expected);
        // Every window added is kept, equal ranks included.
        for (const auto &window : windows)
            EXPECT_TRUE(group->getItems().contains(window));
    }
}

TEST(WindowGroupTest, SetItemsRenumbersTheCallersWindowsInTheGivenOrder)
{
    auto group = WindowGroup::create();
    // The ranks 7, 7, 2 are ignored and overwritten with 1, 2, 3 by place. The group keeps the
    // caller's window objects, so the new ranks show through the caller's pointers too, although
    // the list itself is const.
    const WindowGroupItemList given = {streamWindow(7, cycleTestStream(1)), streamWindow(7, cycleTestStream(2)),
                                       streamWindow(2, cycleTestStream(3))};
    group->setItems(given);
    EXPECT_EQ(windowRanks(*group), (std::vector<int>{1, 2, 3}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(group->getItems().at(i), given.at(i));
        EXPECT_EQ(given.at(i)->getRank(), i + 1);
    }
}

TEST(WindowGroupTest, SetItemsWithItsOwnListKeepsTheWindows)
{
    auto group = WindowGroup::create();
    group->addItem(streamWindow(5));
    group->addItem(streamWindow(9));
    // The argument is the group's own list, so it must survive its own replacement. The ranks 5
    // and 9 become 1 and 2, because setItems() renumbers here as well.
    group->setItems(group->getItems());
    EXPECT_EQ(windowRanks(*group), (std::vector<int>{1, 2}));
}

TEST(WindowGroupTest, AssignmentOrCopyFromItselfKeepsTheWindows)
{
    auto group = WindowGroup::create();
    group->setName(QStringLiteral("Wall"));
    group->addItem(streamWindow(1));
    group->addItem(streamWindow(2));
    // Kept to show that copying a group onto itself leaves the same window objects in place and
    // doesn't swap them for new ones.
    const QSharedPointer<WindowGroupItem> first = group->getItems().at(0);

    group->copyFrom(group);
    EXPECT_EQ(group->getItems().size(), 2);
    // The reference names the same object, so the assignment below is a true self-assignment
    // without being spelled as one, which some compilers warn about.
    WindowGroup &self = *group;
    *group = self;
    EXPECT_EQ(group->getItems().size(), 2);
    EXPECT_EQ(group->getItems().at(0), first);
    EXPECT_EQ(group->getName(), QStringLiteral("Wall"));
}

TEST(WindowGroupTest, CopiesOwnNewWindowsThatShareTheTargets)
{
    auto stream = cycleTestStream(3);
    auto source = WindowGroup::create();
    source->setId(6);
    source->setName(QStringLiteral("Screens"));
    // The distinct numbers make a mix-up visible: screen 2, position (10, 20), size 300x200, id 44
    // and rank 1.
    source->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(stream, 2, 10, 20, 300, 200, 44, 1)));
    source->addItem(streamWindow(2));
    // Reordered by hand: copies keep the source order rather than sorting again.
    source->getItems().swapItemsAt(0, 1);

    auto copy = WindowGroup::create();
    copy->copyFrom(source);
    EXPECT_EQ(copy->getId(), 6u);
    EXPECT_EQ(copy->getName(), QStringLiteral("Screens"));
    EXPECT_EQ(windowRanks(*copy), (std::vector<int>{2, 1}));
    // After the swap the window of rank 1 sits at index 1, in the source and in the copy.
    const QSharedPointer<WindowGroupItem> moved = copy->getItems().at(1);
    const QSharedPointer<WindowGroupItem> original = source->getItems().at(1);
    // The checks below change the copied window and expect the original to stay as it was, which
    // makes sense only if the two are different objects.
    ASSERT_NE(moved, original);
    EXPECT_EQ(moved->getId(), 44);
    EXPECT_EQ(moved->getScreen(), 2);
    EXPECT_EQ(moved->getSize(), QSize(300, 200));

    // Negative coordinates are kept as they are.
    moved->setPosition(QPoint(-1280, 5));
    moved->setSize(QSize(800, 600));
    EXPECT_EQ(original->getPosition(), QPoint(10, 20));
    EXPECT_EQ(original->getWidth(), 300);
    EXPECT_EQ(moved->getPosX(), -1280);
    EXPECT_EQ(moved->getHeight(), 600);
    // The window is new, but its target is the same stream object as in the source.
    EXPECT_EQ(moved->getStream().data(), original->getStream().data());
    EXPECT_EQ(moved->getStream(), stream);

    auto clone = source->clone();
    EXPECT_NE(clone->getItems().at(0), source->getItems().at(0));
    // Copying from null leaves the two windows in place.
    copy->copyFrom({});
    EXPECT_EQ(copy->getItems().size(), 2);
}

TEST(WindowGroupTest, RemovalByTargetTouchesOnlyThatKind)
{
    // Every kind of target with the same id 5, and a cycle that contains mosaic 5.
    auto mosaic = cycleTestMosaic(5);
    auto cycleWithMosaic = CycleStreamDevice::create();
    cycleWithMosaic->setId(8);
    cycleWithMosaic->addItem(CycleStreamDeviceItem(1, mosaic));
    auto cycle = CycleStreamDevice::create();
    cycle->setId(5);
    auto map = MapImage::create();
    map->setId(5);

    using Remove = int (WindowGroup::*)(int);
    const struct {
        Remove remove;
        int removedType;
    } cases[] = {
        {&WindowGroup::removeItemsWithStream, WindowGroupItem::ItemTypeStream},
        {&WindowGroup::removeItemsWithMosaic, WindowGroupItem::ItemTypeMosaic},
        {&WindowGroup::removeItemsWithCycle, WindowGroupItem::ItemTypeCycle},
        {&WindowGroup::removeItemsWithMapImage, WindowGroupItem::ItemTypeMapImage},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.removedType);
        auto group = WindowGroup::create();
        group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(cycleTestStream(5), 0, 0, 0, 0, 0, 0, 1)));
        group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(mosaic, 0, 0, 0, 0, 0, 0, 2)));
        group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(cycle, 0, 0, 0, 0, 0, 0, 3)));
        group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(map, 0, 0, 0, 0, 0, 0, 4)));
        group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(cycleWithMosaic, 0, 0, 0, 0, 0, 0, 5)));
        group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(mosaic, 0, 0, 0, 0, 0, 0, 6)));
        // The mosaic is the direct target of windows 2 and 6. Window 5 shows it only through a
        // cycle, so it isn't counted and has to stay.
        const int expected = c.removedType == WindowGroupItem::ItemTypeMosaic ? 2 : 1;
        // The member pointer is applied to the raw pointer, since QSharedPointer has no ->*
        // operator.
        EXPECT_EQ((group.data()->*c.remove)(5), expected);
        EXPECT_EQ((group.data()->*c.remove)(5), 0);
        EXPECT_EQ(group->getItems().size(), 6 - expected);
        for (const auto &window : group->getItems()) {
            const bool cycleWindow = window->getCycle() == cycleWithMosaic;
            // When cycles are removed, the window with cycle 8 stays although its type matches,
            // because the id asked for is 5. In the other three cases no window of the removed
            // type may be left.
            EXPECT_TRUE(window->getItemType() != c.removedType || cycleWindow);
        }
        // The order of the others is kept.
        std::vector<int> ranks = windowRanks(*group);
        // The windows were added with ranks 1 to 6, so the ranks that remain must still be rising.
        EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end()));
    }
}

TEST(WindowGroupTest, NullWindowIsNotAdded)
{
    TvTest::LogCapture log;
    auto group = WindowGroup::create();
    group->addItem(streamWindow(1));
    group->addItem({});
    // The null entry uses up no rank: the windows on either side of it become 1 and 2. The window
    // added earlier is gone, as setItems() replaces the whole list.
    group->setItems({streamWindow(1), {}, streamWindow(1)});
    EXPECT_EQ(windowRanks(*group), (std::vector<int>{1, 2}));
}

TEST(WindowGroupListTest, CloneCopiesWindowsAndClearAllEmptiesGroupsHeldElsewhere)
{
    auto held = WindowGroup::create();
    held->addItem(streamWindow(1));
    held->addItem(streamWindow(2));
    auto list = WindowGroupList::create();
    list->append(held);

    auto copy = list->clone();
    ASSERT_EQ(copy->size(), 1);
    // Cloning the list also creates new windows, not just new groups around the same ones.
    EXPECT_NE(copy->at(0)->getItems().at(0), held->getItems().at(0));

    // The group emptied here is the one still held outside the list, while the clone keeps its two
    // windows.
    list->clearAll();
    EXPECT_TRUE(list->isEmpty());
    EXPECT_TRUE(held->getItems().isEmpty());
    EXPECT_EQ(copy->at(0)->getItems().size(), 2);
}
