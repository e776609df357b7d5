// Cycles in the main grid through the real play path: stepping by the timer
// and the shortcuts, places in rank order (ranks with gaps show every entry),
// mosaic entries, the views in which a cycle waits, what stops it, and the
// errors of empty cycles and entries without target.

#include "StateTestSupport.h"

#include "app/texts/TsHelper.h"
#include "gui/stream/QMediaGridView.h"
#include "model/CycleStreamDevice.h"
#include "model/MosaicMedia.h"

#include <limits>
#include <utility>

using StateTest::deadStream;
using StateTest::ManagerFixture;
using StateTest::waitFor;

namespace
{

// Milliseconds per second of delay in the tests that let the timer run.
constexpr int ShortUnitMs = 40;

class ManagerCycles : public ManagerFixture
{
protected:
    // A cycle showing one stream per rank; stream ids are 100 + rank.
    static QSharedPointer<CycleStreamDevice> streamCycle(std::initializer_list<int16_t> ranks, int delay = 5)
    {
        auto cycle = CycleStreamDevice::create();
        cycle->setId(3);
        cycle->setDelay(delay);
        for (int16_t rank : ranks)
            cycle->addItem(CycleStreamDeviceItem(rank, deadStream(100 + uint32_t(rank))));
        return cycle;
    }
    // The stream grid 0 shows (0 for none or several).
    uint32_t shown() const
    {
        const QList<uint32_t> ids = playedStreams();
        return ids.size() == 1 ? ids.at(0) : 0u;
    }
    // The next step of the timer, waited for.
    bool waitForStep(uint32_t expected)
    {
        return waitFor([&] { return shown() == expected; }, 5000);
    }
    const QTimer &timer() const { return manager->getCycleTimer(); }
};

} // namespace

TEST_F(ManagerCycles, RanksOneTwoThreeShowInTurnOneDelayApart)
{
    manager->setCycleDelayUnitMs(ShortUnitMs);
    manager->startCycle(streamCycle({1, 2, 3}));
    EXPECT_TRUE(manager->isCycleRunning());
    EXPECT_EQ(shown(), 101u);
    EXPECT_TRUE(timer().isActive());
    EXPECT_TRUE(timer().isSingleShot());
    EXPECT_EQ(timer().interval(), 5 * ShortUnitMs);
    for (uint32_t expected : {102u, 103u, 101u}) {
        EXPECT_TRUE(waitForStep(expected)) << expected;
        EXPECT_TRUE(timer().isActive());
    }
    EXPECT_TRUE(presenter.criticals.isEmpty());
}

// The place, not the rank, steps: by rank the entry of rank 5 was never shown.
TEST_F(ManagerCycles, RanksWithGapsShowEveryEntryInTurn)
{
    manager->startCycle(streamCycle({5, 1, 2}));
    EXPECT_EQ(shown(), 101u);
    EXPECT_EQ(manager->getCycleRank(), 1);
    const struct {
        uint32_t stream;
        int place;
    } steps[] = {{102, 2}, {105, 3}, {101, 1}, {102, 2}};
    for (const auto &step : steps) {
        manager->playNextCycleItem();
        EXPECT_EQ(shown(), step.stream);
        EXPECT_EQ(manager->getCycleRank(), step.place);
    }
    // The same order backwards.
    for (uint32_t expected : {101u, 105u, 102u}) {
        manager->playPreviousCycleItem();
        EXPECT_EQ(shown(), expected);
    }
}

TEST_F(ManagerCycles, PreviousFromTheFirstShowsTheLastAndTheNextStepComesAFullDelayLater)
{
    // Long enough that a slow play of the first entry (the sanitizer pass)
    // never sees the timer step before the shortcut.
    constexpr int UnitMs = 400;
    manager->setCycleDelayUnitMs(UnitMs);
    manager->startCycle(streamCycle({1, 2, 3}));
    EXPECT_EQ(shown(), 101u);
    manager->playPreviousCycleItem();
    EXPECT_EQ(shown(), 103u);
    EXPECT_EQ(manager->getCycleRank(), 3);
    // Re-armed for a whole delay.
    EXPECT_TRUE(timer().isActive());
    EXPECT_GT(timer().remainingTime(), 5 * UnitMs / 2);
    EXPECT_TRUE(waitForStep(101u));
}

