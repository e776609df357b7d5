#pragma once
// Gives the program-wide actions their behaviour: the views, Back, opening a
// recording, the configuration dialog, Quit, the session status, stop, full
// screen and tiny mode, the fitting switches, the window-group commands, the
// search modes and the analysis display switches. It owns no widgets: every
// slot works on the main window and on what the holders give.

#include <QObject>
#include <QPointer>

class QAction;
class QApplicationActions;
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
    QPointer<QWindowMain> m_window;
    QApplicationActions *m_actions = nullptr;
    int m_savedVideoOutputFlags = 0;
};
