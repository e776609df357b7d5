#include "gui/main/QWindowMainController.h"

#include "app/controller/ApplicationController.h"
#include "app/events/DatabaseEvents.h"
#include "app/events/GuiEvents.h"
#include "app/events/ServiceEvents.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramFlags.h"
#include "app/paths/ProgramObjects.h"
#include "app/services/UserSessionServiceController.h"
#include "app/texts/TsHelper.h"
#include "gui/main/MainControllersConstants.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/GUIEventFilterFunctions.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QCompactCategorizedListView.h"
#include "gui/main/views/QMapImageView.h"
#include "gui/main/views/QMediaSelectorView.h"
#include "gui/main/views/QPasswordDialog.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/media/QMediaSelectorViewController.h"
#include "gui/search/QSearchEventManager.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/controllers/QPTZManager.h"
#include "gui/widgets/QLineEditDialogs.h"
#include "gui/widgets/QSelectionDialogs.h"
#include "model/Preferences.h"
#include "records/RecordingExport.h"
#include "services/threads/TaskThread.h"
#include "services/workers/SessionWorkers.h"
#include "support/QError.h"
#include "support/QEventHandOver.h"
#include "support/QWorkerThread.h"
#include "toolkit/system/SystemInfos.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProgressDialog>
#include <QShortcut>
#include <QSplitter>
#include <QThread>

#include <atomic>
#include <chrono>

// The periodic user-session check: one worker thread at a time, its result
// handed back to the GUI thread.
struct QWindowMainController::SessionCheck {
    QThread *thread = nullptr;
    std::atomic<bool> running{false};
};

QWindowMainController::Intervals QWindowMainController::defaultIntervals()
{
    using namespace MainControllersConstants;
    return {ScreencastIntervalMsecs, ViewSessionAbortMsecs,   ViewSessionAbortCountdownSecs,
            ReloadStreamsDelayMsecs, SplitterStoreDelayMsecs, SessionStatusIntervalMsecs};
}

QWindowMainController::QWindowMainController(QObject *parent)
    : QObject(parent), m_intervals(defaultIntervals()), m_sessionCheck(std::make_unique<SessionCheck>())
{
}

QWindowMainController::~QWindowMainController()
{
    waitForSessionCheck();
    // The window outlives the controllers at the end of a run.
    if (mainWindow && mainWindow->getHandler() == this)
        mainWindow->setHandler(nullptr);
    // The shortcuts are children of grid 0, which may already be gone.
    delete previousShortcut.data();
    delete nextShortcut.data();
}

void QWindowMainController::setIntervals(const Intervals &intervals)
{
    m_intervals = intervals;
    screencastTimer.setInterval(intervals.screencastMsecs);
    abortTimer.setInterval(intervals.abortMsecs);
    reloadTimer.setInterval(intervals.reloadMsecs);
    splitterTimer.setInterval(intervals.splitterMsecs);
    sessionStatusTimer.setInterval(intervals.sessionStatusMsecs);
}

