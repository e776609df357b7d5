#include "services/threads/ServerSyncThread.h"

#include "devices/model/DeviceContext.h"
#include "devices/server/IDeviceEventHandler.h"
#include "devices/server/ModelController.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "records/RecordingStreamData.h"
#include "services/threads/ServiceIntervals.h"
#include "support/QStoppable.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QTimer>

#include <algorithm>

ServerSyncThread::ServerSyncThread()
    : servers(NamedDeviceList::create()), localFiles(NamedStreamDeviceList::create()),
      stopControl(std::make_unique<QStoppable>())
{
    moveToThread(this);
}

ServerSyncThread::~ServerSyncThread()
{
    // A thread still running would outlive its object.
    if (isRunning()) {
        quit();
        wait();
    }
    // Taken once more so that the end of run() is seen to come before the
    // members go (QThread::wait's own ordering is invisible to the thread checker).
    QMutexLocker locker(&dataMutex);
    mediaItems.reset();
    servers.reset();
    localFiles.reset();
}

void ServerSyncThread::setHandler(const QSharedPointer<IDeviceEventHandler> &value)
{
    handler = value;
}

void ServerSyncThread::setMediaItems(const QSharedPointer<MediaItemAtomicList> &items)
{
    QMutexLocker locker(&dataMutex);
    mediaItems = items;
    servers = NamedDeviceList::create();
    localFiles = NamedStreamDeviceList::create();
    if (!items)
        return;
    for (const QSharedPointer<MediaItemAtomic> &item : std::as_const(*items)) {
        if (!item || !item->stream)
            continue;
        const QSharedPointer<NamedDevice> device = item->stream->getNamedDevice();
        if (device && device->getCategory() == NamedDevice::CategoryRecordingServer) {
            if (!servers->contains(device))
                servers->append(device);
        } else if (item->stream->isLocalFile()) {
            localFiles->append(item->stream);
        }
    }
}

void ServerSyncThread::setTimeWindow(const QDateTime &begin, const QDateTime &end, int secondsPerPixel)
{
    QMutexLocker locker(&dataMutex);
    windowBegin = begin;
    windowEnd = end;
    windowSecondsPerPixel = secondsPerPixel;
}

void ServerSyncThread::setEnabled(bool value)
{
    {
        QMutexLocker locker(&dataMutex);
        enabled = value;
    }
    if (value)
        qInfo("[Synchronization] Enable the update");
    else
        qInfo("[Synchronization] Disable the update");
}

bool ServerSyncThread::isEnabled() const
{
    QMutexLocker locker(&dataMutex);
    return enabled;
}

QSharedPointer<NamedDeviceList> ServerSyncThread::getServers() const
{
    QMutexLocker locker(&dataMutex);
    return QSharedPointer<NamedDeviceList>(new NamedDeviceList(*servers));
}

QSharedPointer<NamedStreamDeviceList> ServerSyncThread::getLocalFiles() const
{
    QMutexLocker locker(&dataMutex);
    return QSharedPointer<NamedStreamDeviceList>(new NamedStreamDeviceList(*localFiles));
}

void ServerSyncThread::quit()
{
    QThread::quit();
    running = false;
}

void ServerSyncThread::scheduleSynchronization()
{
    // The notifier's aboutToStop() aborts the request of a running pass.
    qobject_cast<QStoppableNotifier *>(stopControl->notifier())->setMustStop();
    emit synchronizationScheduled();
}

void ServerSyncThread::run()
{
    qInfo("[ServerSync] Starting server synchronization thread");
    // Always queued, also when a pass asks for the next one from this thread:
    // that pass must end before the next begins.
    connect(this, &ServerSyncThread::synchronizationScheduled, this, &ServerSyncThread::synchronize,
            Qt::QueuedConnection);
    auto timer = std::make_unique<QTimer>();
    syncIntervalMs = ServiceIntervals::serverSyncMs();
    timer->setInterval(syncIntervalMs.load());
    timer->setSingleShot(false);
    connect(timer.get(), &QTimer::timeout, this, &ServerSyncThread::synchronize);
    timer->start();
    running = true;
    synchronize();
    exec();
    running = false;
    disconnect(this, &ServerSyncThread::synchronizationScheduled, this, &ServerSyncThread::synchronize);
    {
        QMutexLocker locker(&dataMutex);
        servers = NamedDeviceList::create();
        mediaItems.reset();
    }
    qInfo("[ServerSync] Terminating server synchronization thread");
    timer.reset();
}

