// Mouse, wheel and enter/leave handling of the time bar.
#include "gui/widgets/timebar/QTimeBar.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

using namespace TvTimeBar;

namespace
{
int clampedMousePixel(double value)
{
    constexpr double kLimit = 1e9;
    return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}
} // namespace

// Inverse of mousePixel. At a unit of 3600, column 100 is 0.5 * 3600 = 1800 seconds after m_begin.
// The cast drops the fraction towards zero, also for the negative columns of a drag past the left
// edge.
QDateTime QTimeBar::mouseDateTime(int x) const
{
    const float unitF = float(m_scale.seconds());
    return m_begin.addSecs(static_cast<qint64>(float(x) / float(kUnitPixels) * unitF));
}

int QTimeBar::mousePixel(const QDateTime &dateTime) const
{
    return mousePixel(dateTime.toSecsSinceEpoch());
}

int QTimeBar::mousePixel(qint64 seconds) const
{
    const float unitF = float(m_scale.seconds());
    // The difference is taken in 64-bit integers before the conversion to float. Epoch seconds
    // near 1.7e9 as floats would come in steps of 128 seconds.
    return clampedMousePixel(float(seconds - m_begin.toSecsSinceEpoch()) / unitF * float(kUnitPixels));
}

bool QTimeBar::nearEdge(int x, const QDateTime &edge) const
{
    return !edge.isNull() && std::abs(mousePixel(edge) - x) <= kEdgeDistance;
}

// Clips the range to the bar and widens a zero-width one, so 100..100 becomes 100..101. A range
// wholly outside the view still returns true, but with ex < bx, so no column passes the callers'
// bx <= x && x <= ex test.
bool QTimeBar::eventColumns(const RangeSeconds &range, int &bx, int &ex) const
{
    if (!range.valid)
        return false;
    bx = std::max(1, mousePixel(range.begin));
    ex = std::min(barWidth() - 1, mousePixel(range.end));
    if (bx == ex)
        ex = bx + 1;
    return true;
}

void QTimeBar::mousePressEvent(QMouseEvent *event)
{
    const int x = static_cast<int>(event->position().x());
    m_pressed = true;
    m_draggedView = false;
    // The date-time under the pointer at the press; a view drag keeps it there.
    m_pressTime = mouseDateTime(x).toSecsSinceEpoch();
    // Begin is tested first and so wins when both edges are within reach. The cursor may be
    // grabbed by the same press, but mouseMoveEvent looks at the edge handle before it.
    if (nearEdge(x, m_selection.begin))
        m_dragHandle = kHandleBegin;
    else if (nearEdge(x, m_selection.end))
        m_dragHandle = kHandleEnd;
    if (std::abs(mousePixel(m_cursor) - x) < kCursorGrabDistance) {
        m_cursorGrabbed = true;
        m_cursorMoveTimer.start(kCursorMoveIntervalMs);
        // Starts true so that the first cursor move is reported at once.
        m_allowSendCursorMove = true;
    }
    m_hoverText = QString();
    update();
}

void QTimeBar::mouseMoveEvent(QMouseEvent *event)
{
    const int x = static_cast<int>(event->position().x());
    const int y = static_cast<int>(event->position().y());
    const QDateTime at = mouseDateTime(x);

    if (m_pressed && (m_dragHandle == kHandleBegin || m_dragHandle == kHandleEnd)) {
        if (m_dragHandle == kHandleBegin) {
            // An edge dragged past the other swaps roles with it, keeping begin <= end. With 10:00
            // - 11:00 and begin dragged to 11:30, the selection becomes 11:00 - 11:30 and the
            // mouse now holds the end.
            if (m_selection.end < at) {
                m_selection.begin = m_selection.end;
                m_selection.end = at;
                m_dragHandle = kHandleEnd;
            } else {
                m_selection.begin = at;
            }
        } else {
            if (at < m_selection.begin) {
                m_selection.end = m_selection.begin;
                m_selection.begin = at;
                m_dragHandle = kHandleBegin;
            } else {
                m_selection.end = at;
            }
        }
        emit dtRangeChanged(m_selection);
        m_hoverText = dateTimeText(at);
        m_hoverTextPoint = QPoint(x, y);
        update();
        return;
    }
    if (m_pressed && m_cursorGrabbed) {
        // The dragged cursor follows the full-precision unit.
        m_cursor = dateTimeAtPosition(x);
        // Moves in between are painted but not reported. Nothing is lost, as the release sends the
        // final position.
        if (m_allowSendCursorMove) {
            emit dateSelected(m_cursor, 0, false, true);
            m_allowSendCursorMove = false;
        }
        update();
        return;
    }
    if (m_pressed) {
        // Any move with the button down and nothing held counts as a drag, and the release then
        // selects no date.
        m_draggedView = true;
        setAutoFollowCursor(false);
        // If 10:00 was pressed and the pointer is now over 10:30, the window moves back 30 minutes
        // and 10:00 is under the pointer again. The next move measures from the corrected m_begin,
        // so the shifts do not add up wrongly.
        m_begin = m_begin.addSecs(m_pressTime - at.toSecsSinceEpoch());
        setCursor(Qt::ClosedHandCursor);
        update();
        return;
    }

    if (nearEdge(x, m_selection.begin) || nearEdge(x, m_selection.end))
        setCursor(Qt::SizeHorCursor);
    else
        setCursor(Qt::ArrowCursor);
    QString text = QLatin1String("");
    if (m_hovered) {
        m_hoverPoint = QPoint(x, y);
        update();
        for (qsizetype i = 0; i < m_eventRanges.size(); ++i) {
            const QTimeBarRange &range = m_eventRanges.at(i);
            int bx = 0;
            int ex = 0;
            // m_eventSeconds is read with the index of m_eventRanges, so both lists must have the
            // same length and order. The first match in list order supplies the text.
            if (eventColumns(m_eventSeconds.at(i), bx, ex) && bx <= x && x <= ex) {
                text = dateTimeText(range.begin) + QLatin1String(" - ") + dateTimeText(range.end);
                break;
            }
        }
    }
    if (text.isEmpty())
        text = dateTimeText(at);
    m_hoverTextPoint = QPoint(x, y);
    m_hoverText = text;
    update();
}

