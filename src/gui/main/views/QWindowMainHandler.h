/*
 * An abstract interface: an implementer has to override each of the callbacks, and the event
 * classes are only forward-declared, so a source file that reads an event includes that event's Qt
 * header itself.
 */
#pragma once
// Receives the main window's raw input; the main-window controller implements it.

class QCloseEvent;
class QKeyEvent;
class QMouseEvent;
class QFocusEvent;
class QResizeEvent;

class QWindowMainHandler
{
public:
    virtual ~QWindowMainHandler() = default;
    virtual void windowMainCloseRequested(QCloseEvent *event) = 0;
    virtual void windowMainMouseMoved(QMouseEvent *event) = 0;
    virtual void mediaGridViewFocused(QFocusEvent *event) = 0;
    virtual void mediaGridViewResized(QResizeEvent *event) = 0;
    virtual void windowMainKeyPressed(QKeyEvent *event) = 0;
    virtual void windowMainKeyReleased(QKeyEvent *event) = 0;
};