void ServerSyncThread::synchronize()
{
    if (!passMutex.tryLock()) {
        pendingRequest = true;
        return;
    }
    synchronizeServers();
    if (pendingRequest.exchange(false)) {
        passMutex.unlock();
        // However many requests came during the pass, one more pass serves them.
        if (running.load())
            emit synchronizationScheduled();
        return;
    }
    passMutex.unlock();
}

void ServerSyncThread::synchronizeServers()
{
    if (handler)
        handler->onSynchronizationStarted();

    bool passEnabled = true;
    QSharedPointer<NamedDeviceList> serverList;
    QSharedPointer<NamedStreamDeviceList> localFileList;
    const QSharedPointer<NamedStreamDeviceList> played = NamedStreamDeviceList::create();
    {
        QMutexLocker locker(&dataMutex);
        stopControl->resetMustStop();
        passEnabled = enabled;
        serverList = QSharedPointer<NamedDeviceList>(new NamedDeviceList(*servers));
        localFileList = QSharedPointer<NamedStreamDeviceList>(new NamedStreamDeviceList(*localFiles));
        if (mediaItems) {
            for (const QSharedPointer<MediaItemAtomic> &item : std::as_const(*mediaItems)) {
                if (item && item->stream)
                    played->append(item->stream);
            }
        }
    }

    const QSharedPointer<RecordingStreamDataList> collected = RecordingStreamDataList::create();
    bool passResult = true;
    if (passEnabled) {
        const QDeadlineTimer passDeadline(ServiceIntervals::serverSyncPassDeadlineMs());
        qsizetype left = serverList->size();
        for (const QSharedPointer<NamedDevice> &server : std::as_const(*serverList)) {
            const qint64 remaining = passDeadline.remainingTime();
            if (remaining <= 0) {
                qWarning("[ServerSync] Pass deadline reached: %d servers not asked", int(left));
                passResult = false;
                break;
            }
            // The server's share of the time left; past it, its request is aborted as a stop would.
            QTimer share;
            share.setSingleShot(true);
            bool overrun = false;
            connect(&share, &QTimer::timeout, this, [this, &overrun] {
                overrun = true;
                qobject_cast<QStoppableNotifier *>(stopControl->notifier())->setMustStop();
            });
            share.start(int(std::max<qint64>(1, remaining / std::max<qsizetype>(1, left))));
            --left;
            QSharedPointer<RecordingStreamDataList> answer = RecordingStreamDataList::create();
            bool ok = ModelController::getRecordings(server, &answer, stopControl->notifier());
            share.stop();
            if (overrun) {
                qWarning("[ServerSync] Server %u gave no list within its share of the pass",
                         server ? server->getId() : 0u);
                ok = false;
                QMutexLocker locker(&dataMutex);
                stopControl->resetMustStop();
            }
            if (ok && answer) {
                // The streams' devices and channels change under the model lock in the GUI thread.
                ModelLockGuard guard;
                for (const QSharedPointer<RecordingStreamData> &record : std::as_const(*answer)) {
                    const QSharedPointer<NamedStreamDevice> stream = record ? record->getStream() : nullptr;
                    if (!stream)
                        continue;
                    const TkDevice::DeviceContext *context = stream->context();
                    const TkCore::String channelId = context ? context->channelId() : TkCore::String();
                    if (played->containsDeviceStream(stream->getNamedDevice(), channelId))
                        collected->append(record);
                }
            }
            passResult = ok;
        }
    }

    // A failed last server hands nothing over; a played local file neither.
    if ((!passEnabled || passResult) && localFileList->isEmpty() && handler)
        handler->onRecordingStreamData(played, collected);

    if (handler)
        handler->onSynchronizationFinished();
}
