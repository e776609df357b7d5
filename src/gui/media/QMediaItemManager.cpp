/*
 * Turns play requests into laid-out grid cells with running acquisition threads, and stops them
 * again. The public play calls build an item list and meet in startPlay; runPlay settles grid,
 * time and file mode and fills the device contexts, then layoutGrid binds the cells and starts
 * their threads under the pool's lock. Stops meet in stopGridNow, which first lists the threads to
 * spare. Plays that arrive during a running play, and stops of its grid, wait in queuedPlays.
 * playedCellStreams remembers what the cells played, to decide later which of them must restart.
 */
#include "gui/media/QMediaItemManager.h"

#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/audio/AudioEvents.h"
#include "acquisition/audio/AudioOutputThread.h"
#include "acquisition/render/VideoOutputParams.h"
#include "app/controller/ApplicationController.h"
#include "app/paths/ProgramFlags.h"
#include "app/paths/ProgramObjects.h"
#include "devices/model/Device.h"
#include "devices/model/DeviceContext.h"
#include "devices/server/ModelController.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManagerWall.h"
#include "gui/media/QMediaItemWindowController.h"
#include "gui/media/QMediaViewHelper.h"
#include "gui/stream/QAbstractMediaView.h"
#include "gui/stream/QAbstractMediaViewController.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QMediaGridViewDescription.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/controllers/ISearchEventServices.h"
#include "gui/stream/controllers/ISearchModeServices.h"
#include "gui/stream/controllers/QStreamCtrlActionsViewController.h"
#include "gui/stream/controllers/QStreamCtrlMediaViewController.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "gui/widgets/QSelectionDialogs.h"
#include "gui/widgets/timebar/QTimeBar.h"
#include "model/MediaItemAtomic.h"
#include "model/MosaicMedia.h"
#include "model/MosaicPattern.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "services/threads/ServerSyncThread.h"
#include "toolkit/core/Log.h"

#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>
#include <QSet>

#include <cmath>

namespace
{
constexpr int ViewInfosDefaultMask = 863;
constexpr int RecordingServerCategory = 1;
constexpr int SearchModeHeatMap = 7;
constexpr int SearchModeCashRegister = 3;
constexpr int BufferingDelayMs = 1000;
// These two are bits, joined with OR into the context's playback flags: a backward play with
// isFirstClosest set passes 2 | 4 = 6.
constexpr int PlaybackBackward = 2;
constexpr int PlaybackFirstClosest = 4;
constexpr int AnalyzeHeatMap = 1;
constexpr int AnalyzeSearchPlayer = 2;
constexpr int GridDescriptionSquare = 0;
constexpr int GridDescriptionCustom = 4;

// A null text stays null.
TkCore::String toTkString(const QString &text)
{
    if (text.isNull())
        return TkCore::String();
    // Kept in a variable because constData points into it while the String is built.
    const QByteArray bytes = text.toUtf8();
    return TkCore::String(bytes.constData(), int(bytes.size()), TkCore::String::EncodingUtf8);
}

TkCore::Timeval toTimeval(const QPlayStreamsTime &time)
{
    // An unset time becomes a default Timeval, whatever numbers the struct happens to hold, so the
    // device context is not given a stale time.
    if (!time.isSet())
        return TkCore::Timeval();
    return TkCore::Timeval(time.seconds, time.microseconds);
}

// The initial values serve when there are no preferences at all, and equal the fallbacks used when
// a single setting is missing. Keep both in step.
struct PreferenceValues {
    int infosMask = ViewInfosDefaultMask;
    bool timebarCommon = false;
    int miniMode = 0;
    int miniColumns = 0;
    int miniRows = 0;
};

// Read under the read lock and released at once: the lock is never held
// across a play or a setter whose signal reaches slots.
PreferenceValues readPreferences()
{
    PreferenceValues values;
    if (const QSharedPointer<Preferences> &preferences = getPreferences()) {
        preferences->lockForRead();
        const TkCore::Properties &properties = preferences->getProperties();
        values.infosMask = properties.getInt("settings.visualization.viewinfos", ViewInfosDefaultMask);
        values.timebarCommon = properties.getBool("settings.visualization.timebar.common", false);
        values.miniMode = properties.getInt("settings.visualization.modemini.gridview.mode", 0);
        values.miniColumns = properties.getInt("settings.visualization.modemini.gridview.columns", 0);
        values.miniRows = properties.getInt("settings.visualization.modemini.gridview.rows", 0);
        preferences->unlock();
    }
    return values;
}

// The description of the grid in the main window's tiny mode.
QMediaGridViewDescription tinyGridDescription(const PreferenceValues &preferences)
{
    // Mode 1 uses the stored column count and mode 2 the row count; with another mode neither is
    // applied, so a count left in the settings has no effect.
    QMediaGridViewDescription tiny(preferences.miniMode);
    if (preferences.miniMode == 1)
        tiny.setColumns(preferences.miniColumns);
    else if (preferences.miniMode == 2)
        tiny.setRows(preferences.miniRows);
    return tiny;
}

QStreamViewController *streamCell(const QSharedPointer<QAbstractMediaViewController> &cell)
{
    return qobject_cast<QStreamViewController *>(cell.data());
}

// Whether a reused cell was showing another stream than the item's.
bool showsOtherStream(const QSharedPointer<QAbstractMediaViewController> &cell,
                      const QSharedPointer<MediaItemAtomic> &item)
{
    const QSharedPointer<MediaItemAtomic> &shown = cell->getMediaItem();
    const QSharedPointer<NamedStreamDevice> before = shown ? shown->stream : nullptr;
    const QSharedPointer<NamedStreamDevice> after = item ? item->stream : nullptr;
    // With a stream missing on either side, the cell changed unless both are missing: none to a
    // camera is a change, none to none is not. Two streams are compared by id, so two objects
    // standing for the same stream count as one.
    if (!before || !after)
        return before != after;
    return before->getId() != after->getId();
}

// Restores what the copy of a request leaves out.
QPlayStreamsParams fullCopy(const QPlayStreamsParams &request)
{
    // A queued play reads the window item and the identifier from its stored request; with a plain
    // copy it would open no window and record no history entry.
    QPlayStreamsParams copy(request);
    copy.setMediaItemsIdentifier(request.getMediaItemsIdentifier());
    copy.setWindowGroupItem(request.isWindowGroupItem(), request.getWindowGroupItem());
    copy.setKeepMapPosition(request.isKeepMapPosition());
    return copy;
}
} // namespace

// The four lists exist from the start, so the code that collects and fills them needs no null
// checks.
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

// Sets the timers up without starting them. The information timer is started by each layout and
// stopped by most stops of a grid. The pool is the shared one until setAcquisitionPool gives
// another.
QMediaItemManager::QMediaItemManager(QObject *parent) : QObject(parent), pool(AcquisitionThreadPool::instance())
{
    mediaItemInfosTimer.setInterval(MediaItemInfosMs);
    connect(&mediaItemInfosTimer, &QTimer::timeout, this, &QMediaItemManager::onTimerMediaItemInfosTimeout);
    cycleTimer.setSingleShot(true);
    syncHandler = createServerSyncHandler(this);
    // Created before the wall, which is built on a reference to it.
    wallHost = std::make_unique<WallHost>(*this);
    wall = std::make_unique<AdaptiveWall>(*wallHost, AdaptiveSwitchClock::steady());
    switchTimeouts.setInterval(SwitchCheckMs);
    connect(&switchTimeouts, &QTimer::timeout, this, [this] {
        // Reports posted before this turn come first: a picture wins over a
        // deadline that passes in the same turn.
        QCoreApplication::sendPostedEvents(this, LearnedStreamSizeEvent::eventType());
        wall->tick();
    });
    lookAgainTimer.setInterval(LookAgainSpreadMs);
    connect(&lookAgainTimer, &QTimer::timeout, this, [this] { wall->lookAgainAtNextCell(); });
    // Shared with the listeners given to the acquisitions, which may still hold it when this
    // object goes; the destructor therefore detaches it.
    learnedSizeReceiver = QSharedPointer<LearnedStreamSizeReceiver>::create(this);
    ApplicationController::addDevicePropertiesReceiver(this);
}

// The order counts: timers and receivers first, so that nothing new comes in, then the acquisition
// threads and the sync thread, and last the windows, cells and grids those threads were feeding.
QMediaItemManager::~QMediaItemManager()
{
    // Whoever registered it, the holder never keeps a manager that is gone.
    if (QApplicationGUIManagers::getMediaPlaybackServices() == this)
        QApplicationGUIManagers::setMediaPlaybackServices(nullptr);
    mediaItemInfosTimer.stop();
    cycleTimer.stop();
    ApplicationController::removeDevicePropertiesReceiver(this);
    learnedSizeReceiver->detach();
    // Acquisitions still bound to our cells end before the cells go.
    QList<QSharedPointer<AcquisitionThread>> bound;
    for (QMediaGridViewController *grid : std::as_const(grids))
        for (const QSharedPointer<QAbstractMediaViewController> &cell : grid->getMediaViewControllers())
            if (cell && cell->hasAcquisition())
                bound.append(cell->getAcquisition());
    if (!bound.isEmpty() && pool) {
        // The pool stops every thread but those it is told to keep: the others' ones.
        QList<QSharedPointer<AcquisitionThread>> notOurs;
        // The pool may run threads that belong to none of our cells. With true the list names the
        // threads to spare, so the foreign ones are collected here, and what is left to stop is
        // what our cells are bound to.
        for (const QSharedPointer<AcquisitionThread> &thread : pool->threads())
            if (!bound.contains(thread))
                notOurs.append(thread);
        pool->lock(QStringLiteral("StopStreamList"));
        pool->stopThreads(notOurs, true);
        pool->releaseThreads(notOurs, true);
        pool->unlock(QStringLiteral("StopStreamList"));
    }
    stopSyncThread();
    deleteWindows();
    // The table is emptied before the cells are released, so code reached from a release finds no
    // grid of a manager that is going away.
    const QHash<int, QMediaGridViewController *> old = grids;
    grids.clear();
    for (QMediaGridViewController *grid : old)
        if (grid) {
            grid->clearMediaViewControllers();
            grid->deleteMediaViews();
        }
    delete mainGrid;
    delete searchPlayerGrid;
    mainGrid = nullptr;
    searchPlayerGrid = nullptr;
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
    // The handler hands over (further text, location label, title, signature): the
    // title names the file whose signature is checked.
    updateContentInfos(view, infos.beginTime, infos.endTime, infos.thirdTime, toTkString(infos.furtherText),
                       toTkString(infos.location), toTkString(infos.title), toTkString(infos.signature),
                       infos.imageMode);
}

