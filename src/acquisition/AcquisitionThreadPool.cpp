/*
 * Keeps a list of shared pointers to acquisition threads and finds them by the stream id in their
 * parameters. Stopping comes in two forms: stopAll(), stopThreads() and releaseThread() ask first
 * and then wait through waitBounded(), while releaseThreads() and clear() only ask and drop the
 * pool's references. Parameter updates edit a thread's own AcquisitionParams inside
 * updateParams(), then call restart() once the edit is complete.
 */
#include "acquisition/AcquisitionThreadPool.h"

#include "acquisition/ThreadKeeper.h"
#include "toolkit/core/DateTime.h"

#include <QDebug>

namespace
{
bool holds(const QList<QSharedPointer<AcquisitionThread>> &list, const AcquisitionThread *thread)
{
    for (const auto &entry : list) {
        if (entry.data() == thread)
            return true;
    }
    return false;
}

// Built on first use, so its destruction comes after the threads' users at exit.
AcquisitionThreadPool *globalPool()
{
    static AcquisitionThreadPool pool;
    return &pool;
}
} // namespace

AcquisitionThreadPool::~AcquisitionThreadPool() = default;

AcquisitionThreadPool *AcquisitionThreadPool::instance()
{
    return globalPool();
}

void AcquisitionThreadPool::lock(const QString &)
{
    QLockable::lock();
}

void AcquisitionThreadPool::unlock(const QString &)
{
    QLockable::unlock();
}

// First match in list order, or null. A null entry, or a thread whose parameters are gone, is
// passed over, so a disposed thread can still be in the list without being found here.
QSharedPointer<AcquisitionThread> AcquisitionThreadPool::findByStream(int streamId) const
{
    for (const auto &entry : m_threads) {
        if (!entry)
            continue;
        auto params = entry->params();
        if (params && params->streamId() == streamId)
            return entry;
    }
    return {};
}

bool AcquisitionThreadPool::contains(int streamId) const
{
    return !findByStream(streamId).isNull();
}

QSharedPointer<AcquisitionThread> AcquisitionThreadPool::thread(int streamId) const
{
    QSharedPointer<AcquisitionThread> found = findByStream(streamId);
    if (!found)
        throw AcquisitionStreamIdInvalidException();
    return found;
}

void AcquisitionThreadPool::addThread(const QSharedPointer<AcquisitionThread> &thread)
{
    m_threads.append(thread);
}

