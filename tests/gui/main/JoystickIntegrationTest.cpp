// The joystick road with real threads: the fake joystick back end feeds the
// real device manager thread, which posts its events to the joystick manager
// the managers' holder made and registered. A recording target stands for
// the PTZ manager, a recording handler for the event filter.
#include "JoystickSupport.h"
#include "app/paths/ProgramObjects.h"
#include "gui/main/QJoystickManager.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "services/threads/DeviceManagerThread.h"
#include "services/threads/ServiceIntervals.h"
#include "support/FakeJoysticks.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <memory>

using namespace JoystickTest;

namespace JoystickIntegrationTestCases
{

bool waitFor(const std::function<bool()> &condition)
{
    return AcqTest::waitUntil(condition, 20000);
}

class JoystickRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        ASSERT_TRUE(QApplicationGUIManagers::init(main.window.get(), nullptr));
        manager = QApplicationGUIManagers::getJoystickManager();
        ASSERT_NE(manager, nullptr);
        ASSERT_EQ(getJoystickManagerReceiver(), manager);
        manager->setHandler(&handler);
        manager->setPTZTarget(&target);
        fake.attach(0, "Pad");
        ServiceIntervals::setDeviceRefreshMs(60000);
        ServiceIntervals::setDeviceLoopStartMs(10);
    }
    void TearDown() override
    {
        if (thread) {
            thread->exit(-1);
            thread->wait();
        }
        thread.reset();
        QApplicationGUIManagers::dispose();
        ServiceIntervals::setDeviceRefreshMs(ServiceIntervals::DefaultDeviceRefreshMs);
        ServiceIntervals::setDeviceLoopStartMs(ServiceIntervals::DefaultDeviceLoopStartMs);
    }
    void start()
    {
        thread = std::make_unique<DeviceManagerThread>();
        thread->start();
        ASSERT_TRUE(waitFor([&] { return thread->pollingStarted(); }));
    }

    MainWindowFixture main;
    TvTest::FakeJoysticks fake;
    RecordingTarget target;
    RecordingHandler handler;
    QJoystickManager *manager = nullptr;
    std::unique_ptr<DeviceManagerThread> thread;
};

} // namespace JoystickIntegrationTestCases
using namespace JoystickIntegrationTestCases;

TEST_F(JoystickRoad, AxesMoveAButtonIsDetectedOnceAndTheCentringStopsBehindAnotherWindow)
{
    ASSERT_TRUE(main.activate());
    start();
    fake.setAxis(0, 0, TkDevice::JoystickAxisMaximum);
    ASSERT_TRUE(waitFor([&] { return !target.moves.empty() && target.moves.back().x == 100; }));
    EXPECT_EQ(target.moves.back(), (Move{100, 0, 0}));
    fake.setAxis(0, 1, -TkDevice::JoystickAxisMaximum);
    ASSERT_TRUE(waitFor([&] { return target.moves.back() == Move{100, -100, 0}; }));

    // Buttons count from 1; the joystick reports a change, never a held button.
    fake.setButtons(0, 0x4);
    ASSERT_TRUE(waitFor([&] { return !handler.detections.empty(); }));
    EXPECT_EQ(handler.detections.front(), (Detection{3, 0, 0, 0, false, "0"}));

    // A window takes the activation during the move: the stick let go still stops it.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(main.window->isActiveWindow());
    const size_t before = target.moves.size();
    fake.setAxis(0, 0, 0);
    fake.setAxis(0, 1, 0);
    ASSERT_TRUE(waitFor([&] { return !target.moves.empty() && target.moves.back() == Move{0, 0, 0}; }));
    EXPECT_EQ(target.moves.size(), before + 1) << "the half-centred move stays ignored";
    EXPECT_EQ(handler.detections.size(), 1u) << "one button change, one detection";
}
