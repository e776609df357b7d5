#include "gui/stream/QDefaultImageCanvas.h"

#include <QEvent>
#include <QMutexLocker>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QtDebug>

namespace
{
std::function<void()> &paintHook()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace

void QDefaultImageCanvas::setPaintHook(std::function<void()> hook)
{
    paintHook() = std::move(hook);
}

QDefaultImageCanvas::QDefaultImageCanvas(int *counter, QWidget *parent, Qt::GlobalColor background)
    : QFrame(parent), m_background(background), m_counter(counter)
{
    // The palette's colour for Qt's own fills (the native output's
    // window); in the Qt-painted state every paint covers every pixel itself.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, m_background);
    setPalette(palette);
    connect(this, &QDefaultImageCanvas::imageChanged, this, &QDefaultImageCanvas::updatePicture);
    connect(this, &QDefaultImageCanvas::errorIssued, this, qOverload<>(&QWidget::update));
    setFlags(CanvasFlagPictures);
    applyNativeRule();
}

QDefaultImageCanvas::~QDefaultImageCanvas()
{
    QMutexLocker locker(&m_lock);
    m_picture.reset();
}

WId QDefaultImageCanvas::winId() const
{
    return QFrame::winId();
}

void QDefaultImageCanvas::applyNativeRule()
{
    if (isQtPainted())
        clearFlags(CanvasFlagNativeOutput);
    else
        setFlags(CanvasFlagNativeOutput);
}

void QDefaultImageCanvas::setPaintPictures(bool on)
{
    if (on) {
        setFlags(CanvasFlagPictures);
    } else {
        clearFlags(CanvasFlagPictures);
        setFlags(CanvasFlagNativeOutput);
    }
    applyNativeRule();
}

bool QDefaultImageCanvas::isQtPainted() const
{
    return (m_flags & (CanvasFlagPictures | CanvasFlagQtRendering)) != 0;
}

void QDefaultImageCanvas::setQtRendering(bool on)
{
    if (on)
        setFlags(CanvasFlagQtRendering);
    else
        clearFlags(CanvasFlagQtRendering);
    applyNativeRule();
}

void QDefaultImageCanvas::setPicture(const QSharedPointer<QImage> &picture)
{
    bool announce = false;
    {
        QMutexLocker locker(&m_lock);
        m_picture = picture;
        // Taken with the picture, so a paint between the two cannot count
        // this picture twice or miss it.
        announce = m_painted.exchange(false);
    }
    if (announce)
        emit imageChanged();
}

QRect QDefaultImageCanvas::pictureRect(const QSize &size) const
{
    return QRect((QFrame::width() - size.width()) / 2, (QFrame::height() - size.height()) / 2, size.width(),
                 size.height());
}

void QDefaultImageCanvas::updatePicture()
{
    QRect around;
    QSize size;
    {
        QMutexLocker locker(&m_lock);
        around = m_bandsAround;
        if (m_picture && !m_picture->isNull())
            size = m_picture->size();
    }
    // The bands do not change from one picture of a stream to the next: only the picture goes
    // through the backing store and to the screen.
    const QRect shown = size.isEmpty() ? QRect() : pictureRect(size);
    if (!m_error && isQtPainted() && !shown.isNull() && shown == around)
        update(shown & rect());
    else
        update();
}

void QDefaultImageCanvas::notifyMoved()
{
    emit moved();
}

void QDefaultImageCanvas::setErrorState(bool error)
{
    m_error = error;
    emit errorIssued();
}

void QDefaultImageCanvas::setFlags(int mask)
{
    m_flags |= mask;
    if (mask & CanvasFlagNativeOutput) {
        // The native output draws over the bands.
        QMutexLocker locker(&m_lock);
        m_bandsAround = QRect();
    }
    if (mask & CanvasFlagNativeOutput) {
        setAutoFillBackground(false);
        setAttribute(Qt::WA_NoSystemBackground, true);
        setAttribute(Qt::WA_PaintOnScreen, true);
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
}

void QDefaultImageCanvas::clearFlags(int mask)
{
    m_flags &= ~mask;
    if (mask & CanvasFlagNativeOutput) {
        setAutoFillBackground(true);
        setAttribute(Qt::WA_NoSystemBackground, false);
        setAttribute(Qt::WA_PaintOnScreen, false);
        // paintEvent covers every pixel: Qt's fill of the whole cell before it would be drawn over at once.
        // A background that lets through (a style sheet's colour under it) needs that fill.
        setAttribute(Qt::WA_OpaquePaintEvent, m_background.alpha() == 255);
    }
}

QPaintEngine *QDefaultImageCanvas::paintEngine() const
{
    if (m_flags & CanvasFlagNativeOutput)
        return nullptr;
    return QFrame::paintEngine();
}

bool QDefaultImageCanvas::event(QEvent *event)
{
    if (event->type() == QEvent::WinIdChange) {
        qWarning("[GUI] Image canvas WId has changed");
        return true;
    }
    return QFrame::event(event);
}

void QDefaultImageCanvas::resizeEvent(QResizeEvent *)
{
    emit resized();
}

void QDefaultImageCanvas::paintEvent(QPaintEvent *event)
{
    const int W = QFrame::width();
    const int H = QFrame::height();
    const auto forgetBands = [this] {
        QMutexLocker locker(&m_lock);
        m_bandsAround = QRect();
    };
    if (m_error) {
        forgetBands();
        QPainter painter(this);
        painter.fillRect(0, 0, W, H, m_background);
        return;
    }
    if (!isQtPainted()) {
        forgetBands();
        emit showed();
        return;
    }
    QSharedPointer<QImage> picture;
    bool counts = false;
    QRect around;
    {
        QMutexLocker locker(&m_lock);
        picture = m_picture;
        around = m_bandsAround;
        // Cleared while the picture is taken: a picture handed over while
        // this one is drawn is announced again and shown by the next paint.
        counts = !m_painted.exchange(true);
    }
    if (paintHook())
        paintHook()();
    // Qt clips the painter to the region asked for; what lies outside it is already on the screen.
    const bool whole = QRegion(rect()).subtracted(event->region()).isEmpty();
    QPainter painter(this);
    if (!picture || picture->isNull()) {
        forgetBands();
        painter.fillRect(0, 0, W, H, m_background);
        return;
    }
    const int w = picture->width();
    const int h = picture->height();
    const QRect placed = pictureRect(picture->size());
    const int dx = placed.x();
    const int dy = placed.y();
    if (whole) {
        QMutexLocker locker(&m_lock);
        m_bandsAround = placed;
    } else if (placed != around) {
        // A picture of another size came after the partial update was asked for: the bands
        // around it are painted by a paint of the whole canvas.
        update();
    }
    // A picture in the backing store's own format (RGB32 or premultiplied ARGB) is copied line by line, unconverted.
    painter.drawImage(QPoint(dx, dy), *picture);
    // Bands above and below across the whole width, then left and right of
    // the picture; an odd difference leaves its extra column or row to the
    // right or bottom band.
    const QRect shown = QRect(dx, dy, w, h) & rect();
    const QRect bands[] = {
        QRect(0, 0, W, shown.top()),
        QRect(0, shown.bottom() + 1, W, H - shown.bottom() - 1),
        QRect(0, shown.top(), shown.left(), shown.height()),
        QRect(shown.right() + 1, shown.top(), W - shown.right() - 1, shown.height()),
    };
    for (const QRect &band : bands) {
        if (!band.isEmpty())
            painter.fillRect(band, m_background);
    }
    if (counts && m_counter)
        ++*m_counter;
}
