#pragma once
// The one GUI-thread manager that turns a request to play media into running
// cells: it owns the grids (0 the main window's, 1 the search panel's player,
// 10 and above detached windows), the play state shared by every grid, the
// server synchronisation thread and the timers of the cells' information and
// of the cycles. Acquisition threads reach it only through
// IMediaPlaybackServices, whose flags are atomics here.

#include "gui/media/AdaptiveStreamSelection.h"
#include "gui/media/AdaptiveWall.h"
#include "gui/media/CellStreamSwitch.h"
#include "gui/stream/controllers/IMediaPlaybackServices.h"
#include "gui/stream/controllers/QPlayStreamsParams.h"
#include "toolkit/core/String.h"
#include "toolkit/core/Timeval.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class AcquisitionThread;
class AcquisitionThreadPool;
class CycleStreamDevice;
class CycleStreamDeviceItem;
class IDeviceEventHandler;
class ISearchModeServices;
class MapImage;
class MediaItemAtomic;
class MediaItemAtomicList;
class MosaicMedia;
class NamedDevice;
class NamedStreamDevice;
class NamedStreamDeviceList;
class QAbstractMediaView;
class QAbstractMediaViewController;
class QItemSelectionDialog;
class QMediaGridViewController;
class QMediaGridViewDescription;
class QMediaItemWindowController;
class QStreamCtrlView;
class QStreamViewController;
class QWindowGroupPresenter;
class WindowGroupItem;
class QWidget;
class QWindowMain;
class ServerSyncThread;
class WindowGroup;

// The four shared media lists of the last play that the media panel offers:
// doors, output ports, speakers (audio streams) and device programs.
class QMediaItemManagerMediaList
{
public:
    QMediaItemManagerMediaList();
    virtual ~QMediaItemManagerMediaList();

    QSharedPointer<MediaItemAtomicList> doors;
    QSharedPointer<MediaItemAtomicList> outputPorts;
    QSharedPointer<MediaItemAtomicList> speakers;
    QSharedPointer<MediaItemAtomicList> programs;
};

// Every modal dialog of the manager goes through this, so tests answer them.
class QMediaItemManagerPresenter
{
public:
    virtual ~QMediaItemManagerPresenter();
    // A critical box with one OK button.
    virtual void showCritical(QWidget *parent, const QString &title, const QString &text);
    // Runs the dialog modally; true when it was accepted.
    virtual bool execSelection(QItemSelectionDialog &dialog);
};

class QMediaItemManager : public QObject, public IMediaPlaybackServices
{
    Q_OBJECT

public:
    // Layout flags.
    static constexpr int FullReset = 1;
    static constexpr int KeepAcquisitions = 2;
    static constexpr int Resize = 4;
    static constexpr int RestartOnAbort = 8;
    static constexpr int FromCycle = 16;
    static constexpr int NewWindow = 32;

    // Stop flags.
    static constexpr int KeepContents = 1;
    static constexpr int KeepVisible = 2;
    static constexpr int KeepSizeIndependent = 4;
    static constexpr int KeepOthers = 8;
    static constexpr int KeepCycle = 16;
    static constexpr int ClearHistory = 32;

    // Grid numbers.
    static constexpr int MainGrid = 0;
    static constexpr int SearchPlayerGrid = 1;
    static constexpr int FirstWindowGrid = 10;

    static constexpr int MediaItemInfosMs = 1000;
    // How long a grid's stop waits for the synchronisation thread before it
    // goes on and leaves the thread to end on its own.
    static constexpr int SyncThreadStopWaitMs = 3000;
    // Zoom of a cell showing the fisheye PTZ view, in percent.
    static constexpr int FisheyePtzZoomPercent = 800;

    explicit QMediaItemManager(QObject *parent = nullptr);
    ~QMediaItemManager() override;

    // ---- IMediaPlaybackServices (any thread unless stated)
    bool isPlaying() const override;
    bool isSoundEnabled() const override;
    bool isPlateOverviewLocked() const override;
    void updateContentInfos(QObject *view, const StreamViewContentInfos &infos) override;
    QObject *dataFrameReceiver() override;
    void updateCurrentTime(int gridIndex, qint64 seconds, quint32 microseconds) override;

