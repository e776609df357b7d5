#include "gui/stream/controllers/QStreamViewController.h"

#include "acquisition/AcquisitionThread.h"
#include "acquisition/audio/AudioOutputThread.h"
#include "acquisition/render/FrameRenderer.h"
#include "app/events/ServerEvents.h"
#include "app/events/StreamEvents.h"
#include "app/paths/AppPaths.h"
#include "app/paths/DisplayGlobals.h"
#include "app/paths/ProgramObjects.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/stream/IMediaGridIndex.h"
#include "gui/stream/QImageCanvas.h"
#include "gui/stream/QStreamLicensePlateView.h"
#include "gui/stream/QStreamLinesView.h"
#include "gui/stream/QStreamOverlayView.h"
#include "gui/stream/controllers/IMediaPlaybackServices.h"
#include "gui/stream/controllers/ISearchModeServices.h"
#include "gui/stream/controllers/IStreamCellServices.h"
#include "gui/stream/controllers/KeyPictureWait.h"
#include "media/modules/ICodecModule.h"
#include "media/modules/IVideoOutputModule.h"
#include "media/modules/ModulesController.h"
#include "model/AwaitedProfile.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "services/threads/TaskThread.h"
#include "support/QEventHandOver.h"
#include "support/QUserEvent.h"
#include "support/TkQtConversions.h"
#include "toolkit/core/Chrono.h"
#include "toolkit/core/VideoTransformation.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace
{
std::atomic<int> g_defaultHwAccelKind{-1};

// Deletes a Qt object in the thread it belongs to: the last holder of a cell
// may be an acquisition thread, and a cell's timers and view links must die
// in the GUI thread.
void deleteInOwnThread(QStreamViewController *controller)
{
    if (!controller)
        return;
    if (controller->thread() == QThread::currentThread())
        delete controller;
    else
        controller->deleteLater();
}

IMediaPlaybackServices *playback()
{
    return QApplicationGUIManagers::getMediaPlaybackServices();
}

// The output context's own lock, taken alone.
class OutputContextLock
{
public:
    explicit OutputContextLock(IVideoOutputModuleContext *context) : m_context(context) { m_context->lock(); }
    ~OutputContextLock() { m_context->unlock(); }
    OutputContextLock(const OutputContextLock &) = delete;
    OutputContextLock &operator=(const OutputContextLock &) = delete;

private:
    IVideoOutputModuleContext *m_context;
};

void perfStep(TkCore::PerfMeasure *perf, const char *step)
{
    if (perf)
        perf->step(step);
}

// Orders the refresh-pending flag against processingMutex: the flag's store before the try-lock that finds the
// lock held, and the unlock before the holder's second look at the flag, so that one of the two always sees
// the other. ThreadSanitizer does not model fences (and gcc warns about them there).
void orderFlagAndLock()
{
#ifndef __SANITIZE_THREAD__
    std::atomic_thread_fence(std::memory_order_seq_cst);
#endif
}

// A picture of the configured stream's aspect (width << 32 | height; 0: any), within the 3 % by which
// the sizes a camera lists are rounded.
bool hasConfiguredAspect(quint64 configured, int width, int height)
{
    const auto w = double(configured >> 32);
    const auto h = double(configured & 0xffffffffu);
    if (configured == 0 || w <= 0 || h <= 0 || width <= 0 || height <= 0)
        return true;
    const double expected = w / h;
    return std::fabs(double(width) / height - expected) <= expected * 0.03;
}
} // namespace

namespace
{
// The cell whose stateMutex this thread holds (the lock order check of debug builds).
thread_local const QStreamViewController *t_stateHolder = nullptr;
} // namespace

QStreamViewController::StateLocker::StateLocker(const QStreamViewController *cell) : m_cell(cell)
{
    m_cell->m_stateMutex.lock();
    m_outer = t_stateHolder;
    t_stateHolder = m_cell;
}

QStreamViewController::StateLocker::~StateLocker()
{
    t_stateHolder = m_outer;
    m_cell->m_stateMutex.unlock();
}

QStreamViewController::ProcessingLocker::ProcessingLocker(QStreamViewController *cell) : m_cell(cell)
{
    m_cell->lockProcessing(true);
}

QStreamViewController::ProcessingLocker::~ProcessingLocker()
{
    m_cell->unlockProcessing();
}

bool QStreamViewController::lockProcessing(bool wait)
{
    // processingMutex first, then stateMutex: never the reverse.
    Q_ASSERT_X(t_stateHolder != this, "QStreamViewController", "processingMutex taken while holding stateMutex");
    if (wait) {
        m_processingMutex.lock();
        return true;
    }
    return m_processingMutex.tryLock();
}

void QStreamViewController::unlockProcessing()
{
    Q_ASSERT_X(t_stateHolder != this, "QStreamViewController", "processingMutex let go while holding stateMutex");
    for (;;) {
        // A redraw that found the lock held is shown before the lock goes: its change may be the last thing
        // a paused, stalled or ended stream shows.
        if (m_refreshPending.exchange(false))
            refreshLocked();
        m_processingMutex.unlock();
        // One that found the lock held after the look above: taken back and shown unless another holder has it.
        orderFlagAndLock();
        if (!m_refreshPending.load() || !m_processingMutex.tryLock())
            return;
    }
}

void QStreamViewController::setDefaultHwAccelKind(int kind)
{
    g_defaultHwAccelKind.store(kind);
}

int QStreamViewController::defaultHwAccelKind()
{
    const int kind = g_defaultHwAccelKind.load();
    return kind >= 0 ? kind : getVideoRenderingBackend();
}

