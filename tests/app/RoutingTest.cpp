// Custom events posted during a run reach the receivers that exist and are
// handled there; the rows of receivers still to be built are listed, pending.

#include "StartupFixture.h"

#include "app/events/CommandServiceEvents.h"
#include "app/events/JoystickEvents.h"
#include "app/events/ServiceEvents.h"
#include "app/paths/ProgramObjects.h"
#include "devices/model/DeviceEvent.h"
#include "gui/main/QGUIEventFilter.h"
#include "gui/main/QJoystickManager.h"
#include "gui/main/holders/IJoystickPTZTarget.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "services/threads/CommandServiceThread.h"
#include "services/threads/TaskThread.h"
#include "support/QEventHandOver.h"
#include "support/QUserEvent.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <climits>

namespace
{

// Names a destination instead of holding a pointer: the table of rows is built before the run, and
// receiverOf looks the object up once the run has made it.
enum class Receiver { FastTask, LongTask, CommandService, Application, Joystick };

// Where the joystick manager sends the axes, recorded.
class RecordingPTZTarget : public IJoystickPTZTarget
{
public:
    // Adds one triple per call, in the order of the calls, so the test can compare the whole list
    // and notice an extra move.
    void moveByJoystick(int x, int y, int z) override { moves << QList<int>{x, y, z}; }
    QList<QList<int>> moves;
};

// One row of the routing table. The line may contain <port>, which the test replaces with the
// seeded port before it searches the log.
struct RouteCase {
    const char *name;
    Receiver receiver;
    int type;
    // A line the handler logs, and how many times it is in the log afterwards.
    const char *line;
    // A total for the whole log, lines written before the event included. The restart row wants 2:
    // one line from the service's first start and one from the restart. With 0 the log is not
    // searched.
    int count;
    // The receiver is still to come: the row is listed, not run.
    bool pending;
};

// The caller gets a heap object and passes it on to a post call, which takes it over. Types with a
// case here get their own event class, because a handler may cast to it.
QEvent *makeEvent(int type)
{
    switch (type) {
    case QUserEvent::PurgeLog:
        return new QPurgeLogEvent();
    case QUserEvent::CommandServiceRestart:
        return new QCommandServiceRestartEvent();
    case QUserEvent::Joystick: {
        // The centring, which passes whatever window is active.
        TkDevice::JoystickEventRecord record;
        record.kind = TkDevice::JoystickEventRecord::KindAxis;
        return new QJoystickEvent(record);
    }
    // A bare event that carries nothing but its number, as used for the unknown numbers 1995 to
    // 1998.
    default:
        return new QEvent(static_cast<QEvent::Type>(type));
    }
}

// Lends a pointer without giving up ownership, and must be called during a run, when the receivers
// exist. The test checks the result for null before it posts.
QObject *receiverOf(Receiver receiver)
{
    switch (receiver) {
    case Receiver::FastTask:
        return getFastTaskThread().data();
    case Receiver::LongTask:
        return getLongTaskThread().data();
    case Receiver::CommandService:
        return getCommandServiceThread().data();
    case Receiver::Application:
        return QCoreApplication::instance();
    case Receiver::Joystick:
        return getJoystickManagerReceiver();
    }
    // Reached only by a value outside the enum. As the switch has no default, a compiler with that
    // warning on points out a new receiver without a case.
    return nullptr;
}

class Routing : public AppTest::StartupTest
{
protected:
    // Reads the log again every 20 ms until the line is there at least count times; more are
    // accepted too. The sleep runs no event loop, so a receiver living in the calling thread
    // cannot handle its event during the wait. It therefore suits the rows sent to the task and
    // service threads.
    bool waitForCount(const QString &line, int count, int msecs = 5000) const
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < msecs) {
            if (logLines().count(line) >= count)
                return true;
            QThread::msleep(20);
        }
        return false;
    }
};