QObject *QMediaItemManager::dataFrameReceiver()
{
    return this;
}

// Times of other grids are dropped, because the control bar shows the main grid's. The bar's
// controller is preferred; the bare view is the fallback, and there the seconds are taken as UTC.
void QMediaItemManager::updateCurrentTime(int gridIndex, qint64 seconds, quint32 microseconds)
{
    if (gridIndex != MainGrid)
        return;
    if (QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController()) {
        bar->updateCurrentTime(seconds, microseconds);
        return;
    }
    if (!streamCtrlView)
        return;
    streamCtrlView->setCurrentImageTime(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC), int(microseconds));
}

// ---- play requests

void QMediaItemManager::playMediaItems(const QSharedPointer<MediaItemAtomicList> &items,
                                       const QPlayStreamsParams &request)
{
    startPlay(items, request, 0);
}

void QMediaItemManager::playMediaItem(const QSharedPointer<MediaItemAtomic> &item, const QPlayStreamsParams &request)
{
    // A null item ends the call before anything has changed, so the current play goes on.
    if (!item)
        return;
    QPlayStreamsParams copy(request);
    // The identifier is rebuilt from the item and replaces the one in the request, so the history
    // entry matches what is really played.
    QMediaItemsIdentifier identifier;
    appendToIdentifier(identifier, item);
    copy.setMediaItemsIdentifier(identifier);
    auto items = MediaItemAtomicList::create();
    items->append(item);
    startPlay(items, copy, 0);
}

void QMediaItemManager::playMapImage(const QSharedPointer<MapImage> &mapImage)
{
    if (!mapImage)
        return;
    QPlayStreamsParams request(true, false);
    auto item = MediaItemAtomic::create(mapImage);
    // The identifier names the map alone, while the list also gets the items placed on it. The
    // history entry thus holds the map, and the placed items still go through the play with it.
    QMediaItemsIdentifier identifier;
    appendToIdentifier(identifier, item);
    request.setMediaItemsIdentifier(identifier);
    auto items = MediaItemAtomicList::create();
    items->append(item);
    items->addMapImageItems(mapImage->getItems());
    startPlay(items, request, 0);
}

void QMediaItemManager::playStreamList(const QSharedPointer<NamedStreamDeviceList> &streams,
                                       const QPlayStreamsParams &request)
{
    startPlay(MediaItemAtomicList::createFromStreams(streams), request, 0);
}

void QMediaItemManager::playMosaic(const QSharedPointer<MosaicMedia> &mosaic, const QPlayStreamsParams &request)
{
    if (!mosaic)
        return;
    startPlay(ModelController::mosaicMediaItems(mosaic), request, 0);
}

void QMediaItemManager::playDevice(const QSharedPointer<NamedDevice> &device)
{
    if (!device)
        return;
    // Pattern 0 means no mosaic: without this the layout would go on using the pattern of a mosaic
    // played before.
    setGridPatternId(MainGrid, 0);
    QPlayStreamsParams request(true, false);
    startPlay(MediaItemAtomicList::createFromStreams(device->getStreams()), request, 0);
}

void QMediaItemManager::playStream(const QSharedPointer<NamedStreamDevice> &stream)
{
    if (!stream)
        return;
    setGridPatternId(MainGrid, 0);
    QPlayStreamsParams request(true, false);
    auto items = MediaItemAtomicList::create();
    items->addStream(stream);
    startPlay(items, request, 0);
}

void QMediaItemManager::playFile(const QString &path, const QString &password)
{
    const QSharedPointer<NamedStreamDevice> stream =
        path.isEmpty() ? QSharedPointer<NamedStreamDevice>() : ModelController::createFileStream(path);
    // Checked before any state changes: a path that gives no usable stream is logged, and whatever
    // is playing stays as it is.
    if (!stream || !stream->getNamedDevice() || !stream->getNamedDevice()->getDevice()) {
        TkCore::logWarning("[GUI] No stream for the file %s, nothing played", qPrintable(path));
        return;
    }
    // A local recording is played as a video stream.
    if (stream->getType() != NamedStreamDevice::TypeVideo)
        stream->setType(NamedStreamDevice::TypeVideo);
    // File mode and password travel in the request, because a play of the main grid takes both
    // from there and ends file mode when the request does not ask for it.
    QPlayStreamsParams request(true, false);
    request.setFileMode(true);
    request.setFilePassword(password);
    auto items = MediaItemAtomicList::create();
    items->addStream(stream);
    startPlay(items, request, 0);
}

void QMediaItemManager::replayGrid(const QPlayStreamsParams &request)
{
    replayGridWith(request, KeepAcquisitions);
}

void QMediaItemManager::replayGridAfterResize(const QPlayStreamsParams &request)
{
    // Running acquisitions are kept, but a camera cell whose variant the new
    // size changes restarts on it (a recording server's stream keeps its size).
    const int grid = request.getGridIdentifier();
    // The cells that need another variant are stopped first, because the replay leaves a cell
    // alone as long as it has an acquisition. Recording server streams are left out by the last
    // argument.
    stopCells(cellsWhoseStreamChanges(grid, request, true, false), grid);
    replayGridWith(request, Resize);
}

void QMediaItemManager::replayGridWith(const QPlayStreamsParams &request, int layoutFlags)
{
    // Replays the list the grid was last laid out with. A grid that was fully stopped has none,
    // and then nothing happens.
    const QSharedPointer<MediaItemAtomicList> items = getMediaItems(request.getGridIdentifier());
    if (!items)
        return;
    QPlayStreamsParams copy(request);
    // Marked as not new, so that the replay neither resets the cells fully nor restarts the event
    // search. File mode and password are put back from the members, since the play would otherwise
    // clear them.
    copy.setNewStreams(false);
    copy.setFileMode(fileMode);
    copy.setFilePassword(filePassword);
    startPlay(items, copy, layoutFlags);
}

void QMediaItemManager::playStreams(const QPlayStreamsParams &request)
{
    // Unlike a grid replay this passes no layout flags, so running acquisitions are stopped and
    // started again with the request's time and mode. The request's mark for new streams is kept.
    QPlayStreamsParams copy(request);
    copy.setFileMode(fileMode);
    copy.setFilePassword(filePassword);
    const int grid = request.getGridIdentifier();
    if (request.isNewStreams())
        setGridPatternId(grid, 0);
    if (QMediaGridViewController *controller = getGridController(grid))
        if (const QSharedPointer<MediaItemAtomicList> items = controller->getMediaItems())
            startPlay(items, copy, 0);
    // With the common time bar set in the preferences, the detached windows get the same request
    // after the grid.
    if (readPreferences().timebarCommon)
        replayWindows(copy);
}

void QMediaItemManager::resume()
{
    if (playing.load())
        return;
    // Set before the play, because a replay that is not marked as playing is asked for a single
    // image.
    setPlaying(true);
    QPlayStreamsParams request(false, false);
    // A replay goes on at the image time the control bar shows; a live play gets no start time.
    if (!live.load() && streamCtrlView) {
        qint64 seconds = 0;
        int microseconds = 0;
        streamCtrlView->getCurrentImageTime(seconds, microseconds);
        request.setStartTime(QPlayStreamsTime{seconds, microseconds});
    }
    playStreams(request);
}

void QMediaItemManager::startPlay(const QSharedPointer<MediaItemAtomicList> &items, const QPlayStreamsParams &request,
                                  int layoutFlags)
{
    if (playRunning) {
        // A play reached us from the event passes of a running play: it runs
        // after that one, in order, with the request as it was given.
        const QPlayStreamsParams kept = fullCopy(request);
        queuedPlays.append([this, items, kept, layoutFlags] { runPlay(items, kept, layoutFlags); });
        return;
    }
    // Runs at once, then works off what was queued meanwhile, so a caller may find further plays
    // done when this returns.
    runPlay(items, request, layoutFlags);
    runQueuedPlays();
}

void QMediaItemManager::runQueuedPlays()
{
    while (!playRunning && !queuedPlays.isEmpty()) {
        // Taken out of the list before it runs, because a queued play runs events too and can
        // append to the list. New entries go to the end and the loop picks them up, so requests
        // keep their order.
        const std::function<void()> next = queuedPlays.takeFirst();
        next();
    }
}

// Step 5 of a main-grid play: the file mode, its password and the control bar's file look.
void QMediaItemManager::applyFileMode(const QPlayStreamsParams &copy)
{
    // Each play of the main grid sets file mode afresh from its request: one that does not carry
    // it ends file mode, and the signature and password of the last file go with it.
    fileMode = copy.isFileMode();
    if (!fileMode)
        clearFileSignature();
    filePassword = copy.getFilePassword();
    if (streamCtrlView)
        streamCtrlView->setSignatureVisible(fileMode);
    // A file opened after a fast or backward replay starts live, forward,
    // at normal speed, without the Live action.
    if (fileMode && copy.isNewSelection()) {
        goLive();
        setControlBarFilePlay(true);
    } else if (!fileMode) {
        setControlBarFilePlay(false);
    }
}

// Step 6: the time the play starts at, and whether the main grid plays live.
void QMediaItemManager::chooseStartTime(const QSharedPointer<MediaItemAtomicList> &items, int grid, bool opensWindow,
                                        QPlayStreamsParams &copy)
{
    // A start time in the request makes the play a replay. Without one, a play that is not live
    // goes on from the image shown: stopped at second 100, it asks for second 100 again. A play
    // that opens a window takes no time from the bar, and a live play keeps having none.
    if (copy.hasStartTime()) {
        live.store(false);
    } else if (!opensWindow && !live.load()) {
        qint64 seconds = 0;
        int microseconds = 0;
        if (streamCtrlView)
            streamCtrlView->getCurrentImageTime(seconds, microseconds);
        copy.setStartTime(QPlayStreamsTime{seconds, microseconds});
        // A single stream that does not come from a recording server turns the main grid live.
        // Items without a stream, such as maps, have no say.
        if (grid == MainGrid)
            for (const QSharedPointer<MediaItemAtomic> &item : *items)
                if (item && item->stream && !isRecordingServerStream(item->stream))
                    live.store(true);
        // While paused, a replay fetches the one picture at the chosen time instead of running on.
        if (!playing.load())
            copy.setPlayMode(QPlayStreamsParams::PlayModeOneImage);
        // A camera cannot replay from a time: once one makes the play live,
        // the image time taken above would ask it for a recording and keep
        // the live stream from restarting after an abort (step 9).
        if (live.load() && grid == MainGrid)
            copy.setStartTime(QPlayStreamsTime());
    }
}

