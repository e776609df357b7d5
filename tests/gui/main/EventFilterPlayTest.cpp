// What the event filter plays: device actions whose target exists, and the
// identifiers of play events into grids -1, 0 and 1. The streams are local
// files that do not exist, so each cell ends in its error state at once; the
// grids' items show what was played.
#include "ActionsSupport.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "devices/io/GenericJoystick.h"
#include "devices/model/Device.h"
#include "devices/model/DeviceContext.h"
#include "devices/server/ModelController.h"
#include "gui/main/QGUIEventFilter.h"
#include "gui/main/QJoystickManager.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/media/QMediaItemManager.h"
#include "model/DeviceAction.h"
#include "model/MediaItemAtomic.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "services/threads/DeviceManagerThread.h"
#include "services/threads/ServiceIntervals.h"
#include "support/FakeJoysticks.h"
#include "support/TkQtConversions.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"

#include <gtest/gtest.h>

using namespace ActionsTest;

namespace EventFilterPlayTestCases
{

QString fileOf(int device, int stream)
{
    return QStringLiteral("/nonexistent/talvenor-%1-%2.avi").arg(device).arg(stream);
}

class FilterPlays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedDevices = getNamedDeviceList();
        savedMosaics = getMosaicMediaList();
        auto devices = NamedDeviceList::create();
        for (int d = 0; d < 2; ++d) {
            // One generic device of two file streams; ids 10, 11 and 20, 21.
            const auto first = ModelController::createFileStream(fileOf(d, 0));
            const QSharedPointer<NamedDevice> device = first->getNamedDevice();
            device->setId(uint32_t(d + 1));
            first->setId(uint32_t(10 * (d + 1)));
            device->addStream(first);
            auto second = NamedStreamDevice::create(device);
            second->setId(uint32_t(10 * (d + 1) + 1));
            if (const auto context = second->getDeviceContext()) {
                context->setAccessProtocol(0);
                context->setRequestUri(tkStringFromUtf8(fileOf(d, 1)));
            }
            device->addStream(second);
            devices->append(device);
        }
        setNamedDeviceList(devices);
        auto mosaics = MosaicMediaList::create();
        mosaic = MosaicMedia::create();
        mosaic->setId(7);
        mosaic->getItems().append(MosaicMediaItem(0, devices->getStreamById(20)));
        mosaic->getItems().append(MosaicMediaItem(1, devices->getStreamById(21)));
        mosaics->append(mosaic);
        setMosaicMediaList(mosaics);
        manager = QApplicationGUIManagers::getMediaItemManager();
        ASSERT_NE(manager, nullptr);
        filter.setWindowMain(holders.window.get());
        QCoreApplication::instance()->installEventFilter(&filter);
    }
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
        if (const QSharedPointer<MosaicMediaList> mosaics = getMosaicMediaList())
            mosaics->clearAll();
        mosaic.reset();
        setNamedDeviceList(savedDevices);
        setMosaicMediaList(savedMosaics);
    }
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

    HoldersFixture holders;
    PreferencesRecorder stored;
    QGUIEventFilter filter;
    QMediaItemManager *manager = nullptr;
    QSharedPointer<MosaicMedia> mosaic;
    QSharedPointer<NamedDeviceList> savedDevices;
    QSharedPointer<MosaicMediaList> savedMosaics;
};

} // namespace EventFilterPlayTestCases
using namespace EventFilterPlayTestCases;

TEST_F(FilterPlays, DeviceActionsWithTheirTargetPlayInGridZeroAndStoreTheStartupItems)
{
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
        holders.window->setViewMode(ViewMode::MediaList);
        stored.take();
        auto action = DeviceAction::create();
        action->setActionType(c.type);
        action->setActionId(c.target);
        filter.executeDeviceAction(action);
        HoldersFixture::deliver();
        EXPECT_EQ(played(QMediaItemManager::MainGrid), c.grid0) << c.name;
        EXPECT_EQ(holders.window->getViewMode(), ViewMode::Video) << c.name;
        const auto changes = stored.take();
        ASSERT_EQ(changes.size(), 1) << c.name;
        EXPECT_EQ(changes[0].startupItems, c.stored) << c.name;
    }
}