// Compares by pointer and erases every entry of the thread, so one added twice gives 2 and an
// unknown one gives 0.
int AcquisitionThreadPool::removeThread(const QSharedPointer<AcquisitionThread> &thread)
{
    int removed = 0;
    for (auto it = m_threads.begin(); it != m_threads.end();) {
        if (it->data() == thread.data()) {
            it = m_threads.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void AcquisitionThreadPool::startAll(QThread::Priority priority)
{
    for (const auto &entry : m_threads) {
        // A thread runs once: a second entry of it, or one that already ended, is not started again.
        if (entry && !entry->isRunning() && !entry->isFinished())
            entry->start(priority);
    }
}

void AcquisitionThreadPool::waitBounded(const QList<QSharedPointer<AcquisitionThread>> &threads, int boundMs)
{
    // One deadline for the whole list: with a bound of 5000 ms, if the first thread takes 3000 ms
    // the second gets at most 2000 ms. Once the time is used up, left is 0 and wait() merely
    // checks whether the thread has ended.
    const int64_t deadline = TkCore::monotonicMsecs() + boundMs;
    for (const auto &entry : threads) {
        if (!entry)
            continue;
        const int64_t left = std::max<int64_t>(0, deadline - TkCore::monotonicMsecs());
        if (entry->wait(static_cast<unsigned long>(left)))
            continue;
        qWarning("[Acquisition] Stream #%d: Acquisition thread did not end within %d ms, kept until it ends",
                 entry->streamId(), boundMs);
        // The callback owns this extra reference, so the thread object outlives the pool's and the
        // caller's pointers until the callback drops it. The lambda is mutable because reset()
        // changes its captured copy.
        QSharedPointer<AcquisitionThread> keep = entry;
        ThreadKeeper::keepUntilFinished(entry.data(), [keep]() mutable { keep.reset(); });
    }
}

void AcquisitionThreadPool::stopAll()
{
    // All threads are asked before the first wait, so they shut down in parallel within the one
    // bound.
    for (const auto &entry : m_threads) {
        if (entry)
            entry->stop();
    }
    waitBounded(m_threads, StopWaitMs);
}

QList<QSharedPointer<AcquisitionThread>>
AcquisitionThreadPool::select(const QList<QSharedPointer<AcquisitionThread>> &list, bool keep) const
{
    QList<QSharedPointer<AcquisitionThread>> selected;
    for (const auto &entry : m_threads) {
        // With threads A, B, A, C in the pool and B in the list, keep true selects A and C, keep
        // false selects B. The last test takes a thread entered twice only once, and a listed
        // thread that is not in the pool is never selected.
        if (entry && holds(list, entry.data()) != keep && !holds(selected, entry.data()))
            selected.append(entry);
    }
    return selected;
}

void AcquisitionThreadPool::stopThreads(const QList<QSharedPointer<AcquisitionThread>> &list, bool keep)
{
    const auto selected = select(list, keep);
    for (const auto &entry : selected)
        entry->stop();
    waitBounded(selected, StopWaitMs);
}

void AcquisitionThreadPool::releaseThreads(const QList<QSharedPointer<AcquisitionThread>> &list, bool keep)
{
    // The selection holds its own references, so removing entries from m_threads neither disturbs
    // the loops nor destroys a thread while they use it.
    const auto selected = select(list, keep);
    for (const auto &entry : selected)
        entry->requestStop();
    for (const auto &entry : selected)
        removeThread(entry);
}

void AcquisitionThreadPool::clear()
{
    for (const auto &entry : m_threads) {
        if (entry)
            entry->requestStop();
    }
    // Running threads are kept by whoever else holds them, or until they end.
    for (const auto &entry : m_threads) {
        if (entry && entry->isRunning()) {
            QSharedPointer<AcquisitionThread> keep = entry;
            ThreadKeeper::keepUntilFinished(entry.data(), [keep]() mutable { keep.reset(); });
        }
    }
    m_threads.clear();
}

// Returns true only when the thread was taken out of the pool and the caller's pointer was reset.
// On false both stay as they were, apart from the listeners having possibly been notified.
bool AcquisitionThreadPool::releaseThread(QSharedPointer<AcquisitionThread> &thread, bool notifyListeners)
{
    if (!thread)
        return false;
    if (thread->keepAliveCount() == 0) {
        qDebug("[Acquisition] Notify acquisition thread for stream #%d to stop", thread->streamId());
        thread->stop();
    } else if (notifyListeners) {
        thread->notifyListenersStopped();
    }
    // The must-stop flag decides, not the branch taken above: a thread that still has keep-alive
    // holders is released too if its flag is already set.
    if (!thread->mustStop())
        return false;
    removeThread(thread);
    waitBounded({thread}, StopWaitMs);
    thread->requestStop();
    // Read before the reset, since the log line below still needs it.
    const int streamId = thread->streamId();
    thread.reset();
    qDebug("[Acquisition] Destroyed acquisition thread for stream #%d", streamId);
    return true;
}

void AcquisitionThreadPool::updateThreadParams(const QSharedPointer<AcquisitionParams> &params)
{
    if (!params)
        return;
    QSharedPointer<AcquisitionThread> target = findByStream(params->streamId());
    if (!target)
        return;
    QList<QSharedPointer<AcquisitionStreamHandler>> added;
    // Under the thread's mutex: a running attempt reads these pointers.
    target->updateParams([&](AcquisitionParams *own) {
        own->setName(params->name());
        own->setDevice(params->device());
        // Set here as well as in the loop, so that the flag is taken over even when the new
        // contexts have no key 2.
        own->setContextEnabled(2, params->isContextEnabled(2));
        if (own->context()) {
            own->setContext(params->context());
            // The handler object stays and just gets the new filter context, or a null one when
            // the new parameters bring no acquisition context.
            if (auto handler = own->streamHandler()) {
                auto acquisitionContext = params->acquisitionContext();
                handler->setFilterContext(acquisitionContext ? acquisitionContext->filterContext()
                                                             : QSharedPointer<AcquisitionFrameFilterContext>());
            }
        }
        const auto contexts = params->contexts();
        for (auto it = contexts.cbegin(); it != contexts.cend(); ++it) {
            own->setContextFor(it.key(), it.value());
            if (auto handler = own->streamHandlerFor(it.key())) {
                auto acquisitionContext = params->acquisitionContextFor(it.key());
                handler->setFilterContext(acquisitionContext ? acquisitionContext->filterContext()
                                                             : QSharedPointer<AcquisitionFrameFilterContext>());
            } else if (auto handler = params->streamHandlerFor(it.key())) {
                // A key that had no handler so far adopts the one from the new parameters. It is
                // remembered in added and connected after updateParams() has returned.
                own->setStreamHandlerFor(it.key(), handler);
                added.append(handler);
            }
            own->setContextEnabled(it.key(), params->isContextEnabled(it.key()));
        }
    });
    for (const auto &handler : added)
        target->connectStreamHandler(handler);
    target->restart();
}

void AcquisitionThreadPool::updateThreadParams(int streamId, const QString &name,
                                               const QSharedPointer<TkDevice::Device> &device,
                                               const QSharedPointer<AcquisitionContext> &mainContext,
                                               const AcquisitionContextList &contexts, bool context2Enabled)
{
    QSharedPointer<AcquisitionThread> target = findByStream(streamId);
    if (!target)
        return;
    target->updateParams([&](AcquisitionParams *own) {
        own->setName(name);
        own->setDevice(device);
        own->setContextEnabled(2, context2Enabled);
        if (own->context() && mainContext) {
            own->setContext(mainContext->deviceContext());
            if (auto handler = own->streamHandler())
                handler->setFilterContext(mainContext->filterContext());
        }
        for (auto it = contexts.cbegin(); it != contexts.cend(); ++it) {
            auto handler = own->streamHandlerFor(it.key());
            // Unlike the other overload, this one creates no handlers: a key without a handler, or
            // with a null context, keeps its present device context.
            if (!handler || !it.value())
                continue;
            const auto deviceContext = it.value()->deviceContext();
            own->setContextFor(it.key(), deviceContext);
            handler->setFilterContext(it.value()->filterContext());
            // An event context that includes events is enabled whatever its key, so key 2 can be
            // on with context2Enabled false. Otherwise key 2 follows context2Enabled and any other
            // key is turned off.
            bool enabled = false;
            if (deviceContext && deviceContext->isEvent() && deviceContext->includeEvents())
                enabled = true;
            else if (it.key() == 2)
                enabled = context2Enabled;
            own->setContextEnabled(it.key(), enabled);
        }
    });
    target->restart();
}

void AcquisitionThreadPool::addListenerToAll(const QSharedPointer<FrameListener> &listener)
{
    for (const auto &entry : m_threads) {
        if (entry)
            entry->addListener(listener);
    }
}

void AcquisitionThreadPool::updateDevice(int deviceId, const QSharedPointer<TkDevice::Device> &device)
{
    for (const auto &entry : m_threads) {
        if (!entry)
            continue;
        // Carries the result out of the lambda, so restart() is called after updateParams() has
        // returned and only for threads playing this device. Several streams may share one device,
        // hence no early exit.
        bool matched = false;
        entry->updateParams([&](AcquisitionParams *own) {
            if (own->deviceId() == deviceId) {
                own->setDevice(device);
                matched = true;
            }
        });
        if (matched)
            entry->restart();
    }
}
