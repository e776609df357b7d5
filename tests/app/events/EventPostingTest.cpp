// Events handed between threads: they arrive in the receiver's thread with
// their payloads, and those still queued when the receiver goes are deleted.

#include "acquisition/audio/AudioEvents.h"
#include "app/events/AppEvents.h"
#include "media/types/AudioSample.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "records/RecordingStreamData.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QWeakPointer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

// An audio sample without data whose destructor raises a counter. The counter is atomic because
// samples are created in a worker thread and may be destroyed in the receiver's.
class CountingChunk : public TkAudio::AudioSample
{
public:
    explicit CountingChunk(std::atomic<int> *deleted, int count) : AudioSample(0, count), deleted(deleted) {}
    ~CountingChunk() override { ++*deleted; }
    uint8_t *data() override { return nullptr; }
    // Not owned, and it has to outlive the sample. The tests declare the counter before their
    // receivers for that reason.
    std::atomic<int> *deleted;
};

// Keeps what each event carried and the thread it was delivered in.
class Receiver : public QObject
{
public:
    // Plain copies of what an event carried, since Qt deletes the event once it is delivered. In
    // the number fields -1 means that this type has no such value or that the payload was null.
    struct Seen {
        int type = 0;
        QThread *thread = nullptr;
        int recordings = -1;
        bool allStreams = false;
        std::string file;
        int sampleCount = -1;
        int streamId = -1;
    };

    // Called in the thread the receiver lives in. The type number alone selects the cast, and
    // static_cast checks nothing, so each case has to name the class posted under that number.
    void customEvent(QEvent *event) override
    {
        Seen seen;
        seen.type = event->type();
        seen.thread = QThread::currentThread();
        switch (seen.type) {
        case QUserEvent::ServerRecordingStreamData: {
            auto *data = static_cast<QServerRecordingStreamDataEvent *>(event);
            // A null list gives -1, which keeps it apart from an empty one, which gives 0.
            seen.recordings = data->getRecordings() ? static_cast<int>(data->getRecordings()->size()) : -1;
            seen.allStreams = data->hasAllStreams();
            break;
        }
        case QUserEvent::StreamCheckSignature:
            seen.file = static_cast<QStreamCheckSignatureEvent *>(event)->file.c_str();
            break;
        case QUserEvent::AudioSample: {
            // takeSample() hands over ownership, so the sample is deleted at the end of this block
            // and the event's destructor has nothing left to free.
            std::unique_ptr<TkAudio::AudioSample> sample(static_cast<QAudioSampleEvent *>(event)->takeSample());
            seen.sampleCount = sample ? sample->sampleCount() : -1;
            break;
        }
        case QUserEvent::StreamIOPortActivate: {
            auto *port = static_cast<QStreamIOPortActivateEvent *>(event);
            seen.streamId = port->stream ? static_cast<int>(port->stream->getId()) : -1;
            break;
        }
        default:
            break;
        }
        // The test thread polls seen() while a receiver in another thread may be appending, so
        // both sides take this lock.
        std::lock_guard<std::mutex> lock(mutex);
        seen_.push_back(seen);
    }

    // Returns a copy made under the lock, so the caller can walk it while further events arrive.
    std::vector<Seen> seen()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return seen_;
    }

private:
    std::mutex mutex;
    std::vector<Seen> seen_;
};

// Posts from a plain thread of its own, as the service threads do.
void postFromWorker(QObject *receiver, const std::function<std::vector<QEvent *>()> &make)
{
    // make() runs in the worker too, so the events are both created and posted there. postEvent()
    // may be called from any thread and takes ownership of the event, which must be on the heap.
    std::thread worker([&] {
        for (QEvent *event : make())
            QCoreApplication::postEvent(receiver, event);
    });
    // After the join all events are queued, and the references captured by the worker are no
    // longer in use.
    worker.join();
}

// Runs the calling thread's event loop until done() holds, or returns false after 30000 ms.
// Receivers living in the calling thread depend on this, as their posted events are delivered from
// processEvents().
bool waitFor(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(30000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents() returns at once when nothing is pending; the pause keeps the loop from
        // spinning and gives other threads time.
        QThread::msleep(1);
    }
    return true;
}

// The order is fixed, as the test reads the results as seen[0] to seen[3]. Each call creates one
// counted sample, so the two calls in the first test lead to a final count of 2. The caller must
// post or delete the events.
std::vector<QEvent *> makeEvents(std::atomic<int> *samplesDeleted, const QSharedPointer<NamedStreamDevice> &stream)
{
    QSharedPointer<RecordingStreamDataList> recordings = RecordingStreamDataList::create();
    recordings->append(RecordingStreamData::create());
    recordings->append(RecordingStreamData::create());
    return {new QServerRecordingStreamDataEvent(recordings, true),
            new QStreamCheckSignatureEvent("/exports/DL4_a.avi", "1;4096;f;x"),
            new QAudioSampleEvent(new CountingChunk(samplesDeleted, 160)), new QStreamIOPortActivateEvent(stream, 1)};
}

} // namespace

