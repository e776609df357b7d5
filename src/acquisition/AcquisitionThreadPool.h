#pragma once
// The one program-wide registry of the acquisition threads playing streams.
// Callers (GUI thread only) hold the pool's lock around every sequence of
// operations; no operation takes it itself, and no acquisition thread ever
// takes it. Lock order: pool lock -> acquisition thread mutex -> cell mutex
// -> handler queue mutex.

#include "acquisition/AcquisitionFrameFilter.h"
#include "acquisition/AcquisitionParams.h"
#include "acquisition/AcquisitionThread.h"
#include "support/QLockable.h"
#include "toolkit/core/Exception.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QThread>

class AcquisitionException : public TkCore::AbstractException
{
};

class AcquisitionStreamIdInvalidException : public AcquisitionException
{
public:
    const char *what() const noexcept override { return "Stream ID is invalid"; }
};

class AcquisitionThreadPool : public QLockable
{
public:
    // Bound of every wait for acquisition threads, for one whole call.
    static constexpr int StopWaitMs = 5000;

    AcquisitionThreadPool() = default;
    ~AcquisitionThreadPool() override;

    static AcquisitionThreadPool *instance();

    // The name says who locks ("Main", "PlayStreamList", "StopStreamList").
    void lock(const QString &name);
    void unlock(const QString &name);
    using QLockable::lock;
    using QLockable::unlock;

    int count() const { return m_threads.size(); }
    bool contains(int streamId) const;
    // Throws AcquisitionStreamIdInvalidException when none carries the stream id.
    QSharedPointer<AcquisitionThread> thread(int streamId) const;
    const QList<QSharedPointer<AcquisitionThread>> &threads() const { return m_threads; }
    void addThread(const QSharedPointer<AcquisitionThread> &thread);
    int removeThread(const QSharedPointer<AcquisitionThread> &thread);
    void startAll(QThread::Priority priority);
    void stopAll();
    // keep true: the list names the threads to keep, every other one is selected.
    void stopThreads(const QList<QSharedPointer<AcquisitionThread>> &list, bool keep);
    void releaseThreads(const QList<QSharedPointer<AcquisitionThread>> &list, bool keep);
    void clear();
    bool releaseThread(QSharedPointer<AcquisitionThread> &thread, bool notifyListeners);
    void updateThreadParams(const QSharedPointer<AcquisitionParams> &params);
    void updateThreadParams(int streamId, const QString &name, const QSharedPointer<TkDevice::Device> &device,
                            const QSharedPointer<AcquisitionContext> &mainContext,
                            const AcquisitionContextList &contexts, bool context2Enabled);
    void addListenerToAll(const QSharedPointer<FrameListener> &listener);
    void updateDevice(int deviceId, const QSharedPointer<TkDevice::Device> &device);

    // Waits for each thread until one shared deadline; a thread still running
    // then is logged and kept alive until it finished.
    static void waitBounded(const QList<QSharedPointer<AcquisitionThread>> &threads, int boundMs);

private:
    QList<QSharedPointer<AcquisitionThread>> select(const QList<QSharedPointer<AcquisitionThread>> &list,
                                                    bool keep) const;
    QSharedPointer<AcquisitionThread> findByStream(int streamId) const;

    QList<QSharedPointer<AcquisitionThread>> m_threads;
};