// Steps 7 and 8: the play button and, for a live main grid, the window's video view.
void QMediaItemManager::showPlayState(const QPlayStreamsParams &copy, int grid)
{
    // 7. The bar shows the play button, not only the flag (the bar's own
    // setPlaying comes back here).
    if (copy.getPlayMode() == QPlayStreamsParams::PlayModeOneImage)
        setPlaying(false);

    // 8.
    if (grid == MainGrid && live.load()) {
        // Comes before the window is told its state, which is read back from the flag: a request
        // for one image leaves a live main grid shown as paused.
        setPlaying(copy.getPlayMode() != QPlayStreamsParams::PlayModeOneImage);
        if (mainWindow) {
            if (QApplicationActions *actions = mainWindow->getApplicationActions())
                if (QAction *video = actions->getActionViewVideo())
                    video->setChecked(true);
            mainWindow->setViewModeAndPlayState(ViewMode::Video,
                                                playing.load() ? PlayState::Playing : PlayState::Paused);
        }
    }
}

// Carries out one play in fixed steps. It must not be entered while another play runs, so callers
// use startPlay, which queues in that case. A null list returns before anything has changed; an
// empty one is still laid out and leaves the grid without cells.
void QMediaItemManager::runPlay(const QSharedPointer<MediaItemAtomicList> &items, const QPlayStreamsParams &request,
                                int layoutFlags)
{
    if (!items)
        return;
    // 1. The copy leaves out the window item and the identifier: they are read from the request.
    QPlayStreamsParams copy(request);

    // 2.
    const bool opensWindow = copy.isWindowGroupItem() && request.getWindowGroupItem();
    // The grid number is settled before the other steps, since most of them depend on it. Opening
    // a window supplies a new number in place of the requested one.
    int grid = request.getGridIdentifier();
    if (opensWindow) {
        grid = openWindow(request.getWindowGroupItem());
        layoutFlags |= NewWindow;
    }
    // A negative number, whether from the request or from opening the window, means the main grid.
    if (grid < 0)
        grid = MainGrid;
    copy.setGridIdentifier(grid);

    // 3.
    ISearchEventServices *search = QApplicationGUIManagers::getSearchEventServices();
    if (grid == MainGrid && request.isNewStreams() && search)
        search->startPlayTimer();

    // 4.
    if (copy.hasPatternId())
        setGridPatternId(grid, copy.getPatternId());

    // 5.
    if (grid == MainGrid)
        applyFileMode(copy);

    // 6.
    chooseStartTime(items, grid, opensWindow, copy);

    // 7. and 8.
    showPlayState(copy, grid);

    // 9.
    if (!copy.hasStartTime() && copy.getPlayMode() == QPlayStreamsParams::PlayModeContinuous && !fileMode)
        layoutFlags |= RestartOnAbort;
    // Carried down to the stop before the layout, where it becomes KeepCycle. Without it a step of
    // the cycle would stop the very cycle that made it.
    if (copy.isFromCycle())
        layoutFlags |= FromCycle;

    // 10.
    auto privateItems = MediaItemAtomicList::create();
    // Cloned so that the grid keeps atoms of its own, whatever the caller does with the list
    // afterwards. Null entries are dropped on the way, so they take up no cell position.
    for (const QSharedPointer<MediaItemAtomic> &item : *items)
        if (item)
            privateItems->append(item->clone());
    QMediaItemManagerMediaList lists;
    // Starts with the audio items of the request; the streams of the played devices are added
    // later, and fillMediaPanel removes the duplicates this can cause.
    lists.speakers = privateItems->filter(MediaItemAtomicList::KindAudio, grid);

    // 11. Timers and posted events run here; a play or a stop of this grid
    // that they ask for waits until this play has been laid out.
    playRunning = true;
    runningPlayGrid = grid;
    // User input and socket events stay out, so a click cannot act on a half-prepared play. The
    // second pass takes in what the first one left or posted.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);

    // 12.
    configureStreams(privateItems, copy, grid, &layoutFlags);
    for (const QSharedPointer<MediaItemAtomic> &item : *privateItems)
        collectMediaPanelItems(item, lists);

    // 13.
    fillMediaPanel(lists);

    // 14.
    if (request.isNewStreams() && !request.isCycleStep())
        layoutFlags |= FullReset;

    // 15. Off the search player: the control bar's smart search resets on a new
    // selection, the event search on new streams.
    if (grid != SearchPlayerGrid && request.isNewSelection())
        if (QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController())
            bar->smartSearchReset();
    // Fetched again because the events run in step 11 may have changed which search services are
    // registered.
    search = QApplicationGUIManagers::getSearchEventServices();
    if (grid != SearchPlayerGrid && request.isNewStreams() && search)
        search->resetSearch();
    // The request itself is passed, not the copy: the layout writes the identifier into the
    // history, and the copy does not have it.
    layoutGrid(privateItems, layoutFlags, grid, request);
    // Cleared once the grid is laid out: from here on a stop or a play of this grid runs directly
    // instead of being queued.
    playRunning = false;
    runningPlayGrid = -1;

    // 16.
    search = QApplicationGUIManagers::getSearchEventServices();
    if (grid != SearchPlayerGrid && request.isNewStreams() && search) {
        search->refreshSearchStreams();
        search->restartEventSearch(true);
    }
}

QSize QMediaItemManager::cellSizeOf(QMediaGridViewController *grid, int index, int count) const
{
    // Without a grid widget the result is a default QSize, whose width and height are both -1, not
    // 0.
    if (!grid || !grid->getMediaGridView())
        return {};
    return grid->getMediaGridView()->getCellSize(index, count, grid->areAllCellsVisible());
}

// Writes the request's times, speed, quality and search settings into the device context of each
// video stream, and with the adaptive preference on chooses a stream variant for its cell. It runs
// before the layout because the acquisitions are created from these contexts, and
// bindDisplayedCell picks up the choices by grid and cell index. It may take RestartOnAbort out of
// the caller's flags.
void QMediaItemManager::configureStreams(const QSharedPointer<MediaItemAtomicList> &items,
                                         const QPlayStreamsParams &copy, int grid, int *layoutFlags)
{
    QMediaGridViewController *controller = getGridController(grid);
    const int count = items->filter(MediaItemAtomicList::KindVideo | MediaItemAtomicList::KindMapImage, grid)->size();
    // The layout's cell index of each item: its rank among the cell items
    // (video streams, IO ports on grid 1, map images).
    QHash<const MediaItemAtomic *, int> cellIndexes;
    // The index follows the order of the list. Video, audio, map, video gives 0, none, 1, 2: the
    // audio stream gets no entry and leaves no gap.
    for (const QSharedPointer<MediaItemAtomic> &item : *items) {
        if (!item)
            continue;
        const int type = item->stream ? item->stream->getType() : -1;
        if ((item->stream && (type == NamedStreamDevice::TypeVideo ||
                              (type == NamedStreamDevice::TypeIOPort && grid == SearchPlayerGrid))) ||
            (!item->stream && item->mapImage))
            cellIndexes.insert(item.data(), int(cellIndexes.size()));
    }
    // The choices are made here, with no pool lock held: the devices' variants
    // are read under each device's own lock.
    const bool adaptive = adaptivePreference();
    // Choices left from an earlier play go first, so a cell that gets none this time is bound as
    // undecided.
    chosenCellStreams.remove(grid);
    // Without search mode services the mode counts as 0, and neither the heat map nor the cash
    // register branch applies.
    const int mode = searchMode() ? searchMode()->getSearchMode() : 0;
    QDateTime shownBegin;
    QDateTime shownEnd;
    if (mode == SearchModeHeatMap && streamCtrlView)
        if (QTimeBar *timeBar = streamCtrlView->getTimeBar()) {
            shownBegin = timeBar->getBeginDateTime();
            shownEnd = timeBar->getEndDateTime();
        }
    int index = 0;
    for (const QSharedPointer<MediaItemAtomic> &item : *items) {
        if (!item || !item->stream)
            continue;
        const int type = item->stream->getType();
        if (type != NamedStreamDevice::TypeVideo && !(type == NamedStreamDevice::TypeIOPort && grid == 1))
            continue;
        const int i = index++;
        QSize size = cellSizeOf(controller, i, count);
        if (controller)
            if (QStreamViewController *cell = streamCell(controller->getMediaViewController(i))) {
                // The size grows with the cell's zoom, given in percent: 640 by 360 at 150 becomes
                // 960 by 540. Adding 0.5 before floor rounds to the nearest pixel.
                const double zoom = cell->getZoomLevel() / 100.0;
                size = QSize(int(std::floor(size.width() * zoom + 0.5)), int(std::floor(size.height() * zoom + 0.5)));
            }
        const QSharedPointer<TkDevice::DeviceContext> context = item->stream->getDeviceContext();
        // An item without a context is left as it is and gets no variant choice either.
        if (!context)
            continue;
        context->setStartTime(toTimeval(copy.getStartTime()));
        context->setEndTime(toTimeval(copy.getEndTime()));
        // A resolution name that is not recognised leaves the context's resolution as it was.
        if (!copy.getResolutionName().isEmpty()) {
            bool found = false;
            const TkDevice::IVideoResolution resolution =
                TkDevice::IVideoResolution::fromName(copy.getResolutionName().toUtf8().constData(), &found);
            if (found)
                context->setResolution(resolution);
        }
        // The numeric value of the play mode is the frame count the device gets.
        context->setFrameCount(copy.getPlayMode());
        context->setPlaybackFlags((backward ? PlaybackBackward : 0) |
                                  (copy.isFirstClosest() ? PlaybackFirstClosest : 0));
        context->setSpeed(speedFactor);
        context->setProfileMode(profileMode);
        context->setQuality(quality);
        if (!live.load()) {
            context->setKeyframe(copy.isKeyFrameOnly());
        } else {
            context->setCashEvent(mode == SearchModeCashRegister);
            context->setIncludeEvents(mode != SearchModeCashRegister);
        }
        if (mode == SearchModeHeatMap) {
            // The analysis covers the range the time bar shows. Without a valid begin or end, that
            // side is a default Timeval.
            context->setAnalyzeType(AnalyzeHeatMap);
            context->setAnalyzeStartTime(shownBegin.isValid() ? TkCore::Timeval(shownBegin.toSecsSinceEpoch(), 0)
                                                              : TkCore::Timeval());
            context->setAnalyzeEndTime(shownEnd.isValid() ? TkCore::Timeval(shownEnd.toSecsSinceEpoch(), 0)
                                                          : TkCore::Timeval());
            if (live.load()) {
                // A live heat map asks for one frame, after which its acquisition ends; with
                // RestartOnAbort left on it would be started again each time.
                context->setFrameCount(1);
                *layoutFlags &= ~RestartOnAbort;
            }
        } else {
            context->setAnalyzeType(grid == 1 ? AnalyzeSearchPlayer : 0);
        }
        // Comes after the named resolution and replaces it: a recording server is asked for the
        // cell's size, or for a default resolution with the other quality modes. The three modes
        // are the same as in mayFollowCellSize, and the two places must agree, or resizing would
        // restart streams whose size is fixed.
        if (isRecordingServerStream(item->stream)) {
            if (profileMode == 0 || profileMode == 1 || profileMode == 3)
                context->setResolution(TkDevice::IVideoResolution(size.width(), size.height()));
            else
                context->setResolution(TkDevice::IVideoResolution());
        }
        // The size for the choice is taken anew without the cell's zoom, because the zoom is
        // handed to the selection as a percentage of its own.
        if (adaptive) {
            const int cellIndex = cellIndexes.value(item.data(), -1);
            if (cellIndex >= 0)
                chosenCellStreams[grid][cellIndex] =
                    chooseCellStream(item, controller, grid, cellIndex, count, cellSizeOf(controller, cellIndex, count),
                                     copy, *layoutFlags);
        }
    }
}