TEST_F(ManagerCycles, AMosaicEntryUsesItsPatternAndTheNextStreamEntryTheDefaultLayout)
{
    auto mosaic = MosaicMedia::create();
    mosaic->setId(8);
    mosaic->setPatternId(5);
    mosaic->addStream(1, deadStream(201));
    mosaic->addStream(2, deadStream(202));
    auto cycle = CycleStreamDevice::create();
    cycle->addItem(CycleStreamDeviceItem(1, mosaic));
    cycle->addItem(CycleStreamDeviceItem(2, deadStream(203)));

    manager->startCycle(cycle);
    EXPECT_EQ(playedStreams(), (QList<uint32_t>{201, 202}));
    EXPECT_EQ(grid(0)->getPatternId(), 5);
    EXPECT_EQ(grid(0)->getMediaViewControllers().size(), 2);
    manager->playNextCycleItem();
    EXPECT_EQ(playedStreams(), QList<uint32_t>{203});
    EXPECT_EQ(grid(0)->getPatternId(), 0);
    EXPECT_EQ(grid(0)->getMediaViewControllers().size(), 1);
}

TEST_F(ManagerCycles, OutsideTheVideoViewTheTimerFiresAndNothingChanges)
{
    manager->setCycleDelayUnitMs(ShortUnitMs);
    manager->startCycle(streamCycle({1, 2, 3}, 2));
    window->setViewMode(ViewMode::MediaList);
    // Several timeouts pass without a step; the timer keeps being armed.
    int timeouts = 0;
    QObject counter;
    QObject::connect(&timer(), &QTimer::timeout, &counter, [&] { ++timeouts; });
    EXPECT_TRUE(waitFor([&] { return timeouts >= 3; }));
    EXPECT_TRUE(timer().isActive());
    EXPECT_EQ(shown(), 101u);
    EXPECT_EQ(manager->getCycleRank(), 1);
    // Nor can it be stopped from there.
    manager->stopCycle();
    EXPECT_TRUE(manager->isCycleRunning());
    EXPECT_TRUE(manager->getCycle());

    window->setViewMode(ViewMode::Video);
    EXPECT_TRUE(waitForStep(102u));
    EXPECT_EQ(manager->getCycleRank(), 2);
}

TEST_F(ManagerCycles, APlayFromTheMediaListStopsTheCycle)
{
    manager->startCycle(streamCycle({1, 2}));
    ASSERT_TRUE(manager->isCycleRunning());
    auto items = MediaItemAtomicList::create();
    items->addStream(deadStream(300));
    manager->playMediaItems(items, QPlayStreamsParams(true, false));
    EXPECT_FALSE(manager->isCycleRunning());
    EXPECT_FALSE(manager->getCycle());
    EXPECT_FALSE(timer().isActive());
    EXPECT_EQ(shown(), 300u);
}

TEST_F(ManagerCycles, StartingACycleReplacesTheRunningOneWithACopy)
{
    auto first = streamCycle({1, 2});
    manager->startCycle(first);
    const QSharedPointer<CycleStreamDevice> firstCopy = manager->getCycle();
    EXPECT_NE(firstCopy, first);
    manager->playNextCycleItem();
    EXPECT_EQ(manager->getCycleRank(), 2);

    auto second = streamCycle({1, 2, 3}, 7);
    second->setId(4);
    manager->startCycle(second);
    EXPECT_NE(manager->getCycle(), firstCopy);
    EXPECT_EQ(manager->getCycle()->getId(), 4u);
    EXPECT_EQ(manager->getCycleRank(), 1);
    EXPECT_EQ(timer().interval(), 7 * 1000);
    // Later changes of the configuration do not reach the running cycle.
    second->clearItems();
    manager->playNextCycleItem();
    EXPECT_EQ(shown(), 102u);
}