void QWindowMainController::init(QWindowMain *window)
{
    mainWindow = window;
    if (!window)
        return;
    window->setHandler(this);

    if (QStreamCtrlView *ctrlView = window->getStreamCtrlView())
        connect(ctrlView, &QStreamCtrlView::visibility_changed, this,
                &QWindowMainController::onViewStreamCtrlVisibilityChanged);
    if (QLineEditDialog *dialog = window->getIdentifierCallDialog()) {
        connect(dialog, &QLineEditDialog::returnPressed, this, &QWindowMainController::customIdentifierCalled);
        connect(dialog, &QDialog::finished, this, &QWindowMainController::customIdentifierDialogFinished);
    }
    if (QSplitter *splitter = window->getStreamGridSplitter())
        connect(splitter, &QSplitter::splitterMoved, this, &QWindowMainController::streamGridSplitterMoved);

    bool commonTimeBar = false;
    bool fitWindowVisible = false;
    bool keepAspectVisible = false;
    if (const QSharedPointer<Preferences> preferences = getPreferences()) {
        preferences->lockForRead();
        const TkCore::Properties &properties = preferences->getProperties();
        commonTimeBar = properties.getString("settings.visualization.timebar.common") == "true";
        fitWindowVisible = properties.getString("settings.gui.menubar.visualization.fitwindow.visible") == "true";
        keepAspectVisible =
            properties.getString("settings.gui.menubar.visualization.keepaspectratio.visible") == "true";
        preferences->unlock();
    }
    if (commonTimeBar)
        window->setMultiScreenGroupVisible(false);

    abortTimer.setSingleShot(true);
    abortTimer.setInterval(m_intervals.abortMsecs);
    connect(&abortTimer, &QTimer::timeout, this, &QWindowMainController::abortViewSession);
    reloadTimer.setSingleShot(true);
    reloadTimer.setInterval(m_intervals.reloadMsecs);
    connect(&reloadTimer, &QTimer::timeout, this, &QWindowMainController::doReloadStreams);
    splitterTimer.setSingleShot(true);
    splitterTimer.setInterval(m_intervals.splitterMsecs);
    connect(&splitterTimer, &QTimer::timeout, this, &QWindowMainController::endStreamGridSplitterMoved);
    screencastTimer.setInterval(m_intervals.screencastMsecs);

    if (QMediaGridView *grid = window->getMediaGridView()) {
        previousShortcut = new QShortcut(QKeySequence(QKeySequence::MoveToPreviousChar), grid);
        previousShortcut->setContext(Qt::WindowShortcut);
        connect(previousShortcut, &QShortcut::activated, this, &QWindowMainController::shortcutPreviousTriggered);
        nextShortcut = new QShortcut(QKeySequence(QKeySequence::MoveToNextChar), grid);
        nextShortcut->setContext(Qt::WindowShortcut);
        connect(nextShortcut, &QShortcut::activated, this, &QWindowMainController::shortcutNextTriggered);
    }

    if (getUserSessionServiceController()) {
        window->setUserSessionStatusVisible(true);
        if (QApplicationActions *actions = window->getApplicationActions())
            if (QAction *quit = actions->getActionQuit())
                quit->setText(tr("Logout"));
        sessionStatusTimer.setSingleShot(false);
        sessionStatusTimer.setInterval(m_intervals.sessionStatusMsecs);
        connect(&sessionStatusTimer, &QTimer::timeout, this, &QWindowMainController::refreshUserSessionStatus);
        sessionStatusTimer.start();
        refreshUserSessionStatus();
    }

    window->setFitWindowGroupVisible(fitWindowVisible);
    window->setKeepAspectRatioGroupVisible(keepAspectVisible);
}

// ---- window input

void QWindowMainController::windowMainCloseRequested(QCloseEvent *event)
{
    if (!tryQuitApplication() && event)
        event->ignore();
}

void QWindowMainController::windowMainMouseMoved(QMouseEvent *) {}

void QWindowMainController::mediaGridViewFocused(QFocusEvent *)
{
    if (QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager())
        items->setCurrentGridId(0);
}

void QWindowMainController::mediaGridViewResized(QResizeEvent *)
{
    reloadTimer.start();
}

void QWindowMainController::windowMainKeyPressed(QKeyEvent *event)
{
    if (!event || event->key() != Qt::Key_Control)
        return;
    if (mainWindow)
        if (QMediaGridView *grid = mainWindow->getMediaGridView())
            grid->setFocus();
    if (QPTZManager *ptz = QApplicationGUIManagers::getPTZManager())
        ptz->setPTZByMouseEnabled(true);
}

void QWindowMainController::windowMainKeyReleased(QKeyEvent *event)
{
    if (!event || event->key() != Qt::Key_Control)
        return;
    if (QPTZManager *ptz = QApplicationGUIManagers::getPTZManager())
        ptz->setPTZByMouseEnabled(false);
}

void QWindowMainController::onViewStreamCtrlVisibilityChanged()
{
    QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager();
    if (!items || !mainWindow)
        return;
    QStreamCtrlView *ctrlView = mainWindow->getStreamCtrlView();
    items->setSynchronizationUpdateEnabled(ctrlView && ctrlView->isVisible());
}

// ---- arrow keys

void QWindowMainController::shortcutPreviousTriggered()
{
    stepMediaList(-1);
}

void QWindowMainController::shortcutNextTriggered()
{
    stepMediaList(1);
}

