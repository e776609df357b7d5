#pragma once
// The canvas a cell uses unless fisheye pictures are dewarped on the graphics
// card: Qt paints the pictures handed over, unscaled and centred on a
// background colour, or the native video output draws into its window and Qt
// keeps off it.

#include "gui/stream/QImageCanvasInterface.h"

#include <QColor>
#include <QFrame>
#include <QMutex>
#include <QRect>
#include <QSharedPointer>

#include <atomic>
#include <functional>

class QDefaultImageCanvas : public QFrame, public QImageCanvasInterface
{
    Q_OBJECT
public:
    QDefaultImageCanvas(int *counter, QWidget *parent, Qt::GlobalColor background);
    ~QDefaultImageCanvas() override;

    WId winId() const override;
    void setPaintPictures(bool on) override;
    bool isQtPainted() const override;
    void setQtRendering(bool on) override;
    void setPicture(const QSharedPointer<QImage> &picture) override;
    void notifyMoved() override;
    void setErrorState(bool error) override;
    int flags() const override { return m_flags; }
    bool testFlags(int mask) const override { return (m_flags & mask) != 0; }
    void setFlags(int mask) override;
    void clearFlags(int mask) override;
    int canvasKind() const override { return CanvasKindQPainter; }
    bool acceptsKind(int kinds) const override { return kinds == CanvasKindQPainter; }
    void setVideoFilterParams(const IVideoFilterParams *) override {}
    TkCore::Size pictureSize(const TkCore::Size &size) override { return size; }
    TkImage::PicturePixmap *createPicture(const TkCore::Size &) override { return nullptr; }
    int width() const override { return QFrame::width(); }
    int height() const override { return QFrame::height(); }

    QPaintEngine *paintEngine() const override;
    const QColor &backgroundColor() const { return m_background; }

    // Tests: runs in the paint after the picture was taken, before it is drawn.
    static void setPaintHook(std::function<void()> hook);

signals:
    void imageChanged();
    void errorIssued();
    void resized();
    void showed();
    void moved();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyNativeRule();
    // Asks for the paint of a picture handed over: its own rect alone when the bands around it
    // were painted for a picture of the same place, else the whole canvas.
    void updatePicture();
    // Where a picture of that size is drawn, centred (the part outside the canvas included).
    QRect pictureRect(const QSize &size) const;

    int m_flags = 0;
    QColor m_background;
    QMutex m_lock;
    QSharedPointer<QImage> m_picture;
    // The picture's rect the bands on the screen were last painted around; null when the canvas
    // was last painted otherwise (background, error, native output). Under m_lock.
    QRect m_bandsAround;
    // No announced picture waits for a paint; read and written by the
    // producer's thread and the GUI thread.
    std::atomic<bool> m_painted{true};
    int *m_counter = nullptr;
    bool m_error = false;
};