TEST_F(FilterPlays, PlayEventsAsATable)
{
    struct Case {
        const char *name;
        int gridId;
        const char *items;
        int playedGrid;
        QString played;
        bool switchesToVideo;
    };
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
        manager->stopStreams(QMediaItemManager::MainGrid);
        manager->stopStreams(QMediaItemManager::SearchPlayerGrid);
        HoldersFixture::deliver();
        holders.window->setViewMode(ViewMode::MediaList);
        auto *event = new QStreamPlayEvent(QMediaItemsIdentifier::fromString(QString::fromLatin1(c.items)));
        event->gridId = c.gridId;
        QCoreApplication::postEvent(QCoreApplication::instance(), event);
        HoldersFixture::deliver();
        EXPECT_EQ(played(c.playedGrid), c.played) << c.name;
        EXPECT_EQ(holders.window->getViewMode(), c.switchesToVideo ? ViewMode::Video : ViewMode::MediaList) << c.name;
    }
}

// The joystick road to a device action: the fake back end feeds the real
// device manager thread, which posts to the holders' joystick manager; the
// filter finds the action bound to button 3 of that joystick and plays it.
TEST_F(FilterPlays, AJoystickButtonRunsTheActionBoundToItOnThatJoystickOnly)
{
    std::string why;
    ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    QSharedPointer<NamedDeviceList> devices = getNamedDeviceList();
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
    ModelController::instance()->setDevices(devices);
    const QSharedPointer<DeviceActionList> savedActions = getDeviceActionList();
    auto actions = DeviceActionList::create();
    const auto bind = [&](int device, int type, int target) {
        auto action = DeviceAction::create();
        action->setDeviceId(device);
        action->setEventId(QStringLiteral("3"));
        action->setActionType(type);
        action->setActionId(target);
        actions->append(action);
    };
    bind(6, 4, 21); // the other joystick's button 3
    bind(5, 4, 10);
    setDeviceActionList(actions);

    QJoystickManager *joysticks = QApplicationGUIManagers::getJoystickManager();
    ASSERT_NE(joysticks, nullptr);
    joysticks->setHandler(&filter);
    TvTest::FakeJoysticks fake;
    fake.attach(0, "Pad");
    ServiceIntervals::setDeviceRefreshMs(60000);
    ServiceIntervals::setDeviceLoopStartMs(10);
    ASSERT_TRUE(holders.activate());
    DeviceManagerThread thread;
    thread.start();
    ASSERT_TRUE(AcqTest::waitUntil([&] { return thread.pollingStarted(); }, 20000));

    stored.take();
    PostedEventRecorder posted;
    // The joystick reports the change of button 3 (buttons count from 1).
    fake.setButtons(0, 0x4);
    EXPECT_TRUE(AcqTest::waitUntil(
        [&] {
            HoldersFixture::deliver();
            return posted.count(QUserEvent::DeviceAction) > 0;
        },
        20000));
    ASSERT_EQ(posted.count(QUserEvent::DeviceAction), 1);
    EXPECT_TRUE(posted.of(QUserEvent::DeviceAction)[0].hasAction);
    EXPECT_TRUE(AcqTest::waitUntil(
        [&] {
            HoldersFixture::deliver();
            return played(QMediaItemManager::MainGrid) == QStringLiteral("10");
        },
        20000));
    const auto changes = stored.take();
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.constLast().startupItems, QStringLiteral("S10;"));

    thread.exit(-1);
    thread.wait();
    ServiceIntervals::setDeviceRefreshMs(ServiceIntervals::DefaultDeviceRefreshMs);
    ServiceIntervals::setDeviceLoopStartMs(ServiceIntervals::DefaultDeviceLoopStartMs);
    joysticks->setHandler(nullptr);
    setDeviceActionList(savedActions);
    ModelController::instance()->setDevices(savedModel);
}