// Sends the same four events to a receiver in the main thread and to one in a QThread, and expects
// equal payloads but different delivery threads. The order holds because one worker posts them all
// with the same priority.
TEST(EventPosting, EventsFromAWorkerArriveInTheReceiversThreadWithTheirPayloads)
{
    std::atomic<int> samplesDeleted{0};
    QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(NamedDevice::create());
    stream->setId(31);

    // A receiver living in the main thread.
    Receiver mainReceiver;
    postFromWorker(&mainReceiver, [&] { return makeEvents(&samplesDeleted, stream); });
    ASSERT_TRUE(waitFor([&] { return mainReceiver.seen().size() == 4; }));

    // A receiver living in a thread with its own event loop.
    QThread loopThread;
    auto *threadReceiver = new Receiver();
    // The receiver has no parent, which moveToThread() requires. From here on its posted events
    // are delivered by the loop of loopThread.
    threadReceiver->moveToThread(&loopThread);
    // The receiver is deleted in its own thread as that thread finishes, so the test must not
    // delete it or use it after quit().
    QObject::connect(&loopThread, &QThread::finished, threadReceiver, &QObject::deleteLater);
    loopThread.start();
    postFromWorker(threadReceiver, [&] { return makeEvents(&samplesDeleted, stream); });
    ASSERT_TRUE(waitFor([&] { return threadReceiver->seen().size() == 4; }));

    for (const auto &[receiver, thread] :
         {std::pair<Receiver *, QThread *>{&mainReceiver, QThread::currentThread()}, {threadReceiver, &loopThread}}) {
        const std::vector<Receiver::Seen> seen = receiver->seen();
        ASSERT_EQ(seen.size(), 4u);
        for (const Receiver::Seen &s : seen)
            EXPECT_EQ(s.thread, thread);
        // The numbers are written out instead of taken from QUserEvent, so a renumbered constant
        // fails here.
        EXPECT_EQ(seen[0].type, 1120);
        EXPECT_EQ(seen[0].recordings, 2);
        EXPECT_TRUE(seen[0].allStreams);
        EXPECT_EQ(seen[1].type, 1210);
        EXPECT_EQ(seen[1].file, "/exports/DL4_a.avi");
        EXPECT_EQ(seen[2].type, 1601);
        EXPECT_EQ(seen[2].sampleCount, 160);
        EXPECT_EQ(seen[3].type, 1213);
        EXPECT_EQ(seen[3].streamId, 31);
    }
    loopThread.quit();
    // Waits for the thread to end: a QThread must not be destroyed while it runs, and the count
    // below needs the receivers to be done.
    loopThread.wait();
    // The taken samples were freed by the receivers, once each.
    EXPECT_EQ(samplesDeleted.load(), 2);
}

// The test runs no event loop before the delete, so ten events are still queued when the receiver
// goes. Qt deletes the events posted to a destroyed object, which frees the five samples and the
// references to the stream.
TEST(EventPosting, EventsStillQueuedWhenTheReceiverGoesAreDeleted)
{
    std::atomic<int> samplesDeleted{0};
    QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(NamedDevice::create());
    // Shows whether the stream is still alive without keeping it so.
    const QWeakPointer<NamedStreamDevice> weakStream = stream.toWeakRef();

    auto *receiver = new Receiver();
    postFromWorker(receiver, [&] {
        std::vector<QEvent *> events;
        for (int i = 0; i < 5; ++i) {
            events.push_back(new QAudioSampleEvent(new CountingChunk(&samplesDeleted, i)));
            events.push_back(new QStreamOverviewEvent(stream, QSharedPointer<Frame>(), false));
        }
        return events;
    });
    stream.reset();
    // The events hold the stream until they are deleted with the receiver.
    EXPECT_FALSE(weakStream.isNull());
    delete receiver;
    EXPECT_EQ(samplesDeleted.load(), 5);
    EXPECT_TRUE(weakStream.isNull());
    // Nothing is left to deliver.
    QCoreApplication::processEvents();
    EXPECT_EQ(samplesDeleted.load(), 5);
}

// Queues a refresh for each of two controllers and releases one before either event is handled.
// Both events still reach the task, but the weak handle yields a target for the kept controller
// alone.
TEST(EventPosting, FisheyeRefreshQueuedForAGoneControllerFindsNone)
{
    // sharedFromThis() needs an instance owned by a QSharedPointer, hence the create() calls
    // below.
    class Controller : public IFisheyeViewController, public QEnableSharedFromThis<Controller>
    {
    public:
        QWeakPointer<IFisheyeViewController> fisheyeControllerHandle() override { return sharedFromThis(); }
        void updateFisheyePTZ(bool render, float, float, float, bool absolute) override
        {
            ++calls;
            lastRender = render;
            lastAbsolute = absolute;
        }
        int calls = 0;
        bool lastRender = false;
        bool lastAbsolute = false;
    };
    // Stands for the fast task thread: calls the target when it still exists.
    class Task : public QObject
    {
    public:
        void customEvent(QEvent *event) override
        {
            if (event->type() != QEvent::Type(QUserEvent::StreamUpdateFisheyePTZ))
                return;
            auto *refresh = static_cast<QStreamUpdateFisheyePTZEvent *>(event);
            // Counted before the lock, so the event whose controller is gone counts as well and
            // the wait for 2 can end.
            ++handled;
            // The locked pointer lives through the call, so the controller cannot be destroyed
            // while it is being updated.
            if (const QSharedPointer<IFisheyeViewController> target = refresh->viewController.lock())
                target->updateFisheyePTZ(true, 0, 0, 0, refresh->showPosition);
        }
        int handled = 0;
    };

    Task task;
    auto kept = QSharedPointer<Controller>::create();
    auto gone = QSharedPointer<Controller>::create();
    // Task and test share a thread, so nothing is delivered before waitFor() runs the event loop.
    // That leaves room to release a controller after posting.
    QCoreApplication::postEvent(&task, new QStreamUpdateFisheyePTZEvent(kept.data(), true, true));
    QCoreApplication::postEvent(&task, new QStreamUpdateFisheyePTZEvent(gone.data(), true, true));
    gone.reset();
    ASSERT_TRUE(waitFor([&] { return task.handled == 2; }));
    EXPECT_EQ(kept->calls, 1);
    EXPECT_TRUE(kept->lastRender);
    EXPECT_TRUE(kept->lastAbsolute);
}