// All rows go through a single run. Rows with a count are confirmed by the log while the run
// lasts; the others show in applicationEvents and ptz, which live outside the run and are compared
// after it.
TEST_F(Routing, EachTypeIsHandledByItsReceiver)
{
    const RouteCase cases[] = {
        {"purge log to the fast task thread", Receiver::FastTask, 1102, "[Task] Event received: 1102", 1, false},
        {"unknown number to the fast task thread", Receiver::FastTask, 1998, "[Task] Event received: 1998", 1, false},
        {"unknown number to the long task thread", Receiver::LongTask, 1997, "[Task] Event received: 1997", 1, false},
        {"restart to the command service", Receiver::CommandService, 1400,
         "[CommandService] Starting command service: <port>", 2, false},
        {"unknown number to the command service", Receiver::CommandService, 1996, "", 0, false},
        {"unknown number to the application", Receiver::Application, 1995, "", 0, false},
        {"general preferences to the event filter", Receiver::Application, 1101, "", 0, true},
        {"plate picture to the event filter", Receiver::Application, 1124, "", 0, true},
        {"recordings to the stream control", Receiver::Application, 1120, "", 0, true},
        {"search progress to the search event manager", Receiver::Application, 1900, "", 0, true},
        {"joystick input to the joystick manager", Receiver::Joystick, 1700, "", 0, false},
    };
    QStringList notHandled;
    // In front of the program's filters: what reaches the application object.
    class ApplicationEvents : public QObject
    {
    public:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // A filter on the application object also sees events meant for other objects, hence
            // the test of watched. QEvent::User is 1000, so 1995 is kept while Qt's own events are
            // not.
            if (watched == QCoreApplication::instance() && event->type() >= QEvent::User)
                types << int(event->type());
            // False lets the event travel on, so recording does not change the routing.
            return false;
        }
        QList<int> types;
    } applicationEvents;
    RecordingPTZTarget ptz;
    IJoystickPTZTarget *holderTarget = nullptr;
    EXPECT_TRUE(run([&](ApplicationRunView &view) {
        QJoystickManager *joystick = QApplicationGUIManagers::getJoystickManager();
        ASSERT_NE(joystick, nullptr);
        EXPECT_EQ(getJoystickManagerReceiver(), joystick);
        EXPECT_EQ(joystick->getHandler(), view.eventFilter);
        holderTarget = joystick->getPTZTarget();
        joystick->setPTZTarget(&ptz);
        // Qt calls the filter installed last first. Installed during the run, this one sees an
        // event before the program's filters can stop it.
        QCoreApplication::instance()->installEventFilter(&applicationEvents);
        for (const RouteCase &c : cases) {
            if (c.pending)
                continue;
            QObject *receiver = receiverOf(c.receiver);
            ASSERT_NE(receiver, nullptr) << c.name;
            if (c.receiver == Receiver::Application || c.receiver == Receiver::Joystick)
                QCoreApplication::postEvent(receiver, makeEvent(c.type));
            else
                postHandedOverEvent(receiver, makeEvent(c.type));
            // The run's command service listens on the port this test seeded.
            const QString line =
                QString::fromLatin1(c.line).replace(QStringLiteral("<port>"), QString::number(servicePort));
            // A row with count 0 has no line to wait for and is never reported here.
            if (c.count > 0 && !waitForCount(line, c.count))
                notHandled << QString::fromLatin1(c.name);
        }
        // Delivers what is still queued in this thread now, while the recording filter and target
        // are in place. Left to the main loop, the events would arrive after both had been taken
        // out.
        QCoreApplication::sendPostedEvents(nullptr, 0);
        QCoreApplication::sendPostedEvents(getJoystickManagerReceiver(), 0);
        QCoreApplication::instance()->removeEventFilter(&applicationEvents);
        // ptz is a local of the test, so the manager must not keep pointing to it.
        QApplicationGUIManagers::getJoystickManager()->setPTZTarget(holderTarget);
    }));
    EXPECT_NE(holderTarget, nullptr);
    // Exactly one move of three zeros: the single joystick row sends one centring event.
    EXPECT_EQ(ptz.moves, (QList<QList<int>>{{0, 0, 0}}));
    EXPECT_TRUE(notHandled.isEmpty()) << notHandled.join(", ").toStdString();
    // Numbers nobody handles reach the application once and pass by without effect.
    EXPECT_EQ(applicationEvents.types.count(1995), 1);
    int pending = 0;
    for (const RouteCase &c : cases)
        pending += c.pending ? 1 : 0;
    // The number of rows marked pending in the table. Whoever enables one of them has to lower it.
    EXPECT_EQ(pending, 4);
}

// Counts the events deleted without having been handled.
class CountedEvent : public QEvent
{
public:
    // The counter is borrowed and must outlive the event, whose destructor writes to it.
    explicit CountedEvent(int *deleted) : QEvent(static_cast<QEvent::Type>(1994)), m_deleted(deleted) {}
    ~CountedEvent() override { ++*m_deleted; }

private:
    int *m_deleted;
};

// The events are never delivered: destroying a QObject removes and deletes what is posted to it.
// The counter is already 2 after the delete, and the later flush leaves it at 2, so nothing was
// left in the queue.
TEST(RoutingQueue, EventsQueuedForADestroyedReceiverAreDeleted)
{
    int deleted = 0;
    auto *receiver = new QObject();
    QCoreApplication::postEvent(receiver, new CountedEvent(&deleted));
    // The lowest priority there is, which puts the event at the very end of the queue; it has to
    // be cleared like the one with normal priority.
    QCoreApplication::postEvent(receiver, new CountedEvent(&deleted), INT_MIN);
    delete receiver;
    EXPECT_EQ(deleted, 2);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(deleted, 2);
}

} // namespace