    // ---- play requests
    void playMediaItems(const QSharedPointer<MediaItemAtomicList> &items, const QPlayStreamsParams &request);
    void playMediaItem(const QSharedPointer<MediaItemAtomic> &item, const QPlayStreamsParams &request);
    void playMapImage(const QSharedPointer<MapImage> &mapImage);
    void playStreamList(const QSharedPointer<NamedStreamDeviceList> &streams, const QPlayStreamsParams &request);
    void playMosaic(const QSharedPointer<MosaicMedia> &mosaic, const QPlayStreamsParams &request);
    void playDevice(const QSharedPointer<NamedDevice> &device);
    void playStream(const QSharedPointer<NamedStreamDevice> &stream);
    void playFile(const QString &path, const QString &password);
    void replayWindow(QMediaItemWindowController *window);
    void replayGrid(const QPlayStreamsParams &request);
    void replayGridAfterResize(const QPlayStreamsParams &request);
    void playStreams(const QPlayStreamsParams &request);
    void resume();

    // One detached window per entry (the first in grid 0 with a common time
    // bar); the stop closes every window and drops its grid.
    void playWindowGroup(const QSharedPointer<WindowGroup> &group);
    void stopWindowGroup();

    // ---- stopping grids
    void stopGrid(int flags, QAbstractMediaViewController *excepted, int grid);
    // Clears the grid's history; for grid 0 the main window then shows the
    // stopped play state.
    void stopStreams(int grid);
    // Every grid of the manager and every detached window: the shutdown's stop.
    void stopAllGrids();
    void stopAcquisitions(int grid);
    void stopForCellRestart(QAbstractMediaViewController *cell);
    // An operator's action on the cell (a settled zoom): whether a replay
    // would ask for another stream than the one it plays.
    bool isCellStreamChanging(QAbstractMediaViewController *cell, const QPlayStreamsParams &request);

    // ---- layout and acquisition start
    void layoutGrid(const QSharedPointer<MediaItemAtomicList> &items, int layoutFlags, int grid,
                    const QPlayStreamsParams &request);
    static void collectMediaPanelItems(const QSharedPointer<MediaItemAtomic> &item, QMediaItemManagerMediaList &lists);
    void fillMediaPanel(const QMediaItemManagerMediaList &lists);
    // The last lists handed to the media panel.
    const QMediaItemManagerMediaList &getMediaPanelLists() const { return mediaPanelLists; }

    // ---- what tests and the start-up replace
    void setPresenter(QMediaItemManagerPresenter *presenter);
    QMediaItemManagerPresenter *getPresenter() const { return presenter; }
    void setAcquisitionPool(AcquisitionThreadPool *pool);
    AcquisitionThreadPool *getAcquisitionPool() const { return pool; }
    void setSyncThreadStopWaitMs(int ms) { syncStopWaitMs = ms; }
    // The synchronisation thread running now (null when none), and the
    // earlier ones left to end after a bounded stop and not yet deleted.
    ServerSyncThread *getSyncThread() const { return syncThread; }
    bool isSyncThreadStarted() const { return syncThreadStarted; }
    int getEndingSyncThreadCount() const;
    // Plays queued while a play ran, not yet run.
    int getQueuedPlayCount() const { return queuedPlays.size(); }
    // What plays learned of the streams' variants (GUI thread).
    const LearnedStreamSizes &getLearnedStreamSizes() const { return wall->learned(); }
    // The clock of the stream switches; null puts the steady one back.
    void setSwitchClock(const QSharedPointer<AdaptiveSwitchClock> &clock);
    // A cell switched to another variant still waits for that variant's first
    // key picture, its last picture held (GUI thread).
    bool isCellSwitching(QAbstractMediaViewController *cell) const;
    // How often the switches' time-outs are looked at.
    static constexpr int SwitchCheckMs = 100;
    // The cells of a camera asked again are restarted this far apart.
    static constexpr int LookAgainSpreadMs = 100;
    // The switch unit of a cell (null when none runs).
    const CellStreamSwitch *cellSwitch(QAbstractMediaViewController *cell) const;

