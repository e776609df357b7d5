/*
 * Checks how QWorkerThread::execWorker runs a job in a second thread and waits for its end.
 * RecordingJob stores what happened in the worker thread in atomics, which the tests read once
 * execWorker has returned. The jobCases table drives two tests, from the test's own thread and
 * from a created one, through the shared expectRanToItsEnd. The remaining tests cover a second
 * run, a quit sent to the waiting thread, and which events are delivered during the wait.
 */
#include "support/QError.h"
#include "support/QWorkerThread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <string>

#ifdef TV_TEST_GUI
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#endif

namespace
{

enum class Ending { Immediate, LaterByTimer, FinishedTwice, Slow, UntilReleased };

// One job of each kind, recording where and how it ran.
class RecordingJob : public QWorkerObjectWithStatusError
{
public:
    RecordingJob(QError *error, Ending ending, bool fail)
        : QWorkerObjectWithStatusError(error), ending(ending), fail(fail)
    {
        // The timer set in work() is then the only source of the finish, which keeps the expected
        // count at 1.
        if (ending == Ending::LaterByTimer)
            disableAutoFinish();
        // Direct, so the count rises in the emitting thread at the moment of emission and does not
        // depend on an event loop delivering the signal.
        connect(
            this, &QWorkerObject::finished, this, [this] { ++finishedCount; }, Qt::DirectConnection);
    }

    Ending ending;
    bool fail;
    // Taken at construction, so ranInOtherThread compares with the thread that built the job.
    QThread *callerThread = QThread::currentThread();
    std::atomic<bool> ranInOtherThread{false};
    std::atomic<int> finishedCount{0};
    std::atomic<bool> threadFinishedBeforeReturn{false};
    std::atomic<bool> quitWasRequested{false};
    std::atomic<bool> timerFired{false};
    std::atomic<bool> bodyDone{false};
    std::atomic<bool> released{false};

protected:
    void work() override
    {
        QThread *self = QThread::currentThread();
        ranInOtherThread = self != callerThread;
        if (auto *workerThread = qobject_cast<QWorkerThread *>(self)) {
            // QThread emits finished from the ending thread itself, and the direct connection runs
            // the lambda there. A flag still false after execWorker returns therefore means that
            // it did not wait for the thread's end.
            QObject::connect(
                workerThread, &QThread::finished, workerThread,
                [this, workerThread] {
                    quitWasRequested = workerThread->wasQuitRequested();
                    threadFinishedBeforeReturn = true;
                },
                Qt::DirectConnection);
        }
        if (fail) {
            setStatus(false);
            *error = QStringLiteral("Connection refused");
        }
        switch (ending) {
        case Ending::Immediate:
            break;
        case Ending::LaterByTimer:
            // With this as context the timer fires in the job's thread, and only if that thread's
            // event loop runs after work() has returned.
            QTimer::singleShot(30, this, [this] {
                timerFired = true;
                emitFinished();
            });
            break;
        case Ending::FinishedTwice:
            // This emission comes on top of the automatic one after work(), hence the 2 in
            // jobCases.
            emitFinished();
            break;
        case Ending::Slow:
            QThread::msleep(300);
            break;
        case Ending::UntilReleased:
            while (!released)
                QThread::msleep(5);
            break;
        }
        // For LaterByTimer this is set before the timer fires, so timerFired is checked
        // separately.
        bodyDone = true;
    }
};

struct JobCase {
    const char *name;
    Ending ending;
    bool fail;
    int finishedCount;
};

const JobCase jobCases[] = {
    {"immediate", Ending::Immediate, false, 1},
    {"immediate failing", Ending::Immediate, true, 1},
    {"finished later by a timer in its thread", Ending::LaterByTimer, false, 1},
    {"finished twice", Ending::FinishedTwice, false, 2},
};

// Must run in the thread that called execWorker, since the last check compares the job's thread
// with the current one.
void expectRanToItsEnd(const JobCase &c, RecordingJob &job, const QError &error)
{
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(job.ranInOtherThread);
    EXPECT_TRUE(job.bodyDone);
    EXPECT_TRUE(job.threadFinishedBeforeReturn);
    EXPECT_TRUE(job.quitWasRequested);
    EXPECT_EQ(job.finishedCount, c.finishedCount);
    EXPECT_EQ(job.timerFired.load(), c.ending == Ending::LaterByTimer);
    EXPECT_EQ(job.status(), !c.fail);
    EXPECT_EQ(error.hasError(), c.fail);
    if (c.fail) {
        EXPECT_EQ(error.message(), QStringLiteral("Connection refused"));
    }
    // Handed back to the caller's thread, so the caller may delete it or run it again.
    EXPECT_EQ(job.thread(), QThread::currentThread());
}

TEST(WorkerThread, RunsEachKindOfJobToItsEndFromTheGuiThread)
{
    for (const JobCase &c : jobCases) {
        QError error;
        RecordingJob job(&error, c.ending, c.fail);
        QWorkerThread::execWorker(&job, false);
        expectRanToItsEnd(c, job, error);
    }
}

TEST(WorkerThread, RunsEachKindOfJobFromAThreadWithItsOwnLoop)
{
    for (const JobCase &c : jobCases) {
        QError error;
        std::unique_ptr<RecordingJob> job;
        std::unique_ptr<QThread> caller(QThread::create([&] {
            // Built inside the lambda, so that the job belongs to the thread that calls
            // execWorker.
            job = std::make_unique<RecordingJob>(&error, c.ending, c.fail);
            QWorkerThread::execWorker(job.get(), true);
            expectRanToItsEnd(c, *job, error);
            // Destroyed in the thread it was handed back to, before that thread ends.
            job.reset();
        }));
        caller->start();
        ASSERT_TRUE(caller->wait(30000)) << c.name;
    }
}

// The counter is not reset between runs, so one finish per run adds up to 2.
TEST(WorkerThread, SameJobRunsTwice)
{
    QError error;
    RecordingJob job(&error, Ending::Immediate, false);
    QWorkerThread::execWorker(&job, false);
    QWorkerThread::execWorker(&job, false);
    EXPECT_EQ(job.finishedCount, 2);
    EXPECT_EQ(job.thread(), QThread::currentThread());
}

TEST(WorkerThread, ReturnsOnlyAfterTheJobThreadEndedWhenTheCallersLoopsAreTold)
{
    QError error;
    RecordingJob job(&error, Ending::UntilReleased, false);
    std::atomic<bool> doneAtReturn{false};
    std::unique_ptr<QThread> caller(QThread::create([&] {
        // Every loop of this thread is told to end while the job still works.
        QTimer::singleShot(20, [&job] {
            // The quit comes before the release, so the job is still looping in work() when the
            // caller's loops are told to end.
            QThread::currentThread()->quit();
            job.released = true;
        });
        QWorkerThread::execWorker(&job, false);
        // Copied right after the return, before the job can make further progress unnoticed.
        doneAtReturn = job.bodyDone.load() && job.threadFinishedBeforeReturn.load();
        // Leaves the job without a thread, which Qt requires before the test's thread can pull it
        // over with moveToThread below.
        job.moveToThread(nullptr);
    }));
    job.moveToThread(caller.get());
    caller->start();
    ASSERT_TRUE(caller->wait(30000));
    EXPECT_TRUE(doneAtReturn);
    // Unlike in expectRanToItsEnd, no quit request is expected on the worker thread; the quit()
    // above went to the caller's thread.
    EXPECT_FALSE(job.quitWasRequested);
    job.moveToThread(QThread::currentThread());
}

// Counts QEvent::User events, which arrive only when the receiver's thread processes its posted
// events.
class CountingObject : public QObject
{
public:
    std::atomic<int> posted{0};

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User) {
            ++posted;
            return true;
        }
        return QObject::event(e);
    }
};

