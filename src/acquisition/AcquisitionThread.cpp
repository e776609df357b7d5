/*
 * Keeps one stream's acquisition going: run() repeats attempts until a stop, or until one ends
 * with no restart wanted. An attempt resets the handlers, starts the stream threads and waits in
 * an event loop, where queued processFrame() calls take frames from the handlers and notify the
 * listeners. The result then leads to a restart, a retry over loopback or an error status, and the
 * stream threads are rebuilt for the next attempt. m_mutex guards the parameters, the stream
 * thread list and the restart flags, while abortRequested wakes the waiting loop. An attempt that
 * finds no stream threads fails at once, so prepare() belongs before the start.
 */
#include "acquisition/AcquisitionThread.h"

#include "acquisition/ThreadKeeper.h"

#include "toolkit/core/Chrono.h"
#include "toolkit/core/DateTime.h"
#include <atomic>

#include <QDebug>
#include <QEventLoop>
#include <QMutexLocker>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/resource.h>
#include <unistd.h>

namespace
{
// Bounds how long a stop can go unnoticed in sleepInterruptible(), apart from scheduling delays.
constexpr int SleepSliceMs = 50;

// Raises the calling thread's nice to the process's plus NiceAboveProcess. QThread's priorities do nothing
// under Linux's default policy, where nice is the one lever a normal user has; as such a user cannot lower
// it again, it is only ever raised, once, at the start of a thread that is never reused.
void lowerOwnPriority(int streamId)
{
    // A nice of -1 is a valid answer of getpriority(), so errno is cleared first and -1 counts as
    // a failure only with errno set.
    errno = 0;
    const int base = getpriority(PRIO_PROCESS, id_t(getpid()));
    if (base == -1 && errno != 0)
        return;
    const int target = std::min(AcquisitionThread::LowestNice, base + AcquisitionThread::NiceAboveProcess);
    // Linux keeps a nice value for each thread, and PRIO_PROCESS with a thread id touches that
    // thread alone. The process id would address the main thread instead.
    const pid_t self = gettid();
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, id_t(self));
    if ((current == -1 && errno != 0) || current >= target)
        return;
    if (setpriority(PRIO_PROCESS, id_t(self), target) != 0)
        qWarning("[Acquisition] Stream #%d: Unable to lower the acquisition thread's priority: %s", streamId,
                 std::strerror(errno));
}
} // namespace

AcquisitionThread::AcquisitionThread(const QSharedPointer<AcquisitionParams> &params)
    : m_params(params), m_streamId(params ? params->streamId() : 0),
      m_streamInfos(QSharedPointer<StreamInfos>::create())
{
    setObjectName(QStringLiteral("AT_%0").arg(m_streamId));
    // Queued processFrame() calls and the attempts' event loops run in this thread.
    moveToThread(this);
    if (m_params) {
        connectStreamHandler(m_params->streamHandler());
        const auto handlers = m_params->streamHandlers();
        for (const auto &handler : handlers)
            connectStreamHandler(handler);
    }
}

AcquisitionThread::~AcquisitionThread()
{
    if (isRunning()) {
        // Only reached by a thread deleted directly rather than made by create():
        // destroying a running QThread is fatal, so the last resort is to wait.
        qWarning("[Acquisition] Stream #%d: Acquisition thread destroyed while running, waiting for its end",
                 m_streamId);
        stop();
        if (!wait(ReleaseWaitMs)) {
            qCritical("[Acquisition] Stream #%d: Acquisition thread did not end within %d ms", m_streamId,
                      ReleaseWaitMs);
            wait();
        }
    }
    disposeNow();
}

