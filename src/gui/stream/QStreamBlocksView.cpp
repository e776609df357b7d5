/*
 * Turns mouse input into changes of a block grid and paints the set blocks with the running drag.
 * Press and move record two points, release starts a single-shot timer, and mouseSingleClick
 * applies the click or drag when it runs out, unless a double click stops it first. Points are
 * kept in widget coordinates: the offset is subtracted before the grid is asked and added again
 * for painting.
 */
#include "gui/stream/QStreamBlocksView.h"

#include "app/paths/DisplayGlobals.h"
#include "gui/stream/StreamViewConstants.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>

using namespace StreamViewConstants;

QStreamBlocksView::QStreamBlocksView(QWidget *parent) : QWidget(parent), m_clickTimer(this), m_blocks(BlockCount)
{
    m_clickTimer.setInterval(ClickIntervalMs);
    m_clickTimer.setSingleShot(true);
    connect(&m_clickTimer, &QTimer::timeout, this, &QStreamBlocksView::mouseSingleClick);
}

void QStreamBlocksView::stopClickTimer()
{
    // Detaches the handler too, so later mouse events go straight to the view's own handling.
    m_handler = nullptr;
    m_clickTimer.stop();
}

void QStreamBlocksView::setSelectionEnabled(bool enabled)
{
    m_selectionEnabled = enabled;
    update();
}

void QStreamBlocksView::setZoom(float zoom)
{
    m_zoom = zoom;
    update();
}

void QStreamBlocksView::setOffset(int x, int y)
{
    m_offset = TkCore::Point(x, y);
    update();
}

void QStreamBlocksView::setBlocks(const TkCore::Block8 &blocks)
{
    // Emits nothing: the selection signal reports clearSelection and finished clicks or drags, not
    // blocks handed in from outside.
    m_blocks = blocks;
}

void QStreamBlocksView::clearSelection()
{
    m_blocks.clear();
    emit blocksSelectionChanged();
}

TkCore::Point QStreamBlocksView::clamped(const QPoint &position) const
{
    // Keeps a drag that leaves the widget on its edge; the upper bounds are the full width and
    // height.
    return TkCore::Point(std::clamp(position.x(), 0, width()), std::clamp(position.y(), 0, height()));
}

TkCore::Size QStreamBlocksView::gridArea() const
{
    TkCore::Size area(width(), height());
    // The grid scales with the widget: 400 by 300 at zoom 2 is laid out over 800 by 600, and the
    // offset decides which part is seen.
    area *= m_zoom;
    return area;
}

void QStreamBlocksView::mousePressEvent(QMouseEvent *event)
{
    if (m_handler && m_handler->blocksMousePressEvent(event))
        return;
    handleMousePress(event);
}

void QStreamBlocksView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_handler && m_handler->blocksMouseMoveEvent(event))
        return;
    handleMouseMove(event);
}

void QStreamBlocksView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_handler && m_handler->blocksMouseReleaseEvent(event))
        return;
    handleMouseRelease(event);
}

void QStreamBlocksView::handleMousePress(QMouseEvent *event)
{
    if (!m_selectionEnabled) {
        // The base class ignores the event, so it travels on to the parent widget.
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    const QPoint position = event->position().toPoint();
    m_pressPoint = TkCore::Point(position.x(), position.y());
    m_currentPoint = m_pressPoint;
    m_clearing = event->button() == Qt::RightButton;
}

void QStreamBlocksView::handleMouseMove(QMouseEvent *event)
{
    if (!m_pressed || !m_selectionEnabled) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    m_currentPoint = clamped(event->position().toPoint());
    update();
}

void QStreamBlocksView::handleMouseRelease(QMouseEvent *event)
{
    // Qt sends press, release, double click, release. The first release starts the timer, the
    // double click stops it, and this flag keeps the second release from starting it again.
    if (m_doubleClicked) {
        m_doubleClicked = false;
    } else if (m_pressPoint.x != 0 || m_pressPoint.y != 0) {
        m_currentPoint = clamped(event->position().toPoint());
        m_clickTimer.start();
    }
    QWidget::mouseReleaseEvent(event);
}

void QStreamBlocksView::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_clickTimer.stop();
    m_doubleClicked = true;
    // The point (0, 0) stands for no press, which the release handler tests.
    m_pressPoint = TkCore::Point(0, 0);
    m_currentPoint = TkCore::Point(0, 0);
    m_pressed = false;
    if (m_handler)
        m_handler->mouseDoubleClickEvent(event);
}

