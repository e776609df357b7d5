#pragma once
// The controller of one stream cell: the end of the road of live and recorded
// video. It is bound to a media item and to the acquisition thread that feeds
// the cell, receives that thread's frames as one of its listeners (in the
// acquisition thread), keeps or drops them under its two locks, decodes,
// analyses and renders them into its QStreamView, and hands the cell's
// stream handler its hooks.
//
// Threads: onFrame, decodeAndRender, process and render run in the
// acquisition thread; everything else in the GUI thread. Lock order:
// processingMutex, then stateMutex (shared with the stream handler); the
// output module context's lock is taken alone. Nothing on the frame path
// waits for the GUI thread, and no redraw of the GUI thread waits for a
// frame (only the teardown and rebinding of a cell do).
//
// Always made through create(): every shared pointer to a cell (and the
// listener and hooks pointers derived from it, which share its count) deletes
// it in its own thread, whichever thread lets go last.

#include "acquisition/StreamViewStreamHandler.h"
#include "acquisition/frames/FrameHandler.h"
#include "acquisition/frames/FrameListener.h"
#include "acquisition/render/VideoFrame.h"
#include "acquisition/render/VideoOutputContext.h"
#include "acquisition/render/VideoOutputParams.h"
#include "app/events/IFisheyeViewController.h"
#include "gui/stream/QAbstractMediaViewController.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/VideoOutputViewRect.h"
#include "media/types/PixmapFormat.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/GeometryF.h"
#include "toolkit/core/VideoTransformation.h"

#include <QEnableSharedFromThis>
#include <QList>
#include <QMainWindow>
#include <QMutex>
#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>

class AcquisitionThread;
class IMediaPlaybackServices;
class ISearchModeServices;
class IVideoOutputModuleContext;
class MediaItemAtomic;
class NamedStreamDevice;
class QEvent;
class QStreamCtrlViewPresenter;

namespace TkCore
{
class PerfMeasure;
}

namespace StreamCell
{
// Single-shot timers of the cell.
constexpr int SmartStreamRestartMs = 1000;
constexpr int ZoomOverlayMs = 2000;
// Overview modes: overwrite the stream's overview picture, or write it only when none exists.
constexpr int OverviewOverwrite = 1;
constexpr int OverviewIfEmpty = 2;
// The zoom answered in the fisheye virtual PTZ mode.
constexpr int FisheyePtzZoomLevel = 800;
// Transformation mode of the fisheye virtual PTZ view.
constexpr int FisheyePtzMode = 12;
// Image mode of a fisheye stream.
constexpr int FisheyeImageMode = 1;
// Grid of the search-panel player.
constexpr int SearchPlayerGrid = 1;
// Error code shown for an acquisition's error frame: a module failure.
constexpr int AcquisitionErrorCode = 1;
// Failure reported by a switch hold whose first key picture did not decode.
constexpr int SwitchUndecodedCode = -1;
// Failure reported by a switch hold whose acquisition's peer never answered.
constexpr int SwitchNoAnswerCode = -2;
// A playing cell whose pictures stopped decoding says so once its stream went on without a decoded picture for
// as long as a switch waits for a key picture of the key interval it was given, and this long at most.
constexpr int64_t UndecodedNoticeMaxMs = 8000;
// keyIntervalMs 0 or less: unknown.
int64_t undecodedNoticeMs(int64_t keyIntervalMs);
// Analysis requests: block count, first integer, byte setting, second integer.
constexpr int AnalysisBlocks = 1024;
constexpr int AnalysisFirst = 0;
constexpr int AnalysisByteSetting = 10;
constexpr int LinesSecond = 5;
constexpr int MotionSecond = 10;
// Plate thumbnails fit in this box.
constexpr int PlateThumbnailWidth = 260;
constexpr int PlateThumbnailHeight = 75;
// Filter features of the plate thumbnail cut: crop and scale.
constexpr int32_t PlateCutFeatures = 4 | 2;
// Performance steps.
inline constexpr const char *StepDecode = "decode";
inline constexpr const char *StepAnalysis = "motion detection";
inline constexpr const char *StepRender = "render";
// Report folder of one plate reading: reports folder, frame sequence, frame object.
inline constexpr const char *PlateReportFolderFormat = "%s/plate_%d_%p";
} // namespace StreamCell

