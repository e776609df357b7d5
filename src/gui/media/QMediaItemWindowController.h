#pragma once
// One detached window of a window group: it places the window where its entry
// was last left (position, size, screen state), runs the entry's cycle in the
// window's own grid, saves the window's place back into the entry and the
// local database after the operator moved it, and ends the window's grid when
// the operator closes it. The window widget reports to it through
// QMediaStreamWindowHandler.

#include "gui/main/views/QMediaItemWindow.h"

#include <QObject>
#include <QSharedPointer>
#include <QTimer>

class QMediaItemManager;
class QMediaItemWindowController;
class QWindowMain;
class WindowGroupItem;

class QMediaStreamWindowHandler : public QMediaItemWindowHandler
{
public:
    explicit QMediaStreamWindowHandler(QMediaItemWindowController *controller) : controller(controller) {}
    ~QMediaStreamWindowHandler() override = default;

    void focused(QFocusEvent *event) override;
    void resized(QResizeEvent *event) override;
    void moved(QMoveEvent *event) override;
    void closed(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void entered(QEvent *event) override;
    void left(QEvent *event) override;

private:
    QMediaItemWindowController *controller;
};

// Asks the operator before a new window group replaces the open windows
// (tests answer it).
class QWindowGroupPresenter
{
public:
    virtual ~QWindowGroupPresenter();
    // True only when the operator answered Yes.
    virtual bool confirmCloseWindows(const QString &title, const QString &text);
};

class QMediaItemWindowController : public QObject
{
    Q_OBJECT
    friend class QMediaStreamWindowHandler;

public:
    static constexpr int PlacementCheckMs = 1000;
    static constexpr int PositionSaveMs = 1000;
    // A stored side must be above this to be used; else the default size.
    static constexpr int SmallestStoredSide = 100;
    static constexpr int DefaultSide = 300;
    static constexpr const char DatabaseInstanceName[] = "config_updateposition";

    // The window gets the manager's next window number.
    QMediaItemWindowController(QWindowMain *mainWindow, const QSharedPointer<WindowGroupItem> &item,
                               QMediaItemManager *manager);
    ~QMediaItemWindowController() override;

    // Made so that a release from the window's own close handler deletes it
    // from the event loop, after the close event has been handled.
    static QSharedPointer<QMediaItemWindowController>
    create(QWindowMain *mainWindow, const QSharedPointer<WindowGroupItem> &item, QMediaItemManager *manager);

    QSharedPointer<WindowGroupItem> getWindowGroupItem() const { return item; }
    int getGridIndex() const;
    int getCycleRank() const { return cycleRank; }
    void setCycleRank(int rank) { cycleRank = rank; }
    QMediaItemWindow *getWindow() const { return window; }
    QMediaStreamWindowHandler *getHandler() const { return handler; }

    void show();
    void close();
    void setFullScreen(bool fullScreen);
    void applyGeometry(bool keepSize, bool applyState);
    bool savePosition();
    bool isOffScreen() const;
    bool isFullScreen() const;
    void applyWindowFlags();

    bool isPlaced() const { return placed; }
    bool isReady() const { return ready; }
    const QTimer &getPlacementTimer() const { return placementTimer; }
    const QTimer &getSaveTimer() const { return saveTimer; }
    const QTimer &getCycleTimer() const { return cycleTimer; }
    // A failed step halts the window's cycle on its last good entry: its error is shown once, not at every
    // step. Playing the window group again opens the window anew, with its cycle from the first entry.
    void haltCycle() { cycleTimer.stop(); }
    // Lengths of the placement check and of the save delay (tests shorten them).
    void setIntervals(int placementMs, int saveMs);

public Q_SLOTS:
    void playNextItem();
    void onTimer();
    void onTimerUpdateItem();

private:
    // The full-screen panel the pointer shows: the group's one when the
    // time bar is common, the window's own otherwise.
    QFullscreenModeCtrl *hoverPanel() const;
    void replay();

    QSharedPointer<WindowGroupItem> item;
    QTimer cycleTimer;
    QTimer placementTimer;
    QTimer saveTimer;
    QWindowMain *mainWindow = nullptr;
    QMediaItemManager *manager = nullptr;
    bool placed = false;
    QMediaItemWindow *window = nullptr;
    QMediaStreamWindowHandler *handler = nullptr;
    int cycleRank = 1;
    bool movedOnce = false;
    bool ready = false;
    bool deferDeletion = false;
};
