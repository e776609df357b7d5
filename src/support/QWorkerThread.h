#pragma once
// A blocking job runs in a thread of its own while its caller waits in a local
// event loop, so the caller reads as a plain call while its thread goes on
// delivering events. Results are read from the job object afterwards.
//
// Every call to execWorker starts one thread, ended and joined before it
// returns. The caller's slots may run re-entrantly during the wait: a job must
// never wait on the caller's thread (no blocking queued calls to it).

#include <QObject>
#include <QThread>

#include <atomic>

class QError;

class QWorkerObject : public QObject
{
    Q_OBJECT

public:
    // Without parent: the caller owns the job (usually a local).
    QWorkerObject();
    ~QWorkerObject() override;

Q_SIGNALS:
    // The job is over; ends execWorker.
    void finished();

public Q_SLOTS:
    // Runs work() in the job's thread, then emits finished() unless the job ends itself later.
    void doWork();

protected:
    // The job body.
    virtual void work() = 0;
    // For a job that ends through its own later slots; it must then emit
    // finished() on every path, or execWorker never returns.
    void disableAutoFinish();
    void emitFinished();

private:
    bool autoFinish = true;
};

class QWorkerObjectWithStatus : public QWorkerObject
{
public:
    QWorkerObjectWithStatus() = default;
    ~QWorkerObjectWithStatus() override;

    bool status() const { return statusFlag; }
    void setStatus(bool status) { statusFlag = status; }

private:
    bool statusFlag = true;
};

class QWorkerObjectWithStatusError : public QWorkerObjectWithStatus
{
public:
    // The error belongs to the caller; the job only writes its message.
    explicit QWorkerObjectWithStatusError(QError *error) : error(error) {}
    ~QWorkerObjectWithStatusError() override;

protected:
    QError *error;
};

class QWorkerThread : public QThread
{
    Q_OBJECT

public:
    // Moves the job into this thread; it starts when the thread starts.
    explicit QWorkerThread(QObject *worker);
    ~QWorkerThread() override;

    QObject *worker() const { return workerObject; }
    // Whether the job's finished() has reached this object.
    bool wasQuitRequested() const { return quitRequested.load(); }

    // Runs the job to its end. With excludeUserInput the caller's loop leaves
    // mouse and keyboard input queued until the call returns.
    static void execWorker(QWorkerObject *worker, bool excludeUserInput);

protected:
    void run() override;

private Q_SLOTS:
    void quitThread();

private:
    QObject *workerObject;
    // Set by quitThread() in the caller's thread, read from any thread (the job's own, at its end).
    std::atomic<bool> quitRequested{false};
    // The thread's last act, read by execWorker() once wait() returned (see run()).
    std::atomic<bool> ended{false};
};