    // =====================================================================
    // play state, current cell and grid services
    // =====================================================================
    // Highest playback speed factor.
    static constexpr int MaxSpeedFactor = 64;
    // View type of a stream cell.
    static constexpr int StreamViewType = 1;

    void init(QWindowMain *mainWindow);
    QWindowMain *getMainWindow() const { return mainWindow; }
    QStreamCtrlView *getStreamCtrlView() const { return streamCtrlView; }

    bool isLiveMode() const;
    void setLiveMode(bool live);
    void setPlaying(bool playing);
    bool isBackward() const;
    void setDirection(bool backward);
    void speedUp(bool backward);
    int getSpeedFactor() const;
    bool isCycleRunning() const;
    void setCycleRunning(bool running);
    bool isFilePlayback() const;
    void setFilePlayback(bool filePlayback);
    QString getFilePassword() const;
    void setFilePassword(const QString &password);
    int getStreamProfileMode() const;
    void setStreamProfileMode(int mode);
    int getImageQuality() const;
    void setImageQuality(int quality);
    void toggleVolume();
    void togglePause();
    void replayStreams();
    // The adaptive streams' preference changed (a Save, an import): only the
    // camera cells whose chosen stream then differs restart, each holding its
    // picture where the switch can; the others keep playing.
    void applyAdaptivePreference();
    // The event search: replays grid 0 with the request when a cell of it
    // shows that stream (by id), else nothing; selects the stream of that id
    // (none for an id no cell shows) as the search's stream.
    void replayStream(const QSharedPointer<NamedStreamDevice> &stream, const QPlayStreamsParams &request);
    void selectSearchStream(int streamId);
    void applyPlayState(QPlayStreamsParams &request);
    bool isSmartStreamEnabled(const QSharedPointer<NamedStreamDevice> &stream) const;
    // The last signed file reference, guarded by fileSignatureMutex.
    TkCore::String getFileSignature() const;
    void clearFileSignature();

    void showErrorInfoMessage(const QString &text);
    bool isErrorMessageShown() const { return errorMessageShown; }
    void lockPlateOverview();
    void startMediaInfosTimer();
    void stopMediaInfosTimer();
    const QTimer &getMediaItemInfosTimer() const { return mediaItemInfosTimer; }
    // Lengths of the error message and of the plate lock (tests shorten them).
    void setMessageIntervals(int errorMessageMs, int plateLockMs);
    const QTimer &getErrorMessageTimer() const { return errorMessageTimer; }
    const QTimer &getPlateLockTimer() const { return plateLockTimer; }

    QMediaGridViewController *getGridController(int grid) const;
    // What a start-up in "Last view" replays of what is on screen now, as the
    // play that showed it recorded it: the running cycle, the window group
    // whose windows are open, else the main grid's play; empty when the main
    // grid plays nothing.
    QMediaItemsIdentifier getShownItemsIdentifier() const;
    QMediaGridViewController *getCurrentGridController() const;
    QHash<int, QMediaGridViewController *> &getGrids() { return grids; }
    int getCurrentGridId() const { return currentGridId; }
    void setCurrentGridId(int grid) { currentGridId = grid; }
    QHash<int, QSharedPointer<QAbstractMediaViewController>> &getMediaViewControllers(int grid);
    QSharedPointer<QAbstractMediaViewController> getCurrentViewController(int grid) const;
    QSharedPointer<NamedStreamDevice> getCurrentNamedStreamDevice(int grid) const;
    QSharedPointer<MediaItemAtomicList> getMediaItems(int grid) const;
    QSharedPointer<MediaItemAtomicList> getDisplayedMediaItems(int grid) const;
    QSharedPointer<MediaItemAtomicList> copyMediaItems(int grid) const;
    bool areAllCellsVisible(int grid) const;
    void setGridPatternId(int grid, int patternId);
    QMediaGridViewController *findGridOfViewController(QAbstractMediaViewController *cell, int *position) const;
    int getMediaItemCountOfView(QAbstractMediaViewController *cell) const;

