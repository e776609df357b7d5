#pragma once
// Acquires one played stream: a loop of attempts, each running one stream
// acquisition thread per stream context inside a Qt event loop while the
// queued frames are handed, after the buffering wait, to the listeners.
//
// Lock order: pool lock (GUI thread) -> acquisition thread mutex -> cell
// mutex -> handler queue mutex. The notifier mutex is held during onFrame and
// never taken together with the thread mutex.

#include "acquisition/AcquisitionParams.h"
#include "acquisition/AcquisitionStreamThread.h"
#include "acquisition/FrameListener.h"
#include "acquisition/StreamInfos.h"
#include "support/QStoppable.h"

#include <QList>
#include <QMutex>
#include <QSharedPointer>

#include <atomic>
#include <functional>

namespace TkCore
{
class PerfMeasure;
}

class AcquisitionAttemptObserver
{
public:
    virtual ~AcquisitionAttemptObserver() = default;
    virtual void attemptStarted() = 0;
    virtual void attemptFinished() = 0;
};

// Whatever the owner wants kept alive with the thread.
class AcquisitionAttachedObject
{
public:
    virtual ~AcquisitionAttachedObject() = default;
};

class AcquisitionThread : public QStoppableThread, public FrameNotifier
{
    Q_OBJECT

public:
    // The pause between failed attempts: PauseSteps steps of the step length.
    static constexpr int PauseSteps = 10;
    static constexpr int DefaultPauseStepMs = 1000;
    // Bound of the wait for the stream threads once they were asked to abort.
    static constexpr int StreamThreadWaitMs = 5000;
    // A buffering wait never exceeds the delay by more than this.
    static constexpr int BufferingWaitMarginMs = 1000;

    explicit AcquisitionThread(const QSharedPointer<AcquisitionParams> &params);
    ~AcquisitionThread() override;

    void setRestartOnEnd(bool restart);
    bool restartOnEnd();
    void setAttemptObserver(const QSharedPointer<AcquisitionAttemptObserver> &observer)
    {
        m_attemptObserver = observer;
    }
    QSharedPointer<AcquisitionAttemptObserver> &attemptObserver() { return m_attemptObserver; }
    void setAttachedObject(const QSharedPointer<AcquisitionAttachedObject> &object) { m_attachedObject = object; }
    QSharedPointer<AcquisitionAttachedObject> &attachedObject() { return m_attachedObject; }
    void setBufferingDelay(int ms);
    // Tests shorten the pause; one test keeps the real length.
    void setPauseStepMs(int ms) { m_pauseStepMs = ms; }

    bool prepare();
    bool updateContext(bool useLoopback);
    virtual void stop();
    void setMustStop() override;
    void restart();
    void requestStop();
    // Frees the stream threads and drops the parameters; when run() has not
    // ended yet the disposal happens at its end.
    void dispose();

    // Runs fn on the parameters under the thread's mutex (the pool's updates).
    void updateParams(const std::function<void(AcquisitionParams *params)> &fn);
    QSharedPointer<AcquisitionParams> params();
    int streamId() const { return m_streamId; }
    int streamThreadCount();
    bool frameSeen() const { return m_frameSeen.load(); }
    // Connects the handler's frameArrived() to processFrame() once.
    void connectStreamHandler(const QSharedPointer<AcquisitionStreamHandler> &handler);

    bool dispatchFrame(const QSharedPointer<FrameObject> &frame);
    bool dispatchFrame(const QSharedPointer<FrameObject> &frame, TkCore::PerfMeasure *timer);

Q_SIGNALS:
    void abortRequested();

protected:
    void run() override;

private Q_SLOTS:
    void processFrame();

private:
    QList<QSharedPointer<AcquisitionStreamHandler>> handlersLocked() const;
    void resetStreamHandlers();
    void stopStreamHandlers();
    void releaseStreamHandlers();
    void disposeNow();
    // Sleeps in slices, returning early on the must-stop flag.
    void sleepInterruptible(int ms);
    void sendStatusFrame(int32_t status);
    // Deletes finished threads; a running one is aborted and kept until it ends.
    static void releaseStreamThreads(QList<AcquisitionStreamThread *> &threads);

    QSharedPointer<AcquisitionAttemptObserver> m_attemptObserver;
    QSharedPointer<AcquisitionAttachedObject> m_attachedObject;
    mutable QMutex m_mutex;
    QSharedPointer<AcquisitionParams> m_params;
    int m_streamId;
    QSharedPointer<StreamInfos> m_streamInfos;
    bool m_restartOnEnd = false;
    bool m_restartRequested = false;
    bool m_loopbackAvailable = false;
    std::atomic<bool> m_frameSeen{false};
    QList<AcquisitionStreamThread *> m_streamThreads;
    std::atomic<int> m_pauseStepMs{DefaultPauseStepMs};
    bool m_disposeRequested = false;
};
