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
}
