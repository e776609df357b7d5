/*
 * Hosts one replaceable canvas widget and passes each canvas call on to it under a recursive lock,
 * so that renderer threads can call while the GUI thread swaps the canvas. A request goes through
 * initializeCanvas() and a signal to doInitializeCanvas(), which deletes the old canvas, builds
 * the OpenGL or the QPainter one, and then announces whether a view overlay is needed. The OpenGL
 * choice rests on a factory and a probe result shared by all hosts. Until the first request is
 * carried out there is no canvas, and calls return neutral values.
 */
#include "gui/stream/QImageCanvas.h"

#include "gui/stream/QDefaultImageCanvas.h"
#include "gui/stream/QOpenGLImageCanvas.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMutexLocker>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QThread>
#include <QtDebug>

#include <atomic>

namespace
{
// Atomic because hosts may ask for the factory and the probe's answer from several threads without
// sharing a lock.
std::atomic<QImageCanvas::OpenGLCanvasFactory> s_openGLFactory{&QOpenGLImageCanvas::create};
// -1 not probed, 0 no, 1 yes.
std::atomic<int> s_openGLProbe{-1};

bool probeOpenGL()
{
    const QString platform = QGuiApplication::platformName();
    // Qt crashes on a shown OpenGL widget under these platforms.
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    QOffscreenSurface surface;
    surface.create();
    if (!surface.isValid())
        return false;
    QOpenGLContext context;
    if (!context.create())
        return false;
    const bool current = context.makeCurrent(&surface);
    // The context is released while the surface it is current on still exists; both are locals
    // that end with this function.
    if (current)
        context.doneCurrent();
    return current;
}

// The canvas comes in as a reference to the member pointer, so it is read only after the lock is
// taken. The lock is held until f returns, which keeps doInitializeCanvas() from deleting the
// canvas in the middle of a call. Without a canvas the fallback is returned. Callers with nothing
// to return use a dummy 0.
template <typename R, typename F>
R forward(QRecursiveMutex &lock, QImageCanvasInterface *const &canvas, R fallback, F f)
{
    QMutexLocker locker(&lock);
    return canvas ? f(canvas) : fallback;
}
} // namespace

QImageCanvas::QImageCanvas(QWidget *parent) : QVBoxLayout(parent)
{
    // A queued signal stores copies of its arguments, which needs these types registered; without
    // that, requests from other threads would not be delivered.
    qRegisterMetaType<ImageCanvasType>("ImageCanvasType");
    qRegisterMetaType<Qt::GlobalColor>("Qt::GlobalColor");
    qRegisterMetaType<int *>("int*");
    qRegisterMetaType<QWidget *>("QWidget*");
    // The automatic connection runs the slot directly in the host's thread and queues it from any
    // other. Only the four-argument overload is connected.
    connect(this,
            qOverload<ImageCanvasType, int *, QWidget *, Qt::GlobalColor>(&QImageCanvas::initializeCanvasInternal),
            this, qOverload<ImageCanvasType, int *, QWidget *, Qt::GlobalColor>(&QImageCanvas::doInitializeCanvas));
    // The answer is dropped here; the call is made for the probe it stores.
    isOpenGLAvailable();
}

QImageCanvas::~QImageCanvas() = default;

bool QImageCanvas::isOpenGLAvailable()
{
    if (!s_openGLFactory.load())
        return false;
    int probe = s_openGLProbe.load();
    if (probe < 0) {
        // Surfaces and contexts are made in the GUI thread only; a host made
        // there probes first, so the renderer's threads find the answer.
        QCoreApplication *app = QCoreApplication::instance();
        // Nothing is stored here, so the probe stays at -1 and a later call in the GUI thread can
        // still settle it.
        if (!app || QThread::currentThread() != app->thread())
            return false;
        probe = probeOpenGL() ? 1 : 0;
        s_openGLProbe.store(probe);
    }
    return probe == 1;
}

void QImageCanvas::setOpenGLCanvasFactory(OpenGLCanvasFactory factory)
{
    s_openGLFactory.store(factory);
}

