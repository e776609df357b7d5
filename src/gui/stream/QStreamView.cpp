/*
 * Shows one video stream with its overlay and information text, and turns counted frames into
 * rates. Decoder-side calls store frame data and counters under m_lock; updateStatistics turns the
 * counters into rates at each interval, and updateMediaInfos reads both to compose the text.
 * Changed notices reach that text through a queued call, because they may be set outside the GUI
 * thread. The canvas host draws the pictures, counts the displayed ones straight into
 * m_displayedPictures and reports when the overlay is needed. Mouse, wheel, enter, leave and
 * resize events go on to the handler, if one is set.
 */
#include "gui/stream/QStreamView.h"

#include "acquisition/render/QPicturePixmapImage.h"
#include "app/paths/DisplayGlobals.h"
#include "app/texts/TsHelper.h"
#include "gui/stream/QOverlayInfo.h"
#include "gui/stream/QStreamLicensePlateView.h"
#include "gui/stream/QStreamOverlayView.h"
#include "gui/stream/StreamViewConstants.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QLocale>
#include <QResizeEvent>
#include <QToolTip>
#include <QWheelEvent>

namespace
{
// Holds the write lock for a scope, so that an early return cannot leave it locked. Copying is
// deleted because a copy would unlock a second time.
class WriteLocker
{
public:
    explicit WriteLocker(QReadWriteLockable &lock) : m_lock(lock) { m_lock.lockForWrite(); }
    ~WriteLocker() { m_lock.unlock(); }
    WriteLocker(const WriteLocker &) = delete;
    WriteLocker &operator=(const WriteLocker &) = delete;

private:
    QReadWriteLockable &m_lock;
};

class ReadLocker
{
public:
    explicit ReadLocker(QReadWriteLockable &lock) : m_lock(lock) { m_lock.lockForRead(); }
    ~ReadLocker() { m_lock.unlock(); }
    ReadLocker(const ReadLocker &) = delete;
    ReadLocker &operator=(const ReadLocker &) = delete;

private:
    QReadWriteLockable &m_lock;
};

// Rates as the language shown writes numbers (the default locale; C's for English).
QString fixed2(double value)
{
    return QLocale().toString(value, 'f', 2);
}

// Stores a notice and tells whether it changed. The lock is released on return, so the caller
// posts its update without holding it, and a setter repeated with the same value queues nothing.
template <typename T> bool setNotice(QReadWriteLockable &lock, T &notice, const T &value)
{
    WriteLocker locker(lock);
    if (notice == value)
        return false;
    notice = value;
    return true;
}

// Joins segments that each bring their own leading space: " Cam" and " 640x480" become " Cam |
// 640x480". An empty segment adds no bar, so callers need not test what they pass.
void appendSegment(QString &text, const QString &segment)
{
    if (segment.isEmpty())
        return;
    if (!text.isEmpty())
        text += QLatin1String(" |");
    text += segment;
}
} // namespace

QStreamView::QStreamView(QWidget *parent) : QAbstractMediaView(StreamViewConstants::StreamViewType, parent)
{
    // A native canvas must not turn the translucent overlay, its sibling,
    // into a native, opaque window over the video.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    // Created without a parent because setLayout below makes the view its owner.
    m_canvas = new QImageCanvas(nullptr);
    m_canvas->setContentsMargins(0, 0, 0, 0);
    // Connected before the overlay exists: needViewOverlay tests m_overlay, so an early signal is
    // only recorded in m_overlayNeeded.
    connect(m_canvas, &QImageCanvas::viewOverlayNeeded, this, &QStreamView::needViewOverlay);
    setLayout(m_canvas);
    {
        WriteLocker locker(m_lock);
        // The host receives the address of m_displayedPictures, so that member must stay in place
        // as long as the canvas lives.
        m_canvas->initializeCanvas(ImageCanvasTypeQPainter, &m_displayedPictures, this, Qt::black);
    }
    // A child of the view but not part of its layout: its size has to be set by hand, here and in
    // resizeEvent.
    m_overlay = new QStreamOverlayView(this);
    m_overlay->setEventHandler(this);
    m_overlay->setFixedSize(width(), height());
    m_overlay->hide();
    m_digitalZoom = false;
    m_error = false;
    connect(m_overlay->getBlocksView(), &QStreamBlocksView::blocksSelectionChanged, this,
            &QStreamView::blocksSelectionChanged);
    setAttribute(Qt::WA_MouseTracking);
}