TEST_F(ManagerCycles, StartingACycleGoesLive)
{
    manager->setLiveMode(false);
    manager->startCycle(streamCycle({1}));
    EXPECT_TRUE(manager->isLiveMode());
}

TEST_F(ManagerCycles, ErrorsAreShownAndLeaveTheTimerStopped)
{
    const QString title = TsHelper::getErrorDialogTitle();
    // Empty: not running, the copy held until the next stop.
    manager->startCycle(CycleStreamDevice::create());
    ASSERT_EQ(presenter.criticals.size(), 1);
    EXPECT_EQ(presenter.criticals.at(0), title + QStringLiteral(": Cycle has no item."));
    EXPECT_EQ(presenter.parents.at(0), window.get());
    EXPECT_FALSE(manager->isCycleRunning());
    EXPECT_TRUE(manager->getCycle());
    EXPECT_FALSE(timer().isActive());
    manager->stopCycle();
    EXPECT_FALSE(manager->getCycle());

    // An entry without target.
    auto broken = CycleStreamDevice::create();
    broken->setItems({CycleStreamDeviceItem(), CycleStreamDeviceItem(2, deadStream(102))});
    manager->startCycle(broken);
    ASSERT_EQ(presenter.criticals.size(), 2);
    EXPECT_EQ(presenter.criticals.at(1), title + QStringLiteral(": Unknown type item in cycle."));
    EXPECT_FALSE(manager->isCycleRunning());

    // A failed step halts the running cycle on its last good entry; the next
    // shortcut tries the following one and arms the timer again.
    auto halting = CycleStreamDevice::create();
    halting->setItems({CycleStreamDeviceItem(1, deadStream(101)),
                       CycleStreamDeviceItem(2, QSharedPointer<MosaicMedia>()),
                       CycleStreamDeviceItem(3, deadStream(103))});
    manager->startCycle(halting);
    ASSERT_TRUE(manager->isCycleRunning());
    manager->playNextCycleItem();
    EXPECT_EQ(presenter.criticals.size(), 3);
    EXPECT_FALSE(timer().isActive());
    EXPECT_TRUE(manager->isCycleRunning());
    EXPECT_EQ(shown(), 101u);
    manager->playNextCycleItem();
    EXPECT_EQ(shown(), 103u);
    EXPECT_TRUE(timer().isActive());
}

// A delay the configuration keeps below 1 steps at the default delay.
TEST_F(ManagerCycles, ADelayOfZeroOrBelowStepsAtTheDefault)
{
    for (int delay : {0, -3}) {
        auto cycle = streamCycle({1, 2});
        cycle->setDelay(delay);
        manager->startCycle(cycle);
        EXPECT_EQ(timer().interval(), CycleStreamDevice::DefaultDelay * 1000) << delay;
    }
}

// A delay read from a file may be longer than the timer can wait: the
// longest wait it can, never an interval that wrapped round.
TEST_F(ManagerCycles, ADelayBeyondTheTimersRangeWaitsTheLongestItCan)
{
    const std::pair<int, int> cases[] = {{2147483, 2147483000},
                                         {2147484, std::numeric_limits<int>::max()},
                                         {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}};
    for (const auto &[delay, interval] : cases) {
        manager->startCycle(streamCycle({1, 2}, delay));
        EXPECT_TRUE(timer().isActive()) << delay;
        EXPECT_EQ(timer().interval(), interval) << delay;
        EXPECT_EQ(shown(), 101u) << delay;
    }
}

// The one cycle with its real timing: a 2 s delay.
TEST_F(ManagerCycles, ARealTwoSecondCycleStepsAfterTwoSeconds)
{
    manager->startCycle(streamCycle({1, 2}, 2));
    EXPECT_EQ(timer().interval(), 2000);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(waitFor([&] { return shown() == 102u; }, 6000));
    EXPECT_GE(clock.elapsed(), 1900);
}