void QTimeBar::mouseReleaseEvent(QMouseEvent *event)
{
    const int x = static_cast<int>(event->position().x());
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (event->button() == Qt::RightButton)
        clearSelection();

    if (wasPressed && m_draggedView) {
        emit displayChanged(false);
    } else {
        // Reached by each release that did not end a view drag, including that of a selection edge
        // or a grabbed cursor; all of them place the cursor and emit dateSelected.
        setAutoFollowCursor(false);
        m_cursor = mouseDateTime(x);
        int microseconds = 0;
        bool onEvent = false;
        if (m_dragHandle != 0) {
            m_dragHandle = 0;
        } else if (m_selectionMode) {
            // A click makes a selection only while there is none. At a unit of 3600 the 100 pixels
            // span 1800 seconds.
            if (m_selection.begin.isNull()) {
                m_selection.begin = m_cursor;
                m_selection.end = mouseDateTime(x + kClickSelectionPixels);
                emit dtRangeChanged(m_selection);
            }
        } else if (m_hovered && !m_eventRanges.isEmpty()) {
            bool inside = false;
            bool stopped = false;
            for (qsizetype i = 0; i < m_eventRanges.size(); ++i) {
                const QTimeBarRange &range = m_eventRanges.at(i);
                int bx = 0;
                int ex = 0;
                if (!eventColumns(m_eventSeconds.at(i), bx, ex))
                    continue;
                if (bx <= x && x <= ex)
                    inside = true;
                // Ranges wider than 3 pixels snap separately at each end: for 100..110, columns 98
                // to 100 give the begin, 110 and 111 the end, and 105 keeps the mouse's time. A
                // narrower one such as 100..102 snaps to its begin from 98 to 103.
                if (ex - bx > 3) {
                    if (bx - 2 <= x && x <= bx) {
                        m_cursor = range.begin;
                        microseconds = range.beginMicroseconds;
                        onEvent = true;
                        stopped = true;
                    } else if (ex <= x && x <= ex + 1) {
                        m_cursor = range.end;
                        microseconds = range.endMicroseconds;
                        // Column ex + 1 snaps but lies outside this range, so onEvent is then true
                        // only if an earlier range in the list covers x.
                        onEvent = inside;
                        stopped = true;
                    }
                } else if (bx - 2 <= x && x <= ex + 1) {
                    m_cursor = range.begin;
                    microseconds = range.beginMicroseconds;
                    onEvent = true;
                    stopped = true;
                }
                if (stopped)
                    break;
            }
            if (!stopped) {
                microseconds = 0;
                onEvent = inside;
            }
        }
        emit dateSelected(m_cursor, microseconds, onEvent, m_cursorGrabbed);
    }
    // Reset only after dateSelected, which carries this flag as its last argument.
    m_cursorGrabbed = false;
    m_cursorMoveTimer.stop();
    m_hoverText = QString();
    update();
}

void QTimeBar::wheelEvent(QWheelEvent *event)
{
    setAutoFollowCursor(false);
    // The pointer's column is the anchor. A vertical delta of 0, as from a purely horizontal
    // wheel, counts as up.
    zoom(static_cast<int>(event->position().x()), event->angleDelta().y() <= 0);
    emit displayChanged(false);
    update();
}

void QTimeBar::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
}

void QTimeBar::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // drawRanges darkens the event under m_hoverPoint while this is set, and that point keeps its
    // last value after the mouse has left.
    m_hovered = false;
    m_hoverText = QString();
    update();
}
