#include "support/QStoppable.h"

#include "support/QtMessageCapture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <atomic>
#include <thread>

namespace
{

TEST(Stoppable, FlagFollowsSetAndReset)
{
    QStoppable stoppable;
    EXPECT_FALSE(stoppable.mustStop());
    stoppable.setMustStop();
    EXPECT_TRUE(stoppable.mustStop());
    stoppable.setMustStop();
    EXPECT_TRUE(stoppable.mustStop());
    stoppable.resetMustStop();
    EXPECT_FALSE(stoppable.mustStop());
}

TEST(Stoppable, StopSetInOneThreadIsSeenByThePollingThread)
{
    QStoppable stoppable;
    std::atomic<long> polls{0};
    std::thread worker([&] {
        while (!stoppable.mustStop())
            ++polls;
    });
    while (polls == 0)
        std::this_thread::yield();
    stoppable.setMustStop();
    worker.join();
    EXPECT_TRUE(stoppable.mustStop());
}

TEST(Stoppable, StopMessageIsLoggedOnlyWhenSet)
{
    const struct {
        const char *message;
        int lines;
    } cases[] = {{"", 0}, {"[Search] Stopping search", 1}};
    for (const auto &c : cases) {
        QtMessageCapture capture;
        QStoppable stoppable;
        stoppable.setStopMessage(QString::fromUtf8(c.message));
        stoppable.setMustStop();
        EXPECT_EQ(capture.messages().size(), static_cast<size_t>(c.lines)) << c.message;
        EXPECT_EQ(capture.count(QtDebugMsg, QString::fromUtf8(c.message)), c.lines) << c.message;
    }
}

class ReactingStoppable : public QStoppable
{
public:
    int reactions = 0;
    void setMustStop() override
    {
        ++reactions;
        QStoppable::setMustStop();
    }
};

TEST(Stoppable, NotifierSetsTheFlagBeforeReceiversRun)
{
    ReactingStoppable stoppable;
    int receivers = 0;
    bool flagSeenByReceiver = false;
    QObject context;
    QObject::connect(static_cast<QStoppableNotifier *>(stoppable.notifier()), &QStoppableNotifier::aboutToStop,
                     &context, [&] {
                         ++receivers;
                         flagSeenByReceiver = stoppable.mustStop();
                     });
    ASSERT_TRUE(QMetaObject::invokeMethod(stoppable.notifier(), "setMustStop"));
    EXPECT_EQ(stoppable.reactions, 1);
    EXPECT_EQ(receivers, 1);
    EXPECT_TRUE(flagSeenByReceiver);
}

TEST(Stoppable, NotifierWithoutFlagOnlyEmits)
{
    QStoppableNotifier notifier(nullptr);
    int receivers = 0;
    QObject::connect(&notifier, &QStoppableNotifier::aboutToStop, [&] { ++receivers; });
    notifier.setMustStop();
    EXPECT_EQ(receivers, 1);
    EXPECT_EQ(notifier.stoppableFlag(), nullptr);
}

TEST(Stoppable, NotifierGivesItsFlagToWhoeverHoldsOnlyTheNotifier)
{
    QStoppable stoppable;
    auto *notifier = qobject_cast<QStoppableNotifier *>(stoppable.notifier());
    ASSERT_NE(notifier, nullptr);
    ASSERT_EQ(notifier->stoppableFlag(), &stoppable);
    EXPECT_FALSE(notifier->stoppableFlag()->mustStop());
    stoppable.setMustStop();
    EXPECT_TRUE(notifier->stoppableFlag()->mustStop());
}

class CountingReceiver : public QObject
{
public:
    int delivered = 0;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User) {
            ++delivered;
            return true;
        }
        return QObject::event(e);
    }
};

TEST(Stoppable, ProcessesEventsAtMostOncePerInterval)
{
    CountingReceiver receiver;
    auto post = [&] { QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User)); };

    {
        // 0: on every call.
        QStoppable stoppable;
        for (int i = 1; i <= 3; ++i) {
            post();
            EXPECT_FALSE(stoppable.mustStopProcessEvents(0));
            EXPECT_EQ(receiver.delivered, i);
        }
    }

    receiver.delivered = 0;
    QStoppable stoppable;
    qint64 now = 1000;
    stoppable.setClock([&] { return now; });
    const int interval = 200;
    post();
    now += interval;
    EXPECT_FALSE(stoppable.mustStopProcessEvents(interval));
    EXPECT_EQ(receiver.delivered, 0) << "within the first interval";
    now += 1;
    EXPECT_FALSE(stoppable.mustStopProcessEvents(interval));
    EXPECT_EQ(receiver.delivered, 1) << "once the interval has passed";
    post();
    now += interval;
    stoppable.setMustStop();
    EXPECT_TRUE(stoppable.mustStopProcessEvents(interval)) << "the flag is exact on every call";
    EXPECT_EQ(receiver.delivered, 1) << "the timer restarted at the last processing";
    now += 1;
    EXPECT_TRUE(stoppable.mustStopProcessEvents(interval));
    EXPECT_EQ(receiver.delivered, 2);
}

TEST(Stoppable, ProcessesEventsOnTheRealClockOnceTheIntervalHasPassed)
{
    CountingReceiver receiver;
    QStoppable stoppable;
    const int interval = 50;
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QThread::msleep(interval + 20);
    EXPECT_FALSE(stoppable.mustStopProcessEvents(interval));
    EXPECT_EQ(receiver.delivered, 1);
}

TEST(Stoppable, ThreadDestroysItsNotifier)
{
    auto *thread = new QStoppableThread(nullptr);
    QPointer<QObject> notifier = thread->notifier();
    ASSERT_FALSE(notifier.isNull());
    thread->setMustStop();
    EXPECT_TRUE(thread->mustStop());
    delete thread;
    EXPECT_TRUE(notifier.isNull());
}

} // namespace