void QWindowMainController::stepMediaList(int delta)
{
    QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager();
    if (items && items->isCycleRunning()) {
        if (delta < 0)
            items->playPreviousCycleItem();
        else
            items->playNextCycleItem();
        return;
    }
    QMediaGridView *grid = mainWindow ? mainWindow->getMediaGridView() : nullptr;
    if (grid && grid->getCellCount() > 0)
        if (QSearchEventManager *search = QApplicationGUIManagers::getSearchEventManager())
            search->resetSearch();
    if (QMediaSelectorViewController *selector = QApplicationGUIControllers::getMediaSelectorViewController()) {
        if (delta < 0)
            selector->playPreviousItem();
        else
            selector->playNextItem();
    }
}

// ---- resizes and the splitter

void QWindowMainController::doReloadStreams()
{
    if (!mainWindow || !mainWindow->isVideoViewMode())
        return;
    if (QMediaGridView *grid = mainWindow->getMediaGridView())
        if (grid->getCellCount() > 0 && qobject_cast<QMapImageView *>(grid->getFirstMediaView()))
            return;
    if (QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager()) {
        ++m_reloadCount;
        // Laid out again for the new cell sizes in the current direction, pause
        // and cycle state; running acquisitions are kept rather than restarted.
        QPlayStreamsParams request(false, false);
        request.setNewStreams(false);
        items->applyPlayState(request);
        if (items->isCycleRunning())
            request.setFromCycle(true);
        items->replayGridAfterResize(request);
    }
}

void QWindowMainController::streamGridSplitterMoved(int, int)
{
    splitterTimer.start();
}

void QWindowMainController::endStreamGridSplitterMoved()
{
    QSplitter *splitter = mainWindow ? mainWindow->getStreamGridSplitter() : nullptr;
    if (!splitter)
        return;
    const QList<int> sizes = splitter->sizes();
    if (sizes.size() < 2)
        return;
    const QSharedPointer<TaskThread> thread = getFastTaskThread();
    if (!thread)
        return;
    auto *event = new QDatabasePreferencesEvent(MainControllersConstants::SearchPanelWidthChangeMask);
    event->searchPanelWidth = sizes.at(1);
    postHandedOverEvent(thread.data(), event);
}

// ---- log purge and identifier call

void QWindowMainController::doPurgeLog()
{
    const QSharedPointer<TaskThread> thread = getFastTaskThread();
    if (thread)
        postHandedOverEvent(thread.data(), new QPurgeLogEvent());
}

void QWindowMainController::showIdentifierCallDialog()
{
    QLineEditDialog *dialog = mainWindow ? mainWindow->getIdentifierCallDialog() : nullptr;
    if (!dialog)
        return;
    // Keys typed into the dialog must not run hot keys.
    setDeviceActionsEnabled(false);
    dialog->clear();
    dialog->exec();
}

void QWindowMainController::customIdentifierCalled(const QString &text)
{
    if (text.isEmpty())
        return;
    QCoreApplication::postEvent(QCoreApplication::instance(), new QCustomIdentifierCallEvent(text));
}

void QWindowMainController::customIdentifierDialogFinished(int)
{
    setDeviceActionsEnabled(true);
}

// ---- quit

bool QWindowMainController::tryQuitApplication()
{
    QError error;
    bool result = false;
    QByteArray exitDigest;
    bool hasExitPassword = false;
    if (const QSharedPointer<Preferences> preferences = getPreferences()) {
        preferences->lockForRead();
        hasExitPassword = preferences->hasPassword(Preferences::PasswordExit);
        if (hasExitPassword)
            exitDigest = preferences->getPasswordHash(Preferences::PasswordExit);
        preferences->unlock();
    }
    bool allowed = true;
    if (hasExitPassword) {
        QPasswordDialog dialog(nullptr);
        dialog.setPasswordHash(exitDigest, QCryptographicHash::Sha1);
        allowed = dialog.exec() == QDialog::Accepted;
    }
    if (allowed && !isUserSessionActive()) {
        setRestartRequested(false);
        result = QWindowMain::closeApplication();
    } else if (allowed) {
        result = quitUserSession(&error);
    }
    if (error.hasError()) {
        QMessageBox box(QMessageBox::Critical, TsHelper::getErrorDialogTitle(), error.message(), QMessageBox::Ok,
                        mainWindow);
        box.exec();
    }
    return result;
}

