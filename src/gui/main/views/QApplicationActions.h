/*
 * Hands out the actions as plain pointers, so that other code can connect, check, enable or place
 * them without knowing how they were built. The constructor creates the full set and no method
 * replaces an action later, so a pointer from a getter stays good for the life of this object.
 * Whether an action is checked, enabled or visible is kept in the action itself; nothing is
 * mirrored here.
 */
#pragma once
// Every program-wide action of the main window: views, file, play, full
// screen and tiny mode, fitting, window groups, search modes and the analysis
// and search panel switches. Built once; the controllers connect them.

#include <QObject>

class QAction;
class QActionGroup;

// Ownership runs through the QObject tree and not through the member pointers, so the getters give
// access without giving the action away.
class QApplicationActions : public QObject
{
    Q_OBJECT
public:
    // With a parent, this object and its actions go when the parent does; without one, the creator
    // has to delete it.
    explicit QApplicationActions(QObject *parent = nullptr);
    ~QApplicationActions() override;

    QAction *getActionSoundAlerts() const { return m_soundAlerts; }
    QAction *getActionUserSessionStatus() const { return m_userSessionStatus; }
    // Hidden at construction, though still a member of the exclusive view group.
    QAction *getActionViewVideo() const { return m_viewVideo; }
    QAction *getActionViewMediaList() const { return m_viewMediaList; }
    QAction *getActionViewBack() const { return m_viewBack; }
    QAction *getActionViewServers() const { return m_viewServers; }
    QAction *getActionOpenFile() const { return m_openFile; }
    QAction *getActionPreferences() const { return m_preferences; }
    QAction *getActionQuit() const { return m_quit; }
    // Disabled at construction; nothing in this class enables it.
    QAction *getActionVideoPlay() const { return m_videoPlay; }
    QAction *getActionVideoStop() const { return m_videoStop; }
    QAction *getActionVideoFullscreen() const { return m_videoFullscreen; }
    // Triggering the exit action triggers this one as well, so a slot on this action's triggered
    // signal runs once for either of them.
    QAction *getActionVideoMiniMode() const { return m_videoMiniMode; }
    QAction *getActionVideoExitMiniMode() const { return m_videoExitMiniMode; }
    QAction *getActionVideoFitWindow() const { return m_videoFitWindow; }
    QAction *getActionVideoKeepAspectRatio() const { return m_videoKeepAspectRatio; }
    // Separate from getActionVideoFullscreen(): this action is labelled for the other stream
    // windows and has its own check state.
    QAction *getActionWindowGroupVideoFullscreen() const { return m_windowGroupFullscreen; }
    QAction *getActionWindowGroupVideoStop() const { return m_windowGroupStop; }
    // One connection to the group's triggered signal covers the search modes together, and its
    // checkedAction() tells which one is current.
    QActionGroup *getSearchModeActionGroup() const { return m_searchModeGroup; }
    QAction *getActionSearchModeNone() const { return m_searchModeNone; }
    QAction *getActionSearchModeDoubtRemoval() const { return m_searchModeDoubtRemoval; }
    QAction *getActionSearchModeArea() const { return m_searchModeArea; }
    QAction *getActionSearchModeLineCrossing() const { return m_searchModeLineCrossing; }
    QAction *getActionSearchModeExternalEvents() const { return m_searchModeExternalEvents; }
    QAction *getActionSearchModeHeatMap() const { return m_searchModeHeatMap; }
    QAction *getActionSearchModeLicensePlate() const { return m_searchModeLicensePlate; }
    QAction *getActionSearchModeShape() const { return m_searchModeShape; }
    QAction *getActionSearchModeCashRegister() const { return m_searchModeCashRegister; }
    QAction *getActionSearchModeBookMarks() const { return m_searchModeBookMarks; }
    QAction *getActionSearchPanelVisible() const { return m_searchPanelVisible; }
    QAction *getActionAnalyzeDisplayBlocks() const { return m_analyzeDisplayBlocks; }
    QAction *getActionAnalyzeDisplayDoubtRemoval() const { return m_analyzeDisplayDoubtRemoval; }
    QAction *getActionAnalyzeGenerateReports() const { return m_analyzeGenerateReports; }
    QAction *getActionSearchAutoUpdate() const { return m_searchAutoUpdate; }

private:
    // The null defaults last until the constructor body has run; after it, none of these pointers
    // is null.
    QAction *m_soundAlerts = nullptr;
    QAction *m_userSessionStatus = nullptr;
    QAction *m_viewVideo = nullptr;
    QAction *m_viewMediaList = nullptr;
    QAction *m_viewBack = nullptr;
    QAction *m_viewServers = nullptr;
    QAction *m_openFile = nullptr;
    QAction *m_preferences = nullptr;
    QAction *m_quit = nullptr;
    QAction *m_videoPlay = nullptr;
    QAction *m_videoStop = nullptr;
    QAction *m_videoFullscreen = nullptr;
    QAction *m_videoMiniMode = nullptr;
    QAction *m_videoExitMiniMode = nullptr;
    QAction *m_videoFitWindow = nullptr;
    QAction *m_videoKeepAspectRatio = nullptr;
    QAction *m_windowGroupFullscreen = nullptr;
    QAction *m_windowGroupStop = nullptr;
    // Exclusive by QActionGroup's default policy. The modes are members of the group but children
    // of this object.
    QActionGroup *m_searchModeGroup = nullptr;
    QAction *m_searchModeNone = nullptr;
    QAction *m_searchModeDoubtRemoval = nullptr;
    QAction *m_searchModeArea = nullptr;
    QAction *m_searchModeLineCrossing = nullptr;
    QAction *m_searchModeExternalEvents = nullptr;
    QAction *m_searchModeHeatMap = nullptr;
    QAction *m_searchModeLicensePlate = nullptr;
    QAction *m_searchModeShape = nullptr;
    QAction *m_searchModeCashRegister = nullptr;
    QAction *m_searchModeBookMarks = nullptr;
    QAction *m_searchPanelVisible = nullptr;
    QAction *m_analyzeDisplayBlocks = nullptr;
    QAction *m_analyzeDisplayDoubtRemoval = nullptr;
    // Hidden at construction, like m_viewVideo.
    QAction *m_analyzeGenerateReports = nullptr;
    QAction *m_searchAutoUpdate = nullptr;
};
