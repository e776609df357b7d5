// The joystick watcher over the fake joystick back end, with its periods shortened.

#include "services/threads/DeviceManagerThread.h"
#include "app/events/JoystickEvents.h"
#include "app/paths/ProgramObjects.h"
#include "devices/io/GenericJoystick.h"
#include "devices/model/Device.h"
#include "devices/model/DeviceContext.h"
#include "devices/model/DeviceEvent.h"
#include "media/modules/ModulesController.h"
#include "services/threads/ServiceIntervals.h"
#include "support/FakeJoysticks.h"
#include "support/LogCapture.h"
#include "support/QEventHandOver.h"
#include "support/QtMessageCapture.h"
#include "support/acquisition/LivePeers.h"
#include "toolkit/core/Properties.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>

#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace DeviceManagerTestCases
{

// A device with known last axis values.
class AxesDevice : public TkDevice::GenericJoystick
{
public:
    // The access input comes back as an event's deviceName, so RecordsBecomeEvents expects "7" in
    // each event it makes.
    AxesDevice() { setAccessInput("7"); }
    // Three different values show where a coordinate came from: a record replaces the axis it
    // moves, and the other two are filled in from here.
    int joystickAxisX() const override { return 11; }
    int joystickAxisY() const override { return 22; }
    int joystickAxisZ() const override { return 33; }
};

// Keeps the joystick events that reach it in the GUI thread.
class Receiver : public QObject
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::Type(QUserEvent::Joystick))
            return QObject::event(event);
        takeHandedOverEvent(event);
        // The type check above is what makes this cast valid.
        const auto *joystick = static_cast<QJoystickEvent *>(event);
        // The fields are copied, so the kept records do not depend on how long the event lives. A
        // null name becomes an empty string, because std::string must not be built from a null
        // pointer.
        events.push_back({joystick->kind, joystick->axis, joystick->button, joystick->pressed, joystick->x, joystick->y,
                          joystick->z, std::string(joystick->deviceName.c_str() ? joystick->deviceName.c_str() : "")});
        return true;
    }
    // The member order must match the braced list in event(), which fills this aggregate by
    // position. In these tests kind 1 is a button and kind 2 an axis.
    struct Seen {
        int kind, axis, button;
        bool pressed;
        int x, y, z;
        std::string text;
    };
    std::vector<Seen> events;
};

// Serves the GUI thread's events until the condition holds (or a generous limit passes).
bool waitFor(const std::function<bool()> &condition)
{
    // The limit only bounds a wait that fails. The condition is tested before the deadline on
    // every pass, so one that has just become true still counts after the time is up.
    QDeadlineTimer deadline(20000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Events posted by the device thread reach the receiver only while this thread processes
        // them; without this call a condition on receiver.events could never become true.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The thread is not started in SetUp, so a test can first attach its sticks, install a log capture
// and choose the periods it passes to start().
class DeviceManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        previousReceiver = getJoystickManagerReceiver();
        setJoystickManagerReceiver(&receiver);
    }
    void TearDown() override
    {
        if (thread) {
            thread->exit(-1);
            // A QThread must not be destroyed while it runs, so the wait comes before the reset.
            // For a thread that a test has already ended it returns at once.
            thread->wait();
        }
        thread.reset();
        // The receiver is a member of the fixture and dies with it, so the program-wide pointer is
        // put back, and only after the thread that sends to it has ended.
        setJoystickManagerReceiver(previousReceiver);
        ServiceIntervals::setDeviceRefreshMs(ServiceIntervals::DefaultDeviceRefreshMs);
        ServiceIntervals::setDeviceLoopStartMs(ServiceIntervals::DefaultDeviceLoopStartMs);
    }
    void start(int refreshMs, int loopStartMs)
    {
        // Both periods are set before the thread exists, so it cannot start out with the defaults.
        // A loop start of 600000 ms lies far beyond the 20 s waits and keeps the thread in its
        // event loop, which refresh() needs to be served.
        ServiceIntervals::setDeviceRefreshMs(refreshMs);
        ServiceIntervals::setDeviceLoopStartMs(loopStartMs);
        thread = std::make_unique<DeviceManagerThread>();
        thread->start();
    }
    // A refresh run in the thread while it only waits in its event loop.
    void refresh() { QMetaObject::invokeMethod(thread.get(), "updateDevicesList", Qt::BlockingQueuedConnection); }
    Receiver receiver;
    QObject *previousReceiver = nullptr;
    std::unique_ptr<DeviceManagerThread> thread;
};

