#include "gui/stream/QStreamLicensePlateView.h"

#include "gui/stream/QStreamOverlayViewEventHandler.h"
#include "gui/stream/StreamViewConstants.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

using namespace StreamViewConstants;

QStreamLicensePlateView::QStreamLicensePlateView(QWidget *parent) : QWidget(parent) {}

QString QStreamLicensePlateView::hintText()
{
    return tr("Use left or right click to add or remove areas from the search");
}

void QStreamLicensePlateView::setSelectionEnabled(bool enabled)
{
    m_blockSelectionMode = enabled;
    update();
}

void QStreamLicensePlateView::clearSelection()
{
    m_areas.clear();
    update();
    emit areaSelectionChanged();
}

TkCore::PointF QStreamLicensePlateView::relative(const QMouseEvent *event) const
{
    const QPointF p = event->position();
    const float w = float(std::max(width(), 1));
    const float h = float(std::max(height(), 1));
    return TkCore::PointF(std::clamp(float(p.x()) / w, 0.0f, 1.0f), std::clamp(float(p.y()) / h, 0.0f, 1.0f));
}

// The press, move and release this view uses go to the stream view's handlers
// as well and stop here, so the cell controller sees each one exactly once and
// the drag stays with this view.
void QStreamLicensePlateView::mousePressEvent(QMouseEvent *event)
{
    if (m_button == Qt::NoButton && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)) {
        m_button = event->button();
        m_pressPoint = relative(event);
        m_currentPoint = m_pressPoint;
    }
    if (m_handler)
        m_handler->mousePressEvent(event);
    event->accept();
}

void QStreamLicensePlateView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_button == Qt::LeftButton) {
        m_currentPoint = relative(event);
        update();
    }
    if (m_handler)
        m_handler->mouseMoveEvent(event);
    event->accept();
}

void QStreamLicensePlateView::mouseReleaseEvent(QMouseEvent *event)
{
    bool changed = false;
    if (event->button() == m_button && m_button != Qt::NoButton) {
        const TkCore::PointF end = relative(event);
        if (m_button == Qt::LeftButton) {
            const float x1 = std::min(m_pressPoint.x, end.x), x2 = std::max(m_pressPoint.x, end.x);
            const float y1 = std::min(m_pressPoint.y, end.y), y2 = std::max(m_pressPoint.y, end.y);
            if (x2 > x1 && y2 > y1) {
                m_areas.append(TkCore::RectF(x1, y1, x2 - x1, y2 - y1));
                changed = true;
            }
        } else {
            for (qsizetype i = m_areas.size() - 1; i >= 0; --i) {
                const TkCore::RectF &a = m_areas.at(i);
                if (end.x >= a.x && end.x <= a.x + a.width && end.y >= a.y && end.y <= a.y + a.height) {
                    m_areas.removeAt(i);
                    changed = true;
                    break;
                }
            }
        }
        m_button = Qt::NoButton;
        update();
    }
    if (m_handler)
        m_handler->mouseReleaseEvent(event);
    event->accept();
    if (changed)
        emit areaSelectionChanged();
}

void QStreamLicensePlateView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    QColor fill(PlateAreaRed, PlateAreaGreen, PlateAreaBlue, SelectionAlpha);
    for (const TkCore::RectF &a : m_areas)
        painter.fillRect(
            QRect(int(float(w) * a.x), int(float(h) * a.y), int(float(w) * a.width), int(float(h) * a.height)), fill);
    if (m_button == Qt::LeftButton && m_currentPoint != m_pressPoint) {
        const QRectF band(QPointF(m_pressPoint.x * w, m_pressPoint.y * h),
                          QPointF(m_currentPoint.x * w, m_currentPoint.y * h));
        painter.setPen(QPen(Qt::red, RubberBandPenWidth, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(band.normalized().toRect());
    }
    if (!m_blockSelectionMode && w > PlateHintMinWidth) {
        const QString text = hintText();
        const QFontMetrics metrics = painter.fontMetrics();
        const int textWidth = metrics.horizontalAdvance(text);
        const int textHeight = metrics.height();
        painter.fillRect(QRect(QPoint(5, h - textHeight - 9), QPoint(textWidth + 8, h - 6)), Qt::black);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(7, h - metrics.descent() - 7), text);
    }
}
