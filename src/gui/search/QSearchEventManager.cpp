/*
 * Runs the event searches of the panel one at a time and decides when the next may start. Each
 * start, whether asked directly, queued, delayed or from the update timer, ends in runGuarded,
 * which raises m_searching around runSearch. runSearch reads the time bar and the panel, builds
 * the worker for the current mode, executes it and scrolls to the nearest event. Restart requests
 * that arrive meanwhile set m_restartRequested, and one new start is queued after the run. m_stop
 * and m_handler are shared by successive runs, so they are set afresh before each worker executes.
 */
#include "gui/search/QSearchEventManager.h"

#include "devices/server/IDeviceEventHandler.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QAlarmSound.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/search/QSearchEventHandler.h"
#include "gui/search/QSearchModeManager.h"
#include "gui/search/QSearchPanelViewController.h"
#include "gui/search/views/QSearchPanelView.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/widgets/timebar/QTimeBar.h"
#include "model/NamedStreamDevice.h"
#include "services/workers/SearchWorkers.h"
#include "support/QError.h"
#include "support/QWorkerThread.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace
{
// Milliseconds since the first call, which starts the timer through the static initialiser. The
// values serve for differences alone and do not follow changes of the system time.
qint64 managerClockMs()
{
    static QElapsedTimer timer;
    static const bool started = (timer.start(), true);
    (void)started;
    return timer.elapsed();
}

QVariant currentData(QComboBox *box)
{
    return box ? box->currentData(Qt::UserRole) : QVariant();
}

// A missing box, an empty selection and an entry without data all give 0.
int currentInt(QComboBox *box)
{
    const QVariant data = currentData(box);
    return data.isNull() ? 0 : data.toInt();
}

// Without a mode manager this is ModeNone, for which no worker is made.
int searchMode()
{
    QSearchModeManager *modes = QApplicationGUIManagers::getSearchModeManager();
    return modes ? modes->getSearchMode() : ISearchModeServices::ModeNone;
}

bool isEventListMode()
{
    QSearchModeManager *modes = QApplicationGUIManagers::getSearchModeManager();
    return modes && modes->isEventListMode();
}
} // namespace

// The handler gets the manager as its receiver. Workers are given a bare pointer to it, so it has
// to live as long as a search runs.
QSearchEventManager::QSearchEventManager()
    : m_resultList(SearchEvent::createList()), m_handler(std::make_unique<QSearchEventHandler>(this))
{
    m_autoUpdateTimer.setInterval(AutoUpdateIntervalMs);
    m_delayTimer.setSingleShot(true);
    connect(&m_delayTimer, &QTimer::timeout, this, &QSearchEventManager::onScheduledDelayTimeout);
}

QSearchEventManager::~QSearchEventManager() = default;

// A null window is accepted: the panel and the stream view stay null and are tested where they are
// used. Call it once, since each call adds the connections again and a timer tick would then run
// its slot several times.
void QSearchEventManager::init(QWindowMain *window, QStandardItemModel *model)
{
    m_window = window;
    m_panel = window ? window->getSearchPanelView() : nullptr;
    m_streamCtrlView = window ? window->getStreamCtrlView() : nullptr;
    m_resultModel = model;
    // The cast picks the overload without a parameter. The one taking a bool would receive the
    // action's checked state as forceStop, and switching the action on would stop the timer.
    if (window && window->getApplicationActions())
        if (QAction *action = window->getApplicationActions()->getActionSearchAutoUpdate())
            connect(action, &QAction::triggered, this,
                    static_cast<void (QSearchEventManager::*)()>(&QSearchEventManager::updateSearchEventAutoUpdate));
    connect(&m_autoUpdateTimer, &QTimer::timeout, this, &QSearchEventManager::onTimeoutSearchEventUpdate);
    // Queued: a follow-up search starts from the event loop, never inside the
    // search that asked for it.
    connect(this, &QSearchEventManager::triggerStartEventSearch, this, &QSearchEventManager::restartEventSearchAuto,
            Qt::QueuedConnection);
}

qint64 QSearchEventManager::now() const
{
    return m_clock ? m_clock() : managerClockMs();
}

QTimeBar *QSearchEventManager::timeBar() const
{
    return m_streamCtrlView ? m_streamCtrlView->getTimeBar() : nullptr;
}