#ifdef TV_TEST_GUI

class ClickCountingWindow : public QWindow
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

TEST(WorkerThread, UserInputWaitsUntilReturnOnlyWhenExcluded)
{
    const struct {
        bool excludeUserInput;
        int pressesAtReturn;
    } cases[] = {{true, 0}, {false, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.excludeUserInput);
        ClickCountingWindow window;
        window.resize(64, 64);
        window.show();
        // Handles the events from showing the window before the click is queued.
        QCoreApplication::processEvents();
        CountingObject receiver;

        const QPointF at(10, 10);
        // Asynchronous delivery only queues the press, so it is still pending when execWorker
        // starts.
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            &window, at, window.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));

        QError error;
        RecordingJob job(&error, Ending::Slow, false);
        QWorkerThread::execWorker(&job, c.excludeUserInput);
        EXPECT_EQ(window.presses, c.pressesAtReturn);
        // Posted events get through in both cases; excluding user input holds back the click
        // alone.
        EXPECT_EQ(receiver.posted, 1);

        // The click was kept, not lost.
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            &window, at, window.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
        QCoreApplication::processEvents();
        // With input excluded the count goes from 0 to 1 here; otherwise the press was already
        // counted during the wait and stays at 1.
        EXPECT_EQ(window.presses, 1);
    }
}

#else

TEST(WorkerThread, PostedEventsAreDeliveredDuringTheWait)
{
    CountingObject receiver;
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QError error;
    RecordingJob job(&error, Ending::Slow, false);
    QWorkerThread::execWorker(&job, true);
    EXPECT_EQ(receiver.posted, 1);
}

#endif

} // namespace
