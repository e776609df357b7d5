/*
 * Keeps one window and its stored entry in step by means of three timers and two flags. The
 * constructor builds the widget hidden at the stored place, and show() starts a one-shot check
 * that ends in onTimer(), which corrects the window and then sets placed and ready. Until that
 * moment resize and state events neither replay the grid nor start a save, so the movements of
 * opening do not overwrite the entry. Later events that the handler receives restart the save
 * timer, which ends in savePosition(). Closing the window saves at once and then has the manager
 * release the controller.
 */
#include "gui/media/QMediaItemWindowController.h"

#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "gui/media/MediaPreferences.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/stream/QMediaGridView.h"
#include "model/CycleStreamDevice.h"
#include "model/Preferences.h"
#include "model/WindowGroup.h"
#include "toolkit/core/Log.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMoveEvent>
#include <QScreen>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{

// Null when the point lies on no screen.
QScreen *screenOf(const QPoint &point)
{
    return QGuiApplication::screenAt(point);
}

} // namespace

QWindowGroupPresenter::~QWindowGroupPresenter() = default;

bool QWindowGroupPresenter::confirmCloseWindows(const QString &title, const QString &text)
{
    return QMessageBox::information(nullptr, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// ---- handler

void QMediaStreamWindowHandler::focused(QFocusEvent *event)
{
    Q_UNUSED(event);
    if (controller->manager)
        controller->manager->setCurrentGridId(controller->getGridIndex());
}

void QMediaStreamWindowHandler::resized(QResizeEvent *event)
{
    Q_UNUSED(event);
    // Each event starts the one-shot timer afresh, so a drag that sends fifty resizes leads to one
    // database write, PositionSaveMs after the last of them.
    if (controller->ready)
        controller->saveTimer.start();
    if (controller->placed)
        controller->replay();
}

void QMediaStreamWindowHandler::moved(QMoveEvent *event)
{
    // spontaneous() is set for events that come from the window system, as opposed to those the
    // application sends itself. movedOnce lets this branch run a single time in the life of the
    // window.
    if (event && event->spontaneous() && !controller->movedOnce) {
        // The window system's own first placement: it may put the window on
        // another screen than the one it was left on.
        controller->movedOnce = true;
        // Two points that lie on no screen both give null and so count as the same screen. Only
        // the place is put back here; size and screen state are left to onTimer().
        if (screenOf(event->oldPos()) != screenOf(event->pos()))
            controller->applyGeometry(true, false);
        return;
    }
    if (controller->ready)
        controller->saveTimer.start();
}

void QMediaStreamWindowHandler::closed(QCloseEvent *event)
{
    Q_UNUSED(event);
    QMediaItemWindowController *self = controller;
    // The delayed save is replaced by an immediate one, because the controller may not live until
    // the timer fires.
    self->saveTimer.stop();
    self->savePosition();
    // The group's stop has already taken the window out of the manager.
    if (self->manager && self->manager->getWindowControllers().contains(self->getGridIndex())) {
        // Must be set before the release. The deleter from create() reads it when the last
        // reference goes and would otherwise delete the window and this handler in the middle of
        // their own close event.
        self->deferDeletion = true;
        self->manager->releaseClosedWindow(self->getGridIndex());
    }
}

void QMediaStreamWindowHandler::changeEvent(QEvent *event)
{
    if (!event || event->type() != QEvent::WindowStateChange || !controller->item)
        return;
    if (controller->ready)
        controller->saveTimer.start();
    if (!controller->placed || !controller->window)
        return;
    // The type test above makes this cast valid: Qt sends WindowStateChange as a
    // QWindowStateChangeEvent.
    const Qt::WindowStates oldState = static_cast<QWindowStateChangeEvent *>(event)->oldState();
    const Qt::WindowStates newState = controller->window->windowState();
    bool changed = false;
    for (Qt::WindowState value : {Qt::WindowMinimized, Qt::WindowMaximized, Qt::WindowFullScreen})
        if ((newState == value) != oldState.testFlag(value))
            changed = true;
    if (changed)
        controller->replay();
}

void QMediaStreamWindowHandler::entered(QEvent *event)
{
    Q_UNUSED(event);
    if (!controller->isFullScreen())
        return;
    if (QFullscreenModeCtrl *panel = controller->hoverPanel()) {
        panel->raise();
        panel->show();
    }
}

void QMediaStreamWindowHandler::left(QEvent *event)
{
    Q_UNUSED(event);
    if (!controller->isFullScreen())
        return;
    if (QFullscreenModeCtrl *panel = controller->hoverPanel())
        panel->hide();
}

// ---- controller

QMediaItemWindowController::QMediaItemWindowController(QWindowMain *mainWindow,
                                                       const QSharedPointer<WindowGroupItem> &item,
                                                       QMediaItemManager *manager)
    : item(item), mainWindow(mainWindow), manager(manager)
{
    placed = false;
    // The handler has to exist before the window, which takes it as an argument. Events that
    // arrive during the set-up find placed and ready still false.
    handler = new QMediaStreamWindowHandler(this);
    const int number = manager ? manager->takeNextWindowIndex() : QMediaItemManager::FirstWindowGrid;
    window = new QMediaItemWindow(mainWindow, number, handler, nullptr);
    applyWindowFlags();
    // The screen state is left out, since showMaximized() and showFullScreen() would also make the
    // window visible before show() is called.
    applyGeometry(false, false);

    if (item && item->getCycle()) {
        cycleRank = 1;
        int delay = item->getCycle()->getDelay();
        if (delay <= 0)
            delay = CycleStreamDevice::DefaultDelay;
        // The unit turns the delay into milliseconds. With 1000, a delay of 10 waits 10000 ms,
        // while a delay of 3000000 would give 3000000000 ms and is cut to the largest int,
        // 2147483647.
        const int unit = manager ? manager->getCycleDelayUnitMs() : 1000;
        cycleTimer.setSingleShot(false);
        // 64 bits: a delay read from a file may be longer than the timer can wait.
        cycleTimer.setInterval(int(std::min<int64_t>(int64_t(delay) * unit, std::numeric_limits<int>::max())));
        connect(&cycleTimer, &QTimer::timeout, this, &QMediaItemWindowController::playNextItem);
        // The cycle's time runs from construction, not from show().
        cycleTimer.start();
    }

    placementTimer.setSingleShot(true);
    placementTimer.setInterval(PlacementCheckMs);
    connect(&placementTimer, &QTimer::timeout, this, &QMediaItemWindowController::onTimer);
    saveTimer.setSingleShot(true);
    saveTimer.setInterval(PositionSaveMs);
    connect(&saveTimer, &QTimer::timeout, this, &QMediaItemWindowController::onTimerUpdateItem);
    movedOnce = false;
    ready = false;
}

QMediaItemWindowController::~QMediaItemWindowController()
{
    cycleTimer.stop();
    placementTimer.stop();
    saveTimer.stop();
    // The widget reports to the handler until it is gone.
    delete window;
    window = nullptr;
    delete handler;
    handler = nullptr;
}

QSharedPointer<QMediaItemWindowController>
QMediaItemWindowController::create(QWindowMain *mainWindow, const QSharedPointer<WindowGroupItem> &item,
                                   QMediaItemManager *manager)
{
    return QSharedPointer<QMediaItemWindowController>(new QMediaItemWindowController(mainWindow, item, manager),
                                                      [](QMediaItemWindowController *controller) {
                                                          // The flag is read when the last reference goes, not
                                                          // when the pointer is made, so closed() can still
                                                          // choose the deferred way at the last moment.
                                                          if (controller->deferDeletion)
                                                              controller->deleteLater();
                                                          else
                                                              delete controller;
                                                      });
}

int QMediaItemWindowController::getGridIndex() const
{
    // -1 stands for no window, as during destruction after the widget has been deleted.
    return window ? window->getGridIndex() : -1;
}

void QMediaItemWindowController::setIntervals(int placementMs, int saveMs)
{
    placementTimer.setInterval(placementMs);
    saveTimer.setInterval(saveMs);
}

void QMediaItemWindowController::show()
{
    // The check counts from the moment of showing, which leaves the window system PlacementCheckMs
    // to do its own placing before onTimer() compares the result with the entry.
    window->show();
    placementTimer.start();
}

void QMediaItemWindowController::close()
{
    // The close event leads to QMediaStreamWindowHandler::closed(), where the place is saved and
    // the manager is told.
    window->close();
}

void QMediaItemWindowController::setFullScreen(bool fullScreen)
{
    if (fullScreen) {
        window->showFullScreen();
        window->placeFullscreenControls();
    } else {
        // Leaving full screen leads to a maximized window, not to the size it had before. The next
        // save therefore records the maximized state.
        window->showMaximized();
        window->getFullscreenControl()->hide();
    }
}

void QMediaItemWindowController::applyGeometry(bool keepSize, bool applyState)
{
    if (!item)
        return;
    // Both sides must exceed the limit, otherwise the stored position is dropped along with the
    // size. An entry of 100 x 400 opens at 0,0 with 300 x 300, while one of 101 x 101 is used as
    // stored.
    if (item->getWidth() > SmallestStoredSide && item->getHeight() > SmallestStoredSide) {
        window->move(item->getPosX(), item->getPosY());
        if (!keepSize)
            window->resize(item->getWidth(), item->getHeight());
    } else {
        window->move(0, 0);
        if (!keepSize)
            window->resize(DefaultSide, DefaultSide);
    }
    // Catches an entry that was left on a monitor no longer connected. It has to follow the move
    // and resize above, because isOffScreen() reads the window's present frame.
    if (isOffScreen())
        window->move(0, 0);
    if (applyState) {
        if (item->getScreen() == WindowGroupItem::ScreenMaximized)
            window->showMaximized();
        else if (item->getScreen() == WindowGroupItem::ScreenFull)
            window->showFullScreen();
    }
}

bool QMediaItemWindowController::isOffScreen() const
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return true;
    // A single shared pixel is enough to count as visible, so a window hanging over an edge keeps
    // its place. With one 1920 x 1080 screen at 0,0, a frame starting at x = 1919 is still on it
    // and one at x = 1920 is not.
    const QRect frame = window->frameGeometry();
    for (QScreen *screen : screens)
        if (screen->geometry().intersects(frame))
            return false;
    return true;
}

bool QMediaItemWindowController::isFullScreen() const
{
    return window && window->isFullScreen();
}

void QMediaItemWindowController::applyWindowFlags()
{
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint;
    // With a common time bar the windows follow the main window and are not
    // closed one by one.
    if (!MediaPreferences::readTimeBarCommon())
        flags |= Qt::WindowCloseButtonHint;
    // Qt hides a visible widget when its flags are changed, so a call after show() needs another
    // show().
    window->setWindowFlags(flags);
}

QFullscreenModeCtrl *QMediaItemWindowController::hoverPanel() const
{
    return MediaPreferences::readTimeBarCommon() ? window->getFullscreenControl() : window->getGroupFullscreenControl();
}

void QMediaItemWindowController::replay()
{
    if (manager)
        manager->replayWindow(this);
}

bool QMediaItemWindowController::savePosition()
{
    if (!item || !window)
        return false;
    // For a maximized or full-screen window only the state is stored. The entry keeps the position
    // and size of the last normal placement, which applyGeometry() sets before it applies the
    // state.
    if (window->isMaximized()) {
        item->setScreen(WindowGroupItem::ScreenMaximized);
    } else if (window->isFullScreen()) {
        item->setScreen(WindowGroupItem::ScreenFull);
    } else {
        // The place of the frame and the size of the inside: what move and
        // resize take back, so that a window does not grow by its frame at
        // every save.
        item->setScreen(WindowGroupItem::ScreenNormal);
        item->setPosX(window->pos().x());
        item->setPosY(window->pos().y());
        item->setWidth(window->width());
        item->setHeight(window->height());
    }

    DatabaseInstance instance(QString::fromLatin1(DatabaseInstanceName));
    DatabaseController *database = instance.getLocalController();
    if (!database || !database->open()) {
        TkCore::logError("[GUI] Cannot open the database.");
        return false;
    }
    // A failed transaction() skips the update. The entry in memory has already been changed at
    // this point, so after a failed write it is ahead of the database until a later save succeeds.
    const bool updated = database->transaction() && database->updateWindowGroupItem(item);
    const bool committed = database->commit(updated);
    // Closed before the results are looked at, so that no error return leaves the database open.
    database->close();
    if (!updated) {
        TkCore::logError("[GUI] Cannot update window group item in database.");
        return false;
    }
    if (!committed) {
        TkCore::logError("[GUI] Cannot update database.");
        return false;
    }
    return true;
}

void QMediaItemWindowController::playNextItem()
{
    if (manager)
        manager->playNextCycleItem(this);
}

void QMediaItemWindowController::onTimer()
{
    // Set before the corrections, so that the resizes they cause replay the grid. ready is set
    // last, so that events delivered in between do not save a half-corrected place.
    placed = true;
    if (item) {
        // A stored maximized or full-screen state takes effect here, as the constructor placed the
        // window without it. A window that is already in its stored state is left alone.
        switch (item->getScreen()) {
        case WindowGroupItem::ScreenMaximized:
            if (!window->isMaximized())
                applyGeometry(true, true);
            break;
        case WindowGroupItem::ScreenFull:
            if (!window->isFullScreen())
                applyGeometry(true, true);
            break;
        case WindowGroupItem::ScreenNormal: {
            if (window->pos() != item->getPosition() || window->size() != item->getSize())
                applyGeometry(true, true);
            break;
        }
        default:
            break;
        }
    }
    ready = true;
}

void QMediaItemWindowController::onTimerUpdateItem()
{
    savePosition();
}