namespace
{

std::atomic<int> s_releaseWaitMs{AcquisitionThread::ReleaseWaitMs};

// Deleter of the pointers made by create(). It waits only up to the bound, so that dropping the
// last reference cannot block its caller for long; a thread still running then goes to
// ThreadKeeper and is deleted after its end. The same path serves a last reference dropped inside
// the thread itself, where QThread::wait() returns false.
void releaseAcquisitionThread(AcquisitionThread *thread)
{
    if (thread->isRunning()) {
        thread->stop();
        const int bound = AcquisitionThread::releaseWaitMs();
        if (!thread->wait(static_cast<unsigned long>(bound))) {
            qWarning("[Acquisition] Stream #%d: Released acquisition thread did not end within %d ms, kept until it "
                     "ends",
                     thread->streamId(), bound);
            ThreadKeeper::keepUntilFinished(thread, [thread]() { delete thread; });
            return;
        }
    }
    delete thread;
}

} // namespace

void AcquisitionThread::setReleaseWaitMs(int ms)
{
    // Zero or a negative value brings back the default, so the wait is never without a bound.
    s_releaseWaitMs = ms > 0 ? ms : ReleaseWaitMs;
}

int AcquisitionThread::releaseWaitMs()
{
    return s_releaseWaitMs.load();
}

QSharedPointer<AcquisitionThread> AcquisitionThread::create(const QSharedPointer<AcquisitionParams> &params)
{
    return QSharedPointer<AcquisitionThread>(new AcquisitionThread(params), &releaseAcquisitionThread);
}

void AcquisitionThread::connectStreamHandler(const QSharedPointer<AcquisitionStreamHandler> &handler)
{
    // The connection type is automatic: this object lives in its own thread, so a frameArrived()
    // emitted by a stream thread is queued into the attempt's event loop. UniqueConnection makes a
    // repeated call for the same handler do nothing; a doubled connection would call
    // processFrame() twice for one frame.
    if (handler)
        connect(handler.data(), &AcquisitionStreamHandler::frameArrived, this, &AcquisitionThread::processFrame,
                Qt::UniqueConnection);
}

void AcquisitionThread::setRestartOnEnd(bool restart)
{
    QMutexLocker locker(&m_mutex);
    m_restartOnEnd = restart;
}

bool AcquisitionThread::restartOnEnd()
{
    QMutexLocker locker(&m_mutex);
    return m_restartOnEnd;
}

void AcquisitionThread::setBufferingDelay(int ms)
{
    QMutexLocker locker(&m_mutex);
    for (const auto &handler : handlersLocked())
        handler->setBufferingDelay(ms);
}

// The caller holds m_mutex. The main handler comes first, then the others without the null ones;
// the list holds references, so the handlers outlive the lock if the caller keeps it.
QList<QSharedPointer<AcquisitionStreamHandler>> AcquisitionThread::handlersLocked() const
{
    QList<QSharedPointer<AcquisitionStreamHandler>> handlers;
    if (!m_params)
        return handlers;
    if (auto main = m_params->streamHandler())
        handlers.append(main);
    const auto others = m_params->streamHandlers();
    for (const auto &handler : others) {
        if (handler)
            handlers.append(handler);
    }
    return handlers;
}

bool AcquisitionThread::prepare()
{
    bool useLoopback = false;
    {
        QMutexLocker locker(&m_mutex);
        auto device = m_params ? m_params->device() : QSharedPointer<TkDevice::Device>();
        // Begins with loopback if that was the last address used; updateContext() still drops the
        // choice when the device has no loopback access.
        useLoopback = device && device->lastAccessAddress() == TkDevice::Device::AccessAddressLoopback;
    }
    return updateContext(useLoopback);
}

// Never waits, as updateContext() calls it with m_mutex held. A running thread is aborted and left
// to ThreadKeeper, so both detach() and the deletion come after its run() has ended.
void AcquisitionThread::releaseStreamThreads(QList<AcquisitionStreamThread *> &threads)
{
    for (AcquisitionStreamThread *thread : threads) {
        if (thread->isRunning()) {
            thread->abort();
            ThreadKeeper::keepUntilFinished(thread, [thread]() {
                thread->detach();
                delete thread;
            });
        } else {
            thread->detach();
            delete thread;
        }
    }
    threads.clear();
}