    void refreshGrid(int grid);
    void updateTimeBarExclusions(int grid);
    void forceVideoTransformation(int mode);
    void releaseCell(QMediaGridViewController *grid, int position, QSharedPointer<QAbstractMediaViewController> &cell);
    void selectSearchEventAtDate(const QDateTime &date, int n, bool select, bool *found);
    static void appendToIdentifier(QMediaItemsIdentifier &identifier, const QSharedPointer<MediaItemAtomic> &item);

    QHash<int, QSharedPointer<QMediaItemWindowController>> &getWindowControllers() { return windows; }
    int takeNextWindowIndex();
    void setWindowsFullScreen(bool fullScreen);
    void restoreWindowsGeometry();
    QSharedPointer<QMediaItemWindowController> getWindowControllerForView(QAbstractMediaViewController *cell) const;
    int chooseDestinationGrid(int current, QWidget *parent);

    const QSharedPointer<IDeviceEventHandler> &getServerSyncHandler() const { return syncHandler; }
    void scheduleSynchronization();
    void setSynchronizationUpdateEnabled(bool enabled);
    void updateContentInfos(QObject *source, const TkCore::Timeval &time1, const TkCore::Timeval &time2,
                            const TkCore::Timeval &time3, const TkCore::String &text1, const TkCore::String &text2,
                            const TkCore::String &fileReference, const TkCore::String &signature, int value);

    // =====================================================================
    // cycles
    // =====================================================================
    void startCycle(const QSharedPointer<CycleStreamDevice> &cycle);
    const QSharedPointer<CycleStreamDevice> &getCycle() const { return cycle; }
    // Position (1-based) of the entry shown, in the rank-sorted entries.
    int getCycleRank() const { return cycleRank; }
    const QTimer &getCycleTimer() const { return cycleTimer; }
    // Milliseconds per second of a cycle's delay (tests shorten it).
    void setCycleDelayUnitMs(int ms) { cycleDelayUnitMs = ms; }
    int getCycleDelayUnitMs() const { return cycleDelayUnitMs; }
    // The entry at a 1-based position; the first entry when out of range.
    static const CycleStreamDeviceItem *cycleItemAt(const QSharedPointer<CycleStreamDevice> &cycle, int position);
    // Plays one entry into a grid; false with the error text on failure.
    bool playCycleItem(const CycleStreamDeviceItem *item, int grid, const QPlayStreamsParams &request, QString *error);

private:
    // Play state: the time of the image the control bar shows (none without it).
    QPlayStreamsTime currentImageTime() const;

    QTimer errorMessageTimer;
    QTimer plateLockTimer;
    // What the cell-table lookup of an unknown grid gives.
    QHash<int, QSharedPointer<QAbstractMediaViewController>> noCells;

