#include "gui/media/QMediaItemManager.h"

#include "acquisition/AcquisitionThreadPool.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/stream/QAbstractMediaViewController.h"
#include "gui/widgets/QSelectionDialogs.h"
#include "model/MediaItemAtomic.h"
#include "services/threads/ServerSyncThread.h"

#include <QMessageBox>

QMediaItemManagerMediaList::QMediaItemManagerMediaList()
    : doors(MediaItemAtomicList::create()), outputPorts(MediaItemAtomicList::create()),
      speakers(MediaItemAtomicList::create()), programs(MediaItemAtomicList::create())
{
}

QMediaItemManagerMediaList::~QMediaItemManagerMediaList()
{
    programs.reset();
    speakers.reset();
    outputPorts.reset();
    doors.reset();
}

QMediaItemManagerPresenter::~QMediaItemManagerPresenter() = default;

void QMediaItemManagerPresenter::showCritical(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::critical(parent, title, text, QMessageBox::Ok);
}

bool QMediaItemManagerPresenter::execSelection(QItemSelectionDialog &dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

QMediaItemManager::QMediaItemManager(QObject *parent) : QObject(parent), pool(AcquisitionThreadPool::instance())
{
    mediaItemInfosTimer.setInterval(MediaItemInfosMs);
    connect(&mediaItemInfosTimer, &QTimer::timeout, this, &QMediaItemManager::onTimerMediaItemInfosTimeout);
    cycleTimer.setSingleShot(true);
}

QMediaItemManager::~QMediaItemManager()
{
    if (registeredServices && QApplicationGUIManagers::getMediaPlaybackServices() == this)
        QApplicationGUIManagers::setMediaPlaybackServices(nullptr);
    const QHash<int, QMediaGridViewController *> old = grids;
    grids.clear();
    Q_UNUSED(old);
}

bool QMediaItemManager::isPlaying() const
{
    return playing.load();
}
bool QMediaItemManager::isSoundEnabled() const
{
    return soundEnabled.load();
}
bool QMediaItemManager::isPlateOverviewLocked() const
{
    QMutexLocker locker(&plateOverviewMutex);
    return plateOverviewLocked;
}
void QMediaItemManager::updateContentInfos(QObject *view, const StreamViewContentInfos &infos)
{
    Q_UNUSED(view);
    Q_UNUSED(infos);
}
QObject *QMediaItemManager::dataFrameReceiver()
{
    return &dataFrames;
}
void QMediaItemManager::updateCurrentTime(int gridIndex, qint64 seconds, quint32 microseconds)
{
    Q_UNUSED(gridIndex);
    Q_UNUSED(seconds);
    Q_UNUSED(microseconds);
}

void QMediaItemManager::playMediaItems(const QSharedPointer<MediaItemAtomicList> &items,
                                       const QPlayStreamsParams &request)
{
    startPlay(items, request, 0);
}
void QMediaItemManager::playMediaItem(const QSharedPointer<MediaItemAtomic> &item, const QPlayStreamsParams &request)
{
    Q_UNUSED(item);
    Q_UNUSED(request);
}
void QMediaItemManager::playMapImage(const QSharedPointer<MapImage> &mapImage)
{
    Q_UNUSED(mapImage);
}
void QMediaItemManager::playStreamList(const QSharedPointer<NamedStreamDeviceList> &streams,
                                       const QPlayStreamsParams &request)
{
    Q_UNUSED(streams);
    Q_UNUSED(request);
}
void QMediaItemManager::playMosaic(const QSharedPointer<MosaicMedia> &mosaic, const QPlayStreamsParams &request)
{
    Q_UNUSED(mosaic);
    Q_UNUSED(request);
}
void QMediaItemManager::playDevice(const QSharedPointer<NamedDevice> &device)
{
    Q_UNUSED(device);
}
void QMediaItemManager::playStream(const QSharedPointer<NamedStreamDevice> &stream)
{
    Q_UNUSED(stream);
}
void QMediaItemManager::playFile(const QString &path, const QString &password)
{
    Q_UNUSED(path);
    Q_UNUSED(password);
}
void QMediaItemManager::replayWindow(QMediaItemWindowController *window)
{
    Q_UNUSED(window);
}
void QMediaItemManager::replayGrid(const QPlayStreamsParams &request)
{
    Q_UNUSED(request);
}
void QMediaItemManager::replayGridAfterResize(const QPlayStreamsParams &request)
{
    Q_UNUSED(request);
}
void QMediaItemManager::playStreams(const QPlayStreamsParams &request)
{
    Q_UNUSED(request);
}
void QMediaItemManager::resume() {}
void QMediaItemManager::playWindowGroup(const QSharedPointer<WindowGroup> &group)
{
    Q_UNUSED(group);
}
void QMediaItemManager::stopWindowGroup() {}

void QMediaItemManager::stopGrid(int flags, QAbstractMediaViewController *excepted, int grid)
{
    stopGridNow(flags, excepted, grid);
}
void QMediaItemManager::stopGridNow(int flags, QAbstractMediaViewController *excepted, int grid)
{
    Q_UNUSED(flags);
    Q_UNUSED(excepted);
    Q_UNUSED(grid);
}
void QMediaItemManager::stopStreams(int grid)
{
    stopGrid(ClearHistory, nullptr, grid);
}
void QMediaItemManager::stopAllGrids()
{
    for (int grid : grids.keys())
        stopStreams(grid);
}
void QMediaItemManager::stopAcquisitions(int grid)
{
    stopGrid(KeepContents, nullptr, grid);
}
void QMediaItemManager::stopForCellRestart(QAbstractMediaViewController *cell)
{
    Q_UNUSED(cell);
}

void QMediaItemManager::layoutGrid(const QSharedPointer<MediaItemAtomicList> &items, int layoutFlags, int grid,
                                   const QPlayStreamsParams &request)
{
    Q_UNUSED(items);
    Q_UNUSED(layoutFlags);
    Q_UNUSED(grid);
    Q_UNUSED(request);
}
void QMediaItemManager::collectMediaPanelItems(const QSharedPointer<MediaItemAtomic> &item,
                                               QMediaItemManagerMediaList &lists)
{
    Q_UNUSED(item);
    Q_UNUSED(lists);
}
void QMediaItemManager::fillMediaPanel(const QMediaItemManagerMediaList &lists)
{
    Q_UNUSED(lists);
}

void QMediaItemManager::setPresenter(QMediaItemManagerPresenter *newPresenter)
{
    presenter = newPresenter ? newPresenter : &defaultPresenter;
}
void QMediaItemManager::setAcquisitionPool(AcquisitionThreadPool *newPool)
{
    pool = newPool ? newPool : AcquisitionThreadPool::instance();
}
int QMediaItemManager::getEndingSyncThreadCount() const
{
    int count = 0;
    for (const QPointer<ServerSyncThread> &thread : endingSyncThreads)
        if (thread)
            ++count;
    return count;
}

void QMediaItemManager::scheduleSynchronizationForDisplay(bool displayOnly)
{
    Q_UNUSED(displayOnly);
}
void QMediaItemManager::updateFromSelectedView() {}
void QMediaItemManager::customEvent(QEvent *event)
{
    QObject::customEvent(event);
}
void QMediaItemManager::onSelectMediaItemView() {}

void QMediaItemManager::startPlay(const QSharedPointer<MediaItemAtomicList> &items, const QPlayStreamsParams &request,
                                  int layoutFlags)
{
    runPlay(items, request, layoutFlags);
}
void QMediaItemManager::runPlay(const QSharedPointer<MediaItemAtomicList> &items, const QPlayStreamsParams &request,
                                int layoutFlags)
{
    layoutGrid(items, layoutFlags, request.getGridIdentifier(), request);
}
void QMediaItemManager::runQueuedPlays() {}
void QMediaItemManager::configureStreams(const QSharedPointer<MediaItemAtomicList> &items,
                                         const QPlayStreamsParams &copy, int grid, int *layoutFlags)
{
    Q_UNUSED(items);
    Q_UNUSED(copy);
    Q_UNUSED(grid);
    Q_UNUSED(layoutFlags);
}
QSize QMediaItemManager::cellSizeOf(QMediaGridViewController *grid, int index, int count) const
{
    Q_UNUSED(grid);
    Q_UNUSED(index);
    Q_UNUSED(count);
    return {};
}
bool QMediaItemManager::followsCellSize(const QSharedPointer<QAbstractMediaViewController> &cell) const
{
    Q_UNUSED(cell);
    return false;
}
void QMediaItemManager::bindDisplayedCell(const QSharedPointer<QAbstractMediaViewController> &cell,
                                          const QSharedPointer<MediaItemAtomic> &item, bool keepsAcquisition,
                                          int layoutFlags)
{
    Q_UNUSED(cell);
    Q_UNUSED(item);
    Q_UNUSED(keepsAcquisition);
    Q_UNUSED(layoutFlags);
}
void QMediaItemManager::removeSurplusCells(QMediaGridViewController *grid, int from)
{
    Q_UNUSED(grid);
    Q_UNUSED(from);
}
void QMediaItemManager::stopSyncThread() {}
void QMediaItemManager::startSyncThread(const QSharedPointer<MediaItemAtomicList> &timeBarItems)
{
    Q_UNUSED(timeBarItems);
}
void QMediaItemManager::applyFitWindowRule(int cellItemCount)
{
    Q_UNUSED(cellItemCount);
}
ISearchModeServices *QMediaItemManager::searchMode() const
{
    return QApplicationGUIManagers::getSearchModeServices();
}