bool QWindowMainController::quitUserSession(QError *error)
{
    auto *removeExports = new QCheckBox(tr("Remove all exports downloaded during session ?"));
    removeExports->setChecked(false);
    QMessageBox question(QMessageBox::Question, tr("Quit application"),
                         tr("Are you sure you want to quit the application?"), QMessageBox::Ok | QMessageBox::Cancel,
                         mainWindow);
    question.setCheckBox(removeExports);
    const QSharedPointer<RecordingExportList> exports = getRecordingExportList();
    int answer = QMessageBox::Ok;
    if (exports && !exports->isEmpty())
        answer = question.exec();

    QProgressDialog progress(mainWindow);
    progress.setRange(0, 0);
    progress.setValue(0);
    progress.setLabelText(tr("Configuration saving..."));
    progress.setCancelButton(nullptr);
    progress.show();

    bool result = false;
    if (answer == QMessageBox::Ok) {
        result = true;
        if (removeExports->isChecked())
            result = ApplicationController::removeAllLocalExports();
    }

    if (const QSharedPointer<UserSessionServiceController> session = getUserSessionServiceController()) {
        // The periodic check must not use the client at the same time, neither
        // one running now nor one started by a tick inside the upload's loop.
        waitForSessionCheck();
        m_sessionClientInUse = true;
        const bool reachable = session->checkService(error);
        if (result && reachable) {
            SaveUserSessionConfigWorker worker(error);
            QWorkerThread::execWorker(&worker, true);
            result = worker.status();
            // Some refusals of the server come back without a text: the operator
            // must still learn why the program did not quit.
            if (!result && error && !error->hasError())
                error->setMessage(tr("The configuration could not be saved on the user session server."));
        }
        if (!reachable) {
            // The reason is in the warning; the error box would repeat it.
            if (error)
                error->setMessage(QString());
            QMessageBox warning(QMessageBox::Warning, tr("Disconnected"),
                                tr("You have been disconnected from user session server.\nYou will be "
                                   "disconnected, but some parameters modified during this session may not have "
                                   "been saved. "),
                                QMessageBox::Ok, mainWindow);
            warning.exec();
        }
        m_sessionClientInUse = false;
    }
    progress.hide();

    if (result) {
        qDebug("[GUI] Closing application");
        setRestartRequested(true);
        QCoreApplication::exit(0);
    }
    return result;
}

// ---- user-session status

bool QWindowMainController::isSessionCheckRunning() const
{
    return m_sessionCheck->running.load();
}

void QWindowMainController::waitForSessionCheck()
{
    if (QThread *thread = m_sessionCheck->thread) {
        thread->wait();
        delete thread;
        m_sessionCheck->thread = nullptr;
    }
    m_sessionCheck->running.store(false);
}

void QWindowMainController::refreshUserSessionStatus()
{
    const QSharedPointer<UserSessionServiceController> session = getUserSessionServiceController();
    if (!session)
        return;
    if (mainWindow)
        mainWindow->setUserSessionStatusVisible(true);
    // A check that is still waiting for the server, or the quit using the
    // client in a loop of its own: this tick is skipped.
    if (m_sessionCheck->running.load() || m_sessionClientInUse)
        return;
    if (m_sessionCheck->thread) {
        m_sessionCheck->thread->wait();
        delete m_sessionCheck->thread;
        m_sessionCheck->thread = nullptr;
    }
    m_sessionCheck->running.store(true);
    m_sessionCheck->thread = QThread::create([session, this]() {
        QError error;
        const bool reachable = session->checkService(&error);
        const QString userName = session->getUserName();
        // Applied in the GUI thread; dropped when the controller is gone.
        QMetaObject::invokeMethod(
            this,
            [this, reachable, userName]() {
                m_sessionCheck->running.store(false);
                applySessionStatus(reachable, userName);
            },
            Qt::QueuedConnection);
    });
    m_sessionCheck->thread->start();
}

void QWindowMainController::applySessionStatus(bool reachable, const QString &userName)
{
    if (mainWindow)
        mainWindow->updateConnectionStatus(reachable, userName);
}

