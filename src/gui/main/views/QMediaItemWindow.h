/*
 * Declares the window, the handler interface it reports to, and the adapter that turns grid
 * callbacks into calls on that same handler. Events reach the handler by two paths: directly from
 * the window's overrides, and for focus through the grid and the adapter. The handler is held as a
 * plain pointer by both and deleted by neither, so it has to outlive the window.
 */
#pragma once
// A detached top-level window holding one media grid and two full-screen
// controls floating in its bottom right corner. It decides nothing: focus,
// resize, move, close, state changes and mouse entry and exit go to its handler.

#include "gui/stream/QMediaGridViewHandler.h"

#include <QFrame>
#include <QWidget>

class QCloseEvent;
class QEnterEvent;
class QEvent;
class QFocusEvent;
class QMediaGridView;
class QMoveEvent;
class QResizeEvent;
class QWindowMain;

// The events belong to Qt and are valid only during the call, so an implementation must not keep
// the pointers.
class QMediaItemWindowHandler
{
public:
    virtual ~QMediaItemWindowHandler() = default;
    virtual void focused(QFocusEvent *event) = 0;
    virtual void resized(QResizeEvent *event) = 0;
    virtual void moved(QMoveEvent *event) = 0;
    virtual void closed(QCloseEvent *event) = 0;
    virtual void changeEvent(QEvent *event) = 0;
    virtual void entered(QEvent *event) = 0;
    virtual void left(QEvent *event) = 0;
};

// One tool button on a filled frame.
class QFullscreenModeCtrl : public QFrame
{
public:
    explicit QFullscreenModeCtrl(QWidget *parent = nullptr) : QFrame(parent) {}
};

// Holds the handler pointer given at construction; the window has no way to exchange it later, so
// both report to the same object for life.
class QMediaItemWindowGridViewHandler : public QMediaGridViewHandler
{
public:
    explicit QMediaItemWindowGridViewHandler(QMediaItemWindowHandler *handler) : m_handler(handler) {}
    void gridViewFocused(QFocusEvent *event) override;
    void gridViewResized(QResizeEvent *event) override;

private:
    QMediaItemWindowHandler *m_handler;
};

class QMediaItemWindow : public QWidget
{
    Q_OBJECT
public:
    // Both windowMain and handler may be null.
    QMediaItemWindow(QWindowMain *windowMain, int windowNumber, QMediaItemWindowHandler *handler,
                     QWidget *parent = nullptr);
    ~QMediaItemWindow() override;

    int getGridIndex() const;
    QMediaGridView *getMediaGridView() const { return m_grid; }
    QFullscreenModeCtrl *getFullscreenControl() const { return m_fullscreenCtrl; }
    QFullscreenModeCtrl *getGroupFullscreenControl() const { return m_groupFullscreenCtrl; }
    QWindowMain *getWindowMain() const { return m_windowMain; }
    // Must be called again whenever the grid or a control changes size outside a window resize, as
    // no layout manages the controls.
    void placeFullscreenControls();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFullscreenModeCtrl *createControl(QAction *action);

    QWindowMain *m_windowMain;
    QMediaItemWindowHandler *m_handler;
    // Both controls start hidden and are children of the grid, which destroys them.
    QFullscreenModeCtrl *m_fullscreenCtrl = nullptr;
    QFullscreenModeCtrl *m_groupFullscreenCtrl = nullptr;
    QMediaGridView *m_grid = nullptr;
    // No QObject and so without a parent; the window's destructor deletes it.
    QMediaItemWindowGridViewHandler *m_gridHandler = nullptr;
};