// Voluntary context switches of the device manager's thread (named after its class), -1 when not found.
long wakeUpsOfTheDeviceThread()
{
    // Linux lists each thread of the process as a directory here, with its name in comm and its
    // counters in status.
    DIR *tasks = opendir("/proc/self/task");
    if (!tasks)
        return -1;
    long found = -1;
    while (dirent *entry = readdir(tasks)) {
        const std::string task = std::string("/proc/self/task/") + entry->d_name;
        std::string name;
        // Linux cuts thread names to 15 characters, so "DeviceManagerThread" reads as
        // "DeviceManagerTh"; comparing only the prefix "DeviceManager" still matches. An
        // unreadable comm leaves the name empty, and the entry is skipped.
        std::getline(std::ifstream(task + "/comm"), name);
        if (name.rfind("DeviceManager", 0) != 0)
            continue;
        std::ifstream status(task + "/status");
        // The match must be at the start of the line, or "nonvoluntary_ctxt_switches:" would count
        // too. The number follows the colon after white space, which stol skips.
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                found = std::stol(line.substr(line.find(':') + 1));
    }
    closedir(tasks);
    return found;
}

} // namespace DeviceManagerTestCases
using namespace DeviceManagerTestCases;

// With no joystick the polling loop sleeps until a refresh instead of waking every millisecond, and a
// joystick plugged in later is found by the next refresh and polled.
TEST_F(DeviceManager, WithoutAJoystickThePollingSleepsAndAJoystickPluggedInIsFound)
{
    TvTest::FakeJoysticks fake;
    start(300, 10);
    ASSERT_TRUE(waitFor([&] { return thread->pollingStarted(); }));
    // Read only after polling has started, so the switches of the thread's start-up are not
    // counted.
    const long before = wakeUpsOfTheDeviceThread();
    ASSERT_GE(before, 0) << "no thread named after the device manager";
    QDeadlineTimer quiet(600);
    while (!quiet.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Two refreshes, give or take; a loop waking every millisecond switches hundreds of times.
    EXPECT_LT(wakeUpsOfTheDeviceThread() - before, 40);

    {
        // The thread lists the sticks meanwhile.
        std::lock_guard<std::mutex> guard(fake.lock);
        // Attaching and moving the axis happen under one lock, so the thread cannot list the pad
        // before its axis has moved.
        fake.attach(0, "Pad").position.axis[0] = 12000;
    }
    ASSERT_TRUE(waitFor([&] {
        for (const Receiver::Seen &seen : receiver.events)
            if (seen.kind == 2 && seen.axis == 0 && seen.x > 0)
                return true;
        return false;
    }));
    EXPECT_EQ(thread->devices().size(), 1);
    thread->exit(-1);
    EXPECT_TRUE(thread->wait(20000)) << "exit ends a loop that waits for a joystick";
}

TEST(JoystickEvent, RecordsBecomeEvents)
{
    using Record = TkDevice::JoystickEventRecord;
    // The first three columns fill the record, the rest is the expected event. In the second row
    // index 4 lands on axis 1, as 4 % 3 does, so 900 replaces y while x and z keep the device's 11
    // and 33. Button rows carry no position.
    const struct {
        int16_t kind, index, value;
        int eventKind, axis, button;
        bool pressed;
        int x, y, z;
    } cases[] = {
        {Record::KindAxis, 0, -5, 2, 0, -1, false, -5, 22, 33},
        {Record::KindAxis, 4, 900, 2, 1, -1, false, 11, 900, 33},
        {Record::KindAxis, 2, 7, 2, 2, -1, false, 11, 22, 7},
        // A negative number matches no axis: no position at all.
        {Record::KindAxis, -1, 7, 2, -1, -1, false, 0, 0, 0},
        {Record::KindButton, 3, 1, 1, 0, 3, true, 0, 0, 0},
        {Record::KindButton, 5, 0, 1, 0, 5, false, 0, 0, 0},
    };
    const AxesDevice device;
    for (const auto &c : cases) {
        Record record;
        record.kind = c.kind;
        record.index = c.index;
        record.value = c.value;
        // The caller owns the event that makeEvent returns; nothing is posted here, so the
        // unique_ptr deletes it.
        std::unique_ptr<QJoystickEvent> event(DeviceManagerThread::makeEvent(record, device));
        ASSERT_TRUE(event);
        // Compared with the plain number, so a changed event type fails here even where Receiver's
        // test against the named constant would still pass.
        EXPECT_EQ(event->type(), QEvent::Type(1700));
        EXPECT_EQ(event->kind, c.eventKind);
        EXPECT_EQ(event->axis, c.axis);
        EXPECT_EQ(event->button, c.button);
        EXPECT_EQ(event->pressed, c.pressed);
        EXPECT_EQ(std::vector<int>({event->x, event->y, event->z}), std::vector<int>({c.x, c.y, c.z})) << c.index;
        EXPECT_STREQ(event->deviceName.c_str(), "7");
    }
    // A record whose kind was not set yields null instead of an event, so a caller has to check
    // the result before using it.
    Record nothing;
    EXPECT_EQ(DeviceManagerThread::makeEvent(nothing, device), nullptr);
}

TEST_F(DeviceManager, MovementsReachTheJoystickManager)
{
    TvTest::FakeJoysticks fake;
    fake.attach(0, "Pad");
    fake.sticks[0].position.axis[1] = 20000;
    // 0x4 sets bit 2, which arrives as button 3 because buttons count from 1.
    fake.sticks[0].position.buttons = 0x4;
    start(60000, 10);
    // The flags live outside the lambda because waitFor calls it repeatedly: what one pass has
    // found stays found, though every pass reads the events again from the first.
    bool axis = false;
    bool button = false;
    // One change per read: the axis and the button come in consecutive passes.
    ASSERT_TRUE(waitFor([&] {
        for (const Receiver::Seen &seen : receiver.events) {
            EXPECT_EQ(seen.text, "0");
            axis = axis || (seen.kind == 2 && seen.axis == 1 && seen.y > 0);
            // Buttons count from 1; these joysticks report a button's value as 0.
            button = button || (seen.kind == 1 && seen.button == 3 && !seen.pressed);
        }
        return axis && button;
    }));
    EXPECT_TRUE(axis);
    EXPECT_TRUE(button);
    thread->exit(-1);
    EXPECT_TRUE(thread->wait(20000)) << "exit ends a running polling loop";
}

TEST_F(DeviceManager, UnplugAndPlugAreLoggedAndAKnownStickKeepsItsObject)
{
    TvTest::FakeJoysticks fake;
    fake.attach(0, "Pad");
    // Installed before the thread starts, so the detection at start-up is counted as well: that
    // one and the one after plugging in again make the 2 expected below.
    QtMessageCapture log;
    start(60000, 600000);
    ASSERT_TRUE(waitFor([&] { return thread->devices().size() == 1; }));
    // Holding the pointer keeps the object alive, so a new device cannot turn up at the same
    // address and pass for the old one.
    const QSharedPointer<TkDevice::Device> first = thread->devices().first();
    refresh();
    ASSERT_EQ(thread->devices().size(), 1);
    EXPECT_EQ(thread->devices().first(), first);

    // The thread's own next listing is a minute away and refresh() blocks until its listing is
    // done, so the stick disappears between two listings.
    fake.sticks.erase(0);
    refresh();
    EXPECT_TRUE(thread->devices().isEmpty());
    EXPECT_EQ(log.count(QtInfoMsg,
                        QStringLiteral("[DeviceManagerThread] Disconnected device detected : 0 devices connected")),
              1);
    fake.attach(0, "Pad");
    refresh();
    EXPECT_EQ(thread->devices().size(), 1);
    EXPECT_EQ(log.count(QtInfoMsg, QStringLiteral("[DeviceManagerThread] New device detected : 1 devices connected")),
              2);
    EXPECT_FALSE(thread->pollingStarted());
}

TEST_F(DeviceManager, ExitBeforeTheLoopStartsNeverPolls)
{
    TvTest::FakeJoysticks fake;
    fake.attach(0, "Pad");
    QtMessageCapture log;
    start(60000, 600000);
    ASSERT_TRUE(waitFor([&] { return thread->devices().size() == 1; }));
    thread->exit(-1);
    ASSERT_TRUE(thread->wait(20000));
    // Read after the thread has ended, so the answer can no longer change.
    EXPECT_FALSE(thread->pollingStarted());
    EXPECT_EQ(log.count(QtInfoMsg, QStringLiteral("[DeviceManagerThread] Starting device manager service thread")), 1);
}

TEST_F(DeviceManager, WithoutAJoystickModuleEveryRefreshTriesAgain)
{
    // SetUp has registered the modules; disposing of them makes each lookup fail, and the last
    // line registers them again for the tests that follow.
    ModulesController::instance()->disposeModules();
    TvTest::LogCapture log;
    start(20, 10);
    // At least three, not exactly three: with a refresh every 20 ms more messages may arrive
    // between two checks.
    ASSERT_TRUE(waitFor([&] { return log.count("[Modules] No module device found for type=4 and protocol=4") >= 3; }));
    EXPECT_TRUE(thread->devices().isEmpty());
    thread->exit(-1);
    EXPECT_TRUE(thread->wait(20000));
    // The polling loop starts after its delay even when no device was ever listed.
    EXPECT_TRUE(thread->pollingStarted());
    EXPECT_TRUE(receiver.events.empty());
    EXPECT_TRUE(ModulesController::instance()->registerModules(TkCore::Properties()));
}