void QSearchEventManager::startPlayTimer()
{
    // scheduleStartEventSearch measures from here; a negative value means that playing was never
    // started.
    m_playTimerStart = now();
}

void QSearchEventManager::queueStart()
{
    // Starts asked before the event loop comes back are one start.
    if (m_startQueued)
        return;
    m_startQueued = true;
    emit triggerStartEventSearch();
}

// Callers check m_searching first. While runSearch is at work, the slots see the flag and note a
// restart instead of starting a second search inside the first.
void QSearchEventManager::runGuarded(QError *error)
{
    m_searching = true;
    runSearch(error);
    m_searching = false;
    // Asked during the search: the next one starts from the event loop.
    if (m_restartRequested) {
        m_restartRequested = false;
        queueStart();
    }
}

void QSearchEventManager::runSearch(QError *error)
{
    QError local;
    ++m_searchCount;
    // Cleared at the start, so that a request still set after runSearch was made during this run.
    m_restartRequested = false;
    // Every event of the previous run was delivered before its execWorker returned.
    m_discardRun = false;
    QSearchPanelViewController *panel = QApplicationGUIControllers::getSearchPanelViewController();
    if (panel)
        panel->applyThumbnailSize();
    m_lastSelected.reset();

    QTimeBar *bar = timeBar();
    const QDateTime begin = bar ? bar->getBeginDateTime() : QDateTime();
    const QDateTime end = bar ? bar->getEndDateTime() : QDateTime();
    int secondsPerPixel = 0;
    // Whole seconds: a day of 86400 s on a bar 1000 pixels wide gives 86, and less than a second
    // per pixel gives 0. The width check also prevents a division by zero.
    if (bar && bar->width() >= 1 && begin.isValid() && end.isValid())
        secondsPerPixel = int((end.toSecsSinceEpoch() - begin.toSecsSinceEpoch()) / bar->width());
    m_begin = begin;
    m_end = end;
    m_eventCount = 0;

    const QSharedPointer<NamedStreamDeviceList> streams = getSearchStreams();
    const unsigned minDuration = panel ? panel->getMotionMinimalDuration() : 0u;
    // A cancel leaves the stop flag set; without the reset the new worker would find itself
    // stopped already.
    m_stop.resetMustStop();
    m_handler->setPartial(false);
    m_resultsIncomplete = false;

    QWorkerObjectWithStatusError *worker =
        createSearchWorker(searchMode(), panel, begin, end, secondsPerPixel, streams, minDuration, local);
    // No worker means no mode, an unknown mode or a shape search without a stream; for the last
    // two 'local' holds the message.
    if (worker)
        execSearchWorker(worker, local);

    QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager();
    // The panel and the time bar are fetched again after the run instead of reusing the pointers
    // taken before it.
    panel = QApplicationGUIControllers::getSearchPanelViewController();
    if (items && !items->isLiveMode() && panel && (bar = timeBar()))
        panel->scrollToNearestEvent(bar->getCursorDateTime());
    // The message is passed on even when empty, so an earlier message in the caller's object is
    // replaced.
    if (error)
        error->setMessage(local.message());
}

