// The media item manager's door and output port operations by stream
// identifier against the fake recording server (its request log is what
// reached the device), with and without the fast task thread.

#include "gui/stream/controllers/ptz/PTZTestSupport.h"

#include "devices/axis/AxisCamera.h"
#include "devices/io/GCEElectronicsIONetworkModule.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/media/QMediaDeviceServicesAdapter.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/stream/QMediaActionsView.h"
#include "gui/stream/QStreamCtrlMediaView.h"
#include "gui/stream/controllers/QStreamCtrlMediaViewController.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "support/Peer.h"
#include "support/QtMessageCapture.h"
#include "support/TestSecrets.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace PTZTest;

namespace
{
// Stands in for the message boxes: the text is kept as "title: text" and no dialog waits for a
// click. The list is not emptied by a reset of the fake, so counts run over the whole test.
class BoxRecorder : public QMediaItemManagerPresenter
{
public:
    void showCritical(QWidget *, const QString &title, const QString &text) override
    {
        boxes << title + QStringLiteral(": ") + text;
    }
    QStringList boxes;
};

// Runs a bare manager, without a window, on three IO ports of the fake server. The manager finds a
// port by its stream identifier, and the request log tells whether the operation left the process.
// Without startTaskThread the port operations are done when the call returns; with it they are
// posted and have to be waited for.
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
            // The port's own duration in milliseconds, used when the caller passes a negative one.
            port->getDeviceContext()->setActivateOutputDuration(3000);
            server->addStream(port);
        }
        ASSERT_TRUE(peer->answer("/service/device/door_control", 200, "ok"));
        ASSERT_TRUE(peer->answer("/service/device/ioport_control", 200, "ok"));
        manager = std::make_unique<QMediaItemManager>();
        // The manager is given the address of a member declared after it, which is therefore
        // destroyed before it. TearDown resets the manager while the recorder is still alive.
        manager->setPresenter(&boxes);
    }
    void TearDown() override
    {
        manager.reset();
        PTZFixture::TearDown();
    }
    // The query strings sent to one path, in the order of the fake's log. They cover what came
    // since the last peer->reset(), which empties the log along with the answers.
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
    // Door 22 has only the access mode and door 23 only lock and unlock, so the same operation is
    // tried on a door that has the mode and on one that lacks it. Where the mode is missing, both
    // the result and the empty log count.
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
        // The reset dropped the answer set in SetUp, so it is given again for each row.
        ASSERT_TRUE(peer->answer("/service/device/door_control", 200, "ok"));
        EXPECT_EQ((manager.get()->*row.operation)(row.stream), row.result);
        const std::vector<std::string> sent = queries("/service/device/door_control");
        if (row.sent) {
            // Stops here if nothing was sent, as the next line reads the first entry.
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_NE(sent[0].find(row.sent), std::string::npos) << sent[0];
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
    ASSERT_TRUE(peer->reset());
    // Door 23 does have the lock mode, so the request goes out and it is the 500 that must turn
    // the result to false.
    ASSERT_TRUE(peer->answer("/service/device/door_control", 500, "down"));
    EXPECT_FALSE(manager->lockDoor(23)) << "a refused lock is a failure";
}

// The door answers its state on the door path with the "status" action.
std::string doorStatus(int mode, int door, int lock)
{
    // Builds the device's XML answer; doorStatus(5, 1, 2) gives mode 5, door 1 and lock 2.
    return "<?xml version=\"1.0\"?><door_status><mode>" + std::to_string(mode) + "</mode><door>" +
           std::to_string(door) + "</door><lock>" + std::to_string(lock) + "</lock></door_status>";
}