// ---- view session and screencast

qint32 QWindowMainController::machineHash(const QByteArray &machineIdentifier)
{
    // Unsigned arithmetic wraps; the signed view of the result is what names the folder.
    quint32 h = 0;
    for (const char c : machineIdentifier)
        h = (h << 1) ^ quint32(qint32(static_cast<signed char>(c)));
    return static_cast<qint32>(h);
}

QString QWindowMainController::makeViewSessionName(const QDateTime &start, const QByteArray &machineIdentifier)
{
    return start.toString(QStringLiteral("yyyyMMddhhmmss")) + QString::number(machineHash(machineIdentifier), 16);
}

void QWindowMainController::startViewSession()
{
    qDebug("[GUI] Starting view session");
    viewSessionActive = true;
    abortTimer.start(m_intervals.abortMsecs);
    TkSystemInfo::SystemInfos *infos = TkSystemInfo::SystemInfos::instance();
    infos->update(TkSystemInfo::CategoryMachine, true);
    const QByteArray machine(infos->machineLocalMachineId().c_str());
    viewSessionName = makeViewSessionName(QDateTime::currentDateTime(), machine);
    screencastTimer.start(m_intervals.screencastMsecs);
}

void QWindowMainController::stopViewSession()
{
    qDebug("[GUI] Stopping view session");
    abortTimer.stop();
    screencastTimer.stop();
    viewSessionActive = false;
}

void QWindowMainController::stopScreencastTimer()
{
    screencastTimer.stop();
}

void QWindowMainController::setActivateScreenCast(bool activate)
{
    if (activate) {
        qDebug("[GUI] Start screencast service");
        if (!m_screencastConnected)
            connect(&screencastTimer, &QTimer::timeout, this, &QWindowMainController::doWindowGrabbing);
        m_screencastConnected = true;
    } else {
        qDebug("[GUI] Stop screencast service");
        disconnect(&screencastTimer, &QTimer::timeout, this, &QWindowMainController::doWindowGrabbing);
        m_screencastConnected = false;
    }
}

void QWindowMainController::doWindowGrabbing()
{
    using namespace MainControllersConstants;
    const qint64 nowUsecs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const qint64 seconds = nowUsecs / 1000000;
    const qint64 micros = nowUsecs % 1000000;

    const QString folder = getScreencastDirectory().filePath(viewSessionName);
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
        qCritical("[GUI] Cannot create directory for screencast");
        return;
    }
    if (!mainWindow || !mainWindow->isVisible())
        return;
    const QString name =
        QStringLiteral("%0-%1.jpg").arg(seconds, 10, 10, QLatin1Char('0')).arg(micros, 6, 10, QLatin1Char('0'));
    QImage grab = mainWindow->grab().toImage();
    QImage picture;
    if (grab.width() == ScreencastWidth && grab.height() == ScreencastHeight) {
        picture = grab;
    } else {
        const QImage scaled =
            grab.scaled(ScreencastWidth, ScreencastHeight, Qt::KeepAspectRatio, Qt::FastTransformation);
        picture = QImage(ScreencastWidth, ScreencastHeight, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QPainter painter(&picture);
        painter.drawImage((ScreencastWidth - scaled.width()) / 2, (ScreencastHeight - scaled.height()) / 2, scaled);
    }
    if (!picture.save(QDir(folder).filePath(name), "JPEG"))
        qCritical("[GUI] Cannot save window grab image");
}

void QWindowMainController::abortViewSession()
{
    qDebug("[GUI] Notify session abort");
    abortTimer.stop();
    QTimedMessageBox box(
        m_intervals.abortCountdownSecs, QMessageBox::Warning, tr("Aborting session"),
        [](int seconds) { return tr("The session will be automatically aborted in %n seconds.", nullptr, seconds); },
        QMessageBox::Cancel, mainWindow);
    if (box.exec() == QMessageBox::Cancel) {
        abortTimer.start(m_intervals.abortMsecs);
        return;
    }
    if (mainWindow)
        if (QApplicationActions *actions = mainWindow->getApplicationActions())
            if (QAction *stop = actions->getActionVideoStop())
                stop->trigger();
}
