#pragma once
// Receives a grid's focus and resize events; implemented by the grid's owner.

class QFocusEvent;
class QResizeEvent;

class QMediaGridViewHandler
{
public:
    virtual ~QMediaGridViewHandler() = default;
    virtual void gridViewFocused(QFocusEvent *event) = 0;
    virtual void gridViewResized(QResizeEvent *event) = 0;
};