// Replaces all stream threads by new ones, since a stream thread's URL and options are fixed when
// it is made. The threads are only created here; waitForStreamThreads() starts them. Having no
// parameters is no failure and leaves everything as it was.
bool AcquisitionThread::updateContext(bool useLoopback)
{
    QList<AcquisitionStreamThread *> previous;
    QMutexLocker locker(&m_mutex);
    if (!m_params)
        return true;
    QSharedPointer<TkDevice::Device> device = m_params->device();
    m_loopbackAvailable = device && device->hasAccessSettings() && device->hasLoopbackAccess();
    previous.swap(m_streamThreads);
    releaseStreamThreads(previous);

    const int instance = m_params->instance();
    auto addThread = [&](const QSharedPointer<TkDevice::DeviceContext> &context,
                         const QSharedPointer<AcquisitionStreamHandler> &handler, int contextId) {
        // Set before streamUrl() is asked, so that a handler reading the context sees the address
        // choice of this attempt.
        context->setUseLoopback(useLoopback && m_loopbackAvailable);
        AcquisitionStreamOptions options(context->accessOptions());
        options.accessFlag = context->accessStatistics();
        // The device context has no access value: carried as 0.
        options.accessValue = 0;
        const TkCore::Url url = handler->streamUrl(device, context, options);
        StreamIdentifier identifier(m_params->streamId(), contextId);
        identifier.setInstance(instance);
        m_streamThreads.append(new AcquisitionStreamThread(identifier, handler, url, options));
    };
    // The main context always gets context id 1; the others use their map key as the id.
    if (auto context = m_params->context()) {
        if (auto handler = m_params->streamHandler())
            addThread(context, handler, 1);
    }
    const auto contexts = m_params->contexts();
    const auto handlers = m_params->streamHandlers();
    for (auto it = contexts.cbegin(); it != contexts.cend(); ++it) {
        if (!m_params->isContextEnabled(it.key()))
            continue;
        // value() gives a null handler for a key without one, and such a context is skipped like a
        // disabled one or one without an access protocol.
        const auto handler = handlers.value(it.key());
        if (!it.value() || !handler || !it.value()->hasAccessProtocol())
            continue;
        addThread(it.value(), handler, static_cast<int>(it.key()));
    }
    return true;
}

void AcquisitionThread::stop()
{
    QMutexLocker locker(&m_mutex);
    // The flag is set before the signal and under the mutex, because waitForStreamThreads() checks
    // the flag and connects the signal under that same mutex: a stop is seen by one or the other.
    QStoppable::setMustStop();
    emit abortRequested();
}

void AcquisitionThread::setMustStop()
{
    stop();
}

void AcquisitionThread::restart()
{
    qDebug("[Acquisition] Stream #%d: Notify acquisition thread to restart", m_streamId);
    QMutexLocker locker(&m_mutex);
    // No stop flag is set: the signal only ends the current attempt, and evaluateAttempt() reads
    // this request to go on even when m_restartOnEnd is false.
    m_restartRequested = true;
    emit abortRequested();
}

void AcquisitionThread::requestStop()
{
    // The listeners go first, so that nothing arriving while the handlers are stopped is still
    // passed to them. The stop flag is untouched: ending run() takes stop().
    clearListeners();
    m_frameSeen = false;
    QMutexLocker locker(&m_mutex);
    stopStreamHandlers();
}

void AcquisitionThread::resetStreamHandlers()
{
    for (const auto &handler : handlersLocked())
        handler->reset();
    // Swapped, never changed in place: a delivery holds its own reference.
    m_streamInfos = QSharedPointer<StreamInfos>::create();
}

void AcquisitionThread::stopStreamHandlers()
{
    for (const auto &handler : handlersLocked())
        handler->stop();
    // Stays null until the next reset; the delivery methods then work with a temporary
    // StreamInfos.
    m_streamInfos.reset();
}

void AcquisitionThread::releaseStreamHandlers()
{
    for (const auto &handler : handlersLocked())
        handler->releaseReferences();
    m_streamInfos.reset();
}

// While the thread runs, the current attempt still uses the stream threads and handlers, so only a
// request is left here and run() carries it out as its last step.
void AcquisitionThread::dispose()
{
    if (isRunning()) {
        qDebug("[Acquisition] Stream #%d: Disposal deferred to the end of the acquisition thread", m_streamId);
        {
            QMutexLocker locker(&m_mutex);
            m_disposeRequested = true;
        }
        // Otherwise the destructor disposes, should run() end before seeing the request.
        stop();
        return;
    }
    disposeNow();
}

