/*
 * Turns the triggers of the main window's actions into view changes, playback commands, session
 * checks and video output flags. init comes first: it stores the window, connects the slots and
 * brings the checked actions and the flag word into agreement. The slots then fetch managers and
 * controllers from the application holders at each call and skip a step whose object is null.
 * Slots that leave the video display ask confirmCancelSearch unless forced, then share
 * leaveVideoDisplay. The flag word is shared state: setFlag changes one bit of it, while mini mode
 * replaces the whole word and puts it back on leaving.
 */
#include "gui/main/QApplicationActionsController.h"

#include "acquisition/render/VideoOutputParams.h"
#include "app/events/DatabaseEvents.h"
#include "app/events/StreamEvents.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "app/services/UserSessionServiceController.h"
#include "app/texts/TsHelper.h"
#include "gui/config/StandInConfigDialogController.h"
#include "gui/config/views/StandInConfigDialog.h"
#include "gui/main/PreferencesPost.h"
#include "gui/main/QWindowMainController.h"
#include "gui/main/QWindowMainManager.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QPasswordDialog.h"
#include "gui/main/views/QUserSessionStatusDialog.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/MediaPreferences.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/search/QSearchEventManager.h"
#include "gui/search/QSearchModeManager.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "model/Preferences.h"
#include "services/threads/TaskThread.h"
#include "services/workers/CheckFileEncryptionWorker.h"
#include "support/QError.h"
#include "support/QEventHandOver.h"
#include "support/QWorkerThread.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QThread>

#include <climits>

using namespace ActionsControllerConstants;

namespace
{

// The few preferences the slots act on, read under the read lock and
// released before anything is shown or played.
bool viewInfosShown()
{
    // Stays false without preferences, so the cells' media infos are then hidden when mini mode
    // ends.
    bool shown = false;
    if (const QSharedPointer<Preferences> &preferences = getPreferences()) {
        preferences->lockForRead();
        shown = preferences->hasViewInfos();
        preferences->unlock();
    }
    return shown;
}

QByteArray preferencePasswordDigest()
{
    // A copy that outlives the lock, so the password dialog can run without holding up writers of
    // the preferences. Empty means that no password is asked for.
    QByteArray digest;
    if (const QSharedPointer<Preferences> &preferences = getPreferences()) {
        preferences->lockForRead();
        digest = preferences->getPasswordHash(Preferences::PasswordPreference);
        preferences->unlock();
    }
    return digest;
}

void setFlag(uint32_t bit, bool on)
{
    // The word is read, changed in one bit and written back, so the other actions' bits survive.
    // With flags 5, switching bit 2 on gives 7, and switching bit 4 off gives 1.
    const uint32_t flags = videoOutputFlags();
    setVideoOutputFlags(on ? (flags | bit) : (flags & ~bit));
}

void refreshMainGrid()
{
    if (QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager())
        manager->refreshGrid(QMediaItemManager::MainGrid);
}

} // namespace

// The saved word starts as the current flags, so it holds a usable value before mini mode is first
// entered.
QApplicationActionsController::QApplicationActionsController(QObject *parent)
    : QObject(parent), m_savedVideoOutputFlags(int(videoOutputFlags()))
{
}

QApplicationActionsController::~QApplicationActionsController() = default;

