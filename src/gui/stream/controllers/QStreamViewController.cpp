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
#include "gui/stream/IMediaGridIndex.h"
#include "gui/stream/QImageCanvas.h"
#include "gui/stream/controllers/IMediaPlaybackServices.h"
#include "gui/stream/controllers/ISearchModeServices.h"
#include "media/modules/IVideoOutputModule.h"
#include "media/modules/ModulesController.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "services/threads/TaskThread.h"
#include "support/TkQtConversions.h"
#include "toolkit/core/Chrono.h"
#include "toolkit/core/VideoTransformation.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

#include <atomic>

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
} // namespace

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
    m_qtRendering = m_hwAccelKind == AccelerationKind::None;
    m_streamHandler =
        QSharedPointer<StreamViewStreamHandler>(new StreamViewStreamHandler(&m_stateMutex), &QObject::deleteLater);
    m_smartStreamTimer.setSingleShot(true);
    m_smartStreamTimer.setInterval(StreamCell::SmartStreamRestartMs);
    m_zoomOverlayTimer.setSingleShot(true);
    m_zoomOverlayTimer.setInterval(StreamCell::ZoomOverlayMs);

    if (view) {
        view->setEventHandler(this);
        connect(view, &QStreamView::blocksSelectionChanged, this, &QStreamViewController::blocksSelectionChanged);
        QImageCanvas *canvas = view->getImageCanvas();
        updateWindowHandle();
        if (m_hwAccelKind == AccelerationKind::None && canvas)
            canvas->setQtRendering(true);
        connect(view, &QStreamView::frameInfosReceived, this, &QStreamViewController::frameInfosReceived);
        if (canvas) {
            connect(canvas, &QImageCanvas::resized, this, qOverload<>(&QStreamViewController::refreshVideoOutput));
            connect(canvas, &QImageCanvas::moved, this, qOverload<>(&QStreamViewController::refreshVideoOutput));
            connect(canvas, &QImageCanvas::showed, this, qOverload<>(&QStreamViewController::refreshVideoOutput));
        }
        connect(this, &QStreamViewController::errorStateChanged, view, &QStreamView::updateErrorState);
        connect(view, &QAbstractMediaView::selected, this, &QStreamViewController::updateViewMirror);
        connect(view, &QAbstractMediaView::unselected, this, &QStreamViewController::updateViewMirror);
        view->installEventFilter(this);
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

void QStreamViewController::updateViewMirror()
{
    QStreamView *view = m_view.data();
    m_viewVisible.store(view && view->isVisible());
    m_viewSelected.store(view && view->isSelected());
}

QStreamView *QStreamViewController::viewLocked()
{
    QMutexLocker locker(&m_stateMutex);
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
    QMutexLocker locker(&m_stateMutex);
    m_windowHandle = handle;
}

// Binding ------------------------------------------------------------------

void QStreamViewController::bindAcquisition(const QSharedPointer<MediaItemAtomic> &item,
                                            const QSharedPointer<AcquisitionThread> &acquisition,
                                            const QString &password)
{
    if (m_streamHandler && m_acquisition)
        disconnect(m_streamHandler.data(), &AcquisitionStreamHandler::frameArrived, m_acquisition.data(), nullptr);
    setMediaItem(item);
    {
        QMutexLocker locker(&m_stateMutex);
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
        QMutexLocker locker(&m_stateMutex);
        m_renderParams.viewPoint = QString::fromLatin1(position ? position : "");
    }
    if (acquisition)
        acquisition->connectStreamHandler(m_streamHandler);
}

void QStreamViewController::setOverviewMode(int mode)
{
    m_overviewMode = mode;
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
    QMutexLocker locker(&m_stateMutex);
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
    QMutexLocker locker(&m_stateMutex);
    return m_renderParams;
}

int QStreamViewController::getZoomLevel()
{
    QMutexLocker locker(&m_stateMutex);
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
    QMutexLocker locker(&m_stateMutex);
    return m_videoRect;
}

void QStreamViewController::setPlateSearchAreas(const QList<TkCore::RectF> &areas)
{
    QMutexLocker locker(&m_stateMutex);
    m_plateSearchAreas = areas;
}

QSharedPointer<NamedStreamDevice> QStreamViewController::getNamedStreamDevice()
{
    QMutexLocker locker(&m_stateMutex);
    return m_stream;
}

void QStreamViewController::updateContentInfos(const StreamViewContentInfos &infos)
{
    if (IMediaPlaybackServices *services = playback())
        services->updateContentInfos(viewLocked(), infos);
}

void QStreamViewController::onStreamError(int code)
{
    Q_EMIT errorStateChanged(true, code);
}

// Resets -------------------------------------------------------------------

void QStreamViewController::refreshOutputGeometry()
{
    QSharedPointer<IVideoOutputModuleContext> context;
    {
        QMutexLocker locker(&m_stateMutex);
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
        QMutexLocker locker(&m_stateMutex);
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
        QMutexLocker processing(&m_processingMutex);
        m_fisheyeImage = false;
        m_outputSelectionPending = true;
        m_overviewPosted = false;
        m_outputPixmapFormat = TkImage::PixmapFormat::BGRA;
    }
    m_overviewMode = StreamCell::OverviewOverwrite;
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
        QMutexLocker processing(&m_processingMutex);
        QMutexLocker locker(&m_stateMutex);
        m_pendingFrame.reset();
        m_lastDecodedFrame.reset();
        m_lastVideoFrame.reset();
        m_acquisition.reset();
        m_outputContext.reset();
        m_stream.reset();
        m_frameHandler.reset();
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
        QMutexLocker processing(&m_processingMutex);
        m_fisheyeImage = false;
        m_outputSelectionPending = true;
        m_overviewPosted = false;
        m_outputPixmapFormat = TkImage::PixmapFormat::BGRA;
        {
            QMutexLocker locker(&m_stateMutex);
            m_acquisition.reset();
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

void QStreamViewController::detachStreamHandler()
{
    {
        QMutexLocker processing(&m_processingMutex);
        QMutexLocker locker(&m_stateMutex);
        m_view.clear();
        m_stream.reset();
    }
    // The acquisition thread drops this listener at its next frame.
    markForRemoval();
    if (m_streamHandler) {
        m_streamHandler->setController({});
        m_streamHandler.reset();
    }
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
    QMutexLocker locker(&m_stateMutex);
    return !m_acquisition.isNull();
}

QSharedPointer<AcquisitionThread> QStreamViewController::getAcquisition() const
{
    QMutexLocker locker(&m_stateMutex);
    return m_acquisition;
}

void QStreamViewController::stopAcquisition()
{
    QSharedPointer<AcquisitionThread> acquisition;
    {
        QMutexLocker locker(&m_stateMutex);
        acquisition.swap(m_acquisition);
    }
    if (acquisition) {
        acquisition->requestStop();
        acquisition->dispose();
    }
}

void QStreamViewController::updateVideoOutput(bool waitRendering)
{
    updateViewMirror();
    refreshOutputGeometry();
    QSharedPointer<FrameObject> pending;
    QSharedPointer<VideoFrame> refreshed;
    {
        QMutexLocker locker(&m_stateMutex);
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
    redrawFrame(pending, refreshed, waitRendering);
}

// Frame intake -------------------------------------------------------------

void QStreamViewController::onFrame(StreamInfos *, QSharedPointer<FrameObject> &object, TkCore::PerfMeasure *perf)
{
    const QSharedPointer<Frame> frame = object ? object->frame() : QSharedPointer<Frame>();
    if (!frame)
        return;
    QStreamView *view = viewLocked();
    if (!view) {
        markForRemoval();
        return;
    }
    if (!frame->isGhost()) {
        QMutexLocker locker(&m_stateMutex);
        m_outputState.holdPlates = false;
    }
    if (frame->isError()) {
        {
            QMutexLocker locker(&m_stateMutex);
            m_pendingFrame.reset();
            m_lastDecodedFrame.reset();
            m_lastVideoFrame.reset();
        }
        blankOutput();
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
            QCoreApplication::postEvent(receiver, new QServerDataFrameEvent(bytes, getNamedStreamDevice()));
        return;
    }
    if (!frame->isVideo())
        return;
    Q_EMIT errorStateChanged(false, 0);
    view->addVideoFrame(frame->size(), QString::fromLatin1(frame->dataType().displayName()));
    if (m_viewVisible.load()) {
        {
            QMutexLocker locker(&m_stateMutex);
            m_pendingFrame.reset();
        }
        decodeAndRender(object, true, perf);
    } else {
        QMutexLocker locker(&m_stateMutex);
        m_pendingFrame = object;
        m_lastVideoFrame.reset();
    }
}

void QStreamViewController::decodeAndRender(const QSharedPointer<FrameObject> &frame, bool wait,
                                            TkCore::PerfMeasure *perf)
{
    if (!frame) {
        blankOutput();
        return;
    }
    if (wait)
        m_processingMutex.lock();
    else if (!m_processingMutex.tryLock())
        return;
    process(frame, perf);
    m_processingMutex.unlock();
}

void QStreamViewController::redraw(bool wait)
{
    QSharedPointer<FrameObject> pending;
    QSharedPointer<VideoFrame> last;
    {
        QMutexLocker locker(&m_stateMutex);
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
    if (wait)
        m_processingMutex.lock();
    else if (!m_processingMutex.tryLock())
        return;
    render(last, nullptr);
    m_processingMutex.unlock();
}

// Decode, analyse, render --------------------------------------------------

void QStreamViewController::process(const QSharedPointer<FrameObject> &object, TkCore::PerfMeasure *perf)
{
    if (processHook)
        processHook();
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

    IMediaPlaybackServices *services = playback();
    ICodecModuleDecodeParams params;
    params.forceOutput = services && !services->isPlaying();
    QSharedPointer<FrameDecoded> picture;
    bool failed = false;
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
            QMutexLocker locker(&m_stateMutex);
            m_lastDecodedFrame = object;
        }
    } else if (picture) {
        object->addDecoded(FrameDecodedIdentifier(), picture);
        QMutexLocker locker(&m_stateMutex);
        m_lastDecodedFrame = object;
    } else {
        failed = true;
    }
    perfStep(perf, StreamCell::StepDecode);

    if (frame->isGhost() || failed)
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
        QMutexLocker locker(&m_stateMutex);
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
}

bool QStreamViewController::analyse(const QSharedPointer<FrameObject> &, const QSharedPointer<FrameDecoded> &)
{
    return true;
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
        QCoreApplication::postEvent(
            fast.data(), new QStreamOverviewEvent(stream, frame, m_overviewMode == StreamCell::OverviewOverwrite));
    }
    m_overviewPosted = true;
}

void QStreamViewController::chooseOutput(const QSharedPointer<FrameDecoded> &)
{
    const bool tryModule = m_hwAccelKind == AccelerationKind::DirectDraw || m_hwAccelKind == AccelerationKind::Direct2D;
    QSharedPointer<IVideoOutputModuleContext> context;
    quintptr window = 0;
    {
        QMutexLocker locker(&m_stateMutex);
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
                QMutexLocker locker(&m_stateMutex);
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
        StreamViewStreamHandler *handler = nullptr;
        {
            QMutexLocker locker(&m_stateMutex);
            if (!m_view)
                return;
            if (!m_transformationForced && frame->frame() && frame->frame()->frame())
                m_renderParams.transformation = qStringFromTkString(frame->frame()->frame()->transformationMode());
            request = m_renderParams;
            handler = m_streamHandler.data();
        }
        if (handler)
            renderVideoFrame(handler, m_outputState, m_outputPixmapFormat, frame, request, rect, perf);
    }
    QMutexLocker locker(&m_stateMutex);
    m_videoRect = rect;
}

// GUI-thread slots -----------------------------------------------------------

void QStreamViewController::frameInfosReceived(qint64 seconds, quint32 microseconds)
{
    if (!m_reportsCurrentTime)
        return;
    if (IMediaPlaybackServices *services = playback())
        services->updateCurrentTime(getGridViewController() ? getGridIndex() : -1, seconds, microseconds);
}

void QStreamViewController::blocksSelectionChanged() {}

void QStreamViewController::updateLicensePlateAreaSearch() {}

void QStreamViewController::refreshSmartStream() {}

void QStreamViewController::zoomOverlayTimeout() {}

void QStreamViewController::customEvent(QEvent *event)
{
    QAbstractMediaViewController::customEvent(event);
}

// The cell input fills these.
void QStreamViewController::streamViewEntered(QEvent *) {}
void QStreamViewController::streamViewLeft(QEvent *) {}
void QStreamViewController::streamViewResized(QResizeEvent *) {}
void QStreamViewController::streamViewDoubleClicked(QMouseEvent *) {}
void QStreamViewController::streamViewWheelMoved(QWheelEvent *) {}
void QStreamViewController::streamViewMouseMoved(QMouseEvent *) {}
void QStreamViewController::streamViewMousePressed(QMouseEvent *) {}
void QStreamViewController::streamViewMouseReleased(QMouseEvent *) {}
bool QStreamViewController::streamBlocksMousePressed(QMouseEvent *)
{
    return false;
}
bool QStreamViewController::streamBlocksMouseReleased(QMouseEvent *)
{
    return false;
}
bool QStreamViewController::streamBlocksMouseMoved(QMouseEvent *)
{
    return false;
}

// What tests read ----------------------------------------------------------

QSharedPointer<IVideoOutputModuleContext> QStreamViewController::getOutputContext()
{
    QMutexLocker locker(&m_stateMutex);
    return m_outputContext;
}

QSharedPointer<FrameObject> QStreamViewController::getPendingFrame()
{
    QMutexLocker locker(&m_stateMutex);
    return m_pendingFrame;
}

QSharedPointer<FrameObject> QStreamViewController::getLastDecodedFrame()
{
    QMutexLocker locker(&m_stateMutex);
    return m_lastDecodedFrame;
}

QSharedPointer<VideoFrame> QStreamViewController::getLastVideoFrame()
{
    QMutexLocker locker(&m_stateMutex);
    return m_lastVideoFrame;
}