    // Cycles: the main window shows its grid (no window counts as shown).
    bool isVideoViewShown() const;
    int cycleIntervalMs() const;
    void armCycleTimer();
    void showCycleError(const QString &text);
    void haltCycle(const QString &text);

public Q_SLOTS:
    void scheduleSynchronizationForDisplay(bool displayOnly);
    void stopCycle();
    void playNextCycleItem();
    void playNextCycleItem(QMediaItemWindowController *window);
    void playPreviousCycleItem();
    void updateFromSelectedView();
    void toggleExcludeCurrentFromTimeBar(int grid);
    void toggleExcludeCurrentFromTimeBar();
    void disableZoomForm();
    void clearErrorInfoMessage();
    void unlockPlateOverview();

protected:
    void customEvent(QEvent *event) override;

private Q_SLOTS:
    void onSelectMediaItemView();
    void onDeselectMediaItemView();
    void onTimerMediaItemInfosTimeout();

private:
    void startPlay(const QSharedPointer<MediaItemAtomicList> &items, const QPlayStreamsParams &request,
                   int layoutFlags);
    void runPlay(const QSharedPointer<MediaItemAtomicList> &items, const QPlayStreamsParams &request, int layoutFlags);
    void applyFileMode(const QPlayStreamsParams &copy);
    void chooseStartTime(const QSharedPointer<MediaItemAtomicList> &items, int grid, bool opensWindow,
                         QPlayStreamsParams &copy);
    void showPlayState(const QPlayStreamsParams &copy, int grid);
    void runQueuedPlays();
    // Replays the grid on its current streams with the stored file mode and password.
    void replayGridWith(const QPlayStreamsParams &request, int layoutFlags);
    using CellList = QList<QAbstractMediaViewController *>;
    void stopGridCellsOf(int flags, const CellList &excepted, int grid);
    void stopGridNow(int flags, const CellList &excepted, int grid);
    QList<QSharedPointer<AcquisitionThread>> acquisitionsToKeep(int flags, const CellList &excepted, int grid) const;
    void stopGridCells(QMediaGridViewController *controller, int flags, const CellList &excepted,
                       const QList<QSharedPointer<AcquisitionThread>> &keep,
                       const QSharedPointer<MediaItemAtomicList> &displayed,
                       const QSharedPointer<MediaItemAtomicList> &timeBarItems);
    // Ends only these cells' acquisitions; the grid keeps its cells.
    // toConfigured: the cells go back to their configured streams as the
    // preference is turned off, and hold their pictures meanwhile all the same.
    void stopCells(const CellList &cells, int grid, bool toConfigured = false);
    // Whether playing the cell again now would ask for another stream: a
    // camera whose variant the policy changes (preference on) or a recording
    // server's stream sized by the cell when serverStreams. No pool lock may
    // be held.
    bool cellStreamChanges(QAbstractMediaViewController *cell, const QPlayStreamsParams &request, bool automatic,
                           bool serverStreams);
    // The cell's acquisition ended or shows an error: an operator's double
    // click restarts it.
    bool hasFailedAcquisition(QAbstractMediaViewController *cell) const;
    // The visible cells of the grid with an acquisition whose stream changes.
    CellList cellsWhoseStreamChanges(int grid, const QPlayStreamsParams &request, bool automatic, bool serverStreams);
    // A recording server's stream sized by the cell, or a camera with the
    // preference on (and, when askVariants, more than one variant).
    bool mayFollowCellSize(const QSharedPointer<NamedStreamDevice> &stream, bool askVariants) const;
    bool adaptivePreference() const;
    // A selection change of this cell's view with the sound on.
    void restartCellsForSound(QAbstractMediaView *view);
    // A recording server's stream whose request follows the cell size.
    bool sizesServerStream(const QSharedPointer<NamedStreamDevice> &stream) const;
    void configureStreams(const QSharedPointer<MediaItemAtomicList> &items, const QPlayStreamsParams &copy, int grid,
                          int *layoutFlags);
    // Step 12's choice of the variant the cell plays, stored for the layout; logged (unless not) when it
    // changes what the cell plays.
    CellStreamChoice chooseCellStream(const QSharedPointer<MediaItemAtomic> &item, QMediaGridViewController *controller,
                                      int grid, int cellIndex, int cellCount, const QSize &cellSize,
                                      const QPlayStreamsParams &copy, int layoutFlags, bool logged = true);
    // The cell was bound to what it plays now: the wall's unit of the cell starts waiting.
    void bindCellSwitch(QAbstractMediaViewController *cell, const CellStreamChoice &choice,
                        const QSharedPointer<AcquisitionThread> &thread, uint64_t play, quint64 watch);
    // The cells' reports of their holds, to the wall.
    void onCellSwitchShown(quint64 hold);
    void onCellSwitchFailed(quint64 hold, int code);
    void onCellPicturesUndecoded();
    void watchCellSwitch(QStreamViewController *view);
    static bool isRecordingServerStream(const QSharedPointer<NamedStreamDevice> &stream);
    QSize cellSizeOf(QMediaGridViewController *grid, int index, int count) const;
    bool followsCellSize(const QSharedPointer<QAbstractMediaViewController> &cell) const;
    // The steps of layoutGrid.
    struct LaidOutCells {
        QSharedPointer<MediaItemAtomicList> displayed;
        QSharedPointer<MediaItemAtomicList> timeBarItems;
        bool recorded = false;
    };
    void stopBeforeLayout(int layoutFlags, int grid);
    LaidOutCells layOutCells(QMediaGridViewController *controller, const QSharedPointer<MediaItemAtomicList> &cellItems,
                             int layoutFlags, int grid, const QPlayStreamsParams &request, int infosMask,
                             bool miniMode);
    // True when the reused cell keeps its running acquisition.
    bool reuseCell(const QSharedPointer<QAbstractMediaViewController> &cell,
                   const QSharedPointer<MediaItemAtomic> &item, int layoutFlags);
    // Null when the item has no view or cell.
    QSharedPointer<QAbstractMediaViewController> createCell(QMediaGridViewController *controller, int index,
                                                            const QSharedPointer<MediaItemAtomic> &item,
                                                            const QPlayStreamsParams &request);
    void showCellInfos(const QSharedPointer<QAbstractMediaViewController> &cell,
                       const QSharedPointer<MediaItemAtomic> &item, int grid, int infosMask, bool miniMode);
    QMediaGridViewDescription describeGrid(QMediaGridViewController *controller,
                                           const QSharedPointer<MediaItemAtomicList> &items,
                                           const QSharedPointer<MediaItemAtomicList> &displayed,
                                           const QMediaGridViewDescription &tiny, bool miniMode);
    void finishMainGridPlay(bool recorded, const QSharedPointer<MediaItemAtomicList> &timeBarItems, int layoutFlags,
                            int cellItemCount);
    void bindDisplayedCell(const QSharedPointer<QAbstractMediaViewController> &cell,
                           const QSharedPointer<MediaItemAtomic> &item, bool keepsAcquisition, int layoutFlags,
                           int grid, int cellIndex);
    void endUnstoppedAcquisition(const QSharedPointer<QAbstractMediaViewController> &cell);
    void removeSurplusCells(QMediaGridViewController *grid, int from);
    void stopSyncThread();
    // The control bar's return to live playing, and its file-play look.
    void goLive();
    void setControlBarFilePlay(bool filePlay);
    void startSyncThread(const QSharedPointer<MediaItemAtomicList> &timeBarItems);
    void applyFitWindowRule(int cellItemCount);
    ISearchModeServices *searchMode() const;