TEST_F(ManagerDevices, DoorStateQueryHandsTheDevicesStatesAndUpdateAnswersTrueForAnUnknownStream)
{
    // Three different numbers, none equal to the starting -1, so that a value left unset or put in
    // the wrong output shows.
    ASSERT_TRUE(peer->answer("/service/device/door_control", 200, doorStatus(5, 1, 2)));
    int mode = -1;
    int door = -1;
    int lock = -1;
    ASSERT_TRUE(manager->queryDoorState(23, &mode, &door, &lock));
    EXPECT_EQ(mode, 5);
    EXPECT_EQ(door, 1);
    EXPECT_EQ(lock, 2);
    EXPECT_EQ(queries("/service/device/door_control"), std::vector<std::string>({"id=23&action=status"}));
    EXPECT_TRUE(manager->updateDoorState(23));

    ASSERT_TRUE(peer->reset());
    // The two calls differ on a stream that does not exist: the query has no state to hand out and
    // fails, while the update has nothing to do and succeeds. Neither asks the device.
    EXPECT_FALSE(manager->queryDoorState(99, &mode, &door, &lock));
    EXPECT_TRUE(manager->updateDoorState(99)) << "a stream that is gone has nothing to show";
    EXPECT_TRUE(queries("/service/device/door_control").empty());

    ASSERT_TRUE(peer->answer("/service/device/door_control", 500, "down"));
    EXPECT_FALSE(manager->queryDoorState(23, &mode, &door, &lock));
    // Here the stream exists but its door does not answer, and that is a failure for the update
    // too.
    EXPECT_FALSE(manager->updateDoorState(23));
}

// The media panel asks the door through the manager when it shows the door
// and after each operation, and shows the state as the door buttons' tip.
TEST_F(ManagerDevices, MediaPanelShowsTheDoorStateAfterShowingAndOperatingTheDoor)
{
    QMediaDeviceServicesAdapter adapter(manager.get());
    // The panel reaches the manager through this application-wide pointer, so the adapter has to
    // be in place before the panel selects the door.
    QApplicationGUIManagers::setMediaDeviceServices(&adapter);
    QStreamCtrlMediaView view;
    QStreamCtrlMediaViewController panel;
    panel.init(&view, nullptr);
    panel.addItem(MediaItemAtomic::create(QMediaItemManager::findStream(23)));
    QAbstractButton *lockButton = view.getActionsView()->getDoorLockButton();

    // Mode 2 reads "Unlocked". The text follows the mode; the door and lock numbers are both 0
    // here.
    ASSERT_TRUE(peer->answer("/service/device/door_control", 200, doorStatus(2, 0, 0)));
    panel.selectItem(MediaPanel::SelectStream, 23, false);
    EXPECT_EQ(panel.getDoorStateText(), QStringLiteral("Unlocked"));
    EXPECT_EQ(lockButton->toolTip(), QStringLiteral("Unlocked"));

    // The fake answers by path, so this one reply serves both the lock request and the status
    // request that follows it. The lock needs only the 200, and the status reads mode 1, "Locked".
    ASSERT_TRUE(peer->answer("/service/device/door_control", 200, doorStatus(1, 0, 1)));
    lockButton->click();
    EXPECT_EQ(lockButton->toolTip(), QStringLiteral("Locked"));
    const std::vector<std::string> sent = queries("/service/device/door_control");
    // At least three: a status for the selection, the lock, and the status after it. The last two
    // are checked from the end, so further status requests before the click do no harm.
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[sent.size() - 2], "id=23&action=lock");
    EXPECT_EQ(sent.back(), "id=23&action=status");

    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(peer->answer("/service/device/door_control", 500, "down"));
    // Selecting the same stream again asks the door again, and the failed answer must clear the
    // "Locked" left by the click.
    panel.selectItem(MediaPanel::SelectStream, 23, false);
    EXPECT_TRUE(panel.getDoorStateText().isEmpty()) << "a door that does not answer shows no stale state";
    EXPECT_TRUE(lockButton->toolTip().isEmpty());
    // The adapter is local to this test, so the fixture's own services go back before it is
    // destroyed.
    QApplicationGUIManagers::setMediaDeviceServices(&media);
}

TEST(MediaPanelDoorState, ControlModesNameTheirStateAndAnyOtherIsUnknown)
{
    // The position in the list is the mode: 1 is "Locked", 7 is "double-locked". The last entry,
    // 8, is one past the named modes and reads as unknown, like 0 and the -1 tried below.
    const QStringList names = {
        QStringLiteral("Unknown state"), QStringLiteral("Locked"),        QStringLiteral("Unlocked"),
        QStringLiteral("Accessible"),    QStringLiteral("Blocked"),       QStringLiteral("Locked down"),
        QStringLiteral("Locked open"),   QStringLiteral("double-locked"), QStringLiteral("Unknown state")};
    for (int mode = 0; mode < names.size(); ++mode)
        EXPECT_EQ(QStreamCtrlMediaViewController::doorStateText(mode), names[mode]) << mode;
    EXPECT_EQ(QStreamCtrlMediaViewController::doorStateText(-1), QStringLiteral("Unknown state"));
}