QStreamViewController::QStreamViewController(QStreamView *view, QMainWindow *windowMain)
    : QAbstractMediaViewController(view, windowMain), FrameListener(QString()), m_view(view),
      m_frameHandler(QStringLiteral("QStreamViewController")),
      m_plateFrameHandler(QStringLiteral("QStreamViewControllerPlateOverview"))
{
    m_hwAccelKind = defaultHwAccelKind();
    m_configuredHwAccelKind = m_hwAccelKind;
    // Mirrors the state raised, whichever thread raises it (the stream's
    // handler reports a module's error from the acquisition thread).
    connect(
        this, &QStreamViewController::errorStateChanged, this, [this](bool error, int) { m_errorRaised.store(error); },
        Qt::DirectConnection);
    m_qtRendering = m_hwAccelKind == AccelerationKind::None;
    m_streamHandler =
        QSharedPointer<StreamViewStreamHandler>(new StreamViewStreamHandler(&m_stateMutex), &QObject::deleteLater);
    m_smartStreamTimer.setSingleShot(true);
    m_smartStreamTimer.setInterval(StreamCell::SmartStreamRestartMs);
    m_zoomOverlayTimer.setSingleShot(true);
    m_zoomOverlayTimer.setInterval(StreamCell::ZoomOverlayMs);
    m_renderParams.showZoomOverview = false;

    if (view) {
        view->setEventHandler(this);
        connect(view, &QStreamView::blocksSelectionChanged, this, &QStreamViewController::blocksSelectionChanged);
        QImageCanvas *canvas = view->getImageCanvas();
        updateWindowHandle();
        if (m_hwAccelKind == AccelerationKind::None && canvas)
            canvas->setQtRendering(true);
        connect(view, &QStreamView::frameInfosReceived, this, &QStreamViewController::frameInfosReceived);
        if (canvas) {
            // After the view's own slot, which keeps the flag.
            connect(canvas, &QImageCanvas::viewOverlayNeeded, this, &QStreamViewController::updateViewMirror,
                    Qt::QueuedConnection);
            connect(canvas, &QImageCanvas::resized, this, qOverload<>(&QStreamViewController::refreshVideoOutput));
            connect(canvas, &QImageCanvas::moved, this, qOverload<>(&QStreamViewController::refreshVideoOutput));
            connect(canvas, &QImageCanvas::showed, this, qOverload<>(&QStreamViewController::refreshVideoOutput));
        }
        connect(this, &QStreamViewController::errorStateChanged, view, &QStreamView::updateErrorState);
        // The grid unselects the other cells silently: the mirror follows every change.
        connect(view, &QAbstractMediaView::selectionStateChanged, this, &QStreamViewController::updateViewMirror);
        if (QStreamOverlayView *overlay = view->getOverlayView()) {
            if (QStreamLinesView *lines = overlay->getLinesView())
                connect(lines, &QStreamLinesView::linesChanged, this, &QStreamViewController::mirrorLines);
        }
        mirrorLines();
        if (QStreamLicensePlateView *plates = view->getLicensePlateView())
            connect(plates, &QStreamLicensePlateView::areaSelectionChanged, this,
                    &QStreamViewController::updateLicensePlateAreaSearch);
        view->installEventFilter(this);
    }
    // The picture is fitted again when the operator changes how pictures fill their cells.
    if (auto *window = qobject_cast<QWindowMain *>(windowMain)) {
        if (QApplicationActions *actions = window->getApplicationActions()) {
            for (QAction *action : {actions->getActionVideoFitWindow(), actions->getActionVideoKeepAspectRatio()}) {
                if (action)
                    connect(action, &QAction::triggered, this, qOverload<>(&QStreamViewController::refreshVideoOutput));
            }
        }
    }
    connect(&m_smartStreamTimer, &QTimer::timeout, this, &QStreamViewController::refreshSmartStream);
    connect(&m_zoomOverlayTimer, &QTimer::timeout, this, &QStreamViewController::zoomOverlayTimeout);
    updateViewMirror();
}

QStreamViewController::~QStreamViewController()
{
    releaseMediaItem();
    if (m_streamHandler)
        m_streamHandler->setController({});
    if (QStreamView *view = m_view.data()) {
        view->removeEventFilter(this);
        view->clearEventHandler();
    }
}

QSharedPointer<QStreamViewController> QStreamViewController::create(QStreamView *view, QMainWindow *windowMain)
{
    QSharedPointer<QStreamViewController> controller(new QStreamViewController(view, windowMain), deleteInOwnThread);
    controller->m_streamHandler->setController(controller);
    return controller;
}

bool QStreamViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view.data()) {
        switch (event->type()) {
        case QEvent::Show:
            updateViewMirror();
            // The Qt-painted canvas does not report being shown: a frame kept
            // while hidden is shown from here, once the view is visible.
            QMetaObject::invokeMethod(this, qOverload<>(&QStreamViewController::refreshVideoOutput),
                                      Qt::QueuedConnection);
            break;
        case QEvent::Hide:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            updateViewMirror();
            break;
        default:
            break;
        }
    }
    return QAbstractMediaViewController::eventFilter(watched, event);
}

void QStreamViewController::mirrorLines()
{
    // Showing the counters of an analysed frame is no change of the lines: the copy may already hold
    // the counters of a later frame.
    if (m_applyingComputedLines)
        return;
    // The acquisition thread analyses from this copy, never from the view's own list.
    QList<TkCore::CrossLineF> lines;
    QStreamView *view = m_view.data();
    if (view && view->getOverlayView() && view->getOverlayView()->getLinesView())
        lines = view->getOverlayView()->getLinesView()->lines();
    StateLocker locker(this);
    m_lines = lines;
    ++m_linesGeneration;
}

void QStreamViewController::updateViewMirror()
{
    QStreamView *view = m_view.data();
    m_viewVisible.store(view && view->isVisible());
    m_viewSelected.store(view && view->isSelected());
    m_noViewOverlay.store(view && !view->isViewOverlayNeeded());
}

QStreamView *QStreamViewController::viewLocked()
{
    StateLocker locker(this);
    return m_view.data();
}

bool QStreamViewController::outputModuleMayBeTried() const
{
    return m_hwAccelKind == AccelerationKind::DirectDraw || m_hwAccelKind == AccelerationKind::Direct2D ||
           m_hwAccelKind == AccelerationKind::VDPAU || m_hwAccelKind == AccelerationKind::Direct3D11;
}

void QStreamViewController::updateWindowHandle()
{
    // winId turns the canvas (and its siblings) native: only when an output
    // module may draw into it, and never on the OpenGL canvas.
    QStreamView *view = m_view.data();
    quintptr handle = 0;
    if (view && outputModuleMayBeTried()) {
        QImageCanvas *canvas = view->getImageCanvas();
        if (canvas && !canvas->acceptsKind(CanvasKindOpenGL))
            handle = static_cast<quintptr>(canvas->winId());
    }
    {
        StateLocker locker(this);
        if (m_windowHandle == handle)
            return;
    }
    // A new canvas: a context on the old window would draw into a destroyed
    // one, so the output is chosen again for the new window.
    ProcessingLocker processing(this);
    StateLocker locker(this);
    m_windowHandle = handle;
    if (m_outputContext) {
        m_outputContext.reset();
        m_outputSelectionPending = true;
    }
}

// Binding ------------------------------------------------------------------

void QStreamViewController::bindAcquisition(const QSharedPointer<MediaItemAtomic> &item,
                                            const QSharedPointer<AcquisitionThread> &acquisition,
                                            const QString &password)
{
    if (m_streamHandler && m_acquisition)
        disconnect(m_streamHandler.data(), &AcquisitionStreamHandler::frameArrived, m_acquisition.data(), nullptr);
    restartFiguresFor(acquisition);
    setMediaItem(item);
    {
        // A new stream's pictures: its own times, and nothing said of them yet.
        ProcessingLocker processing(this);
        m_undecodedFromMs = -1;
        m_lastKeyFrameMs = -1;
        m_keyIntervalMs = 0;
        m_attemptWatch.clear();
        m_knownKeyIntervalMs.store(0);
        setUndecodedNotice(false);
        restartKeyPictureWait();
    }
    {
        StateLocker locker(this);
        if (QStreamView *view = m_view.data()) {
            const QSharedPointer<NamedStreamDevice> stream = item ? item->stream : QSharedPointer<NamedStreamDevice>();
            const QString awaited = awaitedProfileOf(stream);
            m_playsAwaitedProfile.store(acquisition && !awaited.isEmpty());
            view->setAwaitedProfile(awaited);
            view->setMissingProfile(missingProfileOf(stream));
        }
        m_acquisition = acquisition;
        m_stream = item ? item->stream : QSharedPointer<NamedStreamDevice>();
        m_gridIndex = getGridViewController() ? getGridIndex() : -1;
    }
    updateViewMirror();
    if (!m_streamHandler)
        return;
    if (m_streamHandler->controller().isNull()) {
        if (QSharedPointer<QStreamViewController> self = sharedFromThis())
            m_streamHandler->setController(self);
    }
    if (item && item->stream) {
        const QSharedPointer<NamedStreamDevice> &stream = item->stream;
        m_fisheyeImage = stream->getImageMode() == StreamCell::FisheyeImageMode;
        m_streamHandler->setStreamIdentifier(
            StreamIdentifier(static_cast<int32_t>(stream->getId()), StreamIdentifier::MainContext));
        m_streamHandler->setEncryptionSalt(password);
        const char *position = TkCore::ImageViewPoint::positionName(stream->getImageLocation());
        StateLocker locker(this);
        m_renderParams.viewPoint = QString::fromLatin1(position ? position : "");
    }
    if (acquisition && (m_switchHold.load() & SwitchHoldMask) == SwitchHoldBinding) {
        // From here on frames are the new stream's: the hold waits for its first key picture.
        ProcessingLocker processing(this);
        const quint64 hold = m_switchHold.load();
        if ((hold & SwitchHoldMask) == SwitchHoldBinding)
            m_switchHold.store((hold & ~SwitchHoldMask) | SwitchHoldKey);
    }
    if (acquisition)
        acquisition->connectStreamHandler(m_streamHandler);
}

