#include "gui/stream/QStreamLinesView.h"

#include "gui/stream/StreamViewConstants.h"

#include <QMouseEvent>
#include <QPainter>

QStreamLinesView::QStreamLinesView(QWidget *parent) : QWidget(parent) {}

void QStreamLinesView::setLines(const QList<TkCore::CrossLineF> &lines)
{
    m_lines = lines;
    update();
    emit linesChanged();
}

TkCore::PointF QStreamLinesView::relative(const QMouseEvent *event) const
{
    const QPointF p = event->position();
    return TkCore::PointF(float(p.x()) / float(std::max(width(), 1)), float(p.y()) / float(std::max(height(), 1)));
}

void QStreamLinesView::mousePressEvent(QMouseEvent *event)
{
    m_current.start = relative(event);
    m_current.end = m_current.start;
}

void QStreamLinesView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_current.start.isNull())
        return;
    m_current.end = relative(event);
    update();
}

void QStreamLinesView::mouseReleaseEvent(QMouseEvent *event)
{
    m_current.end = relative(event);
    if (m_current.end != m_current.start) {
        TkCore::CrossLineF line(m_current.start.x, m_current.start.y, m_current.end.x, m_current.end.y);
        m_lines.append(line);
        emit linesChanged();
    }
    m_current = TkCore::CrossLineF();
    update();
}

void QStreamLinesView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::green, StreamViewConstants::LinePenWidth));
    const float w = float(width());
    const float h = float(height());
    auto toView = [w, h](const TkCore::PointF &p) { return QPoint(int(w * p.x), int(h * p.y)); };
    for (const TkCore::CrossLineF &line : m_lines) {
        const QPoint p1 = toView(line.start);
        const QPoint p2 = toView(line.end);
        painter.drawLine(p1, p2);
        painter.drawText(p1, QString::number(line.startValue));
        painter.drawText(p2, QString::number(line.endValue));
    }
    if (!m_current.isNull())
        painter.drawLine(toView(m_current.start), toView(m_current.end));
}