// Gathers what the choice depends on and leaves the decision to AdaptiveStreamSelection. A play
// uses the result; cellStreamChanges asks with logging off just to learn what a replay would
// choose. What the cell played is read here but not updated, so asking does not count as a switch.
CellStreamChoice QMediaItemManager::chooseCellStream(const QSharedPointer<MediaItemAtomic> &item,
                                                     QMediaGridViewController *controller, int grid, int cellIndex,
                                                     int cellCount, const QSize &cellSize,
                                                     const QPlayStreamsParams &copy, int layoutFlags, bool logged)
{
    const QSharedPointer<NamedStreamDevice> &stream = item->stream;
    AdaptiveStream::Inputs inputs;
    inputs.preference = true;
    QMediaGridView *gridView = controller ? controller->getMediaGridView() : nullptr;
    // Tiles are measured in the pixels of the screen.
    const double ratio = gridView ? gridView->devicePixelRatioF() : 1.0;
    // A cell of 640 by 360 on a screen with ratio 1.5 counts as 960 by 540.
    inputs.tileWidth = int(std::lround(cellSize.width() * ratio));
    inputs.tileHeight = int(std::lround(cellSize.height() * ratio));
    const QSharedPointer<QAbstractMediaViewController> shown =
        controller ? controller->getMediaViewController(cellIndex) : QSharedPointer<QAbstractMediaViewController>();
    if (QStreamViewController *cell = streamCell(shown))
        inputs.zoomPercent = cell->getZoomLevel();
    // With one cell maximised the cell count is 1, whatever the number of items in the grid.
    inputs.shownAlone = controller && !controller->areAllCellsVisible();
    inputs.cellsShown = inputs.shownAlone ? 1 : cellCount;
    inputs.fisheye = stream->getImageMode() == StreamCell::FisheyeImageMode;
    const uint32_t flags = videoOutputFlags();
    inputs.analysisFlags = flags;
    inputs.keepAspectRatio = (flags & VideoOutputFlag::KeepAspectRatio) != 0;
    // Sound counts for the grid's current cell alone, so the other cells can take a variant
    // without audio.
    inputs.soundWanted = soundEnabled.load() && shown && controller->getCurrentViewController() == shown;
    inputs.quality = profileMode;
    // A request with a start time asks for recordings, even while the manager's flag says live.
    inputs.live = live.load() && !copy.hasStartTime();
    inputs.fileMode = fileMode;
    inputs.source =
        isRecordingServerStream(stream) ? AdaptiveStream::Source::RecordingServer : AdaptiveStream::Source::Camera;
    // The first match decides. New streams count as a new play even if other flags are set, a
    // resize is an automatic change, and what remains counts as the operator's doing.
    if (copy.isNewStreams())
        inputs.trigger = AdaptiveStream::Trigger::NewPlay;
    else if (layoutFlags & Resize)
        inputs.trigger = AdaptiveStream::Trigger::Automatic;
    else
        inputs.trigger = AdaptiveStream::Trigger::OperatorAction;
    const auto playedGrid = playedCellStreams.constFind(grid);
    // Stays null when the cell last played another stream: the history of one camera must not hold
    // back the choice for the next one in the same position.
    const PlayedCellStream *played = nullptr;
    if (playedGrid != playedCellStreams.cend()) {
        const auto it = playedGrid->constFind(cellIndex);
        if (it != playedGrid->cend() && it->streamId == stream->getId())
            played = &*it;
    }
    const int64_t now = wall->nowMs();
    // -1 says that no earlier switch of this stream in this cell is known, which differs from 0, a
    // switch just now.
    inputs.msSinceLastSwitch = played ? now - played->switchedAtMs : -1;
    // A cell of the whole grid that shows a picture of what it played (a hidden cell at a restore, the cell
    // restored) would hold it still through a retry of a variant whose mark ended: that one waits for a play that
    // holds nothing (a new layout, a reconnection after a lost stream), or for the cell's maximise.
    QStreamViewController *shownCell = streamCell(shown);
    const bool avoidRetry =
        !copy.isNewStreams() && !inputs.shownAlone && played && shownCell && shownCell->holdsPicture();
    const CellStreamChoice choice = AdaptiveStreamSelection::chooseCellStream(
        stream, inputs, wall->learned(), played ? &played->variant : nullptr, now, avoidRetry);
    // Logged for a new play, or when it changes what the cell last played, and only for a cell that plays it: a
    // replay of one cell lays its whole grid out again, and a maximise chooses for the cells it hides too.
    const bool same =
        !copy.isNewStreams() && played && AdaptiveStreamSelection::sameVariant(played->variant, choice.variant);
    const bool hidden = shown && shown->getMediaView() && shown->getMediaView()->isHidden();
    if (logged && !same && !hidden)
        AdaptiveStreamSelection::logChoice(stream, choice, inputs.tileWidth, inputs.tileHeight);
    return choice;
}

bool QMediaItemManager::isRecordingServerStream(const QSharedPointer<NamedStreamDevice> &stream)
{
    // A break anywhere in the chain counts as no, so such a stream is handled as a camera.
    return stream && stream->getNamedDevice() && stream->getNamedDevice()->getCategory() == RecordingServerCategory;
}

// ---- layout and acquisition start

void QMediaItemManager::layoutGrid(const QSharedPointer<MediaItemAtomicList> &items, int layoutFlags, int grid,
                                   const QPlayStreamsParams &request)
{
    // 1.
    stopBeforeLayout(layoutFlags, grid);

    // 2.
    pool->lock(QStringLiteral("PlayStreamList"));

    // 3.
    const PreferenceValues preferences = readPreferences();

    // 4.
    QMediaGridViewController *controller = getGridController(grid);

    // 5. The bar follows the main grid, as its stopped form does.
    if (grid == MainGrid)
        if (QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController())
            bar->updatePlayStatus(false);

    // 6. and 7.
    const QSharedPointer<MediaItemAtomicList> cellItems =
        items->filter(MediaItemAtomicList::KindVideo | MediaItemAtomicList::KindMapImage, grid);
    // Without a main window there is no mini mode.
    const bool miniMode = mainWindow && mainWindow->isMiniMode();
    const LaidOutCells laid =
        layOutCells(controller, cellItems, layoutFlags, grid, request, preferences.infosMask, miniMode);

    // 8.
    if ((layoutFlags & NewWindow) && !cellItems->isEmpty())
        if (const QSharedPointer<QMediaItemWindowController> window = windows.value(grid))
            window->show();

    // 9.
    if (controller)
        removeSurplusCells(controller, cellItems->size());

    // 10.
    QMediaGridViewDescription description;
    if (controller)
        description = describeGrid(controller, items, laid.displayed, tinyGridDescription(preferences), miniMode);

    // 11.
    mediaItemInfosTimer.start();

    // 12.
    if (mainWindow && controller && grid == MainGrid) {
        const int cells = controller->getCellCount();
        // A maximised cell counts as one, so the mini window is sized for what can be seen.
        mainWindow->updateMiniModeSize(controller->areAllCellsVisible() ? cells : 1, description, false);
    }

    // 13. The acquisitions start once the whole grid is laid out.
    pool->startAll(QThread::LowestPriority);
    // Held from before the first cell was bound until the threads were started, so that the grid's
    // acquisitions go into the pool as one step.
    pool->unlock(QStringLiteral("PlayStreamList"));
    // The choices are used up: they fit this play's items and sizes and must not reach a later
    // layout.
    chosenCellStreams.remove(grid);

    // 14.
    if (grid == MainGrid)
        finishMainGridPlay(laid.recorded, laid.timeBarItems, layoutFlags, cellItems->size());
}

// Runs before the layout takes the pool's lock, because stopGridNow takes that lock itself.
void QMediaItemManager::stopBeforeLayout(int layoutFlags, int grid)
{
    if (layoutFlags & (KeepAcquisitions | Resize))
        return;
    // A full reset passes no KeepContents, so the stop also deletes cells and widgets and the
    // layout builds new ones. Otherwise the cells stay for reuse.
    int stopFlags = (layoutFlags & FullReset) ? 0 : KeepContents;
    if (layoutFlags & FromCycle)
        stopFlags |= KeepCycle;
    // Outside the video view the main grid and the search player are not stopped here; the
    // acquisitions of their cells are ended one by one when the cells are bound again. A window
    // that was just opened has nothing to stop.
    const bool videoView = !mainWindow || mainWindow->isVideoViewMode();
    if (((grid == MainGrid || grid == SearchPlayerGrid) && videoView) ||
        (grid >= FirstWindowGrid && !(layoutFlags & NewWindow)))
        stopGridNow(stopFlags, {}, grid);
}