    // Fields in the order of their meaning; the play-state flags that
    // acquisition threads read are atomics.
    bool errorMessageShown = false;
    mutable QMutex plateOverviewMutex;
    bool plateOverviewLocked = false;
    QWindowMain *mainWindow = nullptr;
    QHash<int, QMediaGridViewController *> grids;
    QMediaGridViewController *mainGrid = nullptr;
    QMediaGridViewController *searchPlayerGrid = nullptr;
    QStreamCtrlView *streamCtrlView = nullptr;
    int currentGridId = 0;
    int nextWindowIndex = FirstWindowGrid;
    QHash<int, QSharedPointer<QMediaItemWindowController>> windows;
    QSharedPointer<CycleStreamDevice> cycle;
    QSharedPointer<WindowGroup> windowGroup;
    QSharedPointer<IDeviceEventHandler> syncHandler;
    bool syncThreadStarted = false;
    // Held by pointer: a thread that did not end within the stop's bound is
    // handed to endingSyncThreads and deletes itself once it has finished.
    ServerSyncThread *syncThread = nullptr;
    QList<QPointer<ServerSyncThread>> endingSyncThreads;
    std::atomic<bool> live{true};
    std::atomic<bool> playing{true};
    bool backward = false;
    bool cycleRunning = false;
    bool fileMode = false;
    QString filePassword;
    int speedFactor = 0;
    int profileMode = 0;
    int quality = 0;
    int16_t cycleRank = 1;
    std::atomic<bool> soundEnabled{false};
    QTimer mediaItemInfosTimer;
    QTimer cycleTimer;
    mutable QMutex fileSignatureMutex;
    TkCore::String fileSignature;

