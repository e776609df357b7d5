// Play state, current cell and grid services of the media item manager.
#include "gui/media/QMediaItemManager.h"

#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/search/views/QSearchPanelView.h"
#include "gui/stream/QAbstractMediaView.h"
#include "gui/stream/QAbstractMediaViewController.h"
#include "gui/stream/QStreamCtrlView.h"
#include "model/MediaItemAtomic.h"

#include <QMutexLocker>

void QMediaItemManager::init(QWindowMain *window)
{
    mainWindow = window;
    streamCtrlView = window ? window->getStreamCtrlView() : nullptr;
    if (window && window->getMediaGridView() && !mainGrid) {
        mainGrid = new QMediaGridViewController(window->getMediaGridView(), window);
        grids.insert(MainGrid, mainGrid);
    }
    if (window && window->getSearchPanelView() && window->getSearchPanelView()->getEventPlayerGridView() &&
        !searchPlayerGrid) {
        searchPlayerGrid = new QMediaGridViewController(window->getSearchPanelView()->getEventPlayerGridView(), window);
        grids.insert(SearchPlayerGrid, searchPlayerGrid);
    }
    connect(&cycleTimer, &QTimer::timeout, this, qOverload<>(&QMediaItemManager::playNextCycleItem),
            Qt::UniqueConnection);
    if (!registeredServices) {
        QApplicationGUIManagers::setMediaPlaybackServices(this);
        registeredServices = true;
    }
}

bool QMediaItemManager::isLiveMode() const
{
    return live.load();
}
void QMediaItemManager::setLiveMode(bool value)
{
    live.store(value);
}
void QMediaItemManager::setPlaying(bool value)
{
    playing.store(value);
    if (streamCtrlView) {
        if (value)
            streamCtrlView->setPauseIcon();
        else
            streamCtrlView->setPlayIcon();
    }
}
bool QMediaItemManager::isBackward() const
{
    return backward;
}
void QMediaItemManager::setDirection(bool value)
{
    speedFactor = 0;
    backward = value;
    if (streamCtrlView)
        streamCtrlView->setPlayForward(!value);
}
void QMediaItemManager::speedUp(bool value)
{
    Q_UNUSED(value);
}
int QMediaItemManager::getSpeedFactor() const
{
    return speedFactor;
}
bool QMediaItemManager::isCycleRunning() const
{
    return cycleRunning;
}
void QMediaItemManager::setCycleRunning(bool running)
{
    cycleRunning = running;
}
bool QMediaItemManager::isFilePlayback() const
{
    return fileMode;
}
void QMediaItemManager::setFilePlayback(bool value)
{
    fileMode = value;
    if (!value) {
        filePassword.clear();
        clearFileSignature();
    }
}
QString QMediaItemManager::getFilePassword() const
{
    return filePassword;
}
void QMediaItemManager::setFilePassword(const QString &password)
{
    filePassword = password;
}
int QMediaItemManager::getStreamProfileMode() const
{
    return profileMode;
}
void QMediaItemManager::setStreamProfileMode(int mode)
{
    profileMode = mode;
    if (mode == 3)
        quality = 15;
}
int QMediaItemManager::getImageQuality() const
{
    return quality;
}
void QMediaItemManager::setImageQuality(int value)
{
    quality = value;
}
void QMediaItemManager::toggleVolume() {}
void QMediaItemManager::togglePause() {}
void QMediaItemManager::replayStreams() {}
void QMediaItemManager::applyPlayState(QPlayStreamsParams &request)
{
    Q_UNUSED(request);
}
bool QMediaItemManager::isSmartStreamEnabled(const QSharedPointer<NamedStreamDevice> &stream) const
{
    return stream && !fileMode && profileMode != 2;
}
TkCore::String QMediaItemManager::getFileSignature() const
{
    QMutexLocker locker(&fileSignatureMutex);
    return fileSignature;
}
void QMediaItemManager::clearFileSignature()
{
    QMutexLocker locker(&fileSignatureMutex);
    fileSignature = TkCore::String();
}

void QMediaItemManager::showErrorInfoMessage(const QString &text)
{
    Q_UNUSED(text);
}
void QMediaItemManager::clearErrorInfoMessage() {}
void QMediaItemManager::lockPlateOverview() {}
void QMediaItemManager::unlockPlateOverview() {}
void QMediaItemManager::startMediaInfosTimer()
{
    mediaItemInfosTimer.start();
}
void QMediaItemManager::stopMediaInfosTimer()
{
    mediaItemInfosTimer.stop();
}
void QMediaItemManager::setMessageIntervals(int errorMs, int plateMs)
{
    errorMessageMs = errorMs;
    plateLockMs = plateMs;
}
void QMediaItemManager::onTimerMediaItemInfosTimeout()
{
    for (QMediaGridViewController *grid : std::as_const(grids))
        if (grid)
            grid->updateMediaInfos(mediaItemInfosTimer.interval());
}