// Walks the cell items in order; the index in the list is also the cell's position in the
// controller's table. A cell whose view type fits is reused, another is released and replaced. The
// result carries what the later steps need: the items on show, those for the time bar, and whether
// a recording server is involved.
QMediaItemManager::LaidOutCells QMediaItemManager::layOutCells(QMediaGridViewController *controller,
                                                               const QSharedPointer<MediaItemAtomicList> &cellItems,
                                                               int layoutFlags, int grid,
                                                               const QPlayStreamsParams &request, int infosMask,
                                                               bool miniMode)
{
    LaidOutCells laid;
    laid.displayed = MediaItemAtomicList::create();
    laid.timeBarItems = MediaItemAtomicList::create();
    const int existing = controller ? controller->getMediaViewControllers().size() : 0;
    for (int i = 0; i < cellItems->size(); ++i) {
        const QSharedPointer<MediaItemAtomic> &item = cellItems->at(i);
        // Settled before the controller is checked, so the answer is right even when the grid has
        // no controller.
        if (!laid.recorded && item->stream && isRecordingServerStream(item->stream))
            laid.recorded = true;
        if (!controller)
            continue;
        const int viewType = QMediaViewHelper::getMediaViewType(item);
        QSharedPointer<QAbstractMediaViewController> cell = controller->getMediaViewController(i);
        bool isDisplayed = true;
        bool keepsAcquisition = false;
        if (i < existing && cell && cell->getViewType() == viewType) {
            keepsAcquisition = reuseCell(cell, item, layoutFlags);
            isDisplayed = cell->isViewVisible();
        } else {
            if (cell)
                releaseCell(controller, i, cell);
            cell = createCell(controller, i, item, request);
            // When no view or controller could be made, the position stays empty and the later
            // items keep their own positions.
            if (!cell)
                continue;
        }
        showCellInfos(cell, item, grid, infosMask, miniMode);
        // Called for each cell, yet one play adds at most one entry, because the history skips an
        // identifier equal to its last one.
        controller->addToHistory(request.getMediaItemsIdentifier());
        if (isDisplayed) {
            laid.displayed->append(item);
            if (!cell->isExcludedFromTimeBar())
                laid.timeBarItems->append(item);
            bindDisplayedCell(cell, item, keepsAcquisition, layoutFlags, grid, i);
        } else if (!keepsAcquisition) {
            // A hidden cell, such as those behind a maximised one, gets its item but no
            // acquisition, so it costs no stream until it is played visibly.
            endUnstoppedAcquisition(cell);
            QMediaViewHelper::bindStreamViewController(cell, item, {}, QString());
        }
    }
    return laid;
}

// Prepares an existing cell for its next item. True means that its running acquisition goes on,
// and the caller must then neither stop it nor bind the cell again. False means that the cell was
// reset as far as the flags ask and is ready for a new binding.
bool QMediaItemManager::reuseCell(const QSharedPointer<QAbstractMediaViewController> &cell,
                                  const QSharedPointer<MediaItemAtomic> &item, int layoutFlags)
{
    if (layoutFlags & KeepAcquisitions) {
        if (cell->hasAcquisition())
            return true;
        cell->resetDecoder();
    } else if (layoutFlags & Resize) {
        // No stop ran before a resize: a running acquisition is kept
        // (a new one beside it would run on unseen), and only a cell
        // without one is reset and bound again.
        if (cell->hasAcquisition())
            return true;
        if (cell->isViewVisible())
            cell->resetDecoder();
    } else if (layoutFlags & FullReset) {
        // A running thread is ended before the cell lets go of its item, so no frame arrives for a
        // stream the cell no longer has.
        endUnstoppedAcquisition(cell);
        cell->releaseMediaItem();
        cell->resetBeforePlay();
    } else {
        endUnstoppedAcquisition(cell);
        cell->resetDecoder();
        // A cycle step keeps the cells: one given another stream starts
        // blank, as a new cell does, instead of showing the last stream's
        // picture and figures under the new name until the first picture.
        if (showsOtherStream(cell, item))
            if (QStreamViewController *stream = streamCell(cell))
                stream->clearPicture();
    }
    return false;
}

// Returns null when the view or its controller cannot be made, and leaves no trace in the grid
// then. The view joins the grid first, as the controller is created on a view that is already
// placed.
QSharedPointer<QAbstractMediaViewController> QMediaItemManager::createCell(QMediaGridViewController *controller,
                                                                           int index,
                                                                           const QSharedPointer<MediaItemAtomic> &item,
                                                                           const QPlayStreamsParams &request)
{
    QAbstractMediaView *view = QMediaViewHelper::createMediaView(item, controller->getMediaGridView());
    if (!view)
        return {};
    controller->addMediaView(view);
    QSharedPointer<QAbstractMediaViewController> cell =
        QMediaViewHelper::createMediaViewController(item, view, controller, mainWindow, request.isKeepMapPosition());
    if (!cell) {
        // Taking the view out does not delete it, so that is done here; deleteLater leaves it
        // alive until control is back in the event loop.
        controller->removeMediaView(view);
        view->deleteLater();
        return {};
    }
    cell->resetBeforePlay();
    controller->setMediaViewController(index, cell);
    // Connected once, when the cell is made. Reused cells keep their connections; connecting them
    // again on each play would run the slots several times per click.
    connect(view, &QAbstractMediaView::selected, this, &QMediaItemManager::onSelectMediaItemView);
    connect(view, &QAbstractMediaView::unselected, this, &QMediaItemManager::onDeselectMediaItemView);
    return cell;
}

void QMediaItemManager::showCellInfos(const QSharedPointer<QAbstractMediaViewController> &cell,
                                      const QSharedPointer<MediaItemAtomic> &item, int grid, int infosMask,
                                      bool miniMode)
{
    QAbstractMediaView *view = cell->getMediaView();
    if (!view)
        return;
    view->setInfosMask(infosMask);
    // The main grid in mini mode and the search player hide the information. Elsewhere a mask
    // other than 0 shows it, while 0 leaves its visibility as it was.
    if ((grid == MainGrid && miniMode) || grid == SearchPlayerGrid)
        view->setMediaInfosVisible(false);
    else if (infosMask != 0)
        view->setMediaInfosVisible(true);
    QMediaViewHelper::updateMediaView(view, item);
}

QMediaGridViewDescription QMediaItemManager::describeGrid(QMediaGridViewController *controller,
                                                          const QSharedPointer<MediaItemAtomicList> &items,
                                                          const QSharedPointer<MediaItemAtomicList> &displayed,
                                                          const QMediaGridViewDescription &tiny, bool miniMode)
{
    QMediaGridViewDescription description;
    // The whole list is stored, not just the cell items, because a replay starts from it and fills
    // the media panel again from the audio and program items.
    controller->setMediaItems(items);
    controller->setDisplayedMediaItems(displayed);
    // The first match decides: mini mode overrides a mosaic pattern, and a grid with neither is
    // laid out as a square. The pattern id stays set in mini mode, so a later layout outside it
    // shows the mosaic again.
    if (miniMode) {
        description = tiny;
        controller->setGridDescription(true, description);
    } else if (controller->getPatternId() != 0) {
        description = QMediaGridViewDescription(GridDescriptionCustom);
        description.setPattern(MosaicPattern::createById(controller->getPatternId()));
        controller->setGridDescription(false, description);
    } else {
        description = QMediaGridViewDescription(GridDescriptionSquare);
        controller->setGridDescription(false, description);
    }
    // The layout shows new cells only from the event loop; a stop or a
    // replay before that must already see them as displayed.
    QMediaGridView *gridView = controller->getMediaGridView();
    if (gridView && gridView->isAllCellsShown())
        for (QAbstractMediaView *view : gridView->getMediaViews())
            view->setVisible(true);
    return description;
}

void QMediaItemManager::finishMainGridPlay(bool recorded, const QSharedPointer<MediaItemAtomicList> &timeBarItems,
                                           int layoutFlags, int cellItemCount)
{
    // A local file counts as recorded: it gets the playback controls just as a recording server's
    // stream does.
    recorded = recorded || fileMode;
    if (recorded) {
        if (isSyncThreadEnabled())
            startSyncThread(timeBarItems);
        if (ISearchEventServices *search = QApplicationGUIManagers::getSearchEventServices())
            search->updateSearchEventAutoUpdate(false);
    }
    // File playback is switched off before the general control state is set and on after it, so in
    // file mode its settings are the last to apply.
    if (streamCtrlView) {
        if (!fileMode)
            streamCtrlView->setFilePlayback(false);
        streamCtrlView->resetCurrentImageTime();
        streamCtrlView->setControlsEnabled(recorded);
        if (fileMode)
            streamCtrlView->setFilePlayback(true);
    }
    // Skipped for a replay that keeps its acquisitions and for a new window, since neither changes
    // which view is selected in the main grid.
    if (!(layoutFlags & (KeepAcquisitions | NewWindow)))
        updateFromSelectedView();
    applyFitWindowRule(cellItemCount);
}

void QMediaItemManager::endUnstoppedAcquisition(const QSharedPointer<QAbstractMediaViewController> &cell)
{
    // A cell still fed here was not stopped (its grid's stop is skipped outside
    // the video view): its acquisition ends before the cell is bound again.
    if (const QSharedPointer<AcquisitionThread> running = cell->getAcquisition()) {
        // With false the list names the threads to end, the reverse of the calls that pass true
        // and a list to spare.
        pool->stopThreads({running}, false);
        pool->releaseThreads({running}, false);
        cell->stopAcquisition();
    }
}

