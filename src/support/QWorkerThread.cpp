#include "support/QWorkerThread.h"

#include <QEventLoop>

QWorkerObject::QWorkerObject() : QObject(nullptr) {}

QWorkerObject::~QWorkerObject() = default;

void QWorkerObject::doWork()
{
    work();
    if (autoFinish)
        Q_EMIT finished();
}

void QWorkerObject::disableAutoFinish()
{
    autoFinish = false;
}

void QWorkerObject::emitFinished()
{
    Q_EMIT finished();
}

QWorkerObjectWithStatus::~QWorkerObjectWithStatus() = default;

QWorkerObjectWithStatusError::~QWorkerObjectWithStatusError() = default;

QWorkerThread::QWorkerThread(QObject *worker) : QThread(nullptr), workerObject(worker)
{
    QThread *caller = QThread::currentThread();
    workerObject->moveToThread(this);
    connect(this, SIGNAL(started()), workerObject, SLOT(doWork()));
    connect(workerObject, SIGNAL(finished()), this, SLOT(quitThread()));
    // Only the thread an object lives in may move it: hand the job back before
    // this thread ends, so that the caller may delete it, or run it again.
    connect(
        this, &QThread::finished, workerObject, [worker = workerObject, caller] { worker->moveToThread(caller); },
        Qt::DirectConnection);
}

QWorkerThread::~QWorkerThread() = default;

void QWorkerThread::run()
{
    exec();
    // wait() orders the end of this thread, finished() slots included, before it returns, but inside Qt, where
    // ThreadSanitizer cannot see it when Qt is not built for it. Connected now, after whatever the job connected
    // from this thread, this slot runs last; execWorker() reads the flag after wait(), which makes that order
    // visible (the job's finished() slots then never race with the caller deleting the job or this thread).
    connect(
        this, &QThread::finished, this, [this] { ended.store(true, std::memory_order_release); }, Qt::DirectConnection);
}

void QWorkerThread::quitThread()
{
    quitRequested = true;
    quit();
}

void QWorkerThread::execWorker(QWorkerObject *worker, bool excludeUserInput)
{
    if (!worker)
        return;
    QEventLoop loop;
    QWorkerThread thread(worker);
    connect(&thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread.start(QThread::InheritPriority);
    loop.exec(excludeUserInput ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    // The loop may also end because the application is quitting: the job's
    // thread is still told to end and joined before the job goes back to the caller.
    if (!thread.quitRequested)
        thread.exit(-1);
    thread.wait();
    // Pairs with the thread's last act (see run()).
    (void)thread.ended.load(std::memory_order_acquire);
}