void QStreamViewController::restartFiguresFor(const QSharedPointer<AcquisitionThread> &acquisition)
{
    // The frames counted before belong to the last play (a cell stopped while hidden keeps them until its next
    // play): counted into the new play's first figures, those would read up to twice the stream's rates.
    if (!acquisition || acquisition == getAcquisition())
        return;
    if (QStreamView *view = viewLocked())
        view->restartCounts();
}

void QStreamViewController::setOverviewMode(int mode)
{
    m_overviewMode.store(mode);
}

void QStreamViewController::setExcludedFromTimeBar(bool excluded)
{
    m_excludedFromTimeBar.store(excluded);
}

QSharedPointer<StreamViewStreamHandler> QStreamViewController::getStreamHandler() const
{
    return m_streamHandler;
}

QSharedPointer<FrameObject> QStreamViewController::getCurrentFrame()
{
    StateLocker locker(this);
    if (m_lastDecodedFrame)
        return m_lastDecodedFrame;
    if (m_pendingFrame)
        return m_pendingFrame;
    return m_lastVideoFrame ? m_lastVideoFrame->frame() : QSharedPointer<FrameObject>();
}

QStreamView *QStreamViewController::getStreamView() const
{
    return m_view.data();
}

bool QStreamViewController::isViewActive() const
{
    QStreamView *view = m_view.data();
    return view && view->isBlocksHighlight();
}

VideoOutputParams QStreamViewController::getRenderParams()
{
    StateLocker locker(this);
    return m_renderParams;
}

int QStreamViewController::getZoomLevel()
{
    StateLocker locker(this);
    if (m_videoTransformationMode == StreamCell::FisheyePtzMode)
        return StreamCell::FisheyePtzZoomLevel;
    return m_renderParams.zoom;
}

void QStreamViewController::setQtRendering(bool qtRendering)
{
    const bool value = qtRendering || m_hwAccelKind == AccelerationKind::None;
    m_qtRendering.store(value);
    if (QStreamView *view = m_view.data())
        if (QImageCanvas *canvas = view->getImageCanvas())
            canvas->setQtRendering(value);
}

TkCore::Rect QStreamViewController::getVideoRect()
{
    StateLocker locker(this);
    return m_videoRect;
}

void QStreamViewController::setPlateSearchAreas(const QList<TkCore::RectF> &areas)
{
    StateLocker locker(this);
    m_plateSearchAreas = areas;
}

QSharedPointer<NamedStreamDevice> QStreamViewController::getNamedStreamDevice()
{
    StateLocker locker(this);
    return m_stream;
}

void QStreamViewController::updateContentInfos(const StreamViewContentInfos &infos)
{
    if (IMediaPlaybackServices *services = playback())
        services->updateContentInfos(viewLocked(), infos);
}

void QStreamViewController::onStreamError(int code)
{
    const quint64 hold = m_switchHold.load();
    switch (hold & SwitchHoldMask) {
    case SwitchHoldBinding:
        // The stopped stream's last word.
        return;
    case SwitchHoldKey:
        // The error state would blank the held picture.
        postSwitchFailed(hold >> SwitchHoldBits, code);
        return;
    default:
        Q_EMIT errorStateChanged(true, code);
    }
}

QMutex &QStreamViewController::reportMutex()
{
    static QMutex mutex;
    return mutex;
}

void QStreamViewController::postSwitchFailed(quint64 hold, int code)
{
    postReport([this, hold, code] { Q_EMIT switchFailed(hold, code); });
}

// Resets -------------------------------------------------------------------

void QStreamViewController::refreshOutputGeometry()
{
    QSharedPointer<IVideoOutputModuleContext> context;
    {
        StateLocker locker(this);
        context = m_outputContext;
    }
    if (context) {
        OutputContextLock lock(context.data());
        context->updateGeometry();
    }
}

void QStreamViewController::blankOutput()
{
    QSharedPointer<IVideoOutputModuleContext> context;
    {
        StateLocker locker(this);
        context = m_outputContext;
    }
    if (context) {
        OutputContextLock lock(context.data());
        context->clear();
    }
}

void QStreamViewController::resetBeforePlay()
{
    QAbstractMediaViewController::resetBeforePlay();
    FrameListener::resetBeforePlay();
    clearRemovalMark();
    {
        ProcessingLocker processing(this);
        m_fisheyeImage = false;
        m_outputSelectionPending = true;
        m_overviewPosted = false;
        m_outputPixmapFormat = TkImage::PixmapFormat::BGRA;
    }
    m_overviewMode.store(StreamCell::OverviewOverwrite);
    if (m_streamHandler)
        m_streamHandler->prepare();
    updateWindowHandle();
    refreshOutputGeometry();
    bool common = false;
    if (const QSharedPointer<Preferences> &preferences = getPreferences()) {
        preferences->lockForRead();
        common = preferences->isTimebarCommon();
        preferences->unlock();
    }
    m_reportsCurrentTime = common || (getGridViewController() && getGridIndex() == 0);
}

void QStreamViewController::releaseMediaItem()
{
    {
        // The frame in progress ends first; then the acquisition thread sees no view.
        ProcessingLocker processing(this);
        StateLocker locker(this);
        m_pendingFrame.reset();
        m_lastDecodedFrame.reset();
        m_lastVideoFrame.reset();
        m_pictureHidden = false;
        m_acquisition.reset();
        m_outputContext.reset();
        m_stream.reset();
        m_frameHandler.reset();
        endSwitchHold();
    }
    if (m_streamHandler)
        m_streamHandler->stop();
    m_excludedFromTimeBar.store(false);
    QAbstractMediaViewController::releaseMediaItem();
}

void QStreamViewController::resetDecoder()
{
    FrameListener::resetDecoder();
    clearRemovalMark();
    {
        ProcessingLocker processing(this);
        m_fisheyeImage = false;
        m_outputSelectionPending = true;
        m_overviewPosted = false;
        m_outputPixmapFormat = TkImage::PixmapFormat::BGRA;
        {
            StateLocker locker(this);
            m_acquisition.reset();
            // A frame kept while the view was hidden is the last play's: the new decoder never saw the parameter
            // sets and pictures it refers to.
            m_pendingFrame.reset();
        }
        m_frameHandler.reset();
        m_outputState.lastMotionTime = TkCore::Timeval();
        m_outputState.lastMotionBlocks = TkCore::Block8();
        m_outputState.lastObjectsTime = TkCore::Timeval();
        m_outputState.objects.clear();
        m_outputState.holdPlates = true;
    }
    if (m_streamHandler)
        m_streamHandler->reset();
    refreshOutputGeometry();
}