// Binds a visible cell to its item and, for a stream, to a new acquisition thread. The thread is
// only prepared and put into the pool here; layoutGrid starts it with the others once the grid is
// complete. An item without a stream, such as a map, is bound with no thread.
void QMediaItemManager::bindDisplayedCell(const QSharedPointer<QAbstractMediaViewController> &cell,
                                          const QSharedPointer<MediaItemAtomic> &item, bool keepsAcquisition,
                                          int layoutFlags, int grid, int cellIndex)
{
    if (!item->stream) {
        QMediaViewHelper::bindStreamViewController(cell, item, {}, QString());
        return;
    }
    if (keepsAcquisition)
        return;
    endUnstoppedAcquisition(cell);
    // Names this play in its listener's reports.
    const uint64_t play = ++lastPlay;
    // Only the acquisition's own copy of the context plays the chosen variant.
    const CellStreamChoice choice = chosenCellStreams.value(grid).value(cellIndex);
    // A choice that is decided but not adapted plays the configured stream: the thread then gets
    // no variant and the cell no configured size.
    const bool adapted = choice.decided && choice.adapted;
    const QSharedPointer<AcquisitionThread> thread =
        QMediaViewHelper::createAcquisitionThread(item, cell, adapted ? &choice.variant : nullptr);
    if (thread) {
        if (QMediaViewHelper::isBufferingEnabled(soundEnabled.load(), item)) {
            TkCore::logDebug("[GUI] Enable stream buffering for 1 second");
            thread->setBufferingDelay(BufferingDelayMs);
        }
        if (layoutFlags & RestartOnAbort)
            thread->setRestartOnEnd(true);
        // take also removes the entry, so a delay set for this cell applies to one start; without
        // an entry the delay is 0.
        thread->setStartDelayMs(cellStartDelays.take(cell.data()));
    }
    // A play the wall manages hears of its first picture shown, held or not: armed before the binding,
    // so that no picture comes first.
    quint64 watch = 0;
    if (QStreamViewController *view = streamCell(cell); view && thread && choice.decided && choice.variantCount > 1)
        watch = view->watchFirstPicture();
    QMediaViewHelper::bindStreamViewController(cell, item, thread, fileMode ? filePassword : QString());
    QMediaViewHelper::applyOverviewMode(cell, item, adapted);
    // What earlier plays showed of the variant's key interval: the cell's and the attempts' waits for a first
    // key picture follow it.
    const int64_t keyIntervalMs = choice.decided ? wall->learned().find(choice.key).keyIntervalMs : 0;
    if (thread)
        thread->setKeyIntervalHint(keyIntervalMs);
    if (QStreamViewController *view = qobject_cast<QStreamViewController *>(cell.data())) {
        view->setConfiguredStreamSize(adapted ? choice.configuredSize : QSize());
        view->setKnownKeyInterval(keyIntervalMs);
    }
    // A thread that cannot be prepared stays out of the pool and is therefore not started with the
    // rest. The listeners are added before the pool gets the thread, so they miss nothing.
    if (thread && thread->prepare()) {
        QMediaViewHelper::addFrameListener(thread, cell);
        if (choice.decided)
            thread->addListener(
                QSharedPointer<LearnedStreamSizeListener>::create(choice.key, learnedSizeReceiver, play));
        pool->addThread(thread);
    }
    // An undecided play has no variant to remember. The old record is removed, or a later
    // comparison would take it for what the cell plays now.
    if (!choice.decided) {
        playedCellStreams[grid].remove(cellIndex);
        bindCellSwitch(cell.data(), choice, thread, play, watch);
        return;
    }
    // Creates the entry if the cell has none yet.
    PlayedCellStream &played = playedCellStreams[grid][cellIndex];
    // The switch time moves when the stream or the variant changes. Replaying the same variant
    // keeps the old time: switched at 5000 and replayed at 9000, the cell still counts as 4000 ms
    // past its last switch.
    if (played.streamId != item->stream->getId() ||
        !AdaptiveStreamSelection::sameVariant(played.variant, choice.variant) || played.switchedAtMs < 0)
        played.switchedAtMs = wall->nowMs();
    played.streamId = item->stream->getId();
    played.variant = choice.variant;
    played.key = choice.key;
    played.adapted = adapted;
    bindCellSwitch(cell.data(), choice, thread, play, watch);
}

void QMediaItemManager::removeSurplusCells(QMediaGridViewController *grid, int from)
{
    // The positions are collected before anything is released, because a release may change the
    // table being walked. With 4 items and cells 0 to 8, from is 4 and cells 4 to 8 go, in that
    // order.
    QList<int> positions;
    for (auto it = grid->getMediaViewControllers().cbegin(); it != grid->getMediaViewControllers().cend(); ++it)
        if (it.key() >= from)
            positions.append(it.key());
    std::sort(positions.begin(), positions.end());
    for (int position : positions) {
        QSharedPointer<QAbstractMediaViewController> cell = grid->getMediaViewController(position);
        releaseCell(grid, position, cell);
    }
}

void QMediaItemManager::applyFitWindowRule(int cellItemCount)
{
    if (!mainWindow || !mainWindow->getApplicationActions())
        return;
    QAction *fit = mainWindow->getApplicationActions()->getActionVideoFitWindow();
    if (!fit)
        return;
    // Not fitting the window is a choice for a single cell. With none or several the action is
    // disabled, and switched back on first if it was off.
    const bool enabled = cellItemCount == 1;
    fit->setEnabled(enabled);
    if (!enabled && !fit->isChecked()) {
        // A disabled action ignores trigger(): enabled for the one trigger.
        fit->setEnabled(true);
        fit->trigger();
        fit->setEnabled(false);
    }
}

// A video stream brings in all streams and programs of its device, so playing a camera also offers
// its doors, outputs and speakers. A port or an audio stream brings in just itself. Duplicates are
// allowed here, as fillMediaPanel removes them.
void QMediaItemManager::collectMediaPanelItems(const QSharedPointer<MediaItemAtomic> &item,
                                               QMediaItemManagerMediaList &lists)
{
    if (!item)
        return;
    auto addStream = [&lists](const QSharedPointer<NamedStreamDevice> &stream) {
        if (!stream)
            return;
        // The two checks are independent: a port that is both a door and an output goes into both
        // lists.
        if (stream->getType() == NamedStreamDevice::TypeIOPort) {
            if (stream->isDoor())
                lists.doors->addStream(stream);
            if (stream->isOutputPort())
                lists.outputPorts->addStream(stream);
        } else if (stream->getType() == NamedStreamDevice::TypeAudio) {
            lists.speakers->addStream(stream);
        }
    };
    if (item->stream && item->stream->getType() == NamedStreamDevice::TypeVideo) {
        if (const QSharedPointer<NamedDevice> &device = item->stream->getNamedDevice()) {
            if (device->getStreams())
                for (const QSharedPointer<NamedStreamDevice> &stream : *device->getStreams())
                    addStream(stream);
            if (device->getPrograms())
                lists.programs->addPrograms(device->getPrograms());
        }
    } else if (item->stream) {
        addStream(item->stream);
    }
    if (item->program)
        lists.programs->addProgram(item->program);
}

void QMediaItemManager::fillMediaPanel(const QMediaItemManagerMediaList &lists)
{
    // The lists are kept without duplicates within each list, and the Control
    // tab follows them.
    QMediaItemManagerMediaList filled;
    auto dedupe = [](const QSharedPointer<MediaItemAtomicList> &from, const QSharedPointer<MediaItemAtomicList> &to,
                     bool programs) {
        // A new set for each list, so the same port may appear once among the doors and once among
        // the outputs. Two cells playing streams of one device still give each of its ports one
        // entry.
        QSet<uint32_t> added;
        for (const QSharedPointer<MediaItemAtomic> &item : *from) {
            uint32_t id = 0;
            if (programs && item->program)
                id = item->program->getId();
            else if (!programs && item->stream)
                id = item->stream->getId();
            else
                continue;
            if (added.contains(id))
                continue;
            added.insert(id);
            to->append(item);
        }
    };
    dedupe(lists.doors, filled.doors, false);
    dedupe(lists.outputPorts, filled.outputPorts, false);
    dedupe(lists.speakers, filled.speakers, false);
    dedupe(lists.programs, filled.programs, true);
    // Stored before the panel is looked up, so the lists are current even when there is no panel.
    mediaPanelLists.doors = filled.doors;
    mediaPanelLists.outputPorts = filled.outputPorts;
    mediaPanelLists.speakers = filled.speakers;
    mediaPanelLists.programs = filled.programs;

    QStreamCtrlMediaViewController *panel = QApplicationGUIControllers::getStreamCtrlMediaViewController();
    if (!panel)
        return;
    // Read before the panel is cleared, since clearing loses the selection. It is set again by id
    // after the new items are in; a selected stream takes precedence over a selected program.
    const QSharedPointer<NamedStreamDevice> selectedStream = panel->getCurrentNamedStreamDevice();
    const QSharedPointer<NamedProgramDevice> selectedProgram = panel->getCurrentNamedProgramDevice();
    panel->clearItems();
    int added = 0;
    for (const auto &list : {filled.doors, filled.outputPorts, filled.speakers, filled.programs})
        for (const QSharedPointer<MediaItemAtomic> &item : *list) {
            panel->addItem(item);
            ++added;
        }
    if (selectedStream)
        panel->selectItem(MediaPanel::SelectStream, int(selectedStream->getId()), true);
    else if (selectedProgram)
        panel->selectItem(MediaPanel::SelectProgram, int(selectedProgram->getId()), true);
    // The Control page is shown when at least one item was added and hidden otherwise.
    if (streamCtrlView)
        streamCtrlView->setPageVisible(QStreamCtrlView::ControlPage, added > 0);
}

// ---- stopping grids

void QMediaItemManager::stopGrid(int flags, QAbstractMediaViewController *excepted, int grid)
{
    stopGridCellsOf(flags, excepted ? QList<QAbstractMediaViewController *>{excepted} : CellList(), grid);
}

// With KeepOthers the cells named in the list are the ones that stop, and the rest of the grid
// goes on. Without that flag the list has no effect on which acquisitions stop.
void QMediaItemManager::stopGridCellsOf(int flags, const CellList &excepted, int grid)
{
    if (playRunning && grid == runningPlayGrid) {
        // Asked from the event passes of a play of this grid: after that play.
        QList<QPointer<QAbstractMediaViewController>> guarded;
        // The cells are held by guarded pointers because the running play may delete them before
        // the queued stop gets its turn.
        for (QAbstractMediaViewController *cell : excepted)
            guarded.append(cell);
        queuedPlays.append([this, flags, guarded, grid] {
            CellList cells;
            for (const QPointer<QAbstractMediaViewController> &cell : guarded)
                if (cell)
                    cells.append(cell.data());
            // Every named cell went meanwhile: nothing of this grid is to stop.
            if ((flags & KeepOthers) && cells.isEmpty() && !guarded.isEmpty())
                return;
            stopGridNow(flags, cells, grid);
        });
        return;
    }
    stopGridNow(flags, excepted, grid);
}

void QMediaItemManager::stopCells(const CellList &cells, int grid, bool toConfigured)
{
    // These cells play another stream next: each keeps its picture meanwhile.
    for (QAbstractMediaViewController *cell : cells)
        wall->holdCell(qobject_cast<QStreamViewController *>(cell), toConfigured);
    // An empty list must not go further: the stop would end no cell but would still stop the cycle
    // and the information timer.
    if (!cells.isEmpty())
        stopGridCellsOf(KeepContents | KeepOthers, cells, grid);
}

