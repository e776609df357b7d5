#pragma once
// Keeps the time bar's recorded periods fresh: every ServiceIntervals::serverSyncMs()
// and whenever asked, lists the recordings of every recording server whose
// streams are played, keeps the periods of the played streams and hands
// them to the handler.
//
// setMediaItems, setTimeWindow, setEnabled, scheduleSynchronization and quit
// are called from the GUI thread; the passes run in this thread, which the
// object lives in.

#include <QDateTime>
#include <QMutex>
#include <QSharedPointer>
#include <QThread>

#include <atomic>
#include <memory>

class IDeviceEventHandler;
class MediaItemAtomicList;
class NamedDeviceList;
class NamedStreamDeviceList;
class QStoppable;

class ServerSyncThread : public QThread
{
    Q_OBJECT

public:
    ServerSyncThread();
    ~ServerSyncThread() override;

    // Set before the thread starts; a pass without handler reports nothing.
    void setHandler(const QSharedPointer<IDeviceEventHandler> &handler);
    // Takes the played items and derives the recording servers to ask (each
    // device object once) and the local files played, in item order.
    void setMediaItems(const QSharedPointer<MediaItemAtomicList> &items);
    // Only stored: the list request carries no time bounds.
    void setTimeWindow(const QDateTime &begin, const QDateTime &end, int secondsPerPixel);
    void setEnabled(bool enabled);
    bool isEnabled() const;
    // Ends the event loop; the thread then cleans up and ends.
    void quit();
    bool isSyncRunning() const { return running.load(); }
    // The period of the running thread's passes (0 before it runs).
    int getSyncIntervalMs() const { return syncIntervalMs.load(); }

    // What setMediaItems derived (copies).
    QSharedPointer<NamedDeviceList> getServers() const;
    QSharedPointer<NamedStreamDeviceList> getLocalFiles() const;

Q_SIGNALS:
    void synchronizationScheduled();

public Q_SLOTS:
    // One guarded pass; a call while a pass runs (from a local event loop of
    // its request) marks one more pass instead.
    void synchronize();
    // Aborts the server request in progress and asks for a pass.
    void scheduleSynchronization();

protected:
    void run() override;

private:
    void synchronizeServers();

    QSharedPointer<MediaItemAtomicList> mediaItems;
    QSharedPointer<NamedDeviceList> servers;
    QSharedPointer<NamedStreamDeviceList> localFiles;
    QDateTime windowBegin;
    QDateTime windowEnd;
    int windowSecondsPerPixel = 0;
    bool enabled = true;
    QSharedPointer<IDeviceEventHandler> handler;
    mutable QMutex dataMutex;
    // Cleared by quit from the caller's thread.
    std::atomic<bool> running{false};
    std::atomic<bool> pendingRequest{false};
    std::atomic<int> syncIntervalMs{0};
    std::unique_ptr<QStoppable> stopControl;
    QMutex passMutex;
};