// Can run twice, from run() and again from the destructor: the first pass leaves the thread list
// empty and the parameters null, so the second finds nothing to release.
void AcquisitionThread::disposeNow()
{
    QList<AcquisitionStreamThread *> threads;
    QSharedPointer<AcquisitionParams> params;
    {
        QMutexLocker locker(&m_mutex);
        // Taken out under the mutex but released after it, so that detaching the stream threads
        // and dropping the parameters happen with m_mutex free.
        threads.swap(m_streamThreads);
        releaseStreamHandlers();
        if (m_params)
            m_params->clearStreamHandlers();
        params.swap(m_params);
        m_disposeRequested = false;
    }
    releaseStreamThreads(threads);
}

// Runs fn with m_mutex held, so it should be short; after disposal fn is not called at all.
// Handlers that fn puts in are not connected here, which is the work of connectStreamHandler().
void AcquisitionThread::updateParams(const std::function<void(AcquisitionParams *params)> &fn)
{
    QMutexLocker locker(&m_mutex);
    if (m_params)
        fn(m_params.data());
}

QSharedPointer<AcquisitionParams> AcquisitionThread::params()
{
    QMutexLocker locker(&m_mutex);
    return m_params;
}

int AcquisitionThread::streamThreadCount()
{
    QMutexLocker locker(&m_mutex);
    return m_streamThreads.size();
}

void AcquisitionThread::sleepInterruptible(int ms)
{
    // stop() does not wake a sleeping thread, so the flag is polled between slices: 120 ms are
    // slept as 50, 50 and 20. Zero or less returns at once.
    while (ms > 0 && !mustStop()) {
        const int slice = std::min(ms, SleepSliceMs);
        QThread::msleep(static_cast<unsigned long>(slice));
        ms -= slice;
    }
}

// For frames that did not come through a handler's queue, such as status frames: the main handler
// prepares them first. The shared objects are copied under the mutex and the listeners called
// without it, so a listener may call back into this class. The frame must not be null.
bool AcquisitionThread::dispatchFrame(const QSharedPointer<FrameObject> &frame)
{
    QSharedPointer<StreamInfos> infos;
    QSharedPointer<AcquisitionStreamHandler> handler;
    {
        QMutexLocker locker(&m_mutex);
        infos = m_streamInfos;
        handler = m_params ? m_params->streamHandler() : QSharedPointer<AcquisitionStreamHandler>();
    }
    if (handler)
        handler->prepareFrame(frame);
    watchPictures(frame);
    if (!infos)
        infos = QSharedPointer<StreamInfos>::create();
    if (frame->frame()->isVideo())
        infos->update(frame->frame()->streamIdentifier(), frame->frame()->frameSize());
    QSharedPointer<FrameObject> object = frame;
    notify(infos.data(), object, nullptr);
    return true;
}

// Leaves out the handler's preparation, and adds the time spent on the listeners to the
// measurement when a timer is given.
bool AcquisitionThread::dispatchFrame(const QSharedPointer<FrameObject> &frame, TkCore::PerfMeasure *timer)
{
    QSharedPointer<StreamInfos> infos;
    {
        QMutexLocker locker(&m_mutex);
        infos = m_streamInfos;
    }
    watchPictures(frame);
    if (!infos)
        infos = QSharedPointer<StreamInfos>::create();
    if (frame->frame()->isVideo())
        infos->update(frame->frame()->streamIdentifier(), frame->frame()->frameSize());
    QSharedPointer<FrameObject> object = frame;
    notify(infos.data(), object, timer);
    if (timer)
        timer->step("dispatch");
    return true;
}