    int errorMessageMs = 3000;
    int plateLockMs = 1000;
    int cycleDelayUnitMs = 1000;
    int syncStopWaitMs = SyncThreadStopWaitMs;
    QMediaItemManagerPresenter defaultPresenter;
    QMediaItemManagerPresenter *presenter = &defaultPresenter;
    AcquisitionThreadPool *pool = nullptr;
    QMediaItemManagerMediaList mediaPanelLists;
    bool registeredServices = false;

    // A play runs its two event passes with the manager marked busy; plays and
    // stops of a grid that arrive then wait in this queue and run after it, in
    // order.
    bool playRunning = false;
    int runningPlayGrid = -1;
    QList<std::function<void()>> queuedPlays;
    QObject dataFrames;

    // Adaptive streams, GUI thread only. Per grid and cell index: what step
    // 12 chose for the play being laid out, and what each cell's acquisition
    // plays (with when it last switched, on switchClock).
    struct PlayedCellStream {
        uint32_t streamId = 0;
        TkDevice::StreamVariant variant;
        LearnedStreamKey key;
        // A variant other than the configured stream.
        bool adapted = false;
        qint64 switchedAtMs = -1;
    };
    uint64_t lastPlay = 0;
    // The wall's clock turns and its look-again, one cell a turn.
    QTimer switchTimeouts;
    QTimer lookAgainTimer;
    // What the wall asks of the cells, answered by this manager.
    class WallHost;
    std::unique_ptr<WallHost> wallHost;
    std::unique_ptr<AdaptiveWall> wall;
    QHash<int, QHash<int, CellStreamChoice>> chosenCellStreams;
    // The cells played anew as their stream was lost: their next acquisition first waits this long.
    QHash<QObject *, int> cellStartDelays;
    QHash<int, QHash<int, PlayedCellStream>> playedCellStreams;
    QSharedPointer<LearnedStreamSizeReceiver> learnedSizeReceiver;

    // =====================================================================
    // server synchronisation events and data frame events
    // =====================================================================
public:
    // Delay of the event search asked by a time bar move or a data frame.
    static constexpr int EventSearchDelayMs = 500;

    // The synchronisation handler posts its events (1120, 1122) to the
    // manager, which hands them to this receiver (the stream control bar's
    // controller) in the GUI thread: the one set here, else the holders'
    // controller; without one they are dropped.
    void setStreamCtrlEventReceiver(QObject *receiver) { streamCtrlEventReceiver = receiver; }
    QObject *getStreamCtrlEventReceiver() const { return streamCtrlEventReceiver; }
    // Seconds per pixel of the last time window handed to the thread.
    int getSyncSecondsPerPixel() const { return syncSecondsPerPixel; }
    // Seconds per pixel of a shown period on a time bar of that width.
    static int secondsPerPixel(const QDateTime &begin, const QDateTime &end, int width);
    // The handler the synchronisation thread reports to; its events reach
    // this manager while it exists.
    static QSharedPointer<IDeviceEventHandler> createServerSyncHandler(QMediaItemManager *manager);

private:
    // 1123: a data frame of a played stream, handled for the event search.
    void handleDataFrameEvent(QEvent *event);
    // 1120 and 1122: handed to the stream control bar's controller.
    void forwardSyncEvent(QEvent *event);
    // Cuts the handler off the manager when the manager goes.
    class SyncEventTarget;
    struct SyncEventTargetGuard {
        ~SyncEventTargetGuard();
        QSharedPointer<SyncEventTarget> target;
    } syncEventTarget;
    QPointer<QObject> streamCtrlEventReceiver;
    int syncSecondsPerPixel = 0;
    // =====================================================================
    // current cell update and device operations by stream
    // =====================================================================
public:
    // Selects the main grid's cell showing that stream (none when no cell
    // shows it) and hands the stream to the event search.
    void selectStream(int streamId);
    // Output ports: posted to the fast task thread; without one, called
    // directly with an error box on failure.
    void activateOutputPort(int streamId, int duration);
    void deactivateOutputPort(int streamId, int duration);
    // False when the stream is not found, its door lacks the operation's own
    // mode (access 1, lock 4, unlock 5) or the device refuses.
    bool accessDoor(int streamId);
    bool lockDoor(int streamId);
    bool unlockDoor(int streamId);
    // The door's control mode and physical states; false when the stream is
    // not found or the device does not answer.
    bool queryDoorState(int streamId, int *mode, int *door, int *lock);
    // Asks the door for its state and hands it to the media panel; true when
    // the stream is not found, false when the device does not answer.
    bool updateDoorState(int streamId);
    // Looked up in the program's device list under its lock.
    static QSharedPointer<NamedStreamDevice> findStream(int streamId);

private:
    // mode is the door mode that the operation needs and names it.
    bool doorOperation(int streamId, int mode);
    void portOperation(int streamId, int duration, bool activate);
    // The PTZ panel's controls for the current stream of the main grid.
    void updatePTZControls(const QSharedPointer<NamedStreamDevice> &stream);
    // The cells that play the device's default profile in place of one its
    // list did not hold yet play anew once the list is read, each holding its
    // picture meanwhile.
    void replayCellsOfAwaitedProfiles(uint32_t deviceId);