// The overlay is deleted here and not left to the QWidget destructor, which runs when the
// QStreamView part, its event handler, is already gone. The handler is detached first, so that the
// overlay cannot call back while it is being destroyed.
QStreamView::~QStreamView()
{
    if (m_overlay) {
        m_overlay->setEventHandler(nullptr);
        delete m_overlay;
        m_overlay = nullptr;
    }
}

QStreamLicensePlateView *QStreamView::getLicensePlateView() const
{
    return m_overlay ? m_overlay->getLicensePlateView() : nullptr;
}

void QStreamView::reinitializeCanvas(int type)
{
    m_canvas->initializeCanvas(ImageCanvasType(type), &m_displayedPictures, this, Qt::black);
}

// Returns whether the canvas in place afterwards suits the request. The write lock is held from
// the test to the switch, so that two threads cannot both find the canvas unsuitable and replace
// it at once.
bool QStreamView::requestCanvasKind(int kinds, bool forceQPainter)
{
    WriteLocker locker(m_lock);
    if (m_canvas->acceptsKind(kinds)) {
        // A forced request rebuilds the QPainter canvas even though the present one would do.
        if (forceQPainter)
            reinitializeCanvas(ImageCanvasTypeQPainter);
        return true;
    }
    // This branch returns in every case, so the QPainter branch below is reached only by requests
    // that do not name OpenGL.
    if (kinds & CanvasKindOpenGL) {
        if (getFisheyeRenderer() == 1 && QImageCanvas::isOpenGLAvailable()) {
            reinitializeCanvas(ImageCanvasTypeOpenGL);
            return true;
        }
        // The answer stays false even when the canvas is switched here, since OpenGL was asked for
        // and is not what the caller gets.
        if (forceQPainter)
            reinitializeCanvas(ImageCanvasTypeQPainter);
        return false;
    }
    if (kinds & CanvasKindQPainter) {
        reinitializeCanvas(ImageCanvasTypeQPainter);
        return true;
    }
    return false;
}

void QStreamView::setPicture(const QSharedPointer<QImage> &picture)
{
    // The view's lock is not needed to read m_canvas: the pointer is set once in the constructor,
    // and a change of canvas kind happens inside the host.
    m_canvas->setPicture(picture);
}

void QStreamView::setPicture(const QSharedPointer<QPicturePixmapImage> &picture)
{
    m_canvas->setPicture(picture);
}

void QStreamView::setFrameInfos(const TkCore::Timeval &time, const TkCore::Size &size, int flags)
{
    {
        WriteLocker locker(m_lock);
        m_frameTime = time;
        m_pictureSize = size;
        m_pipelineFlags = flags;
    }
    // Emitted after the lock is released, in the caller's thread: a directly connected slot may
    // then call a method that takes the lock, such as rates().
    emit frameInfosReceived(qint64(time.seconds()), quint32(time.microseconds()));
}

void QStreamView::addVideoFrame(int bytes, const QString &format)
{
    WriteLocker locker(m_lock);
    // Counts since the last reset, not a total. The sum is 32 bits wide and wraps at 4 GiB if
    // nothing resets it before.
    m_videoBytes += uint32_t(bytes);
    ++m_videoFrames;
    m_videoFormat = format;
}

void QStreamView::addAudioFrame(int bytes, const QString &format)
{
    WriteLocker locker(m_lock);
    m_audioBytes += uint32_t(bytes);
    ++m_audioFrames;
    m_audioFormat = format;
}

