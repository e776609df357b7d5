#pragma once
// The layout of a stream view: holds one concrete canvas, replaces it on
// request and forwards every canvas call to whichever canvas it holds, so
// that callers in other threads keep one stable object. It is also the
// canvas the frame renderer sees.

#include "acquisition/render/IRenderCanvas.h"
#include "gui/stream/QImageCanvasInterface.h"

#include <QRecursiveMutex>
#include <QVBoxLayout>

#include <set>

class QImageCanvas : public QVBoxLayout, public QImageCanvasInterface, public IRenderCanvas
{
    Q_OBJECT
public:
    // Creates the OpenGL canvas; the widget must implement QImageCanvasInterface
    // and have the signals resized() and moved().
    using OpenGLCanvasFactory = QWidget *(*)(int *counter, QWidget *parent, Qt::GlobalColor background);

    explicit QImageCanvas(QWidget *parent = nullptr);
    ~QImageCanvas() override;

    // The only way to ask for a canvas. From the host's thread it is carried
    // out at once; from another thread it is queued, once per pending type.
    void initializeCanvas(ImageCanvasType type, int *counter, QWidget *parent = nullptr,
                          Qt::GlobalColor background = Qt::black);

    // Whether an OpenGL canvas can be made here: a factory is installed, the
    // platform draws, and an OpenGL context could be made current (probed once,
    // in the GUI thread; false elsewhere until then).
    static bool isOpenGLAvailable();
    static void setOpenGLCanvasFactory(OpenGLCanvasFactory factory);
    // Tests: forget the probe's answer.
    static void resetOpenGLProbe();

    // The hosted canvas widget, for tests and the cell's own layout work.
    QWidget *canvasWidget() const;
    ImageCanvasType requestedType() const;

    WId winId() const override;
    void setPaintPictures(bool on) override;
    bool isQtPainted() const override;
    void setQtRendering(bool on) override;
    void setPicture(const QSharedPointer<QImage> &picture) override;
    void notifyMoved() override;
    void setErrorState(bool error) override;
    int flags() const override;
    bool testFlags(int mask) const override;
    void setFlags(int mask) override;
    void clearFlags(int mask) override;
    int canvasKind() const override;
    bool acceptsKind(int kinds) const override;
    void setVideoFilterParams(const IVideoFilterParams *params) override;
    TkCore::Size pictureSize(const TkCore::Size &size) override;
    TkImage::PicturePixmap *createPicture(const TkCore::Size &size) override;
    int width() const override;
    int height() const override;

    // The frame renderer's names for the same operations.
    bool supportsCanvasType(int32_t kind) const override { return acceptsKind(kind); }
    void setFilterParams(const IVideoFilterParams &params) override { setVideoFilterParams(&params); }
    TkCore::Size outputSize(const TkCore::Size &source) override { return pictureSize(source); }
    TkImage::PicturePixmap *createPixmap(const TkCore::Size &size) override { return createPicture(size); }
    int32_t canvasWidth() const override { return width(); }
    int32_t canvasHeight() const override { return height(); }

signals:
    void resized();
    void showed();
    void moved();
    void viewOverlayNeeded(bool needed);
    void initializeCanvasInternal(ImageCanvasType type, int *counter, QWidget *parent, Qt::GlobalColor background);
    void initializeCanvasInternal(ImageCanvasType type, int *counter, QWidget *parent);
    void initializeCanvasInternal(ImageCanvasType type, int *counter);

private slots:
    void imageCanvasResized();
    void imageCanvasShowed();
    void imageCanvasMoved();
    void doInitializeCanvas(ImageCanvasType type, int *counter, QWidget *parent, Qt::GlobalColor background);
    void doInitializeCanvas(ImageCanvasType type, int *counter, QWidget *parent);
    void doInitializeCanvas(ImageCanvasType type, int *counter);

private:
    mutable QRecursiveMutex m_lock;
    QImageCanvasInterface *m_canvas = nullptr;
    QWidget *m_canvasWidget = nullptr;
    ImageCanvasType m_type = ImageCanvasTypeQPainter;
    // Types asked for from other threads and not yet carried out.
    std::set<int> m_pending;
};