bool QMediaItemManager::followsCellSize(const QSharedPointer<QAbstractMediaViewController> &cell) const
{
    const QSharedPointer<MediaItemAtomic> item = cell ? cell->getMediaItem() : QSharedPointer<MediaItemAtomic>();
    // Does not ask the device for its variants, because a running stop calls this with the pool's
    // lock held. A camera with just one variant therefore counts as following the size here.
    return item && mayFollowCellSize(item->stream, false);
}

bool QMediaItemManager::mayFollowCellSize(const QSharedPointer<NamedStreamDevice> &stream, bool askVariants) const
{
    // "Highest quality" pins every stream to what it is configured to play.
    if (!stream || fileMode || !(profileMode == 0 || profileMode == 1 || profileMode == 3))
        return false;
    // A recording server scales its stream to the size asked for, so it follows the cell even with
    // the adaptive preference off.
    if (isRecordingServerStream(stream))
        return true;
    if (!adaptivePreference())
        return false;
    if (!askVariants)
        return true;
    // Read under the device's own lock: never with the pool's lock held.
    const QSharedPointer<NamedDevice> &named = stream->getNamedDevice();
    const QSharedPointer<TkDevice::Device> device = named ? named->getDevice() : QSharedPointer<TkDevice::Device>();
    const QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext();
    // With a single variant there is nothing to switch to.
    return device && context && device->streamVariants(context.data()).size() > 1;
}

bool QMediaItemManager::sizesServerStream(const QSharedPointer<NamedStreamDevice> &stream) const
{
    return isRecordingServerStream(stream) && mayFollowCellSize(stream, false);
}

bool QMediaItemManager::adaptivePreference() const
{
    bool adaptive = false;
    if (const QSharedPointer<Preferences> &preferences = getPreferences()) {
        preferences->lockForRead();
        adaptive = preferences->isStreamProfileAdaptive();
        preferences->unlock();
    }
    return adaptive;
}

// Tells whether a replay with this request would give the cell another stream, without starting
// one. For a recording server the caller decides through serverStreams whether a possible new size
// counts. For a camera the variant is chosen anew and compared with what the cell last played.
bool QMediaItemManager::cellStreamChanges(QAbstractMediaViewController *cell, const QPlayStreamsParams &request,
                                          bool automatic, bool serverStreams)
{
    const QSharedPointer<MediaItemAtomic> item = cell ? cell->getMediaItem() : QSharedPointer<MediaItemAtomic>();
    QStreamViewController *streamView = qobject_cast<QStreamViewController *>(cell);
    if (!item || !item->stream || !streamView)
        return false;
    // A cell without an acquisition has to be started in any case, so it counts as changing.
    if (!cell->hasAcquisition())
        return true;
    if (fileMode)
        return false;
    if (isRecordingServerStream(item->stream))
        return serverStreams && mayFollowCellSize(item->stream, false);
    if (!adaptivePreference())
        return false;
    int position = 0;
    QMediaGridViewController *controller = findGridOfViewController(cell, &position);
    if (!controller)
        return false;
    const int grid = controller->getGridIndex();
    const QSharedPointer<MediaItemAtomicList> items = controller->getMediaItems();
    const int count =
        items ? items->filter(MediaItemAtomicList::KindVideo | MediaItemAtomicList::KindMapImage, grid)->size() : 0;
    QPlayStreamsParams copy(request);
    // Marked as not new, so that the choice is made as for a replay and the dwell since the last
    // switch counts.
    copy.setNewStreams(false);
    const CellStreamChoice choice =
        chooseCellStream(item, controller, grid, position, count, cellSizeOf(controller, position, count), copy,
                         automatic ? Resize : KeepAcquisitions, false);
    // Kept on its variant for the dwell of an automatic trigger: the cell looks again once it is over.
    if (automatic && choice.choice.lookAgainMs > 0)
        wall->dwell(streamView, choice.choice.lookAgainMs);
    // Without a record for this stream the cell counts as playing its configured stream.
    bool playedAdapted = false;
    TkDevice::StreamVariant played;
    const auto playedGrid = playedCellStreams.constFind(grid);
    if (playedGrid != playedCellStreams.cend()) {
        const auto it = playedGrid->constFind(position);
        if (it != playedGrid->cend() && it->streamId == item->stream->getId()) {
            playedAdapted = it->adapted;
            played = it->variant;
        }
    }
    // Going from a chosen variant to the configured stream or back is a change in itself. If both
    // are the configured stream nothing changes, whatever the variants say; if both are chosen,
    // the variants decide.
    if (choice.adapted != playedAdapted)
        return true;
    return choice.adapted && !AdaptiveStreamSelection::sameVariant(choice.variant, played);
}

bool QMediaItemManager::hasFailedAcquisition(QAbstractMediaViewController *cell) const
{
    const QStreamViewController *streamView = qobject_cast<QStreamViewController *>(cell);
    const QSharedPointer<AcquisitionThread> acquisition =
        streamView ? streamView->getAcquisition() : QSharedPointer<AcquisitionThread>();
    // A cell without an acquisition has not failed. One counts as failed when its thread has ended
    // or when the cell shows an error while the thread still runs.
    return acquisition && (acquisition->isFinished() || streamView->isErrorShown());
}

QMediaItemManager::CellList QMediaItemManager::cellsWhoseStreamChanges(int grid, const QPlayStreamsParams &request,
                                                                       bool automatic, bool serverStreams)
{
    // Holds plain pointers, valid as long as the grid keeps the cells: use the list before another
    // play lays the grid out.
    CellList changing;
    QMediaGridViewController *controller = getGridController(grid);
    if (!controller)
        return changing;
    const QMediaGridViewController::ControllerTable table = controller->getMediaViewControllers();
    QList<int> positions = table.keys();
    std::sort(positions.begin(), positions.end());
    for (int position : positions) {
        const QSharedPointer<QAbstractMediaViewController> &cell = table.value(position);
        // A hidden cell or one without an acquisition has nothing to keep.
        if (cell && cell->hasAcquisition() && cell->isViewVisible() &&
            cellStreamChanges(cell.data(), request, automatic, serverStreams))
            changing.append(cell.data());
    }
    return changing;
}

// Step 1 of a stop: the acquisitions that go on (other grids', and this grid's the flags spare).
QList<QSharedPointer<AcquisitionThread>> QMediaItemManager::acquisitionsToKeep(int flags, const CellList &excepted,
                                                                               int grid) const
{
    // The pool stops every thread it is not told to keep, so the list must cover the other grids
    // too; a grid left out here would lose its pictures when this one stops.
    QList<QSharedPointer<AcquisitionThread>> keep;
    for (auto g = grids.cbegin(); g != grids.cend(); ++g) {
        const QMediaGridViewController::ControllerTable &cells = g.value()->getMediaViewControllers();
        QList<int> positions = cells.keys();
        std::sort(positions.begin(), positions.end());
        for (int position : positions) {
            const QSharedPointer<QAbstractMediaViewController> &cell = cells.value(position);
            if (!cell || !cell->hasAcquisition())
                continue;
            if (g.key() != grid) {
                keep.append(cell->getAcquisition());
            } else if (flags & KeepSizeIndependent) {
                if (!followsCellSize(cell))
                    keep.append(cell->getAcquisition());
            } else if (flags & KeepVisible) {
                // Keeps the first visible cell by position and then leaves the loop. With cell 2
                // maximised among 0 to 3, the acquisition of cell 2 is the one that stays.
                if (cell->getMediaView() && cell->isViewVisible()) {
                    keep.append(cell->getAcquisition());
                    break;
                }
            } else if (flags & KeepOthers) {
                if (!excepted.contains(cell.data()))
                    keep.append(cell->getAcquisition());
            } else {
                // No keep flag is set, so nothing of this grid is spared and its other cells need
                // no look.
                break;
            }
        }
    }
    return keep;
}

// Step 3 of a stop: each cell of the grid is unbound or kept, and its acquisition stopped unless kept.
void QMediaItemManager::stopGridCells(QMediaGridViewController *controller, int flags, const CellList &excepted,
                                      const QList<QSharedPointer<AcquisitionThread>> &keep,
                                      const QSharedPointer<MediaItemAtomicList> &displayed,
                                      const QSharedPointer<MediaItemAtomicList> &timeBarItems)
{
    const QMediaGridViewController::ControllerTable cells = controller->getMediaViewControllers();
    QList<int> positions = cells.keys();
    std::sort(positions.begin(), positions.end());
    for (int position : positions) {
        const QSharedPointer<QAbstractMediaViewController> &cell = cells.value(position);
        if (!cell)
            continue;
        const bool kept = cell->hasAcquisition() && keep.contains(cell->getAcquisition());
        // Marks a cell that a keep flag singles out for stopping. Such a cell is unbound from its
        // acquisition. In a plain stop none is marked: the visible cells still go into the
        // displayed list, and their acquisitions stop further down.
        bool matched = false;
        if ((flags & KeepSizeIndependent) && followsCellSize(cell))
            matched = true;
        else if ((flags & KeepVisible) && !cell->isViewVisible() && cell->hasAcquisition())
            matched = true;
        else if ((flags & KeepOthers) && excepted.contains(cell.data()))
            matched = true;
        // The cell's last reference to a stopped acquisition goes here, after
        // the cell's own locks are released, never inside them.
        const QSharedPointer<AcquisitionThread> released = cell->getAcquisition();
        if (matched && !kept) {
            QMediaViewHelper::bindStreamViewController(cell, cell->getMediaItem(), {}, QString());
        } else if (cell->isViewVisible() && cell->getMediaItem()) {
            displayed->append(cell->getMediaItem());
            if (!cell->isExcludedFromTimeBar())
                timeBarItems->append(cell->getMediaItem());
        }
        // Asked again, as the unbinding above may already have taken the acquisition away.
        if (cell->hasAcquisition() && !keep.contains(cell->getAcquisition()))
            cell->stopAcquisition();
    }
}