// The caller owns the worker returned, or gets null. The worker is given the addresses of m_stop
// and 'local', so both must outlive it.
QWorkerObjectWithStatusError *QSearchEventManager::createSearchWorker(
    int mode, QSearchPanelViewController *panel, const QDateTime &begin, const QDateTime &end, int secondsPerPixel,
    const QSharedPointer<NamedStreamDeviceList> &streams, unsigned minDuration, QError &local)
{
    QWorkerObjectWithStatusError *worker = nullptr;
    // Shared setup of the modes that search recordings; each then adds its own filters.
    const auto recordingWorker = [&]() {
        auto *w = new RecordingEventSearchWorker(&m_stop, &local);
        w->setSearchEventHandler(m_handler.get());
        w->setTimeRange(begin, end, secondsPerPixel);
        w->setStreams(streams);
        return w;
    };
    switch (mode) {
    case ISearchModeServices::ModeNone:
        break;
    case ISearchModeServices::ModeArea:
    case ISearchModeServices::ModeDoubtRemoval: {
        RecordingEventSearchWorker *w = recordingWorker();
        w->setEventTypes(MotionEventType);
        const bool areaMode = mode == ISearchModeServices::ModeArea;
        w->setArea(m_area, areaMode, int(minDuration));
        // Each branch that makes a worker sets the minimum, because the handler keeps it from one
        // search to the next. After an area search with 5 seconds, a bookmark search without this
        // reset would lose its shorter results.
        m_handler->setMinimumDuration(areaMode ? int(minDuration) : 0);
        worker = w;
        break;
    }
    case ISearchModeServices::ModeCashRegister: {
        auto *w = new CashEventSearchWorker(&m_stop, &local);
        w->setSearchEventHandler(m_handler.get());
        w->setTimeRange(begin, end);
        w->setStreams(streams);
        w->setFilter(m_cashEventType, m_cashEventQuery);
        m_handler->setMinimumDuration(0);
        worker = w;
        break;
    }
    case ISearchModeServices::ModePlateReading: {
        RecordingEventSearchWorker *w = recordingWorker();
        w->setEventTypes(LicensePlateEventType);
        // A tolerance of -1, also used when there is no panel, turns the first argument below to
        // 0; any other value turns it to 1.
        const int tolerance = panel ? panel->getLicensePlateTolerance() : -1;
        w->setLicensePlate(tolerance != -1 ? 1 : 0, tolerance, panel ? panel->getSearchQuery() : QString());
        m_handler->setMinimumDuration(0);
        worker = w;
        break;
    }
    case ISearchModeServices::ModeExternalEvents: {
        RecordingEventSearchWorker *w = recordingWorker();
        const int type = currentInt(m_panel ? m_panel->getNativeEventTypeBox() : nullptr);
        w->setEventTypes(type);
        w->setSourceId(m_panel && m_panel->getNativeEventSourceEdit() ? m_panel->getNativeEventSourceEdit()->text()
                                                                      : QString());
        w->setNativeEventMode(true);
        // The face box counts for the two face types alone. Choice 1 filters by abnormal
        // temperature, 2 by a missing mask, and 3 by both.
        if (type == FaceDetectionEventType || type == FaceRecognitionEventType) {
            const int face = currentInt(m_panel ? m_panel->getNativeEventFaceModeBox() : nullptr);
            if (face == 1 || face == 3)
                w->setTemperatureAbnormal(true);
            if (face == 2 || face == 3)
                w->setMaskPresent(false);
        }
        w->setPersonMode(m_personMode);
        w->setPersonName(m_personName);
        m_handler->setMinimumDuration(0);
        worker = w;
        break;
    }
    case ISearchModeServices::ModeShapeSearch:
        if (m_selectedStream) {
            auto *w = new AnalyticsSearchWorker(&m_stop, &local);
            w->setSearchEventHandler(m_handler.get());
            w->setTimeRange(begin, end);
            w->setStream(m_selectedStream);
            w->setObjectFilter(currentData(m_panel ? m_panel->getShapeBox() : nullptr).toString(),
                               currentData(m_panel ? m_panel->getColorBox() : nullptr).toString());
            m_handler->setMinimumDuration(0);
            worker = w;
        } else {
            local = tr("You must select only one stream for the shape search");
        }
        break;
    case ISearchModeServices::ModeBookmarks: {
        RecordingEventSearchWorker *w = recordingWorker();
        w->setEventTypes(BookmarkEventType);
        w->setVirtualEventCode(currentInt(m_panel ? m_panel->getVirtualEventTypeBox() : nullptr));
        w->setVirtualEventText(panel ? panel->getSearchQuery() : QString());
        m_handler->setMinimumDuration(0);
        worker = w;
        break;
    }
    default:
        local = tr("Not implemented");
        break;
    }
    return worker;
}

// Takes over the worker and deletes it after the run, so its status has to be read before that.
void QSearchEventManager::execSearchWorker(QWorkerObjectWithStatusError *worker, QError &local)
{
    m_searchStart = now();
    if (m_panel)
        m_panel->showSearchStarted();
    QWorkerThread::execWorker(worker, false);
    // The general message is a last resort: a search stopped on request is no error, and a message
    // the worker has already set is more precise.
    if (!m_stop.mustStop() && !local.hasError() && !worker->status())
        local = tr("An error occurs during the search");
    delete worker;
    if (m_panel) {
        m_panel->showSearchFinished();
        // An answer stopped at its cap must not pass for the whole answer.
        m_resultsIncomplete = m_handler->isPartial();
        // The note is built from the label's present text, hence after showSearchFinished.
        if (m_resultsIncomplete && m_panel->getEventCountLabel())
            m_panel->setEventCountText(incompleteText(m_panel->getEventCountLabel()->text()));
    }
}

