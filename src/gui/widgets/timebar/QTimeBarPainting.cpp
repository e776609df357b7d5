// Painting of the time bar, in one pass; later items cover earlier ones.
#include "gui/widgets/timebar/QTimeBar.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

using namespace TvTimeBar;

namespace
{
// Single-precision pixel of the selection, the ticks and the cursor.
int paintPixel(qint64 secondsFromBegin, int unit)
{
    // The bound keeps the cast to int defined and lets drawMarker add its few pixels without
    // overflow.
    constexpr float kLimit = 1e9f;
    const float value = float(secondsFromBegin) / float(unit) * float(kUnitPixels);
    return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}
} // namespace

// Draws a triangle whose tip touches the separator row, and a line from there to the bottom. The
// line uses the caller's pen, so that must already have the marker's colour; the pen is put aside
// only to leave the triangle without an outline.
void QTimeBar::drawMarker(QPainter &painter, int x, const QColor &color)
{
    const QPen pen = painter.pen();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(QPolygon({QPoint(x - 4, 15), QPoint(x, kSeparatorRow), QPoint(x + 5, 15)}));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
    painter.drawLine(x, kSeparatorRow, x, height());
}

void QTimeBar::drawRanges(QPainter &painter, const RangeSecondsList &ranges, const QColor &color, bool events)
{
    const int w = width();
    const int h = height();
    const QColor hoveredColor = color.lighter(kHoveredEventFactor);
    const qint64 begin = m_begin.toSecsSinceEpoch();
    const double unit = m_scale.seconds();
    // The range lists use the unit at full precision.
    const auto pixelOf = [&](qint64 seconds) {
        return static_cast<int>(std::clamp(double(seconds - begin) / unit * kUnitPixels, -1e9, 1e9));
    };
    for (const RangeSeconds &range : ranges) {
        if (!range.valid)
            continue;
        // The fill covers bx to ex - 1, so these limits spare the frame in columns 0 and w - 1.
        // Likewise rows 21 to h - 2 lie between the separator and the bottom frame.
        const int bx = std::max(1, pixelOf(range.begin));
        int ex = std::min(w - 1, pixelOf(range.end));
        // Keeps short recordings visible: 10 seconds at a unit of 3600 are about half a pixel and
        // would mostly vanish.
        if (bx == ex)
            ex = bx + 1;
        if (ex < bx)
            continue; // ends before column 1 or begins after the last column
        if (events) {
            const bool underMouse = m_hovered && bx <= m_hoverPoint.x() && m_hoverPoint.x() <= ex;
            painter.fillRect(bx, 21, std::max(ex - bx, 1), h - 22, underMouse ? hoveredColor : color);
        } else {
            painter.fillRect(bx, 21, ex - bx, h - 22, color);
        }
    }
}

void QTimeBar::drawTicks(QPainter &painter)
{
    const int w = width();
    const int h = height();
    const qint64 unit = m_scale.seconds();
    const int offset = localTimeOffset();
    const qint64 local = m_begin.toSecsSinceEpoch() + offset;
    // Distance from the last local multiple of the unit; the second modulo keeps it positive
    // before 1970. A window beginning at 10:20 with a unit of 3600 has r = 1200, so the first tick
    // is 11:00, 2400 seconds on, at column 133. With r = 0 the first tick is one full unit in.
    const qint64 r = ((local % unit) + unit) % unit;
    qint64 tick = local + unit - r;
    int x = paintPixel(unit - r, int(unit));

    QPen tickPen{QColor(kFrameColor)};
    tickPen.setStyle(Qt::DashLine);
    QFont font = this->font();
    font.setPixelSize(kTickFontPixels);
    do {
        const QDateTime d = QDateTime::fromSecsSinceEpoch(tick - offset);
        const QTime time = d.time();
        const bool midnight = time == QTime(0, 0);
        int lineX = x;
        // The offset is that of the current time, so day ticks across a daylight saving change
        // fall on 23:00 or 01:00. An hour is 200 / 24, about 8 pixels, which moves the line onto
        // midnight; the label takes the next day for 23:00.
        if (unit == 86400 && !midnight)
            lineX = time.hour() == 23 ? x + kDayTickShift : x - kDayTickShift;
        painter.setPen(tickPen);
        painter.drawLine(lineX, 15, lineX, h);

        painter.setFont(font);
        painter.setPen(QColor(kLabelColor));
        QString label;
        if (midnight)
            label = dateText(d.date());
        else if (unit == 86400)
            label = dateText(time.hour() == 23 ? d.date().addDays(1) : d.date());
        else
            label = time.toString(Qt::TextDate);
        const QFontMetrics metrics(font);
        painter.drawText(x - metrics.horizontalAdvance(label) / 2, metrics.height() + 2, label);
        // One unit is exactly kUnitPixels wide, so stepping adds no rounding error.
        x += kUnitPixels;
        tick += unit;
    } while (x <= w - 1);
}

void QTimeBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const bool enabled = isEnabled();
    painter.setFont(font());

    // A disabled bar shows only background, frame, ticks and hover text.
    if (enabled)
        painter.fillRect(rect(), Qt::white);
    else
        painter.fillRect(rect(), palette().brush(QPalette::Window));

    painter.setPen(QColor(kFrameColor));
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.drawLine(0, kSeparatorRow, w, kSeparatorRow);

    if (enabled) {
        drawRanges(painter, m_primarySeconds, QColor(kPrimaryColor), false);
        drawRanges(painter, m_secondarySeconds, QColor(kSecondaryColor), false);
        drawRanges(painter, m_eventSeconds, m_eventColor, true);
    }

    const int unit = m_scale.seconds();
    // The edge columns are remembered so that the cursor, painted later, does not cover a
    // selection marker in the same column.
    bool hasBeginEdge = false;
    bool hasEndEdge = false;
    int sb = 0;
    int se = 0;
    if (enabled && !m_selection.begin.isNull()) {
        const QColor edge(kSelectionEdgeColor);
        painter.setPen(edge);
        sb = paintPixel(m_begin.secsTo(m_selection.begin), unit);
        hasBeginEdge = true;
        drawMarker(painter, sb, edge);
        if (!m_selection.end.isNull()) {
            se = paintPixel(m_begin.secsTo(m_selection.end), unit);
            hasEndEdge = true;
            drawMarker(painter, se, edge);
            // Fills only the columns strictly between the two marker lines. The half-transparent
            // red lets the ranges show through, and the ticks come afterwards to stay readable.
            if (se - sb > 2)
                painter.fillRect(sb + 1, kSeparatorRow, se - sb - 1, h - kSeparatorRow, QColor(255, 0, 0, 128));
        }
    }

    drawTicks(painter);

    if (enabled) {
        const int c = paintPixel(m_begin.secsTo(m_cursor), unit);
        // A cursor at or before the left edge is not drawn. The pixel is cut towards zero, so this
        // includes one less than a pixel inside the window.
        if (c > 0) {
            const QColor cursorColor(kCursorColor);
            painter.setPen(cursorColor);
            QFont bold = font();
            bold.setPixelSize(kTickFontPixels);
            bold.setWeight(QFont::Bold);
            painter.setFont(bold);
            if (!(hasBeginEdge && c == sb) && !(hasEndEdge && c == se))
                drawMarker(painter, c, cursorColor);
        }

        // Measures the painter's current font: the bold one if the cursor branch ran, otherwise
        // the one drawTicks left. The boxes therefore fit the text as drawn.
        const QFontMetrics metrics = painter.fontMetrics();
        const int th = metrics.height();
        if (!m_infoText.isEmpty()) {
            const int tw = metrics.horizontalAdvance(m_infoText);
            painter.fillRect(5, 25, tw + 4, th + 4, Qt::black);
            painter.setPen(QColor(kInfoTextColor));
            painter.drawText(7, th + 25, m_infoText);
        }
        if (!m_rightInfoText.isEmpty()) {
            const int tw = metrics.horizontalAdvance(m_rightInfoText);
            // Mirrors the left box: it ends 5 pixels from the right edge, with the text 2 pixels
            // inside.
            painter.fillRect(w - tw - 9, 25, tw + 4, th + 4, Qt::black);
            painter.setPen(QColor(kInfoTextColor));
            painter.drawText(w - tw - 7, th + 25, m_rightInfoText);
        }
    }

    drawHoverText(painter);
}

void QTimeBar::drawHoverText(QPainter &painter)
{
    if (m_hoverText.isEmpty())
        return;
    QFont font = this->font();
    font.setPixelSize(kHoverFontPixels);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int w = width();
    const int h = height();
    const int tw = metrics.horizontalAdvance(m_hoverText);
    const int th = metrics.height();
    const int hx = m_hoverTextPoint.x();
    const int hy = m_hoverTextPoint.y();

    int x = hx + 5;
    // Flips the box to the left of the pointer when it would not fit. With w = 400, a text of 100
    // and the pointer at 300, 412 exceeds 399, so x becomes 192 and the box covers columns 188 to
    // 295.
    if (hx + tw + 12 > w - 1)
        x = hx - tw - 8;
    int top = hy + 15;
    int bottom = top + th;
    // Likewise moves the box above the pointer when there is no room below.
    if (top + th + 3 > h - 1) {
        top = hy - th - 4;
        bottom = hy - 4;
    }
    // The white rectangle is one pixel smaller on each side, which leaves a black border.
    painter.fillRect(x - 4, top - 2, tw + 8, th + 4, Qt::black);
    painter.fillRect(x - 3, top - 1, tw + 6, th + 2, Qt::white);
    painter.setPen(Qt::black);
    // drawText takes the baseline, hence the descent is subtracted from the bottom.
    painter.drawText(x, bottom - metrics.descent(), m_hoverText);
}