// Call it once for a window: the connections are plain ones, so a second call would run each slot
// twice per trigger. Without a window or its actions nothing is connected and the result is still
// true; m_actions then stays null, which the slots that use it test for.
bool QApplicationActionsController::init(QWindowMain *window)
{
    m_window = window;
    m_actions = window ? window->getApplicationActions() : nullptr;
    if (!m_actions)
        return true;
    QApplicationActions *a = m_actions;
    using C = QApplicationActionsController;
    // The overload without arguments is chosen on purpose: with the bool one, the checked state
    // sent by triggered would arrive as the force argument.
    connect(a->getActionViewVideo(), &QAction::triggered, this, qOverload<>(&C::actionViewVideoTriggered));
    connect(a->getActionViewMediaList(), &QAction::triggered, this, qOverload<>(&C::actionViewMediaListTriggered));
    connect(a->getActionViewBack(), &QAction::triggered, this, &C::actionViewBackTriggered);
    connect(a->getActionViewServers(), &QAction::triggered, this, &C::actionViewServersTriggered);
    connect(a->getActionOpenFile(), &QAction::triggered, this, &C::actionOpenFileTriggered);
    connect(a->getActionPreferences(), &QAction::triggered, this, &C::actionPreferencesTriggered);
    connect(a->getActionQuit(), &QAction::triggered, this, &C::actionQuitTriggered);
    connect(a->getActionUserSessionStatus(), &QAction::triggered, this, &C::actionUserSessionStatusTriggered);
    connect(a->getActionVideoPlay(), &QAction::triggered, this, &C::actionVideoPlayTriggered);
    connect(a->getActionVideoStop(), &QAction::triggered, this, &C::actionVideoStopTriggered);
    connect(a->getActionVideoFullscreen(), &QAction::triggered, this, &C::actionVideoFullscreenTriggered);
    connect(a->getActionVideoMiniMode(), &QAction::triggered, this, &C::actionVideoMiniModeTriggered);
    connect(a->getActionVideoFitWindow(), &QAction::triggered, this, &C::actionVideoFitWindowTriggered);
    connect(a->getActionVideoKeepAspectRatio(), &QAction::triggered, this, &C::actionVideoKeepAspectRatioTriggered);
    connect(a->getActionWindowGroupVideoFullscreen(), &QAction::triggered, this,
            &C::actionWindowGroupVideoFullscreenTriggered);
    connect(a->getActionWindowGroupVideoStop(), &QAction::triggered, this, &C::actionWindowGroupVideoStopTriggered);
    // One connection on the group serves the search mode actions; the slot is given the action
    // that was triggered.
    connect(a->getSearchModeActionGroup(), &QActionGroup::triggered, this, &C::actionSearchModeTriggered);
    connect(a->getActionSearchPanelVisible(), &QAction::triggered, this, &C::actionSearchPanelVisibleTriggered);
    connect(a->getActionAnalyzeDisplayBlocks(), &QAction::triggered, this, &C::actionAnalyzeDisplayBlocksTriggered);
    connect(a->getActionAnalyzeDisplayDoubtRemoval(), &QAction::triggered, this,
            &C::actionAnalyzeDisplayDoubtRemovalTriggered);
    connect(a->getActionAnalyzeGenerateReports(), &QAction::triggered, this, &C::actionAnalyzeGenerateReportsTriggered);

    uint32_t flags = videoOutputFlags();
    // For these two the flags are the source and the actions follow. setChecked emits toggled but
    // not triggered, so the slots connected above do not run.
    a->getActionVideoFitWindow()->setChecked((flags & FlagFitWindow) != 0);
    a->getActionVideoKeepAspectRatio()->setChecked((flags & FlagKeepAspectRatio) != 0);
    // For the four analysis bits the direction is reversed: the action's checked state overwrites
    // the bit, whatever the flags held before.
    const auto rebuild = [&flags](uint32_t bit, const QAction *action) {
        flags = action->isChecked() ? (flags | bit) : (flags & ~bit);
    };
    rebuild(FlagLineCrossing, a->getActionSearchModeLineCrossing());
    rebuild(FlagMotionBlocks, a->getActionAnalyzeDisplayBlocks());
    rebuild(FlagMotionHighlight, a->getActionAnalyzeDisplayDoubtRemoval());
    rebuild(FlagAnalysisReport, a->getActionAnalyzeGenerateReports());
    // Written once, after the four bits are settled, so no half-built word is ever set.
    setVideoOutputFlags(flags);
    return true;
}