TEST_F(ManagerDevices, PortsWithoutTaskThreadCallTheDeviceAndShowTheirFailureBox)
{
    // No task thread was started, so the request is already in the log when the call returns.
    manager->activateOutputPort(21, 5000);
    EXPECT_EQ(queries("/service/device/ioport_control"),
              std::vector<std::string>({"id=21&action=activate&duration=5000"}));
    EXPECT_TRUE(boxes.boxes.isEmpty());
    manager->activateOutputPort(22, 5000);
    // Still the one request from port 21. The refusal is also silent: the list of boxes is
    // compared whole further down and holds only the failure of port 21.
    EXPECT_EQ(queries("/service/device/ioport_control").size(), 1u) << "a door is no output port";

    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(peer->answer("/service/device/ioport_control", 500, "down"));
    manager->deactivateOutputPort(21, 0);
    EXPECT_EQ(boxes.boxes, QStringList{QStringLiteral("Error: Cannot deactivate this port.")});
    manager->activateOutputPort(21, -1);
    EXPECT_EQ(boxes.boxes.last(), QStringLiteral("Error: Cannot activate this port."));
    // SetUp gave the port 3000, which replaces the -1 in the request. The device refuses it all
    // the same, hence the second box.
    EXPECT_EQ(queries("/service/device/ioport_control").back(), "id=21&action=activate&duration=3000")
        << "a negative duration takes the port's own";
    manager->activateOutputPort(77, 0);
    EXPECT_EQ(boxes.boxes.size(), 2) << "an unknown stream is silent";
}