QMediaGridViewController *QMediaItemManager::getGridController(int grid) const
{
    return grids.value(grid, nullptr);
}
QMediaGridViewController *QMediaItemManager::getCurrentGridController() const
{
    const int id = currentGridId == -1 ? 0 : currentGridId;
    if (grids.contains(id))
        return grids.value(id);
    return grids.value(MainGrid, nullptr);
}
QHash<int, QSharedPointer<QAbstractMediaViewController>> &QMediaItemManager::getMediaViewControllers(int grid)
{
    return grids.value(grid)->getMediaViewControllers();
}
QSharedPointer<QAbstractMediaViewController> QMediaItemManager::getCurrentViewController(int grid) const
{
    QMediaGridViewController *controller = getGridController(grid);
    return controller ? controller->getCurrentViewController() : nullptr;
}
QSharedPointer<NamedStreamDevice> QMediaItemManager::getCurrentNamedStreamDevice(int grid) const
{
    QMediaGridViewController *controller = getGridController(grid);
    return controller ? controller->getCurrentNamedStreamDevice() : nullptr;
}
QSharedPointer<MediaItemAtomicList> QMediaItemManager::getMediaItems(int grid) const
{
    QMediaGridViewController *controller = getGridController(grid);
    return controller ? controller->getMediaItems() : nullptr;
}
QSharedPointer<MediaItemAtomicList> QMediaItemManager::getDisplayedMediaItems(int grid) const
{
    QMediaGridViewController *controller = getGridController(grid);
    return controller ? controller->getDisplayedMediaItems() : nullptr;
}
QSharedPointer<MediaItemAtomicList> QMediaItemManager::copyMediaItems(int grid) const
{
    QMediaGridViewController *controller = getGridController(grid);
    return controller ? controller->copyMediaItems() : nullptr;
}
bool QMediaItemManager::areAllCellsVisible(int grid) const
{
    QMediaGridViewController *controller = getGridController(grid);
    return controller && controller->areAllCellsVisible();
}
void QMediaItemManager::setGridPatternId(int grid, int patternId)
{
    if (QMediaGridViewController *controller = getGridController(grid))
        controller->setPatternId(patternId);
}
QMediaGridViewController *QMediaItemManager::findGridOfViewController(QAbstractMediaViewController *cell,
                                                                      int *position) const
{
    Q_UNUSED(cell);
    if (position)
        *position = 0;
    return getGridController(MainGrid);
}
int QMediaItemManager::getMediaItemCountOfView(QAbstractMediaViewController *cell) const
{
    Q_UNUSED(cell);
    return 0;
}

void QMediaItemManager::refreshGrid(int grid)
{
    if (QMediaGridViewController *controller = getGridController(grid))
        controller->refreshVideoOutputs();
}
void QMediaItemManager::toggleExcludeCurrentFromTimeBar(int grid)
{
    Q_UNUSED(grid);
}
void QMediaItemManager::toggleExcludeCurrentFromTimeBar()
{
    toggleExcludeCurrentFromTimeBar(MainGrid);
}
void QMediaItemManager::updateTimeBarExclusions(int grid)
{
    Q_UNUSED(grid);
}
void QMediaItemManager::disableZoomForm() {}
void QMediaItemManager::onDeselectMediaItemView() {}
void QMediaItemManager::forceVideoTransformation(int mode)
{
    Q_UNUSED(mode);
}
void QMediaItemManager::releaseCell(QMediaGridViewController *grid, int position,
                                    QSharedPointer<QAbstractMediaViewController> &cell)
{
    if (!cell)
        return;
    QAbstractMediaView *view = cell->getMediaView();
    if (view && grid)
        grid->removeMediaView(view);
    cell->releaseMediaItem();
    if (grid)
        grid->removeMediaViewController(position);
    cell.reset();
    if (view) {
        view->hide();
        view->deleteLater();
    }
}
void QMediaItemManager::selectSearchEventAtDate(const QDateTime &date, int n, bool select, bool *found)
{
    Q_UNUSED(date);
    Q_UNUSED(n);
    Q_UNUSED(select);
    Q_UNUSED(found);
}
void QMediaItemManager::appendToIdentifier(QMediaItemsIdentifier &identifier,
                                           const QSharedPointer<MediaItemAtomic> &item)
{
    Q_UNUSED(identifier);
    Q_UNUSED(item);
}

int QMediaItemManager::takeNextWindowIndex()
{
    return nextWindowIndex++;
}
void QMediaItemManager::setWindowsFullScreen(bool fullScreen)
{
    Q_UNUSED(fullScreen);
}
void QMediaItemManager::restoreWindowsGeometry() {}
QSharedPointer<QMediaItemWindowController>
QMediaItemManager::getWindowControllerForView(QAbstractMediaViewController *cell) const
{
    Q_UNUSED(cell);
    return nullptr;
}
int QMediaItemManager::chooseDestinationGrid(int current, QWidget *parent)
{
    Q_UNUSED(parent);
    return current;
}

void QMediaItemManager::scheduleSynchronization() {}
void QMediaItemManager::setSynchronizationUpdateEnabled(bool enabled)
{
    Q_UNUSED(enabled);
}
void QMediaItemManager::updateContentInfos(QObject *source, const TkCore::Timeval &time1, const TkCore::Timeval &time2,
                                           const TkCore::Timeval &time3, const TkCore::String &text1,
                                           const TkCore::String &text2, const TkCore::String &fileReference,
                                           const TkCore::String &signature, int value)
{
    Q_UNUSED(source);
    Q_UNUSED(time1);
    Q_UNUSED(time2);
    Q_UNUSED(time3);
    Q_UNUSED(text1);
    Q_UNUSED(text2);
    Q_UNUSED(signature);
    Q_UNUSED(value);
    QMutexLocker locker(&fileSignatureMutex);
    fileSignature = fileReference;
}
