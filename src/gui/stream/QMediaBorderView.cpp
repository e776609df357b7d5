/*
 * Paints a strip along one edge of the parent widget in a given colour. A colour change emits
 * displayChanged, which leads to updateDisplay; that places the strip from the parent's current
 * size and requests a repaint.
 */
#include "gui/stream/QMediaBorderView.h"

#include "gui/stream/StreamViewConstants.h"

#include <QPaintEvent>
#include <QPainter>

using StreamViewConstants::BorderThickness;

QMediaBorderView::QMediaBorderView(int edge, QWidget *parent) : QWidget(parent), m_edge(edge)
{
    setPalette(QPalette(QColor(Qt::transparent)));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QMediaBorderView::displayChanged, this, &QMediaBorderView::updateDisplay);
}

void QMediaBorderView::setColor(const QColor &color)
{
    m_color = color;
    emit displayChanged();
}

void QMediaBorderView::updateDisplay()
{
    const QWidget *parent = parentWidget();
    const int w = parent ? parent->width() : 0;
    const int h = parent ? parent->height() : 0;
    // A parent resize is noticed here, at the next displayChanged, not when it happens.
    if (h != m_parentHeight || w != m_parentWidth) {
        m_parentHeight = h;
        m_parentWidth = w;
        const int t = BorderThickness;
        switch (m_edge) {
        case Top:
            setGeometry(0, 0, w, t);
            break;
        case Bottom:
            // Stops short of the right strip: with w 100 and t 2 it covers x 0 to 97.
            setGeometry(0, h - t, w - t, t);
            break;
        case Left:
            setGeometry(0, 0, t, h);
            break;
        default:
            setGeometry(w - t, 0, t, h);
            break;
        }
    }
    update();
}

void QMediaBorderView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), QBrush(m_color));
}