// Queued to the view's own thread, since updateMediaInfos touches widgets. Qt drops the call if
// the view is destroyed before it runs.
void QStreamView::postMediaInfosUpdate()
{
    QMetaObject::invokeMethod(
        this, [this] { updateMediaInfos(); }, Qt::QueuedConnection);
}

// Leaves m_rates and the formats alone, unlike clearPicture.
void QStreamView::restartCounts()
{
    WriteLocker locker(m_lock);
    m_videoFrames = 0;
    m_videoBytes = 0;
    m_audioFrames = 0;
    m_audioBytes = 0;
    m_displayedPictures = 0;
}

void QStreamView::setPicturesUndecoded(bool undecoded)
{
    if (setNotice(m_lock, m_picturesUndecoded, undecoded))
        postMediaInfosUpdate();
}

void QStreamView::setCameraSilent(bool silent)
{
    if (setNotice(m_lock, m_cameraSilent, silent))
        postMediaInfosUpdate();
}

void QStreamView::setAwaitingKeyPicture(bool awaiting)
{
    if (setNotice(m_lock, m_awaitingKeyPicture, awaiting))
        postMediaInfosUpdate();
}

void QStreamView::setAwaitedProfile(const QString &profile)
{
    if (setNotice(m_lock, m_awaitedProfile, profile))
        postMediaInfosUpdate();
}

void QStreamView::setMissingProfile(const QString &profile)
{
    if (setNotice(m_lock, m_missingProfile, profile))
        postMediaInfosUpdate();
}

bool QStreamView::arePicturesUndecoded() const
{
    ReadLocker locker(m_lock);
    return m_picturesUndecoded;
}

void QStreamView::setStreamTitles(int streamId, const QString &streamTitle, const QString &deviceTitle)
{
    // The titles are written without the lock, and updateMediaInfos reads them without it too, so
    // this belongs in the GUI thread.
    m_streamId = streamId;
    m_streamTitle = streamTitle;
    m_deviceTitle = deviceTitle;
    updateMediaInfos();
}

void QStreamView::clearPicture()
{
    {
        // The block ends before updateMediaInfos is called, because that method takes the same
        // lock for reading.
        WriteLocker locker(m_lock);
        m_pictureSize = TkCore::Size();
        m_frameTime = TkCore::Timeval(0, 0);
        m_videoFrames = 0;
        m_videoBytes = 0;
        m_videoFormat.clear();
        m_pipelineFlags = 0;
        m_audioFrames = 0;
        m_audioBytes = 0;
        m_audioFormat.clear();
        // Both speak of the picture shown; the others of the stream, and stay.
        m_picturesUndecoded = false;
        m_cameraSilent = false;
        m_rates = StreamViewRates();
        m_displayedPictures = 0;
    }
    m_canvas->setPicture(QSharedPointer<QImage>());
    updateMediaInfos();
}

void QStreamView::select()
{
    QAbstractMediaView::select();
    if (m_overlay)
        m_overlay->getBlocksView()->ignoreNextClick();
}

void QStreamView::windowMoved()
{
    if (m_canvas)
        m_canvas->notifyMoved();
}

// Returns a copy made under the lock, so that the five figures belong to the same interval.
StreamViewRates QStreamView::rates()
{
    ReadLocker locker(m_lock);
    return m_rates;
}

void QStreamView::updateStatistics(int intervalMs)
{
    // Without a time span there is no rate: the counters keep counting.
    if (intervalMs <= 0)
        return;
    {
        WriteLocker locker(m_lock);
        // With an interval of 2000 ms, 50 frames and 500000 bytes give 25 frames and 250 KB per
        // second; a KB is 1000 bytes here.
        const double seconds = intervalMs / 1000.0;
        m_rates.videoFrameRate = m_videoFrames / seconds;
        m_rates.videoDataRate = m_videoBytes / seconds / 1000.0;
        m_rates.audioFrameRate = m_audioFrames / seconds;
        m_rates.audioDataRate = m_audioBytes / seconds / 1000.0;
        m_rates.displayedRate = m_displayedPictures / seconds;
        // Reset under the same lock that covered the reading, so that a frame arriving in between
        // is neither lost nor counted twice.
        m_videoFrames = 0;
        m_videoBytes = 0;
        m_audioFrames = 0;
        m_audioBytes = 0;
        m_displayedPictures = 0;
    }
    updateMediaInfos();
}

