// The joystick's axes all the way to a camera: the fake joystick back end
// feeds the real device manager thread, which posts to the holders' joystick
// manager; its default PTZ target is the holders' PTZ manager, which moves the
// live stream playing in grid 0, a channel of the fake recording server. The
// server's request log is what reached the camera.
#include "ActionsSupport.h"
#include "devices/model/DeviceContext.h"
#include "devices/model/DeviceProperties.h"
#include "devices/server/client/ModelControllerFixture.h"
#include "gui/main/QJoystickManager.h"
#include "gui/media/QMediaItemManager.h"
#include "services/threads/DeviceManagerThread.h"
#include "services/threads/ServiceIntervals.h"
#include "support/FakeJoysticks.h"
#include "support/acquisition/AcquisitionTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace JoystickServerTestCases
{

using Lines = std::vector<std::string>;

class JoystickToServer : public ModelTest::ModelControllerTest
{
protected:
    void SetUp() override
    {
        ModelTest::ModelControllerTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(peer->answer("/service/ptz_control", 200, "ok"));
        camera = NamedStreamDevice::create(server);
        camera->setId(11);
        camera->setType(NamedStreamDevice::TypeVideo);
        camera->getDeviceContext()->setChannelId(TkCore::String("11"));
        server->addStream(camera);
        setContinuousChannel();

        holders = std::make_unique<ActionsTest::HoldersFixture>();
        manager = QApplicationGUIManagers::getMediaItemManager();
        ASSERT_NE(manager, nullptr);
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
        if (manager)
            manager->stopStreams(QMediaItemManager::MainGrid);
        ActionsTest::HoldersFixture::deliver();
        holders.reset();
        camera.reset();
        ServiceIntervals::setDeviceRefreshMs(ServiceIntervals::DefaultDeviceRefreshMs);
        ServiceIntervals::setDeviceLoopStartMs(ServiceIntervals::DefaultDeviceLoopStartMs);
        ModelTest::ModelControllerTest::TearDown();
    }
    // The server's description as already read (the play does not read it
    // again): one channel, 11, moving continuously on its three axes.
    void setContinuousChannel()
    {
        TkDevice::DeviceProperties properties;
        const char *const lines[][2] = {{"device.properties.loaded", "true"},
                                        {"device.channels.count", "1"},
                                        {"device.channels[0].id", "11"},
                                        {"device.ptz.channels[0].pan.continuous", "true"},
                                        {"device.ptz.channels[0].tilt.continuous", "true"},
                                        {"device.ptz.channels[0].zoom.continuous", "true"}};
        for (const auto &line : lines)
            properties.setString(TkCore::String(line[0]), TkCore::String(line[1]));
        server->getDevice()->setProperties(properties);
    }
    void start()
    {
        thread = std::make_unique<DeviceManagerThread>();
        thread->start();
        ASSERT_TRUE(AcqTest::waitUntil([&] { return thread->pollingStarted(); }, 20000));
    }
    // Waits for the fake to have seen exactly these PTZ requests.
    bool waitForRequests(const Lines &expected)
    {
        return AcqTest::waitUntil([&] { return queriesTo("/service/ptz_control") == expected; }, 20000);
    }

    QSharedPointer<NamedStreamDevice> camera;
    std::unique_ptr<ActionsTest::HoldersFixture> holders;
    QMediaItemManager *manager = nullptr;
    TvTest::FakeJoysticks fake;
    std::unique_ptr<DeviceManagerThread> thread;
};

} // namespace JoystickServerTestCases
using namespace JoystickServerTestCases;

TEST_F(JoystickToServer, AxesMoveTheLiveServerStreamAndTheCentringStopsIt)
{
    manager->playStream(camera);
    ActionsTest::HoldersFixture::deliver();
    ASSERT_TRUE(manager->getCurrentViewController(QMediaItemManager::MainGrid));
    ASSERT_EQ(manager->getCurrentNamedStreamDevice(QMediaItemManager::MainGrid), camera);
    ASSERT_TRUE(holders->activate());
    start();
    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(peer->answer("/service/ptz_control", 200, "ok"));

    fake.setAxis(0, 0, TkDevice::JoystickAxisMaximum);
    EXPECT_TRUE(waitForRequests({"id=11&action=move_continuous_start&p_speed=100&t_speed=0&z_speed=0"}))
        << ::testing::PrintToString(queriesTo("/service/ptz_control"));
    // Centred: the stop goes at once, inside the throttle's window.
    fake.setAxis(0, 0, 0);
    EXPECT_TRUE(waitForRequests(
        {"id=11&action=move_continuous_start&p_speed=100&t_speed=0&z_speed=0", "id=11&action=move_continuous_stop"}))
        << ::testing::PrintToString(queriesTo("/service/ptz_control"));
}