void QImageCanvas::resetOpenGLProbe()
{
    s_openGLProbe.store(-1);
}

void QImageCanvas::initializeCanvas(ImageCanvasType type, int *counter, QWidget *parent, Qt::GlobalColor background)
{
    if (QThread::currentThread() != thread()) {
        // The renderer repeats its ask on every frame until the GUI thread
        // has carried it out; one queued request per type is enough.
        QMutexLocker locker(&m_lock);
        // A repeat while the same type is pending is dropped together with its counter, parent and
        // background. Asking for OpenGL on 30 frames queues one request; asking for QPainter in
        // between queues a second, which runs after the first.
        if (!m_pending.insert(int(type)).second)
            return;
    }
    emit initializeCanvasInternal(type, counter, parent, background);
}

QWidget *QImageCanvas::canvasWidget() const
{
    QMutexLocker locker(&m_lock);
    return m_canvasWidget;
}

ImageCanvasType QImageCanvas::requestedType() const
{
    QMutexLocker locker(&m_lock);
    return m_type;
}

void QImageCanvas::doInitializeCanvas(ImageCanvasType type, int *counter)
{
    doInitializeCanvas(type, counter, nullptr, Qt::black);
}

void QImageCanvas::doInitializeCanvas(ImageCanvasType type, int *counter, QWidget *parent)
{
    doInitializeCanvas(type, counter, parent, Qt::black);
}

void QImageCanvas::doInitializeCanvas(ImageCanvasType type, int *counter, QWidget *parent, Qt::GlobalColor background)
{
    bool overlay = true;
    {
        QMutexLocker locker(&m_lock);
        // Erased under the lock, so an ask from another thread is either covered by this request
        // or queued again once the swap is done.
        m_pending.erase(int(type));
        // Keeps what was asked for, even when the QPainter canvas ends up standing in for OpenGL.
        m_type = type;
        if (m_canvas) {
            QWidget *old = m_canvasWidget;
            // Cleared before the deletion: the lock is recursive, so a call made from this thread
            // while the widget is being destroyed would get in, and must find no canvas.
            m_canvas = nullptr;
            m_canvasWidget = nullptr;
            removeWidget(old);
            delete old;
        }
        QWidget *widget = nullptr;
        QImageCanvasInterface *canvas = nullptr;
        if (type == ImageCanvasTypeOpenGL) {
            if (isOpenGLAvailable()) {
                widget = s_openGLFactory.load()(counter, parent, background);
                // A cast across from QWidget to the interface. It gives null both for a null
                // widget and for one that lacks the interface, and the latter is deleted before
                // falling back.
                canvas = dynamic_cast<QImageCanvasInterface *>(widget);
                if (!canvas) {
                    delete widget;
                    widget = nullptr;
                }
            }
            if (!widget)
                qWarning("[GUI] OpenGL canvas unavailable, the QPainter canvas is used");
        }
        if (widget) {
            // The factory returns a plain QWidget, so the signals are looked up by name at run
            // time.
            connect(widget, SIGNAL(resized()), this, SLOT(imageCanvasResized()));
            connect(widget, SIGNAL(moved()), this, SLOT(imageCanvasMoved()));
            overlay = false;
        } else {
            auto *painter = new QDefaultImageCanvas(counter, parent, background);
            painter->setAttribute(Qt::WA_MouseTracking, true);
            connect(painter, &QDefaultImageCanvas::resized, this, &QImageCanvas::imageCanvasResized);
            connect(painter, &QDefaultImageCanvas::moved, this, &QImageCanvas::imageCanvasMoved);
            connect(painter, &QDefaultImageCanvas::showed, this, &QImageCanvas::imageCanvasShowed);
            widget = painter;
            canvas = painter;
        }
        m_canvas = canvas;
        m_canvasWidget = widget;
        addWidget(widget, 1);
        // A newly added child is stacked above its siblings, so it is sent to the bottom to keep
        // widgets laid over the picture visible.
        widget->lower();
    }
    // Emitted after the lock is released, so slots do not run while renderer threads wait for it.
    emit viewOverlayNeeded(overlay);
}

