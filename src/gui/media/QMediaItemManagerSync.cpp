// The server synchronisation of the grids: the handler the synchronisation
// thread reports to, the hand-over of its events to the stream control bar's
// controller and the time bar's shown period handed to the thread.

#include "gui/media/QMediaItemManager.h"

#include "app/controller/ApplicationController.h"

#include "app/events/ServerEvents.h"
#include "devices/server/IDeviceEventHandler.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/controllers/ISearchEventServices.h"
#include "gui/stream/controllers/ISearchModeServices.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "gui/widgets/timebar/QTimeBar.h"
#include "model/NamedStreamDevice.h"
#include "records/RecordingStreamData.h"
#include "services/threads/ServerSyncThread.h"
#include "support/QEventHandOver.h"
#include "toolkit/core/Log.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

#include <functional>
#include <limits>

// The manager as the synchronisation thread reaches it: a thread left to end
// on its own after a bounded stop can outlive the manager, so every post
// checks under the lock that the manager is still there.
class QMediaItemManager::SyncEventTarget
{
public:
    explicit SyncEventTarget(QObject *receiver) : receiver(receiver) {}

    void post(QEvent *event)
    {
        QMutexLocker locker(&mutex);
        if (receiver)
            postHandedOverEvent(receiver, event);
        else
            delete event;
    }
    void clear()
    {
        QMutexLocker locker(&mutex);
        receiver = nullptr;
    }

private:
    QMutex mutex;
    QObject *receiver;
};

QMediaItemManager::SyncEventTargetGuard::~SyncEventTargetGuard()
{
    if (target)
        target->clear();
}

namespace
{

// Completeness of one pass: every synchronised stream has an entry (matched by
// the local stream's identifier); an empty list of streams is complete.
bool coversEveryStream(const QSharedPointer<NamedStreamDeviceList> &streams,
                       const QSharedPointer<RecordingStreamDataList> &data)
{
    if (!streams)
        return true;
    for (const QSharedPointer<NamedStreamDevice> &stream : *streams) {
        if (stream && (!data || !data->containsStream(int(stream->getId()))))
            return false;
    }
    return true;
}

// Runs in the synchronisation thread: touches nothing of the manager, only
// posts events that carry data the thread no longer uses.
class QMediaItemManagerServerSyncHandler : public IDeviceEventHandler
{
public:
    explicit QMediaItemManagerServerSyncHandler(std::function<void(QEvent *)> post) : post(std::move(post)) {}

    void onSynchronizationStarted() override
    {
        post(new QServerSyncProgressEvent(QServerSyncProgressEvent::DownloadStarted));
    }
    void onSynchronizationFinished() override
    {
        post(new QServerSyncProgressEvent(QServerSyncProgressEvent::DownloadFinished));
    }
    void onRecordingStreamData(const QSharedPointer<NamedStreamDeviceList> &streams,
                               const QSharedPointer<RecordingStreamDataList> &data) override
    {
        const QSharedPointer<RecordingStreamDataList> recordings = data ? data : RecordingStreamDataList::create();
        post(new QServerRecordingStreamDataEvent(recordings, coversEveryStream(streams, data)));
    }

private:
    std::function<void(QEvent *)> post;
};

} // namespace

QSharedPointer<IDeviceEventHandler> QMediaItemManager::createServerSyncHandler(QMediaItemManager *manager)
{
    manager->syncEventTarget.target = QSharedPointer<SyncEventTarget>::create(manager);
    QSharedPointer<SyncEventTarget> target = manager->syncEventTarget.target;
    return QSharedPointer<QMediaItemManagerServerSyncHandler>::create([target](QEvent *event) { target->post(event); });
}

int QMediaItemManager::secondsPerPixel(const QDateTime &begin, const QDateTime &end, int width)
{
    if (width <= 0 || !begin.isValid() || !end.isValid())
        return 0;
    const qint64 seconds = begin.secsTo(end);
    if (seconds <= 0)
        return 0;
    return int(qMin<qint64>(seconds / width, std::numeric_limits<int>::max()));
}

void QMediaItemManager::scheduleSynchronizationForDisplay(bool displayOnly)
{
    QTimeBar *timeBar = streamCtrlView ? streamCtrlView->getTimeBar() : nullptr;
    if (timeBar) {
        const QDateTime begin = timeBar->getBeginDateTime();
        const QDateTime end = timeBar->getEndDateTime();
        syncSecondsPerPixel = secondsPerPixel(begin, end, timeBar->width());
        if (syncThread)
            syncThread->setTimeWindow(begin, end, syncSecondsPerPixel);
    }
    if (!displayOnly) {
        if (syncThread && syncThreadStarted)
            syncThread->scheduleSynchronization();
        if (ISearchEventServices *search = QApplicationGUIManagers::getSearchEventServices())
            search->scheduleStartEventSearch(EventSearchDelayMs);
    }
    // The heat map covers the shown period: a replay follows it, unless live
    // images are shown.
    ISearchModeServices *mode = searchMode();
    if (mode && mode->isHeatMapMode() && !isLiveMode())
        playStreams(QPlayStreamsParams(false, false));
}

void QMediaItemManager::forwardSyncEvent(QEvent *event)
{
    QObject *receiver = streamCtrlEventReceiver.data();
    if (!receiver)
        receiver = QApplicationGUIControllers::getStreamCtrlViewController();
    if (receiver)
        QCoreApplication::sendEvent(receiver, event);
}

void QMediaItemManager::customEvent(QEvent *event)
{
    if (event->type() == LearnedStreamSizeEvent::eventType()) {
        if (learnedSizeReceiver)
            learnedSizeReceiver->received();
        wall->report(*static_cast<LearnedStreamSizeEvent *>(event));
        return;
    }
    if (event->type() == DevicePropertiesReadEvent::eventType()) {
        wall->deviceRead(static_cast<DevicePropertiesReadEvent *>(event)->deviceId);
        replayCellsOfAwaitedProfiles(static_cast<DevicePropertiesReadEvent *>(event)->deviceId);
        return;
    }
    switch (int(event->type())) {
    case QUserEvent::ServerRecordingStreamData:
    case QUserEvent::ServerSyncProgress:
        // Built by the synchronisation thread, handed over with their data.
        takeHandedOverEvent(event);
        forwardSyncEvent(event);
        break;
    case QUserEvent::ServerDataFrame:
        takeHandedOverEvent(event);
        handleDataFrameEvent(event);
        break;
    default:
        QObject::customEvent(event);
        break;
    }
}