class QStreamViewController : public QAbstractMediaViewController,
                              public FrameListener,
                              public QStreamViewEventHandler,
                              public StreamViewControllerHooks,
                              public IFisheyeViewController,
                              public QEnableSharedFromThis<QStreamViewController>
{
    Q_OBJECT

public:
    QStreamViewController(QStreamView *view, QMainWindow *windowMain);
    ~QStreamViewController() override;

    // The way to make a cell: a shared pointer that tracks the object as a Qt
    // object and deletes it in its own thread (deleteLater from any other);
    // the stream handler gets the cell as its hooks.
    static QSharedPointer<QStreamViewController> create(QStreamView *view, QMainWindow *windowMain);

    // Binding (GUI thread). acquisition may be null.
    void bindAcquisition(const QSharedPointer<MediaItemAtomic> &item,
                         const QSharedPointer<AcquisitionThread> &acquisition, const QString &password);
    void setOverviewMode(int mode);
    int getOverviewMode() const { return m_overviewMode.load(); }
    void setExcludedFromTimeBar(bool excluded);
    QSharedPointer<StreamViewStreamHandler> getStreamHandler() const;
    // Under stateMutex: the last decoded frame, else the pending one, else the last rendered one's.
    QSharedPointer<FrameObject> getCurrentFrame();
    QStreamView *getStreamView() const;
    bool isViewActive() const;
    VideoOutputParams getRenderParams();
    int getVideoTransformationMode() const { return m_videoTransformationMode; }
    int getZoomLevel();
    void setQtRendering(bool qtRendering);
    bool isQtRendering() const { return m_qtRendering.load(); }
    // The rectangle of the picture in the view at the last render.
    TkCore::Rect getVideoRect();
    void setPlateSearchAreas(const QList<TkCore::RectF> &areas);

    // StreamViewControllerHooks (any thread).
    QSharedPointer<NamedStreamDevice> getNamedStreamDevice() override;
    void updateContentInfos(const StreamViewContentInfos &infos) override;

    // The handler's way of reporting an acquisition error (acquisition thread).
    void onStreamError(int code) override;

    // QAbstractMediaViewController and FrameListener.
    void resetBeforePlay() override;
    void releaseMediaItem() override;
    void releaseItem() override { releaseMediaItem(); }
    void resetDecoder() override;
    // Drops the shown picture and the view's figures, so that the cell shows
    // none of its last stream until the next one's first picture (GUI thread).
    void clearPicture();
    // A switch of the cell to another stream (GUI thread): stops the acquisition, resets the decoder and
    // keeps the last picture on screen (redrawn on resize and expose). The next binding is held: its frames
    // are dropped up to the first key or intra frame, then go to the decoder until that frame's picture comes
    // out (frame threads give it calls later); it replaces the held one in one paint and ends the hold
    // (switchShown). An error meanwhile keeps the held picture and the hold (switchFailed).
    // Call it before the new acquisition is bound; frames and errors before that binding are the stopped
    // stream's and are dropped. Returns the hold's number, which its reports carry.
    quint64 holdForSwitch();
    bool isHoldingForSwitch() const;
    // The same reports for a new play that holds nothing (GUI thread, before its binding): its first
    // picture shown (switchShown) or its first pictures undecoded (switchFailed). The number they carry.
    quint64 watchFirstPicture();
    // A hold or a watch waits for its first picture shown.
    bool awaitsFirstPicture() const;
    // The cell plays a smaller variant of its stream, whose configured stream has this size (GUI thread;
    // 0x0 when not known; invalid when the cell plays the configured stream). Snapshots say so. Until
    // the variant is given up, its pictures of another aspect than that size's are not shown.
    // The key interval the stream showed in earlier plays (0: unknown): how long the cell waits for a first
    // key picture before it says that its pictures do not decode.
    void setKnownKeyInterval(int64_t ms) { m_knownKeyIntervalMs.store(ms > 0 ? ms : 0); }
    void setConfiguredStreamSize(const QSize &size);
    QSize configuredStreamSize() const { return m_configuredStreamSize; }
    // Whoever switched gave the switch up on an error (GUI thread): the hold ends, the picture goes and
    // the cell shows its error as it would have without the hold.
    void endHoldWithError(int code);
    void detachStreamHandler() override;
    bool isExcludedFromTimeBar() const override { return m_excludedFromTimeBar.load(); }
    void toggleExcludedFromTimeBar() override;
    bool hasAcquisition() const override;
    // The play bound last was given the device's default profile in place of
    // the stream's own, its device's list not read yet.
    bool playsAwaitedProfile() const { return m_playsAwaitedProfile.load(); }
    // The cell shows a picture of its stream (live, or the last one kept).
    bool holdsPicture() const;
    // The cell shows the error state of its acquisition.
    bool isErrorShown() const { return m_errorRaised.load(); }
    QSharedPointer<AcquisitionThread> getAcquisition() const override;
    void stopAcquisition() override;
    // Redraws the picture shown, whatever waitRendering says, and never waits: when a frame is in
    // progress, its thread redraws before it lets processingMutex go.
    void updateVideoOutput(bool waitRendering) override;

    // Frame intake (acquisition thread).
    void onFrame(StreamInfos *infos, QSharedPointer<FrameObject> &frame, TkCore::PerfMeasure *perf) override;
    bool decodesPictures() const override { return true; }
    // Past the short wait without a key frame, the cell says that it waits for the camera's key picture.
    void awaitingKeyFrame(int64_t waitedMs) override;
    // Lock or drop: wait for processingMutex, or try it and drop the frame when it is held.
    void decodeAndRender(const QSharedPointer<FrameObject> &frame, bool wait, TkCore::PerfMeasure *perf);
    // Shows the latest picture again (any thread).
    void redraw(bool wait);

    // Decode, analyse and render one frame; processingMutex held.
    void process(const QSharedPointer<FrameObject> &frame, TkCore::PerfMeasure *perf);
    // Renders a video frame with a copy of the render request; processingMutex held.
    void render(const QSharedPointer<VideoFrame> &frame, TkCore::PerfMeasure *perf);

    // The view's handler operations; the cell input fills them.
    void streamViewEntered(QEvent *event) override;
    void streamViewLeft(QEvent *event) override;
    void streamViewResized(QResizeEvent *event) override;
    void streamViewDoubleClicked(QMouseEvent *event) override;
    void streamViewWheelMoved(QWheelEvent *event) override;
    void streamViewMouseMoved(QMouseEvent *event) override;
    void streamViewMousePressed(QMouseEvent *event) override;
    void streamViewMouseReleased(QMouseEvent *event) override;
    bool streamBlocksMousePressed(QMouseEvent *event) override;
    bool streamBlocksMouseReleased(QMouseEvent *event) override;
    bool streamBlocksMouseMoved(QMouseEvent *event) override;

    // What tests read.
    const FrameHandler &frameHandler() const { return m_frameHandler; }
    bool isForceSoftware() const { return m_forceSoftware; }
    int getHwAccelKind() const { return m_hwAccelKind; }
    QSharedPointer<IVideoOutputModuleContext> getOutputContext();
    QSharedPointer<FrameObject> getPendingFrame();
    QSharedPointer<FrameObject> getLastDecodedFrame();
    QSharedPointer<VideoFrame> getLastVideoFrame();
    bool isOverviewPosted() const { return m_overviewPosted; }
    bool isOutputSelectionPending() const { return m_outputSelectionPending; }
    // Whether a picture's time now goes to the control bar.
    bool reportsCurrentTime();
    // 1204 events applied to a live view.
    int linesEventsApplied() const { return m_linesEventsApplied; }

    // Acceleration kind every new cell starts with (the program-wide rendering back-end).
    static void setDefaultHwAccelKind(int kind);
    static int defaultHwAccelKind();

    // ---- Cell input, overlays, smart stream and fisheye virtual PTZ
    QWeakPointer<IFisheyeViewController> fisheyeControllerHandle() override { return sharedFromThis(); }
    // The drag record of the render request (start, end), which the PTZ panel's zoom buttons move.
    QPair<QPoint, QPoint> getLastDrag();
    int getFisheyeZoom();
    int getDigitalZoomPercent();
    QPoint getViewOrigin();
    bool isZoomOverlayVisible();
    QRect getPTZAreaRect();
    bool isTransformationForced();
    QTimer &zoomOverlayTimer() { return m_zoomOverlayTimer; }
    QTimer &smartStreamTimer() { return m_smartStreamTimer; }
    // View point to camera coordinates; false without a picture rectangle.
    bool toPTZCoordinates(const QPoint &point, float *x, float *y);
    // Message boxes of the cell input (tests answer them); null restores the real boxes.
    static void setPresenter(QStreamCtrlViewPresenter *presenter);

Q_SIGNALS:
    void errorStateChanged(bool error, int code) override;
    // Posted to the GUI thread. The held cell shows its new stream's first picture, of that size and encoding.
    void switchShown(quint64 hold, QSize size, QString encoding);
    // Posted to the GUI thread. The held stream failed (an error frame or code, or an undecodable key
    // picture): the held picture stays, and so does the hold.
    void switchFailed(quint64 hold, int code);
    // Posted to the GUI thread. The pictures of the stream the cell plays stopped decoding (its notice went up);
    // its last picture stays up while the acquisition retries.
    void picturesUndecoded();

public Q_SLOTS:
    // Transformations, fisheye virtual PTZ, digital zoom and drags: the cell
    // input and overlays fill them.
    void forceVideoTransformation(int mode);
    // render false stores the command (GUI thread); render true shows the last picture again with the
    // stored command (the fast task thread), giving up while a frame is being processed.
    void updateFisheyePTZ(bool render = false, float pan = 0, float tilt = 0, float zoom = 0,
                          bool absolute = false) override;
    void updateZoom(bool zoomIn, QPoint position);
    void updateDrag(bool firstMove, QPoint start, QPoint end);
    void frameInfosReceived(qint64 seconds, quint32 microseconds);
    void blocksSelectionChanged();
    void updateLicensePlateAreaSearch();
    void refreshSmartStream();
    void zoomOverlayTimeout();

protected:
    void customEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The two locks, with the lock order checked in debug builds.
    class StateLocker
    {
    public:
        explicit StateLocker(const QStreamViewController *cell);
        ~StateLocker();
        StateLocker(const StateLocker &) = delete;
        StateLocker &operator=(const StateLocker &) = delete;

    private:
        const QStreamViewController *m_cell;
        const QStreamViewController *m_outer = nullptr;
    };
    class ProcessingLocker
    {
    public:
        explicit ProcessingLocker(QStreamViewController *cell);
        ~ProcessingLocker();
        ProcessingLocker(const ProcessingLocker &) = delete;
        ProcessingLocker &operator=(const ProcessingLocker &) = delete;

    private:
        QStreamViewController *m_cell;
    };
    bool lockProcessing(bool wait);
    // Cell input helpers.
    bool handlePTZPress(QMouseEvent *event);
    bool handlePTZRelease(QMouseEvent *event);
    bool handleZoomDrag(QMouseEvent *event);
    bool isFisheyePtzView() const { return m_videoTransformationMode == StreamCell::FisheyePtzMode; }
    bool isDigitallyZoomed();
    bool isInMainGrid() const;
    bool isActiveCell() const;
    void applyViewZoomState(bool zoomed);
    void activateTransformationOnBar();
    void showInputCritical(const QString &text);
    // Carries out a redraw left pending, then unlocks processingMutex.
    void unlockProcessing();
    // Under stateMutex: the kept frame, and a copy of the last rendered one with the current flags.
    void takeRefresh(QSharedPointer<FrameObject> &pending, QSharedPointer<VideoFrame> &refreshed);
    // Shows the latest picture again with the current flags; processingMutex held.
    void refreshLocked();

    void redrawFrame(const QSharedPointer<FrameObject> &pending, const QSharedPointer<VideoFrame> &last, bool wait);
    void blankOutput();
    void refreshOutputGeometry();
    void updateViewMirror();
    void mirrorLines();
    // The view, read under stateMutex; null once the GUI let it go.
    QStreamView *viewLocked();
    bool decodeFrame(const QSharedPointer<FrameObject> &object, int kind, QSharedPointer<FrameDecoded> &picture,
                     bool &failed);
    bool analyse(const QSharedPointer<FrameObject> &object, const QSharedPointer<FrameDecoded> &picture);
    // The steps of analyse: false when the step's analysis failed (logged).
    bool analyseLines(const QSharedPointer<Frame> &frame, const QSharedPointer<FrameDecoded> &working);
    bool analyseMotionBlocks(const QSharedPointer<Frame> &frame, const QSharedPointer<FrameDecoded> &working);
    // ok, unless there were search areas to read plates in: then whether that succeeded.
    bool analysePlates(const QSharedPointer<FrameObject> &object, const QSharedPointer<FrameDecoded> &picture,
                       uint32_t flags, bool ok);
    void postPlateThumbnail(const QSharedPointer<Frame> &frame, const QSharedPointer<FrameDecoded> &picture);
    static QString plateReportFolder(int sequence, const void *frameObject);
    void chooseOutput(const QSharedPointer<FrameDecoded> &picture);
    void postOverview(const QSharedPointer<FrameObject> &object);
    // Takes the canvas's native window when a video output module may be tried.
    void updateWindowHandle();
    bool outputModuleMayBeTried() const;
    // The switch hold: its number above its state (one word, so that any thread reads both at once).
    enum SwitchHold : quint64 { SwitchHoldNone = 0, SwitchHoldBinding = 1, SwitchHoldKey = 2, SwitchHoldWatch = 3 };
    static constexpr int SwitchHoldBits = 2;
    static constexpr quint64 SwitchHoldMask = (quint64(1) << SwitchHoldBits) - 1;
    void endSwitchHold();
    void postSwitchFailed(quint64 hold, int code);
    // Runs report on the GUI thread, from any thread. It is posted under
    // reportMutex(), which the report takes first (before it reads anything it
    // carries): what it carries is ordered before its reading for every
    // checker of threads (Qt's own queue lock is out of their sight).
    static QMutex &reportMutex();
    template <typename Report> void postReport(Report report)
    {
        QMutexLocker locker(&reportMutex());
        QMetaObject::invokeMethod(
            this,
            [report = std::move(report)] {
                {
                    QMutexLocker ordered(&reportMutex());
                }
                report();
            },
            Qt::QueuedConnection);
    }

    // Guarded by stateMutex: the view link the acquisition thread uses.
    QPointer<QStreamView> m_view;
    quintptr m_windowHandle = 0;
    bool m_overviewPosted = false;
    bool m_outputSelectionPending = true;
    bool m_fisheyeImage = false;
    QSharedPointer<FrameObject> m_pendingFrame;
    QSharedPointer<FrameObject> m_lastDecodedFrame;
    QSharedPointer<VideoFrame> m_lastVideoFrame;
    // A picture was shown and the frames since came while the view was hidden: it is still the cell's picture.
    bool m_pictureHidden = false;
    TkCore::Rect m_videoRect;
    bool m_ptzAreaActive = false;
    QPoint m_ptzAreaStart;
    QPoint m_ptzAreaEnd;
    int m_fisheyeZoom = 100;
    TkImage::PixmapFormat m_outputPixmapFormat = TkImage::PixmapFormat::BGRA;
    std::atomic<int> m_overviewMode{StreamCell::OverviewOverwrite};
    std::atomic<bool> m_excludedFromTimeBar{false};
    mutable QMutex m_stateMutex;
    QMutex m_processingMutex;
    // A redraw that must show a change found processingMutex held: its holder carries it out.
    std::atomic<bool> m_refreshPending{false};
    // Written with processingMutex held; read by the frame path under it and by the stream handler's
    // error report from any thread.
    std::atomic<quint64> m_switchHold{SwitchHoldNone};
    // Under the processing lock: the packet time (ms) of the key frame a hold or a watch gave the decoder
    // whose picture has not come out yet, -1 when none.
    int64_t m_awaitedKeyMs = -1;
    // Under the processing lock, on the stream's frame times: the last decoded picture's (or the first
    // frame's, -1 before it), the last key frame's and the longest interval between two, and whether the view
    // says that none decodes.
    // The key frames are counted within one acquisition attempt (its picture watch tells them apart): a
    // retry's pause or an outage is no key interval.
    int64_t m_undecodedFromMs = -1;
    int64_t m_lastKeyFrameMs = -1;
    int64_t m_keyIntervalMs = 0;
    bool m_undecodedNoticed = false;
    QWeakPointer<DecodedPictureWatch> m_attemptWatch;
    // The key interval the stream showed in earlier plays, 0 when unknown.
    std::atomic<int64_t> m_knownKeyIntervalMs{0};
    // Under the processing lock, on the frames' times: the first video frame of the current stream or
    // attempt while it brought neither a key frame nor a picture shown (-1 before it), whether one of those
    // came, and whether the view says that the cell waits for the camera's key picture.
    int64_t m_keyPictureWaitFromMs = -1;
    bool m_keyPictureDone = false;
    bool m_keyPictureNoticed = false;
    // A frame of a new attempt, or of a new stream: nothing of the key frames before counts.
    void noteAttempt(const Frame &frame);
    void restartKeyPictureWait();
    void noteKeyPictureWait(int64_t atMs, bool key);
    void setKeyPictureNotice(bool notice);
    void notePictureDecoded(bool decoded, bool key, int64_t atMs);
    // The notice goes up or down; up, it reaches whoever switches the cell's variants (picturesUndecoded).
    void setUndecodedNotice(bool notice);
    void onErrorFrame(const Frame &frame, quint64 hold);
    // Before a new play's first frame: the view's counts start again.
    void restartFiguresFor(const QSharedPointer<AcquisitionThread> &acquisition);
    QSize m_configuredStreamSize;
    // The same size for the frame path: width << 32 | height, 0 when none.
    std::atomic<quint64> m_configuredAspect{0};
    QSharedPointer<AcquisitionThread> m_acquisition;
    QSharedPointer<StreamViewStreamHandler> m_streamHandler;
    FrameHandler m_frameHandler;
    FrameHandler m_plateFrameHandler;
    QSharedPointer<IVideoOutputModuleContext> m_outputContext;
    QList<TkCore::RectF> m_plateSearchAreas;
    int m_hwAccelKind = 0;
    int m_configuredHwAccelKind = 0;
    bool m_forceSoftware = false;
    std::atomic<bool> m_qtRendering{true};
    bool m_transformationForced = false;
    int m_videoTransformationMode = 0;
    VideoOutputViewRect m_viewRect;
    VideoOutputContext m_outputState;
    VideoOutputParams m_renderParams;
    QTimer m_smartStreamTimer;
    // The timer runs for the switch into the fisheye PTZ view, which restarts
    // whatever the stream.
    bool m_smartStreamSwitch = false;
    QTimer m_zoomOverlayTimer;
    bool m_reportsCurrentTime = false;
    bool m_mouseDown = false;
    bool m_dragPending = false;
    QPoint m_pressPosition;
    bool m_selectedAtPress = false;
    // Mirrors of the view's state, written in the GUI thread, read by the acquisition thread.
    std::atomic<bool> m_viewVisible{false};
    std::atomic<bool> m_viewSelected{false};
    // The error state last raised to the view (cleared by a video frame).
    std::atomic<bool> m_errorRaised{false};
    std::atomic<bool> m_noViewOverlay{true};
    // The stream and grid of the binding, read by the acquisition thread under stateMutex.
    QSharedPointer<NamedStreamDevice> m_stream;
    std::atomic<bool> m_playsAwaitedProfile{false};
    int m_gridIndex = -1;
    int m_linesEventsApplied = 0;
    // The view's counting lines, copied in the GUI thread (guarded by stateMutex). The acquisition
    // thread writes each frame's counters back here, so that the next frame counts on from them even
    // when the GUI thread has not shown the last ones yet; the generation tells it whether the view's
    // lines were replaced meanwhile.
    QList<TkCore::CrossLineF> m_lines;
    quint64 m_linesGeneration = 0;
    bool m_applyingComputedLines = false;
};