void QImageCanvas::imageCanvasResized()
{
    emit resized();
}

void QImageCanvas::imageCanvasShowed()
{
    emit showed();
}

void QImageCanvas::imageCanvasMoved()
{
    emit moved();
}

WId QImageCanvas::winId() const
{
    return forward(m_lock, m_canvas, WId(0), [](QImageCanvasInterface *c) { return c->winId(); });
}

void QImageCanvas::setPaintPictures(bool on)
{
    forward(m_lock, m_canvas, 0, [on](QImageCanvasInterface *c) {
        c->setPaintPictures(on);
        return 0;
    });
}

bool QImageCanvas::isQtPainted() const
{
    return forward(m_lock, m_canvas, false, [](QImageCanvasInterface *c) { return c->isQtPainted(); });
}

void QImageCanvas::setQtRendering(bool on)
{
    forward(m_lock, m_canvas, 0, [on](QImageCanvasInterface *c) {
        c->setQtRendering(on);
        return 0;
    });
}

void QImageCanvas::setPicture(const QSharedPointer<QImage> &picture)
{
    forward(m_lock, m_canvas, 0, [&picture](QImageCanvasInterface *c) {
        c->setPicture(picture);
        return 0;
    });
}

void QImageCanvas::notifyMoved()
{
    forward(m_lock, m_canvas, 0, [](QImageCanvasInterface *c) {
        c->notifyMoved();
        return 0;
    });
}

void QImageCanvas::setErrorState(bool error)
{
    forward(m_lock, m_canvas, 0, [error](QImageCanvasInterface *c) {
        c->setErrorState(error);
        return 0;
    });
}

int QImageCanvas::flags() const
{
    return forward(m_lock, m_canvas, 0, [](QImageCanvasInterface *c) { return c->flags(); });
}

bool QImageCanvas::testFlags(int mask) const
{
    return forward(m_lock, m_canvas, false, [mask](QImageCanvasInterface *c) { return c->testFlags(mask); });
}

void QImageCanvas::setFlags(int mask)
{
    forward(m_lock, m_canvas, 0, [mask](QImageCanvasInterface *c) {
        c->setFlags(mask);
        return 0;
    });
}

void QImageCanvas::clearFlags(int mask)
{
    forward(m_lock, m_canvas, 0, [mask](QImageCanvasInterface *c) {
        c->clearFlags(mask);
        return 0;
    });
}

int QImageCanvas::canvasKind() const
{
    // The fallback 0 has no kind bit set, so a host without a canvas matches neither kind.
    return forward(m_lock, m_canvas, 0, [](QImageCanvasInterface *c) { return c->canvasKind(); });
}

bool QImageCanvas::acceptsKind(int kinds) const
{
    return forward(m_lock, m_canvas, false, [kinds](QImageCanvasInterface *c) { return c->acceptsKind(kinds); });
}

void QImageCanvas::setVideoFilterParams(const IVideoFilterParams *params)
{
    forward(m_lock, m_canvas, 0, [params](QImageCanvasInterface *c) {
        c->setVideoFilterParams(params);
        return 0;
    });
}

TkCore::Size QImageCanvas::pictureSize(const TkCore::Size &size)
{
    // Without a canvas the size comes back unchanged.
    return forward(m_lock, m_canvas, size, [&size](QImageCanvasInterface *c) { return c->pictureSize(size); });
}

TkImage::PicturePixmap *QImageCanvas::createPicture(const TkCore::Size &size)
{
    return forward(m_lock, m_canvas, static_cast<TkImage::PicturePixmap *>(nullptr),
                   [&size](QImageCanvasInterface *c) { return c->createPicture(size); });
}

int QImageCanvas::width() const
{
    return forward(m_lock, m_canvas, 0, [](QImageCanvasInterface *c) { return c->width(); });
}

int QImageCanvas::height() const
{
    return forward(m_lock, m_canvas, 0, [](QImageCanvasInterface *c) { return c->height(); });
}