// Builds the text from left to right: notice, titles, video, audio, time. Each mask bit switches
// one item. The default mask 863 is 0x35F, which leaves out the device title (0x020), the
// microseconds (0x080) and the pipeline flags (0x400).
void QStreamView::updateMediaInfos()
{
    if (!hasMediaInfosView())
        return;
    const int mask = getInfosMask();
    const QChar space(QLatin1Char(' '));
    // An error replaces the whole text, whatever the mask says, and clears the tool tip so that no
    // earlier notice stays behind it.
    if (m_error) {
        setMediaInfosText(space + tr("%0: %1").arg(m_streamTitle, TsHelper::getStreamErrorText(m_errorKind)));
        getMediaInfosView()->setToolTip(QString());
        return;
    }
    QString text;
    if ((mask & 0x020) && !m_deviceTitle.isEmpty())
        text += space + m_deviceTitle;
    if (mask & 0x001)
        text += space + m_streamTitle;
    // The canvas is asked before the lock is taken: the lock order is the
    // view's lock, then the host's.
    const bool canvasPaints = m_canvas && m_canvas->testFlags(CanvasFlagPictures);
    TkCore::Timeval frameTime;
    QString tip;
    {
        // One read lock spans the figures, the short notice and the tool tip, so that they
        // describe the same state.
        ReadLocker locker(m_lock);
        // Copied so that the date can be formatted after the lock is released.
        frameTime = m_frameTime;
        if (mask & (0x004 | 0x008 | 0x010 | 0x040 | 0x400)) {
            QString video;
            if ((mask & 0x040) && !m_videoFormat.isEmpty())
                video += space + m_videoFormat;
            // Each known flag adds a letter and a space, and the last space becomes the bracket: 5
            // gives " (D O)". A value with none of the three low bits, such as 8, leaves no space
            // at the end and gives " ()".
            if ((mask & 0x400) && m_pipelineFlags != 0) {
                QString flags = QStringLiteral(" (");
                if (m_pipelineFlags & 1)
                    flags += QLatin1String("D ");
                if (m_pipelineFlags & 2)
                    flags += QLatin1String("F ");
                if (m_pipelineFlags & 4)
                    flags += QLatin1String("O ");
                if (flags.endsWith(space))
                    flags[flags.size() - 1] = QLatin1Char(')');
                else
                    flags += QLatin1Char(')');
                video += flags;
            }
            if (mask & 0x004)
                video += space + QStringLiteral("%1x%2").arg(m_pictureSize.width).arg(m_pictureSize.height);
            if (mask & 0x008) {
                // Both rates are shown, displayed before received, only if the canvas reports that
                // it paints pictures; otherwise the received rate stands alone.
                if (canvasPaints)
                    video += space + tr("%0/%1 FPS").arg(fixed2(m_rates.displayedRate), fixed2(m_rates.videoFrameRate));
                else
                    video += space + tr("%0 FPS").arg(fixed2(m_rates.videoFrameRate));
            }
            if (mask & 0x010)
                video += space + tr("(%0 KB/s)").arg(fixed2(m_rates.videoDataRate));
            // May be empty, for instance when only 0x400 is set and the flags are 0; then no bar
            // appears.
            appendSegment(text, video);
        }
        // A still or missing picture must not pass for a live one, nor another profile for the one set: the
        // notice comes first, where a narrow cell does not cut it off.
        const QStringList notices = noticesLocked();
        // Only the first notice fits into the text; the tool tip below lists them all, one to a
        // line, and is empty when there are none.
        if (!notices.isEmpty()) {
            QString notice = space + notices.first();
            appendSegment(notice, text);
            text = notice;
        }
        tip = noticesLocked(true).join(QLatin1Char('\n'));
        // A stream without audio shows no audio segment.
        if ((mask & (0x100 | 0x200)) && !m_audioFormat.isEmpty()) {
            QString audio;
            if (mask & 0x100)
                audio += space + m_audioFormat;
            if (mask & 0x200)
                audio += space + tr("(%0 KB/s)").arg(fixed2(m_rates.audioDataRate));
            appendSegment(text, audio);
        }
    }
    // Before the first picture the time is the epoch's, which no picture has: no time is shown.
    const bool pictureTime = !frameTime.isNull() && (frameTime.seconds() != 0 || frameTime.microseconds() != 0);
    if ((mask & 0x002) && pictureTime) {
        // The pattern is the language's, its names the shown language's locale.
        QString time = space + QLocale().toString(QDateTime::fromSecsSinceEpoch(frameTime.seconds()),
                                                  tr("ddd dd MMM yyyy hh:mm:ss"));
        // Padded to six digits so that the fraction reads correctly: 4500 microseconds become
        // ",004500".
        if (mask & 0x080)
            time += QLatin1Char(',') + QStringLiteral("%1").arg(frameTime.microseconds(), 6, 10, QLatin1Char('0'));
        appendSegment(text, time);
    }
    setMediaInfosText(text);
    getMediaInfosView()->setToolTip(tip);
}