void QStreamViewController::clearPicture()
{
    // Under the processing lock: a frame still being drawn cannot put the old
    // picture back; without the last frames a redraw has nothing to show.
    ProcessingLocker processing(this);
    endSwitchHold();
    {
        StateLocker locker(this);
        m_pendingFrame.reset();
        m_lastDecodedFrame.reset();
        m_lastVideoFrame.reset();
        m_pictureHidden = false;
    }
    blankOutput();
    if (QStreamView *view = viewLocked())
        view->clearPicture();
}

void QStreamViewController::setConfiguredStreamSize(const QSize &size)
{
    m_configuredStreamSize = size;
    m_configuredAspect.store(size.width() > 0 && size.height() > 0
                                 ? quint64(uint32_t(size.width())) << 32 | quint64(uint32_t(size.height()))
                                 : 0);
}

quint64 QStreamViewController::holdForSwitch()
{
    stopAcquisition();
    quint64 hold = 0;
    {
        ProcessingLocker processing(this);
        hold = (m_switchHold.load() >> SwitchHoldBits) + 1;
        m_switchHold.store(hold << SwitchHoldBits | SwitchHoldBinding);
        m_awaitedKeyMs = -1;
        restartKeyPictureWait();
        // The new stream's frames refer to pictures the old decoder holds: decoded there they would show
        // the old stream's pictures smeared by the new one's changes.
        m_frameHandler.reset();
        // Nor is a frame kept undecoded while the view was hidden decoded afterwards: it is the old stream's.
        StateLocker locker(this);
        m_pendingFrame.reset();
    }
    // Frames of the stopped stream still queued would reach the new binding.
    if (m_streamHandler)
        m_streamHandler->reset();
    return hold;
}

bool QStreamViewController::isHoldingForSwitch() const
{
    const quint64 state = m_switchHold.load() & SwitchHoldMask;
    return state == SwitchHoldBinding || state == SwitchHoldKey;
}

quint64 QStreamViewController::watchFirstPicture()
{
    ProcessingLocker processing(this);
    const quint64 current = m_switchHold.load();
    // A hold reports the same already.
    if ((current & SwitchHoldMask) == SwitchHoldBinding || (current & SwitchHoldMask) == SwitchHoldKey)
        return current >> SwitchHoldBits;
    const quint64 watch = (current >> SwitchHoldBits) + 1;
    m_switchHold.store(watch << SwitchHoldBits | SwitchHoldWatch);
    m_awaitedKeyMs = -1;
    return watch;
}

bool QStreamViewController::awaitsFirstPicture() const
{
    return (m_switchHold.load() & SwitchHoldMask) != SwitchHoldNone;
}

void QStreamViewController::endHoldWithError(int code)
{
    {
        ProcessingLocker processing(this);
        endSwitchHold();
        StateLocker locker(this);
        m_pendingFrame.reset();
        m_lastDecodedFrame.reset();
        m_lastVideoFrame.reset();
        m_pictureHidden = false;
    }
    blankOutput();
    Q_EMIT errorStateChanged(true, code);
}

void QStreamViewController::endSwitchHold()
{
    m_switchHold.store(m_switchHold.load() & ~SwitchHoldMask);
    m_awaitedKeyMs = -1;
}

void QStreamViewController::detachStreamHandler()
{
    QSharedPointer<StreamViewStreamHandler> handler;
    {
        ProcessingLocker processing(this);
        endSwitchHold();
        StateLocker locker(this);
        m_view.clear();
        m_stream.reset();
        handler.swap(m_streamHandler);
    }
    // The acquisition thread drops this listener at its next frame.
    markForRemoval();
    if (handler)
        handler->setController({});
    if (QStreamView *view = qobject_cast<QStreamView *>(getMediaView())) {
        view->removeEventFilter(this);
        view->clearEventHandler();
    }
    m_viewVisible.store(false);
    m_viewSelected.store(false);
    QAbstractMediaViewController::detachStreamHandler();
}

void QStreamViewController::toggleExcludedFromTimeBar()
{
    m_excludedFromTimeBar.store(!m_excludedFromTimeBar.load());
    refreshVideoOutput(true);
}

bool QStreamViewController::hasAcquisition() const
{
    StateLocker locker(this);
    return !m_acquisition.isNull();
}

bool QStreamViewController::holdsPicture() const
{
    StateLocker locker(this);
    return !m_lastVideoFrame.isNull() || m_pictureHidden;
}

QSharedPointer<AcquisitionThread> QStreamViewController::getAcquisition() const
{
    StateLocker locker(this);
    return m_acquisition;
}

void QStreamViewController::stopAcquisition()
{
    QSharedPointer<AcquisitionThread> acquisition;
    {
        StateLocker locker(this);
        acquisition.swap(m_acquisition);
    }
    if (acquisition) {
        acquisition->requestStop();
        acquisition->dispose();
    }
}

void QStreamViewController::updateVideoOutput(bool)
{
    updateViewMirror();
    updateWindowHandle();
    refreshOutputGeometry();
    // The change is shown even when it finds a frame in progress, but never after a wait for it: whoever
    // holds the lock shows it before letting go. That frame may have been fitted to the size before, and
    // the stream's next one may never come (a hold drops its frames until the new stream's key picture,
    // a paused or stalled stream sends none): dropped, the picture would stay at the old size.
    m_refreshPending.store(true);
    orderFlagAndLock();
    if (lockProcessing(false))
        unlockProcessing();
}

void QStreamViewController::takeRefresh(QSharedPointer<FrameObject> &pending, QSharedPointer<VideoFrame> &refreshed)
{
    StateLocker locker(this);
    pending = m_pendingFrame;
    // The acquisition thread may be rendering lastVideoFrame: the refresh
    // renders a new one with the same frame and picture and its own flags.
    if (m_lastVideoFrame) {
        refreshed = QSharedPointer<VideoFrame>::create(*m_lastVideoFrame);
        refreshed->setAccelerationKind(m_hwAccelKind);
        refreshed->setQtRendering(m_qtRendering.load());
        refreshed->setRepeated(true);
    }
}

void QStreamViewController::refreshLocked()
{
    QSharedPointer<FrameObject> pending;
    QSharedPointer<VideoFrame> refreshed;
    takeRefresh(pending, refreshed);
    if (refreshed)
        render(refreshed, nullptr);
    else if (pending)
        process(pending, nullptr);
}

// Frame intake -------------------------------------------------------------