// True means the caller may go on: either no search is running or the user answered Yes. No is the
// default button, so a hasty Enter keeps the search. Nothing is cancelled here; that is left to
// what the caller does next.
bool QApplicationActionsController::confirmCancelSearch()
{
    QSearchEventManager *search = QApplicationGUIManagers::getSearchEventManager();
    if (!search || !search->isSearching())
        return true;
    return QMessageBox::question(m_window, tr("Search in progress"),
                                 tr("Do you really want to cancel the current search?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// The common way out of the video display: playback is stopped before the view changes, and a
// change of the startup items is then sent for storing. It asks nothing, so callers confirm the
// loss of a running search beforehand.
void QApplicationActionsController::leaveVideoDisplay(int viewMode)
{
    if (QWindowMainManager *manager = QApplicationGUIManagers::getWindowMainManager())
        manager->stopAll();
    if (m_window)
        m_window->setViewMode(viewMode);
    postPreferencesEvent(new QDatabasePreferencesEvent(QDatabasePreferencesEvent::ChangeStartupItems));
}

// Lets the window controller's own session check finish first, so that the two do not overlap. The
// session must not be null, as it is used without a test.
bool QApplicationActionsController::checkSessionService(const QSharedPointer<UserSessionServiceController> &session,
                                                        QError *error)
{
    if (QWindowMainController *controller = QApplicationGUIControllers::getWindowMainController())
        controller->waitForSessionCheck();
    return session->checkService(error);
}

// Shows the video view without stopping anything, so no confirmation is needed.
void QApplicationActionsController::actionViewVideoTriggered()
{
    if (m_window)
        m_window->setViewMode(ViewMode::Video);
}

// With force set, the question about a running search is skipped and the display is left at once.
void QApplicationActionsController::actionViewMediaListTriggered(bool force)
{
    if (!force && !confirmCancelSearch())
        return;
    leaveVideoDisplay(ViewMode::MediaList);
}

void QApplicationActionsController::actionViewMediaListTriggered()
{
    actionViewMediaListTriggered(false);
}

void QApplicationActionsController::actionViewBackTriggered()
{
    QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
    QMediaGridViewController *grid = nullptr;
    // The id must name the grid whose history is used. If the current grid has no controller, the
    // main grid's controller is taken and the id stays MainGrid, so the play event goes to the
    // same grid the history came from.
    int gridId = QMediaItemManager::MainGrid;
    if (manager) {
        grid = manager->getGridController(manager->getCurrentGridId());
        if (grid)
            gridId = manager->getCurrentGridId();
        else
            grid = manager->getGridController(QMediaItemManager::MainGrid);
    }
    // An empty identifier stands for both no grid and no earlier entry.
    const QMediaItemsIdentifier previous = grid ? grid->goBackInHistory() : QMediaItemsIdentifier();
    const bool tiny = m_window && m_window->isMiniMode();
    if (!previous.isEmpty()) {
        // Allocated on the heap because postEvent takes ownership and deletes it after delivery.
        auto *event = new QStreamPlayEvent(previous);
        event->gridId = gridId;
        event->mapViewFlag = true;
        // Below everything else waiting: what the user did before Back is done first.
        QCoreApplication::postEvent(QCoreApplication::instance(), event, INT_MIN);
    } else if (!tiny && confirmCancelSearch()) {
        // Reached only outside mini mode, with nothing to go back to and no objection from the
        // user. In mini mode an empty history leaves the view as it is.
        leaveVideoDisplay(ViewMode::MediaList);
    }
    // Hidden after each use in mini mode, whether or not an earlier entry was found.
    if (tiny && m_window)
        m_window->setMiniModeBackButtonVisible(false);
}

void QApplicationActionsController::actionViewServersTriggered()
{
    if (!confirmCancelSearch())
        return;
    leaveVideoDisplay(ViewMode::Servers);
}

void QApplicationActionsController::actionOpenFileTriggered()
{
    QFileDialog dialog(m_window, QString(), QString(), QString());
    dialog.setNameFilter(tr("Video files (*.avi)"));
    dialog.setWindowFilePath(getExportDirectory().absolutePath());
    // Qt's own dialog: the same everywhere, and tests can drive it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Cancelling, or accepting without a file, ends the slot before anything is checked or played.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();

    // The worker is a local object and its answers are read right after each run, so a run has to
    // be over when execWorker returns. The first run finds out whether a password is required; the
    // second, made only in that case, checks the one typed in.
    CheckFileEncryptionWorker worker(path);
    QWorkerThread::execWorker(&worker, true);
    worker.moveToThread(QThread::currentThread());
    QString password;
    if (worker.isPasswordRequired()) {
        // Cancel gives an empty password, which the check refuses.
        password = QInputDialog::getText(m_window, tr("Secured file"), tr("Please enter the security password:"),
                                         QLineEdit::Password, QString());
        worker.setPassword(password);
        QWorkerThread::execWorker(&worker, true);
        worker.moveToThread(QThread::currentThread());
        if (!worker.isPasswordValid()) {
            QMessageBox box(QMessageBox::Critical, TsHelper::getErrorDialogTitle(), tr("Invalid password"),
                            QMessageBox::Ok, m_window);
            box.exec();
            return;
        }
    }
    // For a file that needs no password, the empty string is passed on.
    if (QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager())
        manager->playFile(path, password);
}

void QApplicationActionsController::actionPreferencesTriggered()
{
    // The shared pointer is held by value, so the session outlives the message box's event loop.
    // Without a session this check is skipped and the configuration opens as for a local user.
    if (const QSharedPointer<UserSessionServiceController> session = getUserSessionServiceController()) {
        QError error;
        if (!checkSessionService(session, &error)) {
            // The window's connection status is updated before the box blocks, so both tell the
            // same story.
            if (m_window)
                m_window->updateConnectionStatus(false, session->getUserName());
            QMessageBox box(QMessageBox::Critical, TsHelper::getErrorDialogTitle(),
                            tr("You have been disconnected from user session service.") + QLatin1Char('\n') +
                                tr("You cannot change the configuration until to back connected."),
                            QMessageBox::Ok, m_window);
            box.exec();
            return;
        }
    }
    // Read under the lock, released before the dialog's loop runs.
    const QByteArray digest = preferencePasswordDigest();
    if (!digest.isEmpty()) {
        // The hash type has to match the way the stored digest was made, otherwise no input would
        // compare equal.
        QPasswordDialog password;
        password.setPasswordHash(digest, int(QCryptographicHash::Sha1));
        if (password.exec() != QDialog::Accepted)
            return;
    }
    auto *dialog = new StandInConfigDialog(m_window);
    // The models are null when there is no window.
    auto *controller =
        new StandInConfigDialogController(dialog, m_actions, m_window ? m_window->getGUIModels() : nullptr);
    dialog->exec();
    // The controller was given the dialog, so it is deleted first and never holds a dead pointer.
    delete controller;
    delete dialog;
}

void QApplicationActionsController::actionQuitTriggered()
{
    QWindowMainController *controller = QApplicationGUIControllers::getWindowMainController();
    // A refused quit must leave the window group running, so it is stopped only after the
    // controller agrees, or when there is no controller to ask.
    if (controller && !controller->tryQuitApplication())
        return;
    if (QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager())
        manager->stopWindowGroup();
}

void QApplicationActionsController::actionUserSessionStatusTriggered()
{
    const QSharedPointer<UserSessionServiceController> session = getUserSessionServiceController();
    if (!session)
        return;
    QError error;
    const bool connected = checkSessionService(session, &error);
    // The status is refreshed before the dialog opens, and the dialog is shown whether or not the
    // check succeeded.
    if (m_window)
        m_window->updateConnectionStatus(connected, session->getUserName());
    QUserSessionStatusDialog dialog;
    // setParent without flags would reset them and embed the dialog in the window as a plain
    // child; passing its own flags keeps it a separate window.
    dialog.setParent(m_window, dialog.windowFlags());
    dialog.setUserName(session->getUserName());
    dialog.setLastSaveDateTime(session->getConfigurationDate());
    dialog.exec();
}

void QApplicationActionsController::actionVideoPlayTriggered() {}

// The question comes first, so a No leaves full screen, export form and playback untouched. The
// play state and direction are reset before leaveVideoDisplay stops the streams and changes the
// view.
void QApplicationActionsController::actionVideoStopTriggered()
{
    if (!confirmCancelSearch())
        return;
    if (m_window)
        m_window->exitFullscreen();
    if (QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController())
        bar->showExportForm(false);
    QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
    if (manager) {
        manager->setPlaying(false);
        manager->setDirection(false);
    }
    leaveVideoDisplay(ViewMode::MediaList);
    // With a common time bar the window group follows the main window, so it is stopped too. With
    // separate bars it has its own stop action.
    if (manager && MediaPreferences::readTimeBarCommon())
        manager->stopWindowGroup();
}

void QApplicationActionsController::actionVideoFullscreenTriggered()
{
    qDebug("[MainWindow] Toggling fullscreen mode");
    if (m_window) {
        // The main window goes by its real state, not by the action's check mark, while the
        // group's windows below follow the check mark.
        if (m_window->windowState() & Qt::WindowFullScreen)
            m_window->exitFullscreen();
        else
            m_window->enterFullscreen();
    }
    QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
    if (manager && MediaPreferences::readTimeBarCommon() && m_actions)
        manager->setWindowsFullScreen(m_actions->getActionVideoFullscreen()->isChecked());
    // Replayed after the windows have changed, so the streams restart for the new layout.
    if (manager)
        manager->replayStreams();
}

void QApplicationActionsController::actionVideoMiniModeTriggered()
{
    qDebug("[MainWindow] Toggling mini mode");
    if (!m_window)
        return;
    // Taken before the toggle, since isMiniMode gives the opposite answer afterwards.
    const bool leaving = m_window->isMiniMode();
    // Entering mini mode always hides the infos; leaving shows them again only if the preference
    // says so.
    const bool infos = leaving ? viewInfosShown() : false;
    QMediaGridView *grid = m_window->getMediaGridView();
    if (grid) {
        if (leaving)
            grid->resumeAnalysisOverlays();
        else
            grid->suspendAnalysisOverlays();
    }
    m_window->toggleMiniMode();
    if (grid)
        grid->setCellsMediaInfosVisible(infos);
    // Now isMiniMode tells the new state. On entry a flag word of, say, 21 is saved and replaced
    // by 3; on leaving, 21 is put back.
    if (m_window->isMiniMode()) {
        m_savedVideoOutputFlags = int(videoOutputFlags());
        setVideoOutputFlags(TinyModeFlags);
    } else {
        setVideoOutputFlags(uint32_t(m_savedVideoOutputFlags));
    }
    // Last, so that the streams are replayed with the flags already switched.
    if (QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager())
        manager->replayStreams();
}

// Only the bit changes: unlike the analysis slots, this one and the aspect ratio slot do not
// refresh the main grid.
void QApplicationActionsController::actionVideoFitWindowTriggered()
{
    if (m_actions)
        setFlag(FlagFitWindow, m_actions->getActionVideoFitWindow()->isChecked());
}

void QApplicationActionsController::actionVideoKeepAspectRatioTriggered()
{
    if (m_actions)
        setFlag(FlagKeepAspectRatio, m_actions->getActionVideoKeepAspectRatio()->isChecked());
}

// Has an effect only with separate time bars; with a common one, actionVideoFullscreenTriggered
// drives the group's windows. If no group window is open the check mark is taken back, and since
// setChecked does not emit triggered, the slot is not entered again.
void QApplicationActionsController::actionWindowGroupVideoFullscreenTriggered()
{
    if (MediaPreferences::readTimeBarCommon() || !m_actions)
        return;
    QAction *action = m_actions->getActionWindowGroupVideoFullscreen();
    QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
    if (manager && !manager->getWindowControllers().isEmpty())
        manager->setWindowsFullScreen(action->isChecked());
    else
        action->setChecked(false);
}

void QApplicationActionsController::actionWindowGroupVideoStopTriggered()
{
    QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
    if (!MediaPreferences::readTimeBarCommon() && manager && !manager->getWindowControllers().isEmpty())
        manager->stopWindowGroup();
    // The check mark is cleared even when nothing was stopped, so the action does not stay
    // pressed.
    if (m_actions)
        m_actions->getActionWindowGroupVideoStop()->setChecked(false);
}

// Recognises the action by its address, so it must be one of this window's own. A null or unlisted
// action gives SearchModeNone.
int QApplicationActionsController::searchModeOf(const QAction *action) const
{
    if (!m_actions || !action)
        return SearchModeNone;
    const QApplicationActions *a = m_actions;
    if (action == a->getActionSearchModeBookMarks())
        return SearchModeBookMarks;
    if (action == a->getActionSearchModeCashRegister())
        return SearchModeCashRegister;
    if (action == a->getActionSearchModeHeatMap())
        return SearchModeHeatMap;
    if (action == a->getActionSearchModeShape())
        return SearchModeShape;
    if (action == a->getActionSearchModeLicensePlate())
        return SearchModeLicensePlate;
    if (action == a->getActionSearchModeExternalEvents())
        return SearchModeExternalEvents;
    if (action == a->getActionSearchModeDoubtRemoval())
        return SearchModeDoubtRemoval;
    if (action == a->getActionSearchModeArea())
        return SearchModeArea;
    // No search and line crossing alike.
    return SearchModeNone;
}

void QApplicationActionsController::actionSearchModeTriggered(QAction *action)
{
    // The mode is set before the search is scheduled, so the search that starts 500 ms later finds
    // the new mode in place.
    if (QSearchModeManager *modes = QApplicationGUIManagers::getSearchModeManager())
        modes->setSearchMode(searchModeOf(action));
    if (QSearchEventManager *search = QApplicationGUIManagers::getSearchEventManager())
        search->scheduleStartEventSearch(SearchStartDelayMs);
}

void QApplicationActionsController::actionSearchPanelVisibleTriggered()
{
    QSearchModeManager *modes = QApplicationGUIManagers::getSearchModeManager();
    if (modes && m_actions)
        modes->setSearchPanelVisible(m_actions->getActionSearchPanelVisible()->isChecked());
}

void QApplicationActionsController::actionAnalyzeDisplayBlocksTriggered()
{
    if (!m_actions)
        return;
    const bool on = m_actions->getActionAnalyzeDisplayBlocks()->isChecked();
    // Of the three analysis display slots, only this one also sends its state off to be stored.
    // postPreferencesEvent takes the event over, so it must be filled in before the call and left
    // alone afterwards.
    auto *event = new QDatabasePreferencesEvent(QDatabasePreferencesEvent::ChangeEventBlocksDisplay);
    event->eventBlocksDisplay = on;
    postPreferencesEvent(event);
    // Set before the refresh, so that the grid is refreshed with the new flag. The two slots below
    // keep the same order.
    setFlag(FlagMotionBlocks, on);
    refreshMainGrid();
}

void QApplicationActionsController::actionAnalyzeDisplayDoubtRemovalTriggered()
{
    if (!m_actions)
        return;
    setFlag(FlagMotionHighlight, m_actions->getActionAnalyzeDisplayDoubtRemoval()->isChecked());
    refreshMainGrid();
}

void QApplicationActionsController::actionAnalyzeGenerateReportsTriggered()
{
    if (!m_actions)
        return;
    setFlag(FlagAnalysisReport, m_actions->getActionAnalyzeGenerateReports()->isChecked());
    refreshMainGrid();
}