// An IO board's switch carries its key in the query over plain HTTP: from the
// media list it reaches the board only once the key is allowed in clear for
// the board's host:port; before, nothing is sent and the switch's failure box
// is shown. Without a key the board switches with no allowance.
TEST_F(ManagerDevices, ABoardsOutputSwitchesWithItsKeyOnlyOnceTheKeyIsAllowedInClear)
{
    // The board is played by a process of its own, apart from the fixture's server, and prints a
    // line for each request it gets. Those lines are the evidence of what was sent.
    TvTest::PeerProcess module;
    ASSERT_TRUE(
        module.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/io_module_peer.py", "--kind", "ipx800"}));
    const int port = module.waitForPort();
    ASSERT_GT(port, 0);
    auto board = QSharedPointer<TkDevice::GCEElectronicsIONetworkModule>::create();
    board->setAccessHostname("127.0.0.1");
    board->setAccessPort(port);
    board->setApiKey(TvTest::Secrets::Ipx800Key);
    // The board's information as a load from it leaves it: its key in use, R01 an output.
    ASSERT_TRUE(
        board->loadProperties(TkDevice::DevicePropertiesLoadOptions(TkDevice::DeviceProperties::AllSections, 0), true));
    // Set after the load, so that what the load brought cannot replace them: the board has one
    // channel, R01, and it is an output.
    board->setProperty("device.channels.count", "1");
    board->setProperty("device.channels[0].id", "R01");
    board->setProperty("device.channels[0].type", "ioport");
    board->setProperty("device.ioport.channels[0].type", "output");
    const QSharedPointer<NamedDevice> device = NamedDevice::create();
    device->setDevice(board);
    QSharedPointer<NamedStreamDevice> relay = NamedStreamDevice::create(device);
    relay->setId(31);
    relay->setType(NamedStreamDevice::TypeIOPort);
    relay->getDeviceContext()->setType(TkCore::String("ioport"));
    // Stream 31 is known by that number only on this side. The board is addressed by the channel:
    // R01 becomes SetR=01 or ClearR=01.
    relay->getDeviceContext()->setChannelId(TkCore::String("R01"));
    device->addStream(relay);
    // The fixture's server stays in the list beside the board, whose stream can then be found by
    // its identifier.
    installDevices({server, device});
    TkNetwork::HttpSecurityPolicy &policy = TkNetwork::HttpSecurityPolicy::instance();
    const TkCore::String host("127.0.0.1");
    // The policy is one object for the whole process, so the test sets the refusal itself and does
    // not count on what earlier tests left.
    ASSERT_TRUE(policy.setBasicOverPlainHttpAllowed(host, port, false));

    manager->activateOutputPort(31, 0);
    // An empty string means no request line came within 500 ms. The wait is short because it runs
    // to its end when all is well.
    EXPECT_EQ(module.waitForLine("REQ ", 500), "") << "nothing reached the board";
    EXPECT_EQ(boxes.boxes, QStringList{QStringLiteral("Error: Cannot activate this port.")});

    ASSERT_TRUE(policy.setBasicOverPlainHttpAllowed(host, port, true));
    // The same call as before; only the allowance has changed.
    manager->activateOutputPort(31, 0);
    EXPECT_EQ(module.waitForLine("REQ "),
              std::string("GET /api/xdevices.json?SetR=01&key=") + TvTest::Secrets::Ipx800Key + " ");
    // Still the box of the first attempt: the switch that went through added none.
    EXPECT_EQ(boxes.boxes.size(), 1);

    // Refused again before the key is removed, so the next switch can succeed only because there
    // is no key to protect.
    ASSERT_TRUE(policy.setBasicOverPlainHttpAllowed(host, port, false));
    board->setApiKey(TkCore::String());
    manager->deactivateOutputPort(31, 0);
    // The space closing the expected text is the one after the address in the request line, so the
    // match also proves that no key parameter follows ClearR=01.
    EXPECT_EQ(module.waitForLine("REQ "), "GET /api/xdevices.json?ClearR=01 ");
    EXPECT_EQ(boxes.boxes.size(), 1);
    // The policy outlives this test, so the refusal for this host and port is not left to the
    // tests that follow.
    policy.clearRefusal(host, port);
}

TEST_F(ManagerDevices, PortsWithTaskThreadArePostedAndReachTheDevice)
{
    // From here on the port calls only post their work and return, and the log may still be empty
    // after them.
    startTaskThread();
    manager->activateOutputPort(21, 1000);
    manager->deactivateOutputPort(21, 0);
    QElapsedTimer waited;
    waited.start();
    // Both requests are awaited, for 10 s at most, so a lost one fails the comparison below and
    // does not hang the test. The comparison also checks their order: activate, then deactivate.
    while (queries("/service/device/ioport_control").size() < 2 && waited.elapsed() < 10000)
        QTest::qWait(10);
    EXPECT_EQ(queries("/service/device/ioport_control"),
              std::vector<std::string>({"id=21&action=activate&duration=1000", "id=21&action=deactivate&duration=0"}));
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

// Save replaces a device's driver, and the port's Save its context, in the GUI
// thread while the task thread's worker switches the port. Each device kind
// with outputs, on the device fake: the fake holds the switch's answer until
// both Saves are done, then lets it go. The switch reaches the device and ends
// well, and the next one goes through the saved driver.
TEST_F(ManagerDevices, AnOutputSwitchedWhileThePageSavesItsDeviceReachesTheDevice)
{
    const auto driverAt = [](QSharedPointer<TkDevice::Device> driver) {
        driver->setAccessHostname(TkCore::String("127.0.0.1"));
        driver->setAccessPort(peer->port());
        return driver;
    };
    // One row per kind of device. The driver maker is called twice, once for the device as it
    // stands and once for the Save, and gives a new object each time. The sent queries are the
    // activation and the deactivation: for the camera "1:/" and "1:%5C", the latter an encoded
    // backslash.
    const struct {
        const char *name;
        std::function<QSharedPointer<TkDevice::Device>()> driver; // null: the fixture's recording server
        const char *channel;
        const char *path;
        std::vector<std::string> sent;
    } kinds[] = {
        {"recording server",
         nullptr,
         "21",
         "/service/device/ioport_control",
         {"id=21&action=activate&duration=0", "id=21&action=deactivate&duration=0"}},
        {"IO board",
         [&] { return driverAt(QSharedPointer<TkDevice::GCEElectronicsIONetworkModule>::create()); },
         "R01",
         "/api/xdevices.json",
         {"SetR=01", "ClearR=01"}},
        {"camera",
         [&] { return driverAt(QSharedPointer<TkDevice::AxisCamera>::create(TkDevice::AxisCamera::FamilyP5x)); },
         "1",
         "/axis-cgi/io/port.cgi",
         {"action=1:/", "action=1:%5C"}},
    };
    startTaskThread();
    // Raised before use: the IO board's port gets 41 and the camera's 42, clear of the fixture's
    // 21 to 23. The recording server keeps its port 21.
    int streamId = 40;
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.name);
        QSharedPointer<NamedDevice> device = server;
        QSharedPointer<NamedStreamDevice> port = server->getStreamById(21);
        if (kind.driver) {
            const QSharedPointer<TkDevice::Device> first = kind.driver();
            // A driver made here knows no channels, so it is told of one output, which the manager
            // checks before it switches a port.
            first->setProperty("device.channels.count", "1");
            first->setProperty("device.channels[0].id", kind.channel);
            first->setProperty("device.channels[0].type", "ioport");
            first->setProperty("device.ioport.channels[0].type", "output");
            device = NamedDevice::create();
            device->setDevice(first);
            port = NamedStreamDevice::create(device);
            port->setId(uint32_t(++streamId));
            port->setType(NamedStreamDevice::TypeIOPort);
            port->getDeviceContext()->setType(TkCore::String("ioport"));
            port->getDeviceContext()->setChannelId(TkCore::String(kind.channel));
            device->addStream(port);
            installDevices({server, device});
        }
        ASSERT_TRUE(port);
        ASSERT_TRUE(peer->reset());
        // The gate holds the answer back until release("switch"), which keeps the worker inside
        // the call on the old driver while the Saves below are made.
        ASSERT_TRUE(peer->route("{\"path\":\"" + std::string(kind.path) +
                                "\",\"chunked\":true,\"gate\":\"switch\",\"body\":\"ok\"}"));
        // Made anew for each kind, so the warnings counted at the end are of this kind alone.
        QtMessageCapture log;

        manager->activateOutputPort(int(port->getId()), 0);
        QElapsedTimer waited;
        waited.start();
        // The Saves must not start before the request has arrived, or they would not fall in the
        // middle of a switch.
        while (queries(kind.path).empty() && waited.elapsed() < 30000)
            QTest::qWait(5);
        ASSERT_EQ(queries(kind.path).size(), 1u) << "the switch reached the device";

        // The page's Saves, as they end: the device takes a new driver made from
        // its form with what the old one knew, the port a context of its own.
        const QSharedPointer<NamedDevice> saved = device->clone();
        // Another object than the one the held switch is using. The test keeps hold of it to see
        // later whether a request went through it.
        const QSharedPointer<TkDevice::Device> driver =
            kind.driver ? kind.driver() : ModelTest::makeServer(peer->port())->getDevice();
        saved->setDevice(driver);
        // The new driver comes without the channel set on the first one, so the properties are
        // carried over; the next switch still needs to know the output.
        saved->setDeviceProperties(device->getDeviceProperties());
        const QSharedPointer<NamedStreamDevice> savedPort = port->clone();
        {
            // Both copies are made under one hold of the model lock, so a reader that takes it
            // never sees the new device with the old port. The block ends before the signals,
            // which are emitted with the lock released.
            ModelLockGuard guard;
            device->copyFrom(saved);
            port->copyFrom(savedPort);
        }
        emit device->dataChanged();
        emit port->dataChanged();
        // Only now can the first switch end, when its device already has another driver.
        ASSERT_TRUE(peer->release("switch"));

        // Run after the held switch: its copy is of the saved device.
        manager->deactivateOutputPort(int(port->getId()), 0);
        waited.restart();
        // The status is read from the driver made for the Save. It turns to 200 only if the device
        // took over that very object and the deactivation was sent through it; the held switch
        // belongs to the old driver and cannot cause it.
        while (driver->lastQueryStatus() != 200 && waited.elapsed() < 30000)
            QTest::qWait(5);
        EXPECT_EQ(driver->lastQueryStatus(), 200) << "the next switch goes through the saved driver";
        // Exactly one activation and one deactivation, in that order: the Save neither lost the
        // held switch nor made it go out twice.
        EXPECT_EQ(queries(kind.path), kind.sent);
        // The first switch must also end well on this side: its answer came after the driver was
        // replaced, and that must not be logged as a failure.
        EXPECT_EQ(log.count(QtWarningMsg, QStringLiteral("[TaskThread] Cannot activate port #%1").arg(port->getId())),
                  0);
        EXPECT_TRUE(boxes.boxes.isEmpty());
    }
}

} // namespace