void QStreamViewController::onFrame(StreamInfos *, QSharedPointer<FrameObject> &object, TkCore::PerfMeasure *perf)
{
    const QSharedPointer<Frame> frame = object ? object->frame() : QSharedPointer<Frame>();
    if (!frame)
        return;
    // Held for the whole frame: the GUI lets a view go only after taking it,
    // so the view read below stays alive until this frame is done. Frames of
    // the acquisition thread always wait for their turn.
    ProcessingLocker processing(this);
    QStreamView *view = viewLocked();
    if (!view) {
        markForRemoval();
        return;
    }
    const quint64 hold = m_switchHold.load();
    const quint64 holdState = hold & SwitchHoldMask;
    // The stopped stream's frames, delivered before the new binding.
    if (holdState == SwitchHoldBinding)
        return;
    if (!frame->isGhost()) {
        StateLocker locker(this);
        m_outputState.holdPlates = false;
    }
    if (frame->isError()) {
        onErrorFrame(*frame, hold);
        return;
    }
    if (!frame->isValid())
        return;
    if (frame->isAudio()) {
        IMediaPlaybackServices *services = playback();
        if (m_viewSelected.load() && services && services->isSoundEnabled()) {
            if (QSharedPointer<AudioOutputThread> audio = getAudioOutputThread())
                audio->postFrame(frame);
            view->addAudioFrame(frame->size(), QString::fromLatin1(frame->dataType().displayName()));
        }
        return;
    }
    if (frame->isMetadata()) {
        const QByteArray bytes(reinterpret_cast<const char *>(frame->data()), frame->size());
        IMediaPlaybackServices *services = playback();
        QObject *receiver = services ? services->dataFrameReceiver() : nullptr;
        if (receiver)
            postHandedOverEvent(receiver, new QServerDataFrameEvent(bytes, getNamedStreamDevice()));
        return;
    }
    if (!frame->isVideo())
        return;
    view->addVideoFrame(frame->size(), QString::fromLatin1(frame->dataType().displayName()));
    noteAttempt(*frame);
    if (!frame->isGhost())
        noteKeyPictureWait(frame->frameTime().toMsecs(), frame->isSyncFrame());
    // Until its first key picture, a new stream's pictures are made of references the decoder never saw
    // (a concealing decoder paints them grey or smeared): the held picture stays instead. Once the key frame
    // was given, its group follows it until the key picture comes out.
    if (holdState == SwitchHoldKey && !frame->isSyncFrame() && m_awaitedKeyMs < 0)
        return;
    Q_EMIT errorStateChanged(false, 0);
    if (m_viewVisible.load()) {
        {
            StateLocker locker(this);
            m_pendingFrame.reset();
        }
        process(object, perf);
    } else {
        {
            StateLocker locker(this);
            m_pendingFrame = object;
            m_pictureHidden = m_pictureHidden || m_lastVideoFrame;
            m_lastVideoFrame.reset();
        }
        // A hidden cell decodes and shows nothing: a new play's watch takes its first key picture received.
        if (holdState == SwitchHoldWatch && frame->isSyncFrame()) {
            endSwitchHold();
            postReport(
                [this, id = hold >> SwitchHoldBits, encoding = QString::fromLatin1(frame->dataType().displayName())] {
                    Q_EMIT switchShown(id, QSize(), encoding);
                });
        }
    }
}

// An error frame, the frame lock held: what the cell shows of the acquisition's failure.
void QStreamViewController::onErrorFrame(const Frame &frame, quint64 hold)
{
    if ((hold & SwitchHoldMask) == SwitchHoldKey) {
        // The camera answers and sends, and no key picture came yet: the switch's own wait for it decides,
        // never as the camera's failure.
        if (frame.isUndecoded())
            return;
        // The held picture stays; whoever switched decides what follows.
        postSwitchFailed(hold >> SwitchHoldBits,
                         frame.isNoAnswer() ? StreamCell::SwitchNoAnswerCode : StreamCell::AcquisitionErrorCode);
        return;
    }
    if (frame.isUndecoded()) {
        // The camera answers and sends, and nothing of it decodes: no error of the camera's. The last picture
        // stays up, with the notice that says so, while the acquisition retries.
        setUndecodedNotice(true);
        return;
    }
    {
        StateLocker locker(this);
        m_pendingFrame.reset();
        m_lastDecodedFrame.reset();
        m_lastVideoFrame.reset();
        m_pictureHidden = false;
    }
    blankOutput();
    // The acquisition failed: some access modules (RTSP) only log their
    // failure, so the error frame is the cell's one sign of it. Without
    // the error state the last picture would stay up as if still live.
    // A module that gave its own reason (a refused password, a time-out)
    // raised the state already: its reason stays shown.
    if (!m_errorRaised.load())
        Q_EMIT errorStateChanged(true, StreamCell::AcquisitionErrorCode);
}

void QStreamViewController::decodeAndRender(const QSharedPointer<FrameObject> &frame, bool wait,
                                            TkCore::PerfMeasure *perf)
{
    if (!frame) {
        blankOutput();
        return;
    }
    if (!lockProcessing(wait))
        return;
    process(frame, perf);
    unlockProcessing();
}

void QStreamViewController::redraw(bool wait)
{
    QSharedPointer<FrameObject> pending;
    QSharedPointer<VideoFrame> last;
    {
        StateLocker locker(this);
        pending = m_pendingFrame;
        last = m_lastVideoFrame;
    }
    redrawFrame(pending, last, wait);
}

void QStreamViewController::redrawFrame(const QSharedPointer<FrameObject> &pending,
                                        const QSharedPointer<VideoFrame> &last, bool wait)
{
    if (!last) {
        if (pending)
            decodeAndRender(pending, wait, nullptr);
        return;
    }
    if (!lockProcessing(wait))
        return;
    render(last, nullptr);
    unlockProcessing();
}

// Decode, analyse, render --------------------------------------------------

// The frame decoded with the acceleration `kind`: false when the decoder failed; `failed` when it gave no picture
// (a failure, or a picture still to come), the picture kept as the last decoded one otherwise.
bool QStreamViewController::decodeFrame(const QSharedPointer<FrameObject> &object, int kind,
                                        QSharedPointer<FrameDecoded> &picture, bool &failed)
{
    IMediaPlaybackServices *services = playback();
    ICodecModuleDecodeParams params;
    params.forceOutput = services && !services->isPlaying();
    const bool decoded = m_frameHandler.decode(object, picture, CodecLookupOptions(kind, 0), params);
    if (!decoded) {
        qWarning("[GUI] Unable to decode the frame");
        if (m_hwAccelKind != AccelerationKind::None) {
            qWarning("[GUI] Fallback to software processing");
            m_forceSoftware = true;
        }
        failed = true;
    } else if ((m_hwAccelKind == AccelerationKind::VDPAU || m_hwAccelKind == AccelerationKind::Direct3D11) &&
               !m_frameHandler.isHardwareDecoder()) {
        if (!m_forceSoftware) {
            qWarning("[GUI] Unable to found a hardware decoder, fallback to software processing");
            m_forceSoftware = true;
        }
        if (!picture)
            failed = true;
        else {
            StateLocker locker(this);
            m_lastDecodedFrame = object;
        }
    } else if (picture) {
        object->addDecoded(FrameDecodedIdentifier(), picture);
        StateLocker locker(this);
        m_lastDecodedFrame = object;
    } else {
        failed = true;
    }
    return decoded;
}

