// The stream control bar controller: time bar, date jumps, event navigation
// and the manual search.
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/stream/QStreamCtrlImageCtrlBar.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/controllers/IMediaControlServices.h"
#include "gui/stream/controllers/ISearchEventServices.h"
#include "gui/stream/controllers/QPlayStreamsParams.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"

namespace
{
// Manual search steps in seconds, by step index.
constexpr qint64 SmartSearchSeconds[SmartSearch::StepCount] = {1,   2,   5,    10,   30,   60,   120,
                                                               300, 600, 1800, 3600, 7200, 14400};

// Whole seconds decide first and microseconds only break a tie: 10 s 900000 µs is earlier than 11
// s 0 µs. Equal times are not earlier than each other.
bool isEarlier(const TkCore::Timeval &a, const TkCore::Timeval &b)
{
    return a.seconds() < b.seconds() || (a.seconds() == b.seconds() && a.microseconds() < b.microseconds());
}

// The result is in local time, the default of fromSecsSinceEpoch.
QDateTime dateTimeOf(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds);
}
} // namespace

void QStreamCtrlViewController::updateCurrentTime(qint64 seconds, quint32 microseconds)
{
    if (view)
        view->setCurrentImageTime(dateTimeOf(seconds), int(microseconds));
}

void QStreamCtrlViewController::goToTime(const TkCore::Timeval &time, bool firstClosest)
{
    showDate(time, false, firstClosest, false);
}

// Playing is paused first, then the time picks the mode: a time still to come means live, any
// other asks for a single recorded picture. The bar follows its cursor only in live mode. Manager,
// bar and view may each be absent; the request is sent regardless.
void QStreamCtrlViewController::showDate(const TkCore::Timeval &time, bool backward, bool firstClosest, bool unused)
{
    Q_UNUSED(unused);
    IMediaControlServices *manager = mediaControl();
    if (manager) {
        manager->setDirection(false);
        manager->setPlaying(false);
    }
    QTimeBar *timeBar = getTimeBar();
    QPlayStreamsParams request(false, false);
    // Strictly later, in whole seconds: a time within the present second still takes the recorded
    // branch.
    if (time.seconds() > nowSeconds()) {
        if (manager)
            manager->setLiveMode(true);
        if (timeBar)
            timeBar->setAutoFollowCursor(true);
    } else {
        if (manager)
            manager->setLiveMode(false);
        if (timeBar)
            timeBar->setAutoFollowCursor(false);
        // The view takes only images that move in the play direction: after
        // a jump back, a later jump must turn the flag forward again or its
        // image would be dropped.
        if (view)
            view->setPlayForward(!isEarlier(time, getCurrentImageTime()));
        request.setStartTime(time);
        request.setPlayMode(QPlayStreamsParams::PlayModeOneImage);
        request.setFirstClosest(firstClosest);
        request.setBackward(backward);
    }
    // For live, the request goes out as constructed, without a start time.
    playRequest(request);
}

// The manager gets the first try and reports through found. Only when it found nothing, or there
// is no manager, does a valid date become a plain jump.
void QStreamCtrlViewController::showDate(const QDateTime &dateTime, int microseconds, bool onEvent, bool unused)
{
    Q_UNUSED(unused);
    bool found = false;
    if (IMediaControlServices *manager = mediaControl())
        manager->selectSearchEventAtDate(dateTime, microseconds, onEvent, &found);
    if (!found && dateTime.isValid())
        goToTime(TkCore::Timeval(dateTime.toSecsSinceEpoch(), microseconds), false);
}

// The old event selection is dropped before the date is looked up, and the event search restarts
// last, after any jump. Without a view the date is invalid: the cursor stays and no jump follows,
// yet the search is still restarted.
void QStreamCtrlViewController::searchRecording()
{
    if (ISearchEventServices *events = searchEvents())
        events->clearSelectedEvent();
    const QDateTime dateTime = view ? view->getSelectedDateTime() : QDateTime();
    if (QTimeBar *timeBar = getTimeBar(); timeBar && dateTime.isValid())
        timeBar->setCursorDateTime(dateTime, true);
    bool found = false;
    if (IMediaControlServices *manager = mediaControl())
        manager->selectSearchEventAtDate(dateTime, 0, false, &found);
    if (!found && dateTime.isValid())
        goToTime(TkCore::Timeval(dateTime.toSecsSinceEpoch(), 0), false);
    if (ISearchEventServices *events = searchEvents())
        events->restartEventSearch(true);
}