void AcquisitionThread::processFrame()
{
    // After a stop the frame stays in its handler's queue, but it still counts as seen.
    if (mustStop()) {
        m_frameSeen = true;
        return;
    }
    // Resolved through the parameters: a queued call may outlive its sender.
    QSharedPointer<AcquisitionStreamHandler> handler;
    QSharedPointer<StreamInfos> infos;
    {
        QMutexLocker locker(&m_mutex);
        QObject *origin = sender();
        for (const auto &candidate : handlersLocked()) {
            // The sender is only compared, never dereferenced. The match is kept as a shared
            // pointer, so the handler lives through the wait and the delivery even if the
            // parameters are disposed meanwhile.
            if (candidate.data() == origin) {
                handler = candidate;
                break;
            }
        }
        infos = m_streamInfos;
    }
    if (!handler) {
        m_frameSeen = true;
        return;
    }
    QSharedPointer<FrameObject> frame;
    bool buffered = false;
    int waitMs = 0;
    const bool deliver = handler->takeFrame(frame, &buffered, &waitMs);
    // A session's start is no frame of the stream: an attempt that ends after it still pauses before the next.
    if (!frame || !frame->frame() || !frame->frame()->isStatusTwo())
        m_frameSeen = true;
    if (frame && buffered && waitMs > 0) {
        // The wait runs inside the event loop and holds up every later frame, so a far-off time
        // must not stall the stream: with a delay of 300 ms, at most 300 plus
        // BufferingWaitMarginMs is slept.
        const int bound = std::max(0, handler->bufferingDelay()) + BufferingWaitMarginMs;
        if (waitMs > bound) {
            qWarning("[Acquisition] Stream #%d: Buffering wait of %d ms cut to %d ms", m_streamId, waitMs, bound);
            waitMs = bound;
        }
        sleepInterruptible(waitMs);
    }
    // The frame has left the queue either way; one not meant for delivery is dropped here, after
    // its wait.
    if (!frame || !deliver)
        return;
    watchPictures(frame);
    if (!infos)
        infos = QSharedPointer<StreamInfos>::create();
    if (frame->frame()->isVideo())
        infos->update(frame->frame()->streamIdentifier(), frame->frame()->frameSize());
    notify(infos.data(), frame, nullptr);
}

// The status is sent under context 1, whichever context caused it, and in the calling thread
// through dispatchFrame().
void AcquisitionThread::sendStatusFrame(int32_t status, bool noAnswer, bool undecoded)
{
    auto *frame = new Frame(Frame::TypeMedia, status);
    frame->setNoAnswer(noAnswer);
    frame->setUndecoded(undecoded);
    frame->setStreamIdentifier(StreamIdentifier(m_streamId, 1));
    dispatchFrame(FrameObject::create(frame));
}

void AcquisitionThread::watchPictures(const QSharedPointer<FrameObject> &frame)
{
    if (!frame || !frame->frame() || !frame->frame()->isVideo())
        return;
    const QSharedPointer<Frame> &video = frame->frame();
    QMutexLocker locker(&m_mutex);
    // Every video frame carries the watch of the current attempt, through which
    // waitForStreamThreads() learns of decodes and pictures.
    video->setPictureWatch(m_pictureWatch);
    if (!video->isSyncFrame() || video->isGhost())
        return;
    // The key interval within one attempt: a retry's pause or an outage is none.
    const int64_t at = video->frameTime().toMsecs();
    // The longest gap is kept across attempts: key frames at 1000, 3000 and 8000 ms give 5000. A
    // time that steps back adds no gap but becomes the new base.
    if (m_attemptLastKeyFrameMs >= 0 && at > m_attemptLastKeyFrameMs)
        m_keyIntervalMs = std::max(m_keyIntervalMs, at - m_attemptLastKeyFrameMs);
    m_attemptLastKeyFrameMs = at;
    // Taken from the monotonic clock and not from the frame's own time, because the picture check
    // compares it with that clock.
    if (m_attemptFirstKeyAtMs < 0)
        m_attemptFirstKeyAtMs = TkCore::monotonicMsecs();
}

int64_t AcquisitionThread::keyIntervalMs() const
{
    QMutexLocker locker(&m_mutex);
    return m_keyIntervalMs;
}

