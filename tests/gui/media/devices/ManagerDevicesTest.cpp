// The media item manager's door and output port operations by stream
// identifier against the fake recording server (its request log is what
// reached the device), with and without the fast task thread.

#include "gui/stream/controllers/ptz/PTZTestSupport.h"

#include "gui/media/QMediaItemManager.h"
#include "model/NamedDevice.h"

#include <QElapsedTimer>
#include <QTest>

using namespace PTZTest;

namespace
{
class BoxRecorder : public QMediaItemManagerPresenter
{
public:
    void showCritical(QWidget *, const QString &title, const QString &text) override
    {
        boxes << title + QStringLiteral(": ") + text;
    }
    QStringList boxes;
};

class ManagerDevices : public PTZFixture
{
protected:
    void SetUp() override
    {
        PTZFixture::SetUp();
        // 21: an output port; 22: a door offering access only; 23: a door with lock and unlock.
        setProperties("device.channels.count=3\n"
                      "device.channels[0].id=21\ndevice.channels[0].type=ioport\n"
                      "device.channels[1].id=22\ndevice.channels[1].type=ioport\n"
                      "device.channels[2].id=23\ndevice.channels[2].type=ioport\n"
                      "device.ioport.channels[0].type=output\n"
                      "device.ioport.channels[1].type=door\ndevice.ioport.channels[1].access=true\n"
                      "device.ioport.channels[2].type=door\ndevice.ioport.channels[2].lock=true\n"
                      "device.ioport.channels[2].unlock=true\n");
        for (const char *id : {"21", "22", "23"}) {
            QSharedPointer<NamedStreamDevice> port = makeStream(id);
            port->setType(NamedStreamDevice::TypeIOPort);
            port->getDeviceContext()->setType(TkCore::String("ioport"));
            port->getDeviceContext()->setActivateOutputDuration(3000);
            server->addStream(port);
        }
        ASSERT_TRUE(peer->answer("/service/device/door_control", 200, "ok"));
        ASSERT_TRUE(peer->answer("/service/device/ioport_control", 200, "ok"));
        manager = std::make_unique<QMediaItemManager>();
        manager->setPresenter(&boxes);
    }
    void TearDown() override
    {
        manager.reset();
        PTZFixture::TearDown();
    }
    static std::vector<std::string> queries(const char *path)
    {
        std::vector<std::string> out;
        for (const DeviceTest::LoggedRequest &request : peer->requestsTo(path))
            out.push_back(request.query);
        return out;
    }
    std::unique_ptr<QMediaItemManager> manager;
    BoxRecorder boxes;
};

// Each door operation needs its own mode: a Lock that "succeeds" without
// reaching the device would leave the door unlocked while the panel says locked.
TEST_F(ManagerDevices, DoorOperationsCheckTheirOwnModeAndReportMissingStreamsOrModes)
{
    const struct {
        const char *name;
        bool (QMediaItemManager::*operation)(int);
        int stream;
        bool result;
        const char *sent; // null: nothing reaches the device
    } rows[] = {
        {"access on an access door", &QMediaItemManager::accessDoor, 22, true, "action=access"},
        {"unlock without the unlock mode", &QMediaItemManager::unlockDoor, 22, false, nullptr},
        {"lock without the lock mode", &QMediaItemManager::lockDoor, 22, false, nullptr},
        {"lock", &QMediaItemManager::lockDoor, 23, true, "action=lock"},
        {"unlock", &QMediaItemManager::unlockDoor, 23, true, "action=unlock"},
        {"access without the access mode", &QMediaItemManager::accessDoor, 23, false, nullptr},
        {"unknown stream", &QMediaItemManager::unlockDoor, 99, false, nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(peer->reset());
        ASSERT_TRUE(peer->answer("/service/device/door_control", 200, "ok"));
        EXPECT_EQ((manager.get()->*row.operation)(row.stream), row.result);
        const std::vector<std::string> sent = queries("/service/device/door_control");
        if (row.sent) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_NE(sent[0].find(row.sent), std::string::npos) << sent[0];
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(peer->answer("/service/device/door_control", 500, "down"));
    EXPECT_FALSE(manager->lockDoor(23)) << "a refused lock is a failure";
}

TEST_F(ManagerDevices, PortsWithoutTaskThreadCallTheDeviceAndShowTheirFailureBox)
{
    manager->activateOutputPort(21, 5000);
    EXPECT_EQ(queries("/service/device/ioport_control"),
              std::vector<std::string>({"id=21&action=activate&duration=5000"}));
    EXPECT_TRUE(boxes.boxes.isEmpty());
    manager->activateOutputPort(22, 5000);
    EXPECT_EQ(queries("/service/device/ioport_control").size(), 1u) << "a door is no output port";

    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(peer->answer("/service/device/ioport_control", 500, "down"));
    manager->deactivateOutputPort(21, 0);
    EXPECT_EQ(boxes.boxes, QStringList{QStringLiteral("Error: Cannot deactivate this port.")});
    manager->activateOutputPort(21, -1);
    EXPECT_EQ(boxes.boxes.last(), QStringLiteral("Error: Cannot activate this port."));
    EXPECT_EQ(queries("/service/device/ioport_control").back(), "id=21&action=activate&duration=3000")
        << "a negative duration takes the port's own";
    manager->activateOutputPort(77, 0);
    EXPECT_EQ(boxes.boxes.size(), 2) << "an unknown stream is silent";
}

TEST_F(ManagerDevices, PortsWithTaskThreadArePostedAndReachTheDevice)
{
    startTaskThread();
    manager->activateOutputPort(21, 1000);
    manager->deactivateOutputPort(21, 0);
    QElapsedTimer waited;
    waited.start();
    while (queries("/service/device/ioport_control").size() < 2 && waited.elapsed() < 10000)
        QTest::qWait(10);
    EXPECT_EQ(queries("/service/device/ioport_control"),
              std::vector<std::string>({"id=21&action=activate&duration=1000", "id=21&action=deactivate&duration=0"}));
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

} // namespace
