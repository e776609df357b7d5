/*
 * Maps a stretch of time onto the width of a widget and keeps that mapping while the user zooms,
 * scrolls or follows a cursor. The view is defined by m_begin, the time at the left edge, and by
 * the scale, the seconds covered by kUnitPixels pixels; the right edge is derived from these and
 * the width. Operations that zoom or fit a period set the scale first and then work out m_begin
 * with the new unit. Changes to the view are announced through displayChanged. The range lists are
 * kept twice, as dates and as plain seconds, and both copies change together.
 */
#include "gui/widgets/timebar/QTimeBar.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace TvTimeBar;

namespace
{
// Coarsest first; nextStepUp walks them in reverse.
constexpr int kScaleSteps[] = {86400, 43200, 21600, 7200, 3600, 1800, 1200, 600, 300, 60, 30, 20, 10, 5, 1};

// Shared by all bars of the process; null selects the system clock.
NowFunction g_nowSource = nullptr;

// A pixel far outside the widget still has to fit an int.
int toPixel(double value)
{
    constexpr double kLimit = 1e9;
    return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

// The limit lies within the qint64 range, where casting a larger double would be undefined, and
// below 2^53, where a double still holds whole numbers exactly.
qint64 truncSeconds(double value)
{
    constexpr double kLimit = 9e15;
    return static_cast<qint64>(std::clamp(value, -kLimit, kLimit));
}
} // namespace

void TvTimeBar::setNowSource(NowFunction now)
{
    g_nowSource = now;
}

QDateTime TvTimeBar::now()
{
    return g_nowSource ? g_nowSource() : QDateTime::currentDateTime();
}

// ---- QTimeBarScale

void QTimeBarScale::setSeconds(int seconds)
{
    // The scale is a divisor in positionOfDateTime, so it must not reach zero.
    m_seconds = std::max(1, seconds);
}

void QTimeBarScale::setMinimum(int minimum)
{
    m_minimum = minimum;
    // Raising the minimum pulls a finer scale up with it; lowering it leaves the current scale
    // alone.
    if (m_seconds < minimum)
        setSeconds(minimum);
}

void QTimeBarScale::setFromRange(const QDateTime &begin, const QDateTime &end, int pixels, int width)
{
    const double seconds = std::abs(static_cast<double>(begin.secsTo(end)));
    // Rounded up so that the whole period fits: 3600 seconds over 600 pixels at 100 pixels a unit
    // give 600 seconds a unit. The value is clamped before the cast because a very long period
    // could exceed an int.
    const double unit = std::ceil(seconds / std::max(1, width) * pixels);
    setSeconds(static_cast<int>(std::clamp(unit, 1.0, double(std::numeric_limits<int>::max()))));
}

void QTimeBarScale::stepUp()
{
    m_seconds = nextStepUp(m_seconds);
}

void QTimeBarScale::stepDown()
{
    setSeconds(nextStepDown(m_seconds, m_minimum));
}

// Picks the next coarser step, also for values between steps: 45 gives 60. From 86400 upwards the
// result is 86400.
int QTimeBarScale::nextStepUp(int seconds)
{
    if (seconds <= 0)
        return 1;
    for (auto it = std::rbegin(kScaleSteps); it != std::rend(kScaleSteps); ++it) {
        if (*it > seconds)
            return *it;
    }
    return kScaleSteps[0];
}

// Picks the next finer step, but not one below the minimum. From 3600 with a minimum of 60 it
// gives 1800; from 60 with a minimum of 45 the next step, 30, is too fine and the minimum itself
// is returned. Step 1 is left to the final line, which yields 1 when the minimum is 1 or less.
int QTimeBarScale::nextStepDown(int seconds, int minimum)
{
    for (int step : kScaleSteps) {
        if (step == 1)
            break;
        if (step < seconds) {
            if (step >= minimum)
                return step;
            break;
        }
    }
    return seconds > 1 ? std::max(1, minimum) : minimum;
}

// ---- QTimeBar: state and operations

QTimeBar::QTimeBar(QWidget *parent) : QWidget(parent)
{
    qRegisterMetaType<QTimeBarRange>();
    setContentsMargins(0, 0, 0, 0);
    setMinimumHeight(kMinimumHeight);
    setMouseTracking(true);
    // Read once, so that the cursor lies exactly kDefaultUnit seconds after the left edge.
    const QDateTime current = TvTimeBar::now();
    m_begin = current.addSecs(-kDefaultUnit);
    m_cursor = current;
    m_cursorMoveTimer.setInterval(kCursorMoveIntervalMs);
    m_cursorMoveTimer.setSingleShot(false);
    connect(&m_cursorMoveTimer, &QTimer::timeout, this, &QTimeBar::allowSendCursorMove);
}

QTimeBar::~QTimeBar() = default;

QTimeBar::RangeSeconds QTimeBar::secondsOf(const QTimeBarRange &range)
{
    // An unusable range still yields an entry, marked false, so that the seconds list keeps the
    // same indexes as the list of dates.
    if (!range.begin.isValid() || !range.end.isValid())
        return {false, 0, 0};
    return {true, range.begin.toSecsSinceEpoch(), range.end.toSecsSinceEpoch()};
}

QTimeBar::RangeSecondsList QTimeBar::secondsOf(const QTimeBarRangeList &ranges)
{
    RangeSecondsList seconds;
    seconds.reserve(ranges.size());
    for (const QTimeBarRange &range : ranges)
        seconds.append(secondsOf(range));
    return seconds;
}

int QTimeBar::barWidth() const
{
    // A bar not laid out yet has width 0; conversions divide by it.
    return std::max(1, width());
}

// The English patterns are Qt::TextDate's.
QString QTimeBar::dateText(const QDate &date) const
{
    return locale().toString(date, tr("ddd MMM d yyyy"));
}

QString QTimeBar::dateTimeText(const QDateTime &dateTime) const
{
    return locale().toString(dateTime, tr("ddd MMM d HH:mm:ss yyyy"));
}

// Position 0 is m_begin, and negative positions give earlier times. The offset is cut to whole
// seconds, so converting to a time and back may land on a neighbouring pixel.
QDateTime QTimeBar::dateTimeAtPosition(int x) const
{
    return m_begin.addSecs(truncSeconds(double(x) / kUnitPixels * m_scale.seconds()));
}

int QTimeBar::positionOfDateTime(const QDateTime &dateTime) const
{
    return toPixel(double(m_begin.secsTo(dateTime)) / m_scale.seconds() * kUnitPixels);
}

QDateTime QTimeBar::getEndDateTime() const
{
    return dateTimeAtPosition(barWidth());
}

// Uses the current scale and width, so both must be settled before the call. It neither signals
// nor repaints.
void QTimeBar::placeAtEnd(const QDateTime &dateTime)
{
    m_begin = dateTime.addSecs(-truncSeconds(double(barWidth()) / kUnitPixels * m_scale.seconds()));
}

void QTimeBar::setCursorDateTime(const QDateTime &dateTime, bool force)
{
    m_cursor = dateTime;
    if (m_autoFollowCursor || force) {
        // Leaves one scale unit of room to the right of the cursor.
        placeAtEnd(m_cursor.addSecs(m_scale.seconds()));
        emit displayChanged(true);
    }
    update();
}

// Only stores and announces the mode. The view moves at the next setCursorDateTime, or at once
// through moveToCursor.
void QTimeBar::setAutoFollowCursor(bool follow)
{
    m_autoFollowCursor = follow;
    emit autoFollowCursorChanged(follow);
}

// The left edge stays where it is, so only the times to its right shift.
void QTimeBar::setScaleUnit(int seconds)
{
    m_scale.setSeconds(seconds);
    emit displayChanged(false);
    update();
}

void QTimeBar::setMinimumScaleUnit(int seconds)
{
    if (m_scale.equalsMinimum(seconds))
        return;
    m_scale.setMinimum(seconds);
    emit displayChanged(false);
    update();
}

void QTimeBar::setEndDateTime(const QDateTime &dateTime)
{
    placeAtEnd(dateTime);
    emit displayChanged(false);
    update();
}

void QTimeBar::showRange(const QDateTime &begin, const QDateTime &end)
{
    // A reversed period is taken with its ends swapped.
    const bool reversed = end < begin;
    const QDateTime &first = reversed ? end : begin;
    const qint64 duration = std::abs(begin.secsTo(end));
    const int w = barWidth();
    // Set before m_begin is worked out, as the offset below has to use the new unit. Rounding the
    // unit up can leave spare time, which centring spreads over both sides.
    m_scale.setFromRange(first, first.addSecs(duration), kUnitPixels, w);
    const QDateTime centre = first.addSecs(duration / 2);
    const int q = w / 2;
    m_begin = centre.addSecs(-truncSeconds(double(q) / kUnitPixels * m_scale.seconds()));
    emit displayChanged(false);
    update();
}

void QTimeBar::setDateTimeAtPosition(const QDateTime &dateTime, int x)
{
    placeDateTimeAtPosition(dateTime, x);
    emit displayChanged(false);
    update();
}

// The silent half of setDateTimeAtPosition: it moves the view without signalling or repainting,
// which is left to the caller.
void QTimeBar::placeDateTimeAtPosition(const QDateTime &dateTime, int x)
{
    m_begin = dateTime.addSecs(-truncSeconds(double(x) / kUnitPixels * m_scale.seconds()));
}

void QTimeBar::setPrimaryRanges(const QTimeBarRangeList &ranges)
{
    m_primaryRanges = ranges;
    // Has to be renewed together with the dates, or the two lists would no longer match.
    m_primarySeconds = secondsOf(ranges);
    update();
}

void QTimeBar::setSecondaryRanges(const QTimeBarRangeList &ranges)
{
    m_secondaryRanges = ranges;
    m_secondarySeconds = secondsOf(ranges);
    update();
}

void QTimeBar::setEventRanges(const QTimeBarRangeList &ranges)
{
    m_eventRanges = ranges;
    m_eventSeconds = secondsOf(ranges);
    update();
}

void QTimeBar::addPrimaryRange(const QDateTime &begin, const QDateTime &end)
{
    m_primaryRanges.append(QTimeBarRange(begin, end));
    // Converts only the new entry, so adding ranges one by one does not rebuild the whole seconds
    // list.
    m_primarySeconds.append(secondsOf(m_primaryRanges.last()));
    update();
}

void QTimeBar::addSecondaryRange(const QDateTime &begin, const QDateTime &end)
{
    m_secondaryRanges.append(QTimeBarRange(begin, end));
    m_secondarySeconds.append(secondsOf(m_secondaryRanges.last()));
    update();
}

void QTimeBar::addEventRange(const QDateTime &begin, const QDateTime &end)
{
    m_eventRanges.append(QTimeBarRange(begin, end));
    m_eventSeconds.append(secondsOf(m_eventRanges.last()));
    update();
}

void QTimeBar::setEventColor(const QColor &color)
{
    m_eventColor = color;
    update();
}

void QTimeBar::setInfoText(const QString &text)
{
    // Asks for no repaint, unlike setHoverText.
    m_infoText = text;
}

void QTimeBar::clearInfoText()
{
    m_infoText = QLatin1String("");
}

void QTimeBar::setRightInfoText(const QString &text)
{
    m_rightInfoText = text;
}

void QTimeBar::setHoverText(const QPoint &point, const QString &text)
{
    m_hoverTextPoint = point;
    m_hoverText = text;
    update();
}

void QTimeBar::clearHoverText()
{
    m_hoverText = QString();
    update();
}

void QTimeBar::setSelection(const QTimeBarRange &selection)
{
    m_selection = selection;
    emit displayChanged(false);
    emit dtRangeChanged(m_selection);
    update();
}

// Null dates stand for no selection; startSelection tests the begin for this.
void QTimeBar::clearSelection()
{
    m_selection.begin = QDateTime();
    m_selection.end = QDateTime();
    emit dtRangeChanged(m_selection);
}

void QTimeBar::startSelection()
{
    setAutoFollowCursor(false);
    // An existing selection is kept. A new one starts at the cursor and spans a quarter of the
    // scale unit, so 900 seconds at a unit of 3600.
    if (m_selection.begin.isNull()) {
        m_selection.begin = m_cursor;
        m_selection.end = m_cursor.addSecs(m_scale.seconds() / 4);
    }
    update();
}

void QTimeBar::setSelectionMode(bool on)
{
    m_selectionMode = on;
}

int QTimeBar::localTimeOffset()
{
    const QDateTime current = TvTimeBar::now();
    return (current.toLocalTime().time().hour() - current.toUTC().time().hour()) * 3600;
}

// Changes the scale while the time at pixel anchor stays in place. With the anchor two units from
// the left and a step from 3600 to 1800 seconds, that time is 7200 seconds after the old begin,
// and the new begin lies 3600 seconds before it. The anchor may lie outside the widget.
void QTimeBar::zoom(int anchor, bool up)
{
    const float f = float(anchor) / float(kUnitPixels);
    // Taken before the step, because it needs the old scale.
    const QDateTime anchorTime = m_begin.addSecs(truncSeconds(m_scale.seconds() * f));
    if (up)
        m_scale.stepUp();
    else
        m_scale.stepDown();
    m_begin = anchorTime.addSecs(-truncSeconds(m_scale.seconds() * f));
}

void QTimeBar::movePrevious()
{
    // Following has to end first, otherwise the next setCursorDateTime would pull the view back to
    // the cursor.
    setAutoFollowCursor(false);
    m_begin = m_begin.addSecs(-m_scale.seconds());
    update();
    emit displayChanged(false);
}

void QTimeBar::moveNext()
{
    setAutoFollowCursor(false);
    m_begin = m_begin.addSecs(m_scale.seconds());
    update();
    emit displayChanged(false);
}

void QTimeBar::moveToCursor()
{
    setAutoFollowCursor(true);
    // Same placement as in setCursorDateTime, so the view does not jump when the next cursor time
    // arrives.
    placeAtEnd(m_cursor.addSecs(m_scale.seconds()));
    update();
    emit displayChanged(false);
}

void QTimeBar::upScaleUnit()
{
    // Anchored at the cursor, which keeps its pixel while the scale becomes coarser.
    zoom(positionOfDateTime(m_cursor), true);
    emit displayChanged(false);
    update();
}

void QTimeBar::downScaleUnit()
{
    zoom(positionOfDateTime(m_cursor), false);
    emit displayChanged(false);
    update();
}

// Called at each timeout of m_cursorMoveTimer, which the constructor sets up but does not start.
void QTimeBar::allowSendCursorMove()
{
    m_allowSendCursorMove = true;
}

void QTimeBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The left edge and the scale stay, so a new width moves the time at the right edge.
    emit displayChanged(false);
}