// A call during a search is dropped: no restart is noted and 'error' stays untouched.
// restartEventSearch is the one that remembers the request.
void QSearchEventManager::startEventSearch(QError *error)
{
    if (m_searching)
        return;
    runGuarded(error);
}

void QSearchEventManager::restartEventSearch(bool immediately)
{
    if (m_searching) {
        // The direct connection sets the flag within this call. The running search then ends
        // early, and the restart noted below follows it.
        if (immediately)
            QMetaObject::invokeMethod(m_stop.notifier(), "setMustStop", Qt::DirectConnection);
        m_restartRequested = true;
        return;
    }
    // A delayed start is already waiting and will cover this request.
    if (m_startPending)
        return;
    // The results are being cleared (a mode switch, new streams): the edits
    // it empties ask for a restart, which waits for the event loop.
    if (m_resetting > 0) {
        queueStart();
        return;
    }
    runGuarded(nullptr);
}

void QSearchEventManager::restartEventSearchAuto()
{
    // Cleared before any return, otherwise queueStart would take a start for pending and never
    // queue one again. The mode is tested here because it may have changed since the start was
    // queued.
    m_startQueued = false;
    if (!isEventListMode())
        return;
    if (m_searching) {
        m_restartRequested = true;
        return;
    }
    if (m_startPending)
        return;
    runGuarded(nullptr);
}

void QSearchEventManager::scheduleStartEventSearch(int delayMs)
{
    // Shortly after playing began, any delay, also 0, becomes PlayStartDelayMs. Outside that span
    // 0 means a start from the event loop, without the timer.
    if (m_playTimerStart >= 0 && now() - m_playTimerStart < PlayStartDelayMs) {
        delayMs = int(PlayStartDelayMs);
    } else if (delayMs == 0) {
        queueStart();
        return;
    }
    // One pending start at most; the first delay wins.
    if (m_startPending)
        return;
    m_startPending = true;
    m_delayTimer.start(delayMs);
}

void QSearchEventManager::onScheduledDelayTimeout()
{
    // Cleared first, so that new delayed starts are possible even when this one ends at a check
    // below.
    m_startPending = false;
    if (!isEventListMode())
        return;
    if (m_searching) {
        m_restartRequested = true;
        return;
    }
    runGuarded(nullptr);
}

// forceStop wins over the checked action. Starting a timer that already runs begins its interval
// anew.
void QSearchEventManager::updateSearchEventAutoUpdate(bool forceStop)
{
    QApplicationActions *actions = m_window ? m_window->getApplicationActions() : nullptr;
    QAction *action = actions ? actions->getActionSearchAutoUpdate() : nullptr;
    if (action && action->isChecked() &&
        QSearchModeManager::isInModes(searchMode(), QSearchModeManager::AutoUpdateModes) && !forceStop)
        m_autoUpdateTimer.start();
    else
        m_autoUpdateTimer.stop();
}

void QSearchEventManager::onTimeoutSearchEventUpdate()
{
    // A tick leads to a search just while the time bar follows the cursor; other ticks pass
    // without effect and the timer keeps running.
    QTimeBar *bar = timeBar();
    if (!bar || !bar->isAutoFollowCursor() || !isEventListMode())
        return;
    if (m_searching) {
        m_restartRequested = true;
        return;
    }
    if (m_startPending)
        return;
    runGuarded(nullptr);
}

// Stops the running search, but leaves m_restartRequested alone: a restart noted before the cancel
// still follows when the run has ended.
void QSearchEventManager::cancelEventSearch()
{
    if (!m_searching)
        return;
    QMetaObject::invokeMethod(m_stop.notifier(), "setMustStop", Qt::DirectConnection);
    if (QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager())
        if (const QSharedPointer<IDeviceEventHandler> &sync = items->getServerSyncHandler())
            sync->onSynchronizationFinished();
}