void QStreamViewController::process(const QSharedPointer<FrameObject> &object, TkCore::PerfMeasure *perf)
{
    const QSharedPointer<Frame> frame = object ? object->frame() : QSharedPointer<Frame>();
    if (!frame)
        return;
    const QSharedPointer<NamedStreamDevice> stream = getNamedStreamDevice();

    if (!m_forceSoftware && stream && stream->getImageMode() == StreamCell::FisheyeImageMode) {
        qWarning("[GUI] Hardware acceleration is disable for fisheye, fallback to software processing");
        m_forceSoftware = true;
    }
    if (m_frameHandler.hasDecoder() && m_frameHandler.decoderDataType() != frame->dataType())
        m_forceSoftware = false;
    int kind = m_forceSoftware ? AccelerationKind::None : m_hwAccelKind;
    if (kind == AccelerationKind::DirectDraw || kind == AccelerationKind::Direct2D)
        kind = AccelerationKind::None;

    QSharedPointer<FrameDecoded> picture;
    bool failed = false;
    const bool decoded = decodeFrame(object, kind, picture, failed);
    perfStep(perf, StreamCell::StepDecode);

    const quint64 hold = m_switchHold.load();
    const bool held = (hold & SwitchHoldMask) == SwitchHoldKey;
    // A key picture received is not one shown: whoever watches hears of both. Frame threads put a picture out
    // calls after its frame, so the key picture is awaited, by its time, from the call that gave its frame on;
    // until it comes, a held cell gives the decoder its group. A decoder that refused the picture and stays
    // usable (as a concealing one does) gives neither a picture nor a failed call: a refusal while the key
    // picture is awaited counts as its failure (frame threads report it a call late too), a picture still to
    // come does not. A key frame timed before the one awaited starts the stream's times again.
    const int64_t frameMs = frame->packetTime().toMsecs();
    if ((held || (hold & SwitchHoldMask) == SwitchHoldWatch) && frame->isSyncFrame() && !frame->isGhost() &&
        (m_awaitedKeyMs < 0 || frameMs < m_awaitedKeyMs))
        m_awaitedKeyMs = frameMs;
    const ICodecModuleContext *decoder = m_frameHandler.decoder();
    const bool refused = !decoded || (!picture && decoder && decoder->lastDecodeRefused());
    if (m_awaitedKeyMs >= 0 && refused && !frame->isGhost()) {
        m_awaitedKeyMs = -1;
        postSwitchFailed(hold >> SwitchHoldBits, StreamCell::SwitchUndecodedCode);
    }
    // A playing cell's pictures that stop decoding (whoever switched watches a new stream's first ones): a
    // frame that gave no picture, refused or not, is one more without.
    if (!frame->isGhost() && (hold & SwitchHoldMask) == SwitchHoldNone)
        notePictureDecoded(!failed, frame->isSyncFrame(), frame->frameTime().toMsecs());
    if (frame->isGhost() || failed)
        return;
    // The key picture or one after it; a picture without a time of its own is this frame's.
    const bool watched =
        m_awaitedKeyMs >= 0 && (picture->timestamp().isNull() || picture->timestamp().toMsecs() >= m_awaitedKeyMs);
    // A held cell shows no picture of the new stream before its key picture.
    if (held && !watched)
        return;
    // A smaller variant whose pictures are shaped otherwise than its configured stream's would show the
    // scene stretched to the cell until it is given up: its pictures are not shown, a held picture stays.
    if (!hasConfiguredAspect(m_configuredAspect.load(), picture->size().width, picture->size().height))
        return;

    bool ok = analyse(object, picture);
    perfStep(perf, StreamCell::StepAnalysis);

    if (ok)
        postOverview(object);

    if (ok && m_outputSelectionPending)
        chooseOutput(picture);

    if (!ok)
        return;
    QSharedPointer<VideoFrame> video;
    {
        StateLocker locker(this);
        QStreamView *view = m_view.data();
        if (!view)
            return;
        video = QSharedPointer<VideoFrame>::create(view, m_outputContext);
        video->setFrame(object);
        video->setDecodedFrame(picture);
        video->setAccelerationKind(m_forceSoftware ? AccelerationKind::None : m_hwAccelKind);
        video->setQtRendering(m_qtRendering.load());
        m_lastVideoFrame = video;
    }
    render(video, perf);
    perfStep(perf, StreamCell::StepRender);
    m_keyPictureDone = true;
    m_keyPictureWaitFromMs = -1;
    setKeyPictureNotice(false);
    if (watched) {
        endSwitchHold();
        const TkImage::PicturePixmap *pixmap = picture->pixmap();
        const QSize size =
            pixmap ? QSize(pixmap->width(), pixmap->height()) : QSize(picture->size().width, picture->size().height);
        const QString encoding = QString::fromLatin1(frame->dataType().displayName());
        postReport([this, id = hold >> SwitchHoldBits, size, encoding] { Q_EMIT switchShown(id, size, encoding); });
    }
}

int64_t StreamCell::undecodedNoticeMs(int64_t keyIntervalMs)
{
    return std::min(AdaptiveStream::twoKeyIntervalsMs(keyIntervalMs), UndecodedNoticeMaxMs);
}

void QStreamViewController::noteAttempt(const Frame &frame)
{
    const QSharedPointer<DecodedPictureWatch> &watch = frame.pictureWatch();
    if (!watch || m_attemptWatch.toStrongRef() == watch)
        return;
    m_attemptWatch = watch;
    m_lastKeyFrameMs = -1;
    m_keyIntervalMs = 0;
    m_undecodedFromMs = -1;
    restartKeyPictureWait();
}

void QStreamViewController::restartKeyPictureWait()
{
    m_keyPictureDone = false;
    m_keyPictureWaitFromMs = -1;
    setKeyPictureNotice(false);
}

void QStreamViewController::noteKeyPictureWait(int64_t atMs, bool key)
{
    if (m_keyPictureDone)
        return;
    // A key frame came: its picture is on its way, or it does not decode, which the cell says otherwise.
    if (key) {
        m_keyPictureDone = true;
        setKeyPictureNotice(false);
        return;
    }
    // The first frame, or its times started again.
    if (m_keyPictureWaitFromMs < 0 || atMs < m_keyPictureWaitFromMs)
        m_keyPictureWaitFromMs = atMs;
    else if (atMs - m_keyPictureWaitFromMs >= AdaptiveStream::KeyPictureNoticeMs)
        setKeyPictureNotice(true);
}

void QStreamViewController::awaitingKeyFrame(int64_t waitedMs)
{
    ProcessingLocker processing(this);
    // Of the stream stopped for a switch: nothing to say.
    if ((m_switchHold.load() & SwitchHoldMask) == SwitchHoldBinding || waitedMs < AdaptiveStream::KeyPictureNoticeMs)
        return;
    // Its attempt brought no key frame yet, whatever an earlier attempt of the binding did: the next one ends
    // the notice.
    m_keyPictureDone = false;
    setKeyPictureNotice(true);
}

void QStreamViewController::setKeyPictureNotice(bool notice)
{
    if (notice == std::exchange(m_keyPictureNoticed, notice))
        return;
    StateLocker locker(this);
    if (QStreamView *view = m_view.data())
        view->setAwaitingKeyPicture(notice);
}

void QStreamViewController::notePictureDecoded(bool decoded, bool key, int64_t atMs)
{
    // The key frames given, decoded or not: a stream that stops decoding keeps its key interval.
    const bool firstKey = key && m_lastKeyFrameMs < 0;
    if (key) {
        if (m_lastKeyFrameMs >= 0 && atMs > m_lastKeyFrameMs)
            m_keyIntervalMs = std::max(m_keyIntervalMs, atMs - m_lastKeyFrameMs);
        m_lastKeyFrameMs = atMs;
    }
    // Before the attempt's first key frame nothing can decode: the frames of a camera whose key picture comes
    // once in a minute are waited for as long, those after a key frame as the key interval says.
    const int64_t waitMs = m_lastKeyFrameMs < 0 ? AdaptiveStream::firstKeyPictureWaitMs(m_knownKeyIntervalMs.load())
                                                : StreamCell::undecodedNoticeMs(m_keyIntervalMs);
    bool notice = m_undecodedNoticed;
    if (decoded) {
        m_undecodedFromMs = atMs;
        notice = false;
    } else if (m_undecodedFromMs < 0 || atMs < m_undecodedFromMs || firstKey) {
        // The first frame of a stream, its times started again, or its first key frame.
        m_undecodedFromMs = atMs;
    } else if (atMs - m_undecodedFromMs >= waitMs) {
        notice = true;
    }
    setUndecodedNotice(notice);
}