    // =====================================================================
    // maximised cell
    // =====================================================================
public:
    void toggleMaximizedCell(QAbstractMediaViewController *cell, bool toggle, const QPlayStreamsParams &request);
    void maximizeCell(QAbstractMediaViewController *cell, const QPlayStreamsParams &request);
    void maximizeStreamCell(const QSharedPointer<NamedStreamDevice> &stream, const QPlayStreamsParams &request);
    void maximizePreviousCell(int grid);
    void maximizeNextCell(int grid);

private:
    // Steps 4 to 9 of showing a cell alone, after its grid was found.
    void showCellAlone(QAbstractMediaViewController *cell, QMediaGridViewController *grid,
                       const QPlayStreamsParams &request);
    void restoreAllCells(QAbstractMediaViewController *cell, QMediaGridViewController *grid,
                         const QPlayStreamsParams &request);
    // A replay keeps the direction, the image time when recorded and the pause.
    void keepReplayTiming(QPlayStreamsParams &copy) const;
    QPlayStreamsParams maximizeReplayRequest(QAbstractMediaViewController *cell, int grid,
                                             const QPlayStreamsParams &request) const;
    void stepMaximizedCell(int grid, bool next);

    // =====================================================================
    // detached windows, window groups and reload
    // =====================================================================
public:
    // Replays grid 0 with the current play state; nothing in file mode.
    void reloadStreams();
    // A window's close handler: the window and its grid leave the manager and
    // are deleted from the event loop, after the close event.
    void releaseClosedWindow(int grid);
    void setWindowGroupPresenter(QWindowGroupPresenter *presenter);
    const QSharedPointer<WindowGroup> &getWindowGroup() const { return windowGroup; }
    // Placement check and save delay given to each new window (tests shorten them).
    void setWindowIntervals(int placementMs, int saveMs);

private:
    // A new window for the entry with its grid, both registered under its number.
    int openWindow(const QSharedPointer<WindowGroupItem> &item);
    // With a common time bar: each window replayed with the request's play state.
    void replayWindows(const QPlayStreamsParams &request);
    // Plays one entry of a group into a new window; false with the error text.
    bool playWindowEntry(const QSharedPointer<WindowGroupItem> &entry, QString *error);
    void playMainGridEntry(const QSharedPointer<WindowGroupItem> &entry);
    void deleteWindows();

    QWindowGroupPresenter *windowGroupPresenter = nullptr;
    int windowPlacementMs = 1000;
    int windowSaveMs = 1000;
};
