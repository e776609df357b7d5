/*
 * Plays each stream briefly in a pool of its own and collects the first key picture it delivers.
 * The main loop starts plays while sessions are free, polls the running ones and stops each when
 * its catcher is done, its thread has finished or its time is up. Results go back by the stream's
 * index, since plays can finish in any order. Between polls the loop lets events run, so the
 * caller waits without freezing the display.
 */
#include "gui/stream/controllers/ConfiguredStreamPicture.h"

#include "acquisition/AcquisitionParams.h"
#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/StreamViewStreamHandler.h"
#include "acquisition/frames/Frame.h"
#include "acquisition/frames/FrameListener.h"
#include "devices/model/Device.h"
#include "devices/model/DeviceContext.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "toolkit/core/DateTime.h"
#include "toolkit/core/Log.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace
{
// Keeps the first video key picture, or notes the play's failure.
class KeyPictureCatcher : public FrameListener
{
public:
    KeyPictureCatcher() : FrameListener(QStringLiteral("configured stream key picture")) {}

    // Ends the catch at the first key picture, error or end, whichever comes first. The atomic
    // flag and the mutex allow the polling loop to look on while frames arrive on another thread.
    void onFrame(StreamInfos *, QSharedPointer<FrameObject> &object, TkCore::PerfMeasure *) override
    {
        // Frames may still arrive after the removal request; they must not replace the kept
        // picture.
        if (m_done.load())
            return;
        const QSharedPointer<Frame> frame = object ? object->frame() : QSharedPointer<Frame>();
        if (!frame)
            return;
        // The catch is done here without a picture, so the play can stop before its time is up and
        // its result is null.
        if (frame->isError() || frame->isEnd()) {
            m_done = true;
            markForRemoval();
            return;
        }
        // Other video frames depend on earlier ones and cannot be decoded alone, so the catch goes
        // on until a key frame.
        if (!frame->isVideo() || !frame->isSyncFrame())
            return;
        {
            QMutexLocker locker(&m_mutex);
            m_picture = object;
        }
        // Set after the picture is stored, so whoever sees the flag after a key frame also finds
        // the picture.
        m_done = true;
        markForRemoval();
    }

    bool done() const { return m_done.load(); }
    QSharedPointer<FrameObject> picture() const
    {
        QMutexLocker locker(&m_mutex);
        return m_picture;
    }

private:
    std::atomic<bool> m_done{false};
    mutable QMutex m_mutex;
    QSharedPointer<FrameObject> m_picture;
};

// One short play of a configured stream, from its start to its key picture,
// its end or its time.
struct KeyPictureFetch {
    QSharedPointer<NamedStreamDevice> stream;
    QSharedPointer<AcquisitionThread> thread;
    QSharedPointer<KeyPictureCatcher> catcher;
    // A pool of its own: the grid's pool and its cells are left alone.
    std::unique_ptr<AcquisitionThreadPool> pool;
    // Position in the requested list, which is also the place of the result.
    int index = 0;
    // Deadline on the monotonic clock, so a change of the system time neither shortens nor extends
    // the wait.
    int64_t end = 0;

    // The thread's own state covers a play that stops without handing the catcher an error or end
    // frame.
    bool over() const { return catcher->done() || thread->isFinished() || TkCore::monotonicMsecs() >= end; }
};

// Starts the play of the stream; null (with its log line) when it cannot be played.
std::unique_ptr<KeyPictureFetch> startFetch(const QSharedPointer<NamedStreamDevice> &stream, int waitMs)
{
    const QSharedPointer<NamedDevice> named = stream ? stream->getNamedDevice() : QSharedPointer<NamedDevice>();
    const QSharedPointer<TkDevice::Device> device = named ? named->getDevice() : QSharedPointer<TkDevice::Device>();
    const QSharedPointer<TkDevice::DeviceContext> context =
        stream ? stream->getDeviceContext() : QSharedPointer<TkDevice::DeviceContext>();
    if (!device || !context)
        return nullptr;
    // The stream's own context names the configured stream: only the cells'
    // acquisitions' copies play a smaller variant.
    auto params = AcquisitionParams::create(int(named->getId()), int(stream->getId()),
                                            stream->getName() + QStringLiteral(" (configured stream picture)"));
    params->setDevice(device);
    params->setContext(context);
    // A cell's handler, with no renderer behind it: its filter contexts stay unused. The mutex outlives
    // any handler, which a thread slow to stop may keep a while.
    static QMutex handlerMutex;
    params->setStreamHandler(QSharedPointer<StreamViewStreamHandler>::create(&handlerMutex));
    auto fetch = std::make_unique<KeyPictureFetch>();
    fetch->stream = stream;
    fetch->thread = AcquisitionThread::create(params);
    // Prepared before the pool exists, so a failure here leaves no started play to stop.
    if (!fetch->thread->prepare()) {
        TkCore::logWarning("[GUI] Stream #%u: the configured stream cannot be played for its key picture",
                           stream->getId());
        return nullptr;
    }
    fetch->catcher = QSharedPointer<KeyPictureCatcher>::create();
    // Added before the start, otherwise the first key picture could pass unseen.
    fetch->thread->addListener(fetch->catcher);
    fetch->pool = std::make_unique<AcquisitionThreadPool>();
    fetch->pool->addThread(fetch->thread);
    fetch->pool->startAll(QThread::LowPriority);
    // Counted from this play's start: time spent waiting for a free session does not shorten it.
    fetch->end = TkCore::monotonicMsecs() + waitMs;
    return fetch;
}

QSharedPointer<FrameObject> finishFetch(KeyPictureFetch &fetch, int waitMs)
{
    // The picture is read only after the stop, so one that arrives after the last poll still
    // counts.
    fetch.pool->stopAll();
    fetch.pool->clear();
    const QSharedPointer<FrameObject> picture = fetch.catcher->picture();
    if (!picture)
        TkCore::logWarning("[GUI] Stream #%u: the configured stream gave no key picture within %d ms",
                           fetch.stream->getId(), waitMs);
    return picture;
}
} // namespace