// Takes no lock itself because updateMediaInfos calls it with the lock held. The order of the
// tests is the order of importance, since the caller puts the first entry into the text.
QStringList QStreamView::noticesLocked(bool full) const
{
    // clearPicture resets the size, so after it the short notices no longer speak of a last
    // picture.
    const bool picture = m_pictureSize.width > 0 && m_pictureSize.height > 0;
    QStringList notices;
    if (m_picturesUndecoded)
        notices << (full ? tr("The stream's data arrives but its pictures cannot be decoded: the cell keeps its last "
                              "picture, if it has one, while the stream is tried again.")
                    : picture ? tr("Pictures do not decode: last picture shown")
                              : tr("Pictures do not decode"));
    if (m_cameraSilent)
        notices << (full      ? tr("The camera does not answer: the cell keeps its last picture, if it has one, until "
                                        "the camera sends pictures again or the connection fails.")
                    : picture ? tr("Camera not answering: last picture shown")
                              : tr("Camera not answering"));
    if (m_awaitingKeyPicture)
        notices << (full ? tr("The camera's pictures can be shown only from its next key picture, which some cameras "
                              "send only every few seconds: until it comes, the cell keeps its last picture, if it "
                              "has one.")
                         : tr("Waiting for the camera's key picture"));
    // The profile name serves as the switch as well: an empty string means no notice.
    if (!m_awaitedProfile.isEmpty())
        notices << (full ? tr("The device does not list the profile \"%1\" yet: until \"Update device "
                              "informations\" has run for it, the stream uses the device's default profile.")
                               .arg(m_awaitedProfile)
                         : tr("Default profile until the device is updated"));
    if (!m_missingProfile.isEmpty())
        notices << (full ? tr("The device does not offer the profile \"%1\": the stream uses the device's default "
                              "profile. Choose another profile in the stream's configuration.")
                               .arg(m_missingProfile)
                         : tr("Default profile: stored profile not offered"));
    return notices;
}

bool QStreamView::event(QEvent *event)
{
    // The information box lets the mouse through to the cell: the cell shows the box's tool tip over it.
    if (event->type() == QEvent::ToolTip) {
        QWidget *box = getMediaInfosView();
        const auto *help = static_cast<QHelpEvent *>(event);
        // Both sides are compared in the view's coordinates, which relies on the box being a
        // direct child of the view.
        if (box && box->isVisible() && box->geometry().contains(help->pos())) {
            // An empty tip hides the one on screen and the event still counts as handled, so the
            // base class cannot show another over the box. A shown tip is tied to the box's
            // rectangle and goes away when the mouse leaves it.
            if (box->toolTip().isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), box->toolTip(), this, box->geometry());
            return true;
        }
    }
    return QAbstractMediaView::event(event);
}

