#pragma once
// How the overlay of a stream cell reaches the stream view: the stream view's
// own mouse handlers and the three block callbacks, whose answer travels back
// down to the motion blocks (true: the cell controller took the event).

class QMouseEvent;

class QStreamOverlayViewEventHandler
{
public:
    virtual ~QStreamOverlayViewEventHandler() = default;
    virtual void mouseDoubleClickEvent(QMouseEvent *event) = 0;
    virtual void mousePressEvent(QMouseEvent *event) = 0;
    virtual void mouseReleaseEvent(QMouseEvent *event) = 0;
    virtual void mouseMoveEvent(QMouseEvent *event) = 0;
    virtual bool blocksMousePressEvent(QMouseEvent *event) = 0;
    virtual bool blocksMouseReleaseEvent(QMouseEvent *event) = 0;
    virtual bool blocksMouseMoveEvent(QMouseEvent *event) = 0;
};
