#pragma once
// The transparent layer over a stream cell's picture: carries the motion
// blocks, line and plate-area views (one shown at a time) and is the middle
// link through which the mouse reaches the stream view.

#include "gui/stream/QStreamBlocksView.h"

#include <QWidget>

class QStreamLicensePlateView;
class QStreamLinesView;
class QStreamOverlayViewEventHandler;

class QStreamOverlayView : public QWidget, public QStreamBlocksViewEventHandler
{
    Q_OBJECT
public:
    explicit QStreamOverlayView(QWidget *parent = nullptr);
    ~QStreamOverlayView() override;

    void setEventHandler(QStreamOverlayViewEventHandler *handler);
    QStreamBlocksView *getBlocksView() const { return m_blocksView; }
    QStreamLinesView *getLinesView() const { return m_linesView; }
    QStreamLicensePlateView *getLicensePlateView() const { return m_plateView; }

    void showBlocksView();
    void showLinesView();
    void showLicensePlateView();
    void setBlocksZoom(float zoom);
    void setBlocksOffset(int x, int y);
    bool processBlocksMousePress(QMouseEvent *event);
    bool processBlocksMouseRelease(QMouseEvent *event);
    bool processBlocksMouseMove(QMouseEvent *event);

    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool blocksMousePressEvent(QMouseEvent *event) override;
    bool blocksMouseReleaseEvent(QMouseEvent *event) override;
    bool blocksMouseMoveEvent(QMouseEvent *event) override;

private:
    QStreamOverlayViewEventHandler *m_handler = nullptr;
    QStreamBlocksView *m_blocksView = nullptr;
    QStreamLinesView *m_linesView = nullptr;
    QStreamLicensePlateView *m_plateView = nullptr;
};