void QStreamView::highlightModeChanged(int mode)
{
    update();
    if (m_overlay) {
        if (mode == 1) {
            m_overlay->showBlocksView();
            emit blocksSelectionChanged();
        } else if (mode == 2) {
            m_overlay->showLinesView();
        } else if (mode == 3) {
            m_overlay->showLicensePlateView();
        }
        // Choosing a view must not leave the overlay up while the canvas has no need of it;
        // needViewOverlay shows it once the need arises.
        if (!m_overlayNeeded)
            m_overlay->hide();
    }
}

QStreamBlocksView *QStreamView::getBlocksView() const
{
    return m_overlay ? m_overlay->getBlocksView() : nullptr;
}

// Ignored during digital zoom, and not remembered: the selection state stays as it was, and a
// caller has to repeat the call after the zoom is switched off.
void QStreamView::setAnalysisOverlaysVisible(bool enabled)
{
    if (!m_overlay || m_digitalZoom)
        return;
    m_overlay->getBlocksView()->setSelectionEnabled(enabled);
    m_overlay->getLicensePlateView()->setSelectionEnabled(enabled);
}

void QStreamView::clearHighlightSelection()
{
    if (!m_overlay)
        return;
    m_overlay->getBlocksView()->clearSelection();
    m_overlay->getLicensePlateView()->clearSelection();
}

void QStreamView::updateErrorState(bool error, int kind)
{
    // Repeated reports of the same state end here. A new kind under a lasting error still goes
    // through, since the text depends on it.
    if (error == m_error && kind == m_errorKind)
        return;
    m_error = error;
    m_errorKind = kind;
    m_canvas->setErrorState(error);
    updateMediaInfos();
}

void QStreamView::needViewOverlay(bool needed)
{
    // Recorded even while highlighting is off, because highlightModeChanged consults it when a
    // mode is chosen later.
    m_overlayNeeded = needed;
    if (m_overlay && getHighlightMode() != 0)
        m_overlay->setVisible(needed);
}

void QStreamView::enterEvent(QEnterEvent *event)
{
    if (m_handler)
        m_handler->streamViewEntered(event);
}

void QStreamView::leaveEvent(QEvent *event)
{
    if (m_handler)
        m_handler->streamViewLeft(event);
}

void QStreamView::resizeEvent(QResizeEvent *event)
{
    QAbstractMediaView::resizeEvent(event);
    // Done before the handler is told, so that it finds the overlay at its new size.
    if (m_overlay)
        m_overlay->setFixedSize(width(), height());
    if (m_handler)
        m_handler->streamViewResized(event);
    event->accept();
}

void QStreamView::wheelEvent(QWheelEvent *event)
{
    if (m_handler)
        m_handler->streamViewWheelMoved(event);
    // Accepted with or without a handler, so that the wheel does not also scroll a parent widget.
    event->accept();
}

void QStreamView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // QWidget's own handler, which would ignore the event and pass it to the parent, is not
    // called. The event therefore stops at the view unless the handler ignores it. The press,
    // release and move handlers below work the same way.
    if (m_handler)
        m_handler->streamViewDoubleClicked(event);
}

void QStreamView::mousePressEvent(QMouseEvent *event)
{
    if (m_handler)
        m_handler->streamViewMousePressed(event);
}

void QStreamView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_handler)
        m_handler->streamViewMouseReleased(event);
}

void QStreamView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_handler)
        m_handler->streamViewMouseMoved(event);
}

// Without a handler the answer is false, which leaves the event to the motion blocks.
bool QStreamView::blocksMousePressEvent(QMouseEvent *event)
{
    return m_handler ? m_handler->streamBlocksMousePressed(event) : false;
}

bool QStreamView::blocksMouseReleaseEvent(QMouseEvent *event)
{
    return m_handler ? m_handler->streamBlocksMouseReleased(event) : false;
}

bool QStreamView::blocksMouseMoveEvent(QMouseEvent *event)
{
    return m_handler ? m_handler->streamBlocksMouseMoved(event) : false;
}