int AcquisitionThread::waitForStreamThreads(const QList<AcquisitionStreamThread *> &threads)
{
    QEventLoop loop;
    // A stream whose data never gives a picture (garbage, or a format that is not what it claims) keeps an access
    // going for ever: while a consumer decodes, the attempt fails as a lost stream does once data came without
    // a picture for the time-out after the start or the last picture. Idle (paused) streams are left alone.
    const auto watch = QSharedPointer<DecodedPictureWatch>::create();
    bool noPicture = false;
    int64_t lastPictureMs = TkCore::monotonicMsecs();
    int64_t picturesSeen = 0;
    int64_t activityAtPicture = 0;
    // One sum that grows with delivered data as well as with decodes; if it has not moved since
    // the last picture, the stream is idle and no time-out applies.
    const auto activity = [&] {
        int64_t count = watch->decodes();
        QMutexLocker locker(&m_mutex);
        for (const auto &handler : handlersLocked())
            count += handler->accessDataCount();
        return count;
    };
    activityAtPicture = activity();
    // The handlers count what every access of theirs delivered: this attempt's data is what comes from here.
    const int64_t activityAtStart = activityAtPicture;
    // Before the attempt's first key frame its data may come for up to a key interval: the wait counts from
    // its first data (-1 before it).
    int64_t firstDataMs = -1;
    const auto firstKeyAtMs = [&] {
        QMutexLocker locker(&m_mutex);
        return m_attemptFirstKeyAtMs;
    };
    QTimer pictureCheck;
    pictureCheck.setInterval(m_pictureCheckMs.load());
    connect(&pictureCheck, &QTimer::timeout, &loop, [&] {
        const int64_t now = TkCore::monotonicMsecs();
        const int64_t pictures = watch->pictures();
        // With no decoder attached a missing picture means nothing, so the marks move along and
        // the time-out starts afresh once a decoder appears.
        if (pictures != picturesSeen || !hasPictureDecoder()) {
            picturesSeen = pictures;
            lastPictureMs = now;
            activityAtPicture = activity();
            return;
        }
        const int64_t keyAtMs = firstKeyAtMs();
        int64_t timeoutMs = m_pictureTimeoutMs.load();
        // Counted from the later of the last picture (at first the start of the wait) and the
        // first key frame: start at 0, key frame at 4000 and a time-out of 10000 fail at the first
        // check from 14000 on.
        int64_t fromMs = std::max(lastPictureMs, keyAtMs);
        if (picturesSeen == 0 && keyAtMs < 0) {
            // Nothing to decode yet: a camera whose key picture comes once in a minute is waited for.
            if (firstDataMs < 0) {
                // Without any data this check does not end the attempt; that is left to the access
                // itself.
                if (activity() == activityAtStart)
                    return;
                firstDataMs = now;
            }
            // The larger of the hint and the measured interval is used, so a gap seen in an
            // earlier attempt can lengthen this wait.
            timeoutMs = KeyPictureTimes::firstKeyPictureWaitMs(std::max(m_keyIntervalHintMs.load(), keyIntervalMs()),
                                                               m_longestKeyIntervalMs.load());
            fromMs = firstDataMs;
            // Its frames wait in the queue for their key frame: the listeners know of the data from here.
            notifyAwaitingKeyFrame(now - firstDataMs);
        }
        if (now - fromMs < timeoutMs || activity() == activityAtPicture)
            return;
        qWarning("[Acquisition] Stream #%d: No decoded picture in the last %d ms", m_streamId, int(timeoutMs));
        noPicture = true;
        loop.quit();
    });
    {
        QMutexLocker locker(&m_mutex);
        m_pictureWatch = watch;
        m_attemptFirstKeyAtMs = -1;
        m_attemptLastKeyFrameMs = -1;
        if (m_attemptObserver)
            m_attemptObserver->attemptStarted();
        // Checked under the mutex that stop() takes. A stop before this point is seen here, and
        // one after it finds the signal connected; its quit is queued from the other thread and
        // takes effect once the loop runs.
        if (mustStop())
            return IAccessModule::StartAborted;
        // Connected before the start: a thread that ends at once still quits the loop.
        for (AcquisitionStreamThread *thread : threads) {
            connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
            thread->start(QThread::InheritPriority);
        }
        connect(this, &AcquisitionThread::abortRequested, &loop, &QEventLoop::quit);
    }
    pictureCheck.start();
    // The first stream thread to finish ends the whole attempt, as do a stop, a restart and the
    // picture check; the remaining threads are aborted below.
    loop.exec();
    pictureCheck.stop();
    disconnect(this, &AcquisitionThread::abortRequested, &loop, &QEventLoop::quit);
    qDebug("[Acquisition] Stream #%d: Waiting sub stream acquisition thread end", m_streamId);
    for (AcquisitionStreamThread *thread : threads) {
        disconnect(thread, &QThread::finished, &loop, &QEventLoop::quit);
        thread->abort();
    }
    // Data that came, or an answer of any status: the peer is there.
    m_attemptAnswered = noPicture || activity() > activityAtStart || m_frameSeen.load();
    // Comes after m_attemptAnswered was set, because collecting only adds the peers' answers to
    // it.
    const int result = collectStreamThreads(threads);
    {
        QMutexLocker locker(&m_mutex);
        m_pictureWatch.reset();
    }
    // A stop arriving together with the time-out wins. Otherwise the threads aborted above may
    // report StartAborted, so StartFailed replaces it and evaluateAttempt() treats the lost
    // picture as an error.
    m_attemptUndecoded = noPicture && !mustStop();
    return m_attemptUndecoded ? int(IAccessModule::StartFailed) : result;
}