void QStreamViewController::setUndecodedNotice(bool notice)
{
    if (notice == std::exchange(m_undecodedNoticed, notice))
        return;
    {
        StateLocker locker(this);
        if (QStreamView *view = m_view.data())
            view->setPicturesUndecoded(notice);
    }
    if (notice)
        postReport([this] { Q_EMIT picturesUndecoded(); });
}

bool QStreamViewController::analyse(const QSharedPointer<FrameObject> &object,
                                    const QSharedPointer<FrameDecoded> &picture)
{
    const QSharedPointer<Frame> frame = object->frame();
    const uint32_t flags = videoOutputFlags();
    bool motion = (flags & VideoOutputFlag::MotionBlocks) && !frame->hasMotionBlocks();
    const bool lines = flags & VideoOutputFlag::LineCrossing;
    bool ok = true;

    QSharedPointer<FrameDecoded> working;
    if (motion || lines) {
        ok = m_frameHandler.transformPixmap(picture, working, qStringFromTkString(frame->transformationMode()));
        if (!ok)
            qCritical("[GUI] Cannot resize frame for motion detection");
    }
    if (ok && lines)
        ok = analyseLines(frame, working);
    if (frame->hasMotionBlocks())
        motion = false;
    if (ok && motion)
        ok = analyseMotionBlocks(frame, working);
    if (flags & VideoOutputFlag::LicensePlates)
        ok = analysePlates(object, picture, flags, ok);
    return ok;
}

bool QStreamViewController::analyseLines(const QSharedPointer<Frame> &frame,
                                         const QSharedPointer<FrameDecoded> &working)
{
    QList<TkCore::CrossLineF> overlay;
    QStreamView *view = nullptr;
    quint64 generation = 0;
    {
        StateLocker locker(this);
        overlay = m_lines;
        generation = m_linesGeneration;
        view = m_view.data();
    }
    IVideoAnalyserModuleComputeParams request;
    request.blocks = TkCore::Block8(StreamCell::AnalysisBlocks);
    request.blockCount = StreamCell::AnalysisBlocks;
    request.smoothingRadius = StreamCell::AnalysisFirst;
    request.pixelThreshold = StreamCell::AnalysisByteSetting;
    request.blockPixelThreshold = StreamCell::LinesSecond;
    const int width = working->pixmap()->width();
    const int height = working->pixmap()->height();
    for (const TkCore::CrossLineF &line : overlay) {
        IVideoAnalyserLine analysed;
        // The overlay shows the second counter first.
        analysed.secondCount = line.startValue;
        analysed.firstCount = line.endValue;
        analysed.start = TkCore::Point(int(line.start.x * width), int(line.start.y * height));
        analysed.end = TkCore::Point(int(line.end.x * width), int(line.end.y * height));
        request.lines.append(analysed);
    }
    if (!m_frameHandler.analyseMotion(working, request)) {
        qCritical("[GUI] Cannot do motion detection");
        return false;
    }
    StreamLineList computed;
    auto result = request.lines.begin();
    for (int i = 0; i < overlay.size(); ++i) {
        if (result == request.lines.end()) {
            qCritical("[GUI] Problem when computing list of lines");
            continue;
        }
        overlay[i].startValue = result->secondCount;
        overlay[i].endValue = result->firstCount;
        computed.append(QSharedPointer<IVideoAnalyserLine>::create(*result));
        ++result;
    }
    {
        StateLocker locker(this);
        if (m_linesGeneration == generation)
            m_lines = overlay;
    }
    frame->setMotionBlocks(request.blocks, 0);
    // The view's own list is changed in the GUI thread, by the cell's 1204 handler.
    postHandedOverEvent(this, new QStreamLinesComputedEvent(view, computed));
    return true;
}

bool QStreamViewController::analyseMotionBlocks(const QSharedPointer<Frame> &frame,
                                                const QSharedPointer<FrameDecoded> &working)
{
    IVideoAnalyserModuleComputeParams request;
    request.blocks = TkCore::Block8(StreamCell::AnalysisBlocks);
    request.blockCount = StreamCell::AnalysisBlocks;
    request.smoothingRadius = StreamCell::AnalysisFirst;
    request.pixelThreshold = StreamCell::AnalysisByteSetting;
    request.blockPixelThreshold = StreamCell::MotionSecond;
    if (!m_frameHandler.analyse(working, request)) {
        qCritical("[GUI] Cannot do motion detection");
        return false;
    }
    frame->setMotionBlocks(request.blocks, 0);
    return true;
}

bool QStreamViewController::analysePlates(const QSharedPointer<FrameObject> &object,
                                          const QSharedPointer<FrameDecoded> &picture, uint32_t flags, bool ok)
{
    const QSharedPointer<Frame> frame = object->frame();
    postPlateThumbnail(frame, picture);
    QList<TkCore::RectF> areas;
    {
        StateLocker locker(this);
        areas = m_plateSearchAreas;
    }
    IVideoAnalyserModuleComputeParams request;
    const int width = picture->pixmap()->width();
    const int height = picture->pixmap()->height();
    for (const TkCore::RectF &area : areas)
        request.areas.append(TkCore::Rect(int(area.x * width), int(area.y * height), int(area.width * width),
                                          int(area.height * height)));
    if (request.areas.isEmpty())
        return ok;
    QString folder;
    if (flags & VideoOutputFlag::AnalysisReports)
        folder = plateReportFolder(frame->metaSequence(), object.data());
    if (!m_frameHandler.analyseWithReport(picture, request, tkStringFromQString(folder, 3))) {
        qCritical("[GUI] Cannot do plate number extraction");
        return false;
    }
    for (const TkCore::LicensePlate &plate : request.plates)
        frame->addLicensePlate(plate);
    return true;
}

QString QStreamViewController::plateReportFolder(int sequence, const void *frameObject)
{
    return QString::asprintf(StreamCell::PlateReportFolderFormat, qPrintable(getReportsDirectory().absolutePath()),
                             sequence, frameObject);
}