void QStreamBlocksView::mouseSingleClick()
{
    // The flag stays set from the release until the timer fires, so the drag's frame remains
    // painted during the wait.
    const bool pressed = m_pressed;
    m_pressed = false;
    if (!m_selectionEnabled || !pressed)
        return;
    const TkCore::Size area = gridArea();
    const int x1 = m_pressPoint.x - m_offset.x;
    const int y1 = m_pressPoint.y - m_offset.y;
    // Equal points mean a click, different ones a drag. With offset (10, 0), a press at (50, 40)
    // is (40, 40) on the grid.
    if (m_pressPoint.x != m_currentPoint.x || m_pressPoint.y != m_currentPoint.y) {
        m_blocks.setArea(area, x1, y1, m_currentPoint.x - m_offset.x, m_currentPoint.y - m_offset.y, !m_clearing);
    } else {
        // After ignoreNextClick one click toggles nothing and arms the view again; a drag does not
        // use this up.
        if (m_clickArmed) {
            TkCore::Block8Frame frame;
            frame.setup(m_blocks, area);
            // A click in the gap a zoom leaves beyond the grid hits no block.
            const int cell = frame.cellAt(x1, y1);
            if (cell >= 0)
                m_blocks.toggleBit(cell);
        }
        m_clickArmed = true;
    }
    emit blocksSelectionChanged();
    update();
}

void QStreamBlocksView::resizeEvent(QResizeEvent *event)
{
    // A click or drag still waiting for the timer must lie within the new size.
    m_pressPoint = TkCore::Point(std::clamp(m_pressPoint.x, 0, width()), std::clamp(m_pressPoint.y, 0, height()));
    m_currentPoint = TkCore::Point(std::clamp(m_currentPoint.x, 0, width()), std::clamp(m_currentPoint.y, 0, height()));
    QWidget::resizeEvent(event);
}

void QStreamBlocksView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const TkCore::Size area = gridArea();
    QColor fill(getThemeColorName());
    fill.setAlpha(SelectionAlpha);
    for (int i = 0; i < m_blocks.bitCount(); ++i) {
        if (!m_blocks.testBit(i))
            continue;
        const TkCore::Rect r = m_blocks.blockRect(i, area);
        painter.fillRect(QRect(r.x + m_offset.x, r.y + m_offset.y, r.width, r.height), fill);
    }
    if (m_pressed && (m_pressPoint.x != m_currentPoint.x || m_pressPoint.y != m_currentPoint.y)) {
        // Uses the same area and grid coordinates as setArea, so the frame follows what the
        // release will apply.
        const TkCore::Rect r = m_blocks.areaRect(area, m_pressPoint.x - m_offset.x, m_pressPoint.y - m_offset.y,
                                                 m_currentPoint.x - m_offset.x, m_currentPoint.y - m_offset.y);
        const QRect band(r.x + m_offset.x, r.y + m_offset.y, r.width, r.height);
        QPen pen(Qt::red, RubberBandPenWidth, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(band);
        // The sign sits near the top-right corner: a frame at (100, 20) and 60 wide puts it at
        // (145, 35).
        painter.drawText(QPoint(band.x() + band.width() - 15, band.y() + 15),
                         m_clearing ? QStringLiteral("-") : QStringLiteral("+"));
    }
}