int AcquisitionThread::collectStreamThreads(const QList<AcquisitionStreamThread *> &threads)
{
    int result = IAccessModule::StartEnded;
    for (AcquisitionStreamThread *thread : threads) {
        int threadResult = IAccessModule::StartAborted;
        if (thread->wait(StreamThreadWaitMs)) {
            threadResult = thread->result();
            m_attemptAnswered = m_attemptAnswered || thread->peerAnswered();
        } else {
            qWarning("[Acquisition] Stream #%d: Sub stream acquisition thread %s did not end within %d ms, "
                     "kept until it ends",
                     m_streamId, thread->objectName().toLocal8Bit().constData(), StreamThreadWaitMs);
            QMutexLocker locker(&m_mutex);
            // Taken off the list before ThreadKeeper gets it; otherwise the next updateContext()
            // or disposeNow() would release the same thread a second time.
            m_streamThreads.removeAll(thread);
            ThreadKeeper::keepUntilFinished(thread, [thread]() {
                thread->detach();
                delete thread;
            });
        }
        // The first result other than StartEnded decides, in list order: ended, failed, aborted
        // gives failed. A thread that did not end in time counts as aborted.
        if (result == IAccessModule::StartEnded)
            result = threadResult;
    }
    return result;
}

int AcquisitionThread::runAttempt()
{
    qDebug("[Acquisition] Stream #%d: New attempt to start acquisition thread", m_streamId);
    m_attemptUndecoded = false;
    QList<AcquisitionStreamThread *> threads;
    {
        QMutexLocker locker(&m_mutex);
        resetStreamHandlers();
        // The copy holds plain pointers, and updateContext() and disposeNow() release what they
        // point to, so neither may run in another thread during an attempt.
        threads = m_streamThreads;
    }
    const int result = threads.isEmpty() ? int(IAccessModule::StartFailed) : waitForStreamThreads(threads);
    qDebug("[Acquisition] Stream #%d: Computed result is %d", m_streamId, result);
    return result;
}