void QMediaItemManager::stopGridNow(int flags, const CellList &excepted, int grid)
{
    // 1.
    const QList<QSharedPointer<AcquisitionThread>> keep = acquisitionsToKeep(flags, excepted, grid);

    // 2.
    pool->lock(QStringLiteral("StopStreamList"));
    // With true the list names what to spare. The threads are stopped in the pool before the cells
    // give up their references below.
    pool->stopThreads(keep, true);
    pool->releaseThreads(keep, true);

    // 3.
    QMediaGridViewController *controller = getGridController(grid);
    auto displayed = MediaItemAtomicList::create();
    auto timeBarItems = MediaItemAtomicList::create();
    if (controller)
        stopGridCells(controller, flags, excepted, keep, displayed, timeBarItems);

    // 4.
    if (!(flags & KeepContents) && controller) {
        // Items first, then controllers, then widgets: the controllers release their media while
        // their views still exist.
        controller->clearMediaItems();
        controller->setDisplayedMediaItems({});
        controller->clearMediaViewControllers();
        controller->deleteMediaViews();
    }

    // 5.
    if ((flags & ClearHistory) && controller)
        controller->clearHistory();

    // 6.
    if (!(flags & KeepCycle))
        stopCycle();

    // 7.
    if (!(flags & KeepVisible))
        mediaItemInfosTimer.stop();

    // 8.
    if (grid == MainGrid && controller && !(flags & (KeepSizeIndependent | KeepOthers)))
        if (QStreamCtrlActionsViewController *panel = QApplicationGUIControllers::getStreamCtrlActionsViewController())
            panel->clearPTZLists();

    // 9.
    if (grid == MainGrid && controller && !(flags & KeepVisible)) {
        // The bar's controller is told that the grid stands still; without one the status text is
        // set directly on the view.
        if (QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController())
            bar->updatePlayStatus(true);
        else if (streamCtrlView)
            streamCtrlView->setPlayStatusText(tr("Pause"));
    }

    // 10.
    if (isSyncThreadEnabled()) {
        // While the contents stay, or when the thread does not run, it is not ended: it just gets
        // the items still on show, and the same items are recorded as displayed in the grid.
        if ((flags & KeepContents) || !syncThreadStarted) {
            if (grid == MainGrid && controller) {
                controller->setDisplayedMediaItems(displayed);
                if (syncThread)
                    syncThread->setMediaItems(timeBarItems);
            }
        } else if (grid == MainGrid) {
            // The thread feeds the main grid's time bar only: a stop of the
            // search player or of a detached window leaves it running for the
            // recordings the main grid still plays.
            stopSyncThread();
        }
    }

    // 11.
    if (!(flags & KeepContents)) {
        // postEvent takes ownership of the event, so it is not deleted here.
        if (const QSharedPointer<AudioOutputThread> audio = getAudioOutputThread())
            QCoreApplication::postEvent(audio.data(), new QAudioEndEvent());
        if (ISearchEventServices *search = QApplicationGUIManagers::getSearchEventServices())
            search->updateSearchEventAutoUpdate(true);
    }

    // 12.
    pool->unlock(QStringLiteral("StopStreamList"));

    // 13.
    if ((flags & ClearHistory) && fileMode && grid == MainGrid) {
        // Comes after the pool was unlocked, because goLive calls into the control bar. A stop
        // that clears the history of the main grid closes the file, and the manager is ready for a
        // live play again.
        fileMode = false;
        filePassword.clear();
        clearFileSignature();
        goLive();
    }
}

void QMediaItemManager::goLive()
{
    // The bar also lets its time bar follow the present; the flags are set
    // here too, whichever manager the bar drives.
    if (QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController())
        bar->goLive();
    live.store(true);
    setPlaying(true);
    setDirection(false);
}

void QMediaItemManager::setControlBarFilePlay(bool filePlay)
{
    if (QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController())
        bar->setFilePlayMode(filePlay);
    else if (streamCtrlView)
        streamCtrlView->setFilePlayback(filePlay);
}

void QMediaItemManager::stopStreams(int grid)
{
    if (playRunning && grid == runningPlayGrid) {
        // The whole call is queued, not just the stop inside it; otherwise the window would show
        // Stopped while the running play still goes on and the stop waits.
        queuedPlays.append([this, grid] { stopStreams(grid); });
        return;
    }
    stopGrid(ClearHistory, nullptr, grid);
    if (grid == MainGrid && mainWindow)
        mainWindow->setPlayState(PlayState::Stopped);
}

void QMediaItemManager::stopAllGrids()
{
    // The detached windows are closed first. The ids are then taken from what is left in the
    // table, copied so that a stop may change it, and sorted so that the main grid's turn does not
    // depend on hash order.
    stopWindowGroup();
    QList<int> ids = grids.keys();
    std::sort(ids.begin(), ids.end());
    for (int grid : ids)
        stopStreams(grid);
}

void QMediaItemManager::stopAcquisitions(int grid)
{
    // Cells, items and history stay, so a replay can start the same grid again.
    stopGrid(KeepContents, nullptr, grid);
}

void QMediaItemManager::stopForCellRestart(QAbstractMediaViewController *cell)
{
    if (!cell)
        return;
    int position = 0;
    QMediaGridViewController *grid = findGridOfViewController(cell, &position);
    // A cell found in no grid falls back to the main grid. The picture is held before the stop,
    // because the stop takes the cell's acquisition away.
    const int id = grid ? grid->getGridIndex() : MainGrid;
    wall->holdCell(qobject_cast<QStreamViewController *>(cell));
    stopGrid(KeepContents | KeepOthers, cell, id);
}

bool QMediaItemManager::isCellStreamChanging(QAbstractMediaViewController *cell, const QPlayStreamsParams &request)
{
    // Asked as an operator's action, not an automatic one, so no dwell is noted for a later look.
    // Recording server streams that follow the cell's size count as changing.
    return cellStreamChanges(cell, request, false, true);
}

// ---- server synchronisation thread

void QMediaItemManager::startSyncThread(const QSharedPointer<MediaItemAtomicList> &timeBarItems)
{
    if (!syncThread) {
        // A thread still ending after a bounded stop is never restarted.
        syncThread = new ServerSyncThread();
        syncThread->setHandler(syncHandler);
    }
    // Set before the thread starts, so that its first synchronisation already finds the items. On
    // later plays it replaces the items of the running thread.
    syncThread->setMediaItems(timeBarItems);
    if (!syncThreadStarted) {
        syncThread->start(QThread::LowPriority);
        syncThreadStarted = true;
    }
    // Requested on each play, not just at the start, so that a running thread takes up the new
    // items.
    syncThread->scheduleSynchronization();
}

void QMediaItemManager::stopSyncThread()
{
    if (!syncThread)
        return;
    ServerSyncThread *thread = syncThread;
    // Cleared before the wait: the member no longer points at a thread that is ending, and the
    // next start creates a new one even if this one is slow to end.
    syncThread = nullptr;
    syncThreadStarted = false;
    TkCore::logDebug("[GUI] Notify to stop sync thread");
    // quit also aborts the server request in progress.
    thread->quit();
    TkCore::logDebug("[GUI] Waiting to end of sync thread");
    // The wait is bounded so that a server that does not answer cannot freeze the GUI. The second
    // test covers a thread that ends just as the time runs out.
    if (thread->wait(QDeadlineTimer(syncStopWaitMs)) || !thread->isRunning()) {
        TkCore::logDebug("[GUI] Sync thread has been stopped");
        delete thread;
        return;
    }
    TkCore::logError("[GUI] Critical: sync thread has not ended within %d ms, left to end on its own", syncStopWaitMs);
    // Deleted from the GUI thread once it has ended; the application object
    // outlives the manager, so a thread still ending at its destruction goes too.
    QObject *owner = QCoreApplication::instance() ? static_cast<QObject *>(QCoreApplication::instance()) : this;
    connect(
        thread, &QThread::finished, owner,
        [thread] {
            // finished is emitted shortly before the thread is really over, and deleting a QThread
            // that still runs aborts the program, so the end is awaited here.
            thread->wait();
            delete thread;
        },
        Qt::QueuedConnection);
    // The guarded pointer becomes null when the thread is deleted, which is how the count of
    // ending threads goes down.
    endingSyncThreads.append(QPointer<ServerSyncThread>(thread));
}

void QMediaItemManager::setPresenter(QMediaItemManagerPresenter *newPresenter)
{
    // Not owned: a presenter given here has to live until it is replaced. Null restores the
    // built-in one that shows real dialogs.
    presenter = newPresenter ? newPresenter : &defaultPresenter;
}

void QMediaItemManager::setAcquisitionPool(AcquisitionThreadPool *newPool)
{
    // Not owned either. The destructor still stops acquisitions through the pool, so one given
    // here must outlive the manager.
    pool = newPool ? newPool : AcquisitionThreadPool::instance();
}

int QMediaItemManager::getEndingSyncThreadCount() const
{
    // A thread counts until it is deleted: one that has ended waits for its
    // deletion on the GUI thread's events, and a wait for the count runs them.
    int count = 0;
    for (const QPointer<ServerSyncThread> &thread : endingSyncThreads)
        if (thread)
            ++count;
    return count;
}

void QMediaItemManager::onSelectMediaItemView()
{
    updateFromSelectedView();
    // sender is set while a signal of the view runs this slot. Called in another way the cast
    // gives null, and restartCellsForSound returns without doing anything.
    restartCellsForSound(qobject_cast<QAbstractMediaView *>(sender()));
}

void QMediaItemManager::restartCellsForSound(QAbstractMediaView *view)
{
    // Only the selected cell plays its sound: a selection change with the
    // sound on may move a cell to a variant with or without audio.
    if (!view || !soundEnabled.load() || fileMode || !adaptivePreference())
        return;
    // Stays -1 until the grid holding the view is found, which also ends the outer loop. A view
    // that has left the grids changes nothing.
    int gridId = -1;
    for (auto g = grids.cbegin(); g != grids.cend() && gridId < 0; ++g) {
        const QMediaGridViewController::ControllerTable &table = g.value()->getMediaViewControllers();
        for (auto it = table.cbegin(); it != table.cend(); ++it)
            if (it.value() && it.value()->getMediaView() == view) {
                gridId = g.key();
                break;
            }
    }
    if (gridId < 0)
        return;
    QPlayStreamsParams request(false, false);
    request.setNewStreams(false);
    request.setGridIdentifier(gridId);
    applyPlayState(request);
    const CellList changing = cellsWhoseStreamChanges(gridId, request, false, false);
    if (changing.isEmpty())
        return;
    // Stopping the changing cells first is what makes the replay restart them: it keeps cells that
    // have an acquisition and starts those without one, so the other cells play on undisturbed.
    stopCells(changing, gridId);
    replayGrid(request);
}

ISearchModeServices *QMediaItemManager::searchMode() const
{
    return QApplicationGUIManagers::getSearchModeServices();
}