QList<QSharedPointer<FrameObject>>
ConfiguredStreamPicture::fetchNextKeyPictures(const QList<QSharedPointer<NamedStreamDevice>> &streams, int waitMs,
                                              int sessions)
{
    // Every entry starts null and stays so for a stream whose play cannot start or brings no
    // picture.
    QList<QSharedPointer<FrameObject>> pictures(streams.size());
    std::vector<std::unique_ptr<KeyPictureFetch>> running;
    // At least one session is needed: with 0, nothing would start and the loop below would never
    // end.
    const size_t atOnce = size_t(std::max(sessions, 1));
    int next = 0;
    while (next < int(streams.size()) || !running.empty()) {
        // Fills the free sessions: of 20 streams with 16 sessions, the 17th starts once a play is
        // over. A failed start takes no session, and the next stream is tried at once.
        while (next < int(streams.size()) && running.size() < atOnce) {
            std::unique_ptr<KeyPictureFetch> fetch = startFetch(streams.at(next), waitMs);
            if (fetch) {
                fetch->index = next;
                running.push_back(std::move(fetch));
            }
            ++next;
        }
        // Erasing already yields the next element, so the iterator advances only when the play is
        // kept.
        for (auto it = running.begin(); it != running.end();) {
            if ((*it)->over()) {
                pictures[(*it)->index] = finishFetch(**it, waitMs);
                it = running.erase(it);
            } else {
                ++it;
            }
        }
        // With nothing running there is nothing to wait for: either the loop ends or the next
        // streams start immediately.
        if (running.empty())
            continue;
        // User input stays queued until later, but timers and posted events do run inside this
        // call. The short sleep after it keeps the polling from taking a whole processor core.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(5);
    }
    return pictures;
}
