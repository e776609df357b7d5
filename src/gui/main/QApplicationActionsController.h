#pragma once
// Gives the program-wide actions their behaviour: the views, Back, opening a
// recording, the configuration dialog, Quit, the session status, stop, full
// screen and tiny mode, the fitting switches, the window-group commands, the
// search modes and the analysis display switches. It owns no widgets: every
// slot works on the main window and on what the holders give.

#include "gui/main/ActionsConstants.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>

class QAction;
class QApplicationActions;
class QError;
class UserSessionServiceController;
class QWindowMain;

class QApplicationActionsController : public QObject
{
    Q_OBJECT

public:
    explicit QApplicationActionsController(QObject *parent = nullptr);
    ~QApplicationActionsController() override;

    // Connects the actions and sets the fitting switches from the flag word.
    bool init(QWindowMain *window);

    QWindowMain *getWindowMain() const { return m_window; }
    // The flag word saved on entering tiny mode.
    int savedVideoOutputFlags() const { return m_savedVideoOutputFlags; }

public slots:
    void actionViewVideoTriggered();
    void actionViewMediaListTriggered(bool force);
    void actionViewMediaListTriggered();
    void actionViewBackTriggered();
    void actionViewServersTriggered();
    void actionOpenFileTriggered();
    void actionPreferencesTriggered();
    void actionQuitTriggered();
    void actionUserSessionStatusTriggered();
    void actionVideoPlayTriggered();
    void actionVideoStopTriggered();
    void actionVideoFullscreenTriggered();
    void actionVideoMiniModeTriggered();
    void actionVideoFitWindowTriggered();
    void actionVideoKeepAspectRatioTriggered();
    void actionWindowGroupVideoFullscreenTriggered();
    void actionWindowGroupVideoStopTriggered();
    void actionSearchModeTriggered(QAction *action);
    void actionSearchPanelVisibleTriggered();
    void actionAnalyzeDisplayBlocksTriggered();
    void actionAnalyzeDisplayDoubtRemovalTriggered();
    void actionAnalyzeGenerateReportsTriggered();

private:
    // True when no search runs or the user agrees to cancel it.
    bool confirmCancelSearch();
    // Stops what plays, shows the view and clears the stored start-up items.
    void leaveVideoDisplay(int viewMode);
    int searchModeOf(const QAction *action) const;
    // Waits for a periodic check running in the background: the client is
    // never used from two threads at once.
    static bool checkSessionService(const QSharedPointer<UserSessionServiceController> &session, QError *error);

    QPointer<QWindowMain> m_window;
    QApplicationActions *m_actions = nullptr;
    int m_savedVideoOutputFlags = 0;
};