void AcquisitionThread::evaluateAttempt(int result, AttemptState &state)
{
    {
        QMutexLocker locker(&m_mutex);
        state.restart = m_restartOnEnd;
        resetStreamHandlers();
    }
    if (result == IAccessModule::StartEnded) {
        if (state.restart) {
            qDebug("[Acquisition] Stream #%d: Stream has been terminated successfully but will be restarted",
                   m_streamId);
        } else {
            qDebug("[Acquisition] Stream #%d: Stream has been terminated successfully", m_streamId);
            stop();
        }
    } else if (result == IAccessModule::StartAborted) {
        qDebug("[Acquisition] Stream #%d: Acquisition aborted", m_streamId);
        QMutexLocker locker(&m_mutex);
        if (state.restart || m_restartRequested) {
            // Used up here, so that a later abort is not taken for another restart.
            m_restartRequested = false;
            qDebug("[Acquisition] Stream #%d: Stream has been terminated with aborting but will be restarted",
                   m_streamId);
            state.restart = true;
        }
    } else {
        // The first failure is not told to the listeners if loopback can be tried, and it forces
        // one more attempt even without m_restartOnEnd. If that fails too, the error is sent and
        // the flag cleared, so repeated failures alternate between the two addresses.
        if (!state.loopbackRetry && state.loopbackAvailable) {
            qDebug("[Acquisition] Stream #%d: Acquisition error, we will retry with loopback address", m_streamId);
            state.loopbackRetry = true;
            state.restart = true;
        } else {
            sendStatusFrame(Frame::StatusError, !m_attemptAnswered, m_attemptUndecoded);
            qWarning("[Acquisition] Stream #%d: Acquisition error", m_streamId);
            state.loopbackRetry = false;
        }
        // Makes the next attempt wait after a failure even if frames had come before it; only the
        // loopback retry goes ahead without a pause.
        m_frameSeen = false;
    }
}

void AcquisitionThread::prepareNextAttempt(AttemptState &state)
{
    state.waited = false;
    state.frameSeen = m_frameSeen;
    if (mustStop() || !state.restart) {
        state.ending = true;
        return;
    }
    // The pause lasts PauseSteps times the step length and keeps a stream that ends without frames
    // from being restarted in a tight loop. A stop cuts it short.
    if (!state.frameSeen && !state.loopbackRetry) {
        for (int step = 0; step < PauseSteps; ++step) {
            sleepInterruptible(m_pauseStepMs.load());
            if (mustStop()) {
                state.waited = true;
                state.ending = true;
                return;
            }
        }
        state.waited = true;
    }
    qDebug("[Acquisition] Stream #%d: Updating context", m_streamId);
    updateContext(state.loopbackRetry);
    QMutexLocker locker(&m_mutex);
    state.loopbackAvailable = m_loopbackAvailable;
    // Read again because a stop may have come during the update; the loop then ends without
    // another attempt.
    state.ending = mustStop();
}

void AcquisitionThread::run()
{
    lowerOwnPriority(m_streamId);
    AttemptState state;
    {
        QMutexLocker locker(&m_mutex);
        qDebug("[Acquisition] Stream #%d: Starting acquisition thread", m_params ? m_params->streamId() : m_streamId);
        state.loopbackAvailable = m_loopbackAvailable;
    }
    // Exchanged for 0, so the delay applies to one start only.
    if (const int delayMs = m_startDelayMs.exchange(0); delayMs > 0)
        sleepInterruptible(delayMs);
    // Entered even after a stop during the delay: waitForStreamThreads() then sees the flag and
    // returns StartAborted before it starts any thread.
    do {
        evaluateAttempt(runAttempt(), state);
        prepareNextAttempt(state);
        if (m_attemptObserver)
            m_attemptObserver->attemptFinished();
        qDebug("[Acquisition] Stream #%d: Attempt finished (%d,%d,%d,%d)", m_streamId, state.waited ? 1 : 0,
               state.ending ? 1 : 0, state.frameSeen ? 1 : 0, state.loopbackRetry ? 1 : 0);
    } while (!state.ending);
    // Sent once, after the last attempt, and ahead of the disposal, since dispatchFrame() finds
    // the preparing handler through the parameters.
    sendStatusFrame(Frame::StatusEnd);
    qDebug("[Acquisition] Stream #%d: Ending acquisition thread", m_streamId);
    bool disposeRequested = false;
    {
        QMutexLocker locker(&m_mutex);
        disposeRequested = m_disposeRequested;
    }
    // isRunning() is still true here, so dispose() would only defer once more; the direct call
    // does the work.
    if (disposeRequested)
        disposeNow();
}
