#pragma once
// The motion-analysis blocks of a stream cell: a grid laid over the picture
// on which a click toggles a block and a drag sets (left button) or clears
// (right button) every block it touches. Each mouse event is first offered to
// the handler, which may take it.

#include "toolkit/core/Block8.h"
#include "toolkit/core/Geometry.h"

#include <QTimer>
#include <QWidget>

class QMouseEvent;

class QStreamBlocksViewEventHandler
{
public:
    virtual ~QStreamBlocksViewEventHandler() = default;
    virtual void mouseDoubleClickEvent(QMouseEvent *event) = 0;
    // True: the cell controller took the event and the view must not use it.
    virtual bool blocksMousePressEvent(QMouseEvent *event) = 0;
    virtual bool blocksMouseReleaseEvent(QMouseEvent *event) = 0;
    virtual bool blocksMouseMoveEvent(QMouseEvent *event) = 0;
};

class QStreamBlocksView : public QWidget
{
    Q_OBJECT
public:
    explicit QStreamBlocksView(QWidget *parent = nullptr);

    void setEventHandler(QStreamBlocksViewEventHandler *handler) { m_handler = handler; }
    void stopClickTimer();
    void setSelectionEnabled(bool enabled);
    bool isSelectionEnabled() const { return m_selectionEnabled; }
    void setZoom(float zoom);
    float zoom() const { return m_zoom; }
    void setOffset(int x, int y);
    const TkCore::Point &offset() const { return m_offset; }
    void ignoreNextClick() { m_clickArmed = false; }
    void setBlocks(const TkCore::Block8 &blocks);
    const TkCore::Block8 &blocks() const { return m_blocks; }
    void clearSelection();

    void handleMousePress(QMouseEvent *event);
    void handleMouseRelease(QMouseEvent *event);
    void handleMouseMove(QMouseEvent *event);

    // Tests shorten the wait that tells a click from a double click.
    void setClickInterval(int ms) { m_clickTimer.setInterval(ms); }
    bool isClickPending() const { return m_clickTimer.isActive(); }

signals:
    void blocksSelectionChanged();

private slots:
    void mouseSingleClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TkCore::Point clamped(const QPoint &position) const;
    TkCore::Size gridArea() const;

    QStreamBlocksViewEventHandler *m_handler = nullptr;
    QTimer m_clickTimer;
    bool m_doubleClicked = false;
    bool m_clickArmed = true;
    TkCore::Block8 m_blocks;
    bool m_selectionEnabled = false;
    bool m_pressed = false;
    TkCore::Point m_pressPoint;
    TkCore::Point m_currentPoint;
    bool m_clearing = false;
    float m_zoom = 1.0f;
    TkCore::Point m_offset;
};
