#pragma once
// The main window's controller: quitting (exit password, log-out from a user
// session with the upload of its configuration), the arrow keys that step the
// media list or the running cycle, the Control key's PTZ mouse mode, the
// debounced stream reload after resizes and the debounced storing of the
// search panel's width, the identifier call dialog, the user-session status,
// the log purge and the view session with its screencast.

#include "gui/main/views/QWindowMainHandler.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QShortcut;
class QWindowMain;

class QWindowMainController : public QObject, public QWindowMainHandler
{
    Q_OBJECT

public:
    // The intervals of the controller's timers; tests shorten them.
    struct Intervals {
        int screencastMsecs;
        int abortMsecs;
        int abortCountdownSecs;
        int reloadMsecs;
        int splitterMsecs;
        int sessionStatusMsecs;
    };
    static Intervals defaultIntervals();

    explicit QWindowMainController(QObject *parent = nullptr);
    ~QWindowMainController() override;

    // Takes effect for the timers set up by the next init; the session status
    // timer and the running ones follow at once.
    void setIntervals(const Intervals &intervals);
    const Intervals &getIntervals() const { return m_intervals; }

    void init(QWindowMain *window);
    QWindowMain *getMainWindow() const { return mainWindow; }

    void windowMainCloseRequested(QCloseEvent *event) override;
    void windowMainMouseMoved(QMouseEvent *event) override;
    void mediaGridViewFocused(QFocusEvent *event) override;
    void mediaGridViewResized(QResizeEvent *event) override;
    void windowMainKeyPressed(QKeyEvent *event) override;
    void windowMainKeyReleased(QKeyEvent *event) override;

    void startViewSession();
    void stopViewSession();
    bool isViewSessionActive() const { return viewSessionActive; }
    QString getViewSessionName() const { return viewSessionName; }
    void stopScreencastTimer();

    void showIdentifierCallDialog();

    // The view session's name for a start time and a machine identifier:
    // "yyyyMMddhhmmss" followed by the identifier's hash in base 16.
    static QString makeViewSessionName(const QDateTime &start, const QByteArray &machineIdentifier);
    static qint32 machineHash(const QByteArray &machineIdentifier);

    // Whether a periodic session check is running in its worker thread.
    bool isSessionCheckRunning() const;
    // Waits for a running periodic session check; the synchronous checks call it first.
    void waitForSessionCheck();

public Q_SLOTS:
    void onViewStreamCtrlVisibilityChanged();
    void shortcutPreviousTriggered();
    void shortcutNextTriggered();
    void doWindowGrabbing();
    void doReloadStreams();
    void doPurgeLog();
    void abortViewSession();
    void customIdentifierCalled(const QString &text);
    void customIdentifierDialogFinished(int result);
    bool tryQuitApplication();
    void setActivateScreenCast(bool activate);
    void streamGridSplitterMoved(int pos, int index);
    void endStreamGridSplitterMoved();
    void refreshUserSessionStatus();

private:
    void applySessionStatus(bool reachable, const QString &userName);

    QShortcut *previousShortcut = nullptr;
    QShortcut *nextShortcut = nullptr;
    QPointer<QWindowMain> mainWindow;
    QTimer screencastTimer;
    QString viewSessionName;
    bool viewSessionActive = false;
    QTimer abortTimer;
    QTimer reloadTimer;
    QTimer splitterTimer;
    QTimer sessionStatusTimer;
    Intervals m_intervals;
    bool m_screencastConnected = false;
    struct SessionCheck;
    std::unique_ptr<SessionCheck> m_sessionCheck;
};