// Gives the range to step to from the bar's cursor, wrapping at both ends, and -1 only when there
// are no ranges. With ranges 100-110, 200-210 and 300-310 and the cursor at 205, forward gives 2
// and backward 0: the range under the cursor is skipped both ways. At 305 forward wraps to 0. The
// nearest range is found only if the list is in time order.
int QStreamCtrlViewController::findEventRangeIndex(bool forward) const
{
    if (eventRanges.isEmpty())
        return -1;
    QTimeBar *timeBar = getTimeBar();
    // Without a bar the search starts from the epoch.
    const qint64 cursor = timeBar ? timeBar->getCursorDateTime().toSecsSinceEpoch() : 0;
    if (forward) {
        for (int i = 0; i < eventRanges.size(); ++i)
            if (eventRanges.at(i).begin.toSecsSinceEpoch() > cursor)
                return i;
        return 0;
    }
    for (int i = eventRanges.size() - 1; i >= 0; --i)
        if (eventRanges.at(i).end.toSecsSinceEpoch() < cursor)
            return i;
    return eventRanges.size() - 1;
}

void QStreamCtrlViewController::nextEvent()
{
    const int index = findEventRangeIndex(true);
    if (index < 0)
        return;
    if (ISearchEventServices *events = searchEvents())
        events->selectEventAt(eventRanges.at(index).begin, nullptr);
}

// The range is chosen by its end, but its begin is what gets selected.
void QStreamCtrlViewController::previousEvent()
{
    const int index = findEventRangeIndex(false);
    if (index < 0)
        return;
    if (ISearchEventServices *events = searchEvents())
        events->selectEventAt(eventRanges.at(index).begin, nullptr);
}

void QStreamCtrlViewController::toggleExcludeCurrentFromTimeBar()
{
    if (IMediaControlServices *manager = mediaControl())
        manager->toggleExcludeCurrentFromTimeBar(0);
}

// Jumps one step from the current picture and drops the fraction: at step index 3 (10 s), a
// picture at 1000.5 s searched backward gives 990 s exactly. A direction other than Before steps
// forward.
void QStreamCtrlViewController::smartSearch(int direction)
{
    if (!view)
        return;
    view->setSmartSearchDirection(direction);
    // The clamp guards the table lookup: an index of -1 uses the 1 s step.
    const int index = qBound(0, view->smartStepIndex(), SmartSearch::LastStep);
    const qint64 step = SmartSearchSeconds[index];
    const TkCore::Timeval current = getCurrentImageTime();
    const qint64 seconds = direction == SmartSearch::Before ? current.seconds() - step : current.seconds() + step;
    const TkCore::Timeval target(seconds, 0);
    // Asks for the first closest picture, unlike the date jumps above, which pass false.
    goToTime(target, true);
    // Kept after goToTime, which still needs the old image time to set the play direction.
    view->setCurrentImageTime(dateTimeOf(seconds), 0);
    stopCycle();
}

void QStreamCtrlViewController::smartSearchBefore()
{
    smartSearch(SmartSearch::Before);
}

void QStreamCtrlViewController::smartSearchAfter()
{
    smartSearch(SmartSearch::After);
}

void QStreamCtrlViewController::smartSearchReset()
{
    if (view)
        view->resetSmartSearch();
}

// Both ends are excluded, in whole seconds: a picture in the bar's first or last second does not
// count as visible.
bool QStreamCtrlViewController::isCurrentTimeVisible() const
{
    QTimeBar *timeBar = getTimeBar();
    if (!timeBar)
        return false;
    const qint64 current = getCurrentImageTime().seconds();
    return current > timeBar->getBeginDateTime().toSecsSinceEpoch() &&
           current < timeBar->getEndDateTime().toSecsSinceEpoch();
}

void QStreamCtrlViewController::resetTimeBar()
{
    QTimeBar *timeBar = getTimeBar();
    if (!timeBar)
        return;
    IMediaControlServices *manager = mediaControl();
    // The bar's end moves only in live mode with the current time inside it, so a bar showing
    // another period stays there. The ranges below are emptied either way.
    if (manager && manager->isLiveMode() && isCurrentTimeVisible())
        timeBar->setEndDateTime(dateTimeOf(nowSeconds() + StreamCtrl::LiveTimeBarLeadSeconds));
    timeBar->setPrimaryRanges({});
    timeBar->setSecondaryRanges({});
    timeBar->setEventRanges({});
}

// Empties the bar's copy only; eventRanges, which event navigation searches, keeps its entries.
void QStreamCtrlViewController::clearEventRanges()
{
    if (QTimeBar *timeBar = getTimeBar())
        timeBar->setEventRanges({});
}