void QStreamViewController::postPlateThumbnail(const QSharedPointer<Frame> &frame,
                                               const QSharedPointer<FrameDecoded> &picture)
{
    if (frame->licensePlates().isEmpty())
        return;
    IMediaPlaybackServices *services = playback();
    if (!services || services->isPlateOverviewLocked())
        return;
    const TkCore::LicensePlate &plate = frame->licensePlates().at(0);
    const int width = picture->pixmap()->width();
    const int height = picture->pixmap()->height();
    TkCore::Size source = plate.analyzedFrameSize();
    if (source.width <= 0 || source.height <= 0)
        source = TkCore::Size(width, height);
    const TkCore::Rect &area = plate.plateArea();
    const double sx = double(width) / source.width;
    const double sy = double(height) / source.height;
    const TkCore::Rect scaled(int(area.x * sx), int(area.y * sy), int(area.width * sx), int(area.height * sy));
    if (scaled.width <= 0 || scaled.height <= 0)
        return;
    const double factor = std::min(double(StreamCell::PlateThumbnailWidth) / scaled.width,
                                   double(StreamCell::PlateThumbnailHeight) / scaled.height);
    IVideoFilterParams request;
    request.features = StreamCell::PlateCutFeatures;
    request.viewRect = scaled;
    request.size = TkCore::Size(int(std::floor(scaled.width * factor)), int(std::floor(scaled.height * factor)));
    request.format = picture->pixmap()->format();
    QSharedPointer<FrameDecoded> cut;
    if (!m_plateFrameHandler.filterPixmap(picture, request, cut, FrameHandler::DefaultFilterOption) || !cut) {
        qDebug("[GUI] Failed to extract the plate (%s) from the frame", plate.plateNumber().c_str());
        return;
    }
    QSharedPointer<TkImage::PicturePixmap> converted;
    if (m_plateFrameHandler.convertPixmap(cut, TkImage::PixmapFormat::BGRA, converted) && converted)
        postHandedOverEvent(QCoreApplication::instance(), new QServerPlateFrameEvent(converted));
}

void QStreamViewController::postOverview(const QSharedPointer<FrameObject> &object)
{
    const QSharedPointer<Frame> frame = object->frame();
    if (m_overviewPosted || !frame->isSyncFrame())
        return;
    const QSharedPointer<NamedStreamDevice> stream = getNamedStreamDevice();
    if (!stream)
        return;
    ISearchModeServices *search = QApplicationGUIManagers::getSearchModeServices();
    if (search && search->isHeatMapMode())
        return;
    const QSharedPointer<TaskThread> fast = getFastTaskThread();
    if (fast) {
        postHandedOverEvent(fast.data(), new QStreamOverviewEvent(
                                             stream, frame, m_overviewMode.load() == StreamCell::OverviewOverwrite));
    }
    m_overviewPosted = true;
}

void QStreamViewController::chooseOutput(const QSharedPointer<FrameDecoded> &)
{
    const bool tryModule = m_hwAccelKind == AccelerationKind::DirectDraw || m_hwAccelKind == AccelerationKind::Direct2D;
    QSharedPointer<IVideoOutputModuleContext> context;
    quintptr window = 0;
    {
        StateLocker locker(this);
        context = m_outputContext;
        window = m_windowHandle;
    }
    if (!tryModule) {
        qDebug("[GUI] Force usage of Qt rendering for video output");
    } else if (!context) {
        QSharedPointer<IVideoOutputModule> module = ModulesController::instance()->findVideoOutputModule(
            VideoLookupOptions(m_forceSoftware ? 0 : m_hwAccelKind));
        if (!module || !window) {
            qWarning("[GUI] No video output module found, will use the Qt rendering");
        } else {
            IVideoOutputModuleContext *created = module->createContext(window, nullptr);
            if (created) {
                context = QSharedPointer<IVideoOutputModuleContext>(created);
                {
                    OutputContextLock lock(created);
                    m_outputPixmapFormat = created->preferredPixmapFormat();
                }
                StateLocker locker(this);
                m_outputContext = context;
            } else {
                qWarning("[GUI] No video output module found, will use the Qt rendering");
            }
        }
    }
    m_outputSelectionPending = false;
    if (context) {
        if (QStreamView *view = viewLocked())
            view->getImageCanvas()->setPaintPictures(false);
    }
}

void QStreamViewController::render(const QSharedPointer<VideoFrame> &frame, TkCore::PerfMeasure *perf)
{
    TkCore::Rect rect;
    if (frame) {
        VideoOutputParams request;
        QSharedPointer<StreamViewStreamHandler> handler;
        {
            // The request is filled and copied here; the renderer works on the
            // copy while the GUI and the task thread change the request.
            StateLocker locker(this);
            if (!m_view)
                return;
            m_renderParams.showIndicator = m_excludedFromTimeBar.load();
            m_renderParams.hideDoubtRemoval = m_gridIndex == StreamCell::SearchPlayerGrid;
            m_renderParams.hideFlagBlocks = m_noViewOverlay.load();
            if (!m_transformationForced && frame->frame() && frame->frame()->frame())
                m_renderParams.transformation = qStringFromTkString(frame->frame()->frame()->transformationMode());
            request = m_renderParams;
            handler = m_streamHandler;
        }
        if (handler)
            renderVideoFrame(handler.data(), m_outputState, m_outputPixmapFormat, frame, request, rect, perf);
    }
    StateLocker locker(this);
    m_videoRect = rect;
}

// GUI-thread slots -----------------------------------------------------------

bool QStreamViewController::reportsCurrentTime()
{
    if (!m_reportsCurrentTime)
        return false;
    const IStreamCellServices *services = IStreamCellServices::get();
    if (!services || services->isLiveMode())
        return true;
    // A camera cannot replay: while the others replay recordings its cell
    // goes on showing live pictures, whose times would carry the bar (and the
    // next Play) away from the time replayed.
    const QSharedPointer<NamedStreamDevice> stream = getNamedStreamDevice();
    const QSharedPointer<NamedDevice> device = stream ? stream->getNamedDevice() : QSharedPointer<NamedDevice>();
    return device && (device->getCategory() == NamedDevice::CategoryRecordingServer || stream->isLocalFile());
}

void QStreamViewController::frameInfosReceived(qint64 seconds, quint32 microseconds)
{
    if (!reportsCurrentTime())
        return;
    if (IMediaPlaybackServices *services = playback())
        services->updateCurrentTime(getGridViewController() ? getGridIndex() : -1, seconds, microseconds);
}

void QStreamViewController::customEvent(QEvent *event)
{
    // The 1204 event comes from the acquisition thread; for other events this does nothing.
    takeHandedOverEvent(event);
    if (int(event->type()) != QUserEvent::StreamLinesComputed) {
        QAbstractMediaViewController::customEvent(event);
        return;
    }
    auto *computed = static_cast<QStreamLinesComputedEvent *>(event);
    // The view may have gone since the frame was analysed.
    auto *view = qobject_cast<QStreamView *>(computed->view.data());
    if (!view || view != m_view.data() || !view->getOverlayView() || !view->getOverlayView()->getLinesView())
        return;
    QStreamLinesView *linesView = view->getOverlayView()->getLinesView();
    QList<TkCore::CrossLineF> lines = linesView->lines();
    for (int i = 0; i < lines.size() && i < computed->lines.size(); ++i) {
        lines[i].startValue = computed->lines.at(i)->secondCount;
        lines[i].endValue = computed->lines.at(i)->firstCount;
    }
    m_applyingComputedLines = true;
    linesView->setLines(lines);
    m_applyingComputedLines = false;
    ++m_linesEventsApplied;
}

// What tests read ----------------------------------------------------------

QSharedPointer<IVideoOutputModuleContext> QStreamViewController::getOutputContext()
{
    StateLocker locker(this);
    return m_outputContext;
}

QSharedPointer<FrameObject> QStreamViewController::getPendingFrame()
{
    StateLocker locker(this);
    return m_pendingFrame;
}

QSharedPointer<FrameObject> QStreamViewController::getLastDecodedFrame()
{
    StateLocker locker(this);
    return m_lastDecodedFrame;
}

QSharedPointer<VideoFrame> QStreamViewController::getLastVideoFrame()
{
    StateLocker locker(this);
    return m_lastVideoFrame;
}
